// The shared ground of the web links: how a filled template is split into the
// pieces a worker takes, the placeholder rule, the encodings byte for byte, and
// where the client's web window goes.
#include "common/url_template.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/browser_open.h"
#include "common/settings_reader.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "support/program_folders.h"

namespace {

TEST(UrlTemplateAddress, SplitsByTheSchemePrefixAndTheFirstSlashAndColon) {
  struct Case {
    const char* text;
    bool withBody;
    const char* host;
    int port;
    const char* path;
    const char* body;
    bool secure;
  };
  const Case cases[] = {
      {"https://host:8443/a/b?x=1", true, "host", 8443, "/a/b", "x=1", true},
      {"https://host:8443/a/b?x=1", false, "host", 8443, "/a/b?x=1", "", true},
      {"HTTPS://host/a", false, "host", 443, "/a", "", true},
      {"http://host/a?x=1?y=2", true, "host", 80, "/a", "x=1?y=2", false},
      {"HTTP://host:81/", false, "host", 81, "/", "", false},
      // Only the four spellings are schemes: the rest stays in the host.
      {"HttpS://host/a", false, "HttpS", 0, "//host/a", "", false},
      {"ftp://host/a", false, "ftp", 0, "//host/a", "", false},
      // No "?" with a body asked for: the whole template is the body.
      {"http://host/a", true, "", 80, "", "http://host/a", false},
      // No "/": no host, the whole address is the path.
      {"http://host", false, "", 80, "host", "", false},
      {"http://", false, "http", 0, "//", "", false},  // not longer than the prefix: no scheme
      {"http://host:x/a", false, "host", 0, "/a", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const UrlTemplateAddress parts = SplitUrlTemplateAddress(c.text, c.withBody);
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.path, c.path);
    EXPECT_EQ(parts.body, c.body);
    EXPECT_EQ(parts.secure, c.secure);
  }
}

TEST(UrlTemplatePlaceholders, EveryOccurrenceCaseSensitivelyAndNoRescan) {
  CString text = "a=<USER_ID>&b=<USER_ID>&c=<user_id>";
  // The replacement contains the placeholder itself. Searching the inserted text again would keep
  // finding it, so the single "x" after each one shows that the search moves on past what it put
  // in.
  ReplacePlaceholder(text, "<USER_ID>", "<USER_ID>x");
  EXPECT_EQ(text, "a=<USER_ID>x&b=<USER_ID>x&c=<user_id>");
}

TEST(UrlTemplateEncodings, ByteForByte) {
  // The same letter takes two escaped bytes in the ANSI form and three in the UTF-8 form below.
  // Both write a space as "+" and use lower-case hex digits.
  EXPECT_EQ(UrlEncodedAnsi(QStringLiteral(u"a b&=+/~김")), "a+b%26%3d%2b%2f%7e%b1%e8");  // CP949
  EXPECT_EQ(UrlEncodedUtf8(QStringLiteral(u"김 A")), "%ea%b9%80+A");
  // Plain Base64 gives "a2ltPj8="; the padding sign is then escaped to "%3d".
  EXPECT_EQ(Base64UrlEncoded("kim>?"), "a2ltPj8%3d");

  const CString plain = QStringLiteral(u"{\"key\":\"kim\",\"이름\":\"김민수\"}");
  const CString seed = SeedEnciphered(plain);
  CString back;
  // The cipher text is checked by deciphering it again, not against a literal. The comparisons
  // after it also need enciphering the same text twice to give the same result.
  SeedDecryptString(seed.toStdString(), back);
  EXPECT_EQ(back, plain);
  EXPECT_EQ(SeedUrlEncoded(plain), UrlEncodeMultiByte(seed.toLatin1()));
  // Undoing the URL encoding once must leave the Base64 of the cipher text, which fixes the order
  // of the layers: encipher, Base64, URL encode.
  const std::string twice = UrlDecode(SeedBase64UrlEncoded(plain).toStdString());
  EXPECT_EQ(QString::fromStdString(twice), Base64EncodeText(seed));
}

TEST(UrlTemplateValues, ClockTextsAndDetailFields) {
  // The clock moves on between runs, so only the shape of the texts is checked.
  EXPECT_TRUE(QRegularExpression("^\\d{14}$").match(LocalTimeDigits()).hasMatch());
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(LocalTimeStampText()).hasMatch());
  EXPECT_EQ(UserIdWithoutDomain("kim@corp.example"), "kim");
  EXPECT_EQ(UserIdWithoutDomain("kim"), "kim");
  // Fields count from 0 and an empty one keeps its place: "a##c" is "a", "" and "c". An index past
  // the end gives an empty text as well, so a caller cannot tell the two apart.
  EXPECT_EQ(DetailField("a##c", 1), "");
  EXPECT_EQ(DetailField("a##c", 2), "c");
  EXPECT_EQ(DetailField("a##c", 3), "");
  EXPECT_EQ(SizeOrScreen("", 1920), 1920);
  // Only an empty text falls back to the screen size; "0" is a value and stays 0.
  EXPECT_EQ(SizeOrScreen("0", 1920), 0);
  EXPECT_EQ(SizeOrScreen("800", 1920), 800);
}

TEST(WebWindowPlacement, ZeroScreenAndOtherSizes) {
  const QRect screen(0, 0, 1920, 1080);
  const QRect bottomBar(0, 0, 1920, 1040);
  const QRect leftBar(60, 0, 1860, 1080);
  struct Case {
    int width, height;
    QRect available;
    int left, top, w, h;
    bool maximise;
  };
  // A window is centred on the whole screen, not on the available area: 600 x 800 gets top 540 -
  // 400 = 140, where the 1040 pixels above the bar would give 120. Odd sizes are halved downwards
  // first: 960 - 400 = 560 and 540 - 300 = 240 for 801 x 601. A request of exactly the screen's
  // size takes the available size and is maximised, and its corner stays at 0, 0 even with the bar
  // on the left.
  const Case cases[] = {
      {0, 0, bottomBar, 660, 140, 600, 800, false},
      {1920, 1080, bottomBar, 0, 0, 1920, 1040, true},
      {1920, 1080, leftBar, 0, 0, 1860, 1080, true},
      {1920, 1080, screen, 0, 0, 1920, 1080, true},
      {801, 601, bottomBar, 560, 240, 801, 601, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const WebWindowPlacement p = PlaceWebWindow(c.width, c.height, screen, c.available);
    EXPECT_EQ(QRect(p.left, p.top, p.width, p.height), QRect(c.left, c.top, c.w, c.h));
    EXPECT_EQ(p.maximise, c.maximise);
  }
}

TEST(WebWindowRequestFor, PostSplitsAtTheFirstQuestionMarkAndSizingFollowsTheSetting) {
  qvtest::ProgramFolders folders;
  // Setting values are cached across tests, so what an earlier test read has to go before this
  // one's folders count.
  ClearIniValueCache();
  const QRect screen(0, 0, 1920, 1080);
  WebWindowRequest r = BuildWebWindowRequest("http://h/p?a=1&b=%ED", false, 0, 0, true, false, false, screen, screen);
  EXPECT_TRUE(r.post);
  EXPECT_EQ(r.address, "http://h/p");
  EXPECT_EQ(r.postData, QByteArray("a=1&b=%ED"));
  EXPECT_TRUE(r.placed);
  EXPECT_EQ(QRect(r.left, r.top, r.width, r.height), QRect(660, 140, 600, 800));
  EXPECT_TRUE(r.maximise);  // 0 x 0 ends maximised
  EXPECT_FALSE(r.showBars);
  EXPECT_FALSE(r.resizable);

  r = BuildWebWindowRequest("http://h/p", false, 300, 200, true, true, true, screen, screen);
  EXPECT_FALSE(r.post);  // nothing to post
  EXPECT_EQ(r.address, "http://h/p");

  folders.Installed("Client.ini", "CLIENT", "WEB_BLOWSER_NO_SIZE", "Y");
  // With the setting on, a 0 x 0 request is no longer given a position, yet it still ends
  // maximised.
  r = BuildWebWindowRequest("http://h/p", false, 0, 0, false, true, true, screen, screen);
  EXPECT_FALSE(r.placed);
  EXPECT_TRUE(r.maximise);
}

}  // namespace
