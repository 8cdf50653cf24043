// The first-generation search results' row format: the SEARCH style's fields grouped
// into lines as the Client.ini switches rearrange them, the formats with their
// placeholders, the company shown with the department, and what a row of a user
// whose information is not public holds.
#include <gtest/gtest.h>

#include <memory>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "platform/draw/memory_dc.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "support/fixed_font.h"
#include "ui/skin/style_mgr.h"
#include "ui/list/list_fixture.h"
#include "users/pickers/search_result_check_box.h"

namespace {

// Writes switches into Client.ini, then builds a search layout or a list and reads the result back
// as text lines, cell texts or counted pixels. Set also drops the cached settings, so the next
// layout or list sees the new value; switches are therefore set before the list is made. MakeList
// gives an empty list and the tests add their own rows. TearDown blanks the switches and restores
// the site values, so no test inherits the setup of another.
class SearchLayoutTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    ASSERT_TRUE(parent_.Make(400, 400));
  }
  // The list goes first, so none is alive while the switches change. The base TearDown comes last
  // because Set still writes through the fixture's folders.
  void TearDown() override {
    list_.reset();
    for (const char* key : {"SEARCH_ADD_COMPANY", "SEARCH_ADD_COMPANY_VALUE", "USE_SEARCH_RESULT_SHOW_PHONE"})
      Set("CLIENT", key, "");
    Set("TREE", "USE_DISP_WORK", "");
    Set("TREE", "USE_USER_INFO_PUBLIC", "");
    qv::SiteValues().Set(savedSite_);
    qvtest::SkinnedUiTest::TearDown();
  }
  // Writing the file is not enough, since values already read are cached; the cache has to be
  // cleared with every write.
  void Set(const char* section, const char* key, const QString& value) {
    folders_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }
  // The lines as "type:format" entries joined by " ", one text per line.
  static std::vector<std::string> Lines(const SEARCH_LAYOUT& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
      QStringList items;
      for (const SEARCH_LAYOUT_ITEM& item : line) items << QString::number(item.type) + ":" + item.format;
      lines.push_back(items.join(" ").toStdString());
    }
    return lines;
  }
  // Each call destroys the previous list, so references to it or into its layout end there.
  CSearchResultCheckBox& MakeList() {
    list_ = std::make_unique<CSearchResultCheckBox>();
    EXPECT_TRUE(list_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                              RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
    list_->OnInitialUpdate();
    return *list_;
  }

  SiteEditionValues savedSite_;
  listtest::RecordingParent parent_;
  std::unique_ptr<CSearchResultCheckBox> list_;
};

TEST_F(SearchLayoutTest, TheSwitchesRearrangeTheStylesFields) {
  struct Case {
    const char* what;
    const char* section;
    const char* key;
    std::vector<std::string> lines;
    bool singleLine;
  };
  // The company puts its placeholder before the department, and the phone joins the second line.
  // The duty moves the department to the front of the first line and leaves phone and duty on the
  // second. Only the untouched style keeps singleLine false.
  const Case cases[] = {
      {"the style as it is", "", "", {"0:[NAME] 1:[POSITION]", "2:[PART]"}, false},
      {"the company", "CLIENT", "SEARCH_ADD_COMPANY", {"0:[NAME] 1:[POSITION]", "2:[ADD] [PART]"}, true},
      {"the phone", "CLIENT", "USE_SEARCH_RESULT_SHOW_PHONE", {"0:[NAME] 1:[POSITION]", "2:[PART] 4:/ [PHONE]"}, true},
      {"the duty", "TREE", "USE_DISP_WORK", {"2:[PART] 0:[NAME] 1:[POSITION]", "4:[PHONE] 8:/ [WORK]"}, true},
  };
  // Stays set for all the cases; it shows only in the one that turns the company on.
  Set("CLIENT", "SEARCH_ADD_COMPANY_VALUE", "본사,연구소,공장");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty section marks the case that changes no switch.
    if (*c.section != 0) Set(c.section, c.key, "Y");
    const SEARCH_LAYOUT layout = BuildSearchLayout(drawStyleSearch());
    EXPECT_EQ(Lines(layout), c.lines);
    EXPECT_EQ(layout.singleLine, c.singleLine);
    // Switched off again so that each case differs from the plain style by one switch only.
    if (*c.section != 0) Set(c.section, c.key, "N");
  }
  Set("TREE", "USE_DISP_WORK", "Y");
  const SEARCH_LAYOUT work = BuildSearchLayout(drawStyleSearch());
  EXPECT_EQ(work.lines[1][1].source, "10");  // the duty comes from the eleventh field
  // With the duty on, the first item of the first line is the department, and it is drawn bold.
  EXPECT_EQ(work.lines[0][0].font.bold, 1);
}

TEST_F(SearchLayoutTest, TheCompanyOfAnIdByItsMark) {
  struct Case {
    const char* id;
    const char* companies;
    const char16_t* company;
  };
  // The marks b, y and d pick the first, second and third name. Empty entries do not count: in
  // "본사,,연구소,공장" the third name is 공장. An id without a mark has no company, and with only two
  // names even b, which would be the first, finds none.
  const Case cases[] = {{"kim@b", "본사,연구소,공장", u"본사"}, {"kim@y", "본사,연구소,공장", u"연구소"},
                        {"kim@d", "본사,,연구소,공장", u"공장"},  {"kim", "본사,연구소,공장", u""},
                        {"kim@b", "본사,연구소", u""}};
  for (const Case& c : cases)
    EXPECT_EQ(SearchCompanyOf(c.id, c.companies), QString::fromUtf16(c.company)) << c.id << " " << c.companies;
}

// Hidden information never enters the row: every field but the name shows "****".
// The department shows its company, or keeps the mark when the value names fewer
// than three.
TEST_F(SearchLayoutTest, RowsOfHiddenUsersAndTheCompanyMark) {
  Set("TREE", "USE_USER_INFO_PUBLIC", "Y");
  Set("CLIENT", "SEARCH_ADD_COMPANY", "Y");
  Set("CLIENT", "SEARCH_ADD_COMPANY_VALUE", "본사,연구소,공장");
  User open, hidden;
  // The mark y selects the second company, so the department of this user reads "연구소 개발팀".
  open.id = "lee@y";
  open.info = QStringLiteral(u"이서연#대리#개발팀#02-123");
  open.infoPublic = 1;
  hidden.id = "park";
  hidden.info = QStringLiteral(u"박지훈#사원#영업팀#02-456");
  hidden.infoPublic = 0;
  for (const User& user : {open, hidden}) CDBEmulator::GetInstance().Directory().PutUser(user);
  CSearchResultCheckBox& list = MakeList();
  list.AddUserRow(open, "1");
  list.AddUserRow(hidden, "2");
  // The first item of the second line is the department. Neither it nor the list may be used after
  // MakeList is called again below.
  const SEARCH_LAYOUT_ITEM& part = list.Layout().lines[1][0];
  EXPECT_EQ(list.ShownText(0, part), QStringLiteral(u"연구소 개발팀"));
  EXPECT_EQ(list.GetItemText(1, CSearchResultCheckBox::kName), QStringLiteral(u"박지훈"));
  for (int column : {CSearchResultCheckBox::kPosition, CSearchResultCheckBox::kPart, CSearchResultCheckBox::kPhone})
    EXPECT_EQ(list.GetItemText(1, column), "****") << column;
  EXPECT_EQ(list.GetItemText(0, CSearchResultCheckBox::kPhone), "02-123");

  Set("CLIENT", "SEARCH_ADD_COMPANY_VALUE", "본사,연구소");
  CSearchResultCheckBox& few = MakeList();
  few.AddUserRow(open, "1");
  // Two names are too few, so the placeholder stays in the text as it is.
  EXPECT_EQ(few.ShownText(0, few.Layout().lines[1][0]), QStringLiteral(u"[ADD] 개발팀"));
}

// With the style's keyword highlight on, a row records the columns that hold the
// search keyword and draws the keyword in the keyword colour; a hidden user's row
// records none, and with the highlight off nothing is recorded or coloured.
TEST_F(SearchLayoutTest, TheKeywordIsRecordedAndDrawnInItsColour) {
  CStyleMgr& styles = GETSINGLE(CStyleMgr);
  if (styles.GetDrawStyleAs<drawStyleSearch>("SEARCH") == nullptr) styles.LoadStyles();
  drawStyleSearch* style = styles.GetDrawStyleAs<drawStyleSearch>("SEARCH");
  ASSERT_NE(style, nullptr);
  // The style is shared by everything that draws, so the old switch is kept and put back at the
  // end.
  const int saved = style->headerMetrics[1];
  Set("TREE", "USE_USER_INFO_PUBLIC", "Y");
  User kim, hidden;
  kim.id = "kim";
  // The keyword 민 occurs in the name, the position and the department, so the bits are 1 + 2 + 4 =
  // 7.
  kim.info = QStringLiteral(u"김민수#민원팀장#민원실");
  kim.infoPublic = 1;
  hidden.id = "park";
  // This name holds the keyword too, so a result of 0 comes from the hidden information and not
  // from a missing match.
  hidden.info = QStringLiteral(u"박민수#사원#영업팀");
  hidden.infoPublic = 0;
  for (const User& user : {kim, hidden}) CDBEmulator::GetInstance().Directory().PutUser(user);
  // Draws one row into a memory image and counts the pixels that equal the keyword colour exactly.
  // Blended edge pixels do not count, so callers test only for none or some. Columns left of 60
  // are skipped, so the start of the row cannot add to the count.
  auto keywordPixels = [](CSearchResultCheckBox& list, int row) {
    CImageDC dc(400, 50);
    list.DrawRow(nullptr, &dc, row, 0, 0, 400, 50, FALSE, FALSE, FALSE);
    const QImage image = dc.TakeImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 60; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(0, 117, 203) ? 1 : 0;
    return count;
  };
  struct Case {
    int highlight;
    const char* kimBits;
  };
  for (const Case c : {Case{1, "7"}, Case{0, "0"}}) {
    SCOPED_TRACE(c.highlight);
    // Set before the list is made and the rows are added, because the match bits are stored in the
    // row.
    style->headerMetrics[1] = c.highlight;
    CSearchResultCheckBox& list = MakeList();
    // The keyword comes before the rows for the same reason: each row is matched against it when
    // it is added.
    list.SetHighlightKeyword(QStringLiteral(u"민"), 0);
    list.AddUserRow(kim, "1");
    list.AddUserRow(hidden, "2");
    EXPECT_EQ(list.GetItemText(0, CSearchResultCheckBox::kMatchBits), c.kimBits);  // name, position, department
    EXPECT_EQ(list.GetItemText(1, CSearchResultCheckBox::kMatchBits), "0");
    EXPECT_EQ(keywordPixels(list, 0) > 0, c.highlight != 0);
    EXPECT_EQ(keywordPixels(list, 1), 0);
  }
  style->headerMetrics[1] = saved;
}

}  // namespace
