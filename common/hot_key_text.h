#pragma once
// Key texts of HotKey.ini ("Ctrl + Enter", "F2", "T") and the key code texts the
// hot-key maps are keyed by: "%d|%d|%d|%d" of Ctrl, Alt, Shift (each 0 or 1) and
// the virtual-key code. "0|0|0|0" stands for no key; no key press produces it.
#include "platform/win_types.h"

inline constexpr char kNoHotKeyCode[] = "0|0|0|0";

CString FormatHotKeyCode(bool ctrl, bool alt, bool shift, UINT virtualKey);
// "NULL" gives the no-key code. The modifiers are found anywhere in the text; the
// key is its last " + " part: "Enter", "Delete", "Space", any other longer part a
// function key (the number after its first character, plus 111), one character its
// own character code.
CString ParseHotKeyText(const CString& keyText);
// The code of the key with the modifiers held now. Only the left Ctrl key counts,
// so that right Ctrl with Enter is plain Enter; either Alt and either Shift count.
CString GetPressedHotKeyCode(UINT virtualKey);
