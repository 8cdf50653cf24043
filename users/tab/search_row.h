#pragma once
// The users tab's search row over the trees, in the layout the site chose. Both
// layouts have the search type box (1004), the department box (1013, shown only in
// multi-search mode), the third box (1017, "소속/계급/전화번호", under the site's switch,
// shown on the result page) and, on the second row, the chart (1008), my-list
// (1009), sort (1010) and delete-all (1006) buttons and, where the selected-user list
// is enabled, the selected-column button (1007; made hidden in any case, as the
// server's switch for it comes after sign-in), all hidden until a page or a search
// shows them. The first generation's keyword box (1001, "검색어 입력") has the "검색"
// button (1002; its pressed look 1003 stays hidden) and, where the site allows, the
// hidden "결과 내 재검색" button (1016); the second generation hides that box and
// types into its own (1001, "이름, 직위, 부서명, 전화번호 입력") without buttons.
// In the total-search mode the AND (1011, "AND 검색") and OR (1012, "OR 검색") buttons
// and the extra keyword boxes (1001, the first made with the row, more by OR) take
// the keyword box's place on the result page.
// Created empty, placed by Layout for the page's width and page. User-interface
// thread only.
#include <memory>
#include <vector>

#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "users/tab/search_types.h"

class CUSkinView;

class CUsersSearchRow {
 public:
  static constexpr UINT kSearchBoxId = 1001;
  static constexpr UINT kSearchButtonId = 1002;
  static constexpr UINT kPressedSearchButtonId = 1003;
  static constexpr UINT kSearchTypeBoxId = 1004;
  static constexpr UINT kDeleteAllButtonId = 1006;
  static constexpr UINT kSelectedColumnButtonId = 1007;
  static constexpr UINT kChartButtonId = 1008;
  static constexpr UINT kMyListButtonId = 1009;
  static constexpr UINT kSortButtonId = 1010;
  static constexpr UINT kDepartmentBoxId = 1013;
  static constexpr UINT kRefineButtonId = 1016;
  static constexpr UINT kThirdBoxId = 1017;
  static constexpr UINT kAndButtonId = 1011;
  static constexpr UINT kOrButtonId = 1012;

  bool Create(CUSkinView* page, bool secondGeneration);
  // The row for a page of this client width showing this page (1 to 5).
  void Layout(int width, int page);
  // The result page's buttons (sort, refine and, while the picked users' column is
  // enabled, its button) shown or hidden.
  void ShowResultButtons(bool show);
  // The column's button shows on the result page while the list is enabled: by the
  // site, or by the server's configuration, which arrives after the page is made.
  static bool SelectedColumnEnabled();
  // The second row's buttons go when the tab switches between its trees.
  void HideTreeButtons();
  void Destroy();

  bool IsSecondGeneration() const { return secondGeneration_; }
  // The box the keyword is typed into: the second generation's own, else the first.
  CString KeywordText() const;
  // The type box shows type `index` and its code becomes the current one.
  void ChooseSearchType(int index);
  const CString& CurrentSearchTypeCode() const { return typeCode_; }
  const UsersSearchTypes& SearchTypes() const { return types_; }
  // The search buttons and the refine button enabled or dimmed while a search runs.
  void EnableSearchButtons(bool enable);

  CUSearchTextInput& SearchBox() { return searchBox_; }
  CUSearchTextInput2& SecondSearchBox() { return secondBox_; }
  CUSearchTextInput& DepartmentBox() { return departmentBox_; }
  CUSearchTextInput& ThirdBox() { return thirdBox_; }
  CUSkinComboBox& SearchTypeBox() { return typeBox_; }
  CUSkinButton& SearchButton() { return searchButton_; }
  CUSkinButton& PressedSearchButton() { return pressedSearchButton_; }
  CUSkinButton& RefineButton() { return refineButton_; }
  CUSkinButton& SelectedColumnButton() { return selectedColumnButton_; }
  CUSkinButton& ChartButton() { return chartButton_; }
  CUSkinButton& MyListButton() { return myListButton_; }
  CUSkinButton& SortButton() { return sortButton_; }
  CUSkinButton& DeleteAllButton() { return deleteAllButton_; }
  CUSkinButton& AndButton() { return andButton_; }
  CUSkinButton& OrButton() { return orButton_; }

  // The total search's extra keyword boxes, in the order they were added.
  int ExtraBoxCount() const { return static_cast<int>(extraBoxes_.size()); }
  CUSearchTextInput& ExtraBox(int index) { return *extraBoxes_.at(index); }
  // One more extra box, shown at the end of the row after the next layout.
  void AddExtraBox(CUSkinView* page);
  // The extra box with this window, removed unless it is the only one; true when it went.
  bool RemoveExtraBox(HWND box);
  bool IsExtraBox(const void* box) const;
  // All but the first go, and the first takes the keyword.
  void TrimExtraBoxes(const CString& keyword);
  // The extra boxes' texts that are not empty, joined by "||".
  CString JoinedExtraTexts() const;
  void HideExtraSearchInputs();

 private:
  void CreateInputs(CUSkinView* page);
  void CreateSecondBox(CUSkinView* page);
  void CreateSearchButtons(CUSkinView* page);
  void CreateButtons(CUSkinView* page);
  void CreateSortButton(CUSkinView* page);
  // The width the keyword box leaves for the search button (0 without both buttons).
  int SearchButtonWidth() const;
  int RightMargin() const { return secondGeneration_ ? 15 : 10; }
  // The type box and the keyword boxes from the left; returns nothing, places all.
  void LayoutInputs(int width, int buttonWidth, int page);
  void CreateTotalSearchControls(CUSkinView* page);
  // The second row's buttons and the third box from the right.
  void LayoutSecondRow(int width, int page);
  // The AND and OR buttons at the left of the result page's row; returns where the
  // type box starts counting from.
  int LayoutTotalSearchButtons(int page);
  void LayoutExtraBoxes(int width, int left, int page);

  bool secondGeneration_ = false;
  UsersSearchTypes types_;
  CString typeCode_;
  CUSearchTextInput searchBox_;
  CUSearchTextInput2 secondBox_;
  CUSearchTextInput departmentBox_;
  CUSearchTextInput thirdBox_;
  CUSkinComboBox typeBox_;
  CUSkinButton searchButton_;
  CUSkinButton pressedSearchButton_;
  CUSkinButton refineButton_;
  CUSkinButton selectedColumnButton_;
  CUSkinButton chartButton_;
  CUSkinButton myListButton_;
  CUSkinButton sortButton_;
  CUSkinButton deleteAllButton_;
  CUSkinButton andButton_;
  CUSkinButton orButton_;
  std::vector<std::unique_ptr<CUSearchTextInput>> extraBoxes_;
};

// Whether the site's switches give the first generation its refine button: not with
// the separate search window, total or multi-search, nor with the refine switch off.
bool UsersRefineButtonWanted();
