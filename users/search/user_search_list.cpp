// CUserSearchListCtrl: the marks, tips, sorting, keys and double click of the user
// search's result list; its row menu is in user_search_list_menu.
#include "users/search/user_search_list.h"

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/status_texts.h"
#include "common/window_openers.h"
#include "platform/draw/dc.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "users/pickers/search_result_actions.h"
#include "users/search/user_search_site_features.h"

namespace {

constexpr QChar kIdeographicSpace(0x3000);

CString WithoutIdeographicSpace(const CString& label) {
  CString plain = label;
  plain.remove(kIdeographicSpace);
  return plain;
}

// OnCreate and the cell drawing both take their font from here, so bold and normal cells have the
// same nominal height. Both callers test the result for null.
CUFont* CellFont(int weight) {
  return CGdiMgr::GetInstance().GetFont(CUserSearchListCtrl::kCellFontHeight, 0, 0, 0, weight, 0, 0, 0,
                                        DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

CString HeaderText(CSortListCtrl& list, int column) {
  CHeaderCtrl* header = list.GetHeaderCtrl();
  return header != nullptr ? header->GetItemText(column) : CString();
}

}  // namespace

// The reflected entries let the list answer notifications that Windows sends to its parent, so the
// dialog needs no handlers for drawing, clicks and sorting.
BEGIN_MESSAGE_MAP(CUserSearchListCtrl, CSortListCtrl)
  ON_WM_CREATE()
  ON_WM_MOUSEMOVE()
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CUserSearchListCtrl::OnCustomDraw)
  ON_NOTIFY_REFLECT(NM_DBLCLK, &CUserSearchListCtrl::OnDoubleClick)
  ON_NOTIFY_REFLECT(NM_RCLICK, &CUserSearchListCtrl::OnRightClick)
  ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CUserSearchListCtrl::OnColumnClick)
END_MESSAGE_MAP()

CUserSearchListCtrl::CUserSearchListCtrl() = default;
CUserSearchListCtrl::~CUserSearchListCtrl() = default;

int CUserSearchListCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CSortListCtrl::OnCreate(cs) == -1) return -1;
  // The tip window needs the list's own window as its parent, so it is made only after the base
  // class has succeeded.
  tooltip_.Create(this);
  // A maximum width also turns on multi-line tips, which the line break in UserTipText relies on.
  tooltip_.SetMaxTipWidth(kTooltipWidth);
  tooltip_.SetDelayTime(TTDT_AUTOPOP, kTooltipShowMs);
  // The rows are as high as the cells' font needs.
  if (CUFont* font = CellFont(FW_NORMAL)) SetFont(static_cast<CFont*>(font));
  return 0;
}

// Run this after the labels are set and the columns exist, and again when either changes. Each
// label adds exactly one entry, even an empty one, so that a field's index fits fieldLabels_,
// fieldColumns_ and searchTerms_ alike.
void CUserSearchListCtrl::MapSearchFieldsToColumns() {
  fieldColumns_.clear();
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header != nullptr ? header->GetItemCount() : 0;
  for (const CString& label : fieldLabels_) {
    const CString plain = WithoutIdeographicSpace(label);
    CString column;
    // The loop ends at the first match, so the leftmost of two equal titles wins; a title found at
    // index 4 is stored as "4".
    for (int c = 0; c < columns && column.isEmpty(); ++c) {
      if (header->GetItemText(c) == plain) column = QString::number(c);
    }
    if (column.isEmpty() && plain == QStringLiteral(u"전체")) column = QString::fromLatin1(kAllFieldsColumn);
    fieldColumns_.push_back(column);
  }
}

bool CUserSearchListCtrl::IsHighlightedCell(const CString& cellText, int column) {
  const CString title = HeaderText(*this, column);
  for (qsizetype field = 0; field < fieldLabels_.size(); ++field) {
    // value() gives an empty string past the end, so cleared or missing terms mark nothing instead
    // of failing.
    const CString term = searchTerms_.value(field);
    if (term.isEmpty()) continue;
    const CString fieldColumn = fieldColumns_.value(field);
    if (fieldColumn == QLatin1String(kAllFieldsColumn)) {
      if (cellText.contains(term, Qt::CaseSensitive)) return true;
      continue;
    }
    // The title is checked besides the stored index, so a mapping made for other columns does not
    // mark the wrong one. A field without a column holds an empty string, which equals no column
    // number.
    if (WithoutIdeographicSpace(fieldLabels_[field]) == title && fieldColumn == QString::number(column) &&
        cellText.contains(term, Qt::CaseSensitive))
      return true;
  }
  return false;
}

// Drawing is asked for in stages: the answer for the whole list requests a call per row, the
// answer for a row requests one per cell, and only the cell stage sets font and colour. Without
// the first two answers no cell would be marked.
void CUserSearchListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      return;
    case CDDS_ITEMPREPAINT:
      *result = CDRF_NOTIFYSUBITEMDRAW;
      return;
    case CDDS_SUBITEMPREPAINT: {
      const int row = static_cast<int>(draw->nmcd.dwItemSpec);
      const bool marked = IsHighlightedCell(GetItemText(row, draw->iSubItem), draw->iSubItem);
      if (CUFont* font = CellFont(marked ? FW_BOLD : FW_NORMAL); font != nullptr && draw->nmcd.hdc != nullptr)
        draw->nmcd.hdc->SelectObject(static_cast<CFont*>(font));
      // Unmarked cells get their colour and font explicitly too, so that a marked cell's look does
      // not carry over to the next one.
      draw->clrText = marked ? kMarkedColour : RGB(0, 0, 0);
      *result = CDRF_NEWFONT;
      return;
    }
    default:
      *result = CDRF_DODEFAULT;
  }
}

void CUserSearchListCtrl::GetSelectedUserIds(CStringArray& ids) const {
  ids.clear();
  // Each call looks below the row it is given, so -1 starts at row 0; a negative result ends the
  // loop.
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
    ids.push_back(GetItemText(row, kIdColumn));
}

// Clicking column 3 twice sorts it ascending, then descending; a click on column 0 after that
// starts ascending again. Several selected rows keep their selection.
void CUserSearchListCtrl::SortByColumn(int column) {
  if (GetSelectedCount() == 1) {
    const int selected = GetNextItem(-1, LVNI_SELECTED);
    SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // This compares with the column of the previous sort, so it must come before sortedColumn_ is
  // overwritten.
  if (column != sortedColumn_) nextAscending_ = true;
  SortColumn(column, nextAscending_ ? TRUE : FALSE, TRUE);
  sortedColumn_ = column;
  nextAscending_ = !nextAscending_;
}

// No column has index -1, so whichever is sorted next starts ascending.
void CUserSearchListCtrl::ResetSortState() {
  sortedColumn_ = -1;
  nextAscending_ = true;
}

// Needed when the rows are replaced: the same row number may then stand for another user, and
// OnMouseMove would otherwise keep the old tip.
void CUserSearchListCtrl::ResetTooltipRow() {
  tooltipRow_ = -1;
  tooltipText_.clear();
}

void CUserSearchListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
  SortByColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

CString CUserSearchListCtrl::UserTipText(const CString& userId) {
  const User* user = CDBEmulator::GetInstance().FindUser(userId);
  if (user == nullptr) return CString();
  CString tip = user->tooltip;
  // An empty status would convert to 0, the number the double click takes for offline, so it adds
  // no line.
  if (UserSearchTipShowsPresence() && !user->status.isEmpty())
    tip += QStringLiteral("\r\n") + PresenceStatusText(user->status.toInt(), false);
  return tip;
}

void CUserSearchListCtrl::OnMouseMove(UINT, CPoint point) {
  if (busy_) ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const int row = HitTest(point);
  CRect bounds;
  if (row >= 0 && GetItemRect(row, &bounds) && bounds.PtInRect(point)) {
    // While the pointer stays on one row the tip is left alone instead of being rebuilt at every
    // move.
    if (row == tooltipRow_) return;
    // All rows share one tool id, so the previous row's tool goes before the new one is added with
    // its own rectangle.
    tooltip_.DelTool(this, kTooltipTool);
    tooltipText_ = UserTipText(GetItemText(row, kIdColumn));
    tooltip_.AddTool(this, tooltipText_, &bounds, kTooltipTool);
    tooltipRow_ = row;
    return;
  }
  tooltip_.DelTool(this, kTooltipTool);
  ResetTooltipRow();
}

void CUserSearchListCtrl::SelectAllRows() {
  for (int row = 0; row < GetItemCount(); ++row) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

BOOL CUserSearchListCtrl::PreTranslateMessage(MSG* msg) {
  // The tip control sees the mouse only through the messages relayed here.
  if (tooltip_.GetSafeHwnd() != 0) tooltip_.RelayEvent(msg);
  // A negative key state means the key is down. Returning TRUE ends the handling, so the list does
  // not also take the "A" as typed input.
  if (msg->message == WM_KEYDOWN && msg->wParam == 'A' && GetKeyState(VK_LCONTROL) < 0) {
    SelectAllRows();
    return TRUE;
  }
  return CSortListCtrl::PreTranslateMessage(msg);
}

void CUserSearchListCtrl::OnDoubleClick(NMHDR*, LRESULT* result) {
  OpenFirstSelectedUser();
  *result = 0;
}

void CUserSearchListCtrl::OpenFirstSelectedUser() {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  const CString id = GetItemText(row, kIdColumn);
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString action = ReadSetting("BASE", "DBLCLICK", CString(), CString());
  const User* user = store.FindUser(id);
  // A user the cache lacks does not count as offline and follows the client's setting.
  const bool offline = user != nullptr && user->status == QLatin1String("0");
  // The server's rule comes before the client's: with "MESSAGE" here, an offline user gets a note
  // even if DBLCLICK says "USERINFO". Any other DBLCLICK value, an empty one included, opens a
  // chat.
  if (store.GetConfigValue("OFFLINE_USER_DBLCLICK_EVENT") == QLatin1String("MESSAGE") && offline) {
    WriteNoteToUsers({id}, NOTE_OPEN_ASK_MISSING);
    return;
  }
  if (action == QLatin1String("USERINFO")) {
    ShowUserDetailWindow(id);
  } else if (action == QLatin1String("MESSAGE")) {
    WriteNoteToUsers({id}, NOTE_OPEN_ASK_MISSING);
  } else {
    TalkWithUsers({id});
  }
}
