#pragma once
// Key combinations as HotKey.ini writes them: "Enter", "Delete", "M", "Ctrl+Shift+F"
// (modifier names in any case, joined by "+"), and a list of them as "A | B | C".
#include <vector>

#include "platform/win_types.h"

inline constexpr UINT kHotKeyCtrl = 0x10000;
inline constexpr UINT kHotKeyShift = 0x20000;
inline constexpr UINT kHotKeyAlt = 0x40000;

// The virtual-key code with the modifier bits; 0 for a text that names no key.
UINT ParseHotKeyText(const CString& text);
// Each " | "-separated entry parsed; entries that name no key are left out.
std::vector<UINT> ParseHotKeyList(const CString& list);
// The key with the modifiers held now (the key-state table).
UINT CurrentHotKeyCombination(UINT virtualKey);
