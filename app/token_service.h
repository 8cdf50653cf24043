#pragma once
// The page a sign-on token opens: the server's "ResponseToken" reply names a service of
// the organisation's portal ("SP_" and the request's key). A user whose own record
// carries a portal linkage id (piece 19 of its "#"-separated information, counted from
// 1) is signed on through the portal's single sign-on address, a form POST that names
// the service and its address; a user without one opens the service's address itself,
// except the web mail, which first needs the linkage and says so.
//
// The addresses are the site's settings, Client.ini [TOKEN_SERVICE]: SSO_URL (the
// portal's single sign-on address), SP_VUVOD2_NEW, SP_WEBMAIL_NEW, SP_PORTAL,
// SP_PORTAL_SITE (the portal page when the site's own portal link asked for the token)
// and SP_VIZA. The linkage id and the addresses travel percent-encoded in the form.
//
// User-interface thread: the reply arrives on the receive thread, which posts
// UM_OPEN_TOKEN_SERVICE to the main window.
#include "platform/win_types.h"

struct TokenServiceOpening {
  enum class Kind { Nothing, PortalSignOn, ServicePage, LinkageNotice };
  Kind kind = Kind::Nothing;
  CString address;  // the sign-on's address carries the form's fields as its query
};

// What the service name opens for a user of this information text.
TokenServiceOpening ChooseTokenServiceOpening(const CString& serviceName, const CString& ownInfo, bool portalMode);

// Opens it for the signed-in user: the page in a 1,280 x 768 browser window, or the
// linkage notice posted to `noticeWindow` (UM_NOTICE_TEXT).
void OpenTokenService(const CString& serviceName, bool portalMode, HWND noticeWindow);
