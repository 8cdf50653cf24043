#pragma once
// The check-box search result lists of the share pickers, one per generation; a
// click toggles the row's check (check_click_rule.h).
//
// CSearchResultCheckBox (first generation): the rows of CSearchResult as it paints
// them (search_result.h), without the work-status phone state at the right and
// SITE12's mobile call button, with the check image on the right. Its row menu acts
// on the checked users when the clicked row is one of them, else on the row's user
// alone (a right click never changes the checks: it would clear a picker's picks).
//
// CSearchResultCheckBox2 (second generation): the rows of CSearchResult2
// (search_result2.h) painted 51 pixels high, the name over the department, with the
// check image on the right; a right click opens no menu, the row-menu keys open the
// base's.
#include "users/pickers/check_click_rule.h"
#include "users/pickers/checked_search_list.h"
#include "users/pickers/search_result.h"
#include "users/pickers/search_result2.h"

class CSearchResultCheckBox : public CheckClickRule<CSearchResult> {
 public:
  CString CheckNameOf(int row) const override;

 protected:
  int DrawRowEnd(CDC* dc, int row, int right, int top, int bottom) override;
  bool RowLit(BOOL /*selected*/, BOOL hover) const override { return hover != FALSE; }
  bool DrawsCallButtons() const override { return false; }
  void PrepareRowMenu(int /*row*/) override {}
};

class CSearchResultCheckBox2 : public CheckClickRule<CSearchResult2> {
 public:
  static constexpr int kRowHeight = 51;

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }

 protected:
  DECLARE_MESSAGE_MAP()
  // A right click opens nothing; the row-menu keys open the menu.
  LRESULT OnRightClick(WPARAM, LPARAM) { return 0; }
};
