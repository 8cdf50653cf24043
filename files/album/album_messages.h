#pragma once
// The messages of the picture album: what its view, picture area and strip tell
// each other. Payloads travel as owned posts (owned_post.h). The scroll bar's own
// message (the same number as the view's UM_ALBUM_SYNC_SCROLL) is in its header.
#include "files/album/album_scroll_bar_messages.h"
#include "platform/window/messages.h"

// Strip or bar -> album view, sent, no parameters: the strip scrolled or its selection
// moved; the view answers the bar with UM_SCROLLBAR_POSITION.
inline constexpr UINT UM_ALBUM_SYNC_SCROLL = WM_USER + 2;
// Anyone -> album window or view, posted: an owned AlbumShowItem.
inline constexpr UINT UM_ALBUM_SHOW_ITEM = WM_USER + 3;
// Album view -> itself, no parameters: the single picture is shown. Album view ->
// picture area: an owned AlbumShowPicture.
inline constexpr UINT UM_ALBUM_SHOW_PICTURE = WM_USER + 117;

// The item to show and its sender's name text (shown up to its first '#').
struct AlbumShowItem {
  CString sender;
  CString item;
};

struct AlbumShowPicture {
  CString path;
  CString title;
};
