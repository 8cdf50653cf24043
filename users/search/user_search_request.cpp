// CUserSearchDialog: the search. The fields lock while one request is out, the
// answer fills the result list, and an answer that never comes unlocks them after
// ten seconds (a late answer is still listed).
#include <json/json.h>

#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/json_helpers.h"
#include "common/text_convert.h"
#include "net/asking_windows.h"
#include "net/directory_reply_helpers.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "users/search/user_search_dialog.h"

namespace {

const char* const kBusyText = "현재 검색을 진행중입니다. 잠시만 기다려 주세요.";
const char* const kNothingFoundText = "검색 결과가 없습니다.";

// The request's members of the seven fields, in field order.
const char* const kFieldMembers[CUserSearchDialog::kFieldCount] = {
    "unifiedKeyword", "userName", "userId", "deptName", "posName", "phone", "mobile"};

}  // namespace

CString CUserSearchDialog::SearchTermOf(int field) const { return edits_[static_cast<size_t>(field)].GetText(); }

// The order is that of the list's field labels, which lets IsHighlightedCell pair each term with
// its column by index.
CStringArray CUserSearchDialog::CurrentTerms() const {
  CStringArray terms;
  for (int field = 0; field < kFieldCount; ++field) terms.push_back(SearchTermOf(field));
  return terms;
}

// The position is found by comparing texts, so a text that is not among the items gives -1, and
// the request then carries "-1" as its status.
int CUserSearchDialog::PresencePosition() const {
  const CString text = presence_.GetText();
  for (int i = 0; i < presence_.m_items.size(); ++i)
    if (presence_.m_items[i] == text) return i;
  return -1;
}

// Numbers travel as strings: the third presence item is sent as "2", and the window handle in
// decimal.
CString CUserSearchDialog::BuildRequestJson() const {
  Json::Value request(Json::objectValue);
  for (int field = 0; field < kFieldCount; ++field)
    SetJsonString(request, QString::fromLatin1(kFieldMembers[field]), SearchTermOf(field), true);
  SetJsonString(request, "status", QString::number(PresencePosition()), true);
  SetJsonString(request, "hWnd", QString::number(static_cast<qulonglong>(m_hWnd)), true);
  return WriteJsonCompact(request);
}

// The button's enabled state serves as the lock's record; before the button exists, nothing counts
// as locked.
bool CUserSearchDialog::InputsLocked() const { return searchButton_.GetSafeHwnd() != 0 && !searchButton_.IsWindowEnabled(); }

void CUserSearchDialog::LockInputs(bool locked) {
  for (CUSkinEdit& edit : edits_) {
    edit.SetEditable(locked ? FALSE : TRUE);
    edit.SetNotifyOnClick(locked ? FALSE : TRUE);
  }
  presence_.SetEditable(locked ? FALSE : TRUE);
  presence_.SetNotifyOnClick(locked ? FALSE : TRUE);
  presence_.SetDropOnClick(locked ? FALSE : TRUE);
  searchButton_.EnableWindow(locked ? FALSE : TRUE);
  list_.SetBusy(locked);
}

void CUserSearchDialog::Search() {
  list_.ClearSearchTerms();
  // One request at a time: a second search is refused with a notice until FinishSearch clears the
  // flag.
  if (searching_) {
    ShowAlertBox(QString::fromUtf8(kBusyText), GetSafeHwnd());
    return;
  }
  DeleteRows();
  LockInputs(true);
  const CString json = BuildRequestJson();
  // The terms are kept at the moment of asking, from the same fields as the request, so the marks
  // fit what was searched for.
  list_.SetSearchTerms(CurrentTerms());
  NoteAskingWindow(AskKind::Search, GetSafeHwnd());
  CProcessor::GetInstance().RequestUnifiedSearch(json);
  loading_.Show();
  searching_ = true;
  // The timer runs from the request on; FinishSearch stops it when an answer comes first.
  SetTimer(kAnswerTimer, kAnswerWaitMs, nullptr);
}

// Every ending passes through here: results, an empty answer and the timeout. A Windows timer
// repeats until it is killed, so without the first step the timeout notice would come again.
void CUserSearchDialog::FinishSearch() {
  KillTimer(kAnswerTimer);
  LockInputs(false);
  loading_.Hide();
  searching_ = false;
}

void CUserSearchDialog::OnTimer(UINT_PTR id) {
  if (id != kAnswerTimer) return;
  FinishSearch();
  ShowAlertBox(QString::fromUtf8(kNothingFoundText), GetSafeHwnd());
}

LRESULT CUserSearchDialog::OnUnifiedSearchResult(WPARAM wParam, LPARAM) {
  // The posted list now belongs to this function and is freed on each return. A missing list is
  // treated like an empty one.
  const std::unique_ptr<CStringArray> found = qv::TakePosted<CStringArray>(wParam);
  if (!found || found->isEmpty()) {
    FinishSearch();
    ShowAlertBox(QString::fromUtf8(kNothingFoundText), GetSafeHwnd());
    return 0;
  }
  ShowResults(*found);
  FinishSearch();
  return 0;
}

void CUserSearchDialog::ShowResults(const CStringArray& ids) {
  // The rows are cleared again here because an answer that comes after the timeout may find others
  // already listed.
  DeleteRows();
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool extra = store.GetConfigValue("ADD_SEARCH_COLUMN_USE") == QLatin1String("Y");
  // The setting is a list of "title|field" entries joined by "#". With "A|5#B|7", record field 5
  // goes to column 2 and field 7 to column 3, after the name and id columns.
  const CStringArray entries = extra ? store.GetConfigValue("ADD_SEARCH_COLUMN").split(QLatin1Char('#')) : CStringArray();
  for (const CString& id : ids) {
    const User* user = store.FindUser(id);
    // An id the cache does not know gives no row, so the list can be shorter than the answer.
    if (user == nullptr) continue;
    // The name is the record's first field (the whole record without a "#").
    const int row = list_.InsertItem(list_.GetItemCount(), RecordField(user->info, 0), user->status.toInt());
    list_.SetItemText(row, CUserSearchListCtrl::kIdColumn, user->id);
    for (qsizetype i = 0; i < entries.size(); ++i) {
      const CStringArray column = entries[i].split(QLatin1Char('|'));
      bool number = false;
      const int field = column.value(1).toInt(&number);
      // An entry without a valid number leaves its cells empty but keeps its column, as the column
      // follows from the entry's place.
      if (number) list_.SetItemText(row, static_cast<int>(i) + 2, RecordField(user->info, field));
    }
  }
  list_.ResetTooltipRow();
  // Without this reset, a list last sorted ascending by name would come up descending. Afterwards
  // the user's first click on the name column reverses the order.
  list_.ResetSortState();
  list_.SortByColumn(CUserSearchListCtrl::kNameColumn);
}

LRESULT CUserSearchDialog::OnSearchText(WPARAM wParam, LPARAM) {
  const std::unique_ptr<CString> keyword = qv::TakePosted<CString>(wParam);
  if (keyword && !keyword->isEmpty()) {
    options_.keyword = *keyword;
    // Only the first field is replaced; text in the other six stays and still narrows the request.
    // If a search is already running, Search just shows its notice, with the new keyword left in
    // the field.
    edits_[0].SetText(*keyword);
    Search();
  }
  if (minimized_) {
    ShowWindow(SW_RESTORE);
    minimized_ = false;
  }
  SetForegroundWindow();
  return 0;
}

LRESULT CUserSearchDialog::OnUserIcon(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  const CString& id = change.id;
  const CString& presence = change.text;
  for (int row = 0; row < list_.GetItemCount(); ++row) {
    if (list_.GetItemText(row, CUserSearchListCtrl::kIdColumn) != id) continue;
    // The presence number picks the row's image, as it did when the row was inserted; the name is
    // passed back unchanged.
    list_.SetItem(row, 0, LVIF_TEXT | LVIF_IMAGE, list_.GetItemText(row, 0), presence.toInt(), 0, 0, 0);
    break;
  }
  return 0;
}
