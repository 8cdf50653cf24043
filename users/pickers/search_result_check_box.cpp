// CSearchResultCheckBox and CSearchResultCheckBox2: what the check-box search result
// lists draw beyond their result lists (the check image and its hit record, the
// second generation's 51-pixel rows) and the name a check carries.
#include "users/pickers/search_result_check_box.h"

#include "common/site_code.h"
#include "platform/draw/dc.h"
#include "ui/list/list_messages.h"

namespace {

constexpr COLORREF kSecondCheckedBack = RGB(0xE2, 0xEB, 0xF2);
constexpr COLORREF kHoverBack = RGB(0xF2, 0xF2, 0xF2);

void DrawLine(CDC* dc, CUFont* font, COLORREF colour, const CString& text, CRect box) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
}

}  // namespace

// ---- first generation ----

// SITE54 names a check by the row's own name text (before its first "#").
CString CSearchResultCheckBox::CheckNameOf(int row) const {
  if (GetSiteCode() == QLatin1String("SITE54")) {
    const CString text = GetItemText(row, kName);
    if (!text.isEmpty()) return text.section(QLatin1Char('#'), 0, 0);
  }
  return CSearchResult::CheckNameOf(row);
}

// The check image's frame 10 pixels inside the row's right edge, centred; the texts
// end 10 pixels left of it. Measuring (no device context) only answers where.
int CSearchResultCheckBox::DrawRowEnd(CDC* dc, int row, int right, int top, int bottom) {
  if (dc == nullptr) {
    const QImage& checkImage = CheckImage();
    const int frameWidth = checkImage.isNull() ? 0 : checkImage.width() / kCheckFrames;
    return right - 10 - frameWidth - 10;
  }
  const CString id = RowUserId(row);
  const CRect check = DrawCheck(dc, id, right - 10, top, bottom);
  SEARCH_BUTTON_AREA* area = NextCheckHitRecord();
  *area = {id, GetItemText(row, kName), check};
  return check.left - 10;
}

// ---- second generation ----

BEGIN_MESSAGE_MAP(CSearchResultCheckBox2, CSearchResult2)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CSearchResultCheckBox2::OnRightClick)
END_MESSAGE_MAP()

int CSearchResultCheckBox2::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                                    BOOL, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return kRowHeight;
  const CString id = GetItemText(row, kId);
  const CRect rect(left, top, left + width, bottom);
  dc->FillSolidRect(&rect, IsUserChecked(id) ? kSecondCheckedBack : hover ? kHoverBack : RGB(0xFF, 0xFF, 0xFF));
  const QImage& photo = PhotoFor(id);
  if (!photo.isNull()) dc->DrawQImage(CRect(left + 10, top + 5, left + 50, top + 45), photo, photo.rect());
  // A 9-pixel badge over the photo's lower right; the name keeps its distance from it.
  constexpr int kBadgeSize = 9;
  const QImage* badge = PresenceBadgeFor(id);
  if (badge != nullptr) {
    const int x = left + photo.width() + 4, y = top + photo.height() - 3;
    dc->DrawQImage(CRect(x, y, x + kBadgeSize, y + kBadgeSize), *badge, badge->rect());
  }
  const int textLeft = photo.width() + 4 + (badge != nullptr ? kBadgeSize : 0) + 6;
  CString name = GetItemText(row, kName);
  name.replace(QLatin1Char('#'), QLatin1Char(' '));
  dc->SetBkMode(TRANSPARENT);
  DrawLine(dc, nameFont_, RGB(0, 0, 0), name, CRect(left + textLeft, top + 14, rect.right - 35, top + 30));
  DrawLine(dc, secondFont_, RGB(0x88, 0x88, 0x88), GetItemText(row, kPart),
           CRect(left + textLeft, top + 32, rect.right - 35, top + 48));
  const CRect check = DrawCheck(dc, id, rect.right - 10, top, bottom);
  SEARCH_BUTTON_AREA* area = NextCheckHitRecord();
  *area = {id, GetItemText(row, kName), check};
  return kRowHeight;
}
