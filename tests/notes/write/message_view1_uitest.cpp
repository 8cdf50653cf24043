// The first-generation note window over the real store and the generated skin: its
// frame, the controls at their layout rectangles while composing and reading, the
// remembered list heights and fold states, the splitters' floor, the fitting of the
// lists into a short window, the settings that remove controls, the note picture's
// size, and a stored note as the reader shows it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <functional>

#include "common/paste_refused.h"
#include "common/session_state.h"
#include "net/transfer_done_message.h"
#include "platform/window/owned_post.h"
#include "ui/list/rich_edit_ctrl.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "notes/write/note_window_messages.h"
#include "common/user_folders.h"
#include "notes/note_fixture.h"
#include "notes/write/message_view1_layout.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"
#include "storage/db_emulator.h"

namespace {

using V = CMessageView;

// Opens the windows without a server: notes come from the store, window controls are measured
// directly, and alerts are caught by creators that the tests install. Sends are driven only as far
// as a refusal or a question.
class MessageView1Test : public notetest::NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(1);
    InstallNoteWindowCreator();
    // A closing window writes its list heights and folds to the store, so these keys are reset
    // before each test to keep the layout predictable.
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MSG_LASTPOS", "ReceiverListHeight", "AttachListHeight",
                            "MessageViewTab", "USE_ADD_FILE", "FILE_KEEPING_DAY"})
      store_->SetConfigValue(key, "");
    // The info text is name, position and department joined by "#". The file barrier test looks
    // this user up and changes it, so it must be in the directory.
    User lee;
    lee.id = "lee";
    lee.partId = "D200";
    lee.info = QStringLiteral(u"이서연#대리#개발팀");
    store_->Directory().PutUser(lee);
  }
  void TearDown() override {
    // Tests may have destroyed a window already, so the handle is checked first.
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    NoteUiTest::TearDown();
  }
  // Takes the mode as its number: 2 composes, 3 and 5 read a stored note and 4 opens one at once.
  // Reading modes find their note by the key, so it must be stored before the call. Returns
  // nullptr when no window opens.
  CMessageWindow* Open(int mode, const CString& key = CString()) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    // A composing window starts with one receiver, so that a send does not stop at the question of
    // whom it goes to.
    if (mode == 2) {
      request.recipientIds = {"lee"};
      request.recipientNames = {QStringLiteral(u"이서연")};
    }
    const HWND window = OpenNoteWindowChecked(request);
    if (window == 0) return nullptr;
    opened_.push_back(window);
    return dynamic_cast<CMessageWindow*>(CWnd::FromHandle(window));
  }
  // The frame's border is one pixel on each side: a client area of 500 by 600 needs a window of
  // 502 by 602. The short pump lets the messages of the resize run before anything is measured.
  static void SizeClient(CMessageWindow* frame, int width, int height) {
    CRect r;
    frame->GetWindowRect(&r);
    frame->MoveWindow(r.left, r.top, width + 2, height + 2);
    qvtest::PumpFor(20);
  }
  // Gives the control's rectangle in the view's client coordinates. A control that does not exist
  // gives four times -1, which matches no rectangle in the layout tables.
  static CRect RectOf(V& view, UINT id) {
    CWnd* control = view.Control(id);
    if (control == nullptr) return CRect(-1, -1, -1, -1);
    CRect r;
    control->GetWindowRect(&r);
    view.ScreenToClient(&r);
    return r;
  }
  // Looks at the control's own visible style, so the answer does not depend on whether the frame
  // is on screen. A control that was not created and one that is hidden both count as not shown; a
  // test that needs the difference asks Control for nullptr.
  static bool Shown(V& view, UINT id) {
    CWnd* control = view.Control(id);
    return control != nullptr && (control->GetStyle() & WS_VISIBLE) != 0;
  }
  // Stores one note for the reader. The sender decides more than the name: "kim", the user of
  // these tests, also sets the number after the date to 1, where other senders get 0. A failed
  // insert ends only this helper, not the calling test.
  void StoreReceived(const CString& id, const CString& subject, const CString& content, const CString& receivers,
                     int hidden = 0, const CString& sender = "lee", const CString& date = "20260101093000") {
    ASSERT_TRUE(store_->InsertMessage(id, sender, sender == "kim" ? "김철수" : "이서연", "개발팀", date,
                                      sender == "kim" ? 1 : 0, subject, "", content, "", receivers, "", "", 0, 0, 0,
                                      1, hidden));
  }

  // Handles are kept and not pointers, since a handle can still be asked whether its window exists
  // after the frame is gone.
  std::vector<HWND> opened_;
};

TEST_F(MessageView1Test, TheFrameTitlesItselfByModeAndKeepsItsMinimumSize) {
  StoreReceived("n1", "s", "b", "kim\\김철수");
  CMessageWindow* writing = Open(2);
  CMessageWindow* reading = Open(5, "n1");
  ASSERT_NE(writing, nullptr);
  ASSERT_NE(reading, nullptr);
  CString title;
  writing->GetWindowText(title);
  EXPECT_EQ(title, QStringLiteral(u"쪽지 전송"));
  reading->GetWindowText(title);
  EXPECT_EQ(title, QStringLiteral(u"쪽지"));
  EXPECT_EQ(writing->MinTrackWidth(), 380);
  EXPECT_EQ(writing->MinTrackHeight(), 500);
}

TEST_F(MessageView1Test, EscapeClosesOnlyWhenTheSettingSaysSoAndAltF4Always) {
  struct Case {
    const char* setting;
    UINT message;
    UINT key;
    // Escape follows the USE_ESCAPE setting, while Alt+F4, which arrives as a system key, closes
    // even with the setting at "N".
    bool closes;
  } cases[] = {{"N", WM_KEYDOWN, VK_ESCAPE, false}, {"Y", WM_KEYDOWN, VK_ESCAPE, true},
               {"N", WM_SYSKEYDOWN, VK_F(4), true}};
  for (const Case& c : cases) {
    folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", c.setting);
    // Without this the window would keep seeing the value that the previous case left in the
    // cache.
    ClearIniValueCache();
    CMessageWindow* frame = Open(2);
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    MSG key{};
    key.hwnd = window;
    key.message = c.message;
    key.wParam = c.key;
    // The key counts as handled in all three cases, also when Escape does not close the window.
    EXPECT_TRUE(frame->PreTranslateMessage(&key)) << c.setting;
    // A case that must stay open waits the full 300 ms to show that nothing closes it; a case that
    // must close has up to 15 seconds but ends as soon as the window is gone.
    EXPECT_EQ(qvtest::PumpUntil([&] { return !::IsWindow(window); }, c.closes ? 15000 : 300), c.closes)
        << c.setting << " " << c.key;
    if (::IsWindow(window)) ::DestroyWindow(window);
  }
}

TEST_F(MessageView1Test, TheControlsLieAtTheLayoutTableFor500By600) {
  StoreReceived("n1", "s", "b", "kim\\김철수");
  struct Expected {
    UINT id;
    CRect rect;
  };
  // Composing: R = A = 80, no picture, the subject row on.
  CMessageWindow* writing = Open(2);
  ASSERT_NE(writing, nullptr);
  SizeClient(writing, 500, 600);
  // Rectangles are left, top, right, bottom. A list height of 80 gives a rectangle of 79: 432 -
  // 353 for the attachments and 550 - 471 for the receivers. The bottom buttons are 60 wide with
  // gaps of 5 and end 10 before the right edge, so Cancel is 430 to 490 and Send 365 to 425.
  const Expected composing[] = {
      {V::kBody, CRect(10, 126, 490, 309)},         {V::kAttachList, CRect(0, 353, 500, 432)},
      {V::kReceiverList, CRect(0, 471, 500, 550)},  {V::kSend, CRect(365, 560, 425, 590)},
      {V::kCancel, CRect(430, 560, 490, 590)},      {V::kAddFile, CRect(452, 324, 470, 342)},
      {V::kAddReceiver, CRect(452, 442, 470, 460)}, {V::kFace, CRect(232, 91, 332, 113)},
      {V::kSize, CRect(337, 91, 397, 113)},         {V::kBold, CRect(402, 91, 424, 113)},
      {V::kSubject, CRect(10, 51, 400, 71)},        {V::kMinimize, CRect(439, 10, 456, 27)},
      {V::kEmoticon, CRect(10, 91, 28, 109)},       {V::kReserve, CRect(422, 52, 485, 70)}};
  for (const Expected& e : composing)
    EXPECT_EQ(RectOf(writing->View(), e.id), e.rect) << "composing " << e.id;
  // Reading a received note: the sender list open (S = 50).
  CMessageWindow* reading = Open(5, "n1");
  ASSERT_NE(reading, nullptr);
  SizeClient(reading, 500, 600);
  // The same button grid holds five buttons here, from Close at 430 back to Reply at 170. The
  // sender list follows the rule of the other lists: its height of 50 gives 314 - 265 = 49.
  const Expected read[] = {
      {V::kSenderList, CRect(0, 265, 500, 314)}, {V::kBody, CRect(10, 120, 490, 216)},
      {V::kAttachList, CRect(0, 353, 500, 432)}, {V::kReply, CRect(170, 560, 230, 590)},
      {V::kReplyAll, CRect(235, 560, 295, 590)}, {V::kForward, CRect(300, 560, 360, 590)},
      {V::kDelete, CRect(365, 560, 425, 590)},   {V::kClose, CRect(430, 560, 490, 590)},
      {V::kReadStatus, CRect(427, 442, 490, 460)}};
  for (const Expected& e : read) EXPECT_EQ(RectOf(reading->View(), e.id), e.rect) << "reading " << e.id;
  CRect label;
  // The subject label has its own accessor, so it is converted to client coordinates here in the
  // way RectOf does it for ids.
  reading->View().SubjectLabel().GetWindowRect(&label);
  reading->View().ScreenToClient(&label);
  EXPECT_EQ(label, CRect(10, 53, 450, 73));
}

TEST_F(MessageView1Test, StoredHeightsAndFoldsComeBackAndAreWrittenAtTheEnd) {
  // The three digits are the folds of the sender, attachment and receiver lists in this order,
  // with 1 for open.
  store_->SetConfigValue("MessageViewTab", "0:1:0");
  // A height below zero is not usable, so the window falls back to 80; the 120 of the attachment
  // list is taken as it is.
  store_->SetConfigValue("ReceiverListHeight", "-5");
  store_->SetConfigValue("AttachListHeight", "120");
  CMessageWindow* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  SizeClient(frame, 500, 600);
  V& view = frame->View();
  EXPECT_FALSE(view.LayoutState().senderOpen);
  EXPECT_TRUE(view.LayoutState().attachOpen);
  EXPECT_FALSE(view.LayoutState().receiverOpen);
  EXPECT_EQ(view.ReceiverListHeight(), 80);
  EXPECT_EQ(view.AttachListHeight(), 120);
  // The folded receiver list has no height; the open attachment list keeps its own.
  EXPECT_EQ(RectOf(view, V::kReceiverList).Height(), 0);
  EXPECT_EQ(RectOf(view, V::kAttachList).Height(), 119);
  // A splitter dragged until the list would be 10 px high leaves it 40.
  const int listHeight = RectOf(view, V::kAttachList).Height();
  // The message carries the distance the splitter moved, positive when the list below it shrinks.
  // With a list 119 high that is 109, far past the point where the minimum height takes over.
  view.SendMessage(UM_SPLITTER_MOVED, static_cast<WPARAM>(listHeight - 10),
                   static_cast<LPARAM>(view.AttachSplitter().GetSafeHwnd()));
  // The new height is known as soon as the message returns, but the controls are measured only
  // after the pump below.
  EXPECT_EQ(view.AttachListHeight(), 40);
  qvtest::PumpFor(20);
  EXPECT_EQ(RectOf(view, V::kAttachList).Height(), 39);
  ::DestroyWindow(frame->GetSafeHwnd());
  // The store is read after the window is destroyed, because that is when it writes. The receiver
  // height comes back as the corrected 80, not as the -5 that was stored.
  EXPECT_EQ(store_->GetConfigValue("MessageViewTab"), "0:1:0");
  EXPECT_EQ(store_->GetConfigValue("ReceiverListHeight"), "80");
  EXPECT_EQ(store_->GetConfigValue("AttachListHeight"), "40");
}

TEST_F(MessageView1Test, EachRefusalShowsItsTextAndKeepsTheFormOpen) {
  std::vector<ALERT_WINDOW_PARAM> boxes;
  // The creator records the alert and opens nothing. It refers to a local list, so it has to be
  // removed again before the test ends.
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    boxes.push_back(p);
    return nullptr;
  });
  // The arrange step runs after the body is filled and just before the send, so it can change the
  // one thing that the case is about.
  struct Case {
    const char* what;
    bool receiver;
    const char16_t* body;
    std::function<void(V&)> arrange;
    const char16_t* text;
  } cases[] = {
      {"no receiver", false, u"본문", nullptr, u"수신자를 선택하세요"},
      {"nothing to send", true, u"", nullptr, u"쪽지 내용을 입력하세요"},
      {"sending blocked", true, u"본문", [](V&) { SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0x1); },
       u"해당 권한이 없습니다."},
      {"a reserved time in the past", true, u"본문",
       [](V& v) {
         // The message takes over the string it is given. The 1 at the end sets a reserved time,
         // and the start of 2020 lies in the past at any run.
         qv::SendOwned(v.GetSafeHwnd(), UM_RESERVED_TIME, std::make_unique<CString>("202001010000"), 1);
       },
       u"예약 전송 시간이 현재 시간보다 이전입니다."},
      {"a failed upload", true, u"본문", [](V& v) { v.SendNote(0, CString()); }, u"파일 전송을 실패하였습니다."},
  };
  for (const Case& c : cases) {
    boxes.clear();
    // The blocked case sets a process-wide flag, so it is cleared again at the start of each case.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    CMessageWindow* frame = Open(2);
    ASSERT_NE(frame, nullptr);
    V& view = frame->View();
    if (!c.receiver) view.ReceiverList().ClearAllItems(TRUE);
    view.Body().ReplaceSel(QString::fromUtf16(c.body));
    if (c.arrange) c.arrange(view);
    // The failed upload case has already shown its alert through SendNote; sending on top of that
    // would break the count of one box per case.
    if (QString::fromUtf16(c.text) != QStringLiteral(u"파일 전송을 실패하였습니다.")) view.OnSend();
    // Exactly one box means that the send stopped at its first refusal and did not go on to the
    // next check.
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].text, QString::fromUtf16(c.text)) << c.what;
    EXPECT_FALSE(view.IsSent()) << c.what;
    // A refused note must be sendable again after the user has corrected it, so the button may not
    // stay disabled.
    EXPECT_TRUE(view.Button(V::kSend)->IsWindowEnabled()) << c.what;
  }
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
  // The refusals come before the note is stored, so the five cases together leave no row.
  EXPECT_EQ(Stored("SELECT count(*) FROM tblMessage"), "0");
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
}

TEST_F(MessageView1Test, TheSendQuestionComesAtTheCountOrWithTheSwitch) {
  std::vector<ALERT_WINDOW_PARAM> boxes;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    boxes.push_back(p);
    return nullptr;
  });
  // With one receiver, a count of 1 is reached and asks, and a count of 2 is not. The switch at
  // "Y" asks by itself.
  struct Case {
    const char* count;
    const char* alert;
    bool asks;
  } cases[] = {{"1", "N", true}, {"2", "N", false}, {"", "Y", true}, {"", "N", false}};
  for (const Case& c : cases) {
    boxes.clear();
    store_->SetConfigValue("QUESTION_SEND_MESSAGE_USER_COUNT", c.count);
    folders_.Installed("Client.ini", "MESSAGE", "USE_MESSAGE_QUESTION_ALERT", c.alert);
    ClearIniValueCache();
    CMessageWindow* frame = Open(2);
    ASSERT_NE(frame, nullptr);
    frame->View().ReceiverList().ClearAllItems(TRUE);  // a refusal stands for "no question"
    // The list is rebuilt with a single entry, so the number compared with the setting is known to
    // be 1.
    frame->View().ReceiverList().AddEntry("lee", QStringLiteral(u"이서연"), TRUE, FALSE, -1, FALSE);
    frame->View().Body().ReplaceSel(QStringLiteral(u"본문"));
    // With sending blocked, a send that asks no question still ends in an alert. Each case
    // therefore gives one box, and nothing goes out.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0x1);
    frame->View().OnSend();
    ASSERT_EQ(boxes.size(), 1u) << c.count << c.alert;
    // The question is recognised by its reply "SEND"; the refusal for the permission does not
    // carry that reply alone.
    EXPECT_EQ(boxes[0].replies == CStringArray{"SEND"}, c.asks) << c.count << c.alert;
  }
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
  store_->SetConfigValue("QUESTION_SEND_MESSAGE_USER_COUNT", "");
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
}

TEST_F(MessageView1Test, TheReserveHintTakesTheTextAfterTheYear) {
  CMessageWindow* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  // The text after the year mark goes into the sentence: "2026년 12월 28일 15:00" leaves "12월 28일
  // 15:00". A text without a year mark is shown unchanged.
  struct Case {
    const char16_t* shown;
    const char16_t* hint;
  } cases[] = {{u"2026년 12월 28일 15:00", u"[ 12월 28일 15:00 예약전송 ] 내용을 입력해주세요"},
               {u"예약 없음", u"예약 없음"}};
  for (const Case& c : cases) {
    qv::SendOwned(view.GetSafeHwnd(), UM_NOTE_RESERVE_HINT, std::make_unique<CString>(QString::fromUtf16(c.shown)));
    EXPECT_EQ(view.Body().GetHintText(), QString::fromUtf16(c.hint));
  }
  // The same message sets and clears the reservation. With the 1 the time is kept; the second call
  // leaves it out, and the time is dropped although the text is the same.
  qv::SendOwned(view.GetSafeHwnd(), UM_RESERVED_TIME, std::make_unique<CString>("202612281500"), 1);
  EXPECT_EQ(view.ReserveTime(), "202612281500");
  qv::SendOwned(view.GetSafeHwnd(), UM_RESERVED_TIME, std::make_unique<CString>("202612281500"));
  EXPECT_EQ(view.ReserveTime(), "");
}

TEST_F(MessageView1Test, AReceivedAttachmentIsItsNameAloneAndCountsInTheHeader) {
  // The item names a file that exists here; a received note must not point at it.
  ASSERT_TRUE(store_->InsertMessage("n1", "lee", QStringLiteral(u"이서연"), "", "20260101093000", 0, "s", "", "b",
                                    "/etc/hostname\\10/..{SLASH}..{SLASH}secret\\5/notes.txt\\7", "kim\\김철수", "",
                                    "", 0, 0, 0, 1, 0));
  CMessageWindow* frame = Open(5, "n1");
  ASSERT_NE(frame, nullptr);
  // The list is read after a short pump, so that messages posted while opening have run.
  qvtest::PumpFor(30);
  CURoundIconList& list = frame->View().AttachList();
  ASSERT_EQ(list.GetRowCount(), 3);
  // "{SLASH}" stands for a slash inside a name. "..{SLASH}..{SLASH}secret\5" therefore comes out
  // as "secret" with size 5, with the folders in front dropped.
  struct Expected {
    const char* path;
    const char* size;
  } rows[] = {{"hostname", "10"}, {"secret", "5"}, {"notes.txt", "7"}};
  for (int row = 0; row < 3; ++row) {
    // Column 1 holds the name, column 3 the size and column 4 the id of the note the file belongs
    // to.
    EXPECT_EQ(list.GetItemText(row, 1), rows[row].path) << row;
    EXPECT_EQ(list.GetItemText(row, 3), rows[row].size) << row;
    EXPECT_EQ(list.GetItemText(row, 4), "n1") << row;
  }
  EXPECT_EQ(frame->View().AttachHeaderText(), QStringLiteral(u"첨부파일 (3개)"));
}

// A note opened at once (mode 4, as a notice's click opens it) loads its keyed note
// like a reading window does, instead of showing an empty one.
TEST_F(MessageView1Test, AnInstantlyOpenedNoteLoadsItsKeyedNote) {
  ASSERT_TRUE(store_->InsertMessage("n4", "lee", QStringLiteral(u"이서연"), "", "20260101093000", 0, "s", "", "b",
                                    "notes.txt\\7", "kim\\김철수", "", "", 0, 0, 0, 1, 0));
  CMessageWindow* frame = Open(4, "n4");
  ASSERT_NE(frame, nullptr);
  CURoundIconList& list = frame->View().AttachList();
  // The row may appear only once messages run, so the test waits for it instead of looking right
  // after the opening.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return list.GetRowCount() == 1; }));
  EXPECT_EQ(list.GetItemText(0, 1), "notes.txt");
  EXPECT_EQ(list.GetItemText(0, 4), "n4");
}

TEST_F(MessageView1Test, TheFileBarrierRefusesDropsToABarredReceiver) {
  std::vector<ALERT_WINDOW_PARAM> boxes;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    boxes.push_back(p);
    return nullptr;
  });
  CMessageWindow* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  // With the wall off, an availability of 0 does not matter. With it on, 2 lets files through and
  // 0 refuses them.
  struct Case {
    const char* wall;
    std::int16_t availability;
    bool refused;
  } cases[] = {{"N", 0, false}, {"Y", 2, false}, {"Y", 0, true}};
  for (const Case& c : cases) {
    boxes.clear();
    store_->SetConfigValue("CHINESS_WALL", c.wall);
    // The user is copied, changed and put back, so that the directory itself holds the new
    // availability when the view looks it up.
    User lee = *store_->FindUser("lee");
    lee.messageAvailability = c.availability;
    store_->Directory().PutUser(lee);
    // The flag is shared by the whole process; cleared here, a true value afterwards can only come
    // from this case.
    qv::PasteRefused() = false;
    // The editor asks the view with this message whether a picture may be pasted. The refusal is
    // read from the shared flag, as well as from the view's own state.
    view.SendMessage(UM_RICHEDIT_ASK_PASTE_IMAGE, 0, 0);
    EXPECT_EQ(view.FileBarrierSet(), c.refused) << c.wall << c.availability;
    EXPECT_EQ(qv::PasteRefused().load(), c.refused) << c.wall << c.availability;
    EXPECT_EQ(boxes.size(), c.refused ? 1u : 0u) << c.wall << c.availability;
  }
  qv::PasteRefused() = false;
  store_->SetConfigValue("CHINESS_WALL", "");
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
}

TEST_F(MessageView1Test, TheFrameHandsAFailedUploadsTextToTheView) {
  std::vector<ALERT_WINDOW_PARAM> boxes;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    boxes.push_back(p);
    return nullptr;
  });
  CMessageWindow* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  // The button is disabled first, as during a running upload, so that finding it enabled at the
  // end proves the failure switched it back on.
  frame->View().DisableSend();
  // The message goes to the frame and not to the view. A result of 0 with a text shows that text
  // itself, where the refusal test without one gets the general upload message.
  qv::SendOwnedInLParam(frame->GetSafeHwnd(), UM_TRANSFER_DONE, 0, std::make_unique<CString>(QStringLiteral(u"서버 오류")));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"서버 오류"));
  EXPECT_TRUE(frame->View().Button(V::kSend)->IsWindowEnabled());
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
}

TEST_F(MessageView1Test, AForwardOpensANewNoteWithTheFilesAndTheMarkedSubject) {
  // Downloads of a note lie in a folder named by its id. Only the picture is put there; the
  // forward still lists the path of notes.txt as well.
  const QString folder = GetMessageDownloadFolder() + "/n1";
  ASSERT_TRUE(QDir().mkpath(folder));
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(folder + QStringLiteral(u"/(그림1).png")));
  ASSERT_TRUE(store_->InsertMessage("n1", "lee", QStringLiteral(u"이서연"), "", "20260101093000", 0,
                                    QStringLiteral(u"[답장][전달] 회의"), "", "b",
                                    QStringLiteral(u"notes.txt\\7/(그림1).png\\5"), "kim\\김철수", "", "", 0, 0, 0, 1,
                                    0));
  CMessageWindow* frame = Open(5, "n1");
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  view.SendMessage(UM_DOWNLOADS_COMPLETE, 0, 0);  // nothing pending: nothing opens
  EXPECT_TRUE(notes_.empty());
  // The same message opens a forward only while one is pending, which the call above with nothing
  // pending has shown.
  view.SetForwardPending(true);
  view.SendMessage(UM_DOWNLOADS_COMPLETE, 0, 0);
  ASSERT_EQ(notes_.size(), 1u);
  const OPEN_MESSAGE_PARAM& forward = notes_[0];
  EXPECT_EQ(forward.mode, NoteWindowMode::kWrite);
  EXPECT_EQ(forward.flags, 4);
  // The stored subject "[답장][전달] 회의" loses its old marks before the new one is set, so repeated
  // forwarding does not pile them up.
  EXPECT_EQ(forward.subject, QStringLiteral(u"[전달] 회의"));
  EXPECT_EQ(forward.attachPaths, (CStringArray{folder + "/notes.txt", folder + QStringLiteral(u"/(그림1).png")}));
  // Of the two attachments, only "(그림1).png" counts as a picture of the body.
  EXPECT_EQ(forward.pictureCount, 1);
  // No window was opened here, so this one stays.
  qvtest::PumpFor(20);
  EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
}

TEST_F(MessageView1Test, ANoteIdThatIsNoPlainNameNamesNoFolderToFetchIntoOrForwardFrom) {
  // Files beside the download folder, where "../beside" would lead.
  const QString beside = QFileInfo(GetMessageDownloadFolder()).absolutePath() + "/beside";
  ASSERT_TRUE(QDir().mkpath(beside));
  QFile file(beside + "/notes.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("private");
  file.close();
  // Two ids climb out of the download folder, one to an existing folder and one to a folder that
  // would have to be created; the third names a nested folder and the last contains a colon.
  for (const CString& id : {CString("../beside"), CString("../made"), CString("a/b"), CString("c:x")}) {
    SCOPED_TRACE(id.toStdString());
    // The recorded requests are cleared, since each id must lead to exactly one.
    notes_.clear();
    // A note picture and a picture attachment, so that the reader wants both fetched.
    ASSERT_TRUE(store_->InsertMessage(id, "lee", QStringLiteral(u"이서연"), "", "20260101093000", 0, "s", "Y", "b",
                                      QStringLiteral(u"notes.txt\\7/(그림1).png\\5"), "kim\\김철수", "", "", 0, 0,
                                      0, 1, 0));
    CMessageWindow* frame = Open(5, id);
    ASSERT_NE(frame, nullptr);
    qvtest::PumpFor(30);
    EXPECT_EQ(frame->View().AttachList().GetRowCount(), 2);  // the note still shows
    // Opening the note wants its files fetched, and no folder may have been created for that,
    // neither beside the download folder nor inside it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(GetMessageDownloadFolder()).absolutePath() + "/made"));
    EXPECT_FALSE(QFileInfo::exists(GetMessageDownloadFolder() + "/a"));
    frame->View().SetForwardPending(true);
    frame->View().SendMessage(UM_DOWNLOADS_COMPLETE, 0, 0);
    // Forwarding still works for such a note, but it carries no files.
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_EQ(notes_[0].attachPaths, CStringArray());
  }
}

TEST_F(MessageView1Test, AltSSendsAsTheSendButtonDoes) {
  std::vector<ALERT_WINDOW_PARAM> boxes;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    boxes.push_back(p);
    return nullptr;
  });
  CMessageWindow* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  // The key message is made by hand, so Alt has to be recorded as held separately;
  // PreTranslateMessage would otherwise see a plain S.
  qv::NoteKeyDown(VK_MENU, qv::KeySide::kLeft);
  MSG key{};
  key.hwnd = frame->View().GetSafeHwnd();
  key.message = WM_SYSKEYDOWN;
  key.wParam = 'S';
  EXPECT_TRUE(frame->View().PreTranslateMessage(&key));
  // The key state is shared, so Alt is released before the assertions, where a failure could leave
  // the test early.
  qv::ResetKeyStates();
  // The empty body is the send road's first refusal here.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"쪽지 내용을 입력하세요"));
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
}

TEST_F(MessageView1Test, FilesDroppedOnTheBodyBecomeLinksBetweenCommas) {
  CMessageWindow* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  // The message passes a pointer to this local list. That works because SendMessage returns only
  // after the view has handled it.
  const CStringArray dropped{"/home/kim/a.txt", QStringLiteral(u"/home/kim/보고서.txt")};
  view.SendMessage(UM_RICHEDIT_FILES_DROPPED, 0, reinterpret_cast<LPARAM>(&dropped));
  // The editor's text keeps each link's target before its shown name.
  const CString text = view.Body().GetText(false);
  EXPECT_TRUE(text.startsWith(QStringLiteral("HYPERLINK \"FILE://%2Fhome%2Fkim%2Fa.txt\"a.txt,HYPERLINK \"FILE://")))
      << text.toStdString();
  // The text ends with the second shown name, so the comma stands between the links and not after
  // the last one.
  EXPECT_TRUE(text.endsWith(QStringLiteral(u"\"보고서.txt"))) << text.toStdString();
}

TEST(MessageView1FitTest, ListsShrinkToTheRoomAndTheLoopAlwaysEnds) {
  struct Case {
    const char* what;
    int clientHeight;
    bool senderOpen;
    int receiver, attach;
    int wantReceiver, wantAttach;
  } cases[] = {
      {"room 5: both 80 shrink by 10 to 0", 300, true, 80, 80, 0, 0},
      {"enough room: unchanged", 600, true, 80, 80, 80, 80},
      {"client height 0: unchanged", 0, true, 80, 80, 80, 80},
      {"a zero height takes no share", 300, false, 0, 200, 0, 55},
      {"a step below 1 pixel still moves", 300, false, 5, 200, 4, 0},
  };
  for (const Case& c : cases) {
    // The function changes both heights in place, so it works on copies and the table keeps the
    // starting values.
    int r = c.receiver, a = c.attach;
    FitNoteLists(c.clientHeight, c.senderOpen, r, a);
    EXPECT_EQ(r, c.wantReceiver) << c.what;
    EXPECT_EQ(a, c.wantAttach) << c.what;
  }
  // A positive distance shrinks the list and a negative one enlarges it: 80 - 70 = 10 is raised to
  // the minimum of 40, and 80 + 20 = 100 is kept.
  EXPECT_EQ(SplitterListHeight(80, 70), 40);
  EXPECT_EQ(SplitterListHeight(80, -20), 100);
}

TEST_F(MessageView1Test, SettingsRemoveAttachingAndReplyAll) {
  folders_.Installed("Client.ini", "CLIENT", "USE_ADD_FILE", "N");
  folders_.Installed("Client.ini", "MESSAGE", "USE_REPLY_ALL", "N");
  ClearIniValueCache();
  StoreReceived("n1", "s", "b", "kim\\김철수");
  CMessageWindow* writing = Open(2);
  ASSERT_NE(writing, nullptr);
  SizeClient(writing, 500, 600);
  // The attachment controls go together, whether they were hidden or not created at all.
  for (UINT id : {V::kAddFile, V::kRemoveFiles, V::kPicture, V::kAttachFold, V::kAttachList})
    EXPECT_FALSE(Shown(writing->View(), id)) << id;
  EXPECT_FALSE(writing->View().LayoutState().attachOpen);
  CMessageWindow* reading = Open(5, "n1");
  ASSERT_NE(reading, nullptr);
  SizeClient(reading, 500, 600);
  EXPECT_EQ(reading->View().Control(V::kReplyAll), nullptr);
  // Reply moves into the place that Reply all has in the full row, 235 to 295, so that no gap is
  // left between the buttons.
  EXPECT_EQ(RectOf(reading->View(), V::kReply), CRect(235, 560, 295, 590));
  EXPECT_FALSE(Shown(reading->View(), V::kDownloadAll));
  // A per-user value goes before the installed one.
  store_->SetConfigValue("USE_ADD_FILE", "Y");
  // The value counts for windows opened after it is stored, so a new one is opened to see the
  // button.
  CMessageWindow* allowed = Open(2);
  ASSERT_NE(allowed, nullptr);
  EXPECT_TRUE(Shown(allowed->View(), V::kAddFile));
}

TEST_F(MessageView1Test, ANotePictureIsDrawnAtMost90High) {
  qvtest::TempDir temp;
  // The height is limited to 90 and the width follows in proportion: 200 by 300 is scaled by 90 /
  // 300 to 60 by 90. A picture of 40 by 60 is already low enough and keeps its size.
  struct Case {
    int width, height;
    QSize drawn;
  } cases[] = {{200, 300, QSize(60, 90)}, {40, 60, QSize(40, 60)}};
  CMessageWindow* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  SizeClient(frame, 500, 600);
  for (const Case& c : cases) {
    // Both pictures need the name default.png, so each gets a folder of its own, named by its
    // width.
    const QString path = temp.File(QStringLiteral("n%1/default.png").arg(c.width));
    QDir().mkpath(QFileInfo(path).path());
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    // The handler is called directly, as if the picture had just arrived from the server.
    frame->View().OnFileTransferred(1, path);
    EXPECT_EQ(frame->View().PictureSize(), c.drawn) << c.width;
    EXPECT_EQ(frame->View().PicturePath(), path);
  }
  // The body makes room for the picture: P = 60 here.
  EXPECT_EQ(RectOf(frame->View(), V::kBody), CRect(10, 126, 490, 249));
}

TEST_F(MessageView1Test, AStoredNoteFillsTheReader) {
  // The markers in front of the subject are not for display, so only "안녕" may reach the label.
  StoreReceived("n1", "{SIZEINFO:500:600}{ALERTALL}안녕", "{RTF}plain", "kim\\김철수/{GROUP}D200\\개발팀");
  // This note stores four receivers and is marked as hidden with the last argument. In its content
  // the marker stands behind a plain text, so the rich part after it is what the reader shows.
  StoreReceived("n2", "{SIZEINFO:500:600}", "text{RTF}{\\rtf1 rich}", "kim\\김철수/lee\\이서연/park\\박지훈/{GROUP}D9\\팀",
                1);
  StoreReceived("n3", "", "to me", "kim\\김철수", 0, "kim");
  CMessageWindow* first = Open(5, "n1");
  ASSERT_NE(first, nullptr);
  V& view = first->View();
  // Column 0 gives the kind of a receiver and column 1 its key; a department keeps the "{GROUP}"
  // in front of the key.
  ASSERT_EQ(view.ReceiverList().GetRowCount(), 2);
  EXPECT_EQ(view.ReceiverList().GetItemText(0, 0), "USER");
  EXPECT_EQ(view.ReceiverList().GetItemText(1, 0), "GROUP");
  EXPECT_EQ(view.ReceiverList().GetItemText(1, 1), "{GROUP}D200");
  EXPECT_EQ(view.SubjectLabel().GetText(), QStringLiteral(u"안녕"));
  EXPECT_EQ(view.Body().GetText(false), "{RTF}plain");  // at position 0 the marker is text
  EXPECT_EQ(view.TimeLabel().GetText(), QStringLiteral(u"보낸 시간 : 2026년 1월 1일 오전 09:30"));
  EXPECT_EQ(view.SenderList().GetItemText(0, 1), "lee");
  EXPECT_TRUE(Shown(view, V::kReply));
  EXPECT_FALSE(Shown(view, V::kResend));
  // Hidden receivers: only the user and the department.
  CMessageWindow* hidden = Open(5, "n2");
  ASSERT_NE(hidden, nullptr);
  ASSERT_EQ(hidden->View().ReceiverList().GetRowCount(), 2);
  EXPECT_EQ(hidden->View().ReceiverList().GetItemText(0, 1), "kim");
  EXPECT_EQ(hidden->View().ReceiverList().GetItemText(1, 0), "GROUP");
  // With the size marker taken away nothing is left of this subject, so the substitute text is
  // shown.
  EXPECT_EQ(hidden->View().SubjectLabel().GetText(), QStringLiteral(u"제목 없음"));
  EXPECT_EQ(hidden->View().Body().GetText(false).trimmed(), "rich");
  // A note to oneself: download-all instead of the read status, no reply.
  CMessageWindow* own = Open(3, "n3");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(Shown(own->View(), V::kDownloadAll));
  EXPECT_FALSE(Shown(own->View(), V::kReadStatus));
  EXPECT_FALSE(Shown(own->View(), V::kReply));
  EXPECT_EQ(own->View().SubjectLabel().GetText(), QStringLiteral(u"제목 없음"));
  EXPECT_EQ(ShownNoteSubject("{SIZEINFO:1:2}"), QStringLiteral(u"제목 없음"));
}

TEST_F(MessageView1Test, TheHeadersCountAndTheValidityEnds) {
  // One person and one department are stored, so that the two counts in the header are taken from
  // different rows.
  StoreReceived("n1", "s", "b", "kim\\김철수/{GROUP}D200\\개발팀", 0, "lee", "20260101093000");
  store_->SetConfigValue("FILE_KEEPING_DAY", "7");
  CMessageWindow* frame = Open(5, "n1");
  ASSERT_NE(frame, nullptr);
  qvtest::PumpFor(30);
  V& view = frame->View();
  EXPECT_EQ(view.ReceiverHeaderText(), QStringLiteral(u"수신자 (부서 : 1, 수신인 : 1)"));
  // Without attachments the header has no count behind it, unlike the "(3개)" of a note with three
  // files.
  EXPECT_EQ(view.AttachHeaderText(), QStringLiteral(u"첨부파일"));
  // Reads the text as local time, the same way the expected end is meant, so the result does not
  // depend on the time zone of the machine.
  const auto at = [](const char* local) {
    return QDateTime::fromString(QString::fromLatin1(local), "yyyyMMddHHmmss").toSecsSinceEpoch();
  };
  // Seven days from 1 January 09:30:00 end on 8 January 09:30:00. One second before that the end
  // date is still shown, and one second after it the files count as expired.
  EXPECT_EQ(view.ValidityText(at("20260108092959")), QStringLiteral(u"(유효기간 ~01-08)"));
  EXPECT_EQ(view.ValidityText(at("20260108093001")), QStringLiteral(u"유효기간 만료"));
  store_->SetConfigValue("FILE_KEEPING_DAY", "");
  EXPECT_EQ(view.ValidityText(at("20260102000000")), "");
}

}  // namespace

namespace {

TEST(MessageView1ReceiversTest, KeysAreCutGroupsPrefixedAndPositionsMerged) {
  using Rows = std::vector<std::array<CString, 3>>;
  // The suffix is cut only behind the first character: "lee@^^@pc1" gives "lee", while "@^^@x"
  // would leave nothing and stays whole. Position rows are collected per department and put last,
  // so "D200|A" and "D200|B" become "{GROUP}D200^A|B" after lee and D300, and they add nothing to
  // the labels.
  struct Case {
    const char* what;
    Rows rows;
    bool perPosition, myGroup;
    const char* keys;
    const char16_t* labels;
  } cases[] = {
      {"a suffix after the first character is cut", {{"USER", "lee@^^@pc1", u8"이서연"}}, false, false, "lee",
       u"lee\\이서연"},
      {"a key that starts with the suffix stays whole", {{"USER", "@^^@x", "x"}}, false, false, "@^^@x", u"@^^@x\\x"},
      {"a department and a buddy group", {{"GROUP", "D200", u8"개발팀"}}, false, false, "{GROUP}D200",
       u"{GROUP}D200\\개발팀"},
      {"the user's own group", {{"GROUP", "F1", u8"친구"}}, false, true, "{GROUP_MY}F1", u"{GROUP_MY}F1\\친구"},
      {"positions of one department merge after the others",
       {{"GROUP", "D200|A", "a"}, {"USER", "lee", "L"}, {"GROUP", "D200|B", "b"}, {"GROUP", "D300", "c"}}, true, false,
       "lee,{GROUP}D300,{GROUP}D200^A|B", u"lee\\L/{GROUP}D300\\c"},
  };
  for (const Case& c : cases) {
    // Both results are returned through these parameters, so each case starts with fresh strings.
    CString keys, labels;
    BuildFirstGenerationReceivers(c.rows, c.perPosition, c.myGroup, keys, labels);
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_EQ(labels, QString::fromUtf16(c.labels)) << c.what;
  }
}

}  // namespace
