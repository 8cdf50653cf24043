// The chat window frame with a recording chat view over the real local store: the kept
// position, the close checks, the toasts closed on focus, the automatic delete, the
// side windows and their places, the Escape key, the remote-control questions and the
// messages passed on to the view.
#include "chat/window/talk_window_fixture.h"

#include "chat/window/emoticon_window.h"
#include "common/open_window_list.h"
#include "common/site_code.h"
#include "common/window_openers.h"
#include "net/file_transfer_mgr.h"
#include "net/peer_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/note_targets.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "ui/list/list_fixture.h"
#include "ui/two_screens.h"  // the side windows stand beside frames on a desktop's screens

namespace talkwindowtest {
namespace {

// A toast stand-in in the open-toast list.
class Toast : public CWnd {
 public:
  // The window is created first because the list entry carries its handle. The kind and key are
  // what the focus test varies.
  Toast(int kind, const CString& key) {
    CreateEx(0, QStringLiteral("QvToastStandIn"), QStringLiteral("toast"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    JoinOpenNoticeList({m_hWnd, kind, key, CString(), {}, {}});
  }
  // Leaves the list before the window goes, so the list does not keep a dead handle. The handle is
  // zero when a frame has already closed the toast, and then nothing is destroyed a second time.
  ~Toast() override {
    LeaveOpenNoticeList(m_hWnd);
    if (m_hWnd != 0) DestroyWindow();
  }
};

CRect RectOf(CWnd* window) {
  CRect r;
  window->GetWindowRect(&r);
  return r;
}

TEST_F(TalkWindowTest, OpeningBuildsTheViewWithTheRoomAndTheFrameIsFoundByRoom) {
  CTalkWindow* frame = Open("room_open", "kim,lee");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(pane_, nullptr);
  EXPECT_EQ(pane_->room.roomId, "room_open");
  EXPECT_EQ(pane_->room.memberIds, "kim,lee");
  EXPECT_EQ(pane_->colour, kTalkViewBackColour);
  EXPECT_EQ(frame->GetWindowKind(), kTalkWindowKind);
  EXPECT_EQ(frame->GetCaptionHeight(), kTalkCaptionHeight);
  EXPECT_EQ(frame->MinTrackWidth(), 382);
  EXPECT_EQ(frame->MinTrackHeight(), 500);
  frame->MoveWindow(300, 100, 400, 600);
  // The frame covers 300,100 to 700,700, and a border of one pixel on each side leaves 301,101 to
  // 699,699.
  EXPECT_EQ(RectOf(&pane_->window), CRect(301, 101, 699, 699)) << "the view at (1, 1, w - 2, h - 2)";

  // The open-window list carries the active mark the new-line delivery reads.
  bool active = true;
  // The flag starts as true so that the check for false proves the call wrote it.
  EXPECT_EQ(FindTalkWindowState("room_open", active), frame->GetSafeHwnd());
  EXPECT_FALSE(active);
  // Compared as a difference, so marks made while opening do not matter.
  const int marked = pane_->markedRead;
  frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(FindTalkWindowState("room_open", active), frame->GetSafeHwnd());
  EXPECT_TRUE(active);
  EXPECT_EQ(pane_->markedRead, marked + 1) << "activation marks the room read";
  frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  FindTalkWindowState("room_open", active);
  EXPECT_FALSE(active);
}

TEST_F(TalkWindowTest, AConferenceIsKind35AndTheKindAndReadOnlyReachTheView) {
  auto* frame = new CTalkWindow();
  // The kind and the read-only flag are set before OpenRoom, because that call builds the pane and
  // hands it the room data the checks below read.
  frame->SetRoomKind(2);
  frame->SetReadOnly();
  ASSERT_TRUE(frame->OpenRoom(CRect(100, 100, 500, 700), "conf_kind", "kim,lee", "a,b", "c", 1, 1, FRAME_NORMAL,
                              nullptr, 1, 1, 4, 0));
  EXPECT_EQ(frame->GetWindowKind(), kConferenceWindowKind);
  EXPECT_EQ(pane_->room.viewOption1, 1);
  // OpenRoom was given 4 and the room kind is 2, so the combined option is 6.
  EXPECT_EQ(pane_->room.viewOption2, 6) << "the room-kind bits join the second option";
  EXPECT_EQ(pane_->readOnly, 1);
  EXPECT_EQ(FindConferenceTalkWindow("conf_kind"), frame);
}

TEST_F(TalkWindowTest, TheLastPositionIsKeptAfterANormalCloseOnly) {
  CTalkWindow* frame = Open("room_pos");
  ASSERT_NE(frame, nullptr);
  // MoveWindow takes a width and a height, but the stored text holds the right and bottom edges:
  // 120 + 420 = 540 and 80 + 610 = 690.
  frame->MoveWindow(120, 80, 420, 610);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(store_->GetConfigValue("TALK_LASTPOS"), "120,80,540,690");

  frame = Open("room_pos_max");
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(UM_FRAME_MAXIMIZE);
  // Open makes the frame 400 wide, so another width shows that maximizing took effect before the
  // close is tried.
  ASSERT_NE(RectOf(frame).Width(), 400) << "the frame fills its monitor";
  frame->SendMessage(WM_CLOSE);
  // Still the first frame's position. Had the maximized frame stored its own, this text would have
  // changed.
  EXPECT_EQ(store_->GetConfigValue("TALK_LASTPOS"), "120,80,540,690");
}

TEST_F(TalkWindowTest, TheEndOfTheSessionStoresThePositionAndCloses) {
  CTalkWindow* frame = Open("room_end");
  ASSERT_NE(frame, nullptr);
  frame->MoveWindow(150, 90, 400, 600);
  const HWND hwnd = frame->GetSafeHwnd();
  // The answer, the stored position and the closing all happen inside this one send, so nothing is
  // pumped before the checks. The edges are 150 + 400 = 550 and 90 + 600 = 690.
  EXPECT_EQ(frame->SendMessage(WM_QUERYENDSESSION), TRUE);
  EXPECT_EQ(store_->GetConfigValue("TALK_LASTPOS"), "150,90,550,690");
  EXPECT_FALSE(IsOpen(hwnd));
}

// The transcript follows the line's transfer; the upload worker has registered it.
TEST_F(TalkWindowTest, AClosingOverARunningUploadAsksAndCancelKeepsTheWindow) {
  CTalkWindow* frame = Open("room_upload");
  ASSERT_NE(frame, nullptr);
  const HWND hwnd = frame->GetSafeHwnd();
  FileUploadJob job;
  job.key = "kim_20261227100000000";
  // The manager is given the address of a local job, so the job is removed again at the end of the
  // test before it goes out of scope. The same key links it to the transfer the transcript
  // follows.
  CFileTransferMgr::GetInstance().RegisterUpload(&job);
  pane_->transcript.Transfers().SetPercent(job.key, 40);

  // The role must be chosen before the close is sent, since SendMessage returns only after the
  // timer has answered the box.
  answerRole_ = QMessageBox::RejectRole;
  frame->SendMessage(WM_CLOSE);
  ASSERT_EQ(messageBoxes_.size(), 1);
  EXPECT_EQ(messageBoxes_[0], QStringLiteral(u"전송 중인 파일이 있습니다.\r\n창을 닫으면 전송이 취소됩니다.\r\n\r\n계속 하시겠습니까?"));
  EXPECT_EQ(captions_[0], "Quorvex7");
  EXPECT_TRUE(IsOpen(hwnd)) << "Cancel keeps the window";

  answerRole_ = QMessageBox::AcceptRole;
  frame->SendMessage(WM_CLOSE);
  // The count rises to two because the earlier Cancel is not remembered and the second close asks
  // again.
  EXPECT_EQ(messageBoxes_.size(), 2);
  EXPECT_FALSE(IsOpen(hwnd)) << "OK closes it";
  CFileTransferMgr::GetInstance().RemoveUpload(&job);
}

TEST_F(TalkWindowTest, WithCoEditingAFinishedUploadKeyRefusesTheClose) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.chatInput.coEditing = true; });
  // The installed APP_NAME becomes the caption of the box, which is how this test sees a different
  // caption from the one before.
  Client("CLIENT", "APP_NAME", "Sitename");
  CTalkWindow* frame = Open("room_coedit");
  ASSERT_NE(frame, nullptr);
  const HWND hwnd = frame->GetSafeHwnd();
  // No job is registered with the transfer manager here. With co-editing on, a key the transcript
  // still follows is enough to stop the close.
  pane_->transcript.Transfers().SetPercent("kim_20261227100000001", 0);
  frame->SendMessage(WM_CLOSE);
  ASSERT_EQ(messageBoxes_.size(), 1);
  EXPECT_EQ(messageBoxes_[0], QStringLiteral(u"생성 중인 공동편집 파일이 있습니다.\r\n전송이 완료되면 종료해주세요."));
  EXPECT_EQ(captions_[0], "Sitename");
  // The box was answered with the accepting role and the window still stays, so this is a refusal
  // and not a question.
  EXPECT_TRUE(IsOpen(hwnd));

  // Nothing followed: the close goes through without a question.
  pane_->transcript.Transfers().Forget("kim_20261227100000001");
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(messageBoxes_.size(), 1);
  EXPECT_FALSE(IsOpen(hwnd));
}

TEST_F(TalkWindowTest, ClosingStoresTheReadMarkAndStopsTheAnimationWorker) {
  CTalkWindow* frame = Open("room_read");
  ASSERT_NE(frame, nullptr);
  int stops = 0;
  // The pane is destroyed with its frame during the close, so the stop has to be counted in a
  // local variable.
  pane_->stopsOut = &stops;
  frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(stops, 1);
  CStringTable marks;
  // The recording pane's MarkRoomRead only counts, so a mark found in the store was not written by
  // the view.
  ASSERT_TRUE(store_->GetMyReadMark("room_read", marks));
  EXPECT_GT(marks.GetSize(), 0) << "the read-complete date of the room is stored";
}

TEST_F(TalkWindowTest, FocusClosesTheToastsOfTheRoomOnly) {
  // Each of the other two toasts differs from the first in one field only, the room or the kind,
  // so a wrong match on either shows up.
  Toast ofRoom(2, "room_toast"), ofOther(2, "room_other"), conferenceOfRoom(7, "room_toast");
  CTalkWindow* frame = Open("room_toast");
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(WM_SETFOCUS);
  EXPECT_FALSE(IsOpen(ofRoom.GetSafeHwnd()));
  EXPECT_TRUE(IsOpen(ofOther.GetSafeHwnd()));
  EXPECT_TRUE(IsOpen(conferenceOfRoom.GetSafeHwnd())) << "a chat room closes kind 2 only";

  // Same room id, now as a conference. Its focus closes the kind 7 toast that the chat room left
  // open, and the other room's toast survives again.
  CTalkWindow* conference = Open("room_toast", "kim,lee", 1);
  ASSERT_NE(conference, nullptr);
  conference->SendMessage(WM_SETFOCUS);
  EXPECT_FALSE(IsOpen(conferenceOfRoom.GetSafeHwnd()));
  EXPECT_TRUE(IsOpen(ofOther.GetSafeHwnd()));
}

TEST_F(TalkWindowTest, TheAutomaticDeleteEmptiesTheStoreOfTheRoom) {
  // Each setting gets a room id of its own, so the lines kept under N cannot be mistaken for lines
  // that Y failed to delete.
  for (const char* setting : {"N", "Y"}) {
    const CString room = QStringLiteral("room_delete_%1").arg(setting);
    // The room and one line are stored before the window opens, so that finding nothing afterwards
    // means the close removed them.
    ASSERT_TRUE(store_->InsertChatRoomInfo(room, "kim,lee", "kim,lee", "", "", true, true, "N"));
    ASSERT_TRUE(store_->InsertChatWithThread(room + "_1", room, "lee", "lee_name", "", "20261227090000000", "hello",
                                             "N", "Y", 1));
    store_->SetConfigValue("TALK/CLOSE_TALK_AUTO_DELETE", setting);
    CTalkWindow* frame = Open(room);
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_CLOSE);
    CStringTable lines;
    store_->SelectChatContents(room, lines, 0, 0, CString(), CString(), false, true);
    const bool kept = QString::fromLatin1(setting) == "N";
    // Both places are checked: the room manager must forget the room and the store must lose its
    // lines, or both must be kept.
    EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom(room) != nullptr, kept) << setting;
    EXPECT_EQ(lines.GetSize() > 0, kept) << setting;
  }
}

TEST_F(TalkWindowTest, TheVideoPanelOpensForThePartnerOfATwoMemberRoomOnly) {
  CTalkWindow* alone = Open("room_alone", "kim");
  ASSERT_NE(alone, nullptr);
  alone->SendMessage(UM_START_VIDEO_PANEL);
  EXPECT_EQ(alone->VideoPanel().GetSafeHwnd(), 0u) << "no partner in a one-member room";

  CTalkWindow* pair = Open("room_pair", "kim,lee");
  ASSERT_NE(pair, nullptr);
  pair->SendMessage(UM_START_VIDEO_PANEL);
  ASSERT_NE(pair->VideoPanel().GetSafeHwnd(), 0u);
  EXPECT_EQ(pair->VideoPanel().PeerId(), "lee");
  const std::vector<HWND>& attached = pair->AttachedWindows();
  EXPECT_NE(std::find(attached.begin(), attached.end(), pair->VideoPanel().GetSafeHwnd()), attached.end());
  const CRect frame = RectOf(pair);
  EXPECT_EQ(RectOf(&pair->VideoPanel()).left, frame.right) << "glued to the frame's right edge";
}

TEST_F(TalkWindowTest, TheVideoPartnerIsTheOtherOfTheFirstTwoMembers) {
  struct Case {
    const char* members;
    const char* partner;
  };
  // With kim as the user, the first member is the partner unless that is kim, and then the second
  // is. In park,lee,kim the user stands third and the answer is park. A list with nobody else
  // gives an empty id.
  for (const Case& c : {Case{"kim,lee", "lee"}, Case{"lee,kim", "lee"}, Case{"park,lee,kim", "park"},
                        Case{"kim", ""}, Case{"", ""}}) {
    EXPECT_EQ(VideoPartnerOf(c.members, "kim"), QString::fromLatin1(c.partner)) << c.members;
  }
}

TEST_F(TalkWindowTest, EscapeClosesByUseEscapeOnlyAndInStagesWhereTheSiteSaysSo) {
  CTalkWindow* frame = Open("room_escape");
  ASSERT_NE(frame, nullptr);
  // The handle is kept because the frame pointer must not be used once the window has closed.
  const HWND hwnd = frame->GetSafeHwnd();
  Client("CLIENT", "USE_ESCAPE", "N");
  MSG escape = KeyDown(hwnd, VK_ESCAPE);
  EXPECT_TRUE(frame->PreTranslateMessage(&escape)) << "the key is consumed";
  // A close could arrive as a posted message, so the queue is run for a while before the window is
  // taken to have stayed open.
  qvtest::PumpFor(30);
  EXPECT_TRUE(IsOpen(hwnd));

  // In staged mode the frame only tells the view about the key. The recording view does nothing
  // with it, so the frame must still be open.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.stagedEscape = 1; });
  Client("CLIENT", "USE_ESCAPE", "Y");
  EXPECT_TRUE(frame->PreTranslateMessage(&escape));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !pane_->window.Of(UM_STAGED_ESCAPE).empty(); }, 5000));
  EXPECT_TRUE(IsOpen(hwnd)) << "the view ends reply mode or search first";

  qv::SiteProfile().With([](SiteProfileValues& p) { p.stagedEscape = 0; });
  // This close takes a detour: the command goes to the view window, which posts WM_CLOSE back to
  // its parent, so the result has to be waited for.
  EXPECT_TRUE(frame->PreTranslateMessage(&escape));
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !IsOpen(hwnd); }, 5000)) << "command 1009 closes the frame";
}

TEST_F(TalkWindowTest, TheEmoticonPickerDocksAtTheFramesBottomOnEitherSide) {
  struct Case {
    bool site11;
    bool right;
    CRect expected;
  };
  const CRect frame(300, 100, 700, 700);
  // The plain picker is 320 by 390 and the site 11 one 350 by 400. Both end at the frame's bottom,
  // so the tops are 700 - 390 = 310 and 700 - 400 = 300. On the left they start at 300 - 320 = -20
  // and 300 - 350 = -50, since the function does not clamp to the screen.
  for (const Case& c : {Case{false, false, CRect(-20, 310, 300, 700)}, Case{false, true, CRect(700, 310, 1020, 700)},
                        Case{true, false, CRect(-50, 300, 300, 700)}, Case{true, true, CRect(700, 300, 1050, 700)}}) {
    EXPECT_EQ(EmoticonPickerRect(frame, c.site11, c.right), c.expected) << c.site11 << c.right;
  }

  // The emoticons are registered before the picker opens, because the clicks below need a filled
  // first cell.
  listtest::RegisterTestEmoticons(folders_.ProgramDir());
  qv::SiteProfile().With([](SiteProfileValues& p) { p.emoticonRight = 1; });
  CTalkWindow* window = Open("room_picker", "kim,lee", 0, CRect(100, 100, 500, 700));
  ASSERT_NE(window, nullptr);
  window->MoveWindow(100, 100, 400, 600);
  window->OpenEmoticonPicker();
  CEmoticonWindow* picker = window->EmoticonWindow();
  ASSERT_NE(picker, nullptr);
  // The frame's right edge is 500 and its bottom 700, which gives 500 + 320 = 820 and 700 - 390 =
  // 310.
  EXPECT_EQ(RectOf(picker), CRect(500, 310, 820, 700));
  window->MoveWindow(150, 120, 400, 600);
  // The frame moved by 50 and 20, and so did every edge of the picker.
  EXPECT_EQ(RectOf(picker), CRect(550, 330, 870, 720)) << "the picker follows the frame";
  window->OpenEmoticonPicker();
  EXPECT_EQ(window->EmoticonWindow(), picker) << "one picker at a time";

  // A click selects (the pending emoticon), a double click sends its token.
  const CRect cell = picker->CellRect(0);
  // Five pixels inside the cell's corner. The double click below uses the same point, so both act
  // on the same emoticon.
  picker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
  EXPECT_TRUE(window->GetPendingEmoticon().endsWith("smile.png")) << window->GetPendingEmoticon().toStdString();
  picker->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !pane_->window.Of(UM_SEND_TALK).empty(); }, 5000));
  EXPECT_EQ(pane_->window.Of(UM_SEND_TALK)[0].text, "/smile/");
  EXPECT_EQ(pane_->window.Of(UM_SEND_TALK)[0].lParam, 1);

  // The frame drops its pointer only when it learns of the picker's closing, which may take
  // further messages, hence the wait. The pending emoticon must be gone as well.
  window->CloseEmoticonWindow();
  EXPECT_TRUE(qvtest::PumpUntil([&] { return window->EmoticonWindow() == nullptr; }, 5000))
      << "the picker's closing makes the frame forget it";
  EXPECT_EQ(window->GetPendingEmoticon(), CString());
}

TEST_F(TalkWindowTest, TheEmoticonTokenIsTheFileNameBeforeItsFirstDot) {
  struct Case {
    const char* path;
    const char* token;
  };
  // Both slash styles separate folders, and only what follows the last one counts, so the dot in
  // c.d is ignored. From wink.preview.gif the part before the first dot remains, and a name
  // without a dot is used whole.
  for (const Case& c : {Case{"C:\\emoticon\\smile.gif", "/smile/"}, Case{"/opt/q/emoticon/wink.preview.gif", "/wink/"},
                        Case{"a\\b/c.d/laugh.png", "/laugh/"}, Case{"plain", "/plain/"}}) {
    EXPECT_EQ(EmoticonTokenOfPath(c.path), QString::fromLatin1(c.token)) << c.path;
  }
}

TEST_F(TalkWindowTest, TheDetailWindowStandsLeftOfTheFrame) {
  CWnd detail;
  ASSERT_TRUE(detail.CreateEx(0, QStringLiteral("QvDetailStandIn"), QStringLiteral("detail"), WS_POPUP,
                              CRect(0, 0, 50, 50), nullptr, 0));
  CStringArray asked;
  WindowOpeners openers;
  openers.showUserDetail = [&](const CString& id) {
    asked << id;
    return detail.GetSafeHwnd();
  };
  InstallWindowOpeners(openers);
  CTalkWindow* frame = Open("room_detail");
  ASSERT_NE(frame, nullptr);
  frame->MoveWindow(600, 100, 400, 600);
  qv::SendOwned(frame->GetSafeHwnd(), UM_SHOW_MEMBER_DETAIL, std::make_unique<CString>("lee"));
  // The opener captures local variables by reference, so it is withdrawn as soon as the send has
  // returned.
  InstallWindowOpeners(WindowOpeners{});
  EXPECT_EQ(asked, CStringArray{"lee"});
  // The frame starts at 600 and the detail window ends at 585, a gap of 15. It is 330 wide and
  // takes the frame's top and bottom, although it was created as 50 by 50.
  EXPECT_EQ(RectOf(&detail), CRect(255, 100, 585, 700));
  detail.DestroyWindow();
}

TEST_F(TalkWindowTest, ARemoteControlQuestionTakesItsLastTwoFieldsAsButtons) {
  CTalkWindow* frame = Open("room_peer");
  ASSERT_NE(frame, nullptr);
  // Using the view's window as the main window makes the answering window differ from the owner,
  // so the two fields cannot be confused. It is reset below, before that window is destroyed.
  GETSINGLE(CMessengerMgr).SetMainWnd(pane_->window.GetSafeHwnd());
  const CString text = QStringLiteral(u"원격제어를 요청합니다.");
  // Five fields go in. The last two become the button captions, and the first three remain as the
  // reply.
  const CStringArray remote{"REMOTECONTROL_REQUEST", "lee", "lee_name", QStringLiteral(u"수락"), QStringLiteral(u"거절")};
  // The pointers refer to locals of the test, so these messages must be sent and not posted.
  frame->SendMessage(UM_PEER_REQUEST, reinterpret_cast<WPARAM>(&text), reinterpret_cast<LPARAM>(&remote));
  // The first word decides. Here the last two fields stay in the reply and no captions are set.
  const CStringArray other{"BUDDYLIST", "lee", "x", "y"};
  frame->SendMessage(UM_PEER_REQUEST, reinterpret_cast<WPARAM>(&text), reinterpret_cast<LPARAM>(&other));
  GETSINGLE(CMessengerMgr).SetMainWnd(0);

  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].kind, ALERT_KIND_CONFIRM);
  EXPECT_EQ(boxes_[0].firstCaption, QStringLiteral(u"수락"));
  EXPECT_EQ(boxes_[0].secondCaption, QStringLiteral(u"거절"));
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"REMOTECONTROL_REQUEST", "lee", "lee_name"}));
  EXPECT_EQ(boxes_[0].owner, frame->GetSafeHwnd());
  EXPECT_EQ(boxes_[0].answerWindow, pane_->window.GetSafeHwnd()) << "the main window answers";
  EXPECT_EQ(boxes_[1].firstCaption, CString()) << "other words keep the default buttons";
  EXPECT_EQ(boxes_[1].replies, other);
}

TEST_F(TalkWindowTest, Site11TitlesTheQuestionAndItsRefusalsInTheAccentColour) {
  SetSite11Edition(true);
  CTalkWindow* frame = Open("room_peer11");
  ASSERT_NE(frame, nullptr);
  const CString text = QStringLiteral(u"원격지원을 요청합니다.");
  const CStringArray remote{"REMOTECONTROL_RESPONSE", "lee", "a", "b"};
  frame->SendMessage(UM_PEER_REQUEST, reinterpret_cast<WPARAM>(&text), reinterpret_cast<LPARAM>(&remote));
  const CString declined = QStringLiteral(u"거절했습니다.");
  const CString word = "REMOTECONTROL_DECLINE";
  // The word in lParam selects the look of the result box. The same text is sent again below with
  // another word and gets no title.
  frame->SendMessage(UM_PEER_RESULT, reinterpret_cast<WPARAM>(&declined), reinterpret_cast<LPARAM>(&word));
  const CString other = "OTHER";
  frame->SendMessage(UM_PEER_RESULT, reinterpret_cast<WPARAM>(&declined), reinterpret_cast<LPARAM>(&other));
  ASSERT_EQ(boxes_.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(boxes_[i].title, QStringLiteral(u"원격요청")) << i;
    // A COLORREF keeps red in its lowest byte, so this is red 0x27, green 0x49 and blue 0x8C.
    EXPECT_EQ(boxes_[i].titleColour, static_cast<COLORREF>(0x8C4927)) << i;
  }
  EXPECT_EQ(boxes_[1].kind, ALERT_KIND_ALERT);
  EXPECT_EQ(boxes_[2].title, CString()) << "another answer is a plain alert";
}

TEST_F(TalkWindowTest, TheChatMessagesReachTheViewAsTheTableSays) {
  CTalkWindow* frame = Open("room_pass");
  ASSERT_NE(frame, nullptr);
  qv::PostOwned(frame->GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{"hello", std::nullopt}));
  // Non-zero parameters are posted on purpose: the view must receive zeros, which shows that the
  // frame does not pass the values through.
  frame->PostMessage(UM_CHAT_SYNC_DONE, 7, 9);
  frame->PostMessage(WM_USER + 1073, 3, 4);
  qv::PostOwned(frame->GetSafeHwnd(), UM_MEMBER_READ, std::make_unique<MemberReadNotice>(MemberReadNotice{"lee", "room_pass"}));
  // This text does not reach the view as a message. The frame hands it to the pane through
  // TakeText, so it is checked in texts.
  qv::SendOwned(frame->GetSafeHwnd(), UM_TALK_HEAP_TEXT, std::make_unique<CString>("taken"));
  frame->MoveWindow(310, 100, 400, 600);
  // The member notice was posted last, so once it has reached the view the messages posted before
  // it have been through the frame too.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !pane_->window.Of(UM_MEMBER_READ).empty(); }, 5000));
  qvtest::PumpFor(20);
  ASSERT_EQ(pane_->window.Of(UM_SEND_TALK).size(), 1u);
  EXPECT_EQ(pane_->window.Of(UM_SEND_TALK)[0].text, "hello");
  // at() throws when nothing arrived, which fails the test instead of reading past the end.
  const Received settings = pane_->window.Of(UM_CHAT_SYNC_DONE).at(0);
  EXPECT_EQ(settings.wParam, 0u);
  EXPECT_EQ(settings.lParam, 0);
  EXPECT_EQ(pane_->window.Of(WM_USER + 1073).at(0).lParam, 0);
  EXPECT_EQ(pane_->window.Of(UM_MEMBER_READ).at(0).text, "lee");
  EXPECT_EQ(pane_->texts, CStringArray{"taken"});
  EXPECT_FALSE(pane_->window.Of(UM_TALK_FRAME_MOVED).empty()) << "a move is told to the view";
}

// The read marks the frame passes on are owned records: a window closed before its
// view takes them frees them (the sanitizer build reports them lost otherwise).
TEST_F(TalkWindowTest, ReadMarksPassedOnAreFreedWhenTheWindowGoesFirst) {
  CTalkWindow* frame = Open("room_gone");
  ASSERT_NE(frame, nullptr);
  // The send returns once the frame has handled the notice and posted it on. Nothing is pumped
  // before the window is destroyed, so the records are still queued then.
  qv::SendOwned(frame->GetSafeHwnd(), UM_READ_MARK,
                std::make_unique<ReadMarkNotice>(ReadMarkNotice{"room_gone/lee", "20240301120000"}));
  qv::SendOwned(frame->GetSafeHwnd(), UM_MEMBER_READ, std::make_unique<MemberReadNotice>(MemberReadNotice{"lee", "room_gone"}));
  EXPECT_TRUE(pane_->window.Of(UM_MEMBER_READ).empty()) << "still on its way to the view";
  frame->DestroyWindow();
  qvtest::PumpFor(20);
}

TEST_F(TalkWindowTest, TheConnectionStateEnablesAndDisablesTheInput) {
  CTalkWindow* frame = Open("room_state");
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(UM_SERVER_STATE, 0, 0);
  frame->SendMessage(UM_SERVER_STATE, 1, 0);
  // Exactly one call each also shows that opening the room did not touch the input state by
  // itself.
  EXPECT_EQ(pane_->disabled, 1);
  EXPECT_EQ(pane_->enabled, 1);
  frame->SetInputVisible(false);
  EXPECT_EQ(pane_->toolsVisible, std::vector<bool>{false});
}

TEST_F(TalkWindowTest, TheSettingsWindowComesFromTheFactoryOnceAndIsForgottenWhenItCloses) {
  std::vector<TALK_SETTINGS_OPEN> asked;
  CWnd* made = nullptr;
  CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::ChatWindowSettings, [&](const WindowRequest& r) -> CWnd* {
    // The cast throws unless the request carries exactly this type, so the frame and the creator
    // have to agree on it.
    asked.push_back(std::any_cast<TALK_SETTINGS_OPEN>(r.args));
    made = new CWnd();
    made->CreateEx(0, QStringLiteral("QvSettingsStandIn"), QStringLiteral("settings"), WS_POPUP, CRect(0, 0, 50, 50),
                   nullptr, 0);
    return made;
  });
  CTalkWindow* frame = Open("room_settings", "kim,lee");
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(UM_OPEN_ROOM_SETTINGS);
  frame->SendMessage(UM_OPEN_ROOM_SETTINGS);
  ASSERT_EQ(asked.size(), 1u) << "one settings window at a time";
  EXPECT_EQ(asked[0].owner, frame);
  EXPECT_EQ(asked[0].roomId, "room_settings");
  EXPECT_EQ(asked[0].memberIds, "kim,lee");
  EXPECT_TRUE(made->IsWindowVisible());
  frame->SendMessage(UM_FRAME_CLOSED, reinterpret_cast<WPARAM>(made), 0);
  EXPECT_EQ(frame->SettingsWindow(), nullptr);
  CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::ChatWindowSettings, {});
  made->DestroyWindow();
  delete made;
}

// A conference room of the third conference tab edits the room's settings: the
// create-conference kind's creator is asked for the room (the variant of the
// conference tab decides, not the create dialog's), and no settings window opens.
TEST_F(TalkWindowTest, AThirdGenerationConferenceRoomAsksForItsEditDialog) {
  std::vector<CONFERENCE_WINDOW_OPEN> edits;
  int settings = 0;
  CUWindowFactory& factory = CUWindowFactory::GetInstance();
  factory.SetWindowCreator(WindowKind::CreateConference, [&](const WindowRequest& r) -> CWnd* {
    edits.push_back(std::any_cast<CONFERENCE_WINDOW_OPEN>(r.args));
    // No dialog is made. The request is all that matters here, and the frame has to cope with
    // getting no window.
    return nullptr;
  });
  factory.SetWindowCreator(WindowKind::ChatWindowSettings, [&](const WindowRequest&) -> CWnd* {
    ++settings;
    return nullptr;
  });
  factory.SetVariant(WindowKind::ConferencePage, 3);
  factory.SetVariant(WindowKind::CreateConference, 1);
  CTalkWindow* frame = Open("kim_room", "kim,lee", 1);
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(UM_OPEN_ROOM_SETTINGS);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].roomId, "kim_room");
  EXPECT_EQ(edits[0].owner, frame);
  EXPECT_EQ(settings, 0);
  factory.SetVariant(WindowKind::ConferencePage, 0);
  // Both creators capture local variables by reference, so they are removed before the test
  // returns.
  factory.SetWindowCreator(WindowKind::CreateConference, {});
  factory.SetWindowCreator(WindowKind::ChatWindowSettings, {});
}

}  // namespace
}  // namespace talkwindowtest
