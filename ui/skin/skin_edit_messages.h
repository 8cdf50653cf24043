#pragma once
// The messages the skinned edits post (never send) to their frame and owner.
#include "platform/window/messages.h"

constexpr UINT UM_EDIT_FOCUS = WM_USER + 23;      // 1 gained / 0 lost
constexpr UINT UM_EDIT_CHANGED = WM_USER + 24;    // wParam the frame object
constexpr UINT UM_EDIT_KEY = WM_USER + 25;        // wParam the frame object
constexpr UINT UM_EDIT_ENTER = WM_USER + 115;     // wParam the frame object
constexpr UINT UM_EDIT_CLICKED = WM_USER + 533;   // wParam the frame object
constexpr UINT UM_EDIT_DOWN_KEY = WM_USER + 568;
constexpr UINT UM_EDIT_UP_KEY = WM_USER + 569;

namespace qv {
// COLORREF (0x00BBGGRR) to ARGB (0xAARRGGBB) and back.
constexpr std::uint32_t ArgbOf(BYTE alpha, COLORREF colour) {
  return (std::uint32_t(alpha) << 24) | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr COLORREF ColorRefOf(std::uint32_t argb) {
  return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}
}  // namespace qv
