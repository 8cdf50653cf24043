#pragma once
// The web tab page of a host: a CUDllBrowser when the web-view library was loaded,
// else a CUBrowser; and the host's way of giving either one its address.
#include "platform/win_types.h"

class CNaviTab;
class CWnd;

// Created as a hidden child of parent with the control id.
CNaviTab* CreateWebTabPage(CWnd* parent, UINT id);
// A CUDllBrowser navigates at once (no headers); a CUBrowser is posted the address
// with the header block. FALSE when the page is neither or has no window.
BOOL OpenWebTabAddress(CNaviTab* page, const CString& url, const CString& headers);
