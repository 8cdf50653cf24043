// Opening note windows and the second-generation frame and view over the real store
// and the generated skin: the opener's rules, the controls of each mode at their
// layout rectangles, the remembered position, Escape, toasts, the recipient list,
// the hot keys and the one load at the first positive size.
#include <gtest/gtest.h>

#include <QDir>

#include "common/messenger_mgr.h"
#include "storage/notice_windows.h"
#include "common/queued_windows.h"
#include "common/tab_menu_records.h"
#include "common/window_factory.h"
#include "notes/note_fixture.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_messages.h"
#include "notes/write/note_window_opener.h"
#include "common/hot_key_text.h"
#include "platform/profile_file.h"
#include "notes/write/note_window_services.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "net/notify_fields.h"
#include "storage/db_emulator.h"
#include "storage/note_targets.h"

namespace {

using Id = CMessageView2;

// Gives the tests a store with three known users and no left-over settings, and opens note windows
// through the checked opener. The users differ on purpose: lee has a full three-part info, park
// has a messageAvailability of 0, and choi has an info of one part. Open and OpenMode record their
// windows for TearDown, while the static helpers resize a view and read its controls in view
// coordinates.
class NoteWindowTest : public notetest::NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    InstallNoteWindowCreator();
    // Blocked users and the settings below steer the opener, the position and the tool row, so
    // values left from before would change the outcome of a test.
    store_->Database().ExecuteSql("DELETE FROM tblBlockUser");
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MSG_LASTPOS", "USE_HEADER_FOOTER"})
      store_->SetConfigValue(key, "");
    Put("lee", u"이서연#대리#개발팀", 2);
    Put("park", u"박지훈#과장#영업팀", 0);
    Put("choi", u"최", 2);
  }
  void TearDown() override {
    // Reopening a note returns the same handle, which is then recorded twice. The check skips it
    // the second time, as well as windows that a test destroyed itself.
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    NoteUiTest::TearDown();
  }
  void Put(const char* id, const char16_t* info, std::int16_t messageAvailability) {
    User user;
    user.id = id;
    user.partId = "D100";
    user.info = QString::fromUtf16(info);
    user.messageAvailability = messageAvailability;
    store_->Directory().PutUser(user);
  }
  // The request is taken by reference because the opener edits it: it drops recipients, replaces
  // names and adds a prefix to the group key. Tests read those changes afterwards.
  HWND Open(OPEN_MESSAGE_PARAM& request) {
    const HWND window = OpenNoteWindowChecked(request);
    if (window != 0) opened_.push_back(window);
    return window;
  }
  // Gives null when the handle does not belong to a second-generation note frame.
  static CMessageWindow2* Frame(HWND window) { return dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window)); }
  // Passes lee as recipient in every mode, also when a stored note is read by its key. Returns
  // null when the opener refuses.
  CMessageWindow2* OpenMode(int mode, const CString& key = CString()) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    request.recipientIds = {"lee"};
    request.recipientNames = {QStringLiteral(u"이서연")};
    const HWND window = Open(request);
    return window != 0 ? Frame(window) : nullptr;
  }
  // Sizes the frame so that the view inside gets exactly the given size; the frame adds two pixels
  // each way, so 500 by 700 needs 502 by 702. The position is kept.
  static void SizeView(CMessageWindow2* frame, int width, int height) {
    CRect r;
    frame->GetWindowRect(&r);
    frame->MoveWindow(r.left, r.top, width + 2, height + 2);
  }
  // Looks at the control's own visible style, so the answer does not depend on whether its parents
  // are on the screen. A control that was never created counts as not shown.
  static bool Shown(CMessageView2& view, UINT id) {
    CWnd* control = view.Control(id);
    return control != nullptr && (control->GetStyle() & WS_VISIBLE) != 0;
  }
  // Converts to the view's client coordinates, the system in which the layout formulas below are
  // written.
  static CRect RectOf(CMessageView2& view, CWnd* control) {
    CRect r;
    control->GetWindowRect(&r);
    view.ScreenToClient(&r);
    return r;
  }

  std::vector<HWND> opened_;
};

TEST_F(NoteWindowTest, TheOpenerAppliesItsRulesInOrder) {
  {  // Without the note authority nothing opens.
    // With no function bits the opener must refuse even a plain request. The bit is given back
    // inside the block, since the later rules could not be reached without it.
    CMessengerMgr::GetInstance().SetMainFunctionBits(0);
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    EXPECT_EQ(Open(request), HWND(0));
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
  }
  // The barrier stays on for the next two blocks and is switched off before the limit is tested.
  store_->SetConfigValue("CHINESS_WALL", "Y");
  {  // The user's own id is never tested by the barrier.
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    // The id kim is the user's own, as the dropped-id test below also shows.
    request.recipientIds = {"kim"};
    request.recipientNames = {"me"};
    EXPECT_NE(Open(request), HWND(0));
  }
  {  // A blocked receiver goes silently; then the barred one stops the window.
    folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
    // Without clearing the cache, an earlier answer for this setting could hide the new value.
    ClearIniValueCache();
    ASSERT_TRUE(store_->Database().ExecuteSql("INSERT INTO tblBlockUser VALUES ('M', 'lee', 'n', 'kim')"));
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    // The order of the rules shows in what is left: lee is taken out first as blocked, then park
    // stops the window. Had the barrier refused first, lee would still be in the list.
    request.recipientIds = {"lee", "park"};
    request.recipientNames = {"a", "b"};
    EXPECT_EQ(Open(request), HWND(0));
    EXPECT_EQ(request.recipientIds, CStringArray{"park"});
    // The limit cases need lee unblocked. Otherwise the list of three would shrink to two, fit the
    // limit of 2 and open.
    store_->Database().ExecuteSql("DELETE FROM tblBlockUser");
  }
  store_->SetConfigValue("CHINESS_WALL", "N");
  // The limit is inclusive: with "2", two recipients open a window and three do not.
  store_->SetConfigValue("MAX_USER_MSG", "2");
  struct Case {
    CStringArray ids;
    bool opens;
  } limits[] = {{{"lee", "park"}, true}, {{"lee", "park", "choi"}, false}};
  for (const Case& c : limits) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.recipientIds = c.ids;
    // One empty name for each id, so that the two lists have the same length.
    request.recipientNames = CStringArray(c.ids.size());
    EXPECT_EQ(Open(request) != 0, c.opens) << c.ids.size();
  }
  store_->SetConfigValue("MAX_USER_MSG", "");
}

TEST_F(NoteWindowTest, NamesGroupPrefixesAndTheOwnIdFlag) {
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  // This flag takes the user's own id out together with its name, so the two lists stay in step:
  // four entries go in and three come out.
  request.flags = NOTE_OPEN_DROP_OWN_ID;
  request.recipientIds = {"kim", "lee", "choi", "ghost"};
  request.recipientNames = {"me", "given-lee", QStringLiteral(u"최씨"), QStringLiteral(u"유령")};
  ASSERT_NE(Open(request), HWND(0));
  EXPECT_EQ(request.recipientIds, (CStringArray{"lee", "choi", "ghost"}));
  // Fatal on purpose, because the lines below index the list up to 2.
  ASSERT_EQ(request.recipientNames.size(), 3);
  EXPECT_NE(request.recipientNames[0], "given-lee");              // from the directory cache
  EXPECT_EQ(request.recipientNames[1], QStringLiteral(u"최씨"));   // fewer than three parts: the caller's name
  EXPECT_EQ(request.recipientNames[2], QStringLiteral(u"유령"));   // not cached: the caller's name

  // A group of the user's own gets its own prefix. For the other groups the prefix depends on
  // whether the sub-parts are included.
  struct Case {
    int isMyGroup;
    int withSubParts;
    const char* key;
  } prefixes[] = {{1, 1, "{GROUP_MY}G1"}, {0, 0, "{GROUP_EXCLUDE}G1"}, {0, 1, "{GROUP}G1"}};
  for (const Case& c : prefixes) {
    OPEN_MESSAGE_PARAM group = OPEN_MESSAGE_PARAM::Write();
    // The key goes in bare and is read back from the same request with its prefix in front.
    group.groupKey = "G1";
    group.groupName = QStringLiteral(u"개발팀");
    group.isMyGroup = c.isMyGroup;
    group.withSubParts = c.withSubParts;
    ASSERT_NE(Open(group), HWND(0));
    EXPECT_EQ(group.groupKey, c.key);
  }
}

TEST_F(NoteWindowTest, MissingReceiversAreQueuedForTheNewWindowOnlyWhenAsked) {
  // The queue is shared by all windows, so entries left by another test would spoil the counts.
  ClearQueuedWindows();
  // The pass without the flag comes first and must leave nothing in the queue; the second pass
  // queues the missing id.
  for (int flags : {0, NOTE_OPEN_ASK_MISSING}) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.flags = flags;
    // Only ghost is missing from the directory, so lee must not be queued in either pass.
    request.recipientIds = {"lee", "ghost"};
    request.recipientNames = {"a", "b"};
    const HWND window = Open(request);
    ASSERT_NE(window, HWND(0));
    std::vector<HWND> waiting;
    EXPECT_EQ(TakeQueuedItems("ghost", waiting), flags != 0 ? 1 : 0);
    EXPECT_EQ(TakeQueuedItems("lee", waiting), 0);
    if (flags != 0) {
      // Both takes filled the same vector, so it holds the new window once and nothing for lee.
      EXPECT_EQ(waiting, std::vector<HWND>{window});
    }
  }
}

TEST_F(NoteWindowTest, TheConnectionStateEnablesSendOnlyWhileWriting) {
  StoreNote("N7", true, "20261227100000", "lee\\이서연");
  CMessageWindow2* writing = OpenMode(2);
  CMessageWindow2* sent = OpenMode(3, "N7");
  ASSERT_TRUE(writing != nullptr && sent != nullptr);
  // State 0 must disable the Send button of the writing window and state 1 must enable it again.
  // The window of the sent note gets the same messages, and its button stays enabled through both.
  for (WPARAM state : {WPARAM(0), WPARAM(1)}) {
    writing->SendMessage(UM_SERVER_STATE, state);
    sent->SendMessage(UM_SERVER_STATE, state);
    EXPECT_EQ(writing->View().Control(Id::kSend)->IsWindowEnabled() != FALSE, state == 1);
    EXPECT_TRUE(sent->View().Control(Id::kSend)->IsWindowEnabled());
  }
}

TEST_F(NoteWindowTest, AnUnreadNoteIsReadAtOnceOnlyWhenItsWindowIsActivated) {
  StoreNote("U1", false, "20261227100000");
  StoreNote("U2", false, "20261227100000");
  // Reads the flag from the database and not from the view, so the test sees what was really
  // stored.
  auto read = [this](const char* id) { return Stored(CString("SELECT cRead FROM tblMessage WHERE sMsgId='") + id + "'"); };
  ASSERT_NE(OpenMode(5, "U1"), nullptr);
  // The mark may be stored after the opener has returned, so events are pumped until it shows.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return read("U1") == "Y"; }));
  OPEN_MESSAGE_PARAM quiet = OPEN_MESSAGE_PARAM::ReadReceived(CString());
  quiet.key = "U2";
  // Shown without activation, the window does not count as read by the user.
  quiet.showCommand = SW_SHOWNOACTIVATE;
  const HWND window = Open(quiet);
  ASSERT_NE(window, HWND(0));
  // Gives a wrong mark time to arrive; checking at once would pass even if one were still on its
  // way.
  qvtest::PumpFor(100);
  EXPECT_EQ(read("U2"), "N");
  EXPECT_EQ(Frame(window)->View().MarkedRead(), 0);
  // Opening it again shows the same window and marks the note read.
  EXPECT_EQ(Open(quiet), window);
  // The request still carries the show command without activation, so it is the second opening
  // itself that counts as reading.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return read("U2") == "Y"; }));
}

TEST_F(NoteWindowTest, AnOpenReaderOfTheNoteIsShownAgain) {
  StoreNote("N1", false, "20261227100000");
  CMessageWindow2* first = OpenMode(5, "N1");
  ASSERT_NE(first, nullptr);
  OPEN_MESSAGE_PARAM again = OPEN_MESSAGE_PARAM::ReadReceived(CString());
  again.key = "N1";
  // The different recipient must not matter: the window is found by the note's key.
  again.recipientIds = {"park"};
  EXPECT_EQ(Open(again), first->GetSafeHwnd());
  CString title;
  first->GetWindowText(title);
  EXPECT_EQ(title, QStringLiteral(u"받은 쪽지읽기"));
}

TEST_F(NoteWindowTest, AReaderClosesTheToastsOfItsNote) {
  StoreNote("N5", false, "20261227100000");
  // Two plain windows stand for toasts; they differ in their key only, N5 and N6.
  listtest::RecordingParent toast, other;
  ASSERT_TRUE(toast.Make(100, 60));
  ASSERT_TRUE(other.Make(100, 60));
  OpenNotice notice;
  notice.kind = kNoteToastKind;
  notice.key = "N5";
  notice.hwnd = toast.GetSafeHwnd();
  JoinOpenNoticeList(notice);
  notice.key = "N6";
  notice.hwnd = other.GetSafeHwnd();
  JoinOpenNoticeList(notice);
  // Kept aside because the window object gives up its handle when the window is destroyed, and the
  // check and the clean-up below still need the value.
  const HWND closing = toast.GetSafeHwnd();
  ASSERT_NE(OpenMode(5, "N5"), nullptr);
  EXPECT_FALSE(::IsWindow(closing));
  EXPECT_TRUE(::IsWindow(other.GetSafeHwnd()));
  // The list outlives the test, so both entries are taken out and no handle of a destroyed window
  // stays behind.
  LeaveOpenNoticeList(closing);
  LeaveOpenNoticeList(other.GetSafeHwnd());
  other.DestroyWindow();
}

TEST_F(NoteWindowTest, EachModeShowsItsControls) {
  StoreNote("N2", false, "20261227100000");
  StoreNote("S2", true, "20261227100000", "lee\\이서연");
  // The ids are grouped by the rule they follow: those of one list must be shown together or not
  // at all.
  const std::vector<UINT> writing = {Id::kAddRecipient, Id::kFaceDrop, Id::kSizeDrop, Id::kBold,   Id::kItalic,
                                     Id::kUnderline,    Id::kFontColour, Id::kAttachFile, Id::kSend, Id::kCancel,
                                     Id::kHeaderFooter, Id::kHeaderFooterSettings};
  const std::vector<UINT> reading = {Id::kNext,    Id::kPrevious, Id::kSaveAll, Id::kReply, Id::kReplyAll,
                                     Id::kForward, Id::kDelete,   Id::kClose,   Id::kShowAll};
  struct Case {
    int mode;
    const char* key;
    bool writes;
    bool reads;
    bool print;
    const char16_t* title;
  } cases[] = {{2, "", true, false, false, u"쪽지 쓰기"},
               {3, "S2", true, false, true, u"보낸 쪽지읽기"},
               {5, "N2", false, true, true, u"받은 쪽지읽기"},
               // The tools follow the mode's bit 1 (mode AND 2), which 7 has and 1 has not.
               {7, "N2", true, false, false, u"쪽지 수신창"},
               {1, "N2", false, false, false, u"쪽지 수신창"}};
  // The frame is destroyed at the end of each pass. Three cases use the note N2, and a reader
  // still open would be shown again in place of a new window in the next mode.
  for (const Case& c : cases) {
    CMessageWindow2* frame = OpenMode(c.mode, c.key);
    ASSERT_NE(frame, nullptr) << c.mode;
    CMessageView2& view = frame->View();
    for (UINT id : writing) EXPECT_EQ(Shown(view, id), c.writes) << "mode " << c.mode << " id " << id;
    for (UINT id : reading) EXPECT_EQ(Shown(view, id), c.reads) << "mode " << c.mode << " id " << id;
    // Print follows neither list: of the cases here, only modes 3 and 5 show it.
    EXPECT_EQ(Shown(view, Id::kPrint), c.print) << c.mode;
    // Tests for the control itself and not for its visibility: outside mode 3 it must not have
    // been created.
    EXPECT_EQ(view.Control(Id::kAllRecipients) != nullptr, c.mode == 3);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, QString::fromUtf16(c.title));
    ::DestroyWindow(frame->GetSafeHwnd());
  }
}

TEST_F(NoteWindowTest, TheLayoutFollowsItsFormulasAtFiveHundredBySevenHundred) {
  StoreNote("N3", false, "20261227100000");
  for (int mode : {2, 5}) {
    CMessageWindow2* frame = OpenMode(mode, mode == 5 ? "N3" : "");
    ASSERT_NE(frame, nullptr);
    SizeView(frame, 500, 700);
    CMessageView2& view = frame->View();
    CRect client;
    view.GetClientRect(&client);
    ASSERT_EQ(client.Width(), 500);
    ASSERT_EQ(client.Height(), 700);
    // The title height is asked from the view, so the formulas do not rest on the size of the
    // skin's title.
    const int t = view.GetTitleHeight();
    // A reader has 30 more pixels above its recipients than the writing window.
    const int r = mode == 5 ? 30 : 0;
    const CRect add = RectOf(view, view.Control(Id::kAddRecipient));
    EXPECT_EQ(add.TopLeft(), CPoint(500 - add.Width() - 9, t + r + 9));
    const CRect bold = RectOf(view, view.Control(Id::kBold));
    EXPECT_EQ(bold.TopLeft(), CPoint(164, t + r + 75));
    EXPECT_EQ(RectOf(view, view.Control(Id::kItalic)).left, bold.right);
    const CRect body = RectOf(view, &view.Body());
    const int barWidth = qv::SiteProfile().Get(&SiteProfileValues::richEditScrollBarWidth);
    // The recipients band is a fixed 52 pixels while writing, but in a reader it is as high as the
    // box currently is.
    const int boxHeight = mode == 5 ? view.RecipientsBox().GetBoxHeight() : 52;
    // While writing, this comes to t + 52 + 48 + 20 = t + 120. In a reader it is t + 30 + the box
    // height + 15 + 20, so the body starts lower when the box grows.
    const int y0 = t + r + boxHeight + (mode == 5 ? 15 : 48) + 20;
    // The right edge is 490 less the scroll bar's width, so a bar of 17 pixels would put it at
    // 473. The bottom is 649, which leaves 51 pixels for the buttons.
    EXPECT_EQ(body, CRect(13, y0, 13 + 500 - barWidth - 23, 700 - 51));
    if (mode == 2) {
      const CRect send = RectOf(view, view.Control(Id::kSend));
      EXPECT_EQ(send.TopLeft(), CPoint(500 - send.Width() - 20, 700 - 36));
      const CRect cancel = RectOf(view, view.Control(Id::kCancel));
      // Send starts 20 pixels from the right edge, and Cancel ends 5 pixels before Send: 20 + 5
      // gives the 25.
      EXPECT_EQ(cancel.left, 500 - send.Width() - cancel.Width() - 25);
      EXPECT_EQ(RectOf(view, view.Control(Id::kReadNotify)).TopLeft(), CPoint(16, 700 - 32));
    } else {
      const CRect close = RectOf(view, view.Control(Id::kClose));
      EXPECT_EQ(close.right, 500 - 20);
      EXPECT_EQ(close.bottom, 700 - 9);
      const CRect replyAll = RectOf(view, view.Control(Id::kReplyAll));
      // Reply-all is centred by whole-number division, and its neighbours are measured from its
      // edges, so one odd pixel moves all three alike.
      EXPECT_EQ(replyAll.left, (500 - replyAll.Width()) / 2);
      EXPECT_EQ(RectOf(view, view.Control(Id::kForward)).right, replyAll.left - 5);
      EXPECT_EQ(RectOf(view, view.Control(Id::kReply)).left, replyAll.right + 5);
      EXPECT_EQ(RectOf(view, view.Control(Id::kSaveAll)).TopLeft(),
                CPoint(500 - RectOf(view, view.Control(Id::kSaveAll)).Width() - 10, t + 5));
    }
    ::DestroyWindow(frame->GetSafeHwnd());
  }
}

TEST_F(NoteWindowTest, ThePositionIsKeptExceptWhileMinimised) {
  CMessageWindow2* frame = OpenMode(2);
  ASSERT_NE(frame, nullptr);
  frame->MoveWindow(40, 50, 520, 720);
  ::DestroyWindow(frame->GetSafeHwnd());
  // MoveWindow takes a width and a height, but the setting stores the right and bottom edges: 40 +
  // 520 = 560 and 50 + 720 = 770.
  EXPECT_EQ(store_->GetConfigValue("MSG_LASTPOS"), "40,50,560,770");
  CMessageWindow2* minimised = OpenMode(2);
  ASSERT_NE(minimised, nullptr);
  minimised->ShowWindow(SW_MINIMIZE);
  // Minimising can take effect later than the call, so events are pumped for up to two seconds
  // before the window is closed.
  qvtest::PumpUntil([&] { return minimised->IsIconic() || minimised->IsMinimizedByFrame(); }, 2000);
  ::DestroyWindow(minimised->GetSafeHwnd());
  // The rectangle of the first window must survive; storing that of a minimised window would bring
  // the next note up in the wrong place.
  EXPECT_EQ(store_->GetConfigValue("MSG_LASTPOS"), "40,50,560,770");
}

TEST_F(NoteWindowTest, EscapeFollowsTheClientSetting) {
  for (const char* setting : {"N", "Y"}) {
    folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", setting);
    // The second pass would otherwise run with the cached setting of the first.
    ClearIniValueCache();
    CMessageWindow2* frame = OpenMode(2);
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    // The message is built by hand and given straight to the frame, so the test does not depend on
    // which window has the focus.
    MSG key{};
    key.hwnd = window;
    key.message = WM_KEYDOWN;
    key.wParam = VK_ESCAPE;
    EXPECT_TRUE(frame->PreTranslateMessage(&key)) << setting;  // swallowed either way
    const bool closes = QString(setting) == "Y";
    // With "Y" the wait ends as soon as the window is gone, so the long limit costs nothing. With
    // "N" the whole 300 milliseconds must pass without a close.
    EXPECT_EQ(qvtest::PumpUntil([&] { return !::IsWindow(window); }, closes ? 15000 : 300), closes) << setting;
    if (::IsWindow(window)) ::DestroyWindow(window);
  }
}

TEST_F(NoteWindowTest, TheRecipientListFollowsAMoveAndAResize) {
  CMessageWindow2* frame = OpenMode(2);
  ASSERT_NE(frame, nullptr);
  // Inside the offscreen screen, so that keeping the list on the screen moves nothing.
  frame->MoveWindow(30, 20, 500, 540);
  frame->ShowRecipientListWindow();
  CUSkinFrameWnd* list = frame->RecipientListWindow();
  ASSERT_NE(list, nullptr);
  // Measured before the frame changes, since neither the resize nor the move may alter it.
  const int listWidth = [&] {
    CRect r;
    list->GetWindowRect(&r);
    return r.Width();
  }();
  // A resize gives the list the frame's client height, keeping its width.
  frame->MoveWindow(30, 20, 520, 560);
  CRect client, f, l;
  frame->GetClientRect(&client);
  frame->GetWindowRect(&f);
  list->GetWindowRect(&l);
  EXPECT_EQ(l.left, f.right);
  // The list takes the height of the frame's client area, not of its whole window.
  EXPECT_EQ(l.Height(), client.Height());
  // A move drags it along the right edge, bottom-aligned.
  frame->MoveWindow(10, 10, 520, 560);
  frame->GetWindowRect(&f);
  list->GetWindowRect(&l);
  EXPECT_EQ(l.left, f.right);
  // The list is lower than the frame, so this fails if a move lines up the top edges instead.
  EXPECT_EQ(l.bottom, f.bottom);
  EXPECT_EQ(l.Width(), listWidth);
}

// Recipients dropped on the box: the open full list is made again, so that it shows them.
TEST_F(NoteWindowTest, DroppedRecipientsRenewTheOpenRecipientList) {
  CMessageWindow2* frame = OpenMode(2);
  ASSERT_NE(frame, nullptr);
  // Sent first with no list open, to show that a drop renews a list but does not open one.
  frame->View().SendMessage(UM_RECIPIENTS_DROPPED, 0, 0);
  EXPECT_EQ(frame->RecipientListWindow(), nullptr) << "a list that is not open stays shut";
  frame->ShowRecipientListWindow();
  CUSkinFrameWnd* before = frame->RecipientListWindow();
  ASSERT_NE(before, nullptr);
  // The old list is followed by its handle, because its object may be gone after the drop.
  const HWND old = before->GetSafeHwnd();
  frame->View().SendMessage(UM_RECIPIENTS_DROPPED, 0, 0);
  ASSERT_NE(frame->RecipientListWindow(), nullptr);
  // The new list exists as soon as the message returns, while the old window may close later, so
  // its end is waited for.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(old); }));
}

TEST_F(NoteWindowTest, SendTakesBothAlternativesOfItsHotKey) {
  const QString userDir = folders_.LocalDataDir() + "/Quorvex/";
  // The folder must exist before the file can be written, and the file must be there before the
  // window opens and builds its key map.
  QDir().mkpath(userDir);
  // The bar separates two full key combinations, and both must end up in the map as keys of their
  // own.
  WritePrivateProfileString("MESSAGE", "Send", "Alt + S | Ctrl + Enter", userDir + "HotKey.ini");
  CMessageWindow2* frame = OpenMode(2);
  ASSERT_NE(frame, nullptr);
  const auto& keys = frame->View().GetHotKeyMap();
  EXPECT_EQ(keys.count(ParseHotKeyText("Alt + S")), 1u);
  EXPECT_EQ(keys.count(ParseHotKeyText("Ctrl + Enter")), 1u);
  EXPECT_EQ(keys.count(ParseHotKeyText("Alt + R")), 1u);  // the defaults of the others
}

TEST_F(NoteWindowTest, TheNoteLoadsOnceAtTheFirstPositiveSize) {
  StoreNote("N4", false, "20261227100000");
  CMessageWindow2* frame = OpenMode(5, "N4");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  // Opening already sends the view through several steps of sizing and showing, yet the note must
  // have been loaded exactly once.
  EXPECT_EQ(view.LoadCount(), 1);
  // Asks for the layout again and then really changes the size; both may move controls but must
  // not load the note again.
  view.SendMessage(UM_RELAYOUT);
  SizeView(frame, 520, 720);
  EXPECT_EQ(view.LoadCount(), 1);
}

// The edition's banner: with value 2 of its flags it takes a band of its own, which
// moves the body 33 pixels down, under the tool row while writing and under the
// recipients of a reader; otherwise it sits at the bottom right beside cancel.
TEST_F(NoteWindowTest, TheBannerTakesABandOrTheBottomRightByItsFlags) {
  StoreNote("N7", false, "20261227100000");
  // Indexed by the mode itself, 2 or 5, which is why six places are needed.
  int plainTop[6] = {};
  for (int mode : {2, 5}) {
    CMessageWindow2* frame = OpenMode(mode, mode == 5 ? "N7" : "");
    ASSERT_NE(frame, nullptr);
    SizeView(frame, 500, 700);
    // The first round runs without a banner, so its body tops are the baseline for the shifts
    // below.
    EXPECT_FALSE(frame->View().HasBannerImage());
    plainTop[mode] = RectOf(frame->View(), &frame->View().Body()).top;
    ::DestroyWindow(frame->GetSafeHwnd());
  }
  // Set replaces the whole profile, so the current one is copied and only the two banner values
  // are changed.
  SiteProfileValues profile = qv::SiteProfile().Get();
  profile.noteBannerImage = "img_toplogo.png";
  // Flags of 2 must move the body in both modes, while 0 and 1 leave it where it was.
  const struct {
    int flags, mode, bodyShift;
  } cases[] = {{2, 2, 33}, {2, 5, 33}, {0, 2, 0}, {1, 5, 0}};
  for (const auto& c : cases) {
    profile.noteBannerFlags = c.flags;
    // Set before the window opens, so that the new view is built with this case's banner.
    qv::SiteProfile().Set(profile);
    CMessageWindow2* frame = OpenMode(c.mode, c.mode == 5 ? "N7" : "");
    ASSERT_NE(frame, nullptr);
    SizeView(frame, 500, 700);
    CMessageView2& view = frame->View();
    ASSERT_TRUE(view.HasBannerImage());
    const CRect body = RectOf(view, &view.Body());
    EXPECT_EQ(body.top, plainTop[c.mode] + c.bodyShift) << c.flags << " " << c.mode;
    const CRect banner = view.BannerRect();
    if (c.bodyShift != 0) {
      EXPECT_EQ(banner.left, 0);
      EXPECT_LE(banner.bottom, body.top) << "the band lies above the body";
      // Under the tool row's band while writing, under the recipients band of a reader.
      const int t = view.GetTitleHeight();
      // While writing this is t + 100, and the shifted body starts at t + 120 + 33 = t + 153. A
      // band of 33 pixels therefore ends at t + 133 and leaves the usual 20 above the body.
      const int top = c.mode == 2 ? 52 + t + 15 + 33 : t + 30 + view.RecipientsBox().GetBoxHeight() + 15;
      EXPECT_EQ(banner.top, top) << c.mode;
    } else {
      EXPECT_EQ(banner.bottom, 700 - 10);
      // While writing the banner ends 5 pixels before Cancel; a reader has no such neighbour and
      // lets it reach the view's right edge at 500.
      const int right = c.mode == 2 ? RectOf(view, view.Control(Id::kCancel)).left - 5 : 500;
      EXPECT_EQ(banner.right, right);
    }
    ::DestroyWindow(frame->GetSafeHwnd());
  }
}

}  // namespace
