// Showing a stored note in the second-generation window over the real store: hidden
// receivers, the pale yellow of an unread note and its first click, plain and rich
// bodies, the recall link of a sent note (recalled, fully read, press and release).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "alerts/alert_window.h"
#include "common/user_folders.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/notify_fields.h"
#include "notes/note_fixture.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace notetest {
namespace {

// Packs a point as mouse messages carry it, x in the low 16 bits and y above them: (300, 10) gives
// 10 * 65536 + 300 = 655660. The mask keeps a negative x from spilling into y.
LPARAM At(CPoint p) { return static_cast<LPARAM>((p.y << 16) | (p.x & 0xFFFF)); }

// These tests need no server: a note is put into the store, opened by its key through the normal
// opener, and driven with mouse messages. Results are read from the view and, for lasting changes,
// from the store.
class NoteShowTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    InstallNoteWindowCreator();
    // No remembered window place may bear on the opening.
    store_->SetConfigValue("MSG_LASTPOS", "");
  }
  void TearDown() override {
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    NoteUiTest::TearDown();
  }
  // Stores one note between the signed-in kim and lee; sent decides who is the sender. A received
  // note counts as unread unless read is given. Receivers are written as key, backslash, name,
  // with slashes between them.
  void Insert(const CString& id, bool sent, const CString& receivers, const CString& content, int hidden = 0,
              bool read = false) {
    ASSERT_TRUE(store_->InsertMessage(id, sent ? "kim" : "lee", sent ? "김철수" : "이서연#대리", "개발팀",
                                      "20261227100000", sent ? 1 : 0, "제목", "", content, "", receivers, "", "", 0, 0,
                                      0, read ? 1 : 0, hidden));
  }
  // The tests use mode 5 for a received note and 3 for a sent one. The request starts as a writing
  // one and has its mode and key replaced. The default show command 5 is SW_SHOW; the fixed size
  // keeps click positions steady.
  CMessageView2& Open(int mode, const CString& key, int showCommand = 5) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    request.showCommand = showCommand;
    const HWND window = OpenNoteWindowChecked(request);
    EXPECT_NE(window, HWND(0));
    opened_.push_back(window);
    auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window));
    CRect r;
    frame->GetWindowRect(&r);
    frame->MoveWindow(r.left, r.top, 602, 602);
    return frame->View();
  }
  // The recall link is placed by the paint that draws it.
  static void Paint(CMessageView2& view) {
    view.Invalidate();
    view.UpdateWindow();
    // Ends when the link has a real width or when none is offered; a test without a link therefore
    // does not wait out the two seconds.
    qvtest::PumpUntil([&] { return view.RecallRect().Width() > 1 || !view.RecallOffered(); }, 2000);
  }

  std::vector<HWND> opened_;
};

TEST_F(NoteShowTest, AReceivedNoteWithHiddenReceiversListsOnlyTheOwnAndGroupEntries) {
  Insert("H1", false, "kim\\김철수/park\\박지훈/{GROUP}D200\\개발팀", "본문", 1);
  CMessageView2& view = Open(5, "H1");
  CStringArray keys;
  for (const auto& entry : view.RecipientsBox().Entries()) keys << entry->key;
  // park, another person, is left out. kim's own entry and the department stay, the latter without
  // its {GROUP} prefix.
  EXPECT_EQ(keys, (CStringArray{"kim", "D200"}));
  EXPECT_EQ(view.ReceiverIds(), "kim,D200");
}

TEST_F(NoteShowTest, PlainAndRichBodiesAreShown) {
  Insert("P1", false, "kim\\김철수", "그냥 글", 0, true);
  // The plain and the rich part differ on purpose, so that the check below shows the rich one was
  // used.
  Insert("R1", false, "kim\\김철수", "글{RTF}{\\rtf1\\ansi 서식 글\\par}", 0, true);
  EXPECT_EQ(Open(5, "P1").Body().GetText(false), QStringLiteral(u"그냥 글"));
  EXPECT_EQ(Open(5, "R1").Body().GetText(false), QStringLiteral(u"서식 글"));
}

TEST_F(NoteShowTest, AnUnreadNoteOpenedWithoutActivationStaysYellowUntilTheFirstClick) {
  Insert("U1", false, "kim\\김철수", "읽을 글");
  // Shown without activation, the window has not been looked at yet, so opening it must not mark
  // the note as read.
  CMessageView2& view = Open(5, "U1", SW_SHOWNOACTIVATE);
  EXPECT_EQ(view.MarkedRead(), 0);
  EXPECT_EQ(view.BodyBackground(), RGB(254, 255, 199));
  // Lets anything posted during opening run first; a read mark set late would then show in the
  // store.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='U1'"), "N");
  // The click needs no particular target: a press and release near the top of the view is enough
  // to mark the note.
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(300, 10)));
  view.SendMessage(WM_LBUTTONUP, 0, At(CPoint(300, 10)));
  EXPECT_EQ(view.MarkedRead(), 1);
  EXPECT_EQ(view.BodyBackground(), RGB(255, 255, 255));
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='U1'"), "Y");
}

TEST_F(NoteShowTest, TheRecallLinkFollowsTheReadersAndTheRecall) {
  Insert("S1", true, "lee\\이서연", "보낸 글", 0, true);
  Insert("S2", true, "lee\\이서연", "다 읽은 글", 0, true);
  // The only receiver has read S2, so there is nothing left to recall and no link is offered.
  store_->SaveMessageRead("S2", "lee", QStringLiteral(u"이서연"), "20261227110000");
  Insert("S3", true, "lee\\이서연", "회수한 글", 0, true);
  // This update is what marks S3 as recalled in the store, as IsRecalled() shows below.
  ASSERT_TRUE(store_->UpdateMessage("S3", "제목"));
  {
    CMessageView2& view = Open(3, "S2");
    Paint(view);
    EXPECT_FALSE(view.RecallOffered());
    EXPECT_FALSE(view.IsRecalled());
  }
  {
    CMessageView2& view = Open(3, "S3");
    Paint(view);
    EXPECT_FALSE(view.RecallOffered());
    EXPECT_TRUE(view.IsRecalled());
  }
  CMessageView2& view = Open(3, "S1");
  Paint(view);
  ASSERT_TRUE(view.RecallOffered());
  // Valid only after Paint, as the drawing sets the rectangle.
  const CPoint link = view.RecallRect().CenterPoint();
  // Hovering and releasing without a press on the link does nothing.
  view.SendMessage(WM_MOUSEMOVE, 0, At(link));
  view.SendMessage(WM_LBUTTONUP, 0, At(link));
  EXPECT_FALSE(view.IsRecalled());
  // Press and release must both fall on the link; this pair is the first to do so.
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(link));
  view.SendMessage(WM_LBUTTONUP, 0, At(link));
  EXPECT_TRUE(view.IsRecalled());
  EXPECT_FALSE(view.RecallOffered());
  // The recall is also kept in the store, so it outlasts the window.
  EXPECT_EQ(Stored("SELECT sDeleted FROM tblMessage WHERE sMsgId='S1'"), "Y");
}

TEST_F(NoteShowTest, TheLinkGoesOnceEveryReceiverHasRead) {
  Insert("S4", true, "lee\\이서연", "보낸 글", 0, true);
  CMessageView2& view = Open(3, "S4");
  Paint(view);
  ASSERT_TRUE(view.RecallOffered());
  // The read record is stored before the view is told, so that it is there when the view handles
  // the message.
  store_->SaveMessageRead("S4", "lee", QStringLiteral(u"이서연"), "20261227110000");
  qv::SendOwned(view.GetSafeHwnd(), UM_NOTE_READ_BY, std::make_unique<CString>("S4"));
  // The link goes with the message itself; no new paint is needed.
  EXPECT_FALSE(view.RecallOffered());
}

// With the skin's recall picture the link starts at the picture, one state wide, and a
// press and release on the picture alone recalls.
TEST_F(NoteShowTest, TheRecallPictureStandsBeforeTheTextAndIsPartOfTheLink) {
  Insert("S5", true, "lee\\이서연", "보낸 글", 0, true);
  CMessageView2& view = Open(3, "S5");
  ASSERT_TRUE(view.HasRecallImage());
  Paint(view);
  ASSERT_TRUE(view.RecallOffered());
  const CRect link = view.RecallRect();
  const int t = view.GetTitleHeight();
  // Measured from below the title, the link must cover at least the rows from t + 1 to t + 29,
  // which is taller than a line of text needs.
  EXPECT_LE(link.top, t + 1);
  EXPECT_GE(link.bottom, t + 29);
  // Three pixels in from the left edge lies on the picture, ahead of the text.
  const CPoint onPicture(link.left + 3, link.CenterPoint().y);
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(onPicture));
  view.SendMessage(WM_LBUTTONUP, 0, At(onPicture));
  EXPECT_TRUE(view.IsRecalled());
}

// The files a writing window opens with are checked: an empty one and a protected
// document the protection component cannot read are refused with their notices, and
// the component is asked only while USE_WRAPSODY_UNPACK is "Y".
TEST_F(NoteShowTest, OpeningAttachmentsLeaveOutEmptyFilesAndUnreadableProtectedDocuments) {
  const QString folder = folders_.Path("opening");
  QDir().mkpath(folder);
  // Writes a file and returns its path. The QFile closes when the lambda ends, so the bytes are on
  // disk before a window reads them.
  auto file = [&](const QString& name, const QByteArray& bytes) {
    QFile out(folder + "/" + name);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return out.fileName();
  };
  const CStringArray paths = {file("plain.txt", "plain"), file("empty.txt", ""), file("locked.doc", "locked")};
  CStringArray asked;
  DrmDocumentModule module;
  module.open = [&asked](const CString& path, void**, int) {
    asked << QFileInfo(path).fileName();
    return path.endsWith("locked.doc") ? -1 : 0;
  };
  module.decrypt = [](void*) { return 0; };
  module.close = [](void*) {};
  SetDrmDocumentModule(module);
  std::vector<CString> alerts;
  // Collects the notices instead of showing them; with nullptr returned no alert window exists to
  // be closed.
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&alerts](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    alerts.push_back(p.text);
    return nullptr;
  });
  const struct {
    const char* unpack;
    int inserted;
    CStringArray asked;
    std::vector<CString> alerts;
  } cases[] = {
      {"Y", 1, {"plain.txt", "locked.doc"},
       {QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."), QStringLiteral(u"지원하지 않는 형식의 파일입니다.")}},
      {"N", 2, {}, {QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다.")}},
  };
  // With "Y", the empty file is refused before the component is asked and locked.doc after it,
  // leaving one of three. With "N" the component is not asked, so locked.doc goes in as an
  // ordinary file and two remain.
  for (const auto& c : cases) {
    store_->SetConfigValue("USE_WRAPSODY_UNPACK", c.unpack);
    asked.clear();
    alerts.clear();
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.attachPaths = paths;
    const HWND window = OpenNoteWindowChecked(request);
    ASSERT_NE(window, HWND(0));
    opened_.push_back(window);
    CMessageView2& view = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window))->View();
    std::vector<QImage> pictures;
    CStringArray objects;
    // The accepted files are objects in the body, so their number is what the window really took.
    view.Body().GetObjectFiles(pictures, objects);
    EXPECT_EQ(objects.size(), c.inserted) << c.unpack;
    EXPECT_EQ(asked, c.asked) << c.unpack;
    EXPECT_EQ(alerts, c.alerts) << c.unpack;
    ::DestroyWindow(window);
  }
  // The module and the alert creator hold references to locals of this test and must be replaced
  // before it returns.
  SetDrmDocumentModule(DrmDocumentModule{});
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
}

}  // namespace
}  // namespace notetest
