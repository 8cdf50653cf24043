// The skinned frame on two real offscreen screens: placement (clamp, cascade, the
// 300-pixel width), caption dragging with snapping to the screens' lines, the resize
// zones and the outline resize with its minimums, maximise/restore/minimise by
// message and by the snap keys, attached windows, the edge walk over child windows
// and the overlay.
#include "ui/skin/skin_frame_wnd.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include "common/screen_geometry.h"
#include "common/site_values.h"
#include "platform/window/window_api.h"
#include "ui/skin/lock_window.h"
#include "ui/skinned_test.h"
#include "ui/two_screens.h"

namespace {

LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// A frame that counts the server-state hooks.
class TestFrame : public CUSkinFrameWnd {
 public:
  int connected = 0;
  int disconnected = 0;
  void OnServerConnected() override { ++connected; }
  void OnServerDisconnected() override { ++disconnected; }
};

// A window that records the user messages it is sent.
class Recorder : public CWnd {
 public:
  std::vector<UINT> seen;
  BOOL Make(CWnd* parent, const CRect& rect, DWORD style = WS_CHILD | WS_VISIBLE) {
    return CreateEx(0, QStringLiteral("QvRecorder"), QStringLiteral("x"), style, rect, parent, 7);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) seen.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int Count(UINT message) const { return static_cast<int>(std::count(seen.begin(), seen.end(), message)); }
};

class SkinFrameTest : public qvtest::SkinnedUiTest {
 protected:
  void TearDown() override {
    for (CUSkinFrameWnd* frame : OpenFrameList()) frame->DestroyWindow();
    qv::SetListThumbDragging(false);
    SkinnedUiTest::TearDown();
  }
  static TestFrame* Open(int x, int y, int w, int h, BOOL resizable = TRUE, BOOL movable = TRUE) {
    auto* frame = new TestFrame();
    const CRect rect(x, y, x + w, y + h);
    if (!frame->CreateFrame(&rect, resizable, movable, FRAME_NORMAL, nullptr)) {
      delete frame;
      return nullptr;
    }
    frame->ShowWindow(SW_SHOW);
    return frame;
  }
  static CRect RectOf(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    return r;
  }
  // Moves the pointer to a screen point while the frame drags: the frame gets the
  // point in its client coordinates of the moment, as the captured mouse gives it.
  static void PointerTo(CUSkinFrameWnd* frame, int screenX, int screenY) {
    const CRect r = RectOf(frame);
    frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(screenX - r.left, screenY - r.top));
  }
};

TEST_F(SkinFrameTest, TheDesktopHasTheTwoTestScreens) {
  const RECT v = GetVirtualScreenRect();
  EXPECT_EQ(v.left, qvtest::kLeftScreenX);
  EXPECT_EQ(v.right, qvtest::kPrimaryWidth);
  EXPECT_EQ(v.bottom, qvtest::kPrimaryHeight);
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  ASSERT_EQ(monitors.size(), 2u);
}

TEST_F(SkinFrameTest, PlacementIsClampedToTheVirtualScreen) {
  struct Case {
    CRect requested;
    CPoint placed;
  } cases[] = {
      {{100, 100, 300, 250}, {100, 100}},
      {{1275, 100, 1475, 250}, {1080, 100}},    // left edge past right - 10
      {{100, 795, 300, 945}, {100, 650}},       // top past bottom - 10
      {{-1300, 100, -1100, 250}, {-1024, 100}}, // right edge left of left + 10
      {{100, -200, 300, -50}, {100, 0}},        // bottom edge above top + 10
      // 15 pixels still on the screen pass the margins, and the work area then takes
      // the frame in whole.
      {{1265, 100, 1465, 250}, {1080, 100}},
  };
  for (const Case& c : cases) {
    TestFrame* frame = Open(c.requested.left, c.requested.top, c.requested.Width(), c.requested.Height());
    ASSERT_NE(frame, nullptr);
    const CRect r = RectOf(frame);
    EXPECT_EQ(CPoint(r.left, r.top), c.placed) << c.requested.left << "," << c.requested.top;
    frame->DestroyWindow();
  }
}

TEST_F(SkinFrameTest, NewFrameOnAnotherCascadesPastEveryTakenPlace) {
  TestFrame* first = Open(400, 300, 200, 150);
  TestFrame* second = Open(370, 330, 200, 150);
  TestFrame* third = Open(400, 300, 200, 150);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(RectOf(second).TopLeft(), CPoint(370, 330)) << "a free place is kept";
  EXPECT_EQ(RectOf(third).TopLeft(), CPoint(340, 360));
  const std::vector<CUSkinFrameWnd*> frames = OpenFrameList();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2], third);
  EXPECT_EQ(third->GetClassName(), qv::SiteValues().Get(&SiteEditionValues::frameClassName));
}

TEST_F(SkinFrameTest, ZeroWidthOpensThreeHundredWide) {
  TestFrame* frame = Open(100, 100, 0, 120);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(RectOf(frame).Width(), 300);
  EXPECT_EQ(RectOf(frame).Height(), 120);
}

TEST_F(SkinFrameTest, DestroyedFrameLeavesTheList) {
  TestFrame* frame = Open(100, 100, 200, 100);
  ASSERT_EQ(OpenFrameList().size(), 1u);
  frame->DestroyWindow();
  EXPECT_TRUE(OpenFrameList().empty());
}

TEST_F(SkinFrameTest, CaptionDragSnapsHoldsThroughSmallMovesAndFreesOnFour) {
  TestFrame* frame = Open(100, 200, 200, 150);
  ASSERT_NE(frame, nullptr);
  frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 20));
  ASSERT_TRUE(frame->IsDragging());
  int pointerX = 200;
  const int pointerY = 220;
  pointerX -= 98;  // the left edge would be at 2
  PointerTo(frame, pointerX, pointerY);
  EXPECT_EQ(RectOf(frame).left, 0);
  for (int move = 0; move < 5; ++move) {
    pointerX += 3;
    PointerTo(frame, pointerX, pointerY);
    EXPECT_EQ(RectOf(frame).left, 0) << "move " << move;
  }
  pointerX += 4;
  PointerTo(frame, pointerX, pointerY);
  EXPECT_EQ(RectOf(frame).left, 4);
  frame->SendMessage(WM_LBUTTONUP, 0, At(10, 10));
  EXPECT_FALSE(frame->IsDragging());
}

TEST_F(SkinFrameTest, SnapLinesComeFromBothScreens) {
  // Each case moves a 200 x 150 frame so that one of its edges lands within 3
  // pixels of a line of the two-screen desktop.
  struct Case {
    const char* line;
    CPoint requested;
    CPoint snapped;
  } cases[] = {
      {"left 0", {3, 300}, {0, 300}},
      {"left -1024", {-1021, 300}, {-1024, 300}},
      {"right 0 (screen seam)", {-198, 300}, {-200, 300}},
      {"right 1280", {1077, 300}, {1080, 300}},
      {"top 0", {500, -3}, {500, 0}},
      {"bottom 800", {500, 652}, {500, 650}},
      {"no line near", {500, 300}, {500, 300}},
  };
  TestFrame* frame = Open(400, 300, 200, 150);
  ASSERT_NE(frame, nullptr);
  for (const Case& c : cases) {
    frame->MoveWindowSnapped(c.requested.x, c.requested.y, 200, 150);
    EXPECT_EQ(RectOf(frame).TopLeft(), c.snapped) << c.line;
  }
}

TEST_F(SkinFrameTest, ResizeZonesSetTheirCursors) {
  TestFrame* frame = Open(100, 100, 300, 200);
  ASSERT_NE(frame, nullptr);
  struct Case {
    CPoint point;
    LPCTSTR_CURSOR cursor;  // 0: none
  } cases[] = {
      {{295, 195}, IDC_SIZENWSE}, {{3, 3}, IDC_SIZENWSE},   {{296, 100}, IDC_SIZEWE},
      {{2, 100}, IDC_SIZEWE},     {{3, 195}, IDC_SIZENESW}, {{296, 4}, IDC_SIZENESW},
      {{150, 196}, IDC_SIZENS},   {{150, 2}, IDC_SIZENS},   {{150, 100}, 0},
      {{8, 100}, 0},  // strict bounds: x = L + 8 is outside the left edge
      {{150, 8}, 0},  // and y = T + 8 outside the top
  };
  for (const Case& c : cases) {
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(frame->SetResizeCursor(c.point.x, c.point.y), c.cursor != 0) << c.point.x << "," << c.point.y;
    if (c.cursor != 0) {
      EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.point.x << "," << c.point.y;
    }
  }
  TestFrame* fixed = Open(500, 400, 300, 200, FALSE, TRUE);
  EXPECT_FALSE(fixed->SetResizeCursor(295, 195)) << "a frame that is not resizable has no zones";
}

TEST_F(SkinFrameTest, PressInsideTheTopEdgeResizesOnlyWhenResizable) {
  TestFrame* resizable = Open(100, 100, 300, 200);
  resizable->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 3));
  ASSERT_NE(resizable->BorderWindow(), nullptr);
  EXPECT_EQ(resizable->BorderWindow()->HitCode(), HTTOP);
  EXPECT_FALSE(resizable->IsDragging());
  resizable->BorderWindow()->SendMessage(WM_LBUTTONUP, 0, At(150, 3));

  TestFrame* fixed = Open(500, 400, 300, 200, FALSE, TRUE);
  EXPECT_EQ(fixed->BorderWindow(), nullptr);
  fixed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(150, 3));
  EXPECT_TRUE(fixed->IsDragging());
  fixed->SendMessage(WM_LBUTTONUP, 0, At(150, 3));
}

TEST_F(SkinFrameTest, OutlineResizeEndsOnceWithTheMinimums) {
  struct Case {
    const char* name;
    int minWidth, minHeight;
    CSize end;
  } cases[] = {
      {"no minimum", -1, -1, {100, 80}},
      {"width only", 250, 0, {250, 80}},
      {"height only", 0, 160, {100, 160}},
      {"both", 250, 160, {250, 160}},
  };
  for (const Case& c : cases) {
    TestFrame* frame = Open(100, 100, 300, 200);
    frame->SetMinTrackSize(c.minWidth, c.minHeight);
    frame->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(296, 196));  // bottom-right corner
    CBorderWnd* border = frame->BorderWindow();
    ASSERT_TRUE(border->IsTracking()) << c.name;
    EXPECT_TRUE(border->IsWindowVisible());
    // Pull the corner 200 left and 120 up, in the outline's own coordinates.
    const CPoint start(100 + 296, 100 + 196);
    const CRect outline = RectOf(border);
    border->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(start.x - 200 - outline.left, start.y - 120 - outline.top));
    EXPECT_EQ(RectOf(frame).Width(), 300) << "the frame waits for the release: " << c.name;
    const CRect moved = RectOf(border);
    border->SendMessage(WM_LBUTTONUP, 0, At(start.x - 200 - moved.left, start.y - 120 - moved.top));
    EXPECT_FALSE(border->IsWindowVisible());
    const CRect r = RectOf(frame);
    EXPECT_EQ(r.TopLeft(), CPoint(100, 100)) << c.name;
    EXPECT_EQ(CSize(r.Width(), r.Height()), c.end) << c.name;
    frame->DestroyWindow();
  }
}

TEST_F(SkinFrameTest, MaximiseFillsTheMonitorOfTheCentreAndRestoreReturns) {
  TestFrame* frame = Open(-700, 100, 300, 200);
  Recorder maximize, restore;
  ASSERT_TRUE(maximize.Make(frame, CRect(10, 10, 20, 20)));
  ASSERT_TRUE(restore.Make(frame, CRect(10, 10, 20, 20), WS_CHILD));
  frame->SetMaximizeButtons(&maximize, &restore);
  frame->SendMessage(UM_FRAME_MAXIMIZE, 0, 0);
  EXPECT_EQ(RectOf(frame), CRect(-1024, 0, 0, 768));
  EXPECT_TRUE(frame->IsMaximizedByFrame());
  EXPECT_FALSE(maximize.IsWindowVisible());
  EXPECT_TRUE(restore.IsWindowVisible());
  frame->SendMessage(UM_FRAME_RESTORE, 0, 0);
  EXPECT_EQ(RectOf(frame), CRect(-700, 100, -400, 300));
  EXPECT_TRUE(maximize.IsWindowVisible());
  EXPECT_FALSE(restore.IsWindowVisible());
  EXPECT_EQ(frame->SavedRect(), CRect());
}

TEST_F(SkinFrameTest, CentreOutsideEveryMonitorStaysButShowsTheRestoreLook) {
  // Moved below the shorter left screen, inside the virtual screen: no monitor holds
  // it (a frame never opens there).
  TestFrame* frame = Open(-600, 100, 200, 200);
  frame->MoveWindow(-600, 700, 200, 200, TRUE);
  Recorder maximize, restore;
  maximize.Make(frame, CRect(10, 10, 20, 20));
  restore.Make(frame, CRect(10, 10, 20, 20), WS_CHILD);
  frame->SetMaximizeButtons(&maximize, &restore);
  const CRect before = RectOf(frame);
  frame->SendMessage(UM_SNAP_KEY, 38, 0);
  EXPECT_EQ(RectOf(frame), before);
  EXPECT_TRUE(restore.IsWindowVisible());
  EXPECT_FALSE(maximize.IsWindowVisible());
}

TEST_F(SkinFrameTest, SnapKeyDownRestoresThenMinimises) {
  TestFrame* frame = Open(200, 200, 300, 200);
  Recorder maximize, restore;
  maximize.Make(frame, CRect(10, 10, 20, 20));
  restore.Make(frame, CRect(10, 10, 20, 20), WS_CHILD);
  frame->SetMaximizeButtons(&maximize, &restore);
  frame->SendMessage(UM_SNAP_KEY, 38, 0);
  EXPECT_EQ(RectOf(frame), CRect(0, 0, 1280, 800));
  frame->SendMessage(UM_SNAP_KEY, 40, 0);
  EXPECT_EQ(RectOf(frame), CRect(200, 200, 500, 400));
  EXPECT_FALSE(frame->IsMinimizedByFrame());
  frame->SendMessage(UM_SNAP_KEY, 40, 0);
  EXPECT_TRUE(frame->IsMinimizedByFrame());
  EXPECT_TRUE(frame->IsIconic());
  frame->SendMessage(UM_SNAP_KEY, 37, 0);  // left and right do nothing
  EXPECT_TRUE(frame->IsMinimizedByFrame());

  TestFrame* fixed = Open(600, 200, 300, 200, FALSE, TRUE);
  fixed->SendMessage(UM_SNAP_KEY, 38, 0);
  EXPECT_EQ(RectOf(fixed).TopLeft(), CPoint(600, 200)) << "snap keys need a resizable frame";
}

TEST_F(SkinFrameTest, AttachedWindowsFollowAndHearTheClose) {
  TestFrame* frame = Open(200, 200, 300, 200);
  Recorder attached;
  ASSERT_TRUE(attached.Make(nullptr, CRect(0, 0, 50, 50), WS_POPUP));
  frame->AttachWindow(attached.m_hWnd);
  frame->AttachWindow(attached.m_hWnd);
  EXPECT_EQ(frame->AttachedWindows().size(), 1u);
  frame->MoveWindow(220, 220, 300, 200, TRUE);
  EXPECT_GE(attached.Count(UM_OWNER_MOVED), 1);
  frame->ShowAttachedWindows(TRUE);
  EXPECT_TRUE(attached.IsWindowVisible());
  frame->ShowWindow(SW_HIDE);
  EXPECT_FALSE(attached.IsWindowVisible());
  EXPECT_EQ(frame->DetachWindow(12345), 1) << "a window never attached gives the count";
  frame->SendMessage(WM_CLOSE, 0, 0);  // the frame deletes itself
  EXPECT_EQ(attached.Count(UM_OWNER_CLOSING), 1);
  EXPECT_TRUE(::IsWindow(attached.m_hWnd)) << "attached windows are told, not destroyed";
  EXPECT_TRUE(OpenFrameList().empty());
}

TEST_F(SkinFrameTest, EdgesWorkOverChildWindowsUnlessAThumbIsDragged) {
  TestFrame* frame = Open(100, 100, 300, 200);
  Recorder child;
  ASSERT_TRUE(child.Make(frame, CRect(1, 1, 299, 199)));
  MSG move;
  move.hwnd = child.m_hWnd;
  move.message = WM_MOUSEMOVE;
  move.lParam = At(294, 100);  // the frame's right edge zone, in the child's coordinates
  EXPECT_TRUE(frame->PreTranslateMessage(&move));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
  MSG press = move;
  press.message = WM_LBUTTONDOWN;
  press.wParam = MK_LBUTTON;
  EXPECT_TRUE(frame->PreTranslateMessage(&press));
  EXPECT_EQ(frame->BorderWindow()->HitCode(), HTRIGHT);
  frame->BorderWindow()->SendMessage(WM_LBUTTONUP, 0, 0);
  move.lParam = At(150, 100);
  EXPECT_FALSE(frame->PreTranslateMessage(&move)) << "the middle of the child is its own";
  qv::SetListThumbDragging(true);
  move.lParam = At(294, 100);
  EXPECT_FALSE(frame->PreTranslateMessage(&move));
}

TEST_F(SkinFrameTest, OpacityServerStateAndOverlay) {
  TestFrame* frame = Open(100, 100, 300, 200);
  frame->SendMessage(UM_SET_OPACITY, 50, 0);
  EXPECT_NE(frame->GetExStyle() & WS_EX_LAYERED, 0u);
  EXPECT_EQ(frame->GetLayeredAlpha(), 127);
  frame->SendMessage(UM_SERVER_STATE, 1, 0);
  frame->SendMessage(UM_SERVER_STATE, 0, 0);
  frame->SendMessage(UM_SERVER_STATE, 2, 0);
  EXPECT_EQ(frame->connected, 1);
  EXPECT_EQ(frame->disconnected, 2);

  frame->ShowWaitOverlay(QStringLiteral(u"연결 중"), QStringLiteral(u"잠시 기다려 주세요"));
  CLockWindow* overlay = frame->WaitOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(RectOf(overlay), RectOf(frame));
  EXPECT_TRUE(overlay->GetWindowText().endsWith(QStringLiteral(" Wait Window"))) << overlay->GetWindowText().toStdString();
  frame->MoveWindow(150, 120, 300, 200, TRUE);
  EXPECT_EQ(RectOf(overlay), RectOf(frame)) << "the overlay follows its frame";
  frame->ShowWaitOverlay(QStringLiteral("again"), QString());
  EXPECT_EQ(frame->WaitOverlay(), overlay) << "one overlay at a time";
  const HWND overlayHwnd = overlay->m_hWnd;
  frame->CloseWaitOverlay();
  EXPECT_EQ(frame->WaitOverlay(), nullptr);
  for (int i = 0; i < 100 && ::IsWindow(overlayHwnd); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  EXPECT_FALSE(::IsWindow(overlayHwnd)) << "the overlay fades out and goes";
}

TEST_F(SkinFrameTest, TopmostKindsFlashingAndKeepingOnTheScreen) {
  struct Case {
    int kind;
    DWORD exStyle;
  } cases[] = {{FRAME_NORMAL, 0}, {FRAME_TOPMOST_TOOL, WS_EX_TOOLWINDOW | WS_EX_TOPMOST}, {FRAME_TOPMOST, WS_EX_TOPMOST}};
  for (const Case& c : cases) {
    auto* frame = new TestFrame();
    const CRect rect(100, 100, 300, 200);
    ASSERT_TRUE(frame->CreateFrame(&rect, TRUE, TRUE, c.kind, nullptr));
    EXPECT_EQ(frame->GetExStyle() & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), c.exStyle) << c.kind;
    EXPECT_EQ(frame->IsTopMost(), c.kind != FRAME_NORMAL) << c.kind;
    frame->DestroyWindow();
  }
  TestFrame* hidden = Open(100, 100, 200, 100);
  hidden->ShowWindow(SW_HIDE);
  hidden->SendMessage(UM_FLASH_WINDOW, 0, 0);
  EXPECT_TRUE(hidden->IsIconic()) << "a hidden frame asks for attention minimised";

  TestFrame* off = Open(600, 300, 300, 200);
  off->MoveWindow(1200, 700, 300, 200, TRUE);  // past the right and the bottom
  off->KeepInVirtualScreen();
  CRect r;
  off->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(980, 600, 1280, 800));
}

// The work area is the monitors less the panel: a frame under the panel or past the
// right edge comes back inside; one inside stays.
TEST_F(SkinFrameTest, KeepInWorkAreaShiftsTheFrameOutOfThePanel) {
  qv::SetTaskbarRectSource([] { return RECT{0, 760, 1280, 800}; });
  struct Case {
    CRect from;
    CRect to;
  };
  for (const Case& c : {Case{CRect(1100, 650, 1400, 850), CRect(980, 560, 1280, 760)},
                        Case{CRect(100, 100, 400, 300), CRect(100, 100, 400, 300)},
                        Case{CRect(-1100, -20, -800, 180), CRect(-1024, 0, -724, 200)}}) {
    TestFrame* frame = Open(200, 200, c.from.Width(), c.from.Height());
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(c.from.left, c.from.top, c.from.Width(), c.from.Height(), TRUE);
    frame->KeepInWorkArea();
    const CRect placed = RectOf(frame);
    EXPECT_EQ(placed, c.to) << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    frame->DestroyWindow();
  }
  qv::SetTaskbarRectSource(nullptr);
}

}  // namespace
