// What the certificate registration sends: the files in independently padded 16-byte
// blocks, the form body's encoding, and which service addresses may carry a key.
#include <gtest/gtest.h>

#include "login/gpki_request.h"

namespace {

TEST(GpkiRequestTest, FilesAreEncodedInIndependentlyPaddedSixteenByteBlocks) {
  const struct {
    int bytes;
    std::string expected;
  } cases[] = {
      {0, ""},
      {4, "AAECAw=="},
      {16, "AAECAwQFBgcICQoLDA0ODw=="},
      // 20 bytes: 24 characters for the first 16, 8 for the last 4.
      {20, "AAECAwQFBgcICQoLDA0ODw==EBESEw=="},
      {32, "AAECAwQFBgcICQoLDA0ODw==EBESExQVFhcYGRobHB0eHw=="},
  };
  for (const auto& c : cases) {
    QByteArray bytes;
    for (int i = 0; i < c.bytes; ++i) bytes.append(static_cast<char>(i));
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(EncodeInSixteenByteBlocks(bytes), c.expected);
  }
  EXPECT_EQ(EncodeInSixteenByteBlocks(QByteArray(20, 'x')).size(), 32u);
  EXPECT_EQ(EncodeFileInBlocks("/nonexistent/cert.der"), "");
}

TEST(GpkiRequestTest, TheBodyCarriesEachValueAsUrlEncodedUtf8) {
  EXPECT_EQ(GpkiRegistrationBody("ab+/==", "Q0==", QStringLiteral(u"비 번&1"), "kim@07"),
            "b64Key=ab%2b%2f%3d%3d&b64Cert=Q0%3d%3d&password=%eb%b9%84+%eb%b2%88%261&userId=kim%4007");
}

TEST(GpkiRequestTest, OnlyAnHttpsAddressMayCarryTheKey) {
  const struct {
    const char* address;
    bool accepted;
  } cases[] = {
      {"https://auth.example.org/gpki/regist", true},
      {"HTTPS://auth.example.org:8443/gpki/regist", true},
      {"http://auth.example.org/gpki/regist", false},
      {"HTTP://auth.example.org:8080/gpki/regist", false},
      {"auth.example.org/gpki/regist", false},
      {"https:///gpki/regist", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsAcceptedGpkiAddress(c.address), c.accepted);
  }
}

}  // namespace
