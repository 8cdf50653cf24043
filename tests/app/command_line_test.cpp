/*
 * Checks how the text a program start receives is turned into sign-in values. Plain keywords and
 * links go through ParseStartKeywords, while DecodeLaunchPayload reads a login id and key from a
 * marked payload or from "/arg:" items, with flags choosing the form. The current time is passed
 * in, so the expiry checks do not depend on the clock. The full-reload flag and the cipher key are
 * shared by the whole process, so the tests that change them put them back at the end.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "common/string_cipher.h"
#include "net/server_database_commands.h"
#include "support/program_folders.h"

namespace {

// The key expected when a pair carries an id but no key, which keeps that result apart from the
// empty key of a payload without a pair.
const CString kBackspace = QString(QChar(u'\b'));

// One command line with the full set of expected values, so a keyword that fills a value it should
// leave alone fails the case too.
struct KeywordCase {
  const char* line;
  const char* id;
  const char* password;
  int reset;
  int autoLogin;
  bool chatLink;
  const char* ssoId;
};

// One separator after the keyword is skipped, a blank as well as a colon. The rest is split at
// colons: "kim:pw:extra" gives the id "kim" and the password "pw", and the third part is dropped.
// The SDB_ form of the sign-in also sets reset and autoLogin, whereas SDB_RESET sets only the
// reset.
TEST(StartKeywords, KeywordsAtPositionZeroFillTheirValues) {
  const KeywordCase cases[] = {
      {"PASSPORT_AUTOLOGIN:kim:", "kim", "", 0, 0, false, ""},
      {"PASSPORT_AUTOLOGIN:kim", "kim", "", 0, 0, false, ""},
      {"PASSPORT_AUTOLOGIN:kim:pw:extra", "kim", "pw", 0, 0, false, ""},
      {"PASSPORT_AUTOLOGIN lee", "lee", "", 0, 0, false, ""},
      {"PASSPORT_AUTOLOGIN", "", "", 0, 0, false, ""},
      {"SDB_PASSPORT_AUTOLOGIN:park:secret", "park", "secret", 1, 1, false, ""},
      {"SDB_PASSPORT_AUTOLOGIN choi", "choi", "", 1, 1, false, ""},
      {"SDB_RESET", "", "", 1, 0, false, ""},
      {"SDB_RESET:", "", "", 1, 0, false, ""},
      // Not at position 0: no keyword.
      {" PASSPORT_AUTOLOGIN:kim:pw", "", "", 0, 0, false, ""},
      {"xSDB_RESET", "", "", 0, 0, false, ""},
      {"mlp://talk/?room=1", "", "", 0, 0, true, ""},
      {"mlp://message/?to=kim", "", "", 0, 0, true, ""},
      {"mlp://signon/?id=kim&x=1", "", "", 0, 0, false, "kim"},
      {"mlp://signon/?token=abc", "", "", 0, 0, false, ""},
      // Without "=" after the first character it is no link.
      {"mlp://talk/?room", "", "", 0, 0, false, ""},
  };
  for (const KeywordCase& c : cases) {
    SCOPED_TRACE(c.line);
    const StartKeywords k = ParseStartKeywords(CString::fromUtf8(c.line));
    EXPECT_EQ(k.passportLoginId, CString::fromUtf8(c.id));
    EXPECT_EQ(k.passportLoginPassword, CString::fromUtf8(c.password));
    EXPECT_EQ(k.sdbResetRequested, c.reset);
    EXPECT_EQ(k.sdbAutoLogin, c.autoLogin);
    EXPECT_EQ(k.chatOrNoteLink, c.chatLink);
    EXPECT_EQ(k.ssoLinkId, CString::fromUtf8(c.ssoId));
  }
}

// The store reset of the command line reaches the server-database request's
// full-reload flag, which the run's first request takes.
TEST(StartKeywords, AStoreResetMakesTheFirstServerDatabaseRequestAskForEverything) {
  const struct {
    const char* line;
    bool fullReload;
  } cases[] = {
      {"SDB_RESET:", true},
      {"SDB_PASSPORT_AUTOLOGIN:kim:", true},
      {"PASSPORT_AUTOLOGIN:kim:", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each case, because a flag left set by the case before would hide a keyword that
    // does nothing or fail a case that expects false.
    SetServerDatabaseFullReload(false);
    ApplyStoreResetKeyword(ParseStartKeywords(CString::fromUtf8(c.line)));
    EXPECT_EQ(IsServerDatabaseFullReload(), c.fullReload);
  }
  SetServerDatabaseFullReload(false);
}

class LaunchPayloadTest : public ::testing::Test {
 protected:
  // A fixed time in milliseconds, on which the time stamps of these tests are based.
  static constexpr std::int64_t kNow = 1766000000000;
  const CString marker = LaunchMarkerText();
  // Builds a payload with its time stamp behind a bar, such as "kim:key|1766000000000" after the
  // marker.
  CString Stamped(const CString& text, std::int64_t stamp) { return marker + text + "|" + QString::number(stamp); }
  qvtest::ProgramFolders folders;
};

// Five minutes are 300000 ms, and the limit itself counts as expired: an offset of 299999 passes
// and 300000 does not. It holds in both directions, so a stamp too far in the future expires as
// well. Flag 2 is needed here, as with flag 1 alone the bar and stamp would be part of the key.
TEST_F(LaunchPayloadTest, TheTimeStampMustLieStrictlyWithinFiveMinutes) {
  struct Case {
    std::int64_t offset;
    bool expired;
  } cases[] = {{-299999, false}, {0, false}, {299999, false}, {-300000, true}, {300000, true}, {-1000000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    // The stamp lies offset before now (positive offset: in the past).
    const LaunchPayload p = DecodeLaunchPayload(Stamped("kim:key", kNow - c.offset), marker, 2 | 1, kNow);
    // An expired payload is still reported as a marker launch.
    EXPECT_TRUE(p.markerLaunch);
    EXPECT_EQ(p.expired, c.expired);
  }
}

TEST_F(LaunchPayloadTest, AStampThatIsNoNumberHasExpired) {
  const LaunchPayload p = DecodeLaunchPayload(marker + "kim:key|soon", marker, 3, kNow);
  EXPECT_TRUE(p.expired);
  EXPECT_FALSE(p.pairSet);
}

TEST_F(LaunchPayloadTest, PairsFromThePayload) {
  // With this setting the decoded id "SITE51lee" is expected to lose its prefix and come out as
  // "lee".
  folders.Installed("Client.ini", "MAINVIEW", "CUSTOMSKIN", "SITE51");
  const CString base64Id = QByteArray("SITE51lee").toBase64();
  std::string seedCipher;
  // The bar and time stamp lie inside the cipher text, so they can be read only after deciphering.
  SeedEncryptString("park:pw|" + QString::number(kNow), seedCipher);
  struct Case {
    CString line;
    int flags;
    bool pairSet;
    CString id;
    CString key;
  } cases[] = {
      // Flags 1: the text after the marker as it stands; a bar is no time stamp.
      {marker + "kim:key", 1, true, "kim", "key"},
      {marker + "kim:key|123", 1, true, "kim", "key|123"},
      {marker + "kim", 1, true, "kim", kBackspace},
      {marker + "EXE_MESSENGER", 1, false, "", ""},
      {marker + "EXIT_MESSENGER:x", 1, false, "", ""},
      // Flags 2 without ":": the decoded id and no key.
      {marker + base64Id + " |" + QString::number(kNow), 2, true, "lee", kBackspace},
      // Flags 4: the whole payload is cipher text.
      {marker + CString::fromLatin1(QByteArray::fromStdString(seedCipher).toPercentEncoding()), 4, true, "park", "pw"},
      // Without the marker: "/arg:" items.
      {"/arg:kim/arg:key", 1, true, "kim", "key"},
      {"/arg:kim/arg:{825D00E2-ACF2-4963-A361-B47DD01B5324}", 1, true, "kim", kBackspace},
      {"/arg:kim", 1, false, "", ""},
      {"", 1, false, "", ""},
      // URL escapes are decoded before anything else.
      {marker + "%EA%B9%80:k%20y", 1, true, QStringLiteral(u"김"), "k y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    // Any stamp that is evaluated equals kNow, so one expectation of not expired fits the whole
    // table.
    const LaunchPayload p = DecodeLaunchPayload(c.line, marker, c.flags, kNow);
    EXPECT_FALSE(p.expired);
    EXPECT_EQ(p.pairSet, c.pairSet);
    EXPECT_EQ(p.loginId, c.id);
    EXPECT_EQ(p.loginKey, c.key);
  }
}

TEST_F(LaunchPayloadTest, TheMarkerIsDecipheredWithTheKeyInForce) {
  EXPECT_EQ(ReadLaunchMarker(), LaunchMarkerText());
  // Another installation key turns the built-in setting into something else, so a
  // marker enciphered for that key must be configured with it.
  ASSERT_TRUE(qv::SetSeedKeyHex("00112233445566778899AABBCCDDEEFF"));
  EXPECT_NE(ReadLaunchMarker(), LaunchMarkerText());
  std::string cipher;
  // Must follow the change of key, since the text is to be enciphered with the new one.
  SeedEncryptString("OTHER-MARK", cipher);
  folders.Installed("Client.ini", "SETTING", "CKEY", QByteArray::fromStdString(cipher).toPercentEncoding());
  // The marker setting was read before the file changed, so a cached value could otherwise hide
  // the new one.
  ClearIniValueCache();
  EXPECT_EQ(ReadLaunchMarker(), "OTHER-MARK");
  // The key belongs to the process; left changed, it would alter the marker that later tests read.
  qv::SetSeedKey(qv::DefaultSeedKey());
}

// A marker further back is ordinary text and stays, and an empty marker leaves the line as it is.
TEST(LaunchMarker, OnlyALeadingMarkerIsStripped) {
  EXPECT_EQ(StripLaunchMarker("MARKTALK:/a b", "MARK"), "TALK:/a b");
  EXPECT_EQ(StripLaunchMarker("TALK:/a MARK", "MARK"), "TALK:/a MARK");
  EXPECT_EQ(StripLaunchMarker("TALK:/a", ""), "TALK:/a");
}

}  // namespace
