// The shared drawing routines by pixels: edge fills in GDI and GDI+, the call
// notice layout, text with inline skin pictures, spaced text and menu lookup.
#include "ui/skin/draw_routines.h"

#include <QImage>
#include <gtest/gtest.h>

#include <map>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "platform/draw/memory_dc.h"
#include "support/fixed_font.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skinned_test.h"

namespace {

// Picture compares colours exactly, so these three must stay distinct.
constexpr COLORREF kBack = RGB(0, 0, 255);
constexpr COLORREF kFill = RGB(255, 255, 255);
constexpr COLORREF kEdge = RGB(255, 0, 0);

// Which pixels of a 12 x 12 picture are edge, fill and untouched, as a picture of
// characters: 'E' edge, '.' fill, ' ' untouched.
std::string Picture(CImageDC& dc) {
  // A blended colour is neither edge nor fill and comes out as a blank, so an antialiased or
  // half-pixel line fails the comparison. The two spare rows and columns show any drawing beyond
  // the 10 x 10 rectangle.
  std::string out;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      out += c == kEdge ? 'E' : c == kFill ? '.' : ' ';
    }
    out += '\n';
  }
  return out;
}

std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* row : rows) out += std::string(row) + "\n";
  return out;
}

// The edges lie inside the rectangle: the bottom line is row 9 of a shape 10 high, not row 10.
const std::string kTopAndBottom = Rows({"EEEEEEEEEE  ", "..........  ", "..........  ", "..........  ",
                                        "..........  ", "..........  ", "..........  ", "..........  ",
                                        "..........  ", "EEEEEEEEEE  ", "            ", "            "});
const std::string kOutline = Rows({"EEEEEEEEEE  ", "E........E  ", "E........E  ", "E........E  ",
                                   "E........E  ", "E........E  ", "E........E  ", "E........E  ",
                                   "E........E  ", "EEEEEEEEEE  ", "            ", "            "});
const std::string kLeftOnly = Rows({"E.........  ", "E.........  ", "E.........  ", "E.........  ",
                                    "E.........  ", "E.........  ", "E.........  ", "E.........  ",
                                    "E.........  ", "E.........  ", "            ", "            "});

TEST(DrawRoutines, EdgeFillsInBothForms) {
  CBrush brush(kFill);
  CPen pen(PS_SOLID, 1, kEdge);
  const Gdiplus::SolidBrush plusBrush(Gdiplus::Color(255, 255, 255, 255));
  const Gdiplus::Pen plusPen(Gdiplus::Color(255, 255, 0, 0));
  struct Case {
    int edges;
    const std::string* expected;
  } cases[] = {{EDGE_TOP | EDGE_BOTTOM, &kTopAndBottom}, {EDGE_ALL, &kOutline}, {EDGE_LEFT, &kLeftOnly}};
  for (const Case& c : cases) {
    CImageDC gdi(12, 12, kBack);
    EXPECT_EQ(FillRectWithEdges(&gdi, 0, 0, 10, 10, &brush, c.edges, &pen), 10);
    EXPECT_EQ(Picture(gdi), *c.expected) << "GDI edges " << c.edges;

    CImageDC plus(12, 12, kBack);
    {
      // The Graphics lives in its own block so that its drawing is finished before the pixels are
      // read.
      Gdiplus::Graphics graphics(&plus);
      EXPECT_EQ(FillRectWithEdgesPlus(&graphics, 0, 0, 10, 10, &plusBrush, c.edges, &plusPen), 10);
    }
    EXPECT_EQ(Picture(plus), *c.expected) << "GDI+ edges " << c.edges;
  }
  // No pen: a plain fill, whatever the flags.
  CImageDC plain(12, 12, kBack);
  FillRectWithEdges(&plain, 0, 0, 10, 10, &brush, EDGE_ALL, nullptr);
  EXPECT_EQ(plain.GetPixel(0, 0), kFill);
  // Right and bottom are exclusive, so (10, 10) is the first pixel the fill leaves alone.
  EXPECT_EQ(plain.GetPixel(10, 10), kBack);
}

class NoticeLayoutTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // The reader looks in config_ at the time of each call, so a test can change an entry midway.
    // It captures this fixture, which is why TearDown has to replace it before the fixture is
    // gone.
    SetConfigTableAccess(ConfigTableAccess{[this](const CString& key, const CString& absent) {
                                             auto it = config_.find(key);
                                             return it == config_.end() ? absent : it->second;
                                           },
                                           [](const CString&, const CString&) { return 0; }});
    // Ini values are cached beyond a single test, so the cache is emptied before and after;
    // otherwise a HIDE_USER_PHOTO from an earlier case could still be answered.
    ClearIniValueCache();
    // Starting from an empty text lets a test conclude that no notice was drawn when
    // LastNoticeText is still empty.
    ResetLastNoticeText();
    // Em 16: 'a' is 8 pixels wide, lines are 20 high.
    font_ = GETSINGLE(CGdiMgr).GetFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, qvtest::kFixedFace);
  }
  void TearDown() override {
    SetConfigTableAccess(ConfigTableAccess{});
    ClearIniValueCache();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }

  // Draws the text as a notice and returns the picture.
  QImage DrawNotice(const CString& text, Gdiplus::StringAlignment lineAlignment, int height = 60) {
    CImageDC dc(300, 120, RGB(255, 255, 255));
    {
      Gdiplus::Graphics graphics(&dc);
      Gdiplus::StringFormat format;
      format.SetLineAlignment(lineAlignment);
      const Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
      // The last argument selects the notice layout. With false in its place the same function
      // remembers no notice text, as the one-line test below shows.
      DrawStringWithGdiInRect(&graphics, text, font_, CRect(0, 0, 290, height), &format, &black, nullptr, false,
                              true);
    }
    return dc.Image();
  }

  std::map<CString, CString> config_;
  CUFont* font_ = nullptr;
};

// Ink is anything darker than mid grey, so the faint rim of a smoothed letter does not count. An
// empty picture gives -1, which also fails a check for a minimum row.
int FirstInkedRow(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) return y;
  return -1;
}

TEST_F(NoticeLayoutTest, NoticeWrapsAtTheConfiguredWidthOrItsFallBack) {
  // Both an empty width and "0" fall back to 280, or to 250 for the small notice. Only whole
  // characters fit: 260 / 8 is 32.5 and gives 32, 230 / 8 gives 28, 180 / 8 gives 22 and 185 / 8
  // gives 23.
  struct Case {
    const char* width;
    bool smallNotice;
    const char* hidePhoto;
    int firstLine;
  } cases[] = {
      {"", false, "N", 32},     // 280 - 5 - 15 = 260: 32 characters of 8
      {"0", false, "N", 32},
      {"0", true, "N", 28},     // 250 - 5 - 15 = 230
      {"200", false, "N", 22},  // 200 - 5 - 15 = 180
      {"0", false, "Y", 23},    // no photo: no gap, but 80 more on every measure: 265 - 80
  };
  for (const Case& c : cases) {
    config_["CALL_NOTICE_WIDTH"] = c.width;
    folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", c.hidePhoto);
    // Has to come after the ini entry is written and before the drawing, or the layout would use
    // the previous case's photo setting.
    ClearIniValueCache();
    qv::SiteValues().With([&](SiteEditionValues& v) { v.phone.smallCallNotice = c.smallNotice; });
    // The rectangle is 290 wide and would take 36 characters, so the expected counts can only come
    // from the configured measure. The text has no spaces, which forces the break inside the word.
    DrawNotice(CString(40, 'a'), Gdiplus::StringAlignmentNear);
    const CString expected = CString(c.firstLine, 'a') + '\n' + CString(40 - c.firstLine, 'a');
    EXPECT_EQ(LastNoticeText(), expected) << "width '" << c.width << "' small " << c.smallNotice << " hide "
                                          << c.hidePhoto;
  }
}

TEST_F(NoticeLayoutTest, ContentPrefixIsDroppedAndTheTextKeptLow) {
  const QImage picture = DrawNotice("[CONTENT]ab", Gdiplus::StringAlignmentCenter, 80);
  EXPECT_EQ(LastNoticeText(), "ab");
  // A line of 20 centred in a height of 80 would start at row 30. Ink from row 45 on shows that
  // the text was moved down.
  EXPECT_GE(FirstInkedRow(picture), 45);
}

TEST_F(NoticeLayoutTest, LowRectangleOutsideNoticesDrawsOneLine) {
  CImageDC dc(100, 40, RGB(255, 255, 255));
  {
    Gdiplus::Graphics graphics(&dc);
    const Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    // A height of 30 has room for one line of 20 but not for two, which is what makes this
    // rectangle low.
    DrawStringWithGdiInRect(&graphics, "aaaa\nbbbb", font_, CRect(0, 0, 100, 30), nullptr, &black, nullptr, false,
                            false);
  }
  // One line of 20 pixels: nothing below it, and no notice remembered.
  const QImage image = dc.Image();
  for (int x = 0; x < 100; ++x) EXPECT_EQ(qGray(image.pixel(x, 25)), 255) << x;
  EXPECT_EQ(LastNoticeText(), "");
}

class PictureTextTest : public qvtest::SkinnedUiTest {
 protected:
  static void WriteSquare(const QString& path, QRgb colour) {
    QImage square(10, 10, QImage::Format_ARGB32);
    square.fill(colour);
    // The save is asserted because a missing file would otherwise show up later as a wrong colour
    // in the drawing test.
    ASSERT_TRUE(square.save(path, "PNG"));
  }
  COLORREF DrawPieces(const CStringArray& pieces, int x, int y) {
    CImageDC dc(60, 20, RGB(255, 255, 255));
    {
      Gdiplus::Graphics graphics(&dc);
      const Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
      CUFont* font = GETSINGLE(CGdiMgr).GetFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, qvtest::kFixedFace);
      DrawTextWithImages(&graphics, pieces, font, CRect(0, 0, 60, 20), nullptr, &black, true);
    }
    return dc.GetPixel(x, y);
  }
};

TEST_F(PictureTextTest, PictureTagsComeFromTheCustomFolderFirst) {
  ASSERT_TRUE(qvtest::LoadFixedFont());
  WriteSquare(folders_.SkinDir() + "tag_test.png", qRgb(0, 0, 255));
  // The picture sits after the text "ab" (16 pixels), centred in the 20-pixel band.
  EXPECT_EQ(DrawPieces({"ab", "!IMG:tag_test.png!"}, 20, 10), RGB(0, 0, 255));
  EXPECT_EQ(DrawPieces({"ab", "!IMG:tag_test.png!"}, 20, 2), RGB(255, 255, 255));
  // The blue file of the same name stays in the skin folder and has already been drawn, so red
  // proves both that the custom folder wins and that the earlier picture is not simply reused.
  WriteSquare(folders_.CustomSkinDir() + "tag_test.png", qRgb(255, 0, 0));
  EXPECT_EQ(DrawPieces({"!IMG:tag_test.png!"}, 5, 10), RGB(255, 0, 0));
}

TEST(DrawRoutines, ShadowedStringsHaveAWhiteCopyOnePixelDownRight) {
  ASSERT_TRUE(qvtest::LoadFixedFont());
  const Gdiplus::Font font(qvtest::kFixedFace, 16, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  const Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
  // Both entry points, the point form and the rectangle form, have to give the same shadow.
  for (const bool inRect : {false, true}) {
    // Mid grey lets the white copy and the black text both stand out; on a white ground the shadow
    // would be invisible.
    CImageDC dc(40, 30, RGB(128, 128, 128));
    {
      Gdiplus::Graphics graphics(&dc);
      if (inRect) {
        DrawShadowedStringInRect(&graphics, "a", &font, Gdiplus::RectF(5, 5, 30, 20), nullptr, &black);
      } else {
        DrawShadowedString(&graphics, "a", &font, Gdiplus::PointF(5, 5), nullptr, &black);
      }
    }
    // The lowest, rightmost inked pixel belongs to the shadow, and the text is on top.
    int lastX = -1, lastY = -1, dark = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        if (c == RGB(128, 128, 128)) continue;
        if (GetRValue(c) < 64) ++dark;
        // Keeps the last inked pixel in reading order. A copy moved one pixel right and down
        // reaches a row lower than the text, so that pixel can only be the shadow's.
        if (y > lastY || (y == lastY && x > lastX)) lastX = x, lastY = y;
      }
    ASSERT_GE(lastY, 0) << inRect;
    EXPECT_GT(GetRValue(dc.GetPixel(lastX, lastY)), 150) << inRect;  // lighter than the grey
    EXPECT_GT(dark, 0) << inRect;
  }
}

TEST(DrawRoutines, SpacedCentredTextIsNarrowedToItsWidth) {
  ASSERT_TRUE(qvtest::LoadFixedFont());
  CImageDC dc(100, 20, RGB(255, 255, 255));
  CFont font;
  font.CreateFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, qvtest::kFixedFace);
  dc.SelectObject(&font);
  CRect rect(0, 0, 100, 20);
  // The rectangle is passed by reference and comes back cut to the text. Three characters have two
  // gaps between them, none after the last: 24 + 2 * 2 = 28, and (100 - 28) / 2 = 36 is the left
  // side.
  DrawTextSpaced(&dc, "abc", rect, DT_CENTER | DT_SINGLELINE, 2);
  EXPECT_EQ(rect, CRect(36, 0, 64, 20));  // 24 pixels of text and two gaps of 2
  // The extra spacing is a setting of the device context, so it must be back at 0 or the next text
  // drawn there would be spaced as well.
  EXPECT_EQ(dc.GetTextCharacterExtra(), 0);
}

TEST(DrawRoutines, MenuItemsAreFoundByTextFromEitherEnd) {
  CMenu menu;
  menu.CreatePopupMenu();
  // Every item gets the same command id, 1, so the results below can only be positions.
  for (const char* text : {"대화", "쪽지", "전화 걸기", "보기", "휴대전화 걸기"}) menu.AppendMenu(MF_STRING, 1, text);
  // The separator has no text and sits at position 5, where a search from the end meets it first
  // and has to pass over it.
  menu.AppendMenu(MF_SEPARATOR);
  // Part of a caption is enough for a match. The text occurs at positions 2 and 4, and the flag
  // decides which end the search starts from and so which of the two is returned.
  EXPECT_EQ(FindMenuItemByText(&menu, "전화", true), 2);
  EXPECT_EQ(FindMenuItemByText(&menu, "전화", false), 4);
  EXPECT_EQ(FindMenuItemByText(&menu, "없음", true), -1);
}

}  // namespace
