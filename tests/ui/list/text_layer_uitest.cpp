// The cell text layer: lines and boxes, emoticon pictures, links, keyword marks,
// the mouse selection and opening links with the user's values.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "common/site_values.h"
#include "platform/draw/memory_dc.h"
#include "ui/list/list_fixture.h"
#include "ui/list/text_layer.h"

namespace {

struct BoxRow {
  CRect rect;
  const char16_t* text;
  bool picture;
};

class TextLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    listtest::RegisterTestEmoticons(folders_.ProgramDir());
    qv::SetLinkOpener([this](const CString& url) { opened_.push_back(url); });
  }
  void TearDown() override {
    qv::SetLinkOpener(nullptr);
    qv::SiteValues().Set(&SiteEditionValues::upperCaseKeywordMatch, false);
    qv::SiteValues().Set(&SiteEditionValues::extraLinkHostPrefix, CString());
  }
  // A layer over (0, 0, width, 200) with the fixed font, links and keywords on.
  std::unique_ptr<UTextLayer> Layer(const CString& text, int width = 200, BOOL compact = FALSE,
                                    const CString& keyword = CString()) {
    auto layer = std::make_unique<UTextLayer>(RGB(255, 255, 255), compact);
    layer->SetFont(listtest::FixedFont());
    layer->SetRect(0, 0, width, 200);
    layer->EnableLinkDetection(TRUE);
    layer->EnableKeywordHighlight(TRUE);
    layer->SetKeyword(keyword);
    layer->SetRawText(text);
    layer->SetText(text);
    layer->LayoutAndDraw(&dc_, 0);
    return layer;
  }
  static void ExpectBoxes(const UTextLayer& layer, const std::vector<BoxRow>& expected) {
    const auto& boxes = layer.Boxes();
    ASSERT_EQ(boxes.size(), expected.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(boxes[i].rect, expected[i].rect);
      EXPECT_EQ(boxes[i].text, QString::fromUtf16(expected[i].text));
      EXPECT_EQ(boxes[i].picture != FALSE, expected[i].picture);
    }
  }
  static std::vector<int> KeywordStarts(const UTextLayer& layer) {
    std::vector<int> starts;
    for (const UTextLayerStyle& mark : layer.Marks())
      if (mark.keyword == 1) starts.push_back(mark.position);
    return starts;
  }

  qvtest::ProgramFolders folders_;
  CImageDC dc_{400, 300, RGB(255, 255, 255)};
  std::vector<CString> opened_;
};

TEST_F(TextLayerTest, LinesBreakOnlyAtLineFeedsAndBoxesCoverTheText) {
  ExpectBoxes(*Layer("ab\ncd\nef"), {{CRect(0, -3, 16, 20), u"ab\n", false},
                                      {CRect(0, 20, 16, 43), u"cd\n", false},
                                      {CRect(0, 43, 16, 66), u"ef", false}});
  ExpectBoxes(*Layer("ab\ncd", 200, TRUE), {{CRect(0, 0, 16, 20), u"ab\n", false}, {CRect(0, 20, 16, 40), u"cd", false}});
  // An inner empty line keeps a space's height; a wide line is cut at the right edge.
  ExpectBoxes(*Layer("a\n\nb"), {{CRect(0, -3, 8, 20), u"a\n", false},
                                 {CRect(0, 20, 8, 43), u" \n", false},
                                 {CRect(0, 43, 8, 66), u"b", false}});
  ExpectBoxes(*Layer("abcdefghij", 40), {{CRect(0, -3, 40, 20), u"abcdefghij", false}});
  // An empty text keeps what was shown.
  auto layer = Layer("kept");
  layer->SetText("");
  EXPECT_EQ(layer->GetText(), "kept");
}

TEST_F(TextLayerTest, EmoticonCodesBecomePictureBoxes) {
  ExpectBoxes(*Layer("x/smile//wink/y"), {{CRect(0, -3, 8, 30), u"x", false},
                                          {CRect(8, -3, 38, 30), u"/smile/", true},
                                          {CRect(38, -3, 38, 30), u"", false},
                                          {CRect(38, -3, 68, 30), u"/wink/", true},
                                          {CRect(68, -3, 76, 30), u"y", false}});
  ExpectBoxes(*Layer("/smile/a/wink/"), {{CRect(0, -3, 0, 30), u"", false},
                                         {CRect(0, -3, 30, 30), u"/smile/", true},
                                         {CRect(30, -3, 38, 30), u"a", false},
                                         {CRect(38, -3, 68, 30), u"/wink/", true},
                                         {CRect(68, -3, 68, 30), u"", false}});
  // A name outside the table stays text, and its closing slash opens no new pair.
  ExpectBoxes(*Layer("/nope/smile/"), {{CRect(0, -3, 96, 20), u"/nope/smile/", false}});
  // A picture line is at least the emoticon size high, also with an unpaired slash after it.
  ExpectBoxes(*Layer("/smile/a/b\nc"), {{CRect(0, -3, 0, 30), u"", false},
                                        {CRect(0, -3, 30, 30), u"/smile/", true},
                                        {CRect(30, -3, 54, 30), u"a/b\n", false},
                                        {CRect(0, 30, 8, 53), u"c", false}});
  // The picture itself: drawn at the emoticon size.
  dc_.FillSolidRect(0, 0, 400, 300, RGB(255, 255, 255));
  Layer("/smile/");
  EXPECT_EQ(dc_.GetPixel(15, 15), RGB(255, 255, 0));
  EXPECT_EQ(dc_.GetPixel(31, 15), RGB(255, 255, 255));
}

TEST_F(TextLayerTest, LinksByTheirEndingsWithExactCase) {
  struct LinkCase {
    const char* text;
    std::vector<std::pair<int, int>> links;
  };
  const LinkCase cases[] = {
      {"go www.site.co.kr now", {{3, 17}}},
      {"WWW.SITE.COM HTTP://X", {}},
      {"see http://example.com/a\nbc/d", {{4, 29}}},  // a bare line feed stays in the word
      {"a.com\r\nb.net", {{0, 6}, {7, 12}}},         // a line feed after a return separates
      {"plain words only", {}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto layer = Layer(c.text);
    std::vector<std::pair<int, int>> found;
    for (const ULinkLayer& link : layer->Links()) found.emplace_back(link.start, link.end);
    EXPECT_EQ(found, c.links);
  }
  auto off = std::make_unique<UTextLayer>(RGB(255, 255, 255), FALSE);
  off->SetText("www.site.com");
  EXPECT_TRUE(off->Links().empty());
  off->SetFont(listtest::FixedFont());
  off->LayoutAndDraw(&dc_, 0);
  EXPECT_FALSE(off->IsOverLink(&dc_, 4, 5));
}

TEST_F(TextLayerTest, TheIntranetHostCountsOnlyWhenConfigured) {
  EXPECT_TRUE(Layer("intra.corp/page")->Links().empty());
  qv::SiteValues().Set(&SiteEditionValues::extraLinkHostPrefix, CString("intra."));
  ASSERT_EQ(Layer("see intra.corp/page")->Links().size(), 1u);
}

TEST_F(TextLayerTest, KeywordMarksNeverOverlap) {
  EXPECT_EQ(KeywordStarts(*Layer("abab", 200, FALSE, "ab")), (std::vector<int>{0, 2}));
  EXPECT_EQ(KeywordStarts(*Layer("aaa", 200, FALSE, "aa")), (std::vector<int>{0}));
  EXPECT_EQ(KeywordStarts(*Layer("say hello", 200, FALSE, "HELLO")), std::vector<int>{});
  EXPECT_EQ(KeywordStarts(*Layer("say hello", 200, FALSE, "")), std::vector<int>{});
  qv::SiteValues().Set(&SiteEditionValues::upperCaseKeywordMatch, true);
  EXPECT_EQ(KeywordStarts(*Layer("say hello", 200, FALSE, "HELLO")), (std::vector<int>{4}));
  // Marks stay sorted with one mark per position: "abab" has 0 (start), 2 (end and start), 4 (end).
  qv::SiteValues().Set(&SiteEditionValues::upperCaseKeywordMatch, false);
  auto layer = Layer("abab", 200, FALSE, "ab");
  ASSERT_EQ(layer->Marks().size(), 3u);
  EXPECT_EQ(layer->Marks()[1].position, 2);
  EXPECT_EQ(layer->Marks()[1].keyword, 1);
  // The highlight shows behind the matched letters only.
  EXPECT_EQ(dc_.GetPixel(1, 1), layer->KeywordColour());
}

TEST_F(TextLayerTest, DraggingEitherWaySelectsTheSameCharacters) {
  auto forwards = Layer("abcdefgh");
  forwards->OnMouseDown(&dc_, 12, 5);  // on 'b'
  EXPECT_EQ(forwards->OnMouseMove(&dc_, 36, 5), "bcde");
  auto backwards = Layer("abcdefgh");
  backwards->OnMouseDown(&dc_, 36, 5);  // on 'e'
  EXPECT_EQ(backwards->OnMouseMove(&dc_, 12, 5), "bcde");
  EXPECT_TRUE(backwards->HasSelection());
  for (const auto* layer : {forwards.get(), backwards.get()}) {
    std::vector<std::pair<int, short>> selection;
    for (const UTextLayerStyle& mark : layer->Marks())
      if (mark.selection != -1) selection.emplace_back(mark.position, mark.selection);
    EXPECT_EQ(selection, (std::vector<std::pair<int, short>>{{1, 1}, {5, 0}}));
  }
  // The selection survives a new text; a click clears it.
  backwards->SetText("abcdefgh");
  EXPECT_TRUE(backwards->HasSelection());
  backwards->ClearSelectionAndRedraw(&dc_);
  EXPECT_FALSE(backwards->HasSelection());
  EXPECT_EQ(backwards->SelectionAnchor(), -1);
}

TEST_F(TextLayerTest, CharFromPointCountsBoxesAndPictures) {
  auto layer = Layer("ab/smile/cd\nxyz");
  EXPECT_EQ(layer->CharFromPoint(&dc_, 3, 5), 1);    // on 'a': the position after it
  EXPECT_EQ(layer->CharFromPoint(&dc_, 20, 5), 9);   // on the picture: after its code
  EXPECT_EQ(layer->CharFromPoint(&dc_, 58, 5), 11);  // on 'd'
  EXPECT_EQ(layer->CharFromPoint(&dc_, 9, 40), 14);  // second line, on 'y'
  EXPECT_EQ(layer->CharFromPoint(&dc_, 300, 150), 15);
}

TEST_F(TextLayerTest, SelectedPicturesGetAnOverlayThatANewPressRemoves) {
  auto layer = Layer("a/smile/b");
  layer->OnMouseDown(&dc_, 2, 5);
  layer->OnMouseMove(&dc_, 42, 5);  // over 'b': 'a', the picture and 'b'
  layer->LayoutAndDraw(&dc_, 0);
  const COLORREF overlaid = dc_.GetPixel(20, 15);
  EXPECT_NE(overlaid, RGB(255, 255, 0));
  EXPECT_GT(GetBValue(overlaid), 50);
  layer->OnMouseDown(&dc_, 2, 5);
  EXPECT_EQ(dc_.GetPixel(20, 15), RGB(255, 255, 0));
  EXPECT_FALSE(layer->HasSelection());
  // Select-all marks the text but puts no overlay on pictures.
  layer->ClearSelection();
  layer->SelectAll();
  layer->LayoutAndDraw(&dc_, 0);
  EXPECT_EQ(dc_.GetPixel(20, 15), RGB(255, 255, 0));
  EXPECT_EQ(dc_.GetPixel(1, 1), UTextLayer::kSelectionColour);
}

TEST_F(TextLayerTest, OpenedLinksCarryTheUsersValuesAndNoLineFeeds) {
  SetMyUserId("kim");
  SetMyName(QStringLiteral(u"김철수"));
  auto layer = Layer("go www.a.co.kr/?u=<USER_ID>&n=<USER_NAME>&e=<ENC_ID> x\r\nhttp://b.net/p\nage");
  EXPECT_FALSE(layer->OpenLinkAt(&dc_, 4, 5));  // on "go"
  EXPECT_TRUE(layer->OpenLinkAt(&dc_, 40, 5));
  EXPECT_TRUE(layer->OpenLinkAt(&dc_, 20, 30));
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_TRUE(opened_[0].startsWith(QStringLiteral(u"http://www.a.co.kr/?u=kim&n=김철수&e="))) << opened_[0].toStdString();
  const CString enciphered = opened_[0].mid(opened_[0].indexOf("&e=") + 3);
  EXPECT_FALSE(enciphered.isEmpty());
  EXPECT_FALSE(enciphered.contains('<'));
  EXPECT_NE(enciphered, "kim");
  EXPECT_EQ(opened_[1], "http://b.net/page");
  EXPECT_EQ(qv::PrepareLinkForOpening("ftp.site.com"), "http://ftp.site.com");
  SetMyUserId(CString());
  SetMyName(CString());
}

}  // namespace
