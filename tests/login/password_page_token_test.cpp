// The password-change page's token: what the page's service reads back from it.
#include <gtest/gtest.h>

#include <QByteArray>

#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "login/change_password_dialog.h"

namespace {

CString OpenToken(const CString& token) {
  const QByteArray base64 = UrlDecodeMultiByte(token.toLatin1());
  const QByteArray cipher = QByteArray::fromBase64(base64);
  CString plain;
  SeedDecryptString(std::string_view(cipher.constData(), static_cast<std::size_t>(cipher.size())), plain);
  return plain;
}

TEST(PasswordPageTokenTest, CarriesTheCompactFieldsAndLeavesEmptyOnesOut) {
  const CString full = PasswordChangePageToken("10.1.2.3", "20261219120000", QStringLiteral(u"김민수"), "HR");
  // Safe to put in an address as it stands.
  EXPECT_FALSE(full.contains('+') || full.contains('/') || full.contains('='));
  EXPECT_EQ(OpenToken(full),
            QStringLiteral(u"{\"datetime\":\"20261219120000\",\"ip\":\"10.1.2.3\",\"key\":\"김민수\",\"systemCode\":\"HR\"}"));
  EXPECT_EQ(OpenToken(PasswordChangePageToken("10.1.2.3", "20261219120000", "kim", CString())),
            R"({"datetime":"20261219120000","ip":"10.1.2.3","key":"kim"})");
}

}  // namespace
