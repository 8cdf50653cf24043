#pragma once
// Quick-menu items behind a single sign-on service: the service is asked first
// whether it knows the user (SSO_URL1, two tries of 3 seconds), and the page then
// opens through the service's entry address (SSO_URL2) with the sign-on token and
// the address to forward to.
#include "platform/win_types.h"

void OpenSsoCheckedLink(const CString& itemName, bool post, bool showBars, bool resizable,
                        const CString& forwardAddress);

// The entry address filled with the check's token and the forward address.
CString FillSsoEntryAddress(const CString& entryTemplate, const CString& token, const CString& forwardAddress);
