// The video panel beside a frame stand-in, with a recording video-chat library: the
// service starts once after the panel showed and only with both settings, the width
// after the frame moved, the close box by press and release, Alt+F4, and the flag.
#include "chat/window/talk_video_wnd.h"

#include <gtest/gtest.h>

#include <map>

#include "chat/window/video_chat_library.h"
#include "common/session_state.h"
#include "common/video_chat_flag.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/config_table.h"
#include "support/event_pump.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skinned_test.h"

namespace {

// Exercises the video panel with a library double that records each start and stop, so a test can
// compare what the panel asked for. The fixture's table supplies the address and port settings,
// and a plain window takes the place of the owning frame. Timer ticks, mouse input and the
// owner-moved notice are handed to the panel directly, so a test decides when each step happens;
// only the close test pumps events.
struct StartCall {
  CString address;
  int port;
  CString peerId;
  CString ownId;
  HWND first;
  HWND second;
};

class RecordingLibrary : public IVideoChatLibrary {
 public:
  void StartService(const CString& address, int port, const CString& peerId, const CString& ownId, HWND first,
                    HWND second) override {
    starts.push_back({address, port, peerId, ownId, first, second});
  }
  void StopService() override { ++stops; }
  std::vector<StartCall> starts;
  int stops = 0;
};

class TalkVideoTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    // Tests edit table_ after this call, so the look-up has to see the live map, not its contents
    // at set-up.
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    library_ = std::make_shared<RecordingLibrary>();
    SetLoadedVideoChatLibrary(library_);
    ASSERT_TRUE(frame_.CreateEx(0, QStringLiteral("QvVideoFrameStandIn"), QStringLiteral("frame"),
                                WS_POPUP | WS_VISIBLE, CRect(100, 50, 500, 650), nullptr, 0));
  }
  // The panel goes first: destroying it stops the service through the library, and the frame is
  // still its owner then.
  void TearDown() override {
    panel_.reset();
    frame_.DestroyWindow();
    SetLoadedVideoChatLibrary(nullptr);
    SetConfigTableAccess({});
    SkinnedUiTest::TearDown();
  }
  // An ASSERT here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well.
  void OpenPanel() {
    panel_ = std::make_unique<CUTalkVideoWnd>();
    ASSERT_TRUE(panel_->CreatePanel(&frame_, "lee"));
  }
  // The start timer's ticks: the first shows the panel, the next finds it shown.
  void Tick(int times) {
    // The handle is checked before each tick, so ticking ends if the panel's window goes away
    // meanwhile.
    for (int i = 0; i < times && panel_->GetSafeHwnd() != 0; ++i) panel_->SendMessage(WM_TIMER, kVideoStartTimer, 0);
  }
  // PreTranslateMessage gets these messages without a queue; lParam carries x in the low word and
  // y in the high word.
  static MSG Mouse(HWND hwnd, UINT message, int x, int y) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    return msg;
  }
  static CRect RectOf(CWnd* window) {
    CRect r;
    window->GetWindowRect(&r);
    return r;
  }

  std::map<CString, CString> table_;
  std::shared_ptr<RecordingLibrary> library_;
  CWnd frame_;
  std::unique_ptr<CUTalkVideoWnd> panel_;
};

TEST_F(TalkVideoTest, TheServiceStartsOnceAfterShowingOnlyWithBothSettings) {
  struct Case {
    const char* address;
    const char* port;
    bool starts;
  };
  for (const Case& c : {Case{"", "7100", false}, Case{"10.0.0.5", "", false}, Case{"10.0.0.5", "7100", true}}) {
    table_["VIDEOCHAT_IP"] = c.address;
    table_["VIDEOCHAT_PORT"] = c.port;
    // One library serves all three panels of the loop, so its record is emptied for each case.
    library_->starts.clear();
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    EXPECT_FALSE(panel_->IsWindowVisible()) << "created hidden";
    Tick(1);
    EXPECT_TRUE(panel_->IsWindowVisible());
    EXPECT_TRUE(library_->starts.empty()) << "nothing starts before the panel was seen shown";
    // The first of these ticks may start the service; the other two prove that it does not start
    // again.
    Tick(3);
    ASSERT_EQ(library_->starts.size(), c.starts ? 1u : 0u) << c.address << "/" << c.port;
    if (c.starts) {
      const StartCall& call = library_->starts[0];
      EXPECT_EQ(call.address, "10.0.0.5");
      EXPECT_EQ(call.port, 7100);
      EXPECT_EQ(call.peerId, "lee");
      EXPECT_EQ(call.ownId, "kim");
      EXPECT_EQ(call.first, panel_->FirstArea().GetSafeHwnd());
      EXPECT_EQ(call.second, panel_->SecondArea().GetSafeHwnd());
    }
    panel_.reset();
    // One stop is expected in every case, also in the two where a setting was empty and nothing
    // started.
    EXPECT_EQ(library_->stops, 1) << "the service is stopped with the panel";
    library_->stops = 0;
  }
}

TEST_F(TalkVideoTest, ThePanelSitsAtTheFramesRightEdgeAndIs226WideAfterAMove) {
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  CRect placed = RectOf(panel_.get());
  EXPECT_EQ(placed.left, 500);
  EXPECT_EQ(placed.top, 50);
  EXPECT_EQ(placed.Height(), 600);
  CRect area;
  panel_->FirstArea().GetWindowRect(&area);
  panel_->ScreenToClient(&area);
  EXPECT_EQ(area.left, 13);
  // The side areas leave 13 pixels on each side, hence 26 less than the panel.
  EXPECT_EQ(area.Width(), placed.Width() - 26);
  EXPECT_EQ(area.Height(), kVideoAreaHeight);

  frame_.MoveWindow(200, 80, 400, 500);
  panel_->SendMessage(UM_OWNER_MOVED);
  // The frame's right edge is 200 + 400 = 600 and its bottom 80 + 500 = 580; the panel ends at 600
  // + 226 = 826.
  EXPECT_EQ(RectOf(panel_.get()), CRect(600, 80, 826, 580));
  CRect second;
  panel_->SecondArea().GetWindowRect(&second);
  panel_->ScreenToClient(&second);
  // The width is 226 - 26 = 200, so 13 to 213. area.top was measured before the move and must
  // still hold.
  EXPECT_EQ(second, CRect(13, area.top + kVideoAreaGap, 213, area.top + kVideoAreaGap + kVideoAreaHeight));
}

TEST_F(TalkVideoTest, TheCloseBoxClosesOnAReleaseInsideAfterAPressInside) {
  ASSERT_NO_FATAL_FAILURE(OpenPanel());
  const HWND hwnd = panel_->GetSafeHwnd();
  EXPECT_EQ(qv::VideoChatFlag(), 1);
  MSG press = Mouse(hwnd, WM_LBUTTONDOWN, 205, 12);
  MSG releaseOutside = Mouse(hwnd, WM_LBUTTONUP, 150, 12);
  MSG releaseInside = Mouse(hwnd, WM_LBUTTONUP, 210, 20);
  panel_->PreTranslateMessage(&press);
  panel_->PreTranslateMessage(&releaseOutside);
  // Gives a posted close time to be carried out; without it the next check could pass too early.
  qvtest::PumpFor(30);
  EXPECT_TRUE(IsWindow(hwnd)) << "released outside the box";
  MSG altF4;
  altF4.hwnd = hwnd;
  altF4.message = WM_SYSKEYDOWN;
  altF4.wParam = VK_F(4);
  EXPECT_TRUE(panel_->PreTranslateMessage(&altF4)) << "Alt+F4 is swallowed";
  // No second press precedes this release: the press made before the outside release still counts.
  panel_->PreTranslateMessage(&releaseInside);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !IsWindow(hwnd); }, 5000));
  EXPECT_EQ(qv::VideoChatFlag(), 0);
}

}  // namespace
