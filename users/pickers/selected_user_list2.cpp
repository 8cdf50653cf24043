// CSelectedUserList2: the name tags of the second-generation picked-user strip.
#include "users/pickers/selected_user_list2.h"

#include <algorithm>

#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "ui/skin/skin_image.h"

namespace {
// Draws one row of the strip and works out where its name and remove icon go. NameBox and DrawRow
// both take the icon's place from RemoveIconLeft and RemoveFrameWidth, so the limit of the text,
// the picture and the click area agree. Code that needs a picture's size calls ReadPictures first.
constexpr int kPhotoLeft = 13;
}  // namespace

void CSelectedUserList2::LoadOwnImages() const {
  tagBackground_ = qv::LoadSkinPixels(GetSkinImagePath("pop_img_name_bg.png"));
  removeIcon_ = qv::LoadSkinPixels(GetSkinImagePath("pop_btn_delete_icon.png"));
}

// The name's box: after the photo (when photos show) and, for an entry with a remove
// icon, ending before it, so that neither is drawn over the name.
CRect CSelectedUserList2::NameBox(int row, int textHeight, int left, int top, int right, int bottom) const {
  const int L = left, T = top, R = right, B = bottom;
  ReadPictures();
  const int frameWidth = RemoveFrameWidth();
  int boxLeft = L + 9;
  int boxTop = T + (B - T) / 2 - 10;
  int boxWidth = (R - L) - 10;
  if (tagMode == 1) {
    boxLeft = L + 19;
    boxTop = T + (B - T) / 2 - 11;
    boxWidth = L - 10 + (tagBackground_.width() - frameWidth);
  }
  if (!photosHidden_ && boxLeft < L + kPhotoLeft + kPhotoSize + 4) {
    // The right edge stays put while the left one moves past the photo, so the box gets narrower
    // instead of sliding to the right.
    const int boxRight = boxLeft + boxWidth;
    boxLeft = L + kPhotoLeft + kPhotoSize + 4;
    boxWidth = boxRight - boxLeft;
  }
  // With R = 160 and a 12-pixel frame the icon starts at 136, so the name ends at 134 at the
  // latest.
  if (HasRemoveIcon(row)) boxWidth = std::min(boxWidth, RemoveIconLeft(R) - 2 - boxLeft);
  return CRect(boxLeft, boxTop + (21 - textHeight) / 2, boxLeft + boxWidth, boxTop + 20);
}

bool CSelectedUserList2::HasRemoveIcon(int row) const {
  return GetItemText(row, kCellState).toInt() != 0 && tagMode == 1 && RemoveFrameWidth() > 0;
}

int CSelectedUserList2::RemoveFrameWidth() const {
  ReadPictures();
  // The frames lie side by side: a 48-pixel picture gives 12. A picture that did not load gives 0,
  // which also makes HasRemoveIcon false.
  return removeIcon_.isNull() ? 0 : removeIcon_.width() / kRemoveFrames;
}

int CSelectedUserList2::RemoveIconLeft(int right) const { return right - RemoveFrameWidth() - 12; }

int CSelectedUserList2::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                                BOOL, BOOL, BOOL) {
  ReadPictures();
  const int height = GetRowHeight(dc, row);
  if (row < 0 || row >= GetRowCount()) return height;
  const CString id = GetItemText(row, kCellId);
  CString name = GetItemText(row, kCellName);
  name.replace(QLatin1Char('#'), QLatin1Char(' '));
  const int T = top, R = left + width;

  CFont* previous = dc->SelectObject(regularFont_);
  const int textHeight = dc->GetTextExtent(name.isEmpty() ? CString("A") : name).cy;
  dc->SetBkMode(TRANSPARENT);
  if (tagMode == 1)
    DrawImage(dc, tagBackground_, CRect(10, T, 10 + tagBackground_.width(), T + tagBackground_.height()));
  CRect box = NameBox(row, textHeight, left, top, R, bottom);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText(name, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);

  if (HasRemoveIcon(row)) {
    const int x = RemoveIconLeft(R), frameWidth = RemoveFrameWidth();
    dc->DrawQImage(CRect(x, T + 7, x + frameWidth, T + 7 + removeIcon_.height()), removeIcon_,
                   QRect(0, 0, frameWidth, removeIcon_.height()));
    // The click area runs on to R - 5, while the picture ends at R - 12, so a click just right of
    // the icon also counts.
    AddRemoveRect(id, CRect(x, T + 7, R - 5, T + 7 + removeIcon_.height()));
  }
  DrawPhoto(dc, id, left + kPhotoLeft, T + 6);
  return height;
}
