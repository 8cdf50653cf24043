// The modal drop-down chooser on the two-screen offscreen desktop: where it opens,
// how tall it is, which row it shows selected and what each way of closing it
// returns. The open pop-up is driven from the open hook, inside its modal loop.
#include "ui/list/popup_list.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "platform/window/virtual_keys.h"
#include "ui/list/list_fixture.h"
#include "ui/two_screens.h"

namespace {

using listtest::RecordingParent;

// An owner that closes the pop-up when told it was deactivated, as owners do.
class ClosingOwner : public RecordingParent {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The pop-up's pointer travels in wParam. The close is posted so that it runs from the modal
    // loop, after the pop-up has finished telling its owner.
    if (message == UM_POPUP_LIST_DEACTIVATED) reinterpret_cast<CPopupList*>(wParam)->PostMessage(WM_CLOSE);
    return RecordingParent::WindowProc(message, wParam, lParam);
  }
};

// What the pop-up showed, copied while it was open, because it can no longer be asked once
// TrackList has returned. ownerEnabled starts as true, so the first check fails if the hook never
// ran.
struct Seen {
  CRect window;
  bool scrollBarShown = false;
  int firstVisible = -1;
  int selected = -1;
  bool ownerEnabled = true;
  // Taken at y 12, inside the topmost 25 pixel row, so it is the selected row's colour only when
  // that row is scrolled to the top.
  QColor selectedRowFill;
};

class PopupListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(owner_.Make(300, 200));
  }
  void TearDown() override {
    // The hook is static and holds a pointer to this fixture, so it has to go before the fixture
    // does.
    CPopupList::SetOpenHook(nullptr);
    owner_.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // The number in each text equals its row index, so "item 12" is row 12.
  static CStringArray Items(int count) {
    CStringArray items;
    for (int i = 0; i < count; ++i) items.append(QStringLiteral("item %1").arg(i));
    return items;
  }
  // Opens the pop-up, records what it shows, then lets `act` close it.
  int Track(int count, int maxRows, const CRect& anchor, const CString& current,
            std::function<void(CPopupList*)> act) {
    // TrackList blocks until the pop-up closes, so the hook must be in place before the call, and
    // `act` has to bring about the closing or the test would hang.
    CPopupList::SetOpenHook([this, act](CPopupList* popup) {
      popup->List().RequestRedraw(TRUE);
      popup->GetWindowRect(&seen_.window);
      CRect bar;
      popup->List().GetScrollBar()->GetWindowRect(&bar);
      // A list without a scroll bar is recognised by the bar's zero width.
      seen_.scrollBarShown = bar.Width() > 0;
      seen_.firstVisible = popup->List().GetFirstVisibleRow();
      seen_.selected = popup->List().GetSelectionBound(TRUE);
      seen_.ownerEnabled = owner_.IsWindowEnabled() != FALSE;
      seen_.selectedRowFill = popup->List().GetScrollView()->BackBuffer().pixelColor(100, 12);
      // Runs last, since it may move the selection or close the pop-up and so spoil the readings
      // above.
      act(popup);
    });
    return CPopupList::TrackList(Items(count), maxRows, &owner_, 25, &anchor, current, 0);
  }
  static void Dismiss(CPopupList* popup) { popup->PostMessage(WM_CLOSE); }

  ClosingOwner owner_;
  Seen seen_;
};

// Shown rows are the smaller of items and maxRows: 10 items with a limit of 5 give 5 * 25 + 3 =
// 128 pixels and a scroll bar, while 5 items with a limit of 10 give the same height without one.
// An exact fit of 5 and 5 needs no bar either.
TEST_F(PopupListTest, OpensBelowTheAnchorAsWideAsItWithRowsPlusThree) {
  struct Case {
    int items, maxRows;
    int height;
    bool scrollBar;
  } cases[] = {{10, 5, 5 * 25 + 3, true}, {5, 10, 5 * 25 + 3, false}, {5, 5, 5 * 25 + 3, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Track(c.items, c.maxRows, CRect(100, 100, 300, 125), CString(), Dismiss), -1);
    EXPECT_EQ(seen_.window, CRect(100, 125, 300, 125 + c.height)) << c.items << "/" << c.maxRows;
    EXPECT_EQ(seen_.scrollBarShown, c.scrollBar) << c.items << "/" << c.maxRows;
    EXPECT_FALSE(seen_.ownerEnabled) << "the owner is disabled while the chooser runs";
    EXPECT_TRUE(owner_.IsWindowEnabled()) << "and enabled again afterwards";
  }
}

// Below the anchor the window needs 128 pixels: 725 + 128 = 853 passes both 800 and 768, while 625
// + 128 = 753 still fits the left screen. Above, the top is the anchor's top less 128, as in 700 -
// 128 = 572, but the window is 125 tall and so ends 3 pixels short of the anchor. The top is not
// held at 0, as -28 shows.
TEST_F(PopupListTest, OpensAboveWhereTheAnchorsMonitorEnds) {
  struct Case {
    CRect anchor;
    CRect window;
  } cases[] = {
      {CRect(100, 700, 300, 725), CRect(100, 572, 300, 697)},       // the primary ends at 800
      {CRect(-600, 700, -400, 725), CRect(-600, 572, -400, 697)},   // the left screen ends at 768
      {CRect(-600, 600, -400, 625), CRect(-600, 625, -400, 753)},   // it fits there
      {CRect(2000, 100, 2200, 125), CRect(2000, -28, 2200, 97)},    // on no monitor: above
  };
  for (const Case& c : cases) {
    Track(5, 5, c.anchor, CString(), Dismiss);
    EXPECT_EQ(seen_.window, c.window) << c.anchor.left << "," << c.anchor.top;
  }
}

// With 20 items and 5 visible rows the first visible row can be at most 15, so row 12 can really
// stand at the top.
TEST_F(PopupListTest, TheCurrentTextsRowIsSelectedAtTheTop) {
  qv::SiteValues().Set(&SiteEditionValues::listHighlightStyle, 1);
  Track(20, 5, CRect(100, 100, 300, 125), QStringLiteral("item 12"), Dismiss);
  EXPECT_EQ(seen_.firstVisible, 12);
  EXPECT_EQ(seen_.selected, 12);
  EXPECT_EQ(seen_.selectedRowFill, QColor(226, 235, 242));

  // A text that matches no item is no error: the list opens at row 0 with nothing selected,
  // reported as -1.
  Track(20, 5, CRect(100, 100, 300, 125), QStringLiteral("nothing like it"), Dismiss);
  EXPECT_EQ(seen_.firstVisible, 0);
  EXPECT_EQ(seen_.selected, -1);
}

TEST_F(PopupListTest, AClickOnARowReturnsItsIndex) {
  const int chosen = Track(5, 5, CRect(100, 100, 300, 125), CString(), [](CPopupList* popup) {
    // y is 60, inside row 2, which covers 50 to 74. No close is posted here, so the click alone
    // has to end the modal loop.
    const LPARAM at = MAKELPARAM(40, 2 * 25 + 10);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  });
  EXPECT_EQ(chosen, 2);
}

// Down moves from row 1 to row 2 and Return leaves it there with the pop-up still open. The close
// is therefore posted by hand, and the result is -1 although a row is selected.
TEST_F(PopupListTest, KeysMoveTheSelectionButNeverChoose) {
  const int chosen = Track(5, 5, CRect(100, 100, 300, 125), QStringLiteral("item 1"), [](CPopupList* popup) {
    popup->List().GetScrollView()->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    popup->List().GetScrollView()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(popup->List().GetSelectionBound(TRUE), 2);
    popup->PostMessage(WM_CLOSE);
  });
  EXPECT_EQ(chosen, -1);
}

TEST_F(PopupListTest, APressOutsideOrTheOwnersAnswerToDeactivationReturnsMinusOne) {
  QWidget elsewhere;
  elsewhere.setGeometry(600, 400, 100, 100);
  elsewhere.show();
  const int outside = Track(5, 5, CRect(100, 100, 300, 125), CString(), [&elsewhere](CPopupList*) {
    // Global point (610, 410) lies in the other widget and well outside the pop-up, which covers x
    // 100 to 300 and y 125 to 253. The press must close it, as the hook does nothing else.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(610, 410), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&elsewhere, &press);
  });
  EXPECT_EQ(outside, -1);

  // Drops what the first run recorded, so the count at the end belongs to the second run alone.
  owner_.Forget();
  const int deactivated = Track(5, 5, CRect(100, 100, 300, 125), CString(), [](CPopupList* popup) {
    popup->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  });
  EXPECT_EQ(deactivated, -1);
  // At least one, because the window system may deactivate the pop-up again while it closes.
  EXPECT_GE(owner_.Of(UM_POPUP_LIST_DEACTIVATED).size(), 1u);
}

}  // namespace
