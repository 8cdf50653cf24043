#pragma once
// What the hot-key capture makes of a key press: the key text HotKey.ini keeps
// ("Ctrl + Shift + F5", "NULL" for ESC) and the code the observers bind
// ("Ctrl|Alt|Shift|virtual key"). Only Enter, ESC, Space, Delete, the digits, the
// letters and F1-F12 are taken; Ctrl counts only on the left.
#include <optional>

#include "platform/win_types.h"

struct CapturedHotKey {
  CString text;
  CString code;
};

std::optional<CapturedHotKey> CaptureHotKey(UINT virtualKey, bool leftCtrl, bool alt, bool shift);

// The capture of a key pressed now, with the modifiers the key-state table holds.
std::optional<CapturedHotKey> CapturePressedHotKey(UINT virtualKey);

// The first other action of the section that has the key, "" when the edited action
// has it itself, or null when none has it ("NULL" and nothing never match).
std::optional<CString> HotKeyHolder(const CString& key, const CString& editedAction, const CStringArray& actions,
                                    const CStringArray& keyLists);
