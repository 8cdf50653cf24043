#pragma once
// CListCtrl in report view (columns under a header) and its CHeaderCtrl. Items are
// rows of texts with a data value each. The parent gets NM_CLICK, NM_DBLCLK and
// NM_RCLICK (NMITEMACTIVATE: item and column under the pointer, -1 off the rows),
// LVN_ITEMCHANGED for every row whose selection changed (NMLISTVIEW with the old and
// new LVIS_SELECTED state), LVN_COLUMNCLICK when a column header is clicked, and
// LVN_KEYDOWN for keys.
#include <functional>
#include <memory>

#include "platform/window/wnd.h"

class QTreeWidget;
class QHeaderView;
// Item comparison for SortItems: the two items' data values and the caller's value.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const;
  BOOL GetItemRect(int index, RECT* rect) const;
  CString GetItemText(int index) const;
  BOOL SetItemText(int index, const CString& text);

 private:
  friend class CListCtrl;
  QHeaderView* Header() const;
};

class CListCtrl : public CWnd {
 public:
  CListCtrl();
  ~CListCtrl() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int InsertColumn(int column, const CString& heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  int GetColumnCount() const;

  int InsertItem(int item, const CString& text);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  BOOL SetItemText(int item, int subItem, const CString& text);
  CString GetItemText(int item, int subItem) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  // The next row after `start` (-1: from the first) with the flags (LVNI_SELECTED), or -1.
  int GetNextItem(int start, int flags) const;
  UINT GetSelectedCount() const;
  BOOL EnsureVisible(int item, BOOL partialOk);
  int HitTest(CPoint point, int* subItem = nullptr) const;
  BOOL GetItemRect(int item, RECT* rect) const;
  DWORD SetExtendedStyle(DWORD exStyle);
  DWORD GetExtendedStyle() const { return extendedStyle_; }
  // Sorts the rows by their data values with the comparison, as LVM_SORTITEMS does.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
  CHeaderCtrl* GetHeaderCtrl();

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  QTreeWidget* Tree() const;
  void SendActivate(UINT code, CPoint point);
  void SendSelectionChanges();
  std::vector<bool> selected_;
  std::unique_ptr<CHeaderCtrl> header_;
  DWORD extendedStyle_ = 0;
  bool notifying_ = true;
};
