// The search boxes of both generations over real windows: what Enter and the
// icon, magnifier and delete clicks post, the default delete button, and the
// layout and counter of the edition with the icon at the right.
#include "ui/skin/search_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/window/window_test_util.h"
#include "support/fixed_font.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

using wndtest::RecordingWnd;

namespace {

// The event carries its text because the edit inserts that text, not the key code. sendEvent
// delivers at once; the short spin afterwards lets posted messages reach the owner before the test
// looks.
void SendKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
  wndtest::Spin(20);
}

// Clicks at a client position of the window. The release reports no button held, as Qt does once
// the last button goes up, and the spin delivers what the click posted.
void Press(CWnd& wnd, CPoint at) {
  QWidget* w = wnd.GetWidget();
  const QPoint p(at.x, at.y);
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
  QMouseEvent r(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &r);
  wndtest::Spin(20);
}

class SearchBoxTest : public qvtest::SkinnedUiTest {
 protected:
  // The fixed font keeps text measurements the same on every machine. The owner is made the active
  // window because the inner edits can only take real focus inside an active one.
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(owner.CreatePopup(QStringLiteral("QvSearchOwner"), 320, 120));
    owner.ShowWindow(SW_SHOW);
    QApplication::setActiveWindow(owner.GetWidget());
  }
  void TearDown() override {
    owner.DestroyWindow();
    // The site values are shared by the whole process, so an edition switched on by one test must
    // not reach the next.
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // A first-generation box 200 x 30 with the search icon; the delete image given or the default.
  void MakeFirst(CUSearchTextInput& box, bool givenDelete) {
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &owner, 90));
    box.Setup(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
              GetSkinImagePath("form_select_box_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15,
              GetSkinImagePath("icon_search_normal.png"), GetSkinImagePath("icon_search_active.png"),
              GetSkinImagePath("icon_search_normal.png"), QStringLiteral("검색"),
              givenDelete ? GetSkinImagePath("btn_search_del.png") : CString(), 42, CString());
  }
  // A second-generation box of the same 200 x 30 size. It takes its command id through
  // m_commandId, 43 here against 42 for the first generation, so a clear message tells which box
  // sent it.
  void MakeSecond(CUSearchTextInput2& box) {
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 80), &owner, 91));
    box.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 15, 0, FALSE, 255, 1, FALSE, RGB(255, 255, 255),
                   FALSE);
    box.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 5);
    box.SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 8);
    box.m_commandId = 43;
  }
  // The inner window's rectangle in the frame's client coordinates, so it can be compared with the
  // box's own m_iconRect, m_deleteRect and the like.
  static CRect InnerPlace(CWnd& frame, CWnd& inner) {
    CRect place;
    inner.GetWindowRect(&place);
    frame.ScreenToClient(&place);
    return place;
  }

  RecordingWnd owner;
};

TEST_F(SearchBoxTest, EnterAsksForASearchAndNeverReachesTheEdit) {
  CUSearchTextInput first;
  MakeFirst(first, true);
  CUSearchTextInput2 second;
  MakeSecond(second);
  // Both generations must answer alike, so one loop drives them; `box` is the object's address,
  // which the search request carries in wParam.
  struct Case {
    CWnd* inner;
    WPARAM box;
  } cases[] = {{&first.InnerEdit(), reinterpret_cast<WPARAM>(&first)},
               {&second.InnerEdit(), reinterpret_cast<WPARAM>(&second)}};
  for (const Case& c : cases) {
    // Reports of the previous box are dropped, otherwise the count of exactly one request would
    // fail on the second round.
    owner.Clear();
    c.inner->SetFocus();
    SendKey(c.inner->GetWidget(), Qt::Key_A, "a");
    EXPECT_FALSE(owner.Of(UM_EDIT_CHANGED).empty()) << "typing is the edit's own report";
    SendKey(c.inner->GetWidget(), Qt::Key_Return, "\r");
    const auto asked = owner.Of(UM_SEARCH_REQUEST);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wParam, c.box);
    EXPECT_TRUE(owner.Of(UM_EDIT_ENTER).empty());
    // The text is still the typed letter: Enter neither changed nor emptied it.
    CString text;
    c.inner->GetWindowText(text);
    EXPECT_EQ(text, QStringLiteral("a"));
  }
}

TEST_F(SearchBoxTest, GivenDeleteButtonEmptiesAndPostsTheCommandId) {
  CUSearchTextInput box;
  MakeFirst(box, true);
  box.SetText(QStringLiteral("김"));
  // The button rectangles are read only after a paint, here and in the tests below.
  skintest::Picture(box);
  ASSERT_FALSE(box.m_deleteRect.IsRectEmpty());
  // The box is 200 wide and the button ends 5 pixels before its right edge, at 195.
  EXPECT_EQ(box.m_deleteRect.right, 200 - 5);
  owner.Clear();
  Press(box, box.m_deleteRect.CenterPoint());
  EXPECT_TRUE(box.GetText().isEmpty());
  EXPECT_FALSE(owner.Of(UM_EDIT_CHANGED).empty());
  const auto cleared = owner.Of(UM_SEARCH_CLEARED);
  ASSERT_EQ(cleared.size(), 1u);
  // wParam is the command id given to Setup and lParam the window handle, unlike the search
  // request, whose wParam is the object's address.
  EXPECT_EQ(cleared[0].wParam, 42u);
  EXPECT_EQ(cleared[0].lParam, static_cast<LPARAM>(box.GetSafeHwnd()));

  owner.Clear();
  Press(box, box.m_iconRect.CenterPoint());
  ASSERT_EQ(owner.Of(UM_SEARCH_REQUEST).size(), 1u) << "the icon asks for a search";
  EXPECT_EQ(InnerPlace(box, box.InnerEdit()).left, 16 + 10) << "left margin: icon width + 10";
}

TEST_F(SearchBoxTest, DefaultDeleteButtonShowsOnlyWithTextAndPostsNothing) {
  CUSearchTextInput box;
  MakeFirst(box, false);
  // The picture without text is the reference: the delete rectangle is empty now, and the same
  // area must look different once text is there.
  const QImage empty = skintest::Picture(box);
  EXPECT_TRUE(box.m_deleteRect.IsRectEmpty());
  box.SetText(QStringLiteral("김"));
  const QImage typed = skintest::Picture(box);
  ASSERT_FALSE(box.m_deleteRect.IsRectEmpty());
  const CRect d = box.m_deleteRect;
  EXPECT_NE(empty.copy(d.left, d.top, d.Width(), d.Height()), typed.copy(d.left, d.top, d.Width(), d.Height()));
  owner.Clear();
  Press(box, d.CenterPoint());
  EXPECT_TRUE(box.GetText().isEmpty());
  // Neither clear message goes out; only the text is emptied. The notice belongs to a box with a
  // given image or to the icon-right edition.
  EXPECT_TRUE(owner.Of(UM_SEARCH_CLEARED).empty());
  EXPECT_TRUE(owner.Of(UM_SEARCH_CLEARED_SITE).empty());
}

TEST_F(SearchBoxTest, IconRightEditionLaysOutAndCountsAndPostsItsOwnClear) {
  // Both values are set before the box exists, so that creation, layout and painting all see the
  // same edition.
  qv::SiteValues().Set(&SiteEditionValues::searchIconRightAndDeleteNotice, true);
  qv::SiteValues().Set(&SiteEditionValues::searchBoxDrawsCount, true);
  CUSearchTextInput box;
  MakeFirst(box, false);
  box.SetCounter(3, 30);
  box.SetText(QStringLiteral("김"));
  const QImage shot = skintest::Picture(box);
  // With the icon gone from the left, only the plain 10 pixel margin remains, against 26 in the
  // other layout.
  EXPECT_EQ(InnerPlace(box, box.InnerEdit()).left, 10);
  EXPECT_LT(InnerPlace(box, box.InnerEdit()).right, box.m_deleteRect.left - 27 - 20) << "room for the counter";
  EXPECT_EQ(box.m_iconRect.right, 200 - 5) << "the icon at the right";
  // The 16 pixel icon spans 179 to 195, and the delete button ends at 200 - 16 - 9 = 175, four
  // pixels before it.
  EXPECT_EQ(box.m_deleteRect.right, 200 - 16 - 9);
  bool blue = false, black = false;
  // The scan covers the 30 pixel height up to 27 pixels before the delete button. The typed text
  // is black too, so black counts only right of x = 60, past the single typed character.
  for (int x = 0; x < box.m_deleteRect.left - 27; ++x)
    for (int y = 0; y < 30; ++y) {
      const QColor c = shot.pixelColor(x, y);
      blue = blue || (c.blue() > 150 && c.red() < 60);
      black = black || (c.red() < 40 && c.green() < 40 && c.blue() < 40 && x > 60);
    }
  EXPECT_TRUE(blue) << "the count in blue";
  EXPECT_TRUE(black) << "the limit in black";
  owner.Clear();
  Press(box, box.m_deleteRect.CenterPoint());
  // This edition reports the clear with its own message instead of the usual one, even though no
  // delete image was given.
  EXPECT_EQ(owner.Of(UM_SEARCH_CLEARED_SITE).size(), 1u);
  EXPECT_TRUE(owner.Of(UM_SEARCH_CLEARED).empty());
}

TEST_F(SearchBoxTest, SecondGenerationMagnifierAndClear) {
  CUSearchTextInput2 box;
  MakeSecond(box);
  // Focus comes before the text because the clear button needs both; the spins let each change
  // settle before the picture is taken.
  box.InnerEdit().SetFocus();
  wndtest::Spin(20);
  box.SetText(QStringLiteral("김"));
  wndtest::Spin(20);
  skintest::Picture(box);
  // The magnifier shows its second look while the box holds text, and goes back to index 0 once
  // the text is cleared and the box painted again.
  EXPECT_EQ(box.m_magnifierIndex, 1);
  ASSERT_FALSE(box.m_magnifierRect.IsRectEmpty());
  EXPECT_EQ(box.m_magnifierRect.right, 200 - 8);
  ASSERT_FALSE(box.m_clearRect.IsRectEmpty()) << "the clear button while focused with text";
  // From left to right the edit, the clear button and the magnifier follow one another without
  // overlap.
  EXPECT_LT(box.m_clearRect.right, box.m_magnifierRect.left);
  EXPECT_LE(InnerPlace(box, box.InnerEdit()).right, box.m_clearRect.left);

  owner.Clear();
  Press(box, box.m_magnifierRect.CenterPoint());
  // The owner's list is not emptied between the two presses; the request and the clear are
  // different messages, so each count stands by itself.
  EXPECT_EQ(owner.Of(UM_SEARCH_REQUEST).size(), 1u);
  Press(box, box.m_clearRect.CenterPoint());
  EXPECT_TRUE(box.GetText().isEmpty());
  const auto cleared = owner.Of(UM_SEARCH_CLEARED);
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0].wParam, 43u);
  skintest::Picture(box);
  EXPECT_EQ(box.m_magnifierIndex, 0);
}

}  // namespace
