#include <gtest/gtest.h>

#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/tag_fonts.h"

namespace {

struct TextCase {
  const char16_t* in;
  const char16_t* out;
};

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

TEST(MessageMarkup, LongTextMarkerAndNoticePrefixes) {
  EXPECT_EQ(MaskClobKeyText("[$CLOBKEY$]K123"), QStringLiteral(u"데이터 로드중입니다."));
  EXPECT_EQ(MaskClobKeyText(" [$CLOBKEY$]K123"), " [$CLOBKEY$]K123");
  EXPECT_FALSE(IsClobKeyText("x[$CLOBKEY$]"));

  const TextCase notices[] = {
      {u"{SIZEINFO:300,200}{ALERTALL}공지", u"공지"},
      {u"{ALERTALL}공지", u"공지"},
      {u"{SIZEINFO:300,200}공지", u"공지"},
      {u"공지{ALERTALL}", u"공지{ALERTALL}"},
      {u"{SIZEINFO:unclosed", u"{SIZEINFO:unclosed"},
  };
  for (const TextCase& c : notices) EXPECT_EQ(StripSizeInfoPrefix(Q(c.in)), Q(c.out));
}

TEST(MessageMarkup, EscapesFollowTheMask) {
  EXPECT_EQ(EscapeReservedChars("a/b,c", 15, true), "a{SLASH}b{COMMA}c");
  EXPECT_EQ(EscapeReservedChars("a{SLASH}b{COMMA}c", 15, false), "a/b,c");
  EXPECT_EQ(EscapeReservedChars("a/b,c\\d&e", ESCAPE_COMMA | ESCAPE_AMPERSAND, true), "a/b{COMMA}c\\d{AMPERSAND}e");
  EXPECT_EQ(EscapeReservedChars("{B_SLASH}{SLASH}", ESCAPE_BACKSLASH, false), "\\{SLASH}");
}

TEST(MessageMarkup, CoEditLinksBecomeFileNames) {
  const TextCase cases[] = {
      {u"see /FILE:doc:report.docx/ now", u"see report.docx now"},
      {u"/FILE:a:1.txt/ and /FILE:b:2.txt/", u"1.txt and 2.txt"},
      {u"line\r\nnext /FILE:doc:open", u"line next /FILE:doc:open"},  // no closing "/": kept
      {u"a%5BVAZAZODFILE%5D%7B%22filename%22%3A%22%B0%A1.hwp%22%7D/b",  // code-page bytes
       u"a\xAC00.hwp"
       u"b"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ExtractCoEditFileLinks(Q(c.in)), Q(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(MessageMarkup, UrlDecodingOfBytes) {
  struct ByteCase {
    QByteArray in;
    QByteArray out;
  };
  const ByteCase cases[] = {
      {"a%2Fb+c", "a/b c"},
      {"%ea%B0%80", "\xEA\xB0\x80"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {QByteArray("ab\0%41", 6), "ab"},  // the buffer ends at its zero
  };
  for (const ByteCase& c : cases) {
    QByteArray bytes = c.in;
    EXPECT_EQ(UrlDecodeBytesInPlace(bytes), c.out);
  }
  QByteArray korean = "%ED%95%9C+%EA%B8%80";
  EXPECT_EQ(UrlDecodeToCString(korean), QStringLiteral(u"한 글"));
}

TEST(MessageMarkup, TrailingRtfParagraphsGo) {
  const CString body = "{\\rtf1 text";
  struct Case {
    CString in;
    CString out;
  };
  const Case cases[] = {
      {body + "\r\n\\par\r\n\\par\r\n}", body + "\r\n}"},
      {body + "\r\n\\par\r\n\\f2\\par\r\n\\f2\\par\r\n}", body + "\r\n}"},
      {body + "\r\n}", body + "\r\n}"},
      {"}", "}"},
  };
  for (const Case& c : cases) {
    CString rtf = c.in;
    TrimTrailingRtfParagraphs(rtf);
    EXPECT_EQ(rtf, c.out);
  }
}

TEST(MessageMarkup, FontPrefixesTagsAndImageTokens) {
  EXPECT_EQ(GetFontTagAttributes("<FONT 9.000000&255&0&1&굴림>안녕"), QStringLiteral(u"9.000000&255&0&1&굴림"));
  EXPECT_EQ(GetFontTagAttributes("plain"), "plain");
  EXPECT_EQ(GetFontColorFromTag("<FONT 9.0&16711680&0&0&Arial>x"), 16711680u);
  EXPECT_EQ(GetFontColorFromTag("<FONT 9.0>x"), 0u);
  EXPECT_EQ(GetFontColorFromTag("9.0&255&0"), 0u);

  EXPECT_EQ(ExtractTagContent("x<T>abc</T>y", "T"), "abc");
  EXPECT_EQ(ExtractTagContent("x<T>abc", "T"), "");
  EXPECT_EQ(ExtractTagContent("</T>x<T>", "T"), "");
  EXPECT_EQ(ExtractNestedTagContent("<A><B>in</B></A>", "A", "B"), "in");
  EXPECT_EQ(ExtractNestedTagContent("<B>in</B>", "A", "B"), "");

  EXPECT_EQ(StripImageTokens("!IMG:a.png!!IMG:b.png!이름"), QStringLiteral(u"이름"));
  EXPECT_EQ(StripImageTokens("pre!IMG:a.png!이름"), QStringLiteral(u"이름"));
  EXPECT_EQ(StripImageTokens("!IMG:a.png"), "!IMG:a.png");
}

TEST(MessageMarkup, RoomPictureAddresses) {
  qv::SiteValues().With([](SiteEditionValues& v) {
    v.messengerServerHost = "msg.example";
    v.picturePort = 8081;
  });
  SetMyUserId("me");
  const struct {
    const char* ids;
    const char* spec;
  } cases[] = {
      {"kim", "http://msg.example:8081/kim.jpg"},
      {"me,kim", "http://msg.example:8081/kim.jpg"},
      {"kim,me", "http://msg.example:8081/kim.jpg"},
      {"kim,lee", "http://msg.example:8081/[40:40]kim&lee.jpg"},
      {"a,b,c,d", "http://msg.example:8081/[40:40]a&b&c&d.jpg"},
      {"a,b,c,d,e", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildRoomPictureSpec(c.ids, 40, 40), c.spec) << c.ids;
  SetMyUserId(CString());
}

TEST(TagFonts, CachedByAttributesAndScale) {
  CUFont fallback;
  EXPECT_EQ(GetFontFromTag("9.0&0&0&1", &fallback), &fallback);  // four fields
  EXPECT_EQ(GetFontFromTag("", &fallback), &fallback);
  CUFont* font = GetFontFromTag("10.0&0&0&1&Arial", &fallback);
  ASSERT_NE(font, &fallback);
  EXPECT_EQ(GetFontFromTag("10.0&0&0&1&Arial", &fallback), font);
  EXPECT_EQ(font->ScaledHeight(), 160);
  EXPECT_EQ(font->Weight(), 700);

  CUFont* other = GetFontFromTag5("10.0&0&0&1&Arial", &fallback);  // same text, scale 13
  ASSERT_NE(other, font);
  EXPECT_EQ(other->ScaledHeight(), 130);
  EXPECT_EQ(GetFontFromTag5(QStringLiteral(u"10.0&0&0&1&맑은 고딕"), &fallback)->ScaledHeight(), 160);
  CUFont* underlined = GetFontFromTag6("10.0&0&1&0&1&Arial", &fallback);
  EXPECT_EQ(underlined->Underline(), 1);
  EXPECT_EQ(underlined->Italic(), 1);
  EXPECT_EQ(GetFontFromTag6("10.0&0&0&1&Arial", &fallback), &fallback);
  FreeTagFonts();
}

}  // namespace
