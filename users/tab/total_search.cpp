// CSubUserView: the total search. Its AND button opens the detailed search pane
// under the search bar, its OR button adds a keyword box; a search sends the boxes'
// words joined by "||" under the chosen type's name and one condition per pane row.
// The pane shows only on the result page, and steps aside while a result list has
// the focus (polled every 100 ms).
#include "net/processor.h"
#include "users/sub_user_view.h"
#include "users/tab/search_pane_messages.h"

namespace {

constexpr COLORREF kPaneBackground = RGB(242, 242, 242);
constexpr COLORREF kPaneBorder = RGB(219, 219, 219);
// The pane hangs from the page's top by the search bar's height.
constexpr int kPaneBelowTop = 42;

}  // namespace

void CSubUserView::OnAndButton() {
  if (paneShown_) return;
  if (!pane_.Create(this, kPaneBackground, kPaneBorder, searchRow_.SearchTypes().names)) return;
  paneShown_ = true;
  paneSuppressed_ = false;
  CRect area;
  GetWindowRect(&area);
  pane_.SetTop(area.left, area.top + kPaneBelowTop, area.Width());
  pane_.ShowWindow(SW_SHOWNOACTIVATE);
}

void CSubUserView::OnOrButton() {
  searchRow_.AddExtraBox(this);
  CRect area;
  GetWindowRect(&area);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(area.Width()), static_cast<WORD>(area.Height())));
}

// An extra box other than the last one goes; anything else is the pane's end.
LRESULT CSubUserView::OnSearchInputDelete(WPARAM, LPARAM lParam) {
  const HWND box = static_cast<HWND>(lParam);
  for (int i = 0; i < searchRow_.ExtraBoxCount(); ++i) {
    if (searchRow_.ExtraBox(i).GetSafeHwnd() != box) continue;
    if (searchRow_.RemoveExtraBox(box)) RelayoutNow();
    return 0;
  }
  if (pane_.GetSafeHwnd() != 0) pane_.SendMessage(WM_CLOSE, 0, 0);
  paneShown_ = false;
  return 0;
}

LRESULT CSubUserView::OnListFocus(WPARAM wParam, LPARAM lParam) {
  const HWND list = static_cast<HWND>(wParam);
  const bool resultList = list != 0 && (list == results_.GetSafeHwnd() || list == results2_.GetSafeHwnd());
  if (resultList && lParam == 1) paneSuppressed_ = true;
  return 0;
}

LRESULT CSubUserView::OnEditFocus(WPARAM wParam, LPARAM) {
  if (wParam == 1) paneSuppressed_ = false;
  return 0;
}

void CSubUserView::OnShowWindow(BOOL show, UINT status) {
  CNaviTabView::OnShowWindow(show, status);
  if (paneShown_ && pane_.GetSafeHwnd() != 0) pane_.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CSubUserView::PollSearchPane() {
  if (!paneShown_ || pane_.GetSafeHwnd() == 0) return;
  const bool paneVisible = pane_.IsWindowVisible() != FALSE;
  if (paneSuppressed_) {
    if (paneVisible) pane_.ShowWindow(SW_HIDE);
    return;
  }
  if (!paneVisible && IsWindowVisible() && page_ == kResultsPage) pane_.ShowWindow(SW_SHOWNOACTIVATE);
}

void CSubUserView::PlaceSearchPane(int width) {
  if (!paneShown_ || pane_.GetSafeHwnd() == 0) return;
  if (page_ != kResultsPage) {
    pane_.ShowWindow(SW_HIDE);
    return;
  }
  CRect area;
  GetWindowRect(&area);
  pane_.SetTop(area.left, area.top + kPaneBelowTop, width);
  pane_.PostMessage(UM_SEARCH_PANE_RELAYOUT, 0, 0);
  pane_.ShowWindow(SW_SHOWNOACTIVATE);
}

// From another page the boxes start again from the keyword; on the result page
// their words and the pane's rows are sent together.
void CSubUserView::SendTotalSearch(const CString& keyword) {
  if (page_ != kResultsPage) searchRow_.TrimExtraBoxes(keyword);
  CStringArray conditions;
  const CString words = searchRow_.JoinedExtraTexts();
  const UsersSearchTypes& types = searchRow_.SearchTypes();
  const int k = secondGeneration_ ? 0 : static_cast<int>(types.names.indexOf(searchRow_.SearchTypeBox().GetText()));
  if (!words.isEmpty()) conditions << types.names.value(k) + QLatin1Char('=') + words;
  if (paneShown_ && pane_.GetSafeHwnd() != 0) pane_.BuildCriteria(conditions);
  CProcessor::GetInstance().RequestComplexSearch(conditions, GetSafeHwnd());
}
