// CSubUserView: searching from the tab's search bar. The checks a keyword meets, the
// request of the mode (one field, or the department and field conditions of the
// multi-search), the rows that come back for the current keyword, the time-out, the
// Enter of each box, a search text posted to the page, the search types, refining
// within the results, the sort menu and the too-many-results notice.
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/text_resources.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_handles.h"
#include "mainview/main_view.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "platform/window/owned_post.h"
#include "ui/skin/skin_menu.h"
#include "users/pickers/search_keyword_rules.h"
#include "users/sub_user_view.h"

namespace {

constexpr UINT kSearchTimeoutMs = 10000;
constexpr int kFirstSortColumnOnTimeout = CSearchResult::kSortKey;
constexpr int kSecondSortColumnOnTimeout = CSearchResult2::kSearchText;

bool MultiSearch() { return Switches().multiSearch.load() != 0; }
bool TotalSearch() { return Switches().useTotalSearch.load() != 0; }

void SelectMainViewTab(int navigationId) {
  const HWND mainView = GetMainViewWindow();
  if (mainView != 0) ::PostMessage(mainView, UM_SELECT_TAB, static_cast<WPARAM>(navigationId), 0);
}

// The field a multi-search asks with: ADD_SEARCH_FIELD's entry k, else type k's code.
CString MultiSearchField(const UsersSearchTypes& types, int k) {
  const CStringArray fields = ReadAddedSearchFields();
  if (fields.isEmpty()) return types.codes.value(k);
  return fields.value(k);
}

// A record's name as the second generation's row takes it: the name and position
// parts, or the whole field when it has one part.
CString SecondGenerationName(const CStringArray& nameFields, const CString& field) {
  if (nameFields.size() < 2) return field;
  return nameFields.at(0) + QLatin1Char('#') + nameFields.at(1);
}

}  // namespace

void CSubUserView::OnSearchButton() { StartSearch(); }

void CSubUserView::NoticeAndForgetResults(const CString& text, HWND owner) {
  ShowAlertBox(text, owner);
  resultCount_ = 0;
  Invalidate();
}

// Hides the trees and shows the list the keyword's rows go to; a second-generation
// department search leaves its rows to the department list.
void CSubUserView::ShowSearchArea() {
  // The departments of an earlier department search (one found goes straight to the
  // chart and stays in the list) are no choice for this one.
  if (departmentPicker_) departmentPicker_->View().Empty();
  ShowTree(*groupTree_, buddySplit_, false);
  if (secondGeneration_ && searchRow_.CurrentSearchTypeCode() == QLatin1String("1")) {
    if (results2_.GetSafeHwnd() != 0) results2_.ShowWindow(SW_HIDE);
    SelectMainViewTab(NAVI_ORGANIZATION);
    searchRow_.SecondSearchBox().SetText(CString());
    return;
  }
  ShowTree(*partTree_, orgSplit_, false);
  CCheckedSearchList& list = VisibleResultList();
  list.ShowWindow(SW_SHOW);
  SelectMainViewTab(NAVI_SEARCH);
  list.ClearRows();
  list.ClearSelection();
  list.ScrollToTop();
}

void CSubUserView::StartSearch() {
  if (IsMyUserClassFcOrFm() != 0) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), GETSINGLE(CMessengerMgr).GetMainWnd());
    return;
  }
  if (qv::SiteProfile().Get(&SiteProfileValues::usersSearchWindow) != 0) {
    SearchInDialog();
    return;
  }
  const CString keyword = searchRow_.KeywordText();
  ShowSearchArea();
  const HWND parent = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : 0;
  const bool emptyMulti = MultiSearch() && keyword.isEmpty() && searchRow_.DepartmentBox().GetText().isEmpty();
  const bool emptySimple = !MultiSearch() && page_ != kResultsPage && keyword.isEmpty();
  if (emptyMulti || emptySimple) {
    NoticeAndForgetResults(QStringLiteral(u"검색어를 입력하세요"), parent);
    return;
  }
  const bool departmentSearch = secondGeneration_ && searchRow_.CurrentSearchTypeCode() == QLatin1String("1");
  if (secondGeneration_ && !departmentSearch) results2_.SetSearchKeyword(keyword);
  results_.SetHighlightKeyword(keyword, 0);
  if (MultiSearch()) {
    SendMultiSearch(keyword);
  } else if (TotalSearch()) {
    SendTotalSearch(keyword);
  }
  page_ = kResultsPage;
  RelayoutNow();
  searchRow_.ShowResultButtons(true);
  const CString typeName = searchRow_.SearchTypeBox().GetText();
  if (!secondGeneration_ && IsPhoneSearchType(typeName) && !IsDigitsOrDash(searchRow_.SearchBox().GetText())) {
    NoticeAndForgetResults(PhoneKeywordNotice(typeName), GetSafeHwnd());
    return;
  }
  if (!TotalSearch() && !MultiSearch() && keyword.size() < 2) {
    NoticeAndForgetResults(QStringLiteral(u"검색어를 두 자 이상 입력하세요"), GetSafeHwnd());
    return;
  }
  if (!departmentSearch) VisibleResultList().ShowLoading();
  if (!secondGeneration_) searchRow_.EnableSearchButtons(false);
  SetTimer(kSearchTimeoutTimer, kSearchTimeoutMs, nullptr);
  if (!TotalSearch() && !MultiSearch()) {
    CProcessor::GetInstance().RequestSearch(searchRow_.CurrentSearchTypeCode(), keyword, GetSafeHwnd());
  }
}

// The department box's "partnameall" condition and the field's, each when typed.
void CSubUserView::SendMultiSearch(const CString& keyword) {
  CStringArray conditions;
  const CString department = searchRow_.DepartmentBox().GetText();
  if (!department.isEmpty()) conditions << QStringLiteral("partnameall=%1").arg(department);
  const int k = secondGeneration_ ? 0 : static_cast<int>(searchRow_.SearchTypes().names.indexOf(searchRow_.SearchTypeBox().GetText()));
  if (!keyword.isEmpty()) conditions << MultiSearchField(searchRow_.SearchTypes(), k) + QLatin1Char('=') + keyword;
  CProcessor::GetInstance().RequestComplexSearch(conditions, GetSafeHwnd());
}

// A row of the current search: the keyword the server answers for is the one typed
// (any row in the compound modes).
void CSubUserView::AddSearchRow(const User& user, const CString& keyword) {
  const bool current = TotalSearch() || MultiSearch() || keyword == searchRow_.SearchBox().GetText() ||
                       (searchRow_.SecondSearchBox().GetSafeHwnd() != 0 && keyword == searchRow_.SecondSearchBox().GetText());
  if (!current) return;
  const CStringArray nameFields = user.info.split(QLatin1Char('#'));
  if (secondGeneration_) {
    results2_.AddUserRow(user.id, SecondGenerationName(nameFields, user.info), user.tooltip, user.mobileStatus,
                         user.phoneStatus, user.order + nameFields.value(0));
    return;
  }
  results_.AddUserRow(user, user.order);
}

LRESULT CSubUserView::OnSearchTimeout() {
  KillTimer(kSearchTimeoutTimer);
  CCheckedSearchList& list = VisibleResultList();
  if (!secondGeneration_) searchRow_.EnableSearchButtons(true);
  list.HideLoading();
  if (list.GetRowCount() == 0) {
    ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), GetSafeHwnd());
    resultCount_ = 0;
  }
  list.Sort(secondGeneration_ ? kSecondSortColumnOnTimeout : kFirstSortColumnOnTimeout, FALSE);
  resultCount_ = list.GetRowCount();
  list.RequestRedraw(FALSE);
  Invalidate();
  return 0;
}

void CSubUserView::OnTimer(UINT_PTR id) {
  if (id == kSearchTimeoutTimer) {
    OnSearchTimeout();
    return;
  }
  if (id == kSearchPanePollTimer) {
    PollSearchPane();
    return;
  }
  Default();
}

// Enter: the keyword boxes search (emptying the third box first), the third box
// refines, the total search's extra boxes search.
LRESULT CSubUserView::OnSearchInputEnter(WPARAM wParam, LPARAM) {
  resultCount_ = 0;
  Invalidate();
  const auto* input = reinterpret_cast<const void*>(wParam);
  CUSearchTextInput& third = searchRow_.ThirdBox();
  if (input == &searchRow_.SearchBox() || input == &searchRow_.DepartmentBox() || input == &searchRow_.SecondSearchBox()) {
    if (third.GetSafeHwnd() != 0) third.SetText(CString());
    StartSearch();
  } else if (input == &third) {
    OnRefine();
  } else if (searchRow_.IsExtraBox(input)) {
    StartSearch();
  }
  return 0;
}

LRESULT CSubUserView::OnSearchTypeChosen(WPARAM wParam, LPARAM) {
  searchRow_.ChooseSearchType(static_cast<int>(wParam));
  return 0;
}

// Within the rows already found: only those holding the text stay.
void CSubUserView::OnRefine() {
  CString text = searchRow_.KeywordText();
  if (searchRow_.ThirdBox().GetSafeHwnd() != 0) text = searchRow_.ThirdBox().GetText();
  if (text.isEmpty()) return;
  ShowTree(*partTree_, orgSplit_, false);
  ShowTree(*groupTree_, buddySplit_, false);
  ShowResultList(true);
  if (ReadIniCached(QStringLiteral("USER"), QStringLiteral("RESET_SEARCH_RESULT_WHEN_TAB"), QStringLiteral("Setting.ini"),
                    QStringLiteral("N")) != QLatin1String("Y")) {
    SelectMainViewTab(NAVI_SEARCH);
  }
  results_.SetHighlightKeyword(text, 0);
  page_ = kResultsPage;
  searchRow_.ShowResultButtons(true);
  results_.FilterRows();
  resultCount_ = results_.GetRowCount();
  results_.ScrollToTop();
  results_.RequestRedraw(FALSE);
  Invalidate();
}

void CSubUserView::SetSearchText(const CString& text) {
  CUSearchTextInput2& second = searchRow_.SecondSearchBox();
  if (second.GetSafeHwnd() != 0) {
    second.SetTextScrollEnd(text);
  } else if (searchRow_.SearchBox().GetSafeHwnd() != 0) {
    searchRow_.SearchBox().SetText(text);
  }
}

LRESULT CSubUserView::OnSearchText(WPARAM wParam, LPARAM) {
  const std::unique_ptr<CString> text = qv::TakePosted<CString>(wParam);
  SetSearchText(text ? *text : CString());
  StartSearch();
  return 0;
}

void CSubUserView::OnSortButton() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildUsersSortMenu(menu, secondGeneration_, sort_);
  const UINT chosen =
      TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), UsersSortCheckImage(secondGeneration_), 15, 1);
  const std::optional<UsersSortState> next = UsersSortChosen(chosen, secondGeneration_, sort_);
  if (!next) return;
  sort_ = *next;
  CCheckedSearchList& list = VisibleResultList();
  list.Sort(sort_.column, sort_.ascending ? FALSE : TRUE);
  list.RequestRedraw(FALSE);
}

LRESULT CSubUserView::OnSearchMaxCount(WPARAM, LPARAM lParam) {
  CString notice = QStringLiteral(u"[COUNT]명 이상의 검색 결과는 모두 표시되지 않습니다.\r\n검색 조건을 추가하시기 바랍니다.");
  notice.replace(QStringLiteral("[COUNT]"), qv::TakePostedValue<CString>(lParam));
  ShowAlertBox(notice, GetSafeHwnd());
  return 0;
}
