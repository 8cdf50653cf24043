#pragma once
// System cursors (LoadCursor with no module) and SetCursor. A cursor set during a
// mouse message applies to the window that message went to (or to the window
// holding the capture), as the pointer's shape over it.
#include <cstdint>

// A cursor handle: the Qt cursor shape plus one, so that 0 is "no cursor".
using HCURSOR = std::uintptr_t;

// The system cursor ids, passed to LoadCursor as on Windows.
using LPCTSTR_CURSOR = std::uintptr_t;
constexpr LPCTSTR_CURSOR IDC_ARROW = 32512;
constexpr LPCTSTR_CURSOR IDC_IBEAM = 32513;
constexpr LPCTSTR_CURSOR IDC_WAIT = 32514;
constexpr LPCTSTR_CURSOR IDC_CROSS = 32515;
constexpr LPCTSTR_CURSOR IDC_SIZENWSE = 32642;
constexpr LPCTSTR_CURSOR IDC_SIZENESW = 32643;
constexpr LPCTSTR_CURSOR IDC_SIZEWE = 32644;
constexpr LPCTSTR_CURSOR IDC_SIZENS = 32645;
constexpr LPCTSTR_CURSOR IDC_SIZEALL = 32646;
constexpr LPCTSTR_CURSOR IDC_NO = 32648;
constexpr LPCTSTR_CURSOR IDC_HAND = 32649;

HCURSOR LoadCursor(std::nullptr_t module, LPCTSTR_CURSOR id);
// Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

namespace qv {
// The Qt shape of a handle (Qt::ArrowCursor for 0 or unknown handles).
int CursorShapeOf(HCURSOR cursor);
}  // namespace qv
