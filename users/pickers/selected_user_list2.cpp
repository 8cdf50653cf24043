// CSelectedUserList2: the name tags of the second-generation picked-user strip.
#include "users/pickers/selected_user_list2.h"

#include "common/user_folders.h"
#include "platform/draw/dc.h"

void CSelectedUserList2::LoadOwnImages() {
  tagBackground_ = QImage(GetSkinImagePath("pop_img_name_bg.png"));
  removeIcon_ = QImage(GetSkinImagePath("pop_btn_delete_icon.png"));
}

int CSelectedUserList2::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                                BOOL, BOOL, BOOL) {
  const int height = GetRowHeight(dc, row);
  if (row < 0 || row >= GetRowCount()) return height;
  const CString id = GetItemText(row, kCellId);
  CString name = GetItemText(row, kCellName);
  name.replace(QLatin1Char('#'), QLatin1Char(' '));
  const int state = GetItemText(row, kCellState).toInt();
  const int L = left, T = top, R = left + width, B = bottom;

  CFont* previous = dc->SelectObject(regularFont_);
  const int textHeight = dc->GetTextExtent(name.isEmpty() ? CString("A") : name).cy;
  dc->SetBkMode(TRANSPARENT);
  const int frameWidth = removeIcon_.isNull() ? 0 : removeIcon_.width() / kRemoveFrames;
  int boxLeft = L + 9;
  int boxTop = T + (B - T) / 2 - 10;
  int boxWidth = (R - L) - 10;
  if (tagMode == 1) {
    DrawImage(dc, tagBackground_, CRect(10, T, 10 + tagBackground_.width(), T + tagBackground_.height()));
    boxLeft = L + 19;
    boxTop = T + (B - T) / 2 - 11;
    boxWidth = L - 10 + (tagBackground_.width() - frameWidth);
  }
  CRect box(boxLeft, boxTop + (21 - textHeight) / 2, boxLeft + boxWidth, boxTop + 20);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText(name, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);

  if (state != 0 && tagMode == 1 && frameWidth > 0) {
    const int x = R - frameWidth - 12;
    dc->DrawQImage(CRect(x, T + 7, x + frameWidth, T + 7 + removeIcon_.height()), removeIcon_,
                   QRect(0, 0, frameWidth, removeIcon_.height()));
    AddRemoveRect(id, CRect(x, T + 7, R - 5, T + 7 + removeIcon_.height()));
  }
  DrawPhoto(dc, id, L + 13, T + 6);
  return height;
}
