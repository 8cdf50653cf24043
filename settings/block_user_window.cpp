// The blocked-users window and its view: building both generations, the search and
// its replies, the ticks between the result list and the blocked list, the stored
// list's loading and replacement, painting and layout.
#include "settings/block_user_window.h"

#include <algorithm>
#include <any>
#include <utility>

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/directory_messages.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/system_metrics.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_edit_messages.h"
#include "users/pickers/search_result_check_box.h"
#include "users/pickers/search_type_rules.h"
#include "users/pickers/selected_user_list.h"
#include "users/pickers/selected_user_list2.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(0xDB, 0xDB, 0xDB);
constexpr COLORREF kListBack2 = RGB(0xE7, 0xEB, 0xEE);  // COLORREF 0xEEEBE7
constexpr COLORREF kPanel2 = RGB(0xEE, 0xEB, 0xE7);     // ARGB 0xFFE7EBEE

CUFont* FaceFont(int size, int weight) {
  return CGdiMgr::GetInstance().GetFont(size, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// A stored name keeps its first two "#" parts joined by a blank.
CString StoredBlockName(const CString& name) {
  // A name such as "A#B#C" becomes "A B", one without "#" stays as it is, and "A#" keeps a
  // trailing blank because the empty second part still counts. The result has no "#" unless the
  // input never reached two parts, so storing a loaded name again changes nothing.
  const QStringList parts = name.split(QLatin1Char('#'));
  return parts.size() >= 2 ? parts[0] + " " + parts[1] : name;
}

}  // namespace

// The command entry spans the ids from kClose to kSecondSearch; a new button numbered outside that
// range needs its own entry, or OnCommandMessage is not reached for it.
BEGIN_MESSAGE_MAP(CBlockUserSettingView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  QV_ID_ENTRY(WM_COMMAND, 0, CBlockUserSettingView::kClose, CBlockUserSettingView::kSecondSearch,
              return self->OnCommandMessage(wParam, lParam);)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_VIEW_CLOSE, ID_VIEW_CLOSE, return self->OnCommandMessage(wParam, lParam);)
  ON_MESSAGE(UM_SEARCH_USER, &CBlockUserSettingView::OnFoundUser)
  ON_MESSAGE(UM_SEARCH_END, &CBlockUserSettingView::OnSearchEnd)
  ON_MESSAGE(UM_SEARCH_MAX_COUNT, &CBlockUserSettingView::OnSearchLimit)
  ON_MESSAGE(UM_COMBO_SELECTED, &CBlockUserSettingView::OnSearchTypePicked)
  ON_MESSAGE(UM_EDIT_KEY, &CBlockUserSettingView::OnEditKey)
  ON_MESSAGE(UM_SEARCH_REQUEST, &CBlockUserSettingView::OnSearchIcon)
  ON_MESSAGE(UM_USER_CHECK_CHANGED, &CBlockUserSettingView::OnCheckChanged)
  ON_MESSAGE(UM_SELECTED_USER_REMOVED, &CBlockUserSettingView::OnBlockedRemoved)
  ON_MESSAGE(UM_SEARCH_USER_OPEN, &CBlockUserSettingView::OnFreeBlock)
  ON_MESSAGE(UM_SET_CURRENT_USER, &CBlockUserSettingView::OnCurrentUser)
END_MESSAGE_MAP()

CBlockUserSettingView::CBlockUserSettingView(int generation) : generation_(generation) {
  // The concrete list classes chosen here are the ones the static_casts in OnSearch, AddFoundUser
  // and FinishSearch rely on. Those casts are unchecked, so each must stay behind the same
  // generation test.
  if (Second()) {
    results_ = std::make_unique<CSearchResultCheckBox2>();
    blocked_ = std::make_unique<CSelectedUserList2>();
  } else {
    results_ = std::make_unique<CSearchResultCheckBox>();
    blocked_ = std::make_unique<CSelectedUserList>();
  }
}

// Defaulted here and not in the header, because the header only forward-declares the two list
// classes and unique_ptr needs their full definitions to delete them.
CBlockUserSettingView::~CBlockUserSettingView() = default;

// The type has to be kept before CreateView: WM_CREATE arrives while the window is being created,
// and OnCreate already reads type_ for the title and for the stored rows.
BOOL CBlockUserSettingView::CreateForType(CWnd* frame, const CString& type) {
  type_ = type;
  return CreateView(CRect(), frame, kWhite, 1, 1);
}

// Generation 1 sets nothing here; it paints its caption in DrawContent and has its own close
// button. In generation 2 any type other than "T" gets the note title.
void CBlockUserSettingView::PrepareTitle() {
  if (!Second()) return;
  SetTitleText(type_ == QLatin1String("T") ? QStringLiteral(u"대화 수신 거부 목록") : QStringLiteral(u"쪽지 수신 거부 목록"));
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), "pop_btn_top_close.png");
  SetTitleTextColour(RGB(0, 0, 0));
  SetTitleBackColour(kWhite);
  SetTitleFont(FaceFont(16, 700));
}

// The order matters: the title settings come before the base creates the view, the search types
// need the combo box, and the stored rows need both lists. A result of -1 makes the window
// creation fail.
int CBlockUserSettingView::OnCreate(LPCREATESTRUCT cs) {
  PrepareTitle();
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = FaceFont(16, 400);
  CreateButtons();
  CreateSearchControls();
  CreateLists();
  FillSearchTypes();
  LoadStoredList();
  keyword_.SetFocus();
  return 0;
}

// The buttons start with empty rectangles and get their places in OnSize. Generation 2 returns
// before close_ is created, so code that uses that button as a window must stay on the generation
// 1 side.
void CBlockUserSettingView::CreateButtons() {
  const DWORD shown = WS_CHILD | WS_VISIBLE;
  const CRect none(0, 0, 0, 0);
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  ok_.Create(Text("ST_OK", u"확인"), shown, none, this, kOk);
  cancel_.Create(QStringLiteral(u"취소"), shown, none, this, kCancel);
  deleteAll_.Create(CString(), shown, none, this, kDeleteAll);
  SetToolTipText(&deleteAll_, QStringLiteral(u"전체 삭제"));
  if (Second()) {
    ok_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), kWhite, buttonText, 16, TRUE);
    cancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), kWhite, buttonText, 16, TRUE);
    deleteAll_.SetSkin(GetSkinImagePath("pop_btn_delete_all.png"), kListBack2, RGB(0, 0, 0), 16, TRUE);
    return;
  }
  close_.Create(CString(), shown, none, this, kClose);
  close_.SetSkin(GetSkinImagePath("btn_top_close.png"), kWhite, RGB(0, 0, 0), 16, TRUE);
  SetToolTipText(&close_, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  ok_.SetSkin(GetSkinImagePath("form_btn_blue.png"), kWhite, buttonText, 16, TRUE);
  cancel_.SetSkin(GetSkinImagePath("form_btn_white.png"), kWhite, RGB(0x33, 0x33, 0x33), 16, TRUE);
  deleteAll_.SetSkin(GetSkinImagePath("btn_circle_del_all.png"), kWhite, RGB(0, 0, 0), 16, TRUE);
}

void CBlockUserSettingView::CreateSearchControls() {
  const CRect none(0, 0, 0, 0);
  const CString hint = Second() ? QStringLiteral(u"이름, 직위, 부서명, 전화번호 입력") : QStringLiteral(u"검색어 입력");
  const COLORREF hintColour = Second() ? RGB(0x88, 0x88, 0x88) : RGB(0x99, 0x99, 0x99);
  keyword_.Create(WS_CHILD | WS_VISIBLE, none, this, kKeyword);
  keyword_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                      GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 16, 0, FALSE, hint, hintColour,
                      255, 1, FALSE, kWhite, FALSE);
  // Generation 2 has the keyword box alone. The department box, both search buttons and the type
  // box get no window there, which is why the other methods test Second() before they read, enable
  // or move them.
  if (Second()) return;
  // The box is created even without multi-search, just not visible, so OnSearch can read its text
  // either way. Layout gives it a place only while the switch is on.
  department_.Create(WS_CHILD | (Switches().multiSearch.load() != 0 ? WS_VISIBLE : 0), none, this, kDepartment);
  department_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                         GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 16, 0, FALSE,
                         GetPartSearchHint(), RGB(0x99, 0x99, 0x99), 255, 1, FALSE, kWhite, FALSE);
  search_.Create(QStringLiteral(u"검색"), WS_CHILD | WS_VISIBLE, none, this, kSearch);
  search_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), kWhite, RGB(0x66, 0x66, 0x66), 16, TRUE);
  SetToolTipText(&search_, QStringLiteral(u"검색"));
  // Created without WS_VISIBLE, since Layout puts it on the very rectangle of search_; its id
  // leads to the same OnSearch.
  secondSearch_.Create(QStringLiteral(u"검색"), WS_CHILD, none, this, kSecondSearch);
  secondSearch_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), kWhite, kWhite, 16, TRUE);
  typeBox_.Create(WS_CHILD | WS_VISIBLE, none, this, kSearchType);
  typeBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                       GetSkinImagePath("form_select_box_disable.png"), kWhite, RGB(0x33, 0x33, 0x33), 15, 0,
                       CString(), RGB(0x99, 0x99, 0x99), 100, 1, kWhite);
  // The text must remain one of typeNames_: StartRequest finds the position of the search type by
  // looking that text up, and OnSearch picks the phone check by it.
  typeBox_.SetEditable(FALSE);
}

void CBlockUserSettingView::CreateLists() {
  const CRect none(0, 0, 0, 0);
  const CString scrollBar(Second() ? "scrollbar_alpha.png" : "scrollbar_white.png");
  results_->Create(QStringLiteral(u"검색 결과 리스트"), none, this, kResults, kWhite, scrollBar, TRUE, FALSE, FALSE,
                   TRUE, 16);
  results_->OnInitialUpdate();
  blocked_->Create(Second() ? QStringLiteral(u"선택된 사용지 리스트") : QStringLiteral(u"선택된 사용자 리스트"), none,
                   this, kBlocked, Second() ? kListBack2 : kWhite, scrollBar, TRUE, FALSE, FALSE, FALSE, 16);
  blocked_->OnInitialUpdate();
}

// The type the combo box shows is the one searched from the start; a default outside
// the list shows (and searches) the first type.
void CBlockUserSettingView::FillSearchTypes() {
  // Names and values run parallel, so one position serves both. Generation 2 stops after keeping
  // them and searches with the initial searchTypeValue_ of "0".
  const SEARCH_TYPES types = ReadSearchTypes();
  typeNames_ = types.names;
  typeValues_ = types.values;
  if (Second()) return;
  typeBox_.SetItems(typeNames_);
  // With three types, "2" selects the third, while "3", "-1" or "abc" fall back to position 0. If
  // the lists are empty, the text is empty and the value falls back to "0".
  bool number = false;
  int position = ReadSetting("CLIENT", "DEFAULT_SEARCH_TYPE", "Client.ini", "0").toInt(&number);
  if (!number || position < 0 || position >= typeNames_.size()) position = 0;
  typeBox_.SetText(typeNames_.value(position));
  searchTypeValue_ = typeValues_.value(position, "0");
}

// Each stored row goes both to the blocked list and to the preset checks of the result list, so
// the two start in agreement. Ids the local store doesn't know are collected and asked for in a
// single request after the loop.
void CBlockUserSettingView::LoadStoredList() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable rows;
  store.SelectBlockUsers(type_, rows);
  CStringArray unknown;
  for (int row = 0; row < rows.GetSize(); ++row) {
    const CString id = rows.GetCell(row, 0);
    blocked_->AddUser(id, rows.GetCell(row, 1), FALSE);
    results_->AddPresetChecked(id, rows.GetCell(row, 1), FALSE);
    if (store.FindUser(id) == nullptr) unknown << id;
  }
  blocked_->RequestRedraw(FALSE);
  if (!unknown.isEmpty()) CProcessor::GetInstance().RequestUserInfo(unknown);
}

void CBlockUserSettingView::OnDestroy() {
  // The window can close in the middle of a search, while the time-out is still pending.
  KillTimer(kSearchTimer);
  CUSkinView::OnDestroy();
}

// Closing is posted, not sent, so the frame handles WM_CLOSE after this handler has returned
// instead of being torn down beneath it. Cancel needs no undo, as ticks and removals touch just
// the lists in memory until StoreList runs. An id within the mapped range but without a case, such
// as kKeyword, returns FALSE.
BOOL CBlockUserSettingView::OnCommandMessage(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kClose:
    case kCancel:
    case ID_VIEW_CLOSE:
      GetParent()->PostMessage(WM_CLOSE, 0, 0);
      return TRUE;
    case kOk:
      if (StoreList()) GetParent()->PostMessage(WM_CLOSE, 0, 0);
      return TRUE;
    case kDeleteAll:
      OnDeleteAll();
      return TRUE;
    case kSearch:
    case kSecondSearch:
      OnSearch();
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- the search ----

HWND CBlockUserSettingView::NoticeOwner(bool overParent) {
  return overParent && GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd();
}

void CBlockUserSettingView::OnSearch() {
  const bool multi = Switches().multiSearch.load() != 0;
  const CString keyword = keyword_.GetText();
  const CString department = Second() ? CString() : department_.GetText();
  // With multi-search one filled box is enough, so a department without a keyword passes;
  // otherwise the keyword is required. Generation 2 always counts as having no department.
  if (multi ? (keyword.isEmpty() && department.isEmpty()) : keyword.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"검색어를 입력하세요"), NoticeOwner(true));
    return;
  }
  const CString typeName = Second() ? CString() : typeBox_.GetText();
  if (!Second() && IsPhoneSearchType(typeName) && !IsDigitsOrDash(keyword)) {
    CString notice = QStringLiteral(u"[SEARCH_TYPE] 검색시에는 숫자만 입력 가능합니다. \n\r다시 입력해 주세요.");
    notice.replace(QStringLiteral("[SEARCH_TYPE]"), typeName);
    ShowAlertBox(notice, NoticeOwner(false));
    return;
  }
  // The length is counted in UTF-16 units, so one Hangul syllable counts as one: "가" is refused
  // and "가나" passes. A total or multi-search takes a single character, and a multi-search may have
  // no keyword at all.
  if (!TotalOrMultiSearch() && keyword.size() < 2) {
    ShowAlertBox(QStringLiteral(u"검색어를 두 자 이상 입력하세요"), NoticeOwner(false));
    return;
  }
  // The old rows go before the request is sent, so replies fill an empty list and a row count of
  // zero in FinishSearch means that nothing was found.
  results_->ClearRows();
  results_->RequestRedraw(FALSE);
  results_->ShowLoading();
  if (!Second()) {
    search_.EnableWindow(FALSE);
    secondSearch_.EnableWindow(FALSE);
    search_.Invalidate();
    results_->SetHighlightKeyword(keyword, 0);
  } else {
    static_cast<CSearchResultCheckBox2*>(results_.get())->SetSearchKeyword(keyword);
  }
  // Starting a timer under an id already running replaces it, so a search begun during another one
  // gets the full ten seconds. FinishSearch stops it and clears searching_.
  SetTimer(kSearchTimer, kSearchTimeoutMs);
  searching_ = true;
  StartRequest(keyword);
}

// Without multi-search the request carries searchTypeValue_ and the keyword. With it, each filled
// box adds one "name=value" field, the department first: "Sales" becomes "partnameall=Sales". The
// keyword's field name depends on the position of the type shown, or on position 0 in generation
// 2. The window handle goes along for the replies.
void CBlockUserSettingView::StartRequest(const CString& keyword) {
  if (Switches().multiSearch.load() == 0) {
    CProcessor::GetInstance().RequestSearch(searchTypeValue_, keyword, GetSafeHwnd());
    return;
  }
  CStringArray fields;
  const CString department = Second() ? CString() : department_.GetText();
  if (!department.isEmpty()) fields << QStringLiteral("partnameall=%1").arg(department);
  if (!keyword.isEmpty()) {
    const int position = Second() ? 0 : static_cast<int>(typeNames_.indexOf(typeBox_.GetText()));
    fields << ComplexSearchField(position, Second(), false) + "=" + keyword;
  }
  if (!fields.isEmpty()) CProcessor::GetInstance().RequestComplexSearch(fields, GetSafeHwnd());
}

// Value and shown text have to change together, because the single search sends the value while
// the multi-search looks up the text. A position outside the list leaves the previous choice in
// force.
LRESULT CBlockUserSettingView::OnSearchTypePicked(WPARAM wParam, LPARAM) {
  const int position = static_cast<int>(wParam);
  if (position < 0 || position >= typeValues_.size()) return 0;
  searchTypeValue_ = typeValues_[position];
  if (!Second()) typeBox_.SetText(typeNames_.value(position));
  return 0;
}

// A key reported by the department box moves the focus on to the keyword box and answers 1; for
// other boxes, and in generation 2, the answer is 0.
LRESULT CBlockUserSettingView::OnEditKey(WPARAM wParam, LPARAM) {
  if (Second() || reinterpret_cast<CWnd*>(wParam) != &department_) return 0;
  keyword_.SetFocus();
  return 1;
}

// The search icon of the keyword or department box searches, as the button does.
LRESULT CBlockUserSettingView::OnSearchIcon(WPARAM wParam, LPARAM) {
  const auto* from = reinterpret_cast<CWnd*>(wParam);
  if (from == &keyword_ || from == &department_) OnSearch();
  return 0;
}

// Rows of an older search (other words) are not taken unless every row is. Offline
// colleagues (presence "0" in the record's third field) are found like the others.
LRESULT CBlockUserSettingView::OnFoundUser(WPARAM wParam, LPARAM lParam) {
  // The echoed text is taken over before the first return, so it is released on every path. The
  // user record is just read here, not freed.
  const CString echoed = qv::TakePostedValue<CString>(lParam);
  const User* user = reinterpret_cast<const User*>(wParam);
  if (user == nullptr) return 0;
  // The comparison is with what the box holds now, not with the words the search began with, so
  // rows stop being taken once the user types something else.
  if (!TotalOrMultiSearch() && echoed != keyword_.GetText()) return 0;
  AddFoundUser(*user);
  return 0;
}

// Generation 1 hands the whole record to its list; generation 2 builds the name from the first two
// "#" parts of info. For "A#B#0" the row gets "A#B", or "A#****" when GetUserInfoPublic returns 0.
// An empty second part stays empty instead of being masked, so the row then reads "A#".
void CBlockUserSettingView::AddFoundUser(const User& user) {
  if (!Second()) {
    static_cast<CSearchResultCheckBox*>(results_.get())->AddUserRow(user, user.id);
    return;
  }
  const QStringList parts = user.info.split(QLatin1Char('#'));
  CString second = parts.value(1);
  if (CDBEmulator::GetInstance().GetUserInfoPublic(user.id) == 0 && !second.isEmpty()) second = "****";
  static_cast<CSearchResultCheckBox2*>(results_.get())
      ->AddUserRow(user.id, parts.value(0) + "#" + second, user.tooltip, user.mobileStatus, user.phoneStatus,
                   keyword_.GetText());
}

LRESULT CBlockUserSettingView::OnSearchEnd(WPARAM, LPARAM lParam) {
  // Nothing in the text is needed, but the message hands it over, so it must still be taken to be
  // freed.
  qv::TakePosted<CString>(lParam);
  FinishSearch(true);
  return 0;
}

// The time-out ends the search with ended false, which keeps the rows that have arrived but skips
// the sorting. Other timers belong to the base class.
void CBlockUserSettingView::OnTimer(UINT_PTR id) {
  if (id == kSearchTimer) {
    FinishSearch(false);
    return;
  }
  CUSkinView::OnTimer(id);
}

// The end or the time-out, whichever comes first; the later one finds no search.
void CBlockUserSettingView::FinishSearch(bool ended) {
  // The timer is stopped and searching_ cleared before anything else, so a second call finds
  // wasSearching false and neither sorts again nor repeats the notice. Enabling the buttons and
  // hiding the loading sign are harmless to repeat and happen on both calls.
  KillTimer(kSearchTimer);
  const bool wasSearching = searching_;
  searching_ = false;
  if (!Second()) {
    search_.EnableWindow(TRUE);
    secondSearch_.EnableWindow(TRUE);
    search_.Invalidate();
  }
  results_->HideLoading();
  // Sorting and measuring wait for a regular end in generation 1; after a time-out, and in
  // generation 2, this step is left out.
  if (!Second() && ended && wasSearching) {
    results_->Sort(CSearchResult::kSortKey, FALSE);
    static_cast<CSearchResultCheckBox*>(results_.get())->MeasureRowTexts();
  }
  results_->RequestRedraw(FALSE);
  // An empty list brings the notice after a time-out as well as after a regular end, but just for
  // the call that actually finished the search.
  if (wasSearching && results_->GetRowCount() == 0)
    ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), NoticeOwner(false));
}

// The count arrives as an owned text and replaces "[COUNT]" in the notice. This message does not
// finish the search; the end message or the timer still does that.
LRESULT CBlockUserSettingView::OnSearchLimit(WPARAM, LPARAM lParam) {
  CString notice = QStringLiteral(u"[COUNT]명 이상의 검색 결과는 모두 표시되지 않습니다.\r\n검색 조건을 추가하시기 바랍니다.");
  notice.replace(QStringLiteral("[COUNT]"), qv::TakePostedValue<CString>(lParam));
  ShowAlertBox(notice, NoticeOwner(false));
  return 0;
}

// ---- the two lists ----

LRESULT CBlockUserSettingView::OnCheckChanged(WPARAM wParam, LPARAM lParam) {
  // The text is "id\tname" and lParam tells ticked from unticked. Anything that does not split
  // into exactly two parts is ignored, so a name containing a tab would change nothing.
  const QStringList parts = qv::TakePostedValue<CString>(wParam).split(QLatin1Char('\t'));
  if (parts.size() != 2) return 0;
  if (lParam != 0) blocked_->AddUser(parts[0], parts[1], TRUE);
  else blocked_->RemoveUserRow(parts[0], TRUE);
  return 0;
}

// The opposite direction of OnCheckChanged: a user removed from the blocked list loses the tick
// among the results. Without it the two lists would disagree about that user.
LRESULT CBlockUserSettingView::OnBlockedRemoved(WPARAM wParam, LPARAM) {
  results_->RemoveChecked(qv::TakePostedValue<CString>(wParam), FALSE);
  results_->RequestRedraw(FALSE);
  return 0;
}

// A double click (an owned OpenedRow) and a key moving onto a row (an owned
// "id\tname", the list in lParam) ask nothing of this window; their texts are freed.
LRESULT CBlockUserSettingView::OnFreeBlock(WPARAM wParam, LPARAM) {
  qv::TakePosted<OpenedRow>(wParam);
  return 0;
}

LRESULT CBlockUserSettingView::OnCurrentUser(WPARAM wParam, LPARAM) {
  // The block must be taken as the type it was posted with, since it is deleted as that type; this
  // message carries a CString, the one above an OpenedRow.
  qv::TakePosted<CString>(wParam);
  return 0;
}

void CBlockUserSettingView::OnDeleteAll() {
  // Counting down keeps the remaining row numbers valid, as each removal moves the later rows up;
  // counting up would skip every second row. The redraw is asked for once, after the loop.
  for (int row = blocked_->GetRowCount() - 1; row >= 0; --row)
    blocked_->RemoveUserRow(blocked_->GetItemText(row, CPickedUserStrip::kCellId), FALSE);
  blocked_->RequestRedraw(FALSE);
  results_->ClearChecked();
  results_->RequestRedraw(FALSE);
}

// The old list goes and the new one comes in one transaction: a failed row keeps the
// old list whole.
bool CBlockUserSettingView::StoreList() {
  // Ids and names run parallel, so the loop below may shorten names but must not drop or reorder
  // them.
  CStringArray ids, names;
  blocked_->GetUserIdsAndNames(ids, names);
  for (CString& name : names) name = StoredBlockName(name);
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool stored = store.Database().RunAtomically([&] {
    // The insert runs only after a successful delete. For an empty list the delete alone is the
    // whole job and the insert is left out, so clearing the list and pressing OK counts as
    // success.
    return store.DeleteBlockUsersOfType(type_) && (ids.isEmpty() || store.InsertBlockUser(type_, ids, names));
  });
  if (!stored) ShowAlertBox(QStringLiteral(u"차단 목록을 저장하지 못했습니다."), GetSafeHwnd());
  return stored;
}

// ---- painting and layout ----

void CBlockUserSettingView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  // The lines frame the places given by Layout and Layout2, so both must change together. In
  // generation 2 with a width of 398, the results fill x 21 to 250, the divider stands at 251, the
  // panel covers 252 to 376 and the right edge is at 377. The std::max calls keep a small window
  // from producing negative sizes.
  CRect client;
  GetClientRect(&client);
  const int cx = client.Width(), cy = client.Height();
  if (Second()) {
    dc->FillSolidRect(20, 95, std::max(0, cx - 40), 1, kLine);
    dc->FillSolidRect(20, cy - 82, std::max(0, cx - 40), 1, kLine);
    dc->FillSolidRect(20, 95, 1, std::max(0, cy - 176), kLine);
    dc->FillSolidRect(cx - 21, 95, 1, std::max(0, cy - 176), kLine);
    dc->FillSolidRect(cx - 147, 95, 1, std::max(0, cy - 177), kLine);
    dc->FillSolidRect(cx - 146, 96, 125, std::max(0, cy - 178), kPanel2);
    return;
  }
  dc->FillSolidRect(0, 0, cx, 34, kWhite);
  dc->FillSolidRect(0, 34, cx, 1, kLine);
  dc->FillSolidRect(0, 75, cx, 1, kLine);
  dc->FillSolidRect(cx - 160, 35, 1, std::max(0, cy - 51 - 35), kLine);
  dc->FillSolidRect(0, cy - 51, cx, 1, kLine);
  CFont* previous = dc->SelectObject(titleFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect strip(0, 0, cx, 34);
  dc->DrawText(QStringLiteral(u"차단 사용자 설정"), &strip,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The font comes from the shared font manager, so the previous one is selected back before the
  // device context is used for anything else.
  dc->SelectObject(previous);
}

void CBlockUserSettingView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A size message can arrive before OnCreate has made the controls. ok_ is the first one created,
  // so its missing handle means there is nothing to place yet.
  if (ok_.GetSafeHwnd() == 0) return;
  if (Second()) Layout2(cx, cy);
  else Layout(cx, cy);
}

// c is the right edge of the type box: 10 + 70 = 80 alone, or 85 + 70 = 155 and 85 + 90 = 175
// beside the department box. The keyword box starts 5 further on and ends where the search button
// begins: at a width of 602 with c = 80 it runs from 85 for 306 pixels to 391, which is cx - 211.
void CBlockUserSettingView::Layout(int cx, int cy) {
  const bool multi = Switches().multiSearch.load() != 0;
  const bool total = Switches().useTotalSearch.load() != 0;
  close_.MoveWindow(cx - 27, 8, 17, 17, TRUE);
  int c = 80;
  if (multi) {
    department_.MoveWindow(10, 42, 70, 26, TRUE);
    c = total ? 155 : 175;
    typeBox_.MoveWindow(85, 42, total ? 70 : 90, 26, TRUE);
  } else {
    typeBox_.MoveWindow(10, 42, 70, 26, TRUE);
  }
  keyword_.MoveWindow(c + 5, 42, std::max(0, cx - c - 216), 26, TRUE);
  search_.MoveWindow(cx - 211, 42, 41, 26, TRUE);
  secondSearch_.MoveWindow(cx - 211, 42, 41, 26, TRUE);
  deleteAll_.MoveWindow(cx - 27, 46, 18, 18, TRUE);
  results_->MoveWindow(0, 76, std::max(0, cx - 160), std::max(0, cy - 127), TRUE);
  blocked_->MoveWindow(cx - 159, 76, 159, std::max(0, cy - 127), TRUE);
  ok_.MoveWindow(cx / 2 - 65, cy - 40, 60, 30, TRUE);
  cancel_.MoveWindow(cx / 2 + 5, cy - 40, 60, 30, TRUE);
}

// Button sizes come from their skin images, so the skins must be set before the first layout. The
// blocked list starts at 126, 30 below the top of its panel, which leaves a strip for the
// delete-all button. OK and Cancel stand 5 pixels apart around the middle, 20 above the bottom
// edge.
void CBlockUserSettingView::Layout2(int cx, int cy) {
  keyword_.MoveWindow(20, 55, std::max(0, cx - 40), 30, TRUE);
  const int deleteWidth = deleteAll_.GetImageWidth(), deleteHeight = deleteAll_.GetImageHeight();
  deleteAll_.MoveWindow(cx - deleteWidth - 30, 103, deleteWidth, deleteHeight, TRUE);
  results_->MoveWindow(21, 96, std::max(0, cx - 168), std::max(0, cy - 178), TRUE);
  blocked_->MoveWindow(cx - 146, 126, 125, std::max(0, cy - 208), TRUE);
  const int okWidth = ok_.GetImageWidth(), okHeight = ok_.GetImageHeight();
  ok_.MoveWindow(cx / 2 - okWidth - 3, cy - okHeight - 20, okWidth, okHeight, TRUE);
  const int cancelWidth = cancel_.GetImageWidth(), cancelHeight = cancel_.GetImageHeight();
  cancel_.MoveWindow(cx / 2 + 2, cy - cancelHeight - 20, cancelWidth, cancelHeight, TRUE);
}

// ---- the frame ----

CBlockUserSettingWindow::CBlockUserSettingWindow(int generation)
    : generation_(generation),
      view_(generation == 2 ? std::make_unique<CBlockUserSettingView2>() : std::make_unique<CBlockUserSettingView>()) {}

CBlockUserSettingWindow::~CBlockUserSettingWindow() {
  // The view object belongs to view_, so its window is destroyed here while the object is still
  // whole; the unique_ptr then deletes the object itself.
  if (view_ && view_->GetSafeHwnd() != 0) view_->DestroyWindow();
}

CSize CBlockUserSettingWindow::FrameSize() const { return generation_ == 2 ? CSize(400, 508) : CSize(604, 500); }

// The type is kept first because WM_CREATE, handled during CreateFrame, passes it to the view. The
// frame is centred on the owner, or on the screen without one: over an owner at (100, 100) sized
// 1000 x 700, the 604 x 500 frame lands at (298, 200). An owner smaller than the frame gives a
// negative offset, so the frame then overlaps it on both sides.
BOOL CBlockUserSettingWindow::OpenBlockUserSetting(CWnd* owner, const CString& type) {
  type_ = type;
  const CSize size = FrameSize();
  CRect around(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (owner != nullptr && owner->GetSafeHwnd() != 0) owner->GetWindowRect(&around);
  const int left = around.left + (around.Width() - size.cx) / 2;
  const int top = around.top + (around.Height() - size.cy) / 2;
  const CRect placed(left, top, left + size.cx, top + size.cy);
  return CreateFrame(&placed, TRUE, TRUE, FRAME_NORMAL, owner);
}

LRESULT CBlockUserSettingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The base class handles the message first, so the frame is set up before its kind, limits and
    // view are added. If the view can't be created, -1 makes the creation of the frame fail too.
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(kBlockUserFrameKind);
      UpdateFrameKeys(this);
      SetCaptionHeight(34);
      if (generation_ == 2) SetMinTrackSize(400, 508);
      else SetMinTrackSize(400, 300);
      if (!view_->CreateForType(this, type_)) return -1;
      view_->ShowWindow(SW_SHOW);
      SetTopMost(FALSE);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // A minimised frame reports 0 x 0 and leaves the view's size alone; the handle test covers
      // sizes that arrive before the view exists. The view leaves a one-pixel border, so a client
      // area of 604 x 500 gives it 602 x 498.
      if ((cx != 0 || cy != 0) && view_->GetSafeHwnd() != 0) view_->MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

BOOL CBlockUserSettingWindow::PreTranslateMessage(MSG* msg) {
  // These keys are caught before the focused control sees them, so Enter searches wherever the
  // focus is. It sends the id of the second search button, which generation 2 doesn't create but
  // whose command still leads to OnSearch. Escape is swallowed even when the setting keeps the
  // window open.
  if (generation_ == 2 && msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_ESCAPE) {
      if (ReadIniCached("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == QLatin1String("Y")) PostMessage(WM_CLOSE, 0, 0);
      return TRUE;
    }
    if (msg->wParam == VK_RETURN) {
      view_->SendMessage(WM_COMMAND, CBlockUserSettingView::kSecondSearch, 0);
      return TRUE;
    }
  }
  return CUSkinFrameWnd::PreTranslateMessage(msg);
}

void InstallBlockUserWindowCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::BlockedUsers, [](const WindowRequest& request) -> CWnd* {
    // The pointer form of any_cast returns null instead of throwing, and it matches just this
    // exact pair type; a caller passing another pair gets no window.
    const auto* args = std::any_cast<std::pair<HWND, CString>>(&request.args);
    if (args == nullptr) return nullptr;
    CBlockUserSettingWindow* frame =
        request.variant == 2 ? new CBlockUserSettingWindow2() : new CBlockUserSettingWindow();
    // A frame that fails to open is deleted here and the caller gets null; one that opens is
    // handed back as a raw pointer. A variant other than 2 gets generation 1.
    if (!frame->OpenBlockUserSetting(CWnd::FromHandle(args->first), args->second)) {
      delete frame;
      return nullptr;
    }
    return frame;
  });
}
