#pragma once
// The per-user folder of the emoticons last sent: copies of their image files, at
// most 18, newest first in the order ListRecentEmoticonFiles gives (last-write time).
#include "platform/win_types.h"

inline constexpr int kMaxRecentEmoticons = 18;

// Copies the emoticon's image file into the folder. A file of the same name is
// replaced (nothing else goes); otherwise the oldest goes when the folder is full.
// Copy and delete failures are ignored.
void AddRecentEmoticon(const CString& sourcePath);
