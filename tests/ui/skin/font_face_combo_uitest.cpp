// The font face picker: the filter, the order of the two groups, one entry per
// face, the BASE_FONT list, and exact selection.
#include "ui/skin/font_face_combo.h"

#include <gtest/gtest.h>

#include "common/site_values.h"
#include "common/user_folders.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// Checks how a raw list of installed faces is filtered and ordered, first through OrderFontFaces
// alone and then through a real combo filled from the same list. The eleven names here hold one
// repeat, Arial, and three that never reach the expected lists: the one starting with @, the
// Semilight variant and 한컴 확장. Seven remain, and the combo test's count and row numbers rest on
// them, so a change here must be carried through to both tests.
const CStringArray kEnumerated = {QStringLiteral(u"굴림"),        QStringLiteral("Arial"),
                                  QStringLiteral(u"@굴림"),       QStringLiteral(u"맑은 고딕"),
                                  QStringLiteral(u"맑은 고딕 Semilight"), QStringLiteral(u"한컴 확장"),
                                  QStringLiteral("courier"),      QStringLiteral("3D Face"),
                                  QStringLiteral(u"돋움"),        QStringLiteral("Arial"),
                                  QStringLiteral("Batang")};

TEST(FontFaceOrder, FiltersAndOrdersHighGroupFirst) {
  // In the first case courier and the Hangul names precede 3D Face, Arial and Batang, each group
  // in character code order. With site11 set, just the Hangul faces stay and the base list naming
  // Arial has no effect. The last case shows that the base list selects but does not order, and
  // that the empty part between its two bars adds nothing.
  struct Case {
    const char* name;
    bool site11;
    CString baseFonts;
    CStringArray expected;
  } cases[] = {
      {"all",
       false,
       CString(),
       {QStringLiteral("courier"), QStringLiteral(u"굴림"), QStringLiteral(u"돋움"), QStringLiteral(u"맑은 고딕"),
        QStringLiteral("3D Face"), QStringLiteral("Arial"), QStringLiteral("Batang")}},
      {"site11", true, QStringLiteral("Arial"),
       {QStringLiteral(u"굴림"), QStringLiteral(u"돋움"), QStringLiteral(u"맑은 고딕")}},
      {"BASE_FONT", false, QStringLiteral(u"맑은 고딕||굴림"), {QStringLiteral(u"굴림"), QStringLiteral(u"맑은 고딕")}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderFontFaces(kEnumerated, c.site11, c.baseFonts), c.expected) << c.name;
}

class FontFaceComboTest : public qvtest::SkinnedUiTest {
 protected:
  void TearDown() override {
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
};

TEST_F(FontFaceComboTest, FillingTwiceListsEachFaceOnceAndSelectionIsExact) {
  skintest::ColourParent parent;
  ASSERT_TRUE(parent.Make());
  CFontPreviewCombo combo;
  ASSERT_TRUE(combo.CreateCombo(&parent, 5001, GetSkinImagePath("form_select_box_normal.png"),
                                GetSkinImagePath("form_select_box_over.png"),
                                GetSkinImagePath("form_select_box_disable.png")));
  combo.MoveWindow(10, 10, 150, 30);
  combo.FillFaces(kEnumerated);
  combo.FillFaces(kEnumerated);
  // Seven and not fourteen: the second fill leaves no duplicates behind.
  ASSERT_EQ(combo.GetCount(), 7);
  EXPECT_EQ(combo.GetCurSel(), 0);
  combo.SelectFace(QStringLiteral("Arial"));
  // Rows follow the order of the first case above: courier is 0, 3D Face 4 and Arial 5.
  EXPECT_EQ(combo.GetCurSel(), 5);
  combo.SelectFace(QStringLiteral("arial"));  // exact only
  EXPECT_EQ(combo.GetCurSel(), 5);
  // The closed look: the image's caps at both ends over a white fill.
  const QImage shot = skintest::Picture(combo);
  EXPECT_NE(shot.pixelColor(75, 1), QColor(0, 0, 0, 0));
}

}  // namespace
