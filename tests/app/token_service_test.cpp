// What a sign-on token opens for the signed-in user: the portal's sign-on form where the
// user's record carries a portal linkage id, the service's own page where it does not,
// and the linkage notice for the web mail.
#include "app/token_service.h"

#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "support/program_folders.h"

namespace {

using Kind = TokenServiceOpening::Kind;

// "#"-separated information of `pieces` pieces, the linkage id the 19th (when there).
CString Info(int pieces, const CString& linkageId) {
  CStringArray parts(pieces, QStringLiteral("x"));
  if (pieces > 18) parts[18] = linkageId;
  return parts.join(QLatin1Char('#'));
}

TEST(TokenServiceTest, TheLinkageIdChoosesTheSignOnFormOrTheServicePage) {
  qvtest::ProgramFolders folders;
  for (const auto& [key, value] :
       {std::pair{"SSO_URL", "https://portal.test/sso"}, {"SP_WEBMAIL_NEW", "https://mail.test/?a=1&b=2"},
        {"SP_PORTAL", "https://portal.test/home"}, {"SP_PORTAL_SITE", "https://portal.test/site"},
        {"SP_VUVOD2_NEW", "https://vuvod.test/"}, {"SP_VIZA", "https://viza.test/"}}) {
    folders.Installed("Client.ini", "TOKEN_SERVICE", key, value);
  }
  ClearIniValueCache();
  struct Case {
    const char* service;
    CString info;
    bool portalMode;
    Kind kind;
    const char* address;
  };
  const Case cases[] = {
      {"SP_WEBMAIL_NEW", Info(19, "kim 01"), false, Kind::PortalSignOn,
       "https://portal.test/sso?userid=kim%2001&method=pmSessionReproduceNew&loginType=invokeMessenger"
       "&appid=SP_WEBMAIL_NEW&retUrl=https%3A%2F%2Fmail.test%2F%3Fa%3D1%26b%3D2"},
      {"SP_WEBMAIL_NEW", Info(19, ""), false, Kind::LinkageNotice, ""},
      {"SP_PORTAL", Info(20, ""), false, Kind::ServicePage, "https://portal.test/home"},
      {"SP_PORTAL", Info(19, ""), true, Kind::ServicePage, "https://portal.test/site"},
      {"SP_VUVOD2_NEW", Info(19, ""), false, Kind::ServicePage, "https://vuvod.test/"},
      {"SP_VIZA", Info(19, ""), false, Kind::ServicePage, "https://viza.test/"},
      // A record of 18 pieces or fewer carries no linkage: nothing opens.
      {"SP_PORTAL", Info(18, ""), false, Kind::Nothing, ""},
      // A service without an address opens nothing.
      {"SP_OTHER", Info(19, ""), false, Kind::Nothing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.service) + " " + c.info.toStdString());
    const TokenServiceOpening opening = ChooseTokenServiceOpening(c.service, c.info, c.portalMode);
    EXPECT_EQ(opening.kind, c.kind);
    EXPECT_EQ(opening.address, c.address);
  }
  ClearIniValueCache();
}

}  // namespace
