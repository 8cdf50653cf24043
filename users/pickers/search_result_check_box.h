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
// CSearchResultCheckBox2 (second generation): thirteen-cell rows (0 id, 1 name and
// position, 2 tooltip, 3 and 4 the owner's values, 5 department, 6 position, 7 the
// three phones, 8 mobile, 9 the owner's search text, 10 record text, 11 match bits,
// 12 department id) of the cached users whose fields hold the search keyword, 51
// pixels high, the name over the department; a right click opens no menu, the
// row-menu keys open the user's call, note, chat, details, remote-control and
// add-user menu.
#include "users/pickers/check_click_rule.h"
#include "users/pickers/checked_search_list.h"
#include "users/pickers/search_result.h"

class CSearchResultCheckBox : public CheckClickRule<CSearchResult> {
 public:
  CString CheckNameOf(int row) const override;
  // The check boxes follow the owner's shared checks: clearing the selection leaves them.
  void ClearSelection() override { CUListCtrl::ClearSelection(); }

 protected:
  int DrawRowEnd(CDC* dc, int row, int right, int top, int bottom) override;
  bool RowLit(BOOL /*selected*/, BOOL hover) const override { return hover != FALSE; }
  bool DrawsCallButtons() const override { return false; }
  void PrepareRowMenu(int /*row*/) override {}
};

class CSearchResultCheckBox2 : public CheckClickRule<CCheckedSearchList> {
 public:
  enum Cell {
    kId = 0, kName = 1, kTooltip = 2, kValueA = 3, kValueB = 4, kPart = 5, kPosition = 6, kPhones = 7,
    kMobile = 8, kSearchText = 9, kRecord = 10, kMatchBits = 11, kPartId = 12, kCellCount = 13
  };
  static constexpr int kSecondLine = kPart;
  static constexpr int kRowHeight = 51;

  // One row of a cached user whose fields hold the search keyword (an empty keyword
  // is in every field); none for a listed id, for a record of fewer than six fields
  // or when the keyword is in none. `nameRecord` is "name#position" as the row shows
  // it. A user whose information is not public shows "****" for every field of the
  // cache but the name. False when no row was added.
  bool AddUserRow(const CString& id, const CString& nameRecord, const CString& tooltip, const CString& valueA,
                  const CString& valueB, const CString& searchText);
  void SetHighlightKeyword(const CString& keyword) { keyword_ = keyword; }
  CString GetHighlightKeyword() const { return keyword_; }
  void OnInitialUpdate() override;
  CString RowUserId(int row) const override { return GetItemText(row, kId); }
  int NameCell() const override { return kName; }
  int TooltipCell() const override { return kTooltip; }
  int NoteOption() const override { return 4; }  // NOTE_OPEN_ASK_MISSING
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }

 protected:
  DECLARE_MESSAGE_MAP()
  // A right click opens nothing; the row-menu keys open the menu.
  LRESULT OnRowMenu(WPARAM, LPARAM) { return 0; }
  void ShowRowMenu(int row, CPoint point) override;
  // Phone k (0 to 2) or the mobile (3) of the menu: refused while a 7-digit line is
  // not free, else asked first (CALL_QUESTION) and dialled from the own phone.
  void CallFromMenu(const CString& id, int k, const CString& number);
  // The call box's answer: "Call" or "Mobile" with OK dials its number.
  LRESULT OnPeerAnswer(WPARAM answer, LPARAM fields);

 private:
  CString keyword_;
  CUFont* nameFont_ = nullptr;
  CUFont* secondFont_ = nullptr;
};
