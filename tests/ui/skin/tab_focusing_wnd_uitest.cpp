// The Tab ring of the pop-up frames: reading order by vertical centre then left
// edge across nested panels, the class-name rules (empty buttons, zero-height
// statics, empty rich edits, searched containers), wrapping both ways, the focus
// outside the list, a window without stops, and the accessibility outline.
#include "ui/skin/tab_focusing_wnd.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "platform/window/button.h"
#include "platform/window/edit.h"
#include "platform/window/rich_edit.h"
#include "platform/window/static_ctrl.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skinned_test.h"

namespace {

class Ring : public CTabFocusingWnd {
 public:
  BOOL Make() {
    return CreateEx(0, QStringLiteral("QvRingTest"), QStringLiteral("ring"), WS_POPUP | WS_VISIBLE,
                    CRect(100, 100, 500, 400), nullptr, 0);
  }
};

class Panel : public CWnd {
 public:
  BOOL Make(CWnd* parent, const CRect& r, const CString& cls = QStringLiteral("QvPanel")) {
    return CreateEx(0, cls, CString(), WS_CHILD | WS_VISIBLE, r, parent, 0);
  }
};

class TabFocusTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ring.Make());
    ring.ShowWindow(SW_SHOW);
    QApplication::setActiveWindow(ring.GetWidget());
  }
  void TearDown() override {
    ring.DestroyWindow();
    qv::SetFocusFrameSwitch(false);
    SkinnedUiTest::TearDown();
  }
  CEdit* Edit(CWnd* parent, const CRect& r) {
    auto edit = std::make_unique<CEdit>();
    EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, parent, 100 + static_cast<UINT>(owned.size())));
    CEdit* raw = edit.get();
    owned.push_back(std::move(edit));
    return raw;
  }
  std::vector<CWnd*> Stops() {
    std::vector<CWnd*> stops;
    CTabFocusingWnd::CollectTabStops(&ring, &stops);
    return stops;
  }
  BOOL Tab(bool shift = false) {
    if (shift) qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
    MSG msg;
    msg.hwnd = ::GetFocus() != 0 ? ::GetFocus() : ring.m_hWnd;
    msg.message = WM_CHAR;
    msg.wParam = VK_TAB;
    const BOOL consumed = ring.PreTranslateMessage(&msg);
    if (shift) qv::NoteKeyUp(VK_SHIFT, qv::KeySide::kLeft);
    return consumed;
  }

  Ring ring;
  std::vector<std::unique_ptr<CWnd>> owned;
};

TEST_F(TabFocusTest, ReadingOrderRowsThenLeftToRightAcrossPanels) {
  Panel panel;
  ASSERT_TRUE(panel.Make(&ring, CRect(0, 100, 400, 300)));
  CEdit* b = Edit(&ring, CRect(150, 10, 250, 30));
  CEdit* a = Edit(&ring, CRect(10, 10, 100, 30));
  CEdit* c = Edit(&ring, CRect(300, 10, 390, 30));
  CEdit* e = Edit(&panel, CRect(200, 10, 300, 30));  // second row, inside the panel
  CEdit* d = Edit(&ring, CRect(10, 110, 100, 130));
  const std::vector<CWnd*> stops = Stops();
  // The panel itself is a plain child and a stop too; it sits at its own centre.
  std::vector<CWnd*> edits;
  for (CWnd* w : stops)
    if (w != &panel) edits.push_back(w);
  EXPECT_EQ(edits, (std::vector<CWnd*>{a, b, c, d, e}));
}

TEST_F(TabFocusTest, CentresOnePixelApartOrderByCentreNotLeft) {
  CEdit* right = Edit(&ring, CRect(300, 10, 390, 30));  // centre 20
  CEdit* left = Edit(&ring, CRect(10, 11, 100, 31));    // centre 21
  EXPECT_EQ(Stops(), (std::vector<CWnd*>{right, left}));
}

TEST_F(TabFocusTest, SkippedAndSearchedWindows) {
  CEdit* first = Edit(&ring, CRect(10, 10, 100, 30));
  CButton emptyButton;
  ASSERT_TRUE(emptyButton.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(10, 50, 100, 70), &ring, 201));
  CEdit* insideButton = Edit(&emptyButton, CRect(0, 0, 20, 10));
  CStatic flat;
  ASSERT_TRUE(flat.Create(QStringLiteral("x"), WS_CHILD | WS_VISIBLE, CRect(10, 90, 100, 90), &ring, 202));
  CRichEditCtrl emptyRich, fullRich;
  ASSERT_TRUE(emptyRich.Create(WS_CHILD | WS_VISIBLE, CRect(10, 120, 100, 150), &ring, 203));
  ASSERT_TRUE(fullRich.Create(WS_CHILD | WS_VISIBLE, CRect(10, 160, 100, 190), &ring, 204));
  fullRich.SetWindowText(QStringLiteral("text"));
  Panel view;
  ASSERT_TRUE(view.Make(&ring, CRect(150, 200, 390, 290), QStringLiteral("USkinView")));
  CEdit* inView = Edit(&view, CRect(10, 10, 100, 30));
  const std::vector<CWnd*> stops = Stops();
  auto has = [&](CWnd* w) { return std::find(stops.begin(), stops.end(), w) != stops.end(); };
  EXPECT_TRUE(has(first));
  EXPECT_FALSE(has(&emptyButton)) << "a button without text";
  EXPECT_FALSE(has(insideButton)) << "nothing inside it is searched";
  EXPECT_FALSE(has(&flat)) << "zero height";
  EXPECT_FALSE(has(&emptyRich)) << "an empty rich edit";
  EXPECT_TRUE(has(&fullRich));
  EXPECT_FALSE(has(&view)) << "a view is searched, not focused";
  EXPECT_TRUE(has(inView));
}

TEST_F(TabFocusTest, TabWrapsBothWaysAndStartsFromOutside) {
  CEdit* a = Edit(&ring, CRect(10, 10, 100, 30));
  CEdit* b = Edit(&ring, CRect(150, 10, 250, 30));
  CEdit* c = Edit(&ring, CRect(10, 60, 100, 80));
  ring.SetFocus();  // the frame itself: outside the list
  EXPECT_TRUE(Tab());
  EXPECT_EQ(::GetFocus(), a->m_hWnd);
  EXPECT_TRUE(Tab());
  EXPECT_EQ(::GetFocus(), b->m_hWnd);
  EXPECT_TRUE(Tab());
  EXPECT_EQ(::GetFocus(), c->m_hWnd);
  EXPECT_TRUE(Tab());
  EXPECT_EQ(::GetFocus(), a->m_hWnd) << "wraps to the first";
  EXPECT_TRUE(Tab(true));
  EXPECT_EQ(::GetFocus(), c->m_hWnd) << "Shift+Tab from the first goes to the last";
  EXPECT_EQ(ring.FocusFrame(), nullptr) << "no outline with the switch off";
}

TEST_F(TabFocusTest, WindowWithoutStopsLetsTheTabThrough) {
  CStatic flat;
  ASSERT_TRUE(flat.Create(QStringLiteral("x"), WS_CHILD | WS_VISIBLE, CRect(10, 90, 100, 90), &ring, 202));
  EXPECT_FALSE(Tab());
}

TEST_F(TabFocusTest, OutlineCoversTheFocusedControlInTheAccessibilityMode) {
  qv::SetFocusFrameSwitch(true);
  Ring outlined;
  ASSERT_TRUE(outlined.Make());
  ASSERT_NE(outlined.FocusFrame(), nullptr);
  CEdit* a = Edit(&outlined, CRect(10, 10, 100, 30));
  outlined.FocusControl(a->m_hWnd);
  CRect target, outline;
  a->GetWindowRect(&target);
  outlined.FocusFrame()->GetWindowRect(&outline);
  EXPECT_EQ(outline, target);
  EXPECT_TRUE(outlined.FocusFrame()->IsWindowVisible());
  outlined.SendMessage(UM_VIEW_SIZED, 0, 0);
  EXPECT_FALSE(outlined.FocusFrame()->IsWindowVisible());
  outlined.DestroyWindow();
}

}  // namespace
