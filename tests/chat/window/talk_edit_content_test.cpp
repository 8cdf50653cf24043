// How the chat-text edit reads a line: its kind, the attachment's halves, the channel
// font tag, the file-type icon and the emoticon tokens.
#include <gtest/gtest.h>

#include "chat/window/talk_edit_content.h"

namespace {

TEST(TalkEditContent, KindsAndAttachmentHalves) {
  const struct {
    CString content;
    int kind;
    CString sizePart;
    CString path;
  } cases[] = {
      {"hello /smile/", kTalkEditText, "", ""},
      {"ATTACH://300:200//home/kim/a.png", kTalkEditPicture, "300:200", "/home/kim/a.png"},
      {"P_ATTACH://30:20/x.png", kTalkEditPicture, "30:20", "x.png"},
      {"C_ATTACH://2048/report.doc", kTalkEditFile, "2048", "report.doc"},
      {"C_ATTACH://12:3/x.png", kTalkEditPicture, "12:3", "x.png"},
      {"ATTACH://:5/a", kTalkEditFile, ":5", "a"},  // a ":" first does not make a picture
      {"ATTACH://5", kTalkEditFile, "5", ""},
      {"xATTACH://5/a", kTalkEditText, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyTalkEditContent(c.content), c.kind) << c.content.toStdString();
    // A text line has no halves, so it is not split.
    if (c.kind == kTalkEditText) continue;
    const TalkEditAttachment a = SplitTalkEditAttachment(c.content);
    EXPECT_EQ(a.sizePart, c.sizePart) << c.content.toStdString();
    EXPECT_EQ(a.path, c.path) << c.content.toStdString();
  }
  EXPECT_EQ(TalkEditFileName("/home/kim/a.txt"), "a.txt");
  EXPECT_EQ(TalkEditFileName("C:\\docs\\b.txt"), "b.txt");
  EXPECT_EQ(TalkEditFileName("plain"), "plain");
}

TEST(TalkEditContent, OnlyASixFieldFontTagChangesTheFont) {
  // The fields are size, colour, italic, bold, underline and face, in that order.
  const TalkEditFont font = ParseTalkEditFontTag("<FONT 1.5&255&1&0&1&Serif>hi");
  EXPECT_DOUBLE_EQ(font.size, 1.5);
  EXPECT_EQ(font.colour, 255u);
  EXPECT_TRUE(font.italic);
  EXPECT_FALSE(font.bold);
  EXPECT_TRUE(font.underline);
  EXPECT_EQ(font.face, "Serif");
  // Five fields, seven fields, no tag and a tag that is never closed all leave the defaults: size
  // 1, not bold, no face.
  for (const char* other : {"<FONT 1.5&255&1&1&Serif>hi", "<FONT 1&2&3&4&5&6&7>x", "plain", "<FONT 1&2&0&1&0&F"}) {
    const TalkEditFont d = ParseTalkEditFontTag(other);
    EXPECT_DOUBLE_EQ(d.size, 1.0) << other;
    EXPECT_FALSE(d.bold) << other;
    EXPECT_TRUE(d.face.isEmpty()) << other;
  }
  // Only a tag at the very start is cut, up to its first ">"; a later ">" belongs to the text.
  EXPECT_EQ(StripTalkEditFontTag("<FONT 1&0&0&0&0&F>a>b"), "a>b");
  EXPECT_EQ(StripTalkEditFontTag("<FONT open"), "<FONT open");
  EXPECT_EQ(StripTalkEditFontTag("no <FONT 1>tag"), "no <FONT 1>tag");
}

TEST(TalkEditContent, FileIconsGoByTheLowerCasedExtension) {
  // The part after the last dot decides, so "m.tar.gz" is looked up as "gz" and gets the general
  // icon, as do a name without a dot and one that ends in a dot.
  const struct {
    const char* name;
    const char* icon;
  } cases[] = {
      {"a.xlsx", "excel"}, {"A.XLS", "excel"},  {"b.HWPX", "han"},  {"c.x-hwp", "han"},  {"d.Mp4", "movie"},
      {"e.docx", "word"},  {"f.PPT", "ppt"},    {"g.pdf", "pdf"},   {"h.TXT", "text"},   {"i.JPEG", "img"},
      {"j.7z", "zip"},     {"k.RAR", "zip"},    {"noext", "file"},  {"l.exe", "file"},   {"m.tar.gz", "file"},
      {"dot.", "file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TalkEditFileIconName(c.name), QStringLiteral("chat_icon_addfile16_%1.png").arg(c.icon)) << c.name;
  }
}

TEST(TalkEditContent, OnlyTokensWithAnImageBecomeEmoticons) {
  // The lookup gets the token without its slashes, and an empty answer means that there is no
  // image.
  const auto lookup = [](const CString& token) { return token == "smile" ? CString("/e/smile.png") : CString(); };
  // A token without an image stays inside the surrounding text and does not split it. Two tokens
  // side by side give two pictures with no empty text piece between them. The slashes of an
  // address remain text until a known token follows, and an empty line gives no pieces.
  const struct {
    CString text;
    std::vector<std::pair<CString, CString>> pieces;  // text, emoticon
  } cases[] = {
      {"a /smile/ b", {{"a ", ""}, {"", "/e/smile.png"}, {" b", ""}}},
      {"/smile//smile/", {{"", "/e/smile.png"}, {"", "/e/smile.png"}}},
      {"x /none/ y", {{"x /none/ y", ""}}},
      {"half /smile", {{"half /smile", ""}}},
      {"http://host/smile/", {{"http://host", ""}, {"", "/e/smile.png"}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<CString, CString>> got;
    for (const TalkEditPiece& p : SplitTalkEditEmoticons(c.text, lookup)) got.emplace_back(p.text, p.emoticonPath);
    EXPECT_EQ(got, c.pieces) << c.text.toStdString();
  }
}

}  // namespace
