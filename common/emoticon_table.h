#pragma once
// The emoticon index: the names listed in the program folder's emoticon/emoticon.ini
// ([GROUP] LIST = group names joined by "/", [group] LIST = emoticon names joined
// by "/") that have an image file, and the cache of their loaded pictures. Built at
// start-up and read on the user-interface thread.
#include <QImage>

#include "platform/win_types.h"

// Rebuilds the index; a missing file or group leaves it empty or partial.
void LoadEmoticonIndex();
// Whether the name is an emoticon of the index: a text between two slashes is an
// emoticon code exactly when this answers TRUE.
BOOL HasCachedImage(const CString& name);
// The same question for callers that want a plain answer; nothing is loaded.
inline bool HasEmoticonEntry(const CString& name) { return HasCachedImage(name) != FALSE; }
// The image file the index holds for the name ("" when none): the preview GIF, then
// the GIF, then the PNG of the emoticon folder.
CString EmoticonIndexPath(const CString& name);
// The emoticon's picture, loaded from its file on first use and kept; a name with no
// file gives a null image, cached too.
QImage LoadCachedImage(const CString& name);
// Every name of the index, in name order.
CStringArray EmoticonIndexNames();
// Empties the picture cache (at logout, when every window has closed).
void ClearEmoticonImageCache();
