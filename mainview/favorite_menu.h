#pragma once
// The favourites menu's items: "즐겨찾기 추가" and "즐겨찾기 구성" and a separator,
// then the server's links (the per-user configuration value FAVORITE_ADD: "#"-separated
// "title|address" entries) and the user's own links, numbered from 1 in that order.
#include <vector>

#include "mainview/favorite_agent.h"
#include "platform/win_types.h"

class CMenu;

inline constexpr UINT ID_FAVORITE_ADD = 40043;
inline constexpr UINT ID_FAVORITE_EDIT = 40044;

// The server's links: the text before the first "|" and the rest; an entry without
// "|" has an empty title and the whole entry as its address.
std::vector<FavoriteEntry> ParseServerFavorites(const CString& value);
// Fills the pop-up; the addresses come back in command order (command n is
// addresses[n - 1]).
void BuildFavoriteMenu(CMenu& popup, const std::vector<FavoriteEntry>& serverLinks,
                       const std::vector<FavoriteEntry>& ownLinks, CStringArray& addresses);
// Opens a chosen link in the desktop's browser (web addresses only); a refused one is
// told to the user over the owner.
bool OpenFavoriteLink(const CString& address, HWND owner);
