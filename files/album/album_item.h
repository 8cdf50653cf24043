#pragma once
// Where an album item's full-size picture lies and what the file server calls it.
// An item is a local thumbnail path whose file name starts "[THUMBNAIL]": the picture
// has the file name without that mark and without a copy suffix such as "(2)", in
// the team download folder when the path holds "Team", the chat temporary folder for
// a "[RTF]" name, else the chat download folder, and the server knows it by its stem.
// An item without the mark (a picture one sent oneself) is the picture itself: it is
// shown when it is there and never fetched under a name made from it.
#include "platform/win_types.h"

struct AlbumItemTarget {
  CString fileName;   // the item after its last path separator
  CString folder;
  CString extension;  // from the last '.', dot included
  CString stem;       // the server's key and name
  CString localPath;
  bool fetchable = false;  // a thumbnail item: a missing picture comes from the server
};

AlbumItemTarget ResolveAlbumItem(const CString& item);
// The sender's text up to its first '#' (all of it when '#' is missing or first).
CString AlbumSenderName(const CString& senderText);
// ST_ALBUM_TITLE ("[USERNAME]님의 사진") with the sender in place of "[USERNAME]".
CString AlbumTitleFor(const CString& sender);
// The file name after the last '\' or '/'.
CString AlbumFileNameOf(const CString& path);
