// The drop-down list over real windows: stepping, the menu it offers (driven
// through the menu hook) and what it paints.
#include "ui/skin/drop_down_list.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "platform/menu.h"
#include "platform/window/window_test_util.h"
#include "support/fixed_font.h"
#include "ui/skin/skin_menu.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

using wndtest::RecordingWnd;

namespace {

// Drives a skinned drop-down list that is a child of a recording popup, and judges it by its
// current selection, by the UM_DROPDOWN_SELECTED messages its owner receives and by the pixels it
// paints. Input arrives as step messages or as a mouse press that opens the menu, where a hook
// stands in for the user. Each check clears the owner's record, acts, then spins the event loop so
// that posted messages arrive before they are counted. The menu hook, the menu effect switch and
// the site values live outside the fixture, so teardown resets them.
class DropDownListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(owner.CreatePopup(QStringLiteral("QvDropOwner"), 320, 120));
    owner.ShowWindow(SW_SHOW);
    // The rectangle gives a list of 200 x 30, and the pixel positions and widths in the tests
    // below are worked out from that size.
    ASSERT_TRUE(list.Create(QString(), WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &owner, 79));
    // One flat grey, so a pixel of another colour in a grab must come from the selected item.
    skin = skintest::WriteStrip(folders_.CustomSkinDir(), QStringLiteral("dd_normal.png"),
                                {QColor(200, 200, 200)}, 30, 30);
    hover = skintest::WriteStrip(folders_.CustomSkinDir(), QStringLiteral("dd_hover.png"),
                                 {QColor(150, 150, 220)}, 30, 30);
    list.SetSkin(skin, hover, hover, 13, RGB(0, 0, 0));
  }
  void TearDown() override {
    // The menu test's hook captures locals of the test body by reference, and they are gone by
    // now, so it must not stay installed.
    qv::SetPopupMenuHook(nullptr);
    qv::SetNoMenuEffect(false);
    list.DestroyWindow();
    owner.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  std::vector<wndtest::Received> Selections() const { return owner.Of(UM_DROPDOWN_SELECTED); }

  RecordingWnd owner;
  CUDropDownList list;
  CString skin, hover;
};

TEST_F(DropDownListTest, StepsPostEverySelectionAndStopAtTheLast) {
  struct Case {
    // With no selection both directions land on row 0. The ends differ: PREVIOUS at row 0 stays
    // there and still posts 0, while NEXT at row 2, the last, posts nothing.
    int start;  // -1: none
    UINT message;
    int selected;
    int posted;  // -1: nothing
  } cases[] = {
      {-1, UM_DROPDOWN_NEXT, 0, 0},     {0, UM_DROPDOWN_NEXT, 1, 1},     {2, UM_DROPDOWN_NEXT, 2, -1},
      {-1, UM_DROPDOWN_PREVIOUS, 0, 0}, {0, UM_DROPDOWN_PREVIOUS, 0, 0}, {2, UM_DROPDOWN_PREVIOUS, 1, 1},
  };
  for (const char* text : {"가", "나", "다"}) list.AddItem(QString::fromUtf8(text), QString::fromUtf8(text));
  for (const Case& c : cases) {
    // Written straight into the member, so placing the start row does not run the code being
    // tested.
    list.m_curSel = c.start;
    owner.Clear();
    list.SendMessage(c.message, 0, 0);
    wndtest::Spin(20);
    EXPECT_EQ(list.GetCurSel(), c.selected) << c.start << " " << c.message;
    const auto posted = Selections();
    if (c.posted < 0) {
      EXPECT_TRUE(posted.empty()) << c.start;
      continue;
    }
    ASSERT_EQ(posted.size(), 1u) << c.start;
    EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(c.posted));
    EXPECT_EQ(posted[0].lParam, reinterpret_cast<LPARAM>(&list));
    CString shown;
    list.GetWindowText(shown);
    EXPECT_EQ(shown, list.GetItemText(c.selected));
  }
}

TEST_F(DropDownListTest, MenuOffersPicturesAndSwatchesUnlessMenuEffectsAreOff) {
  const CString picture = GetSkinImagePath(QStringLiteral("icon_status_online.png"));
  list.AddItem(QStringLiteral("a"), QStringLiteral("보통"));
  list.AddImageItem(picture, QStringLiteral("온라인"));
  list.AddColourItem(QStringLiteral("red"), RGB(255, 0, 0));
  std::vector<QString> texts;
  int rowWidth = 0;
  QPoint at;
  QImage iconRow, swatchRow;
  // The second pass starts with row 2 already selected and picks it again, so it also shows that
  // choosing the current item still posts a selection.
  for (bool plain : {false, true}) {
    qv::SetNoMenuEffect(plain);
    texts.clear();
    // The hook has to measure and grab the menu before it triggers an action, and it appends to
    // texts, which is why that list is cleared on each pass.
    qv::SetPopupMenuHook([&](QMenu* menu) {
      const QImage picture = menu->grab().toImage();
      iconRow = picture.copy(menu->actionGeometry(menu->actions().at(1)));
      swatchRow = picture.copy(menu->actionGeometry(menu->actions().at(2)));
      rowWidth = menu->actionGeometry(menu->actions().at(0)).width();
      at = menu->geometry().topLeft();
      for (QAction* action : menu->actions()) texts.push_back(action->text());
      // Command 1002 is the third item, as the selection of row 2 checked below shows.
      qv::FindMenuAction(menu, 1002)->trigger();
    });
    owner.Clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(list.GetWidget()->mapToGlobal(QPoint(5, 5))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.GetWidget(), &press);
    wndtest::Spin(20);
    EXPECT_EQ(list.GetCurSel(), 2);
    ASSERT_EQ(Selections().size(), 1u);
    if (plain) {
      // Without menu effects the items are plain captions, and the colour item has an empty one.
      EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("보통"), QStringLiteral("온라인"), QString()}));
    } else {
      EXPECT_EQ(rowWidth, 200 - 22);
      CRect area;
      list.GetWindowRect(&area);
      EXPECT_EQ(at, QPoint(area.left, area.bottom));
      // The crop covers x 20 to 31 of the row, where the picture is expected. Its pixel farthest
      // from white must be clearly green, by more than 40 over red and blue.
      const QColor dot = skintest::FarthestFrom(iconRow.copy(20, 0, 12, 25), QColor(255, 255, 255));
      EXPECT_TRUE(dot.green() > dot.red() + 40 && dot.green() > dot.blue() + 40)
          << "the item's green picture leads its row: " << dot.name().toStdString();
      EXPECT_EQ(skintest::At(swatchRow, 30, 12), QColor(255, 0, 0)) << "the colour item is a swatch";
    }
  }
}

TEST_F(DropDownListTest, PaintsTheSkinAloneThenTheSelection) {
  QImage before = skintest::Picture(list);
  // Getting the grey itself back as the farthest colour means that no pixel differs from it.
  EXPECT_EQ(skintest::FarthestFrom(before, QColor(200, 200, 200)), QColor(200, 200, 200)) << "only the skin";
  list.AddColourItem(QStringLiteral("red"), RGB(255, 0, 0));
  list.AddItem(QStringLiteral("t"), QStringLiteral("글자"));
  list.SetCurSel(0);
  QImage swatch = skintest::Picture(list);
  EXPECT_EQ(skintest::At(swatch, 3, 3), QColor(255, 0, 0));
  // This is (167, 26), near the swatch's lower right corner. The next check, at x 169, must be
  // grey again, so the swatch ends between the two.
  EXPECT_EQ(skintest::At(swatch, 200 - 33, 30 - 4), QColor(255, 0, 0));
  EXPECT_EQ(skintest::At(swatch, 200 - 31, 15), QColor(200, 200, 200)) << "the swatch leaves the arrow";
  list.SetCurSel(1);
  QImage text = skintest::Picture(list);
  EXPECT_NE(skintest::FarthestFrom(text.copy(10, 0, 60, 30), QColor(200, 200, 200)), QColor(200, 200, 200))
      << "the caption from the left margin";
}

}  // namespace
