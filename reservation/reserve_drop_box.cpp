/*
 * Runs a choice box that its page paints itself, the button being its one real window. Click shows
 * the choices and hands the picked index back to the page, which acts on it. The open flag lives
 * between a click and the notice that the list has closed. Drawing, button placing and the list's
 * anchor all start from rect, which is in the owner's client coordinates.
 */
#include "reservation/reserve_drop_box.h"

#include "common/user_folders.h"
#include "ui/list/popup_list.h"
#include "ui/skin/gdi_mgr.h"

void ReserveDropBox::CreateButton(CWnd* owner, UINT id) {
  button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 24, 24), owner, id);
  button.SetSkin(GetSkinImagePath("conference_dorpdown.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
}

void ReserveDropBox::PlaceButton(int buttonOffset) {
  if (button.GetSafeHwnd() == 0) return;
  const int width = button.GetImageWidth();
  button.MoveWindow(rect.right + buttonOffset - width, rect.top + 7, width, button.GetImageHeight());
}

int ReserveDropBox::Click(CWnd* owner, const CStringArray& choices, const CString& chosen, int widen,
                          int visibleRows) {
  if (open != 0) {
    open = 0;
    return -1;
  }
  open = 1;
  button.FlipImage(TRUE);
  // The list is placed on the screen, so a copy of the box is widened, converted and shifted up by
  // one pixel; rect itself must stay in client coordinates for the next Draw.
  CRect anchor = rect;
  anchor.right += widen;
  owner->ClientToScreen(&anchor);
  anchor.top -= 1;
  anchor.bottom -= 1;
  const int picked = CPopupList::TrackList(choices, visibleRows, owner, 25, &anchor, chosen, 7, 16);
  // The list is shut now. The click that shut it on the box never reaches the box (the
  // owner's window is disabled while the list runs), so the flag the closing notice left
  // would only swallow the next click.
  open = 0;
  if (button.GetSafeHwnd() != 0) button.FlipImage(FALSE);
  return picked;
}

void ReserveDropBox::Draw(CDC* dc, const CString& text, CUFont* font, COLORREF textColour, UINT edges,
                          COLORREF edgeColour) const {
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, edgeColour));
  const int r = rect.right - 1, b = rect.bottom - 1;
  // Each edge has its own bit: 1 left, 2 right, 4 top, 8 bottom, so edges = 13 draws all but the
  // right one. LineTo leaves out its end point, hence the ends at b + 1 and r + 1, which fill the
  // corner pixels.
  const struct {
    UINT edge;
    int x1, y1, x2, y2;
  } lines[] = {{1, rect.left, rect.top, rect.left, b + 1}, {2, r, rect.top, r, b + 1},
               {4, rect.left, rect.top, r + 1, rect.top}, {8, rect.left, b, r + 1, b}};
  for (const auto& line : lines) {
    if ((edges & line.edge) == 0) continue;
    dc->MoveTo(line.x1, line.y1);
    dc->LineTo(line.x2, line.y2);
  }
  dc->SelectObject(previousPen);
  CFont* previousFont = dc->SelectObject(font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(textColour);
  // The 30 pixels on the right stay free for the button; a text too long for the rest ends in an
  // ellipsis.
  CRect textRect(rect.left + 10, rect.top + 1, rect.right - 30, rect.bottom + 1);
  dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previousFont);
}
