// The notes box's reading pane over the real store, hosted in a plain window: the
// control sets of its modes, showing notes and notifications (name splits, hidden
// receivers by folder kind, the hidden recalled note, "{RTF}" at position 0, a
// notification marked read, a missing row), the "more" menu per mode, and sending:
// the note window's refusals and the stored copy of a sent note.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "notes/box/message_box_message_view.h"
#include "notes/note_fixture.h"
#include "notes/write/message_time_selector.h"
#include "notes/write/note_window_messages.h"
#include "org/picker_tree_messages.h"
#include "platform/window/owned_post.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "storage/note_messages.h"
#include "support/event_pump.h"
#include "support/link_catcher.h"
#include "support/temp_dir.h"
#include "ui/list/rich_edit_ctrl.h"
#include "users/pickers/user_picker_window.h"

namespace notetest {
namespace {

using Pane = CMessageBoxMessageView;

// One menu entry as the tests compare it. Vectors of these are matched as a whole, so a wrong id,
// caption, gray state or order fails the same check.
struct MenuItem {
  UINT id;
  CString text;
  bool grayed;
  bool operator==(const MenuItem& o) const { return id == o.id && text == o.text && grayed == o.grayed; }
};

// Reads by position so the result keeps the menu's order. Without MF_BYPOSITION the index would be
// taken as a command id.
std::vector<MenuItem> ItemsOf(CMenu& menu) {
  std::vector<MenuItem> items;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    items.push_back({menu.GetMenuItemID(i), menu.GetMenuString(i, MF_BYPOSITION),
                     (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0});
  return items;
}

// Gives each test a new pane under parent_, which starts out composing. Insert and StoreAlarm put
// rows in the store for ShowNote to read; Shown, Keys and MoreMenu read the pane back. Alerts are
// opened as plain windows, so a refusal can be looked up by its text.
class MessageBoxPaneTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    // Must be in place before a test sends: the notices then open as frames that AlertedOverHost
    // can find and TearDown can close.
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
    // The position ends up behind the name in a sent note's stored sender, as in 김철수#과장, so the
    // expected rows depend on this value.
    SetMyPosition("과장");
    SetMyDeptName("경영지원팀");
    // The flags are not part of the pane and outlive it. They are cleared here and again in
    // TearDown, so a test that blocks sending does not affect the next one.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    for (const char* key : {"SEND_MESSAGE_LIMIT_CONTENT", "USE_ADD_FILE"}) store_->SetConfigValue(key, "");
    pane_ = std::make_unique<Pane>(&parent_);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use pane_
    // without checking its window.
    ASSERT_NE(pane_->GetSafeHwnd(), HWND(0));
  }
  void TearDown() override {
    // Alerts and pickers that a test left open are closed while the pane still exists. SendMessage
    // returns only after the close has been handled.
    for (IOpenFrame* frame : OpenFrameWindows()) ::SendMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
    pane_.reset();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    NoteUiTest::TearDown();
  }
  // The sent flag picks both the sender id and the stored direction: true gives "kim" and 1, false
  // gives "lee" and 0. Receivers are written as id\name pairs joined by "/". A note is stored as
  // read unless the caller says otherwise.
  void Insert(const CString& id, bool sent, const CString& sender, const CString& receivers, const CString& content,
              int hidden = 0, bool read = true) {
    ASSERT_TRUE(store_->InsertMessage(id, sent ? "kim" : "lee", sender, "개발팀", "20261227100000", sent ? 1 : 0,
                                      "제목", "", content, "", receivers, "", "", 0, 0, 0, read ? 1 : 0, hidden));
  }
  // InsertAlarm is given no read state, so a notification that should start out read needs the
  // second call.
  void StoreAlarm(const CString& id, const CString& content, const CString& url, bool read) {
    ASSERT_TRUE(store_->InsertAlarm(id, "kim", QStringLiteral(u"결재시스템"), "20261227090000",
                                    QStringLiteral(u"결재 요청"), content, url, "", ""));
    if (read) store_->SetAlarmRead(id, true);
  }
  // A control that the pane does not have counts as hidden, so a mode may either hide a control or
  // leave it out.
  bool Shown(UINT id) const {
    CWnd* control = pane_->Control(id);
    return control != nullptr && control->IsWindowVisible();
  }
  // The keys come in the order of the recipients box, so comparing them checks order and
  // duplicates as well as membership.
  CStringArray Keys() {
    CStringArray keys;
    for (const auto& entry : pane_->RecipientsBox().Entries()) keys << entry->key;
    return keys;
  }
  // Builds a new menu on each call. A test can therefore change the store and ask again without
  // showing the note a second time.
  std::vector<MenuItem> MoreMenu() {
    CMenu menu;
    menu.CreatePopupMenu();
    pane_->BuildMoreMenu(menu);
    return ItemsOf(menu);
  }
  // The box is looked up by its text and the host window together, so the same notice over another
  // window does not count.
  bool AlertedOverHost(const CString& text) { return FindAlertBox(text, parent_.GetSafeHwnd()) != nullptr; }

  // Held by pointer because some tests replace the pane between cases. TearDown releases it before
  // the base fixture is torn down.
  std::unique_ptr<Pane> pane_;
};

// One pane goes through the four states in turn, so a control left over from the state before
// shows up as an extra id.
TEST_F(MessageBoxPaneTest, EachModeShowsItsControlSet) {
  StoreAlarm("A1", QStringLiteral(u"내용"), "https://example.test/a", true);
  Insert("R1", false, "이서연#대리", "kim\\김철수", "받은 글");
  Insert("S1", true, "김철수#과장", "lee\\이서연", "보낸 글");
  // The shown ids are collected in this order, so the expected lists below have to follow it too.
  // For a sent note, kSaveAll therefore comes between kAttachFile and kReadNotify.
  const std::vector<UINT> watched = {Pane::kAddUser, Pane::kSend,   Pane::kDelete,     Pane::kForward,
                                     Pane::kReply,   Pane::kOpen,   Pane::kBold,       Pane::kAttachFile,
                                     Pane::kTalk,    Pane::kSaveAll, Pane::kReadNotify, Pane::kHeaderFooter,
                                     Pane::kIndividualSend};
  struct Case {
    const char* what;
    // Brings the pane into the state to check. The first case does nothing, because a pane that
    // was just created is already composing.
    std::function<void()> show;
    // A received note and a notification share mode 5, so the mode alone does not tell them apart;
    // the control list does.
    std::int16_t mode;
    std::vector<UINT> shown;
  } cases[] = {
      {"created composing", [] {}, 2,
       {Pane::kAddUser, Pane::kSend, Pane::kBold, Pane::kAttachFile, Pane::kReadNotify, Pane::kHeaderFooter}},
      {"a received note", [&] { pane_->ShowNote("R1", Pane::kReceived); }, 5,
       {Pane::kDelete, Pane::kForward, Pane::kReply, Pane::kTalk, Pane::kSaveAll}},
      {"a sent note", [&] { pane_->ShowNote("S1", Pane::kSent); }, 3,
       {Pane::kAddUser, Pane::kSend, Pane::kBold, Pane::kAttachFile, Pane::kSaveAll, Pane::kReadNotify,
        Pane::kHeaderFooter, Pane::kIndividualSend}},
      {"a notification", [&] { pane_->ShowNote("A1", Pane::kNotifications); }, 5, {Pane::kDelete, Pane::kOpen}},
  };
  for (const Case& c : cases) {
    c.show();
    EXPECT_EQ(pane_->Mode(), c.mode) << c.what;
    std::vector<UINT> shown;
    for (UINT id : watched)
      if (Shown(id)) shown.push_back(id);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

// A "#" splits ahead of a space, so 이#서 연 gives 이 and 서 연. A "#" at the very start does not split:
// #대리 stays whole as the name and the rank is empty.
TEST_F(MessageBoxPaneTest, SenderNamesSplitIntoNameAndRank) {
  const struct {
    const char16_t* stored;
    const char16_t* name;
    const char16_t* rank;
  } cases[] = {{u"이서연#대리", u"이서연", u"대리"}, {u"이서연 대리", u"이서연", u"대리"},
               {u"#대리", u"#대리", u""},          {u"이서연", u"이서연", u""},
               {u"이#서 연", u"이", u"서 연"}};
  for (const auto& c : cases) {
    CString name, rank;
    SplitSenderNameAndRank(QString::fromUtf16(c.stored), name, rank);
    EXPECT_EQ(name, QString::fromUtf16(c.name)) << QString::fromUtf16(c.stored).toStdString();
    EXPECT_EQ(rank, QString::fromUtf16(c.rank)) << QString::fromUtf16(c.stored).toStdString();
  }
  // The same split is now checked through the pane, with a stored row whose sender has the "#"
  // form.
  Insert("N1", false, "이서연#대리", "kim\\김철수", "글");
  pane_->ShowNote("N1", Pane::kReceived);
  EXPECT_EQ(pane_->SenderName(), QStringLiteral(u"이서연"));
  EXPECT_EQ(pane_->SenderRank(), QStringLiteral(u"대리"));
}

TEST_F(MessageBoxPaneTest, ShowingNotesFollowsTheFolderKindAndTheStoredRow) {
  // Four kinds of receiver in one row: the user, another user, a group marked {GROUP}, and a piece
  // without a backslash. The last argument marks the receivers as hidden.
  Insert("H1", false, "이서연", "kim\\김철수/park\\박지훈/{GROUP}D200\\개발팀/nobackslash", "본문", 1);
  pane_->ShowNote("H1", Pane::kReceived);
  // With hidden receivers the received folder keeps the user's own entry and the group but drops
  // park. The piece without a backslash has no id to split off and is left out.
  EXPECT_EQ(Keys(), (CStringArray{"kim", "D200"}));
  // The same row under another folder kind lists park as well, so hiding depends on the folder
  // passed to ShowNote and not on the row alone.
  pane_->ShowNote("H1", Pane::kAllNotes);
  EXPECT_EQ(Keys(), (CStringArray{"kim", "park", "D200"}));
  EXPECT_EQ(pane_->ReceiverIds(), "kim,park,D200");

  // Position 0 is the edge case: with no plain text in front of it, {RTF} is ordinary body text
  // and is shown as typed.
  Insert("P0", false, "이서연", "kim\\김철수", "{RTF}그대로");
  pane_->ShowNote("P0", Pane::kReceived);
  EXPECT_EQ(pane_->Body().GetText(false), QStringLiteral(u"{RTF}그대로"));
  // Here the marker stands behind one character of plain text, so what follows it is loaded as
  // rich text and the plain part is not shown.
  Insert("R2", false, "이서연", "kim\\김철수", "글{RTF}{\\rtf1\\ansi 서식 글\\par}");
  pane_->ShowNote("R2", Pane::kReceived);
  EXPECT_EQ(pane_->Body().GetText(false), QStringLiteral(u"서식 글"));
  EXPECT_TRUE(pane_->Body().GetStyle() & ES_READONLY);

  Insert("S2", true, "김철수", "lee\\이서연", "보낸 글");
  pane_->ShowNote("S2", Pane::kSent);
  EXPECT_EQ(pane_->Mode(), 3);
  // A sent note stays editable because the pane can send it again, while a received one is
  // read-only.
  EXPECT_FALSE(pane_->Body().GetStyle() & ES_READONLY);

  // Recalled and no longer naming the user: the pane goes; still naming the user: shown.
  Insert("X1", false, "이서연", "park\\박지훈", "회수된 글");
  Insert("X2", false, "이서연", "kim\\김철수", "회수된 글");
  // The flag is set straight in the table, since Insert has no argument for a recalled note.
  store_->Database().ExecuteSql("UPDATE tblMessage SET sDeleted='Y' WHERE sMsgId IN ('X1','X2')");
  // The order matters: X2 is checked while the pane is visible, X1 then hides it, and the missing
  // row below has to bring it back.
  pane_->ShowNote("X2", Pane::kReceived);
  EXPECT_TRUE(pane_->IsWindowVisible());
  EXPECT_TRUE(pane_->IsRecalled());
  pane_->ShowNote("X1", Pane::kReceived);
  EXPECT_FALSE(pane_->IsWindowVisible());

  // A key without a row still shows the pane, in mode 5, read-only and with no recipients or text,
  // so nothing of an earlier note remains.
  pane_->ShowNote("GONE", Pane::kReceived);
  EXPECT_TRUE(pane_->IsWindowVisible());
  EXPECT_EQ(pane_->Mode(), 5);
  EXPECT_TRUE(pane_->RecipientsBox().Entries().empty());
  EXPECT_EQ(pane_->Body().GetText(false), CString());
  EXPECT_TRUE(pane_->Body().GetStyle() & ES_READONLY);
}

TEST_F(MessageBoxPaneTest, AnUnreadNoteIsYellowUntilMarkedReadAndTellsTheNoteTab) {
  Insert("U1", false, "이서연", "kim\\김철수", "읽을 글", 0, false);
  // Showing the note does not mark it read. That happens on UM_MARK_NOTE_READ, and the body turns
  // from yellow to white with it.
  pane_->ShowNote("U1", Pane::kReceived);
  EXPECT_FALSE(pane_->IsRead());
  EXPECT_EQ(pane_->BodyBackground(), RGB(0xFE, 0xFF, 0xC7));
  listtest::RecordingParent tab;
  ASSERT_TRUE(tab.Make(10, 10));
  // The tab is registered after ShowNote, so the row change found below comes from marking the
  // note and not from showing it.
  SetNoteTabWindow(tab.GetSafeHwnd());
  pane_->SendMessage(UM_MARK_NOTE_READ);
  EXPECT_TRUE(pane_->IsRead());
  EXPECT_EQ(pane_->BodyBackground(), RGB(255, 255, 255));
  // The tab is told by a posted message, which arrives only once the queue is pumped.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !tab.Of(UM_NOTE_ROW_CHANGED).empty(); }, 2000));
  const auto posted = tab.Of(UM_NOTE_ROW_CHANGED);
  EXPECT_EQ(posted[0].wParam, WPARAM(1));
  // The posted lParam carries a CString that the receiver owns. Taking it here hands it over and
  // frees it, so it may be taken only once.
  EXPECT_EQ(qv::TakePostedValue<CString>(posted[0].lParam), "U1");
  // Unregistered before the window is destroyed, so the registered handle does not outlive its
  // window.
  SetNoteTabWindow(0);
  tab.DestroyWindow();
}

TEST_F(MessageBoxPaneTest, ANotificationShowsTheUserAloneAndIsMarkedRead) {
  StoreAlarm("A2", QStringLiteral(u"결재할 문서"), "https://example.test/b", false);
  pane_->ShowNote("A2", Pane::kNotifications);
  EXPECT_TRUE(pane_->IsNotification());
  EXPECT_EQ(Keys(), CStringArray{"kim"});
  EXPECT_EQ(pane_->SenderName(), QStringLiteral(u"결재시스템"));
  EXPECT_EQ(pane_->Subject(), QStringLiteral(u"결재 요청"));
  EXPECT_EQ(pane_->LinkAddress(), "https://example.test/b");
  EXPECT_EQ(pane_->Body().GetText(false), QStringLiteral(u"결재할 문서"));
  // Unlike a note, a notification is marked read by ShowNote itself; no further message is sent in
  // this test.
  EXPECT_EQ(Stored("SELECT cRead FROM tblAlarm WHERE sMsgId='A2'"), "Y");
}

// Starts from a composing pane, whose menu is empty, then shows a notification, a received note
// and a sent one. For the sent note the recall item is followed as its receivers read it.
TEST_F(MessageBoxPaneTest, TheMoreMenuFollowsTheModeAndTheReaders) {
  using Items = std::vector<MenuItem>;
  EXPECT_EQ(MoreMenu(), Items{}) << "composing";
  StoreAlarm("A3", QStringLiteral(u"내용"), "", true);
  pane_->ShowNote("A3", Pane::kNotifications);
  EXPECT_EQ(MoreMenu(), (Items{{1000, QStringLiteral(u"인쇄"), false}}));
  Insert("R3", false, "이서연", "kim\\김철수", "글");
  pane_->ShowNote("R3", Pane::kReceived);
  EXPECT_EQ(MoreMenu(), (Items{{1000, QStringLiteral(u"인쇄"), false},
                               {1001, QStringLiteral(u"첨부파일 모두 저장"), false},
                               {1002, QStringLiteral(u"첨부파일 폴더 열기"), false},
                               {1003, QStringLiteral(u"파일 저장 위치 변경"), false},
                               {1004, QStringLiteral(u"쪽지창 알림 설정"), false}}));
  const Items tail = {{1000, QStringLiteral(u"인쇄"), false}, {1007, QStringLiteral(u"환경설정"), false}};
  // Builds the expected sent menu around the one entry that changes: 1005 first, then the recall
  // entry, then 1000 and 1007.
  auto sentMenu = [&](const Items& middle) {
    Items all{{1005, QStringLiteral(u"수신확인 전체 목록"), false}};
    all.insert(all.end(), middle.begin(), middle.end());
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // Two receivers are needed to tell "someone read it" from "all read it". After lee reads, one of
  // two is left and recall stays enabled; after park, none is left.
  Insert("S3", true, "김철수", "lee\\이서연/park\\박지훈", "보낸 글");
  pane_->ShowNote("S3", Pane::kSent);
  EXPECT_EQ(MoreMenu(), sentMenu({{1006, QStringLiteral(u"발신취소"), false}})) << "nobody read it";
  store_->SaveMessageRead("S3", "lee", QStringLiteral(u"이서연"), "20261227110000");
  EXPECT_EQ(MoreMenu(), sentMenu({{1006, QStringLiteral(u"발신취소"), false}})) << "one read it";
  store_->SaveMessageRead("S3", "park", QStringLiteral(u"박지훈"), "20261227111000");
  // The finished state is a different item, 1008 in place of 1006, and it is grayed as well.
  EXPECT_EQ(MoreMenu(), sentMenu({{1008, QStringLiteral(u"발신취소[완료]"), true}})) << "all read it";
}

// The add-user button opens the real picker with the current recipients preset; a
// user ticked there and confirmed comes back to the pane as a recipient.
TEST_F(MessageBoxPaneTest, TheUserPickerAddsToThePanesRecipients) {
  // Starts from a copy of the installed openers, so replacing the picker leaves the others as they
  // were.
  WindowOpeners openers = GetWindowOpeners();
  openers.openUserPicker = &OpenUserPicker;
  InstallWindowOpeners(openers);
  InstallUserPickerCreator();
  // This entry has to be there before the picker opens, since it is the preset that the picker is
  // looked up by.
  pane_->RecipientsBox().AddEntry("lee", QStringLiteral(u"이서연"), 1);
  pane_->RunCommand(Pane::kAddUser);
  IOpenFrame* found = FindSelectUserWindow(CString(), "lee");
  ASSERT_NE(found, nullptr);
  auto* frame = dynamic_cast<CSelectUserWindowInterface*>(CWnd::FromHandle(found->GetFrameHwnd()));
  ASSERT_NE(frame, nullptr);
  CSelectUserView& picker = frame->PickerView();
  // The payload is the id and the name with a tab between them. The message passes ownership of
  // the string to the picker.
  qv::SendOwned(picker.GetSafeHwnd(), UM_PICKER_TICKED, std::make_unique<CString>(QStringLiteral(u"park\t박지훈")), 1);
  picker.SendMessage(WM_COMMAND, CSelectUserView::kOk, 0);
  // The picker's answer is waited for rather than read at once. lee was already a recipient and
  // must appear once, with park added behind.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return Keys() == CStringArray{"lee", "park"}; })) << Keys().join(",").toStdString();
  // Removes the creator that this test installed, so later tests do not open the real picker
  // through it.
  CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::UserPicker, nullptr);
}

TEST_F(MessageBoxPaneTest, SendingRunsTheNoteWindowsChecks) {
  // Each case breaks one condition and meets the others, so the notice found belongs to that
  // condition.
  struct Case {
    const char* what;
    bool recipient;
    const char16_t* body;
    // Runs after the recipient and body are in and after the flags are cleared; a block set any
    // earlier would be wiped out again.
    std::function<void()> arrange;
    const char16_t* notice;
  } cases[] = {
      {"no recipient", false, u"본문", nullptr, u"수신자를 선택하세요"},
      {"empty body", true, u"", nullptr, u"쪽지 내용을 입력하세요"},
      {"a reserved time a minute ago", true, u"본문",
       [this] {
         // Delivers the time by the pane's own message, as a reserve picker would. The key lies 60
         // seconds back, so it is already past when the send is checked.
         qv::SendOwned(pane_->GetSafeHwnd(), UM_RESERVED_TIME, std::make_unique<CString>(MakeTimeKeyWithOffset(-60, 12)), 1);
       },
       u"예약 전송 시간이 현재 시간보다 이전입니다."},
      {"sending blocked", true, u"본문", [] { SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0x1); },
       u"해당 권한이 없습니다."},
  };
  for (const Case& c : cases) {
    // A new pane drops the recipients, text and reserved time of the case before.
    pane_ = std::make_unique<Pane>(&parent_);
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    if (c.recipient) pane_->RecipientsBox().AddEntry("lee", QStringLiteral(u"이서연"), 1);
    pane_->Body().ReplaceSel(QString::fromUtf16(c.body));
    if (c.arrange) c.arrange();
    pane_->RunCommand(Pane::kSend);
    EXPECT_TRUE(AlertedOverHost(QString::fromUtf16(c.notice))) << c.what;
    // Closes the notice, so the next case cannot find the box of an earlier one.
    for (IOpenFrame* frame : OpenFrameWindows()) ::SendMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
  }
  // Counted once after the loop: had any of the refused sends stored a copy, the count would not
  // be 0.
  EXPECT_EQ(Stored("SELECT count(*) FROM tblMessage"), "0");
}

// The reserve picker the pane owns reports the time and the body's hint to it; the
// pane keeps the time and takes the hint (left unhandled, the hint's text was never
// freed: the sanitizer build reports it).
TEST_F(MessageBoxPaneTest, TheReservePickerReportsTheTimeAndItsHintIsTaken) {
  auto* picker = new CMessageTimeSelector("20261227140700", 0);
  ASSERT_TRUE(picker->CreatePicker(nullptr, CPoint(20, 20), pane_.get(), "20261227140700"));
  picker->ReserveCheck().SetCheck(BST_CHECKED);
  // Setting the check by code does not raise a click, so the command is sent by hand to make the
  // picker report.
  picker->SendMessage(WM_COMMAND, CMessageTimeSelector::kReserveCheck);
  qvtest::PumpFor(20);
  EXPECT_EQ(pane_->ReservedFlag(), 1);
  picker->DestroyWindow();
  // Lets what the picker posted while closing reach the pane before TearDown destroys it.
  qvtest::PumpFor(20);
}

TEST_F(MessageBoxPaneTest, ASentCopyIsStoredWithEncodedNamesAndThePaneKeepsIt) {
  // The slash in this name is deliberate: "/" also separates the stored receivers, so it has to be
  // encoded as {SLASH} or the name would split into two entries.
  pane_->RecipientsBox().AddEntry("lee", QStringLiteral(u"이/서연"), 1);
  // The last argument tells the kinds apart: 1 for a user, 0 for a group, which is stored with the
  // {GROUP} prefix.
  pane_->RecipientsBox().AddEntry("D200", QStringLiteral(u"개발팀"), 0);
  pane_->Body().ReplaceSel(QStringLiteral("A\t[CURRENT_MESSAGE_ID]"));
  // The check box is stored through the subject, which becomes {ALERTALL} in the row below.
  pane_->CheckBox(Pane::kReadNotify)->SetCheck(BST_CHECKED);
  pane_->RunCommand(Pane::kSend);
  // After sending, the pane takes the key of the stored copy, so the rows can be looked up without
  // knowing the id beforehand.
  const CString key = pane_->NoteKey();
  ASSERT_TRUE(key.startsWith("kim_")) << key.toStdString();
  EXPECT_EQ(Stored("SELECT sSenderName || '|' || sSubject || '|' || sReceivers || '|' || cIsSend FROM tblMessage "
                   "WHERE sMsgId='" + key + "'"),
            QStringLiteral(u"김철수#과장|{ALERTALL}|lee\\이{SLASH}서연/{GROUP}D200\\개발팀|Y"));
  const CString content = Stored("SELECT sContent FROM tblMessage WHERE sMsgId='" + key + "'");
  // The stored content is the plain text, then {RTF}, then the rich text. The tab and the
  // message-id placeholder are kept as typed.
  EXPECT_TRUE(content.startsWith(QStringLiteral("A\t[CURRENT_MESSAGE_ID]{RTF}"))) << content.toStdString();
  // Nothing closes or clears: the recipients and the body stay.
  EXPECT_EQ(pane_->RecipientsBox().Entries().size(), 2u);
  EXPECT_EQ(pane_->Body().GetText(false), QStringLiteral("A\t[CURRENT_MESSAGE_ID]"));
  // Shown again, the encoded name comes back whole.
  pane_->ShowNote(key, Pane::kSent);
  EXPECT_EQ(pane_->RecipientsBox().Entries()[0]->name, QStringLiteral(u"이/서연"));
}


TEST_F(MessageBoxPaneTest, AnswersOpenWritingWindowsAndDeleteAndRecallActAtOnce) {
  std::vector<OPEN_MESSAGE_PARAM> opened;
  std::vector<ORIGINAL_NOTE> quoted;
  WindowOpeners openers = GetWindowOpeners();
  openers.openNoteWindow = [&](const OPEN_MESSAGE_PARAM& p) {
    opened.push_back(p);
    // Any handle other than null will do as the opened window, since the quoting callback below
    // ignores the handle it gets.
    return HWND(7);
  };
  openers.insertOriginalNote = [&](HWND, const ORIGINAL_NOTE& note) { quoted.push_back(note); };
  InstallWindowOpeners(openers);
  // With the directory empty, the ids and names checked below have to come from the note itself.
  store_->Directory().Clear();
  // The sender lee is also among the receivers, which lets the reply to all show that a duplicate
  // is dropped.
  Insert("R1", false, "이서연#대리", "kim\\김철수/lee\\이서연/park\\박지훈", "받은 글");
  pane_->ShowNote("R1", Pane::kReceived);
  pane_->RunCommand(Pane::kReply);
  pane_->RunCommand(Pane::kReplyAll);
  pane_->RunCommand(Pane::kForward);
  ASSERT_EQ(opened.size(), 3u);
  for (const OPEN_MESSAGE_PARAM& p : opened) EXPECT_EQ(p.mode, NoteWindowMode::kWrite);
  EXPECT_EQ(opened[0].recipientIds, CStringArray{"lee"});
  // The sender comes first and the receivers follow in stored order: lee, then kim and park, with
  // the second lee skipped.
  EXPECT_EQ(opened[1].recipientIds, (CStringArray{"lee", "kim", "park"})) << "the sender once, the user kept";
  EXPECT_TRUE(opened[2].recipientIds.isEmpty());
  ASSERT_EQ(quoted.size(), 3u);
  EXPECT_EQ(quoted[0].obeySetting, 1);
  EXPECT_EQ(quoted[2].obeySetting, 0) << "a forward quotes whatever USE_ORIGINAL_MESSAGE says";
  // The quoted name carries a space where the stored sender has "#".
  EXPECT_EQ(quoted[2].senderName, QStringLiteral(u"이서연 대리"));

  // Nothing asks first.
  pane_->RunCommand(Pane::kDelete);
  EXPECT_FALSE(pane_->IsWindowVisible());
  EXPECT_EQ(Stored("SELECT count(*) FROM tblMessage WHERE sMsgId='R1'"), "0");
  Insert("S1", true, "김철수", "lee\\이서연", "보낸 글");
  pane_->ShowNote("S1", Pane::kSent);
  pane_->RunMoreMenuItem(Pane::kMenuRecall);
  EXPECT_TRUE(pane_->IsRecalled());
  // Recall keeps the row and flags it, where delete above removed it.
  EXPECT_EQ(Stored("SELECT sDeleted FROM tblMessage WHERE sMsgId='S1'"), "Y");
}

TEST_F(MessageBoxPaneTest, TheHeaderAndFooterGoInOnlyWhenThePermissionsAllowThem) {
  // Header and footer are saved as rich text with plain words inside, so they can be searched for
  // in the plain part of a sent note.
  store_->SaveNoteHeader("{\\rtf1\\ansi HEAD\\par}", 1);
  store_->SaveNoteFooter("{\\rtf1\\ansi FOOT\\par}", 1);
  const struct {
    int blocked;
    bool framed;
  } cases[] = {{0, true}, {0x8000, false}};
  for (const auto& c : cases) {
    pane_ = std::make_unique<Pane>(&parent_);
    // The check box is ticked in both cases, so only these flags can make the difference. With
    // 0x8000 the note still goes out, but without header and footer.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, c.blocked);
    pane_->RecipientsBox().AddEntry("lee", QStringLiteral(u"이서연"), 1);
    pane_->Body().ReplaceSel(QStringLiteral("BODY"));
    ASSERT_NE(pane_->CheckBox(Pane::kHeaderFooter), nullptr);
    pane_->CheckBox(Pane::kHeaderFooter)->SetCheck(BST_CHECKED);
    pane_->RunCommand(Pane::kSend);
    const CString content = Stored("SELECT sContent FROM tblMessage WHERE sMsgId='" + pane_->NoteKey() + "'");
    // Keeps the part before the marker. Searching the whole content could also match the words
    // inside the rich text.
    const CString plain = content.left(content.indexOf("{RTF}"));
    EXPECT_TRUE(plain.contains("BODY")) << plain.toStdString();
    EXPECT_EQ(plain.contains("HEAD"), c.framed) << c.blocked << ": " << plain.toStdString();
    EXPECT_EQ(plain.contains("FOOT"), c.framed) << c.blocked << ": " << plain.toStdString();
  }
  store_->UpdateNoteHeader("", 0);
  store_->UpdateNoteFooter("", 0);
}

TEST_F(MessageBoxPaneTest, AReceivedLinkOpensALocalFileOnlyInsideTheDownloadFolder) {
  Insert("R1", false, "이서연#대리", "kim\\김철수", "받은 글");
  pane_->ShowNote("R1", Pane::kReceived);
  qvtest::TempDir temp;
  const QString outside = temp.File("elsewhere/plan.txt");
  const QString inside = QDir(GetMessageDownloadFolder()).filePath("mine/plan.txt");
  // Both files really exist, so an ignored click on the outer one cannot be put down to a missing
  // file.
  for (const QString& path : {outside, inside}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plan");
  }
  // Catches links of the "file" scheme, so the test can read what was opened.
  CLinkCatcher opened({"file"});
  auto click = [&](const QString& path) {
    // The link text is path, name and time stamp joined by "|". The stamp is taken from the file
    // itself for both clicks, so the folder is the only thing that differs.
    const CString stamp = QFileInfo(path).lastModified().toString("yyyyMMddHHmmss");
    qv::SendOwned(pane_->GetSafeHwnd(), UM_RICHEDIT_LINK_CLICK,
                  std::make_unique<RichEditLinkClick>(RichEditLinkClick{"K1", path + "|plan.txt|" + stamp}));
  };
  click(outside);
  EXPECT_TRUE(opened.opened.isEmpty()) << "a path on the sender's machine is not opened";
  click(inside);
  // Exactly one entry after both clicks: the inner file was opened and the outer one added nothing
  // late.
  ASSERT_EQ(opened.opened.size(), 1);
  EXPECT_EQ(QUrl(opened.opened[0]).toLocalFile(), QFileInfo(inside).absoluteFilePath());
  // This file lies in the download folder and not under the temporary one, so it has to be removed
  // by hand.
  QFile::remove(inside);
}

}  // namespace
}  // namespace notetest
