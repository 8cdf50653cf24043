/*
 * Works out which page a named portal service opens for the signed-in user, and opens it.
 * ChooseTokenServiceOpening decides from its arguments and the settings without touching a window;
 * OpenTokenService supplies the user's record and carries out the decision. A user who is not in
 * the user map gets no page and no notice.
 */
#include "app/token_service.h"

#include <QUrl>

#include "common/browser_open.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "net/net_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kLinkagePiece = 18;  // piece 19 counted from 1
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 768;

CString ServiceSetting(const char* key) { return ReadSetting("TOKEN_SERVICE", key, "Client.ini", CString()); }

CString ServiceAddress(const CString& serviceName, bool portalMode) {
  if (serviceName == QLatin1String("SP_PORTAL")) return ServiceSetting(portalMode ? "SP_PORTAL_SITE" : "SP_PORTAL");
  // Only these names are used as setting keys; any other service name gives an empty address.
  for (const char* name : {"SP_VUVOD2_NEW", "SP_WEBMAIL_NEW", "SP_VIZA"}) {
    if (serviceName == QLatin1String(name)) return ServiceSetting(name);
  }
  return CString();
}

// Encoding keeps a value inside its own field: "a&b" becomes "a%26b" and cannot start a new
// parameter. The result is plain ASCII, so Latin-1 loses nothing.
CString FormValue(const CString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

CString PortalSignOnAddress(const CString& linkageId, const CString& serviceName, const CString& serviceAddress) {
  return ServiceSetting("SSO_URL") + "?userid=" + FormValue(linkageId) +
         "&method=pmSessionReproduceNew&loginType=invokeMessenger&appid=" + FormValue(serviceName) +
         "&retUrl=" + FormValue(serviceAddress);
}

}  // namespace

TokenServiceOpening ChooseTokenServiceOpening(const CString& serviceName, const CString& ownInfo, bool portalMode) {
  TokenServiceOpening opening;
  const CStringArray pieces = ownInfo.split(QLatin1Char('#'));
  // Index 18 needs at least 19 pieces, that is 18 "#" signs; a shorter record opens nothing.
  if (pieces.size() <= kLinkagePiece) return opening;
  const CString address = ServiceAddress(serviceName, portalMode);
  const CString linkageId = pieces[kLinkagePiece];
  // The linkage id is tested first, so with one even the web mail goes through the sign-on.
  if (!linkageId.isEmpty()) {
    opening.kind = TokenServiceOpening::Kind::PortalSignOn;
    opening.address = PortalSignOnAddress(linkageId, serviceName, address);
  } else if (serviceName == QLatin1String("SP_WEBMAIL_NEW")) {
    opening.kind = TokenServiceOpening::Kind::LinkageNotice;
  } else if (!address.isEmpty()) {
    opening.kind = TokenServiceOpening::Kind::ServicePage;
    opening.address = address;
  }
  return opening;
}

void OpenTokenService(const CString& serviceName, bool portalMode, HWND noticeWindow) {
  const User* own = CDBEmulator::GetInstance().FindUserInMap(GetMyUserId());
  if (own == nullptr) return;
  const TokenServiceOpening opening = ChooseTokenServiceOpening(serviceName, own->info, portalMode);
  switch (opening.kind) {
    case TokenServiceOpening::Kind::PortalSignOn:
      OpenUrlInBrowser(opening.address, false, kWindowWidth, kWindowHeight, true, true, true);
      break;
    case TokenServiceOpening::Kind::ServicePage:
      OpenUrlInBrowser(opening.address, false, kWindowWidth, kWindowHeight, false, true, true);
      break;
    case TokenServiceOpening::Kind::LinkageNotice: {
      // The text is posted as an owned copy, so the notice does not depend on this call's locals.
      qv::PostOwned(noticeWindow, UM_NOTICE_TEXT,
                    std::make_unique<CString>(
                        QString::fromUtf8("Brenmoor포털 아이디 연동이 필요합니다.\n개인설정에서 연동해주시기 바랍니다.")));
      break;
    }
    case TokenServiceOpening::Kind::Nothing:
      break;
  }
}
