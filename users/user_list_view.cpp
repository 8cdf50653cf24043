#include "users/user_list_view.h"

#include "net/server_database_commands.h"
#include "ui/skin/draw_styles.h"
#include "storage/db_emulator.h"

BEGIN_MESSAGE_MAP(CUUserListView, CUListCtrl)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUUserListView::OnPresence)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CUUserListView::OnNickname)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CUUserListView::OnMobile)
  ON_MESSAGE(UM_USER_PUBLIC_INFO, &CUUserListView::OnPublicInfo)
  ON_MESSAGE(UM_USER_CHANGED, &CUUserListView::OnUserChanged)
END_MESSAGE_MAP()

namespace {
const drawStyleTreeView& StyleOf(const CUTreeView* tree) {
  static const drawStyleTreeView kBuiltIn;
  return tree != nullptr && tree->GetTreeStyle() != nullptr ? *tree->GetTreeStyle() : kBuiltIn;
}

CString Text(WPARAM value) {
  auto* text = reinterpret_cast<const char16_t*>(value);
  return text != nullptr ? QString::fromUtf16(text) : CString();
}
}  // namespace

CUUserListView::~CUUserListView() { DestroyWindow(); }

// The tree style's user-row height, the one for shown photos or for hidden ones.
int CUUserListView::GetRowHeight(CDC*, int) {
  const drawStyleTreeView& style = StyleOf(owner_);
  return ShowsPhotos() ? style.indentMetrics[1] : style.indentMetrics[0];
}

int CUUserListView::DrawPhotoCell(CDC* dc, int row, int left, int top, int bottom) {
  constexpr int kTextGap = 12;
  if (!ShowsPhotos()) return left + kTextGap;
  const drawStyleTreeView& style = StyleOf(owner_);
  const int width = style.rowMetrics[0];
  const int height = style.rowMetrics[1];
  const int photoTop = top + (bottom - top - height) / 2;
  const CRect cell(left + kTextGap, photoTop, left + kTextGap + width, photoTop + height);
  const QImage* photo = owner_->GetPhoto(GetItemText(row, kCellId));
  if (photo != nullptr && !photo->isNull()) dc->DrawQImage(cell, *photo, photo->rect());
  return cell.right + 10;
}

int CUUserListView::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                            BOOL selected, BOOL hover, BOOL) {
  const CRect rowRect(left, top, left + width, bottom);
  dc->FillSolidRect(&rowRect, selected ? RGB(0xE2, 0xEB, 0xF2) : hover ? RGB(0xF2, 0xF5, 0xF8) : RGB(255, 255, 255));
  dc->SetBkMode(TRANSPARENT);
  const CStringArray fields = GetItemText(row, kCellName).split(QLatin1Char('#'));
  CString text = fields.value(0);
  if (fields.size() > 1 && !fields[1].isEmpty()) text += QLatin1Char(' ') + fields[1];
  const CString nickname = GetItemText(row, kCellText);
  if (!nickname.isEmpty()) text += QStringLiteral("  ") + nickname;
  const bool online = GetItemText(row, kCellKind) != QLatin1String("0");
  dc->SetTextColor(online ? RGB(0x33, 0x33, 0x33) : RGB(0xAA, 0xAA, 0xAA));
  const int textLeft = DrawPhotoCell(dc, row, left, top, bottom);
  CRect textRect(textLeft, top, left + width - 4, bottom);
  dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  return bottom - top;
}

void CUUserListView::SetUserCell(WPARAM id, int cell, LPARAM value) {
  const CString userId = Text(id);
  const CString text = Text(static_cast<WPARAM>(value));
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCellId) == userId) SetItemText(row, cell, text);
  }
  RequestRedraw(FALSE);
}

LRESULT CUUserListView::OnPresence(WPARAM wParam, LPARAM lParam) {
  SetUserCell(wParam, kCellKind, lParam);
  return 0;
}

LRESULT CUUserListView::OnNickname(WPARAM wParam, LPARAM lParam) {
  SetUserCell(wParam, kCellText, lParam);
  return 0;
}

LRESULT CUUserListView::OnMobile(WPARAM wParam, LPARAM lParam) {
  SetUserCell(wParam, kCellMobile, lParam);
  return 0;
}

// Nothing of the public information is shown in these rows yet.
LRESULT CUUserListView::OnPublicInfo(WPARAM, LPARAM) { return 0; }

LRESULT CUUserListView::OnUserChanged(WPARAM wParam, LPARAM) {
  const User* changed = reinterpret_cast<const User*>(wParam);
  if (changed == nullptr) return 0;
  User values;
  {
    auto read = ServerDatabaseStore().Directory().ReadLock();
    values = *changed;
  }
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCellId) != values.id) continue;
    SetItemText(row, kCellName, values.info);
    SetItemText(row, kCellText, values.nickname);
    SetItemText(row, kCellKind, values.status);
    SetItemText(row, kCellTooltip, values.tooltip);
    SetItemText(row, kCellMobile, values.mobileStatus);
  }
  RequestRedraw(FALSE);
  return 0;
}
