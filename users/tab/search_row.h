#pragma once
// The users tab's search row in the first-generation layout, over the trees: the
// search type box (1004), the keyword box (1001, hint "검색어 입력"), the department box
// (1013, shown only in multi-search mode), the "검색" button (1002; its pressed look 1003
// stays hidden) and, on the second row, the chart (1008), my-list (1009) and sort
// (1010) buttons and the delete-all button (1006), all hidden until a page or a search
// shows them. Created empty, placed by Layout for the page's width. User-interface
// thread only.
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"

class CUSkinView;

class CUsersSearchRow {
 public:
  static constexpr UINT kSearchBoxId = 1001;
  static constexpr UINT kSearchButtonId = 1002;
  static constexpr UINT kPressedSearchButtonId = 1003;
  static constexpr UINT kSearchTypeBoxId = 1004;
  static constexpr UINT kDeleteAllButtonId = 1006;
  static constexpr UINT kChartButtonId = 1008;
  static constexpr UINT kMyListButtonId = 1009;
  static constexpr UINT kSortButtonId = 1010;
  static constexpr UINT kDepartmentBoxId = 1013;

  bool Create(CUSkinView* page);
  // The row for a page of this client width.
  void Layout(int width);
  // The second row's buttons go when the tab switches between its trees.
  void HideTreeButtons();
  void Destroy();

  CUSearchTextInput& SearchBox() { return searchBox_; }
  CUSearchTextInput& DepartmentBox() { return departmentBox_; }
  CUSkinComboBox& SearchTypeBox() { return typeBox_; }
  CUSkinButton& SearchButton() { return searchButton_; }
  CUSkinButton& PressedSearchButton() { return pressedSearchButton_; }
  CUSkinButton& ChartButton() { return chartButton_; }
  CUSkinButton& MyListButton() { return myListButton_; }
  CUSkinButton& SortButton() { return sortButton_; }
  CUSkinButton& DeleteAllButton() { return deleteAllButton_; }

 private:
  void CreateInputs(CUSkinView* page);
  void CreateButtons(CUSkinView* page);
  // The width the keyword box leaves for the search button (0 without both buttons).
  int SearchButtonWidth() const;

  CUSearchTextInput searchBox_;
  CUSearchTextInput departmentBox_;
  CUSkinComboBox typeBox_;
  CUSkinButton searchButton_;
  CUSkinButton pressedSearchButton_;
  CUSkinButton chartButton_;
  CUSkinButton myListButton_;
  CUSkinButton sortButton_;
  CUSkinButton deleteAllButton_;
};
