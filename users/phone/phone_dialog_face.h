#pragma once
// What the small phone dialogs (the call dialog CCallPhoneView and the call
// forwarding dialog CForwardView) share of their face: the 34-pixel title band with
// its centred title and the top close button, the number edit and the four-letter
// bottom buttons. Each dialog keeps its own layout and its own requests.
#include "platform/draw/graphics.h"
#include "platform/win_types.h"

class CUFont;
class CUSkinButton;
class CUSkinEdit;
class CUSkinView;

inline constexpr int kPhoneDialogTitleBand = 34;

// A bottom button of the four-letter skin frame, text of textSize.
void MakePhoneDialogButton(CUSkinButton& button, CUSkinView* parent, const char16_t* text, UINT id, int textSize);
// The close button at the top right, with its tool tip.
void MakePhoneDialogCloseButton(CUSkinButton& button, CUSkinView* parent, UINT id);
// The number edit (digits only) of textSize with the hint shown while empty.
void MakePhoneNumberEdit(CUSkinEdit& edit, CUSkinView* parent, UINT id, int textSize, const CString& hint);
// The title centred in the band across width.
void DrawPhoneDialogTitle(Gdiplus::Graphics* graphics, CUFont* font, const CString& title, int width);
