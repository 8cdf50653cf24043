#pragma once
// The drop-down box of the reservation pages (a location, a room): a rectangle the
// page draws with its chosen text, a drop-down button inside its right end, and the
// pop-up list of its choices under it. The flag is set while the pop-up is open and
// cleared when it returns, so every click on the box opens it.
#include "ui/skin/skin_button.h"

struct ReserveDropBox {
  explicit ReserveDropBox(const CRect& box) : rect(box) {}

  // Creates the button as the owner's child with the command id.
  void CreateButton(CWnd* owner, UINT id);
  // The button at x = box right + buttonOffset - image width, y = box top + 7.
  void PlaceButton(int buttonOffset);
  // A click on the box or its button: the chosen index, or -1. The pop-up is
  // anchored to the box one pixel up, widened on the right by `widen`, with at most
  // `visibleRows` rows in sight.
  int Click(CWnd* owner, const CStringArray& choices, const CString& chosen, int widen = 0, int visibleRows = 3);
  // After the pop-up closed: the flag says whether the cursor is on the box.
  void AfterPopupClosed(CPoint cursorInOwner) { open = rect.PtInRect(cursorInOwner) ? 1 : 0; }
  void Draw(CDC* dc, const CString& text, CUFont* font, COLORREF textColour, UINT edges, COLORREF edgeColour) const;

  CRect rect;
  int open = 0;
  CUSkinButton button;
};
