#pragma once
// Quick-menu items, menu entries and settings buttons that open an organisation's
// web page by name: the server's template for the name + "_URL" is filled with the
// fullest set of the user's values and opened in a browser window. The server can
// replace the page by a notice ("ALERT"), reserve items to administrators, and give
// a parameter text and a window size.
#include "platform/win_types.h"

void OpenUrlTemplateLink(const CString& itemName, bool post, bool showBars, bool resizable, const CString& systemCode);

// The template with every placeholder the opener knows filled in, in its order.
CString FillQuickMenuTemplate(const CString& templateText, const CString& itemName, const CString& systemCode);

// The token built from the sign-in state when neither web token is there: compact
// JSON {"datetime", "ip", "key", "systemCode"} without empty members, SEED,
// Base64, URL-encoded.
CString BuildQuickMenuToken(const CString& systemCode);
CString QuickMenuTokenJson(const CString& systemCode);
