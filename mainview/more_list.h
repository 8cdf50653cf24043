#pragma once
// CUOtherList: the list of further features on the "more" page, one 70-pixel row per
// item of OtherList.ini (an icon and a one- or two-line text). A click (or a double
// click, in the editions whose click mode asks for one) posts the row's action text to
// the page, which runs it. Where the site asks for it, a notice about backup and
// restore is drawn below the rows.
#include <map>
#include <memory>

#include "ui/list/list_ctrl.h"

class CUFont;

// The page's message for a chosen row: wParam the item id, lParam the
// action text (an owned CString, qv::PostOwnedInLParam).
inline constexpr UINT UM_MORE_ITEM_CHOSEN = WM_USER + 17;

// The click modes of the site profile.
inline constexpr int MORE_CLICK_SINGLE = 1;
inline constexpr int MORE_CLICK_DOUBLE = 2;

class CUOtherList : public CUListCtrl {
 public:
  static constexpr int kRowHeight = 70;

  CUOtherList();
  ~CUOtherList() override;

  void AddItem(int id, const CString& text, const CString& iconPath, const CString& link, bool post, bool menu,
               bool resize, const CString& systemCode);
  // The text the page gets for a row: the link, for "SC_" links with
  // "|post|menu|resize|code" after it.
  CString ActionTextOf(int row) const;

  void OnInitialUpdate() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnRowReleased(WPARAM x, LPARAM y);
  LRESULT OnRowDoubleClicked(WPARAM row, LPARAM);
  void OnDestroy();

 private:
  void PostChosen(int row);
  void DrawBackupNotice(CDC* dc, int width, int bottom);
  Gdiplus::Image* IconOf(const CString& path);
  std::map<CString, std::unique_ptr<Gdiplus::Image>> icons_;  // loaded once per path
  std::unique_ptr<CUFont> normalFont_;
  std::unique_ptr<CUFont> boldFont_;
};

// The number of items OtherList.ini [LIST] ORDER names.
int MoreListItemCount();
