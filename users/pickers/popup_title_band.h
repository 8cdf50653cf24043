#pragma once
// What the small pop-up pickers (positions CSelectPositionView, departments
// CPartListView) share: the title band, 31 pixels across the view in the site's pop-up
// title colour (the button text colour where the site sets none), the title in white,
// bold, centred; the view made inside its frame; the pair of blue and grey buttons at
// the bottom; the font of the site's face. Each picker keeps its own rows and rules.
#include "platform/win_types.h"

class CDC;
class CUFont;
class CUSkinButton;
class CUSkinView;
class CWnd;

inline constexpr int kPopupTitleBandHeight = 31;

COLORREF PopupTitleBandColour();
void DrawPopupTitleBand(CDC* dc, int width, const CString& title, CUFont* font);

// The site's default face at the height and weight.
CUFont* PopupPickerFont(int height, int weight);
// Makes the view over the frame's client (less a pixel of border) under the band with
// the title and a close button.
BOOL CreatePopupPickerView(CUSkinView& view, CWnd* frame, const CString& title);
// The blue (left) and grey (right) buttons with their texts and ids, text of textSize.
void CreatePopupPickerButtons(CWnd* parent, CUSkinButton& blue, const CString& blueText, UINT blueId,
                              CUSkinButton& grey, const CString& greyText, UINT greyId, int textSize);
// Places them side by side around the middle of a view cx wide, bottomGap above its
// bottom cy.
void PlacePopupPickerButtons(CUSkinButton& blue, CUSkinButton& grey, int cx, int cy, int bottomGap);
// Asks the view's frame to close.
void ClosePopupPickerFrame(CWnd& view);
