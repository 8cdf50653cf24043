// The pages of the framed web window: the identity filled into "[ENCDATA]" (the user
// id, "#" and the time key, with a "0" after it for the default page) for the sized
// frame and for the default frame, and the default page of Client.ini.
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "common/string_cipher.h"
#include "common/web_layer.h"
#include "common/settings_sandbox.h"

namespace {

// The plain text of a token as the page address carries it.
CString IdentityOf(const CString& token) {
  const QByteArray cipher = QUrl::fromPercentEncoding(token.toLatin1()).toLatin1();
  CString plain;
  SeedDecryptString(std::string_view(cipher.constData(), static_cast<size_t>(cipher.size())), plain);
  return plain;
}

class BrowserFramePageTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMyUserId("kim"); }
  void TearDown() override { SetMyUserId(CString()); }
  qvtest::SettingsSandbox sandbox_;
};

TEST_F(BrowserFramePageTest, TheIdentityOfEachPageKind) {
  sandbox_.Installed("Client.ini", "CONFERENCE", "CONFERENCE_REGISTER", "http://rooms/register?key=[ENCDATA]");
  ClearIniValueCache();
  const struct {
    CString page;
    const char* pattern;  // of the identity in the page's "key=" or "u=" value
  } cases[] = {
      {BrowserFrameSizedPage("http://approval/p?u=[ENCDATA]", 1), "^kim#\\d{14}$"},
      {BrowserFrameSizedPage("", 1), "^kim#\\d{14}0$"},
      {BrowserFrameDefaultPage(""), "^kim#\\d{16}0$"},
  };
  for (const auto& c : cases) {
    const qsizetype at = c.page.indexOf('=');
    ASSERT_GT(at, 0) << c.page.toStdString();
    const CString identity = IdentityOf(c.page.mid(at + 1));
    EXPECT_TRUE(QRegularExpression(c.pattern).match(identity).hasMatch()) << identity.toStdString();
  }
  // Without encode, and for a given default-frame address, the address stays as it is.
  EXPECT_EQ(BrowserFrameSizedPage("http://approval/p?u=[ENCDATA]", 0), "http://approval/p?u=[ENCDATA]");
  EXPECT_EQ(BrowserFrameDefaultPage("http://approval/p?u=[ENCDATA]"), "http://approval/p?u=[ENCDATA]");
}

TEST_F(BrowserFramePageTest, WithoutAConferencePageTheDefaultIsN) {
  EXPECT_EQ(BrowserFrameSizedPage("", 1), "N");
  EXPECT_EQ(BrowserFrameDefaultPage(""), "N");
}

}  // namespace
