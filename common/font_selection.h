#pragma once
// The font chooser's request and its answer. The chat view asks for its chat font
// (full mode, all five values), the General settings page for the client's base font
// (base-font mode: face and size only). The chooser sends UM_FONT_SELECTED to the
// owner that is still attached, wParam an owned FONT_SELECTION (qv::SendOwned; the
// receiver takes it with qv::TakePosted, and it is freed even when the owner is gone),
// and UM_CHILD_CLOSED (main_window_messages.h) with the chooser as wParam
// when it goes.
#include "platform/win_types.h"

class CWnd;

inline constexpr UINT UM_FONT_SELECTED = WM_USER + 341;

// What the chooser hands back. `size` is a scale (1.0 the normal size), not pixels.
struct FONT_SELECTION {
  CString face;
  int italic = 0;
  int bold = 0;
  float size = 1.0f;
  COLORREF colour = 0;
  int underline = 0;  // only the team channels use it; the chooser leaves it
};

inline constexpr int kFontSelectFull = 0;
inline constexpr int kFontSelectBaseFont = 1;

// What the chooser is opened with (the window factory's arguments of its kind).
struct FontSelectRequest {
  CWnd* owner = nullptr;
  CWnd* frame = nullptr;  // the window it is centred on (unused by the chooser itself)
  FONT_SELECTION font;
  CString extraText;      // the first generation's confirmation text; empty: none
  int mode = kFontSelectFull;
};
