#pragma once
// The settings window's rules that need no window: which tab a point of the tab
// strip belongs to, the captions of the five tabs, the page-key announcement, the
// frame growth a page asks for and the restart decision of OK. The host view and its
// tests share them.
#include <array>

#include "platform/geometry.h"
#include "platform/win_types.h"

inline constexpr int kSettingsPageCount = 5;

// The tab (1-5) under x in a strip `width` wide with five or four equal tabs; 0 on a
// boundary pixel or beyond the last tab.
int SettingsTabAt(int x, int width, bool advancedPageShown);

// "대화", "쪽지" or "대화/쪽지" by the chat (1) and note (2) main-function bits.
CString TalkNotePageCaption(int mainFunctionBits);

// The five tab captions in page order.
std::array<CString, kSettingsPageCount> SettingsTabCaptions(int mainFunctionBits);

// "F1 기본\nF2 ..." with the F5 line only while the advanced page is shown.
CString PageKeyAnnouncement(const std::array<CString, kSettingsPageCount>& captions, bool advancedPageShown);

// The frame rectangle after a page asked for `need` pixels: direction 0 the width, 1
// the height. Unchanged when the extent is already enough or the direction unknown;
// otherwise the near edge moves out by d = (need - extent + 1) / 2 and the far by d + 1.
CRect GrownFrameRect(const CRect& frame, int direction, int need);

// The results of the five pages' Apply, by page (index 0 is page 1).
using PageResults = std::array<int, kSettingsPageCount>;
// Whether OK asks for a restart: generation 1 counts every page; generation 2 every
// page but the menu page (4), whose change is applied at once.
bool RestartNeeded(int generation, const PageResults& results);
