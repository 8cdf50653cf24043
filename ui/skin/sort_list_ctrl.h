#pragma once
// Two small extensions of the platform's report list: CSortListCtrl sorts its rows
// by the text of a column (ordinal, so upper case before lower case) and shows an
// arrow right of the sorted column's title; CHeaderCtrlEx draws every column title
// itself, bold, dark blue and centred.
#include <map>
#include <memory>

#include "platform/draw/image_list.h"
#include "platform/window/list_view.h"

// The two arrow pictures of the skin (14 x 14).
inline constexpr const char* kSortArrowUpImage = "list_sort_arrow_up.png";
inline constexpr const char* kSortArrowDownImage = "list_sort_arrow_down.png";

// One row's own data and its text in the sorted column, while a sort runs.
struct CSortListCtrlArg {
  virtual ~CSortListCtrlArg() = default;
  DWORD_PTR itemData = 0;
  CString text;
};

class CSortListCtrl : public CListCtrl {
 public:
  CSortListCtrl();
  ~CSortListCtrl() override;

  void SortColumn(int column, BOOL ascending, BOOL showArrow);
  // Moves the arrow picture (a skin image name) to the column's header item.
  void SetSortArrow(int column, const CString& arrowImage);
  CImageList* SetHeaderImageList(CImageList* images, int which);
  int GetSortColumn() const { return sortColumn_; }
  static int CALLBACK_CompareItems(LPARAM first, LPARAM second, LPARAM ascending);
  static int CompareItems(const CSortListCtrlArg& first, const CSortListCtrlArg& second, BOOL ascending);

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);

 private:
  int sortColumn_ = -1;
  std::unique_ptr<CImageList> headerImages_;
};

class CHeaderCtrlEx : public CHeaderCtrl {
 public:
  static constexpr COLORREF kTitleColour = RGB(0, 80, 195);
  static constexpr int kTitleHeight = 16;

  const std::map<int, CString>& Titles() const { return titles_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  void OnCustomDraw(NMHDR* header, LRESULT* result);

 private:
  void DrawTitle(NMCUSTOMDRAW* draw);
  std::map<int, CString> titles_;
};
