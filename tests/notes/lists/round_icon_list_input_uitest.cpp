// The round-icon list's answers to the user, in a host that answers its questions and
// records what it is told: presses and releases of the round buttons, the click modes,
// the viewer address, the band's selection and scrolling, tooltips, drag data, photos,
// handed-in and dropped files and shortcuts, and the telephony menu's states.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QMenu>
#include <QUrl>

#include "alerts/alert_window.h"
#include "common/link_notices.h"
#include "common/settings_reader.h"
#include "common/user_ids_and_names.h"
#include "net/user_phone_calls.h"
#include "common/shell_shortcuts.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/extension_numbers.h"
#include "common/site_profile_values.h"
#include "notes/lists/round_icon_list.h"
#include "notes/note_fixture.h"
#include "platform/clipboard.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "support/link_catcher.h"
#include "support/temp_dir.h"

namespace {

// Reads up to the literal's closing zero. Korean texts pass through here so that they arrive as
// UTF-16 whatever the narrow character set is.
CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// Answers the list's questions from its arrays and keeps the users it was given.
class Host : public listtest::RecordingParent {
 public:
  CStringArray attachments;
  CStringArray recipients;
  std::vector<std::pair<CString, CString>> added;
  // The two question messages carry a pointer to the sender's array: the host appends its answer
  // there and still lets the base record the message. UM_ROUND_ADD_USERS is different, as its
  // value is taken out of wParam, so it stops here and is found in added, not through Of().
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_NOTE_COLLECT_FILES) *reinterpret_cast<CStringArray*>(wParam) += attachments;
    if (message == UM_NOTE_GET_RECIPIENT_IDS) *reinterpret_cast<CStringArray*>(wParam) += recipients;
    if (message == UM_ROUND_ADD_USERS) {
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      added.emplace_back(users.ids, users.names);
      return 0;
    }
    return RecordingParent::WindowProc(message, wParam, lParam);
  }
};

// Stands in for the four places where the list would reach outside the test: the viewer, the drag
// loop, the question box and the phone. Each override notes what it was asked and returns at once,
// so nothing waits for a user.
class RecordingList : public CURoundIconList {
 public:
  CStringArray viewed;
  std::vector<std::pair<CString, UINT>> boxes;
  std::vector<std::pair<UINT, CString>> calls;
  int drags = 0;
  // What AskBox returns. A test sets IDCANCEL to play a user who declines.
  int answer = IDOK;

 protected:
  void StartViewerRequest(const CString& address) override { viewed << address; }
  DROPEFFECT RunDrag(COleDataSource&) override {
    ++drags;
    return DROPEFFECT_COPY;
  }
  int AskBox(const CString& text, const CString&, UINT flags) override {
    boxes.emplace_back(text, flags);
    return answer;
  }
  void PlaceCall(UINT command, const CString& userId) override { calls.emplace_back(command, userId); }
};

// Tests drive the list by sending it the messages its scroll view would send, and read the outcome
// from the list, from host_ and from alerts_. Most options come from the store or from Client.ini,
// and the ini values are cached, so a test that writes one clears the cache before the list reads
// it.
class RoundIconInputTest : public notetest::NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    qv::ResetKeyStates();
    // Alerts are kept as text and no window opens, since the creator returns nullptr. The lambda
    // holds this fixture, so TearDown has to replace it.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    ASSERT_TRUE(host_.Make(480, 400));
    ASSERT_TRUE(list_.Create("list", CRect(0, 0, 400, 200), &host_, 1019, RGB(255, 255, 255), "scrollbar_white.png",
                             TRUE, FALSE, FALSE, FALSE, 16));
    list_.OnInitialUpdate();
  }
  // The options go back to empty and the list is destroyed before its host. The count texts come
  // next: they belong to messages the host has recorded, so they are freed while those records
  // still exist.
  void TearDown() override {
    for (const char* key : {"VAZAZOD_REQUEST_URL", "MAX_FILE_MSG", "CHINESS_WALL", "USE_UC_MOBILE",
                            "USE_CALL_PHONE_WITHOUT_CONDITIONS", "USE_DIVERTCALL"})
      store_->SetConfigValue(key, "");
    list_.DestroyWindow();
    notetest::FreeRoundListCountTexts(host_);
    host_.DestroyWindow();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    Switches().useUc = 0;
    qv::ResetKeyStates();
    NoteUiTest::TearDown();
  }
  // Row rectangles, button areas and tooltip areas come from drawing, so the tests call this after
  // adding entries and before asking for a place. Several short rounds let a redraw that leads to
  // another one come to rest.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      list_.redraw();
      listtest::PumpFor(5);
    }
  }
  // These messages carry x in wParam and y in lParam, not both packed in lParam as the row
  // messages below do.
  void Press(CPoint p) { list_.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(p.x), p.y); }
  // The release travels as the message named HOVER; a press without it leaves a click unfinished.
  void Release(CPoint p) { list_.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(p.x), p.y); }
  void Click(CPoint p) {
    Press(p);
    Release(p);
  }
  // The row must exist and be laid out, as the index is not checked.
  CPoint Centre(int row) const { return list_.ViewRects()[static_cast<size_t>(row)].CenterPoint(); }
  // Returns a pointer into the list's own areas, or nullptr if the row has no such button. The
  // next drawing may replace the areas, so take the point from it first and ask again after a
  // change.
  const CURoundIconList::ButtonArea* ButtonOf(int row, int kind) const {
    for (const auto& b : list_.ButtonAreas())
      if (b.row == row && b.kind == kind) return &b;
    return nullptr;
  }
  // Gives a file of exactly this size without writing its bytes; with size 0 it is created and
  // left empty, which the drop test needs.
  CString MakeFile(const QString& name, qint64 size) {
    const QString path = temp_.File(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    if (size > 0) file.resize(size);
    return path;
  }
  // Everybody put here belongs to part D1, so a group shortcut with id=D1 stands for all the users
  // a test has added. info holds fields divided by '#'.
  void PutUser(const CString& id, const CString& info, const CString& phoneState = "1") {
    User user;
    user.id = id;
    user.partId = "D1";
    user.info = info;
    user.phoneStatus = phoneState;
    store_->Directory().PutUser(user);
  }
  // Creates the shortcut in its own folder under the temporary one. That folder is made first, and
  // the target is just a path there: the program's name matters, no program has to exist.
  QString Shortcut(const QString& name, const QString& program, const QString& arguments) {
    QDir().mkpath(temp_.File("desk"));
    return CreateShortcut(temp_.File(program), name, arguments, "", temp_.File("desk"));
  }
  // Calls the handler directly with the paths, so no drop handle or drop point is involved. The
  // array is a local that lives for the call.
  void Drop(QStringList paths) {
    CStringArray list(paths.begin(), paths.end());
    list_.OnDropFiles(&list);
  }

  qvtest::TempDir temp_;
  Host host_;
  RecordingList list_;
  CStringArray alerts_;
};

// A button works in two steps, as usual: the press arms it and the release decides. Pressed on the
// button and released at (399, 199), the list keeps both rows; released on the button, one goes.
TEST_F(RoundIconInputTest, TheDeleteButtonActsOnlyWhenReleasedOnItAndPostsTheCountThatRemains) {
  list_.AddEntry("lee", Q(u"이서연"), 1, 0, -1, 0);
  list_.AddEntry("park", Q(u"박지훈"), 1, 0, -1, 0);
  Settle();
  const auto* button = ButtonOf(0, 2);
  ASSERT_NE(button, nullptr);
  const CPoint on = button->rect.CenterPoint();
  list_.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(on.x), on.y);
  ASSERT_NE(list_.HoveredButton(), nullptr);
  EXPECT_EQ(list_.HoveredButton()->row, 0);
  // The last pixel of the 400 x 200 list, away from the buttons, so the hover ends.
  list_.SendMessage(UM_LIST_BUTTON_TEST, 399, 199);
  EXPECT_EQ(list_.HoveredButton(), nullptr);
  struct Case {
    CPoint release;
    int rows;
  };
  for (const Case& c : {Case{CPoint(399, 199), 2}, Case{on, 1}}) {
    Press(on);
    Release(c.release);
    EXPECT_EQ(list_.GetRowCount(), c.rows);
  }
  EXPECT_EQ(list_.GetItemText(0, 1), "park");
  Settle();
  // The remaining entry moved up to row 0, so its button is looked up anew after the redraw.
  Click(ButtonOf(0, 2)->rect.CenterPoint());
  EXPECT_EQ(list_.GetRowCount(), 0);
  // The counts are posted, not sent; without the pump the host would not have them yet.
  listtest::PumpFor(10);
  CStringArray counts;
  for (const auto& sent : host_.Of(UM_ROUND_USER_COUNT)) counts << notetest::ReadCountText(sent.wParam);
  EXPECT_EQ(counts, (CStringArray{"1", "<null>"})) << "the count that remains; no text at 0";
}

// Row 0 is a real file and opens locally. The other two have paths that do not exist and a fileID,
// so a click on them leads to the viewer address.
TEST_F(RoundIconInputTest, ClickedFileModesAndTheViewerAddressTakeOnlyAPlainId) {
  CLinkCatcher opened({"file"});
  const CString local = MakeFile("a.txt", 3);
  list_.AddFileEntry(local, "a.txt", "3", "k", 0, "", "", "");
  list_.AddFileEntry("/none/v.doc", "v.doc", "3", "k2", 0, "", R"({"fileID":"A1"})", "");
  list_.AddFileEntry("/none/w.doc", "w.doc", "3", "k3", 0, "", R"({"fileID":"a&b"})", "");
  Settle();

  folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", "SELECT");
  // Without this the list would go on using the value read before the change.
  ClearIniValueCache();
  Click(Centre(0));
  listtest::PumpFor(50);
  EXPECT_TRUE(opened.opened.isEmpty()) << "SELECT: a single click opens nothing";

  folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", "EXECUTE");
  ClearIniValueCache();
  // Press and release fall on two different entries, so this is no click, even in the mode where
  // one click opens.
  Press(Centre(0));
  Release(Centre(1));
  listtest::PumpFor(50);
  EXPECT_TRUE(opened.opened.isEmpty()) << "released on another entry than the pressed one";
  Click(Centre(0));
  ASSERT_TRUE(listtest::PumpUntil([&] { return !opened.opened.isEmpty(); }, 5000));
  EXPECT_EQ(QUrl(opened.opened[0]).toLocalFile(), local);

  Click(Centre(1));
  EXPECT_TRUE(list_.viewed.isEmpty()) << "no viewer address set: nothing";
  store_->SetConfigValue("VAZAZOD_REQUEST_URL", "http://docs.example/view?u=<USER_ID>&f=<FILEID>");
  Click(Centre(1));
  Click(Centre(2));
  // The own id "kim" and the file's "A1" take the places of <USER_ID> and <FILEID>. An id such as
  // "a&b" would start another parameter in the address, so that click makes no request.
  EXPECT_EQ(list_.viewed, (CStringArray{"http://docs.example/view?u=kim&f=A1"})) << "a&b opens nothing";
}

// Each move above the view scrolls up by 20 until the top stops it: from 50 to 30, 10, 0 and 0
// again.
TEST_F(RoundIconInputTest, TheBandSelectsWhatItTouchesAndScrollsUpByTwentyToTheTop) {
  for (int i = 0; i < 24; ++i) list_.AddFileEntry(QString("/none/f%1").arg(i), QString("file-%1.txt").arg(i), "1", "", 0, "", "", "");
  Settle();
  list_.GetScrollView()->ScrollTo(0, 50);
  Settle();
  ASSERT_EQ(list_.GetScrollOffset(), 50);
  const CRect first = list_.ViewRects()[static_cast<size_t>(list_.GetFirstVisibleRow())];
  // At the right edge, beside the first visible entry: a press on empty space starts the band,
  // while one on an entry would not.
  Press(CPoint(399, first.top));
  EXPECT_TRUE(list_.RubberBandActive());
  std::vector<int> offsets;
  for (int i = 0; i < 4; ++i) {
    // The same point is sent four times; the scrolling follows from y lying above the view, not
    // from the pointer moving.
    list_.SendMessage(UM_LIST_MOUSE_MOVE, 1, -5);
    offsets.push_back(list_.GetScrollOffset());
  }
  EXPECT_EQ(offsets, (std::vector<int>{30, 10, 0, 0}));
  EXPECT_FALSE(list_.GetSelectedRows().empty());
  Release(CPoint(1, 1));
  EXPECT_FALSE(list_.RubberBandActive());
}

TEST_F(RoundIconInputTest, TheFileTooltipNamesTheFileAndItsSize) {
  list_.AddFileEntry("/none/a.pdf", "a.pdf", "2048", "", 0, "", "", "");
  Settle();
  // The size is given to the list as text in bytes: 2048 / 1024 = 2 KB.
  EXPECT_EQ(list_.FileTooltipText(0), Q(u"파일 명 : a.pdf\n파일 크기 : 2 KB"));
  ASSERT_FALSE(list_.TooltipAreas().empty());
  const CPoint over = list_.TooltipAreas().front().rect.CenterPoint();
  list_.SendMessage(UM_LIST_MOUSE_MOVE, static_cast<WPARAM>(over.x), over.y);
  EXPECT_TRUE(list_.TooltipShown());
  list_.SendMessage(UM_LIST_MOUSE_LEFT, 0, 0);
  EXPECT_FALSE(list_.TooltipShown());
}

// The drag is all or nothing: with two real files selected both are in the data, and once the
// selection includes a path that does not exist no data is built, though the other two are still
// there.
TEST_F(RoundIconInputTest, DragDataHoldsEveryFileAndTheLineMarkOrNothingWhenOneIsMissing) {
  const CString a = MakeFile("a.txt", 3);
  const CString b = MakeFile("b.txt", 4);
  list_.AddFileEntry(a, "a.txt", "3", "", 0, "", "", "");
  list_.AddFileEntry(b, "b.txt", "4", "", 0, "", "", "");
  list_.AddFileEntry("/none/c.txt", "c.txt", "4", "", 0, "", "", "");
  Settle();
  list_.SelectSingleRow(0);
  list_.AddToSelection(1);
  COleDataSource data;
  ASSERT_TRUE(list_.BuildDragData(Centre(0), data));
  EXPECT_EQ(data.GetFiles(), (QStringList{a, b}));
  // Beside the files the data has a format of the program's own, holding a single zero byte.
  EXPECT_EQ(data.GetGlobalData(RegisterClipboardFormat("QuorvexLine")), QByteArray(1, '\0'));
  const CPoint press = Centre(0);
  // Here the point is packed in lParam. The send goes through the whole path to RunDrag, which
  // counts it in place of a real drag.
  list_.SendMessage(UM_LIST_ROW_DRAG, 0, MAKELPARAM(press.x, press.y));
  EXPECT_EQ(list_.drags, 1);

  list_.AddToSelection(2);
  COleDataSource none;
  EXPECT_FALSE(list_.BuildDragData(Centre(0), none));
  EXPECT_EQ(alerts_, (CStringArray{Q(u"존재하지 않는 파일입니다.")}));
}

// The photo is sent before the entry exists and is kept by user id, so the later entry for "lee"
// shows it at once. The picture is 40 x 30, not square, so the round shape has to come from the
// list.
TEST_F(RoundIconInputTest, AnArrivedPhotoIsARoundTwentyFourPixelPictureOnWhite) {
  QImage red(40, 30, QImage::Format_ARGB32);
  red.fill(Qt::red);
  const QString path = temp_.File("p.png");
  ASSERT_TRUE(red.save(path));
  std::u16string id = u"lee", file = path.toStdU16String();
  // Both parameters are zero-terminated UTF-16 texts in locals; that is enough because SendMessage
  // returns after the list has handled them.
  list_.SendMessage(UM_ROUND_PHOTO_READY, reinterpret_cast<WPARAM>(id.c_str()), reinterpret_cast<LPARAM>(file.c_str()));
  // The list keeps the photo; it shows through the painter at (10, 8) in the capsule.
  PutUser("lee", Q(u"이서연#과장#개발팀"));
  list_.AddEntry("lee", Q(u"이서연"), 0, 0, -1, 0);
  Settle();
  EXPECT_TRUE(list_.PhotoAreas().empty()) << "the photo is there: nothing is asked for";
  const QImage& shot = list_.GetScrollView()->BackBuffer();
  const CPoint at = list_.ViewRects()[0].TopLeft() + CPoint(10, 8);
  // Pixel (0, 0) of the photo's square is outside the circle, (12, 12) is its middle, and (21, 12)
  // lies 9 pixels from the middle, inside the radius of 12.
  EXPECT_EQ(QColor(shot.pixel(at.x, at.y)), QColor(Qt::white)) << "a rounded corner on white";
  EXPECT_EQ(QColor(shot.pixel(at.x + 12, at.y + 12)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(at.x + 21, at.y + 12)), QColor(Qt::red)) << "about 24 pixels wide";
}

// 1 MB is 1048576 bytes. The listed entry counts with the size it was given, 1048000, although no
// such file exists, so a file of 576 bytes fills the limit exactly and one more byte goes over it.
TEST_F(RoundIconInputTest, AHandedInFileFitsUpToTheLimitAndNotOneByteMore) {
  store_->SetConfigValue("MAX_FILE_MSG", "1");
  list_.AddFileEntry("/none/big", "big", "1048000", "", 0, "", "", "");
  auto hand = [&](const QString& name, qint64 size) {
    // The text's ownership goes along with the message, so the lambda keeps no pointer to it.
    qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_ROUND_ADD_FILE, 1, std::make_unique<CString>(MakeFile(name, size)));
  };
  hand("exact.bin", 1048576 - 1048000);
  EXPECT_EQ(list_.GetRowCount(), 2);
  hand("over.bin", 1);
  EXPECT_EQ(list_.GetRowCount(), 2);
  ASSERT_EQ(list_.boxes.size(), 1u);
  EXPECT_EQ(list_.boxes[0].first, Q(u"전체 첨부파일의 크기가 1 MByte를 초과하므로 전송하실 수 없습니다."));

  store_->SetConfigValue("CHINESS_WALL", "Y");
  PutUser("lee", Q(u"이서연#과장#개발팀"));
  // Changes the cached record in place, so it has to follow PutUser, which writes a whole new
  // record.
  store_->Directory().FindUser("lee")->messageAvailability = 1;
  host_.recipients = {"lee"};
  // The size limit is already used up, so the row count alone would not tell the reasons apart;
  // the alert shows that the barrier refused this file.
  hand("walled.bin", 1);
  EXPECT_EQ(list_.GetRowCount(), 2);
  EXPECT_EQ(alerts_, (CStringArray{Q(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.")}));
}

// Without MAX_FILE_MSG or MAX_FILE the limit is 1024 MB, but for the edition whose
// attachments carry a validity date, which has no default limit.
TEST_F(RoundIconInputTest, WithoutASizeOptionTheDefaultLimitAppliesOutsideTheTrialFilesEdition) {
  // 1024 * 1048576 = 1073741824 bytes, just at the default limit, so a single further byte is too
  // much.
  list_.AddFileEntry("/none/huge", "huge", QString::number(1024ULL * 1048576ULL), "", 0, "", "", "");
  // The order matters: the refused file of the first round leaves one row, and the second round
  // then expects two.
  for (const int trialFiles : {0, 1}) {
    SCOPED_TRACE(trialFiles);
    qv::SiteProfile().With([&](SiteProfileValues& p) { p.roundListTrialFiles = trialFiles; });
    list_.boxes.clear();
    const CString name = QStringLiteral("one%1.bin").arg(trialFiles);
    qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_ROUND_ADD_FILE, 1, std::make_unique<CString>(MakeFile(name, 1)));
    if (trialFiles == 0) {
      EXPECT_EQ(list_.GetRowCount(), 1);
      ASSERT_EQ(list_.boxes.size(), 1u);
      EXPECT_EQ(list_.boxes[0].first, Q(u"전체 첨부파일의 크기가 1024 MByte를 초과하므로 전송하실 수 없습니다."));
    } else {
      EXPECT_EQ(list_.GetRowCount(), 2) << "no limit applies";
      EXPECT_TRUE(list_.boxes.empty());
    }
  }
}

TEST_F(RoundIconInputTest, DroppedShortcutsAndFilesFollowTheirRulesAndARefusalEndsTheDrop) {
  PutUser("lee", Q(u"이서연#과장#개발팀"));
  PutUser("park", Q(u"박지훈#대리#개발팀"));
  const QString user = Shortcut(Q(u"이서연"), "QuorvexUser", "type=user&id=lee&name=Lee");
  const QString user2 = Shortcut(Q(u"박지훈"), "QuorvexUser", "type=user&id=park&name=Park");
  const QString part = Shortcut(Q(u"개발팀"), "QuorvexPart", "type=part&id=D9&name=Dev");
  // The cloud lists are parallel, divided by '|': path, type and size at the same position make
  // one file. In the next shortcut two paths meet one type, so no item can be formed from it.
  const QString cloud = Shortcut("cloud3", "QuorvexCloud",
                                 "path=a.txt|b.txt|c.txt&fileType=FILE|FILE|FILE&remotepath=/box&size=1|2|3");
  const QString unequal = Shortcut("cloudx", "QuorvexCloud", "path=a|b&fileType=FILE&remotepath=/box&size=1|2");
  Drop({user, user2, part, cloud, unequal});
  // The two users go out together after the drop has been read, ids and names joined with commas
  // in the same order. The department becomes an entry of the list itself.
  ASSERT_EQ(host_.added.size(), 1u);
  EXPECT_EQ(host_.added[0], std::make_pair(CString("lee,park"), CString("Lee,Park")));
  EXPECT_TRUE(list_.ContainsId("D9"));
  CStringArray paths;
  EXPECT_EQ(list_.GetFilePaths(paths), 3) << "three cloud items; the unequal lists add nothing";
  EXPECT_TRUE(paths[0].startsWith("[CLOUDFILE]/box/a.txt"));

  // A zero-byte file ends the drop: the file after it is not looked at, nobody is sent.
  host_.added.clear();
  const QString empty = MakeFile("empty.txt", 0);
  const QString fine = MakeFile("fine.txt", 5);
  Drop({user, empty, fine});
  EXPECT_EQ(alerts_, (CStringArray{Q(u"파일 크기가 0바이트인 경우 첨부할수 없습니다.")}));
  EXPECT_EQ(list_.GetFilePaths(paths), 3);
  // "lee" came before the empty file and is still not sent: users are gathered during the drop and
  // handed over at its end, which a refusal prevents.
  EXPECT_TRUE(host_.added.empty());

  // Under the barrier a user with note availability 1 is refused while the note has attachments.
  store_->SetConfigValue("CHINESS_WALL", "Y");
  store_->Directory().FindUser("lee")->messageAvailability = 1;
  // Whether the note has attachments is the host's answer. The list's own three cloud items are
  // still there when the last drop passes.
  host_.attachments = {"x.txt"};
  Drop({user, fine});
  // The alert about the empty file is still in alerts_, so the newest one is compared.
  EXPECT_EQ(alerts_.last(), Q(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."));
  EXPECT_TRUE(host_.added.empty());
  host_.attachments.clear();
  Drop({user});
  EXPECT_EQ(host_.added.size(), 1u) << "without attachments availability 1 passes";
}

TEST_F(RoundIconInputTest, GroupMembersGoInOneMessageAndABlockedUserEndsTheDrop) {
  PutUser("lee", Q(u"이서연#과장#개발팀"));
  PutUser("park", Q(u"박지훈#대리#개발팀"));
  PutUser("kim", Q(u"김철수#부장#개발팀"));
  // D1 holds lee, park and kim, and kim is the user running the list, so two ids remain.
  Drop({Shortcut("team", "QuorvexUser", "type=group&id=D1&name=Dev")});
  ASSERT_EQ(host_.added.size(), 1u);
  CStringArray ids = host_.added[0].first.split(',');
  // The members' order in the message is not part of the rule, so it is sorted out of the
  // comparison.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (CStringArray{"lee", "park"})) << "the members, without the user";

  host_.added.clear();
  folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
  ClearIniValueCache();
  ASSERT_TRUE(store_->InsertBlockUser("M", {"park"}, {Q(u"박지훈")}));
  const QString fine = MakeFile("fine.txt", 5);
  // The blocked user stands between an allowed one and a file, to show that the refusal undoes
  // what came before and skips what follows.
  Drop({Shortcut("lee", "QuorvexUser", "type=user&id=lee&name=Lee"),
        Shortcut("park", "QuorvexUser", "type=user&id=park&name=Park"), fine});
  EXPECT_EQ(alerts_, (CStringArray{Q(u"차단된 사용자가 포함되어 있습니다.")}));
  EXPECT_TRUE(host_.added.empty()) << "the users before the refusal are not sent either";
  CStringArray paths;
  EXPECT_EQ(list_.GetFilePaths(paths), 0);
  // This fixture's TearDown does not reset the ini value, so the test does it.
  folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "N");
  ClearIniValueCache();
}

TEST_F(RoundIconInputTest, ADepartmentAboveTheDepthLimitIsRefusedWithTheLimitPlusOne) {
  // With the limit at 2 the top department is too high, and the text names 2 + 1 = 3 levels. Set
  // to 0, as further down, the option refuses no department and the same shortcut is accepted.
  qv::SiteProfile().Set(&SiteProfileValues::partMsgEnableDept, 2);
  Part top;
  top.id = "D9";
  top.parentId = "0";
  top.name = "Top";
  store_->Directory().PutPart(top);
  const QString fine = MakeFile("fine.txt", 5);
  Drop({Shortcut("top", "QuorvexPart", "type=part&id=D9&name=Top"), fine});
  ASSERT_EQ(list_.boxes.size(), 1u);
  EXPECT_EQ(list_.boxes[0], std::make_pair(Q(u"수신처는 3단계 이하만 가능합니다"), UINT(MB_ICONINFORMATION)));
  EXPECT_EQ(list_.GetRowCount(), 0) << "neither the department nor the file after it";
  qv::SiteProfile().Set(&SiteProfileValues::partMsgEnableDept, 0);
  Drop({Shortcut("top", "QuorvexPart", "type=part&id=D9&name=Top")});
  EXPECT_TRUE(list_.ContainsId("D9"));
}

// Rows 0 and 1 are selected when row 2 is clicked: the right click drops them and selects row 2
// before the menu opens, so its commands apply to the file under the pointer.
TEST_F(RoundIconInputTest, ARightClickOnAnUnselectedFileSelectsItAloneAndTheMenuSelectsAll) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"})
    list_.AddFileEntry(QString("/none/") + name, name, "1", "", 0, "", "", "");
  Settle();
  list_.SelectSingleRow(0);
  list_.AddToSelection(1);
  std::vector<UINT> ids;
  qv::SetPopupMenuHook([&](QMenu* menu) {
    // Notes the ids in menu order, passing over separators and items without an id. Closing the
    // menu lets the send below return.
    for (QAction* action : menu->actions())
      if (!action->isSeparator() && action->data().isValid()) ids.push_back(action->data().toUInt());
    menu->close();
  });
  const CPoint at = Centre(2);
  list_.SendMessage(UM_LIST_ROW_RCLICK, 2, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(list_.GetSelectedRows(), std::vector<int>{2});
  EXPECT_EQ(ids, (std::vector<UINT>{1000, 1003, 1001, 1002}));
  qv::SetPopupMenuHook([&](QMenu* menu) {
    if (QAction* all = qv::FindMenuAction(menu, CURoundIconList::kSelectAllFiles)) all->trigger();
    else menu->close();
  });
  list_.SendMessage(UM_LIST_ROW_RCLICK, 2, MAKELPARAM(at.x, at.y));
  // The hook refers to locals of this test and must not outlive them.
  qv::SetPopupMenuHook(nullptr);
  std::vector<int> got = list_.GetSelectedRows();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
}

TEST_F(RoundIconInputTest, ADoubleClickOpensOnlyInTheSelectMode) {
  CLinkCatcher opened({"file"});
  const CString local = MakeFile("a.txt", 3);
  list_.AddFileEntry(local, "a.txt", "3", "k", 0, "", "", "");
  Settle();
  // The double-click message is sent with no position, so the real cursor has to be over row 0.
  // Where the platform does not let it be moved, the test is skipped.
  CPoint screen = Centre(0);
  list_.GetScrollView()->ClientToScreen(&screen);
  QCursor::setPos(screen.x, screen.y);
  POINT cursor{};
  GetCursorPos(&cursor);
  if (cursor.x != screen.x || cursor.y != screen.y) GTEST_SKIP() << "the platform keeps no cursor position";
  Press(Centre(0));
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  listtest::PumpFor(50);
  EXPECT_TRUE(opened.opened.isEmpty()) << "EXECUTE: the double click does nothing";
  folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", "SELECT");
  ClearIniValueCache();
  // The same message now opens the file, because SELECT leaves opening to the double click.
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  ASSERT_TRUE(listtest::PumpUntil([&] { return !opened.opened.isEmpty(); }, 5000));
  EXPECT_EQ(QUrl(opened.opened[0]).toLocalFile(), local);
  folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", "EXECUTE");
  ClearIniValueCache();
}

// The grey command ids of the telephony menu by the phone states and the own entry.
TEST_F(RoundIconInputTest, TheTelephonyMenuGreysByThePhoneStates) {
  store_->SetConfigValue("USE_UC_MOBILE", "Y");
  // Counting from 0, field 3 is the office number and field 5 the mobile one.
  PutUser("kim", Q(u"김철수#부장#개발팀#02-0000-1111#x#010-1"));
  list_.AddEntry("lee", Q(u"이서연"), 0, 0, -1, 0);
  list_.AddEntry("kim", Q(u"김철수"), 0, 0, -1, 0);
  // own and target are the phone states of the user and of the entry, office is the entry's
  // number, and row 1 is the user's own entry. List grey in ascending id order, because the ids
  // found are sorted before they are compared.
  struct Case {
    const char* own;
    const char* target;
    const char* office;
    const char* freeCalls;
    int row;
    std::vector<UINT> grey;
  };
  using L = CURoundIconList;
  // Own state "1" greys the transfers and "3" greys the calls. A target in state "3", an entry
  // without an office number and the own entry grey all four. With own state "0" and the free-call
  // option the office call alone stays open.
  const std::vector<Case> cases = {
      {"1", "1", "02-0000-1234", "", 0, {L::kTransferOffice, L::kTransferMobile}},
      {"1", "3", "02-0000-1234", "", 0, {L::kCallOffice, L::kCallMobile, L::kTransferOffice, L::kTransferMobile}},
      {"0", "1", "02-0000-1234", "Y", 0, {L::kCallMobile, L::kTransferOffice, L::kTransferMobile}},
      {"3", "1", "02-0000-1234", "", 0, {L::kCallOffice, L::kCallMobile}},
      {"1", "1", "", "", 0, {L::kCallOffice, L::kCallMobile, L::kTransferOffice, L::kTransferMobile}},
      {"1", "1", "02-0000-1234", "", 1, {L::kCallOffice, L::kCallMobile, L::kTransferOffice, L::kTransferMobile}},
  };
  for (const Case& c : cases) {
    // lee's record is written again for each case, as its number and state vary; kim's keeps its
    // fields and changes state alone.
    PutUser("lee", Q(u"이서연#과장#개발팀#") + c.office + "#e#010-0000-5678", c.target);
    store_->Directory().FindUser("kim")->phoneStatus = c.own;
    store_->SetConfigValue("USE_CALL_PHONE_WITHOUT_CONDITIONS", c.freeCalls);
    CMenu menu;
    menu.CreatePopupMenu();
    list_.BuildUserMenu(&menu, c.row);
    std::vector<UINT> grey;
    // With the mobile option each top item is a submenu with the office and mobile commands, so
    // the grey items are looked for one level down.
    for (int p = 0; p < menu.GetMenuItemCount(); ++p) {
      CMenu* sub = menu.GetSubMenu(p);
      ASSERT_NE(sub, nullptr);
      for (int i = 0; i < sub->GetMenuItemCount(); ++i)
        if ((sub->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0)
          grey.push_back(sub->GetMenuItemID(i));
    }
    std::sort(grey.begin(), grey.end());
    EXPECT_EQ(grey, c.grey) << c.own << " / " << c.target << " / " << c.office << " row " << c.row;
  }

  // Without the mobile option the single items, the office number in place of <PHONE>.
  store_->SetConfigValue("USE_UC_MOBILE", "");
  CMenu single;
  single.CreatePopupMenu();
  list_.BuildUserMenu(&single, 0);
  ASSERT_EQ(single.GetMenuItemCount(), 2);
  EXPECT_EQ(single.GetMenuItemID(0), L::kCallOffice);
  EXPECT_EQ(single.GetMenuString(1, MF_BYPOSITION), Q(u"통화 전달"));
  store_->SetConfigValue("USE_DIVERTCALL", "N");
  CMenu noTransfer;
  noTransfer.CreatePopupMenu();
  // With USE_DIVERTCALL at "N" the transfer item is left out, not greyed: of the two single items
  // the call remains.
  list_.BuildUserMenu(&noTransfer, 0);
  EXPECT_EQ(noTransfer.GetMenuItemCount(), 1);
}

// The calls ask first and the transfers do not. One cancelled question plus the two calls of the
// loop make 3 boxes, while all four commands of the loop reach PlaceCall.
TEST_F(RoundIconInputTest, EachTelephonyCommandReachesItsCallAfterTheQuestion) {
  PutUser("kim", Q(u"김철수#부장#개발팀#02-0000-1111#x#010-1"));
  PutUser("lee", Q(u"이서연#과장#개발팀#02-0000-1234#e#010-0000-5678"));
  using L = CURoundIconList;
  list_.answer = IDCANCEL;
  list_.RunUserCommand(L::kCallOffice, "lee");
  ASSERT_EQ(list_.boxes.size(), 1u);
  EXPECT_TRUE(list_.boxes[0].first.endsWith(Q(u"님께 전화를 거시겠습니까?"))) << list_.boxes[0].first.toStdString();
  EXPECT_TRUE(list_.calls.empty()) << "cancelled";
  list_.answer = IDOK;
  for (const UINT command : {L::kCallOffice, L::kCallMobile, L::kTransferOffice, L::kTransferMobile})
    list_.RunUserCommand(command, "lee");
  const std::vector<std::pair<UINT, CString>> expected = {
      {L::kCallOffice, "lee"}, {L::kCallMobile, "lee"}, {L::kTransferOffice, "lee"}, {L::kTransferMobile, "lee"}};
  EXPECT_EQ(list_.calls, expected);
  EXPECT_EQ(list_.boxes.size(), 3u) << "transfers ask nothing";
}

// The rule takes the first piece that is not empty and keeps its last four characters:
// "0200001/1234" gives "0200001" and then "0001", and "/1234" gives "1234". A shorter number such
// as "12" stays whole, and with the option off nothing is cut.
TEST_F(RoundIconInputTest, TheExtensionRuleCutsTheFirstPieceOfANumberWithASlash) {
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Y");
  ClearIniValueCache();
  EXPECT_EQ(CutExtensionNumber("0200001/1234"), "0001");
  EXPECT_EQ(CutExtensionNumber("/1234"), "1234");
  EXPECT_EQ(CutExtensionNumber("12"), "12");
  EXPECT_EQ(CutExtensionNumber("02-0000-1234"), "1234");
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "N");
  ClearIniValueCache();
  EXPECT_EQ(CutExtensionNumber("0200001/1234"), "0200001/1234");
}

TEST_F(RoundIconInputTest, AMobileTransferWithoutASixthFieldTellsTheUserThereIsNoNumber) {
  PutUser("kim", Q(u"김철수#부장#개발팀#02-0000-1111#x#010-1"));
  // Five fields, so there is no mobile number in sixth place. The notice comes for this user;
  // "nobody" has no record and ends before it.
  PutUser("lee", Q(u"이서연#과장#개발팀#02-0000-1234#e"));
  CStringArray notices;
  SetLinkNoticeHook([&](LinkNoticeKind, const CString& text, const CString&) { notices << text; });
  CallUserMobilePhone("lee");
  CallUserMobilePhone("nobody");
  // The hook writes to the local notices, so it is removed before the test ends.
  SetLinkNoticeHook({});
  EXPECT_EQ(notices, (CStringArray{Q(u"수신자의 내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다.")}))
      << "a user without a record places nothing and shows nothing";
}

TEST_F(RoundIconInputTest, ARightClickOnEmptySpaceOfARecipientListGoesToTheOwner) {
  list_.AddEntry("lee", Q(u"이서연"), 0, 0, -1, 0);
  Settle();
  list_.SendMessage(UM_LIST_BELOW_RCLICK, 0, MAKELPARAM(390, 190));
  listtest::PumpFor(10);
  const auto posted = host_.Of(UM_ROUND_RIGHT_CLICK);
  ASSERT_EQ(posted.size(), 1u);
  // The receiver gets the list as a CWnd pointer. The static_cast comes first because the address
  // of the base part is what must be in wParam.
  EXPECT_EQ(posted[0].wParam, reinterpret_cast<WPARAM>(static_cast<CWnd*>(&list_)));
  EXPECT_EQ(posted[0].lParam, MAKELPARAM(390, 190));
}

// Pictures for the developer: with QV_NOTE_SHOTS set to a folder, the telephony menu
// over a recipient list and a file's tooltip are saved there (run under Xvfb).
TEST_F(RoundIconInputTest, SavesTheTelephonyMenuAndAFileTooltipForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_NOTE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS names no folder";
  QDir().mkpath(folder);
  auto shoot = [&](const char* name, int waitMs) {
    listtest::PumpFor(waitMs);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
  };
  // Adds the telephony items to the entry's right-click menu; TearDown sets the switch back to 0.
  Switches().useUc = 1;
  PutUser("kim", Q(u"김철수#부장#개발팀#02-0000-1111#x#010-1"));
  PutUser("lee", Q(u"이서연#과장#개발팀#02-0000-1234#e#010-0000-5678"));
  list_.AddEntry("lee", Q(u"이서연"), 1, 0, -1, 0);
  list_.AddEntry("kim", Q(u"김철수"), 1, 0, -1, 0);
  list_.AddFileEntry("/none/plan.pdf", "plan.pdf", "2048", "k", 0, "", "", "");
  Settle();
  CPoint at = Centre(0);
  qv::SetPopupMenuHook([&](QMenu* menu) {
    CPoint screen = at;
    list_.GetScrollView()->ClientToScreen(&screen);
    // The hook shows the menu itself at the row's centre in screen coordinates, then waits for it
    // to be painted before the screen is grabbed.
    menu->popup(QPoint(screen.x, screen.y));
    shoot("round_list_telephony_menu", 300);
    menu->close();
  });
  list_.SendMessage(UM_LIST_ROW_RCLICK, 0, MAKELPARAM(at.x, at.y));
  qv::SetPopupMenuHook(nullptr);
  for (const auto& area : list_.TooltipAreas()) {
    // Takes the first tooltip area of kind 0 and leaves after one picture.
    if (area.kind != 0) continue;
    const CPoint over = area.rect.CenterPoint();
    CPoint screen = over;
    list_.GetScrollView()->ClientToScreen(&screen);
    QCursor::setPos(screen.x, screen.y);
    list_.SendMessage(UM_LIST_MOUSE_MOVE, static_cast<WPARAM>(over.x), over.y);
    shoot("round_list_file_tooltip", 1500);  // the tip waits before it shows
    break;
  }
}

}  // namespace
