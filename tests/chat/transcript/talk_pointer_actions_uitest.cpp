// The transcript's pointer input and line actions: presses and releases over the
// areas the last paint recorded, the read-count tooltip, double-clicks, the thumb's
// date tip, and what each clicked kind asks of the chat view (recorded by the
// parent window) or of the desktop (recorded through the line shell services).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "chat/transcript/line_file_names.h"
#include "chat/transcript/line_shell.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_fixture.h"
#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "platform/window/owned_post.h"
#include "common/window_factory.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/file_transfer_mgr.h"
#include "platform/path_util.h"
#include "platform/window/window_api.h"
#include "storage/room_info.h"
#include "storage/talk_record.h"

namespace {

using talktest::TalkViewTest;

// The transcript with every message it sends itself recorded.
class RecordingTalkView : public CUTalkView {
 public:
  // Records each UM_LINE_ACTION before anything can consume it. The text is copied into actions
  // while the posted string still lives; the base class, or the branch below, then takes that
  // string over.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_LINE_ACTION) actions.push_back({*reinterpret_cast<const CString*>(wParam), lParam});
    if (message == UM_LINE_ACTION && !passActions) {
      // With the base class skipped, this override is the string's last receiver, so it takes
      // ownership here and lets it go; returning without this would leak it.
      qv::TakePosted<CString>(wParam);
      return 0;
    }
    return CUTalkView::WindowProc(message, wParam, lParam);
  }
  // Pairs of chat id and click kind, in order of arrival, filled whether or not the action is
  // passed on.
  std::vector<std::pair<CString, LPARAM>> actions;
  // False lets a test check which action the pointer asks for without it being carried out. Tests
  // that check the outcome of an action set it to true before calling Act.
  bool passActions = false;
};

// The fields of one LineDownloadRequest, copied out so that a test can compare them after the
// posted record is gone.
struct Download {
  CString chatId;
  CString content;
  CString folder;
};

// Drives a real view in two halves: pointer messages that should end in a line action, and line
// actions that should end in a message to the parent or a call to a shell service. The services
// write to the members below instead of touching the desktop.
class TalkPointerTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    // Kept in native form because the folder action's argument is compared with it as plain text.
    downloads_ = qv::NativePath(GetTalkDownloadFolder());
    QDir().mkpath(downloads_);
    LineShellServices shell;
    shell.openFile = [this](const CString& path) { opened_.append(path); };
    shell.selectInFolder = [this](const CString& path) { selected_.append(path); };
    shell.openFolder = [this](const CString& path) { opened_.append("folder:" + path); };
    // Stands in for the save dialog. The answer is read when the question is asked, so a test sets
    // saveAnswer_ before it acts; an empty answer is a cancelled dialog.
    shell.askSaveTarget = [this](CWnd*, const CString& name, const CString& extension) {
      askedName_ = name;
      askedExtension_ = extension;
      return saveAnswer_;
    };
    InstallLineShellServices(shell);
    MakeRecordingView();
  }
  void TearDown() override {
    // Runs first, while the view and the parent still exist, to free the records of messages the
    // test never looked at.
    TakeDownloads();
    // The installed lambdas capture this fixture, so they must be replaced before it is destroyed.
    InstallLineShellServices(LineShellServices{});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    TalkViewTest::TearDown();
  }
  // Replaces the current view with a recording one; without an argument the parent is the
  // fixture's recording window. Previews are allowed to end first, because assigning view_
  // destroys the view before it.
  void MakeRecordingView(CWnd* parent = nullptr) {
    LetPreviewsEnd();
    auto view = std::make_unique<RecordingTalkView>();
    // A second, non-owning pointer to the object view_ owns, kept for the members CUTalkView
    // lacks. It dangles once view_ is reset or replaced.
    recording_ = view.get();
    view_ = std::move(view);
    ASSERT_TRUE(view_->Create("talk", CRect(0, 0, 1000, 500), parent != nullptr ? parent : &parent_, 100, RGB(255, 255, 255),
                              "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
    view_->MoveWindow(0, 0, 1000, 500);
    view_->Room().id = room_;
  }
  // Click and picture areas come from the last paint, so a test paints after inserting lines and
  // before it asks for an area.
  void Paint() { view_->redraw(); }
  // Gives the first area of the kind, or null if the last paint recorded none. The pointer leads
  // into the view's own list, so fetch it again after another Paint.
  const ClickArea* AreaOf(std::uint16_t kind) const {
    for (std::size_t i = 0; i < view_->PaintAreas().click.size(); ++i)
      if (view_->PaintAreas().click[i].kind == kind) return &view_->PaintAreas().click[i];
    return nullptr;
  }
  void Press(CPoint p) { view_->SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(p.x), p.y); }
  // In this list protocol the release travels as UM_LIST_BUTTON_HOVER and the plain move as
  // UM_LIST_BUTTON_TEST. All three helpers put x in wParam and y in lParam.
  void Release(CPoint p) { view_->SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(p.x), p.y); }
  void Move(CPoint p) { view_->SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(p.x), p.y); }
  // Sends an action straight to the view, with no painted area or pointer involved. Unless
  // passActions is set, it is recorded and goes no further.
  void Act(const CString& chatId, std::uint16_t kind) {
    qv::SendOwned(view_->GetSafeHwnd(), UM_LINE_ACTION, std::make_unique<CString>(chatId), kind);
  }
  // Every posted message has arrived.
  void Settle() { listtest::PumpUntil([] { return false; }, 50); }
  // The downloads the chat view was asked for, their records and texts freed.
  std::vector<Download> TakeDownloads() {
    // The requests are posted, so the loop has to run before the parent has them.
    Settle();
    std::vector<Download> out;
    for (const auto& sent : parent_.Of(UM_START_LINE_DOWNLOAD)) {
      // Taking the value also takes over the posted record, so it may be done once per message.
      const LineDownloadRequest request = qv::TakePostedValue<LineDownloadRequest>(sent.wParam);
      out.push_back({request.chatId, request.content, request.folder});
    }
    for (const auto& sent : parent_.Of(UM_OPEN_LINE_PICTURE)) qv::TakePosted<LinePictureClick>(sent.wParam);
    // The cancel message carries its string in lParam, unlike the two kinds above, which use
    // wParam.
    for (const auto& sent : parent_.Of(UM_CANCEL_LINE_TRANSFER)) qv::TakePosted<CString>(sent.lParam);
    // The recorded parameters now point to freed records; forgetting them keeps a later call, such
    // as the one in TearDown, from taking them again.
    parent_.Forget();
    return out;
  }
  // The picture is 80 by 60 to agree with the 80:60 in the links the tests build around the
  // returned path.
  CString SavePicture(const QString& name, QColor colour) {
    QImage image(80, 60, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = downloads_ + "/" + name;
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  CString WriteFile(const QString& name, int bytes) {
    const QString path = downloads_ + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return path;
  }

  RecordingTalkView* recording_ = nullptr;
  QString downloads_;
  CStringArray opened_;
  CStringArray selected_;
  CString askedName_;
  CString askedExtension_;
  CString saveAnswer_;
};

TEST_F(TalkPointerTest, APressAndAReleaseOverOnePictureOpenItUnlessItStillUploads) {
  const CString first = SavePicture("first.png", Qt::red);
  const CString second = SavePicture("second.png", Qt::blue);
  Insert("kim", "ATTACH://80:60/" + first, "20261201090000000");
  Insert("kim", "ATTACH://80:60/" + second, "20261201090100000");
  Paint();
  ASSERT_EQ(view_->PaintAreas().picture.size(), 2u);
  const CPoint one = view_->PaintAreas().picture[0].rect.CenterPoint();
  const CPoint two = view_->PaintAreas().picture[1].rect.CenterPoint();

  // A press on one picture released over another opens neither, and the remembered press must be
  // cleared to -1 so that it cannot pair with a later release.
  Press(one);
  Release(two);
  Settle();
  EXPECT_TRUE(parent_.Of(UM_OPEN_LINE_PICTURE).empty());
  EXPECT_EQ(view_->Pointer().pressedPicture, -1);

  Press(one);
  Release(one);
  Settle();
  const auto opens = parent_.Of(UM_OPEN_LINE_PICTURE);
  ASSERT_EQ(opens.size(), 1u);
  const LinePictureClick click = qv::TakePostedValue<LinePictureClick>(opens[0].wParam);
  EXPECT_EQ(click.localPath, first);
  EXPECT_FALSE(click.chatId.isEmpty());
  // The click record was taken above, so the message has to be forgotten before TearDown goes
  // through the same list.
  parent_.Forget();

  // The second picture's upload still runs: a notice instead of the picture.
  FileUploadJob job;
  // The key is the file name without its extension: second.png is matched by "second", while
  // first.png has no upload running.
  job.key = "second";
  CFileTransferMgr::GetInstance().RegisterUpload(&job);
  Press(two);
  Release(two);
  // Press and Release are sent, not posted, so the view has already met the running upload when
  // they return. The job is a local variable and must not stay registered beyond this test.
  CFileTransferMgr::GetInstance().RemoveUpload(&job);
  Settle();
  EXPECT_TRUE(parent_.Of(UM_OPEN_LINE_PICTURE).empty());
  IOpenFrame* notice = FindAlertBox(QStringLiteral(u"업로드 중입니다."), parent_.GetSafeHwnd());
  ASSERT_NE(notice, nullptr);
  ::SendMessage(notice->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
}

// A received picture's line names only the sender's file, and once its preview is asked
// for the line shows the preview and names none. Before the mend a click on it then
// told the chat view nothing about which picture it was.
TEST_F(TalkPointerTest, AClickOnAReceivedPictureNamesItsLine) {
  Insert("lee", "ATTACH://80:60/received.png", "20261201090000000", "lee_20261201090000000");
  Paint();
  // The first paint asks for the preview; the second records the area as it stands afterwards,
  // with no local path.
  Paint();
  ASSERT_EQ(view_->PaintAreas().picture.size(), 1u);
  EXPECT_TRUE(view_->PaintAreas().picture[0].localPath.isEmpty());
  const CPoint at = view_->PaintAreas().picture[0].rect.CenterPoint();
  Press(at);
  Release(at);
  Settle();
  const auto opens = parent_.Of(UM_OPEN_LINE_PICTURE);
  ASSERT_EQ(opens.size(), 1u);
  const LinePictureClick click = qv::TakePostedValue<LinePictureClick>(opens[0].wParam);
  // With the local path empty, the chat id is all that tells the parent which picture was clicked.
  EXPECT_EQ(click.chatId, QStringLiteral("lee_20261201090000000"));
  parent_.Forget();
}

TEST_F(TalkPointerTest, AReadCountShowsTheUnreadNamesOnlyWithTheSetting) {
  auto* room = new CRoomInfo;
  room->SetRoomId(room_);
  // Ids and names are parallel lists. The unread users "[lee][park]" are looked up by position,
  // which gives the tip "lee_name" and "park_name" on two lines.
  room->SetUserIds("kim,lee,park");
  room->SetUserNames("kim_name,lee_name,park_name");
  CRoomInfoMgr::GetInstance().Add(room);
  TalkLineArgs line = Line("kim", "hello", "20261201090000000");
  line.readCount = "2";
  line.unreadUsers = "[lee][park]";
  view_->InsertChatLine(kRecordKindChatLine, line);
  Paint();
  const ClickArea* count = AreaOf(kClickReadCount);
  ASSERT_NE(count, nullptr);
  struct Case {
    const char* setting;
    bool shown;
  };
  for (const Case c : {Case{"N", false}, Case{"Y", true}}) {
    QFile ini(folders_.ProgramDir() + "Client.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[CLIENT]\r\nUSE_TALK_READ_TOOLTIP=") + c.setting + "\r\n");
    ini.close();
    // Setting values are cached, so without this the second case would still see the N written by
    // the first.
    ClearIniValueCache();
    view_->HideTooltip();
    // Moving to a corner first makes the next move a fresh entry onto the count, so the tooltip is
    // decided anew for each setting.
    Move(CPoint(1, 1));
    Move(count->rect.CenterPoint());
    EXPECT_EQ(view_->Pointer().tooltipShown, c.shown) << c.setting;
    EXPECT_FALSE(view_->Pointer().handCursor) << c.setting;
    if (c.shown) {
      const CString tip = view_->GetScrollView()->LastTip().text;
      EXPECT_EQ(tip, "lee_name\npark_name");
    }
  }
  // A release on the count does nothing.
  Press(count->rect.CenterPoint());
  Release(count->rect.CenterPoint());
  Settle();
  // The release does send an action of the read-count kind; it is the view's handling of that
  // action, tried next with passActions on, that must ask for nothing.
  ASSERT_EQ(recording_->actions.size(), 1u);
  EXPECT_EQ(recording_->actions[0].second, kClickReadCount);
  recording_->passActions = true;
  Act("kim_20261201090000000", kClickReadCount);
  EXPECT_TRUE(TakeDownloads().empty());
  CRoomInfoMgr::GetInstance().RemoveById(room_);
}

TEST_F(TalkPointerTest, DoubleClicksActOnFileLinesOnly) {
  Insert("lee", "hello", "20261201090000000");
  Insert("lee", "ATTACH://5/C:\\Users\\lee\\data.xlsx", "20261201090100000");
  // A co-editing line shows only once the store holds it.
  const CString coedit = "P_ATTACH://{\"fileID\":\"doc-1\",\"filename\":\"plan.docx\"}";
  ASSERT_TRUE(store_->InsertChatWithThread("lee_20261201090200000", room_, "lee", "lee_name", "", "20261201090200000",
                                           coedit, "Y", "N", 1));
  Insert("lee", coedit, "20261201090200000");
  // Every row is double-clicked, the date row and the plain line included, yet just the two file
  // lines may answer. As passActions is off, the actions are recorded and no file is run.
  for (int row = 0; row < view_->GetRowCount(); ++row) view_->SendMessage(UM_LIST_DOUBLE_CLICK, row, 0);
  Settle();
  ASSERT_EQ(recording_->actions.size(), 2u);
  EXPECT_EQ(recording_->actions[0], std::make_pair(CString("lee_20261201090100000"), LPARAM(kClickRun)));
  EXPECT_EQ(recording_->actions[1], std::make_pair(CString("lee_20261201090200000"), LPARAM(kClickCoeditRun)));
}

TEST_F(TalkPointerTest, TheThumbAtTheTopShowsTheFirstRowsDate) {
  // Five lines on each of nine days make the list long enough to scroll. The first key is
  // 202612010900000000: the date, 09:00, then zeros.
  for (int day = 1; day <= 9; ++day)
    for (int i = 0; i < 5; ++i)
      Insert("lee", "line", "202612" + QStringLiteral("%1").arg(day, 2, 10, QChar('0')) + "090" + QString::number(i) +
                                "000000");
  Paint();
  view_->GetScrollView()->ScrollTo(0, 0);
  view_->SendMessage(UM_LIST_WHEEL_SCROLLED, 0, 0);
  EXPECT_TRUE(view_->Pointer().dateTip.IsShown());
  // The space after the 1 matters: it tells 1 December from a day such as the 10th.
  EXPECT_TRUE(view_->Pointer().dateTip.Text().startsWith(QStringLiteral("12. 1 ")))
      << view_->Pointer().dateTip.Text().toStdString();
  view_->SendMessage(UM_LIST_WHEEL_SCROLLED, 0, 0);
}

TEST_F(TalkPointerTest, SaveAsKeepsTheFilesExtension) {
  recording_->passActions = true;
  Insert("lee", "ATTACH://5/C:\\Users\\lee\\data.xlsx", "20261201090000000");
  const CString folder = downloads_ + "/chosen";
  struct Case {
    const char* chosen;
    const char* saved;
  };
  // The original extension wins: "report" gains .xlsx, "report.txt" has .txt replaced by it, and
  // "report.xlsx" stays as it is.
  for (const Case c : {Case{"report", "report.xlsx"}, Case{"report.txt", "report.xlsx"},
                       Case{"report.xlsx", "report.xlsx"}}) {
    saveAnswer_ = folder + "/" + c.chosen;
    Act("lee_20261201090000000", kClickSaveAs);
    EXPECT_EQ(askedName_, "data.xlsx");
    EXPECT_EQ(askedExtension_, "xlsx");
    const auto downloads = TakeDownloads();
    ASSERT_EQ(downloads.size(), 1u) << c.chosen;
    // The chosen name replaces the sender's whole path in the link while the size part stays, and
    // the chosen folder travels in its own field.
    EXPECT_EQ(downloads[0].content, CString("ATTACH://5/") + c.saved) << c.chosen;
    EXPECT_EQ(downloads[0].folder, folder);
  }
  // A cancelled dialog downloads nothing.
  saveAnswer_.clear();
  Act("lee_20261201090000000", kClickSaveAs);
  EXPECT_TRUE(TakeDownloads().empty());
  // The name rules by themselves.
  EXPECT_EQ(KeepOriginalExtension("a.txt.txt", "data.xlsx"), "a.txt.xlsx");
  // A dot in a folder name does not count as an extension.
  EXPECT_EQ(SaveDialogExtension("dir.v2\\name"), "");
}

TEST_F(TalkPointerTest, RunOpensAFileOnDiskAndOtherwiseDownloadsItUnderASafeName) {
  recording_->passActions = true;
  const CString mine = WriteFile("mine.txt", 5);
  Insert("kim", "ATTACH://5/" + mine, "20261201090000000");
  Act("kim_20261201090000000", kClickRun);
  // The user's own line may open the path it names, and must do so exactly once with no download
  // beside it.
  EXPECT_EQ(opened_, CStringArray{mine});
  EXPECT_TRUE(TakeDownloads().empty());

  // Another user's link names the sender's path: even an existing file is fetched.
  const CString outside = QDir::tempPath() + "/talk_run_outside.txt";
  QFile(outside).remove();
  QFile file(outside);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  file.close();
  struct Case {
    CString link;
    CString localName;
  };
  // Each link is reduced to its last path part: "../x" gives x and "a/b" gives b. For ".." no
  // usable name is left, so the line's chat id serves instead.
  const std::vector<Case> cases = {
      {"ATTACH://5/" + outside, "talk_run_outside.txt"},
      {"ATTACH://5/C:\\Users\\lee\\data.xlsx", "data.xlsx"},
      {"ATTACH://5/../x", "x"},
      {"ATTACH://5/..", "lee_2026120109%1"},
      {"ATTACH://5/a/b", "b"},
  };
  int n = 1;
  for (const Case& c : cases) {
    // A new key per case keeps the chat ids apart. The fourth case gets 20261201090000004, so its
    // expected file name is lee_20261201090000004.
    const CString key = QStringLiteral("2026120109%1").arg(n++, 7, 10, QChar('0'));
    Insert("lee", c.link, key);
    opened_.clear();
    Act("lee_" + key, kClickRun);
    EXPECT_TRUE(opened_.isEmpty()) << c.link.toStdString();
    // The %1 in a case is just a marker for "named after the chat id"; it is never filled in.
    const CString expected = c.localName.contains("%1") ? "lee_" + key : c.localName;
    ASSERT_FALSE(view_->Transfers().pendingDownloads.isEmpty());
    const CString pending = view_->Transfers().pendingDownloads.last();
    EXPECT_EQ(pending, GetTalkDownloadFolder() + "/" + expected) << c.link.toStdString();
    EXPECT_TRUE(qv::IsInsideFolder(GetTalkDownloadFolder(), pending)) << pending.toStdString();
    const auto downloads = TakeDownloads();
    ASSERT_EQ(downloads.size(), 1u);
    // The request keeps the sender's link unchanged, and its folder is empty because the user
    // chose none. The local name shows up in pendingDownloads alone.
    EXPECT_EQ(downloads[0].content, c.link);
    EXPECT_EQ(downloads[0].folder, "");
  }
  QFile(outside).remove();
}

TEST_F(TalkPointerTest, FolderCancelAndInviteActions) {
  recording_->passActions = true;
  const CString mine = WriteFile("shown.txt", 3);
  Insert("kim", "ATTACH://3/" + mine, "20261201090000000");
  Act("kim_20261201090000000", kClickOpenFolder);
  EXPECT_EQ(selected_, CStringArray{mine});
  // With this site value off, the same action opens the download folder itself instead of
  // selecting the file in it.
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.selectInFolder = false; });
  Act("kim_20261201090000000", kClickOpenFolder);
  EXPECT_EQ(opened_, CStringArray{"folder:" + downloads_});

  // Cancel: an ordinary upload is the chat view's to cancel; a co-editing line goes.
  Insert("kim", "ATTACH://3/" + mine, "20261201090100000");
  Act("kim_20261201090100000", kClickCancelTransfer);
  Settle();
  const auto cancels = parent_.Of(UM_CANCEL_LINE_TRANSFER);
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(qv::TakePostedValue<CString>(cancels[0].lParam), "kim_20261201090100000");
  parent_.Forget();
  ASSERT_TRUE(store_->InsertChatWithThread("kim_20261201090200000", room_, "kim", "kim_name", "", "20261201090200000",
                                           "P_ATTACH://{}", "Y", "N", 1));
  Insert("kim", "P_ATTACH://{}", "20261201090200000");
  Act("kim_20261201090200000", kClickCancelTransfer);
  // Cancelling a co-editing line is settled by the view itself: both the row and the stored line
  // must be gone.
  EXPECT_EQ(view_->FindRowByChatId("kim_20261201090200000"), -1);
  EXPECT_FALSE(store_->ChatLineExists(room_, "kim_20261201090200000"));

  // Invite back: a member who rejoined is left alone; one who left is asked back.
  view_->SetRoomMembers("kim,lee", "kim_name,lee_name");
  Insert(kSystemSender, QStringLiteral(u"lee_name님이 나갔습니다."), "20261201090300000", "lee_20261201090300000");
  Insert(kSystemSender, QStringLiteral(u"park_name님이 나갔습니다."), "20261201090400000", "park_20261201090400000");
  auto invitations = [this] {
    int n = 0;
    for (int row = 0; row < view_->GetRowCount(); ++row)
      n += view_->GetItemText(row, kTalkContent) == QStringLiteral(u"park_name님을 초대하였습니다") ? 1 : 0;
    return n;
  };
  // A refused invitation adds no line, so the row count must stay the same for the member who is
  // back and for a room that cannot be written to.
  const int rows = view_->GetRowCount();
  Act("lee_20261201090300000", kClickInvite);
  EXPECT_EQ(view_->GetRowCount(), rows);
  view_->Room().canWrite = FALSE;
  Act("park_20261201090400000", kClickInvite);
  EXPECT_EQ(view_->GetRowCount(), rows);
  view_->Room().canWrite = TRUE;
  EXPECT_TRUE(parent_.Of(UM_INVITE_USERS).empty());
  Act("park_20261201090400000", kClickInvite);
  // Only the number of messages is checked, since their array pointers are no longer valid once
  // the send has returned.
  EXPECT_EQ(parent_.Of(UM_INVITE_USERS).size(), 1u);
  EXPECT_EQ(invitations(), 1);
  // The invitation is added as the last row, under the user's own id joined to that row's time
  // key.
  EXPECT_GE(view_->FindRowByChatId(GetMyUserId() + "_" + view_->GetItemText(view_->GetRowCount() - 1, kTalkTimeKey)),
            0);
}

TEST_F(TalkPointerTest, TheInviteSendsTheMembersAndTheOneWhoLeft) {
  CStringArray ids;
  CStringArray names;
  // The recording parent keeps only the pointers: read the arrays while they live.
  struct Reader : public CWnd {
    CStringArray* ids;
    CStringArray* names;
    // Copies both arrays during the call, while the sender's arrays are still alive.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == UM_INVITE_USERS) {
        *ids = *reinterpret_cast<CStringArray*>(wParam);
        *names = *reinterpret_cast<CStringArray*>(lParam);
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } reader;
  reader.ids = &ids;
  reader.names = &names;
  ASSERT_TRUE(reader.CreateEx(0, QStringLiteral("QvListTestParent"), QStringLiteral("reader"), WS_POPUP,
                              CRect(0, 0, 10, 10), nullptr, 0));
  MakeRecordingView(&reader);
  recording_->passActions = true;
  view_->SetRoomMembers("kim,lee", "kim_name,lee_name");
  Insert(kSystemSender, QStringLiteral(u"park_name님이 나갔습니다."), "20261201090400000", "park_20261201090400000");
  Act("park_20261201090400000", kClickInvite);
  // The view is a child of the local reader window, so it has to go before reader leaves scope.
  view_.reset();
  // The room lists just kim and lee, so park's id and name must come from the clicked line. They
  // are added at the end of both lists, which stay parallel.
  EXPECT_EQ(ids, (CStringArray{"kim", "lee", "park"}));
  EXPECT_EQ(names, (CStringArray{"kim_name", "lee_name", "park_name"}));
}

TEST_F(TalkPointerTest, AJumpToAQuoteLoadsItsLinesOrSaysItIsGone) {
  recording_->passActions = true;
  // Twelve stored lines; the view shows the newest two and a reply to the oldest but four.
  for (int i = 0; i < 12; ++i) {
    const CString key = "202612010" + QString::number(900 + i) + "000000";
    ASSERT_TRUE(store_->InsertChatWithThread("lee_" + key, room_, "lee", "lee_name", "", key,
                                             "line " + QString::number(i), "Y", "N", 1));
  }
  const CString quoted = "lee_202612010904000000";
  // The reply's header gives the quoted line's chat id, sender and time key, then the sender's
  // name and the quoted text; the answer follows the closing mark.
  const CString reply = "<REPLY " + quoted + "|lee|202612010904000000^lee_name^line 4!#%>answer";
  Insert("lee", "line 10", "202612010910000000", "lee_202612010910000000");
  Insert("lee", "line 11", "202612010911000000", "lee_202612010911000000");
  Insert("kim", reply, "202612010912000000", "kim_202612010912000000");
  Act("kim_202612010912000000", kClickQuotedLine);
  // Lines 4 to 9 came in, then three older ones (1 to 3) above them.
  CStringArray lines;
  // Rows whose sender id starts with % are skipped, so that positions in the list match chat lines
  // alone.
  for (int row = 0; row < view_->GetRowCount(); ++row)
    if (!view_->GetItemText(row, kTalkSenderId).startsWith('%')) lines << view_->GetItemText(row, kTalkContent);
  ASSERT_GE(lines.size(), 11);
  EXPECT_EQ(lines.mid(0, 9), (CStringArray{"line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7",
                                          "line 8", "line 9"}));
  EXPECT_EQ(view_->Quotes().quotedRows.value(quoted), view_->FindRowByChatId(quoted));
  // A second click finds the row again, however the rows moved meanwhile.
  view_->LoadOlderPage(1);
  Act("kim_202612010912000000", kClickQuotedLine);
  EXPECT_EQ(view_->Quotes().quotedRows.value(quoted), view_->FindRowByChatId(quoted));

  // A quote whose line is no longer stored.
  Insert("kim", "<REPLY lee_gone|lee|20261130^lee_name^old!#%>answer", "202612010913000000", "kim_202612010913000000");
  Act("kim_202612010913000000", kClickQuotedLine);
  IOpenFrame* alert = FindAlertBox(QStringLiteral(u"원본 메시지로 이동할 수 없습니다."), view_->GetSafeHwnd());
  ASSERT_NE(alert, nullptr);
  ::SendMessage(alert->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
}

}  // namespace
