#pragma once
// What the embedded web pages are opened with: the Bearer header block of the
// organisation's pages, its "Name: value" lines as request headers, and the desk
// page's address with the signed-in user's values filled in.
#include "common/web_layer.h"
#include "platform/win_types.h"

// "Authorization: Bearer <cipher text of Client.ini [SETTING] WEB_PAGE_SECRET>" and two
// line breaks for a page at that address; empty when no secret is set or the address
// is not https (MaySendSecretsTo). The same secret for every user: the block is never
// logged.
CString WebPageBearerHeaderBlock(const CString& address);
// The "Name: value" lines of a header block (CR LF or LF ended); other lines are skipped.
WebRequestHeaders ParseHeaderBlock(const CString& block);

// The DeskURL template with <ENC_USER_ID>, <USERID>, <USER_ID>, <EMPCODE>, <PASSWORD>,
// <ENCPASSWORD> and <ENC_PASS> filled, in that order. A password placed in an address
// that is not https is warned of in the debug log (never with the password).
CString FillDeskUrl(const CString& templateText);

// Client.ini [CLIENT] SITE_TYPE is SITE22.
bool IsSite22SiteType();
