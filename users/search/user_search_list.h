#pragma once
// CUserSearchListCtrl: the result list of the user search dialog. A report list with
// one row per user found (column 0 the name, column 1 the hidden user id every action
// reads, then the server's extra columns); it marks the cells that match the last
// search's terms in bold blue, shows the user's tip per row, sorts by a clicked
// column, opens a chat, note or detail window on a double click and offers the row
// menu of the users found (chat, note, mail, SMS, remote control, calls and call
// transfers, details). The dialog makes the columns and fills the rows.
// User-interface thread only.
#include <memory>

#include "platform/menu.h"
#include "platform/window/tool_tip.h"
#include "ui/skin/sort_list_ctrl.h"

class CUFont;

class CUserSearchListCtrl : public CSortListCtrl {
 public:
  static constexpr UINT kTooltipTool = 1010;
  static constexpr int kTooltipWidth = 300;
  static constexpr int kTooltipShowMs = 30000;
  static constexpr int kNameColumn = 0;
  static constexpr int kIdColumn = 1;
  // The field column of the "all" field when no column bears its title.
  static constexpr const char* kAllFieldsColumn = "unifiedKeyword";
  // Marked cells and the others.
  static constexpr COLORREF kMarkedColour = RGB(1, 0, 255);
  static constexpr int kCellFontHeight = 17;

  CUserSearchListCtrl();
  ~CUserSearchListCtrl() override;

  // The seven search-field labels in field order (all, name, id, department, position,
  // office number, mobile), and the last search's terms in the same order.
  void SetFieldLabels(const CStringArray& labels) { fieldLabels_ = labels; }
  void SetSearchTerms(const CStringArray& terms) { searchTerms_ = terms; }
  void ClearSearchTerms() { searchTerms_.clear(); }
  const CStringArray& SearchTerms() const { return searchTerms_; }
  // Per field the index of the column bearing its title (ideographic spaces removed),
  // "unifiedKeyword" for the "all" field without one, else empty.
  void MapSearchFieldsToColumns();
  const CStringArray& FieldColumns() const { return fieldColumns_; }
  // Whether the cell of this column shows a search term: a field's term only in the
  // field's own column, the "all" term in every column; case-sensitive.
  bool IsHighlightedCell(const CString& cellText, int column);

  // Column 1 of every selected row, top to bottom (the list is emptied first).
  void GetSelectedUserIds(CStringArray& ids) const;
  // A selected row alone loses its selection; a new column sorts ascending, the same
  // one the other way.
  void SortByColumn(int column);
  void ResetSortState();
  void ResetTooltipRow();
  int SortedColumn() const { return sortedColumn_; }
  bool NextSortAscending() const { return nextAscending_; }
  int TooltipRow() const { return tooltipRow_; }
  const CString& TooltipText() const { return tooltipText_; }
  CToolTipCtrl& Tooltip() { return tooltip_; }
  // While a search runs the pointer over the list is the wait cursor.
  void SetBusy(bool busy) { busy_ = busy; }
  bool IsBusy() const { return busy_; }

  // The tip of the row's user: the prepared tooltip, with the presence text where the
  // site adds it; empty for a user the cache lacks.
  static CString UserTipText(const CString& userId);

  // The double click's action on the first selected row.
  void OpenFirstSelectedUser();
  // The row menu as it would be shown for the selected rows (resource 323 adjusted);
  // returns the title entry (the target's name with exactly one row selected).
  CString BuildRowMenu(CMenu* menu);
  void RunMenuCommand(UINT command);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  void OnDoubleClick(NMHDR* header, LRESULT* result);
  void OnRightClick(NMHDR* header, LRESULT* result);
  void OnColumnClick(NMHDR* header, LRESULT* result);
  void OnMouseMove(UINT flags, CPoint point);

 private:
  CString TargetUserId() const;
  void ShowRowMenu();
  void SelectAllRows();

  CStringArray fieldLabels_;
  CStringArray fieldColumns_;
  CStringArray searchTerms_;
  CToolTipCtrl tooltip_;
  int tooltipRow_ = -1;
  CString tooltipText_;
  int sortedColumn_ = -1;
  bool nextAscending_ = true;
  bool busy_ = false;
};
