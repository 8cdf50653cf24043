// The skinned dialog and the labels: centring on the parent, the template's own
// buttons never showing, the button places of both looks, dragging by a free point,
// the initial-focus hook; the label's line breaks, alignment, background; the
// transparent static and its double click.
#include "ui/skin/skin_dialog.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "support/fixed_font.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// Drives real dialogs and labels with window messages and checks the resulting rectangles, state
// and pixels. SkinDialogTest loads the fixed font before a test and puts the site values back
// after it, so a test can switch the dialog's look by setting a value before it constructs the
// dialog. Button positions are compared in the dialog's own client coordinates, while the dialog's
// place is compared in screen coordinates. LabelTest builds on the same fixture and adds a parent
// filled with one known colour, against which backgrounds can be told apart.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Counts the focus hook instead of passing it on, so the base class's own choice of initial focus
// does not run in this dialog.
class FocusDialog : public CUSkinDialog {
 public:
  using CUSkinDialog::CUSkinDialog;
  int focusCalls = 0;
  void SetInitialFocus() override { ++focusCalls; }
};

// A visible popup without an owner, so the rectangle given to Make is in screen coordinates and
// the centring can be worked out from it.
class Parent : public CWnd {
 public:
  BOOL Make(const CRect& r) {
    return CreateEx(0, QStringLiteral("QvDialogParent"), QStringLiteral("p"), WS_POPUP | WS_VISIBLE, r, nullptr, 0);
  }
};

class SkinDialogTest : public qvtest::SkinnedUiTest {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test measures text or layout with
  // some other font.
  void SetUp() override { ASSERT_TRUE(qvtest::LoadFixedFont()); }
  void TearDown() override {
    // Restores the defaults so that a look chosen by one test does not carry over into the next.
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Turns the control's screen rectangle into its parent's client coordinates, so the result does
  // not depend on where the dialog stands. The control must have a parent, because GetParent() is
  // dereferenced.
  static CRect Place(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    w.GetParent()->ScreenToClient(&r);
    return r;
  }
};

TEST_F(SkinDialogTest, CentredOnTheParentWithOnlyItsOwnButtons) {
  Parent parent;
  ASSERT_TRUE(parent.Make(CRect(100, 100, 500, 400)));
  FocusDialog dialog(200, 100, &parent, RGB(255, 255, 255), QStringLiteral(u"이름 변경"), TRUE);
  ASSERT_TRUE(dialog.Create(IDD_SKIN_DIALOG, &parent));
  QCoreApplication::processEvents();
  CRect r;
  dialog.GetWindowRect(&r);
  // The parent is 400 x 300 at (100, 100). Left is 100 + (400 - 200) / 2 = 200 and top is 100 +
  // (300 - 100) / 2 = 200.
  EXPECT_EQ(r, CRect(200, 200, 400, 300));
  EXPECT_EQ(dialog.GetWindowText().toStdString(), "이름 변경");
  // The template's buttons still exist as windows and are only hidden; the pointer is asserted
  // first because the next line dereferences it.
  ASSERT_NE(dialog.GetDlgItem(IDOK), nullptr);
  EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowVisible());
  EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowVisible());
  EXPECT_EQ(dialog.focusCalls, 1) << "the initial focus is set after showing";
  // Normal look: close 20 x 20 at 27 from the right, 7 from the top; OK and Cancel 60 x 30.
  EXPECT_EQ(Place(dialog.CloseButton()), CRect(173, 7, 193, 27));
  // The pair is centred on x = 100 with a gap of 10: OK ends at 95 and Cancel starts at 105. Both
  // end at 89, which is 11 above the lower edge.
  EXPECT_EQ(Place(dialog.OkButton()), CRect(35, 59, 95, 89));
  EXPECT_EQ(Place(dialog.CancelButton()), CRect(105, 59, 165, 89));
  EXPECT_EQ(dialog.OkButton().GetText().toStdString(), "확인");
  dialog.DestroyWindow();
}

TEST_F(SkinDialogTest, PopupLookPlacesButtonsAtTheirImageSizes) {
  // Set before the dialog is constructed, so that both construction and creation see the popup
  // look.
  qv::SiteValues().Set(&SiteEditionValues::popupStyle, 1);
  Parent parent;
  ASSERT_TRUE(parent.Make(CRect(100, 100, 500, 400)));
  CUSkinDialog dialog(300, 160, &parent, RGB(255, 255, 255), QStringLiteral("t"), FALSE);
  ASSERT_TRUE(dialog.Create(IDD_SKIN_DIALOG, &parent));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.GetTitleHeight(), 31);
  // pop_btn_top_close.png frames are 26 x 26; pop_btn_blue/gray.png 72 x 28.
  EXPECT_EQ(Place(dialog.CloseButton()), CRect(273, 2, 299, 28));
  // Worked out, this is (73, 111, 145, 139): the image size of 72 x 28, 5 left of the middle at
  // 150 and 21 above the bottom. Cancel mirrors it, starting at 155.
  EXPECT_EQ(Place(dialog.OkButton()), CRect(150 - 72 - 5, 160 - 28 - 21, 150 - 5, 160 - 21));
  EXPECT_EQ(Place(dialog.CancelButton()), CRect(155, 111, 227, 139));
  dialog.DestroyWindow();
}

TEST_F(SkinDialogTest, DraggedByAnyFreePoint) {
  Parent parent;
  ASSERT_TRUE(parent.Make(CRect(100, 100, 500, 400)));
  CUSkinDialog dialog(200, 100, &parent, RGB(255, 255, 255), QStringLiteral("t"), FALSE);
  ASSERT_TRUE(dialog.Create(IDD_SKIN_DIALOG, &parent));
  dialog.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 50));
  ASSERT_TRUE(dialog.IsDragging());
  dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(130, 70));  // the pointer moved by (30, 20)
  // The dialog has followed the pointer by now, so the same screen point is again (100, 50) in
  // client coordinates. The centred dialog started at (200, 200), which gives (230, 220).
  dialog.SendMessage(WM_LBUTTONUP, 0, At(100, 50));
  CRect r;
  dialog.GetWindowRect(&r);
  EXPECT_EQ(r.TopLeft(), CPoint(230, 220));
  EXPECT_FALSE(dialog.IsDragging());
  dialog.DestroyWindow();
}

TEST_F(SkinDialogTest, CloseOkAndCancelEndTheDialog) {
  Parent parent;
  ASSERT_TRUE(parent.Make(CRect(100, 100, 500, 400)));
  // Each command gets a fresh dialog, because handling it destroys the window; a cleared m_hWnd is
  // the proof, and no DestroyWindow call follows.
  for (UINT command : {ID_DIALOG_OK, ID_DIALOG_CANCEL}) {
    CUSkinDialog dialog(200, 100, &parent, RGB(255, 255, 255), QStringLiteral("t"), FALSE);
    ASSERT_TRUE(dialog.Create(IDD_SKIN_DIALOG, &parent));
    dialog.SendMessage(WM_COMMAND, command, 0);
    EXPECT_EQ(dialog.m_hWnd, 0u) << command;
  }
}

// ---- labels ------------------------------------------------------------------------------

class LabelTest : public SkinDialogTest {
 protected:
  // A failed font load returns only from the base SetUp, so the parent is still made here before
  // gtest skips the body.
  void SetUp() override {
    SkinDialogTest::SetUp();
    ASSERT_TRUE(parent.Make(300, 100));
  }
  skintest::ColourParent parent;
};

TEST_F(LabelTest, OnlyTheTwoSpellingsOfTheBreakTag) {
  CUSkinLabel label;
  ASSERT_TRUE(label.CreateLabel(CRect(0, 0, 200, 60), &parent, 0xFFFFFFFF, 0xFF000000, 12, 0, FALSE,
                                QString::fromLatin1(qvtest::kFixedFace)));
  label.SetText(QStringLiteral("a<BR>b<br>c<Br>d"));
  // The match is on exact case: <BR> and <br> each become a carriage return and line feed, while
  // the mixed <Br> stays as plain text.
  EXPECT_EQ(label.GetText().toStdString(), "a\r\nb\r\nc<Br>d");
}

TEST_F(LabelTest, AlignmentThreeIsCentred) {
  struct Case {
    int alignment;
    int expectedSide;  // -1 left, 0 centred, 1 right
  } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 0}};
  for (const Case& c : cases) {
    CUSkinLabel label;
    ASSERT_TRUE(label.CreateLabel(CRect(0, 0, 200, 30), &parent, 0xFFFFFFFF, 0xFF000000, 16, c.alignment, FALSE,
                                  QString::fromLatin1(qvtest::kFixedFace)));
    label.SetText(QStringLiteral("ab"));
    const QImage shot = skintest::Picture(label);
    // Finds the leftmost and rightmost columns holding a dark pixel, which is the extent of the
    // black text on white. Both stay -1 if nothing was drawn, and the assertion below catches
    // that.
    int first = -1, last = -1;
    for (int x = 0; x < shot.width(); ++x)
      for (int y = 0; y < shot.height(); ++y)
        if (shot.pixelColor(x, y).lightness() < 128) {
          if (first < 0) first = x;
          last = x;
        }
    ASSERT_GE(first, 0) << c.alignment;
    const int middle = (first + last) / 2;
    // The label is 200 wide, so its centre is 100. A text middle from 80 to 120 counts as centred,
    // which leaves room for the side bearings of the letters.
    const int side = middle < 80 ? -1 : middle > 120 ? 1 : 0;
    EXPECT_EQ(side, c.expectedSide) << "alignment " << c.alignment;
  }
}

TEST_F(LabelTest, BackColourUntilTheParentSendsItsBackground) {
  CUSkinLabel label;
  ASSERT_TRUE(label.CreateLabel(CRect(10, 10, 110, 40), &parent, 0xFF000000, 0xFFFFFFFF, 12, 0, FALSE,
                                QString::fromLatin1(qvtest::kFixedFace)));
  EXPECT_EQ(skintest::At(skintest::Picture(label), 95, 25), QColor(0, 0, 0)) << "opaque black by default";
  CClientDC dc(&parent);
  dc.FillSolidRect(0, 0, 300, 100, RGB(0, 128, 0));
  // The message carries a bare address, so the pointer is converted to CDC* first; the address
  // must be that of the CDC part of the object.
  label.SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)), 0);
  EXPECT_TRUE(label.IsBackgroundCaptured());
  EXPECT_EQ(skintest::At(skintest::Picture(label), 95, 25), QColor(0, 128, 0));
}

TEST_F(LabelTest, TransparentStaticShowsTheParentUntilAColourIsSet) {
  CStaticTrans text;
  ASSERT_TRUE(text.Create(QString(), WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 5));
  // The parent is grabbed rather than the static, so the picture shows both together. Point (50,
  // 20) lies inside the static, which covers 10 to 110 by 10 to 40.
  const QImage through = parent.GetWidget()->grab().toImage();
  EXPECT_EQ(through.pixelColor(50, 20), parent.fill);
  text.SetBackColour(RGB(200, 10, 10));
  const QImage coloured = parent.GetWidget()->grab().toImage();
  EXPECT_EQ(coloured.pixelColor(50, 20), QColor(200, 10, 10));
  text.SendMessage(WM_LBUTTONDBLCLK, 0, At(5, 5));
  EXPECT_EQ(parent.Of(UM_TRANS_DBLCLK).size(), 1u);
}

}  // namespace
