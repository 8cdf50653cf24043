// CSelectUserView: the search tab. The search types and their combo, the checks
// made before a request, the simple and the multi-field requests, and the replies:
// rows by the echo rule, the end (sorted), the time-out (unsorted), too many results.
#include "common/alert_box.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "users/pickers/picker_search.h"
#include "users/pickers/search_type_rules.h"
#include "users/pickers/user_picker_view.h"

// ADD_SEARCH_TYPE "name|value#..." or the built-in seven, each valued by its
// position. A DEFAULT_SEARCH_TYPE outside the list takes the first entry.
void CSelectUserView::FillSearchTypes() {
  SEARCH_TYPES types = ReadSearchTypes(!IsSecondGeneration());
  typeNames_ << types.names;
  typeValues_ << types.values;
  typeBox_.SetItems(typeNames_);
  const int position = IsSecondGeneration() ? 0 : DefaultSearchTypePosition(static_cast<int>(typeNames_.size()));
  typeBox_.SetText(typeNames_.value(position));
  searchTypeValue_ = typeValues_.value(position, "0");
}

void CSelectUserView::OnSearch() {
  const CString word = searchEdit_.GetText();
  CString refusal = PickerNoWordsRefusal(word, partInput_.GetText());
  if (refusal.isEmpty()) refusal = PickerKeywordRefusal(word, typeBox_.GetText(), !IsSecondGeneration());
  if (!refusal.isEmpty()) {
    ShowAlertBox(refusal, AlertOwner());
    return;
  }
  ShowSearchStarted(word);
  const int position = static_cast<int>(typeNames_.indexOf(typeBox_.GetText()));
  SendPickerSearch({word, partInput_.GetText(), searchTypeValue_, ComplexSearchField(position, IsSecondGeneration(), true)},
                   GetSafeHwnd());
}

// A row only for the current words (any row with the total or multi-field search);
// the record stays the protocol's.
LRESULT CSelectUserView::OnSearchUser(WPARAM wParam, LPARAM lParam) {
  const CString echoed = qv::TakePostedValue<CString>(lParam);
  const User* user = reinterpret_cast<const User*>(wParam);
  if (user == nullptr) return 0;
  if (!TotalOrMultiSearch() && echoed != searchEdit_.GetText()) return 0;
  if (request_.skipStateZero != 0 && user->status == QLatin1String("0")) return 0;
  AddSearchRow(*user);
  return 0;
}

void CSelectUserView::AddSearchRow(const User& user) {
  static_cast<CSearchResultCheckBox*>(results_.get())->AddUserRow(user, user.id);
}

// The end or the time-out, whichever comes first; the other finds only a repaint.
void CSelectUserView::FinishSearch(bool ended) {
  KillTimer(kSearchTimer);
  const bool wasSearching = searching_;
  searching_ = false;
  search_.EnableWindow(TRUE);
  secondSearch_.EnableWindow(TRUE);
  results_->HideLoading();
  if (wasSearching && ended) results_->Sort(CSearchResult::kSortKey, FALSE);
  results_->RequestRedraw(FALSE);
  if (!wasSearching) return;
  results_->ForgetKeptHeights();
  if (results_->GetRowCount() == 0) ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), AlertOwner());
}

LRESULT CSelectUserView::OnSearchMaxCount(WPARAM, LPARAM lParam) {
  CString notice = QStringLiteral(u"[COUNT]명 이상의 검색 결과는 모두 표시되지 않습니다.\r\n검색 조건을 추가하시기 바랍니다.");
  notice.replace(QStringLiteral("[COUNT]"), qv::TakePostedValue<CString>(lParam));
  ShowAlertBox(notice, AlertOwner());
  return 0;
}
