// CSelectUserView: the search tab. The search types and their combo, the checks
// made before a request, the simple and the multi-field requests, and the replies:
// rows by the echo rule, the end (sorted), the time-out (unsorted), too many results.
#include "common/alert_box.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "users/pickers/search_type_rules.h"
#include "users/pickers/user_picker_view.h"
#include "users/pickers/search_keyword_rules.h"

// ADD_SEARCH_TYPE "name|value#..." or the built-in seven, each valued by its
// position. A DEFAULT_SEARCH_TYPE outside the list takes the first entry.
void CSelectUserView::FillSearchTypes() {
  SEARCH_TYPES types = ReadSearchTypes(!IsSecondGeneration());
  typeNames_ << types.names;
  typeValues_ << types.values;
  typeBox_.SetItems(typeNames_);
  bool number = false;
  int position = IsSecondGeneration() ? 0 : ReadSetting("CLIENT", "DEFAULT_SEARCH_TYPE", "Client.ini", "0").toInt(&number);
  if (IsSecondGeneration()) number = true;
  if (!number || position < 0 || position >= typeNames_.size()) position = 0;
  typeBox_.SetText(typeNames_.value(position));
  searchTypeValue_ = typeValues_.value(position, "0");
}

LRESULT CSelectUserView::OnSearchTypePicked(WPARAM wParam, LPARAM) {
  const int position = static_cast<int>(wParam);
  if (position < 0 || position >= typeValues_.size()) return 0;
  searchTypeValue_ = typeValues_[position];
  typeBox_.SetText(typeNames_[position]);
  return 0;
}

void CSelectUserView::OnSearch() {
  const bool multi = Switches().multiSearch.load() != 0;
  const CString word = searchEdit_.GetText();
  const CString part = partInput_.GetText();
  if (multi ? (word.isEmpty() && part.isEmpty()) : word.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"검색어를 입력하세요"), AlertOwner());
    return;
  }
  const CString typeName = typeBox_.GetText();
  if (!IsSecondGeneration() && IsPhoneSearchType(typeName) && !IsDigitsOrDash(word)) {
    ShowAlertBox(PhoneKeywordNotice(typeName), AlertOwner());
    return;
  }
  if (!TotalOrMultiSearch() && word.size() < 2) {
    ShowAlertBox(QStringLiteral(u"검색어를 두 자 이상 입력하세요"), AlertOwner());
    return;
  }
  results_->ClearRows();
  results_->ShowLoading();
  search_.EnableWindow(FALSE);
  secondSearch_.EnableWindow(FALSE);
  SetTimer(kSearchTimer, kSearchTimeoutMs);
  results_->SetHighlightKeyword(word, 0);
  searching_ = true;
  StartSearchRequest(word);
}

void CSelectUserView::StartSearchRequest(const CString& word) {
  if (Switches().multiSearch.load() == 0) {
    CProcessor::GetInstance().RequestSearch(searchTypeValue_, word, GetSafeHwnd());
    return;
  }
  CStringArray conditions;
  const CString part = partInput_.GetText();
  if (!part.isEmpty()) conditions << QStringLiteral("partnameall=%1").arg(part);
  if (!word.isEmpty()) {
    const int position = static_cast<int>(typeNames_.indexOf(typeBox_.GetText()));
    const CString field = ComplexSearchField(position, IsSecondGeneration(), true);
    conditions << field + "=" + word;
  }
  CProcessor::GetInstance().RequestComplexSearch(conditions, GetSafeHwnd());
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

LRESULT CSelectUserView::OnSearchEnd(WPARAM, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  FinishSearch(true);
  return 0;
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
