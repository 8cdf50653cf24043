#include "users/tab/search_row.h"

#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/skin_view.h"
#include "ui/skin/style_mgr.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBandGrey = RGB(242, 242, 242);
constexpr int kRightMargin = 10;
constexpr int kRowTop = 8;
constexpr int kRowHeight = 26;
constexpr int kSecondRowTop = 51;

bool MultiSearch() { return Switches().multiSearch.load() != 0; }

void SetupInput(CUSearchTextInput& box, const CString& hint, UINT id) {
  box.Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
            GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 16,
            GetSkinImagePath("icon_search_normal.png"), GetSkinImagePath("icon_search_active.png"),
            GetSkinImagePath("icon_search_normal.png"), hint, CString(), static_cast<int>(id), CString());
}

bool MakeImageButton(CUSkinButton& button, CUSkinView* page, UINT id, const char* image, const CString& tip) {
  if (!button.Create(CString(), WS_CHILD, CRect(), page, id)) return false;
  button.SetSkin(GetSkinImagePath(image), kWhite, RGB(0x66, 0x66, 0x66), 16, TRUE);
  if (!tip.isEmpty()) page->SetToolTipText(&button, tip);
  return true;
}

void PlaceInImageSize(CUSkinButton& button, int x, int y) {
  if (button.GetSafeHwnd() == 0) return;
  button.MoveWindow(x, y, button.GetImageWidth(), button.GetImageHeight(), TRUE);
}

}  // namespace

bool CUsersSearchRow::Create(CUSkinView* page) {
  CreateInputs(page);
  CreateButtons(page);
  return searchBox_.GetSafeHwnd() != 0 && typeBox_.GetSafeHwnd() != 0 && searchButton_.GetSafeHwnd() != 0;
}

void CUsersSearchRow::CreateInputs(CUSkinView* page) {
  if (searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(), page, kSearchBoxId)) {
    SetupInput(searchBox_, QStringLiteral("검색어 입력"), kSearchBoxId);
  }
  if (departmentBox_.Create(WS_CHILD, CRect(), page, kDepartmentBoxId)) {
    SetupInput(departmentBox_, GetPartSearchHint(), kDepartmentBoxId);
  }
  if (typeBox_.Create(WS_CHILD | WS_VISIBLE, CRect(), page, kSearchTypeBoxId)) {
    typeBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                         GetSkinImagePath("form_select_box_disable.png"), kWhite, RGB(0x33, 0x33, 0x33), 15, 0,
                         CString(), RGB(0x99, 0x99, 0x99), 100, 1, kWhite);
    typeBox_.SetEditable(FALSE);
  }
}

void CUsersSearchRow::CreateButtons(CUSkinView* page) {
  if (searchButton_.Create(QStringLiteral("검색"), WS_CHILD | WS_VISIBLE, CRect(), page, kSearchButtonId)) {
    searchButton_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), kBandGrey, RGB(0x66, 0x66, 0x66), 16, TRUE);
  }
  if (pressedSearchButton_.Create(QStringLiteral("검색"), WS_CHILD, CRect(), page, kPressedSearchButtonId)) {
    pressedSearchButton_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), kBandGrey, kWhite, 16, TRUE);
  }
  MakeImageButton(deleteAllButton_, page, kDeleteAllButtonId, "btn_circle_del_all.png", QStringLiteral("전체 삭제"));
  MakeImageButton(chartButton_, page, kChartButtonId, "btn_tree_org.png", QStringLiteral("조직도"));
  MakeImageButton(myListButton_, page, kMyListButtonId, "btn_tree_buddy.png", QStringLiteral("내목록"));
  if (sortButton_.Create(QStringLiteral("정렬"), WS_CHILD, CRect(), page, kSortButtonId)) {
    const drawStyleSearch* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleSearch>(QStringLiteral("SEARCH"));
    const drawStyleSearch fallback;
    const drawStyleSearch& look = style != nullptr ? *style : fallback;
    sortButton_.SetSkin(GetSkinImagePath(look.images[0]), kWhite, look.sortColour, look.sortMetric, TRUE,
                        GetSkinImagePath(look.images[1]));
  }
}

int CUsersSearchRow::SearchButtonWidth() const {
  const bool both = searchButton_.GetSafeHwnd() != 0 && pressedSearchButton_.GetSafeHwnd() != 0;
  return both ? searchButton_.GetImageWidth() : 0;
}

void CUsersSearchRow::Layout(int width) {
  const int buttonWidth = SearchButtonWidth();
  if (deleteAllButton_.GetSafeHwnd() != 0) {
    PlaceInImageSize(deleteAllButton_, 120 - deleteAllButton_.GetImageWidth(), 50);
    deleteAllButton_.ShowWindow(SW_HIDE);
  }
  if (buttonWidth > 0) {
    const int height = searchButton_.GetImageHeight();
    searchButton_.MoveWindow(width - kRightMargin - buttonWidth, kRowTop, buttonWidth, height, TRUE);
    pressedSearchButton_.MoveWindow(width - kRightMargin - buttonWidth, kRowTop, buttonWidth, height, TRUE);
  }
  int x = 0;
  if (MultiSearch()) {
    departmentBox_.MoveWindow(10, kRowTop, 70, kRowHeight, TRUE);
    departmentBox_.ShowWindow(SW_SHOW);
    x = 75;
  } else if (departmentBox_.GetSafeHwnd() != 0) {
    departmentBox_.ShowWindow(SW_HIDE);
  }
  if (typeBox_.GetSafeHwnd() != 0) {
    const int left = MultiSearch() ? x + kRightMargin : kRightMargin;
    const int right = MultiSearch() ? x + 100 : 110;
    typeBox_.MoveWindow(left, kRowTop, right - left, kRowHeight, TRUE);
    x = right;
  }
  if (searchBox_.GetSafeHwnd() != 0) {
    searchBox_.MoveWindow(x + 5, kRowTop, width - kRightMargin - buttonWidth - x - 10, kRowHeight, TRUE);
  }
  if (chartButton_.GetSafeHwnd() != 0 && myListButton_.GetSafeHwnd() != 0) {
    PlaceInImageSize(chartButton_, width - 2 * chartButton_.GetImageWidth() - 20, kSecondRowTop);
    PlaceInImageSize(myListButton_, width - myListButton_.GetImageWidth() - 10, kSecondRowTop);
  }
  const int rightEdge = width - 10;
  PlaceInImageSize(sortButton_, rightEdge - sortButton_.GetImageWidth(), 54);
}

void CUsersSearchRow::HideTreeButtons() {
  for (CUSkinButton* button : {&chartButton_, &myListButton_, &sortButton_}) {
    if (button->GetSafeHwnd() != 0) button->ShowWindow(SW_HIDE);
  }
}

void CUsersSearchRow::Destroy() {
  for (CWnd* window : std::initializer_list<CWnd*>{&searchBox_, &departmentBox_, &typeBox_, &searchButton_,
                                                   &pressedSearchButton_, &chartButton_, &myListButton_,
                                                   &sortButton_, &deleteAllButton_}) {
    if (window->GetSafeHwnd() != 0) window->DestroyWindow();
  }
}
