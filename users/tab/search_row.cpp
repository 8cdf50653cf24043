/*
 * Makes the search row's child windows, places them for a page width and page number, and shows or
 * hides them as the mode asks. Create builds what the layout generation and the switches call for
 * and leaves the other members without a window, so later code tests GetSafeHwnd to learn what
 * exists. Layout then makes two passes: LayoutInputs carries x rightwards past the type box to the
 * keyword box, and LayoutSecondRow carries right leftwards from the page's edge. Page 3 is the
 * result page. A change to the list of extra boxes is placed by the next Layout.
 */
#include "users/tab/search_row.h"

#include <algorithm>

#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "net/session_config_values.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/skin_view.h"
#include "ui/skin/style_mgr.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBandGrey = RGB(242, 242, 242);
constexpr COLORREF kButtonText = RGB(0x66, 0x66, 0x66);
constexpr int kRowTop = 8;
constexpr int kRowHeight = 26;
// These two belong to the second generation's input row, not to the second row of buttons, which
// starts at kButtonRowTop.
constexpr int kSecondRowTop = 10;
constexpr int kSecondRowHeight = 30;
constexpr int kButtonRowTop = 51;
// The sort button's width the third box counts with when it has none.
constexpr int kSortWidthWithout = 70;
// The refine button's width the third box counts with when it has none.
constexpr int kRefineWidthWithout = 100;

// These switches are read afresh at each call, so a later Layout follows a changed value, while
// the controls that depend on them are made once, in Create.
bool MultiSearch() { return Switches().multiSearch.load() != 0; }
bool TotalSearch() { return Switches().useTotalSearch.load() != 0; }
bool ThirdBoxOn() { return qv::SiteProfile().Get(&SiteProfileValues::usersThirdBox) != 0; }

void SetupInput(CUSearchTextInput& box, const CString& hint, UINT id) {
  box.Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
            GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 16,
            GetSkinImagePath("icon_search_normal.png"), GetSkinImagePath("icon_search_active.png"),
            GetSkinImagePath("icon_search_normal.png"), hint, CString(), static_cast<int>(id), CString());
}

// The button is made hidden and with an empty rectangle; PlaceInImageSize gives it a size later.
// An empty tip registers no tooltip.
bool MakeImageButton(CUSkinButton& button, CUSkinView* page, UINT id, const char* image, const CString& tip) {
  if (!button.Create(CString(), WS_CHILD, CRect(), page, id)) return false;
  button.SetSkin(GetSkinImagePath(image), kWhite, kButtonText, 16, TRUE);
  if (!tip.isEmpty()) page->SetToolTipText(&button, tip);
  return true;
}

// The size comes from the skin image, so SetSkin has to come before the first placing.
void PlaceInImageSize(CUSkinButton& button, int x, int y) {
  if (button.GetSafeHwnd() == 0) return;
  button.MoveWindow(x, y, button.GetImageWidth(), button.GetImageHeight(), TRUE);
}

void ShowIfMade(CWnd& window, bool show) {
  if (window.GetSafeHwnd() != 0) window.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The static fallback keeps the returned reference valid when the style manager has no SEARCH
// style, so callers need no null test.
const drawStyleSearch& SearchLook() {
  static const drawStyleSearch fallback;
  const drawStyleSearch* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleSearch>(QStringLiteral("SEARCH"));
  return style != nullptr ? *style : fallback;
}

CString KeywordHint(bool secondGeneration) {
  return secondGeneration ? QStringLiteral(u"이름, 직위, 부서명, 전화번호 입력") : QStringLiteral(u"검색어 입력");
}

}  // namespace

bool UsersRefineButtonWanted() {
  const SiteProfileValues p = qv::SiteProfile().Get();
  return p.secondGenerationLayout == 0 && p.usersSearchWindow == 0 && p.usersRefineButton != 0 && !TotalSearch() &&
         !MultiSearch();
}

bool CUsersSearchRow::SelectedColumnEnabled() {
  return SessionConfig().useSelectUserList.load() != 0 ||
         qv::SiteProfile().Get(&SiteProfileValues::usersSelectedUserList) != 0;
}

bool CUsersSearchRow::Create(CUSkinView* page, bool secondGeneration) {
  // Set before anything is made, because the helpers below choose hints, types and buttons by it.
  secondGeneration_ = secondGeneration;
  // The inputs come first: CreateSecondBox hides the keyword box made here.
  CreateInputs(page);
  if (secondGeneration_) {
    CreateSecondBox(page);
  } else {
    CreateSearchButtons(page);
  }
  CreateButtons(page);
  if (TotalSearch()) CreateTotalSearchControls(page);
  // Success hangs on the windows a search can't do without: the keyword box, the type box and the
  // generation's own box or search button. A failed second-row button or extra box doesn't fail
  // the row; its placing is skipped.
  const bool keywordBox = secondGeneration_ ? secondBox_.GetSafeHwnd() != 0 : searchButton_.GetSafeHwnd() != 0;
  return searchBox_.GetSafeHwnd() != 0 && typeBox_.GetSafeHwnd() != 0 && keywordBox;
}

void CUsersSearchRow::CreateInputs(CUSkinView* page) {
  if (searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(), page, kSearchBoxId)) {
    SetupInput(searchBox_, KeywordHint(secondGeneration_), kSearchBoxId);
  }
  if (departmentBox_.Create(WS_CHILD, CRect(), page, kDepartmentBoxId)) {
    SetupInput(departmentBox_, GetPartSearchHint(), kDepartmentBoxId);
  }
  // With the site's switch off the box gets no window, and LayoutSecondRow then passes over it.
  if (ThirdBoxOn() && thirdBox_.Create(WS_CHILD, CRect(), page, kThirdBoxId)) {
    SetupInput(thirdBox_, QStringLiteral(u"소속/계급/전화번호"), kThirdBoxId);
  }
  if (typeBox_.Create(WS_CHILD | WS_VISIBLE, CRect(), page, kSearchTypeBoxId)) {
    typeBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                         GetSkinImagePath("form_select_box_disable.png"), kWhite, RGB(0x33, 0x33, 0x33), 15, 0,
                         CString(), RGB(0x99, 0x99, 0x99), 100, 1, kWhite);
    typeBox_.SetEditable(FALSE);
    // types_ is filled before the combo and the default choice, since both take their entries from
    // it and an index into the box is also an index into types_.codes.
    types_ = ReadUsersSearchTypes(secondGeneration_);
    typeBox_.SetItems(types_.names);
    ChooseSearchType(DefaultUsersSearchType(types_));
    if (secondGeneration_) typeBox_.SetLeftMargin(10);
  }
}

// Keeps the shown name and the current code in step. An index outside the types, such as -1 for no
// selection, leaves both as they were. The test against codes covers names too, as the two lists
// are filled in pairs.
void CUsersSearchRow::ChooseSearchType(int index) {
  if (index < 0 || index >= types_.codes.size()) return;
  typeCode_ = types_.codes.at(index);
  if (typeBox_.GetSafeHwnd() != 0) typeBox_.SetText(types_.names.at(index));
}

// The second generation types into its own box; the first generation's stays hidden.
void CUsersSearchRow::CreateSecondBox(CUSkinView* page) {
  if (searchBox_.GetSafeHwnd() != 0) searchBox_.ShowWindow(SW_HIDE);
  // It takes the same id as the first generation's box and the extra boxes, so an id of 1001 alone
  // doesn't tell which of them sent a message.
  if (!secondBox_.Create(WS_CHILD | WS_VISIBLE, CRect(), page, kSearchBoxId)) return;
  secondBox_.CreateEdit(kWhite, RGB(0, 0, 0), CString(), 16, 0, FALSE, 255, 1, FALSE, kWhite, FALSE);
  secondBox_.SetHint(KeywordHint(true), RGB(0x88, 0x88, 0x88), RGB(0xDE, 0xDE, 0xDE));
  secondBox_.SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 4);
  secondBox_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), -2);
  secondBox_.SetLeftMargin(15);
  // A one-pixel frame on all four sides: grey, orange while focused, grey disabled,
  // purple for an error.
  secondBox_.m_borderSides = 15;
  secondBox_.m_borderColours[0] = 0xDDDDDD;
  secondBox_.m_borderColours[1] = 0xC57500;
  secondBox_.m_borderColours[2] = 0xDDDDDD;
  secondBox_.m_borderColours[3] = 0x5A08F5;
  secondBox_.m_gradient = 0;
}

// The two search buttons are one button in two looks: Layout gives them the same rectangle, and
// the pressed one starts hidden.
void CUsersSearchRow::CreateSearchButtons(CUSkinView* page) {
  if (searchButton_.Create(QStringLiteral("검색"), WS_CHILD | WS_VISIBLE, CRect(), page, kSearchButtonId)) {
    searchButton_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), kBandGrey, kButtonText, 16, TRUE);
  }
  if (pressedSearchButton_.Create(QStringLiteral("검색"), WS_CHILD, CRect(), page, kPressedSearchButtonId)) {
    pressedSearchButton_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), kBandGrey, kWhite, 16, TRUE);
  }
  // When the switches say no, Create isn't called, and the missing window is what later tells
  // LayoutSecondRow to keep the default width instead.
  if (UsersRefineButtonWanted() &&
      refineButton_.Create(Text("ST_SEARCH_AGAIN", u"결과 내 재검색"), WS_CHILD, CRect(), page, kRefineButtonId)) {
    refineButton_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), kWhite, kButtonText, 16, TRUE);
  }
}

// The results are ignored on purpose of the later tests: a button that couldn't be made is skipped
// when placed or shown.
void CUsersSearchRow::CreateButtons(CUSkinView* page) {
  MakeImageButton(deleteAllButton_, page, kDeleteAllButtonId, "btn_circle_del_all.png", QStringLiteral("전체 삭제"));
  MakeImageButton(selectedColumnButton_, page, kSelectedColumnButtonId, "btn_tree_select_userlist.png", CString());
  MakeImageButton(chartButton_, page, kChartButtonId, "btn_tree_org.png", QStringLiteral("조직도"));
  MakeImageButton(myListButton_, page, kMyListButtonId, "btn_tree_buddy.png", QStringLiteral("내목록"));
  CreateSortButton(page);
}

// The AND and OR buttons and the first extra box; the boxes replace the keyword box
// on the result page.
void CUsersSearchRow::CreateTotalSearchControls(CUSkinView* page) {
  if (andButton_.Create(CString(), WS_CHILD, CRect(), page, kAndButtonId)) {
    andButton_.SetSkin(GetSkinImagePath("form_switch_and_normal.png"), kBandGrey, kButtonText, 16, FALSE);
    page->SetToolTipText(&andButton_, QStringLiteral("AND 검색"));
  }
  if (orButton_.Create(CString(), WS_CHILD, CRect(), page, kOrButtonId)) {
    orButton_.SetSkin(GetSkinImagePath("form_switch_or_normal.png"), kBandGrey, kButtonText, 16, FALSE);
    page->SetToolTipText(&orButton_, QStringLiteral("OR 검색"));
  }
  // The list starts with one box, and RemoveExtraBox and TrimExtraBoxes both refuse to go below
  // that.
  AddExtraBox(page);
}

// Held by unique_ptr so that a box keeps its address when the vector grows; IsExtraBox compares
// such addresses. The new window has an empty rectangle and takes up no room until Layout shares
// the width out again.
void CUsersSearchRow::AddExtraBox(CUSkinView* page) {
  auto box = std::make_unique<CUSearchTextInput>();
  if (!box->Create(WS_CHILD | WS_VISIBLE, CRect(), page, kSearchBoxId)) return;
  // The magnifier is a strip of its four looks.
  box->Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
             GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 16, CString(), CString(), CString(),
             QStringLiteral(u"검색어 입력"), GetSkinImagePath("form_btn_delete.png"), kSearchBoxId,
             GetSkinImagePath("btn_inside_input_search_normal.png"));
  // Stored after its window was made, so the loops over extraBoxes_ call the boxes without testing
  // for a window.
  extraBoxes_.push_back(std::move(box));
}

// Looks the box up by window handle and ends both the window and the object, so references from
// ExtraBox to it are dead once this returns true. The boxes after it move down one index; their
// places change at the next Layout.
bool CUsersSearchRow::RemoveExtraBox(HWND box) {
  const auto found = std::find_if(extraBoxes_.begin(), extraBoxes_.end(),
                                  [box](const auto& b) { return b->GetSafeHwnd() == box; });
  if (found == extraBoxes_.end() || extraBoxes_.size() == 1) return false;
  (*found)->DestroyWindow();
  extraBoxes_.erase(found);
  return true;
}

// Compares object addresses and doesn't read through the pointer, so the sender of a message can
// be tested before its type is known.
bool CUsersSearchRow::IsExtraBox(const void* box) const {
  return std::any_of(extraBoxes_.begin(), extraBoxes_.end(), [box](const auto& b) { return b.get() == box; });
}

void CUsersSearchRow::TrimExtraBoxes(const CString& keyword) {
  // Works from the back so that the front box, which takes the keyword, survives: of three boxes
  // the third goes, then the second. An empty keyword clears the front box.
  while (extraBoxes_.size() > 1) {
    extraBoxes_.back()->DestroyWindow();
    extraBoxes_.pop_back();
  }
  if (!extraBoxes_.empty()) extraBoxes_.front()->SetText(keyword);
}

// Texts "a", "" and "b" give "a||b", with no separator for the empty box; if no box holds text the
// result is empty. Spaces aren't trimmed, so a box holding a blank still counts.
CString CUsersSearchRow::JoinedExtraTexts() const {
  CStringArray texts;
  for (const auto& box : extraBoxes_) {
    const CString text = box->GetText();
    if (!text.isEmpty()) texts << text;
  }
  return texts.join(QStringLiteral("||"));
}

void CUsersSearchRow::HideExtraSearchInputs() {
  for (const auto& box : extraBoxes_) box->ShowWindow(SW_HIDE);
}

// The second generation's button is an image without a caption, coloured by the site profile; the
// first generation's has a caption and takes images, colour and metric from SearchLook.
void CUsersSearchRow::CreateSortButton(CUSkinView* page) {
  if (secondGeneration_) {
    if (!sortButton_.Create(CString(), WS_CHILD, CRect(), page, kSortButtonId)) return;
    sortButton_.SetSkin(GetSkinImagePath("msgbox_btn_view_more.png"), kWhite,
                        qv::SiteProfile().Get(&SiteProfileValues::usersViewMoreColour), 16, TRUE);
    return;
  }
  if (!sortButton_.Create(QStringLiteral("정렬"), WS_CHILD, CRect(), page, kSortButtonId)) return;
  const drawStyleSearch& look = SearchLook();
  sortButton_.SetSkin(GetSkinImagePath(look.images[0]), kWhite, look.sortColour, look.sortMetric, TRUE,
                      GetSkinImagePath(look.images[1]));
}

// Gives 0 when either look is missing, as in the second generation, which makes neither. Layout
// then moves no search button and the keyword box runs on to the margin.
int CUsersSearchRow::SearchButtonWidth() const {
  const bool both = searchButton_.GetSafeHwnd() != 0 && pressedSearchButton_.GetSafeHwnd() != 0;
  return both ? searchButton_.GetImageWidth() : 0;
}

void CUsersSearchRow::Layout(int width, int page) {
  const int buttonWidth = SearchButtonWidth();
  if (deleteAllButton_.GetSafeHwnd() != 0) {
    // The right edge stays at 120 whatever the image's width: an image 30 wide stands at x 90.
    PlaceInImageSize(deleteAllButton_, 120 - deleteAllButton_.GetImageWidth(), 50);
    // Each Layout hides the button again, so whoever wants it visible has to show it afterwards.
    deleteAllButton_.ShowWindow(SW_HIDE);
  }
  if (buttonWidth > 0) {
    const int height = searchButton_.GetImageHeight();
    // Both looks share one rectangle, so changing between them needs no new layout.
    searchButton_.MoveWindow(width - RightMargin() - buttonWidth, kRowTop, buttonWidth, height, TRUE);
    pressedSearchButton_.MoveWindow(width - RightMargin() - buttonWidth, kRowTop, buttonWidth, height, TRUE);
  }
  LayoutInputs(width, buttonWidth, page);
  LayoutSecondRow(width, page);
}

int CUsersSearchRow::LayoutTotalSearchButtons(int page) {
  if (!TotalSearch()) return 0;
  // The buttons show on the result page and are hidden elsewhere; there the 0 returned below
  // starts the type box at the margin.
  const bool shown = page == 3;
  ShowIfMade(andButton_, shown);
  ShowIfMade(orButton_, shown);
  if (!shown || andButton_.GetSafeHwnd() == 0) return 0;
  const int w = andButton_.GetImageWidth();
  PlaceInImageSize(andButton_, 10, kRowTop);
  PlaceInImageSize(orButton_, 10 + w, kRowTop);
  // With images 30 wide the buttons stand at 10 and 40 and end at 70. The result is 68, and the
  // type box adds the margin of 10 to start at 78.
  return 2 * w + 8;
}

// On the result page the extra boxes share the keyword box's place.
void CUsersSearchRow::LayoutExtraBoxes(int width, int left, int page) {
  if (!TotalSearch()) return;
  const bool onResults = page == 3;
  if (searchBox_.GetSafeHwnd() != 0) searchBox_.ShowWindow(onResults ? SW_HIDE : SW_SHOW);
  // Besides hiding the boxes off the result page, this keeps an empty list away from the division
  // by n.
  if (!onResults || extraBoxes_.empty()) {
    HideExtraSearchInputs();
    return;
  }
  const int n = static_cast<int>(extraBoxes_.size());
  // Width 500, margin 10, a search button of 60 and left 148 leave 272, so two boxes get 136 each,
  // at 153 and 289. They end at 425, 5 short of the button. On a narrow page the width stops at 0
  // instead of going negative.
  const int each = std::max(0, (width - RightMargin() - SearchButtonWidth() - left - 10) / n);
  for (int k = 0; k < n; ++k) {
    extraBoxes_[k]->MoveWindow(left + 5 + k * each, kRowTop, each, kRowHeight, TRUE);
    extraBoxes_[k]->ShowWindow(SW_SHOW);
  }
}

void CUsersSearchRow::LayoutInputs(int width, int buttonWidth, int page) {
  const int margin = RightMargin();
  const int top = secondGeneration_ ? kSecondRowTop : kRowTop;
  const int height = secondGeneration_ ? kSecondRowHeight : kRowHeight;
  // From here on x is the right edge of what has been placed; the next input starts 5 further on.
  int x = LayoutTotalSearchButtons(page);
  if (MultiSearch()) {
    departmentBox_.MoveWindow(10, kRowTop, 70, kRowHeight, TRUE);
    departmentBox_.ShowWindow(SW_SHOW);
    x = 75;
  } else if (departmentBox_.GetSafeHwnd() != 0) {
    departmentBox_.ShowWindow(SW_HIDE);
  }
  if (typeBox_.GetSafeHwnd() != 0 && TotalSearch()) {
    typeBox_.MoveWindow(x + margin, top, secondGeneration_ ? 65 : 70, height, TRUE);
    // One step serves both generations: margin 10 plus width 70, or margin 15 plus width 65, comes
    // to 80.
    x += 80;
  } else if (typeBox_.GetSafeHwnd() != 0) {
    const int left = MultiSearch() ? x + margin : margin;
    // In multi-search x is 75, so the first generation's type box runs from 85 to 175. Otherwise
    // it runs from 10 to 110, or in the second generation from 15 to 80.
    const int right = MultiSearch() ? x + 100 : secondGeneration_ ? 80 : 110;
    typeBox_.MoveWindow(left, top, right - left, height, TRUE);
    x = right;
  }
  if (searchBox_.GetSafeHwnd() != 0) {
    // For width 400 and a search button of 60, the first generation has x at 110 and gets 210: the
    // box runs from 115 to 325, and the button starts at 330. The second generation has no button
    // to keep clear of, so its box ends right at the margin.
    const int boxWidth = secondGeneration_ ? width - margin - buttonWidth - (x + 5) : width - margin - buttonWidth - x - 10;
    searchBox_.MoveWindow(x + 5, top, std::max(0, boxWidth), height, TRUE);
  }
  if (secondBox_.GetSafeHwnd() != 0) {
    secondBox_.MoveWindow(x + 5, kSecondRowTop, std::max(0, width - margin - buttonWidth - (x + 5)), kSecondRowHeight,
                          TRUE);
  }
  // Comes last because it needs the final x and settles whether the keyword box or the extra boxes
  // show in total search.
  LayoutExtraBoxes(width, x, page);
}

// From the right edge leftwards: the selected-column button, the refine button, the
// sort button; the third box stands left of them on the result page.
void CUsersSearchRow::LayoutSecondRow(int width, int page) {
  const int margin = RightMargin();
  if (chartButton_.GetSafeHwnd() != 0 && myListButton_.GetSafeHwnd() != 0) {
    // With two images of equal width there is a gap of 10: at width 300 and images of 30, the
    // chart button takes 220 to 250 and the my-list button 260 to 290.
    PlaceInImageSize(chartButton_, width - 2 * chartButton_.GetImageWidth() - 20, kButtonRowTop);
    PlaceInImageSize(myListButton_, width - myListButton_.GetImageWidth() - 10, kButtonRowTop);
  }
  // right is the edge still free for the next button. Each button placed below lowers it by its
  // width and a gap of 10, so the order of the blocks decides the order on screen.
  int right = width - 10;
  if (selectedColumnButton_.GetSafeHwnd() != 0 && SelectedColumnEnabled()) {
    const int x = width - 10 - selectedColumnButton_.GetImageWidth();
    PlaceInImageSize(selectedColumnButton_, x, kButtonRowTop);
    right = x - 10;
  }
  const int sortWidth = sortButton_.GetSafeHwnd() != 0 ? sortButton_.GetImageWidth() : kSortWidthWithout;
  const bool refineMade = refineButton_.GetSafeHwnd() != 0;
  // The refine button is as wide as its fit width asks, not as its image; the moves below have to
  // use this same value.
  const int refineWidth = refineMade ? refineButton_.GetFitWidth() : kRefineWidthWithout;
  if (refineMade && page == 3) {
    // Left of the column's button when it stands there (at the page's margin otherwise).
    const int x = ThirdBoxOn() ? width - sortWidth - refineWidth - margin - 5 : std::min(width - margin, right) - refineWidth;
    if (!ThirdBoxOn()) right -= refineWidth + 10;
    refineButton_.MoveWindow(x, 54, refineWidth, 22, TRUE);
  }
  if (thirdBox_.GetSafeHwnd() != 0) {
    const bool onResults = ThirdBoxOn() && page == 3;
    // With the same numbers the box starts at 52 and is 170 wide, ending at 222, 3 short of the
    // refine button.
    if (onResults) thirdBox_.MoveWindow(width - 3 * sortWidth - refineWidth - margin - 38, 52, 2 * sortWidth + 30, 30, TRUE);
    thirdBox_.ShowWindow(onResults ? SW_SHOW : SW_HIDE);
  }
  if (sortButton_.GetSafeHwnd() != 0) {
    const int w = sortButton_.GetImageWidth();
    if (secondGeneration_) {
      PlaceInImageSize(sortButton_, width - w - 13, 65);
    } else {
      // Stands after the refine block because that block may have lowered right. With the third
      // box on, the sort button goes to the margin and right isn't used.
      PlaceInImageSize(sortButton_, ThirdBoxOn() ? width - w - margin : right - w, 54);
    }
  }
}

// Layout moves these buttons but doesn't show them, so their visibility rests on this method and
// HideTreeButtons. The column's switch is asked again at each call.
void CUsersSearchRow::ShowResultButtons(bool show) {
  ShowIfMade(selectedColumnButton_, show && SelectedColumnEnabled());
  for (CUSkinButton* button : {&sortButton_, &refineButton_}) ShowIfMade(*button, show);
}

void CUsersSearchRow::HideTreeButtons() {
  for (CUSkinButton* button : {&selectedColumnButton_, &chartButton_, &myListButton_, &sortButton_, &refineButton_}) {
    ShowIfMade(*button, false);
  }
}

CString CUsersSearchRow::KeywordText() const {
  // Goes by the window and not by the generation, so the first box answers if the second was not
  // made. The extra boxes aren't looked at; JoinedExtraTexts gives theirs.
  if (secondBox_.GetSafeHwnd() != 0) return secondBox_.GetText();
  return searchBox_.GetSafeHwnd() != 0 ? searchBox_.GetText() : CString();
}

void CUsersSearchRow::EnableSearchButtons(bool enable) {
  for (CUSkinButton* button : {&searchButton_, &pressedSearchButton_, &refineButton_}) {
    if (button->GetSafeHwnd() == 0) continue;
    button->EnableWindow(enable ? TRUE : FALSE);
    button->Invalidate();
  }
}

void CUsersSearchRow::Destroy() {
  // The list type is spelled out because the members are of different classes, from which a plain
  // braced list can't deduce one pointer type.
  for (CWnd* window : std::initializer_list<CWnd*>{&searchBox_, &secondBox_, &departmentBox_, &thirdBox_, &typeBox_,
                                                   &searchButton_, &pressedSearchButton_, &refineButton_,
                                                   &selectedColumnButton_, &chartButton_, &myListButton_,
                                                   &sortButton_, &deleteAllButton_, &andButton_, &orButton_}) {
    if (window->GetSafeHwnd() != 0) window->DestroyWindow();
  }
  for (const auto& box : extraBoxes_) box->DestroyWindow();
  // The extra boxes' objects go after their windows. The other members stay as objects, and the
  // types and current code keep their values.
  extraBoxes_.clear();
}
