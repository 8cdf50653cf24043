#pragma once
// Starters of the web requests named by a server template (the configuration's
// item name + "_URL"): each fills the placeholders it knows, splits the address and
// starts its worker, returning at once.
#include "platform/win_types.h"

// GET of the item's address by the quick-menu file worker (its reply: a notice or a
// link to open).
void StartQuickMenuFileRequest(const CString& itemName, HWND owner);
// The SITE22 groupware key request of an address.
void StartSite22AuthKeyRequest(const CString& address, bool post, int kind);
// The SITE73 token request: "<PARAM>" of the item's template is the user id; the
// worker fills "<SITE73_TOKEN>" of `link` and opens it.
void StartSite73TokenRequest(const CString& itemName, HWND owner, const CString& link, const CString& alarmId,
                             bool post, const CString& kind, bool openThroughSiteLink);
