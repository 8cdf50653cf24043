#pragma once
// The home-page action of the views' title bars: the per-user HOME_URL with the
// signed-in user's values filled in, opened in the desktop's browser. The filled
// address may carry the sign-on token, so it is never logged.
#include "platform/geometry.h"
#include "platform/win_types.h"

struct HomePageValues {
  CString userId;
  CString empCode;
  CString partCode;
  CString token;
  bool splitId = false;  // Client.ini [CLIENT] USE_SPLIT_ID "Y"
};

// The id as the page expects it: cut before the first "@" when splitting, then
// every "-" as "@".
CString HomePageUserId(const CString& userId, bool splitId);
CString FillHomePageUrl(const CString& url, const HomePageValues& values);
// The window size asked for: the server's HOME_WIDTH and HOME_HEIGHT, else the
// primary screen's size.
CSize HomePageWindowSize();
// Reads HOME_URL and opens it; nothing for an empty setting. Only http and https
// addresses are opened. TRUE when the browser was asked to open it.
BOOL OpenHomePage();
