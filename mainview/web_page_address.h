#pragma once
// The addresses of the main view's web pages: the groupware home page, the groupware
// tab (DeskURL) and the web-view tab (WEBVIEW_URL), each a template filled with the
// signed-in user's values; and the token those tabs are given.
#include "platform/win_types.h"

inline constexpr char kGroupwareSystemCode[] = "system/counts";
inline constexpr char kWebViewSystemCode[] = "system/executives";

// The web token when there is one, else the portal linkage token, else a token built
// for the system code (BuildWebPageToken).
CString WebPageToken(const CString& systemCode);
// The compact JSON {"ip","datetime","key","systemCode"}, SEED-enciphered, Base64 again
// and URL-encoded.
CString BuildWebPageToken(const CString& systemCode);
CString WebPageTokenJson(const CString& systemCode);

// <USERID>, <USER_ID>, <EMPCODE>, <PASSWORD>, <ENCPASSWORD>, <PART_CODE>.
CString FillGroupwareHomeAddress(const CString& templateText);
// <DEPT_ID>, <ENC_USER_ID>, <USERID>, <USER_ID>, <EMPCODE>, <PASSWORD>, <ENCPASSWORD>,
// <ENC_PASS>, <TOKEN> in that order.
CString FillWebTabAddress(const CString& templateText, const CString& systemCode);
