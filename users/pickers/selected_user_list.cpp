// CSelectedUserList: the chips of the first-generation picked-user strip.
#include "users/pickers/selected_user_list.h"

#include <algorithm>

#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "ui/skin/skin_image.h"

namespace {

// Paints each picked user as a chip of three picture slices with the name, the photo and, where
// allowed, a remove button. The state cell picks the slices; state and owner options together
// decide on bold type and button. DrawRow takes the chip's width from ChipWidthFor, places the
// button by it and records the button's rectangle under the user's id.
constexpr COLORREF kNameColour = RGB(0x33, 0x33, 0x33);

QImage Skin(const char* name) { return qv::LoadSkinPixels(GetSkinImagePath(QString::fromLatin1(name))); }

// An empty state reads as 0 and so counts as preset.
int StateOf(const CString& text) { return text.toInt(); }

}  // namespace

void CSelectedUserList::LoadOwnImages() const {
  // The order in the braces is that of the Slices members: left, middle, right.
  plain_ = {Skin("img_profile24_bg_left.png"), Skin("img_profile24_bg_middle.png"), Skin("img_profile24_bg_right.png")};
  preset_ = {Skin("img_profile24_bg_selected_before_left.png"), Skin("img_profile24_bg_selected_before_middle.png"),
             Skin("img_profile24_bg_selected_before_right.png")};
  highlighted_ = {Skin("img_profile24_bg_selected_left.png"), Skin("img_profile24_bg_selected_middle.png"),
                  Skin("img_profile24_bg_selected_right.png")};
  removeButton_ = Skin("btn_circle_del.png");
}

const CSelectedUserList::Slices& CSelectedUserList::SlicesFor(int state) const {
  if (state == 0) return preset_;
  if (state == 1) return plain_;
  return highlighted_;
}

// The owner options give a button (and a bold name); otherwise the state decides:
// preset entries are bold without a button, the others regular with one.
bool CSelectedUserList::OptionGivesButton(int row) const {
  if (allRemovable != 0) return true;
  // Bit value 2 has to be set: ruleBits 2 or 3 passes, 1 or 4 does not. The signed-in user's own
  // entry is left out here, but not by allRemovable above.
  return othersRule != 0 && (ruleBits & 2) != 0 && GetItemText(row, kCellId) != GetMyUserId();
}

bool CSelectedUserList::HasRemoveButton(int row) const {
  return OptionGivesButton(row) || StateOf(GetItemText(row, kCellState)) != 0;
}

bool CSelectedUserList::NameIsBold(int row) const {
  // Without an owner option, bold and button exclude each other; with one, the entry has both.
  return OptionGivesButton(row) || StateOf(GetItemText(row, kCellState)) == 0;
}

int CSelectedUserList::ChipWidthFor(CDC* dc, int row, int rowWidth) {
  // Has to be the font DrawRow selects, since a bold name is usually wider.
  CFont* previous = dc->SelectObject(NameIsBold(row) ? boldFont_ : regularFont_);
  const int nameWidth = dc->GetTextExtent(GetItemText(row, kCellName)).cx;
  dc->SelectObject(previous);
  const int chip = nameWidth + (photosHidden_ ? 26 : 50);
  // A name 60 wide gives 110 with photos and 86 without; a row of 120 limits either to 95 or less.
  return std::min(chip, rowWidth - 25);
}

void CSelectedUserList::DrawChip(CDC* dc, const Slices& slices, int x0, int top, int width) {
  DrawImage(dc, slices.left, CRect(x0, top, x0 + slices.left.width(), top + slices.left.height()));
  // The middle is stretched over what the end pieces leave: 86 for a chip of 110 with ends of 12.
  // In a chip narrower than its ends it is left out.
  const int middleWidth = std::max(0, width - slices.left.width() - slices.right.width());
  const int middleLeft = x0 + slices.left.width();
  if (!slices.middle.isNull() && middleWidth > 0)
    dc->DrawQImage(CRect(middleLeft, top, middleLeft + middleWidth, top + slices.middle.height()), slices.middle,
                   QRect(0, 0, std::max(1, slices.middle.width() - 1), slices.middle.height()));
  const int rightLeft = middleLeft + middleWidth;
  DrawImage(dc, slices.right, CRect(rightLeft, top, rightLeft + slices.right.width(), top + slices.right.height()));
}

int CSelectedUserList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                               BOOL, BOOL, BOOL) {
  // Comes before any drawing because the slices and the button picture are empty until they are
  // read.
  ReadPictures();
  if (row < 0 || row >= GetRowCount()) return kRowHeight;
  const CString id = GetItemText(row, kCellId);
  const CString name = GetItemText(row, kCellName);
  const int state = StateOf(GetItemText(row, kCellState));
  const int L = left, T = top, R = left + width, B = bottom;
  const int chipWidth = ChipWidthFor(dc, row, R - L);
  const int x0 = L + 10;
  DrawChip(dc, SlicesFor(state), x0, T + 3, chipWidth);

  const int spacing = qv::SiteProfile().Get(&SiteProfileValues::pickedStripRowSpacing);
  const int boxLeft = L + (photosHidden_ ? 16 : 40);
  const int boxWidth = (R - L) - (photosHidden_ ? 36 : 60);
  const int boxTop = T + (B - T) / 2 - 10;
  // The box is 20 high around the row's middle, and half the spacing comes off its bottom: a row
  // of 36 with spacing 4 gives 8 to 26 from the top.
  CRect box(boxLeft, boxTop, boxLeft + boxWidth, boxTop + 20 - spacing / 2);
  const bool button = HasRemoveButton(row);
  CFont* previous = dc->SelectObject(NameIsBold(row) ? boldFont_ : regularFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kNameColour);
  // With the GDI text switch the name sits in the middle of its box (the owner
  // options' bold names keep the top).
  if (qv::SiteProfile().Get(&SiteProfileValues::gdiTextMode) != 0 && !OptionGivesButton(row)) {
    const int textHeight = static_cast<int>(dc->GetTextExtent(name).cy);
    // A text 15 high in a box of 20 moves down by (20 - 15 + 1) / 2 = 3.
    box.top += (box.Height() - textHeight + 1) / 2;
  }
  dc->DrawText(name, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);

  if (button && !removeButton_.isNull()) {
    // The picture holds its frames side by side; the first one is drawn.
    const int frameWidth = removeButton_.width() / kRemoveFrames;
    const int x = x0 + chipWidth - 10;
    const CRect rect(x, T + 8, x + frameWidth, T + 8 + removeButton_.height());
    dc->DrawQImage(rect, removeButton_, QRect(0, 0, frameWidth, removeButton_.height()));
    // Recorded only when the button was really drawn, so an entry without one adds no rectangle.
    AddRemoveRect(id, rect);
  }
  DrawPhoto(dc, id, L + 13, T + 6);
  return kRowHeight;
}
