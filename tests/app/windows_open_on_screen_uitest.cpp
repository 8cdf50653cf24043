// Windows and boxes opened the way the client opens them, beside or over a main
// window standing at the screen's right edge: each one lies inside the work area of
// its screen on all four edges, and a box centred over the main window is centred by
// its own size as far as the screen lets it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alerts/alert_window_interface.h"
#include "app/feature_window_openers.h"
#include "app/main_window.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "common/window_kinds.h"
#include "common/window_openers.h"
#include "common/window_placements.h"
#include "net/cloud_upload_checks.h"
#include "net/peer_messages.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "ui/skin/skin_frame_wnd.h"
#include "users/buddies/edit_buddy_window.h"

namespace {

constexpr int kMainWidth = 350;

std::string Text(const CRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

CRect RectOf(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return CRect(r);
}

class WindowsOpenOnScreenTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    InstallConfigTableAccess(CDBEmulator::GetInstance());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    InstallEditBuddyWindowCreator();
    InstallNoteWindowCreator();
    WindowOpeners openers;
    FillFeatureWindowOpeners(openers);
    InstallWindowOpeners(openers);
    work_ = WorkAreaHolding(CRect(0, 0, 1, 1));
    ASSERT_FALSE(work_.IsRectEmpty());
    // The main window's default place: against the right edge, as tall as the area.
    main_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(main_->CreateMainFrame(CRect(work_.right - kMainWidth, work_.top, work_.right, work_.bottom)));
    main_->ShowWindow(SW_SHOW);
    GETSINGLE(CMessengerMgr).SetMainWnd(main_->m_hWnd);
  }
  void TearDown() override {
    for (int guard = 0; guard < 50; ++guard) {
      std::vector<IOpenFrame*> open = OpenFrameWindows();
      std::erase_if(open, [&](IOpenFrame* f) { return f->GetFrameHwnd() == main_->m_hWnd; });
      if (open.empty()) break;
      ::DestroyWindow(open.back()->GetFrameHwnd());
    }
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    main_.reset();
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::NoteWindow, nullptr);
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::BuddyEditor, nullptr);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    InstallWindowOpeners(WindowOpeners());
    qvtest::PumpFor(20);
  }

  HWND PeerQuestion(const CStringArray& fields) {
    const CString text = QStringLiteral(u"이서연님이 요청했습니다. 수락하시겠습니까?");
    return static_cast<HWND>(
        ::SendMessage(main_->m_hWnd, UM_PEER_REQUEST, reinterpret_cast<WPARAM>(&text), reinterpret_cast<LPARAM>(&fields)));
  }
  HWND Notice(const CString& text) {
    IOpenFrame* box = ShowAlertBox(text, main_->m_hWnd);
    return box != nullptr ? box->GetFrameHwnd() : HWND(0);
  }
  void ExpectInside(HWND window, const std::string& what) {
    ASSERT_NE(window, HWND(0)) << what << " did not open";
    const CRect placed = RectOf(window);
    EXPECT_GE(placed.left, work_.left) << what << " at " << Text(placed);
    EXPECT_GE(placed.top, work_.top) << what << " at " << Text(placed);
    EXPECT_LE(placed.right, work_.right) << what << " at " << Text(placed);
    EXPECT_LE(placed.bottom, work_.bottom) << what << " at " << Text(placed);
  }
  // Centred over the main window by its own width, unless that would cross the edge.
  void ExpectCentredOverMain(HWND window, const std::string& what) {
    ExpectInside(window, what);
    const CRect placed = RectOf(window);
    const CRect owner = RectOf(main_->m_hWnd);
    const CRect centred = CentredIn(owner, placed.Width(), placed.Height());
    EXPECT_EQ(placed.left, std::min<int>(centred.left, work_.right - placed.Width())) << what;
  }

  CRect work_;
  std::unique_ptr<CMainWindow> main_;
};

TEST_F(WindowsOpenOnScreenTest, BoxesOverAMainWindowAtTheRightEdgeStayOnTheScreen) {
  const HWND video = PeerQuestion({"VIDEOCHAT_REQUEST", "lee", QStringLiteral(u"이서연"), QStringLiteral(u"수락"),
                                   QStringLiteral(u"거절")});
  ExpectCentredOverMain(video, "video-chat box");
  const HWND addMe = PeerQuestion({"ADD_ME_REQUEST", "park", QStringLiteral(u"박지훈"), QStringLiteral(u"수락"),
                                   QStringLiteral(u"거절")});
  ExpectCentredOverMain(addMe, "add-me box");

  // Notices of a few widths, the cloud's size-limit refusal among them.
  WriteConfigTable("MAX_FILE_CLOUD", "10");
  const CString cloudLimit = CloudUploadRefusal("USER_kim", 20ull << 20, CloudQuota{});
  WriteConfigTable("MAX_FILE_CLOUD", "");
  ASSERT_FALSE(cloudLimit.isEmpty());
  const CString notices[] = {
      cloudLimit,
      QStringLiteral(u"상대방이 대화를 거절하였습니다."),
      QStringLiteral(u"선택한 사용자 중 쪽지를 받을 수 없는 사용자가 있어 목록에서 제외하였습니다. 다시 확인해 주십시오."),
      QStringLiteral(u"파일 전송이 완료되지 않았습니다. 네트워크 상태를 확인해 주십시오."),
  };
  for (const CString& text : notices) ExpectCentredOverMain(Notice(text), "notice \"" + text.toStdString() + "\"");
}

TEST_F(WindowsOpenOnScreenTest, TheBuddyEditorOfAnAcceptedAddMeRequestStaysOnTheScreen) {
  qv::SendOwnedInLParam(main_->m_hWnd, UM_PEER_ANSWER, 1,
                        std::make_unique<CStringArray>(CStringArray{"ADD_ME_REQUEST", "park", QStringLiteral(u"박지훈")}));
  IOpenFrame* editor = nullptr;
  for (IOpenFrame* frame : OpenFrameWindows())
    if (frame->GetWindowKind() == WINDOW_KIND_BUDDY_GROUP_EDIT) editor = frame;
  ASSERT_NE(editor, nullptr);
  ExpectInside(editor->GetFrameHwnd(), "buddy editor");
  // Its close button, at the top right, is on the screen.
  EXPECT_EQ(RectOf(editor->GetFrameHwnd()).right, work_.right);
}

TEST_F(WindowsOpenOnScreenTest, ANoteReaderBesideTheMainWindowAndAFrameAskedForOffTheScreen) {
  // Beside a main window at the left edge the reader would open left of the screen.
  main_->MoveWindow(work_.left, work_.top, kMainWidth, work_.Height());
  OPEN_MESSAGE_PARAM reader = OPEN_MESSAGE_PARAM::ReadReceived("N1");
  ExpectInside(OpenNoteWindowChecked(reader), "note reader");

  // Any frame asked for past an edge opens inside the area.
  const CRect asked[] = {CRect(-65, 40, 435, 440), CRect(work_.right - 200, work_.bottom - 100, work_.right + 200,
                                                        work_.bottom + 200),
                         CRect(100, -30, 400, 270)};
  for (const CRect& rect : asked) {
    auto* frame = new CUSkinFrameWnd();
    ASSERT_TRUE(frame->CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr));
    ExpectInside(frame->m_hWnd, "frame asked for at " + Text(rect));
    EXPECT_EQ(RectOf(frame->m_hWnd).Size(), rect.Size()) << "a frame keeps its size";
    frame->DestroyWindow();
  }
}

}  // namespace
