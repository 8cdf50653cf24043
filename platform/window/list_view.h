#pragma once
// CListCtrl in report view (columns under a header) and its CHeaderCtrl. Items are
// rows of texts with a data value each. The parent gets NM_CLICK, NM_DBLCLK and
// NM_RCLICK (NMITEMACTIVATE: item and column under the pointer, -1 off the rows),
// LVN_ITEMCHANGED for every row whose selection changed (NMLISTVIEW with the old and
// new LVIS_SELECTED state), LVN_COLUMNCLICK when a column header is clicked, and
// LVN_KEYDOWN for keys. With a small-image list each row shows its image before the
// first column's text. Every cell is painted through NM_CUSTOMDRAW to the parent
// (offered to the list's reflect entries first): the pre-paint of a pass, then, as
// the answers ask, the item pre-paint of each row and the sub-item pre-paint of each
// cell (NMLVCUSTOMDRAW), whose text colour and new font draw that cell.
#include <functional>
#include <map>
#include <memory>

#include "platform/window/wnd.h"

class QTreeWidget;
class QStyleOptionViewItem;
class QModelIndex;
class QHeaderView;
class QPainter;
class QRect;
class CImageList;

// Header items (HDM_GETITEM / HDM_SETITEM).
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_IMAGE = 0x0800;
constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
constexpr int HDF_STRING = 0x4000;
constexpr int HDSIL_NORMAL = 0;

struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  CString pszText;
  int cchTextMax = 0;  // GetItem cuts the text to this many characters less one (0: no cut)
  int fmt = 0;
  LPARAM lParam = 0;
  int iImage = 0;
};
constexpr DWORD LVS_EX_LABELTIP = 0x00004000;
// A report list's custom draw beyond the track bar's stages: the sub-item stage, and
// the answer that draws the cell with the font a handler selected into nmcd.hdc and
// with clrText (CLR_DEFAULT leaves the list's own colour).
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr DWORD CDDS_SUBITEMPREPAINT = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = CLR_DEFAULT;
  COLORREF clrTextBk = CLR_DEFAULT;
  int iSubItem = 0;
};

constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr UINT LVIF_IMAGE = 0x0002;

// Item comparison for SortItems: the two items' data values and the caller's value.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const;
  BOOL GetItemRect(int index, RECT* rect) const;
  CString GetItemText(int index) const;
  BOOL SetItemText(int index, const CString& text);
  BOOL GetItem(int index, HDITEM* item) const;
  BOOL SetItem(int index, const HDITEM* item);
  // The image list of HDF_IMAGE items (not owned); returns the previous one.
  CImageList* SetImageList(CImageList* images);
  CImageList* GetImageList() const { return images_; }
  int GetBitmapMargin() const { return bitmapMargin_; }
  int SetBitmapMargin(int margin);

  // Paints one section: NM_CUSTOMDRAW to the parent (offered to the header's reflect
  // entries first) around the default drawing, which shows an item's image.
  void PaintSection(QPainter* painter, const QRect& rect, int index, bool firstOfPass,
                    const std::function<void()>& defaultPaint);

 private:
  friend class CListCtrl;
  QHeaderView* Header() const;
  void DrawItemImage(QPainter* painter, const QRect& rect, int index) const;

  CImageList* images_ = nullptr;
  int bitmapMargin_ = 6;
  std::map<int, int> formats_;
  std::map<int, int> imageIndexes_;
  LRESULT paintAnswer_ = 0;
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
  // A row with an image of the small-image list (-1 for none).
  int InsertItem(int item, const CString& text, int image);
  // MFC's SetItem: LVIF_TEXT the text, LVIF_IMAGE the image (column 0), LVIF_STATE
  // the state bits under stateMask, LVIF_PARAM the data value.
  BOOL SetItem(int item, int subItem, UINT mask, const CString& text, int image, UINT state, UINT stateMask,
               LPARAM lParam);
  int GetItemImage(int item) const;
  // The small-image list (LVSIL_SMALL; not owned); returns the previous one.
  CImageList* SetImageList(CImageList* images, int which);
  CImageList* GetImageList(int which) const { return which == LVSIL_SMALL ? smallImages_ : nullptr; }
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
  // Puts a header object of the caller's class over the list's header (as MFC's
  // SubclassWindow of the header does); the list keeps it.
  CHeaderCtrl* SetHeaderCtrl(std::unique_ptr<CHeaderCtrl> header);

  // Paints one cell through the custom draw notifications around the default drawing,
  // which gets the option as the answers changed it.
  void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                 const std::function<void(const QStyleOptionViewItem&)>& defaultPaint);
  // The start of a paint pass of the rows (the next cell sends the pre-paint).
  void BeginRowsPaint() { firstCellOfPass_ = true; }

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
  CImageList* smallImages_ = nullptr;
  bool firstCellOfPass_ = true;
  LRESULT rowsPaintAnswer_ = 0;
  int lastItemRow_ = -1;
  LRESULT itemAnswer_ = 0;
};
