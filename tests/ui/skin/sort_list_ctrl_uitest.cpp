// The sortable report list and the self-drawn header over the platform's report
// list, offscreen with the generated skin: ordinal sorting that carries each row's
// data, the arrow right of the sorted title found by its pixels, and the header's
// bold blue titles.
#include "ui/skin/sort_list_ctrl.h"

#include <QHeaderView>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "ui/list/list_fixture.h"

namespace {

// Pixels of the arrow picture (the skin's accent blue) in a header section.
struct Ink {
  // Zero means that no arrow was found; the edges below then still hold their start values and are
  // not coordinates.
  int count = 0;
  // The minimums start above and the maximums below the coordinates of the pictures used here, so
  // the first matching pixel sets all four.
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  int topRowSpan = 0, bottomRowSpan = 0;
};

// Grey and black have equal channels and fail the first condition. Text in RGB(0, 80, 195) would
// pass both, so this suits the plain header but not the one with blue titles.
bool IsArrowBlue(QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > 120; }

// First finds the box around the blue pixels, then measures the box's top and bottom rows, whose
// widths tell which way the arrow points. The section has to lie inside the picture.
Ink ArrowInk(const QImage& header, const RECT& section) {
  Ink ink;
  for (int y = section.top; y < section.bottom; ++y)
    for (int x = section.left; x < section.right; ++x) {
      if (!IsArrowBlue(header.pixel(x, y))) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  // Counts from the first to the last blue pixel of a row, both included and gaps with them:
  // columns 10 to 14 give 5.
  auto span = [&](int y) {
    int first = -1, last = -1;
    for (int x = section.left; x < section.right; ++x)
      if (IsArrowBlue(header.pixel(x, y))) {
        if (first < 0) first = x;
        last = x;
      }
    return first < 0 ? 0 : last - first + 1;
  };
  if (ink.count > 0) {
    ink.topRowSpan = span(ink.top);
    ink.bottomRowSpan = span(ink.bottom);
  }
  return ink;
}

class SortListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(parent_.Make(400, 300));
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &parent_, 10));
    list_.InsertColumn(0, "Name", LVCFMT_LEFT, 180);
    list_.InsertColumn(1, "Dept", LVCFMT_LEFT, 180);
    // Together with the data 100 to 104 each row can be recognised after sorting: "A" goes with
    // "w" and 103, "B" with "z" and 101. The two equal "b" rows differ in the second column.
    const char* names[] = {"b", "B", "a", "A", "b"};
    const char* depts[] = {"x", "z", "y", "w", "v"};
    for (int i = 0; i < 5; ++i) {
      list_.InsertItem(i, names[i]);
      list_.SetItemText(i, 1, depts[i]);
      list_.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
    }
  }
  void TearDown() override {
    list_.DestroyWindow();
    parent_.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Reads the texts in the present row order, so a whole sort result can be compared at once.
  CStringArray Column(int column) const {
    CStringArray texts;
    for (int i = 0; i < list_.GetItemCount(); ++i) texts.append(list_.GetItemText(i, column));
    return texts;
  }
  QImage HeaderPicture() {
    QWidget* header = list_.GetHeaderCtrl()->GetWidget();
    // At least 400 wide, so both columns of 180 (360 together) are inside the picture whose pixels
    // get read.
    header->resize(header->sizeHint().width() > 400 ? header->sizeHint().width() : 400, header->sizeHint().height());
    return header->grab().toImage();
  }
  RECT Section(int column) {
    RECT rect;
    list_.GetHeaderCtrl()->GetItemRect(column, &rect);
    return rect;
  }

  listtest::RecordingParent parent_;
  CSortListCtrl list_;
};

TEST_F(SortListTest, SortsByCharacterCodesAndCarriesEachRowsData) {
  list_.SortColumn(0, TRUE, FALSE);
  // The codes are 65 and 66 for "A" and "B", 97 and 98 for "a" and "b". An order by language would
  // put "a" and "A" side by side.
  EXPECT_EQ(Column(0), (CStringArray{"A", "B", "a", "b", "b"})) << "upper case first";
  EXPECT_EQ(list_.GetItemData(0), 103u);
  EXPECT_EQ(list_.GetItemText(0, 1), QStringLiteral("w")) << "the row moves whole";
  list_.SortColumn(0, FALSE, FALSE);
  EXPECT_EQ(Column(0), (CStringArray{"b", "b", "a", "B", "A"}));
  list_.SortColumn(1, TRUE, FALSE);
  EXPECT_EQ(Column(1), (CStringArray{"v", "w", "x", "y", "z"}));
  // "z" came in with row 1, so its data 101 is now in the last row.
  EXPECT_EQ(list_.GetItemData(4), 101u);
  EXPECT_EQ(list_.GetSortColumn(), -1) << "no arrow asked for";
}

TEST_F(SortListTest, TheArrowStandsRightOfTheSortedTitleAndMovesWithTheSort) {
  // The baseline without a sort: titles and background hold no pixel that counts as arrow ink, so
  // later counts come from the arrow alone.
  EXPECT_EQ(ArrowInk(HeaderPicture(), Section(0)).count, 0);
  list_.SortColumn(0, TRUE, TRUE);
  const Ink up = ArrowInk(HeaderPicture(), Section(0));
  ASSERT_GT(up.count, 4);
  // "Name" takes 4 * 8 = 32 pixels in the fixed face, so ink beyond that cannot lie over the
  // title.
  EXPECT_GT(up.left, Section(0).left + 4 * 8) << "right of the 4-character title";
  EXPECT_LE(up.right - up.left, 14);
  EXPECT_LT(up.topRowSpan, up.bottomRowSpan) << "pointing up";
  EXPECT_EQ(ArrowInk(HeaderPicture(), Section(1)).count, 0);

  list_.SortColumn(0, FALSE, TRUE);
  const Ink down = ArrowInk(HeaderPicture(), Section(0));
  ASSERT_GT(down.count, 4);
  EXPECT_GT(down.topRowSpan, down.bottomRowSpan) << "pointing down";

  list_.SortColumn(1, TRUE, TRUE);
  EXPECT_EQ(ArrowInk(HeaderPicture(), Section(0)).count, 0) << "the first column lost its arrow";
  EXPECT_GT(ArrowInk(HeaderPicture(), Section(1)).count, 4);
  EXPECT_EQ(list_.GetSortColumn(), 1);
}

TEST_F(SortListTest, TheHeaderDrawsItsTitlesBoldBlueAndCentred) {
  // The list takes ownership of the new header; the plain pointer kept here is good as long as the
  // list holds that header.
  auto* header = static_cast<CHeaderCtrlEx*>(list_.SetHeaderCtrl(std::make_unique<CHeaderCtrlEx>()));
  // The picture has to come first: painting is what moves the item's text into Titles and leaves
  // the item itself empty.
  const QImage picture = HeaderPicture();
  EXPECT_EQ(header->Titles().at(0), QStringLiteral("Name"));
  EXPECT_TRUE(header->GetItemText(0).isEmpty()) << "the system draws the item without its title";
  // The title's blue ink sits around the middle of the section.
  const RECT first = Section(0);
  int left = 1 << 20, right = -1, blue = 0;
  for (int y = first.top; y < first.bottom; ++y)
    for (int x = first.left; x < first.right; ++x) {
      const QRgb pixel = picture.pixel(x, y);
      // The full title colour passes all three limits (195 > 150, 0 < 60, 80 < 120), while pale
      // edge pixels mixed with a light background fail on red.
      if (qBlue(pixel) > 150 && qRed(pixel) < 60 && qGreen(pixel) < 120) {
        ++blue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  ASSERT_GT(blue, 10) << "RGB(0, 80, 195) text";
  const int middle = (first.left + first.right) / 2;
  // Compares the midpoint of the ink with that of the section; the 4 pixels allow for blank space
  // inside the outer letters.
  EXPECT_NEAR((left + right) / 2, middle, 4);

  // A title set later is taken over at the next paint; an empty one keeps the last.
  header->SetItemText(1, "Team");
  HeaderPicture();
  EXPECT_EQ(header->Titles().at(1), QStringLiteral("Team"));
  // By this paint the header has emptied the item's text again. Taking that empty text over would
  // lose "Team", so an empty text has to mean no change.
  HeaderPicture();
  EXPECT_EQ(header->Titles().at(1), QStringLiteral("Team"));
}

}  // namespace
