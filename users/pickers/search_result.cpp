// CSearchResult: set-up, rows, the checked users, the owner's and the observer hub's
// messages, and the plain list's click rule.
#include "users/pickers/search_result.h"

#include <algorithm>
#include <functional>

#include "common/broadcaster.h"
#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "common/window_factory.h"
#include "net/session_config_values.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/style_mgr.h"
#include "ui/web/browser_popup.h"
#include "users/pickers/search_result_messages.h"

namespace {

CString Field(const QStringList& parts, int index) { return index < parts.size() ? parts[index] : CString(); }

// The user's tooltip, the nickname after it unless the rows' tooltips show only the
// name (and the site keeps nicknames out of them).
CString TooltipWithNickname(const CString& tooltip, const CString& nickname) {
  if (nickname.isEmpty()) return tooltip;
  const bool nameOnly = ReadIniCached("TREE", "SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE", "Client.ini", "N") != QLatin1String("N");
  if (nameOnly && qv::SiteProfile().Get(&SiteProfileValues::tooltipNickname) == 0) return tooltip;
  if (qv::SiteProfile().Get(&SiteProfileValues::tooltipNicknameLabel) != 0)
    return tooltip + QStringLiteral(u"\r\n대화명: ") + nickname;
  return tooltip + "\r\n\r\n" + nickname;
}

// The columns whose text holds the keyword, as a bit set.
int KeywordBits(const CString& keyword, const std::function<CString(int)>& cell) {
  int bits = 0;
  for (int column : {CSearchResult::kName, CSearchResult::kPosition, CSearchResult::kPart, CSearchResult::kId,
                     CSearchResult::kPhone, CSearchResult::kMobile, CSearchResult::kEmail, CSearchResult::kNickname,
                     CSearchResult::kDuty, CSearchResult::kRank})
    if (cell(column).contains(keyword, Qt::CaseSensitive)) bits |= 1 << column;
  return bits;
}

bool SelectUserListOn() { return SessionConfig().useSelectUserList.load() != 0; }

// The key moves send the same message with the same owned text (checked_search_input).
void PostCurrentUser(HWND owner, const CString& idAndName) {
  qv::PostOwned(owner, UM_SET_CURRENT_USER, std::make_unique<CString>(idAndName));
}

}  // namespace

BEGIN_MESSAGE_MAP(CSearchResult, CCheckedSearchList)
  ON_WM_DESTROY()
  // The owner's check messages and the hub's changes: CCheckedSearchList.
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CSearchResult::OnRowMenu)
  ON_MESSAGE(UM_DROP_OVER, &CSearchResult::OnDragOverRows)
  ON_MESSAGE(UM_DROP_DROP, &CSearchResult::OnDropOnRow)
  ON_MESSAGE(UM_PEER_ANSWER, &CSearchResult::OnPeerAnswer)
END_MESSAGE_MAP()

CSearchResult::CSearchResult() = default;
CSearchResult::~CSearchResult() = default;

BOOL CSearchResult::CreateResultList(const RECT& rect, CWnd* parent, UINT id, BOOL phonePresence) {
  SetPhonePresence(phonePresence);
  return Create(QStringLiteral(u"검색 결과 리스트"), rect, parent, id, RGB(255, 255, 255), CString(), TRUE, FALSE,
                FALSE, TRUE, 16);
}

// ---- set-up ----

void CSearchResult::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  // The hot keys are read from HotKey.ini with the first key (a list that never
  // takes a key reads none).
  const drawStyleSearch* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleSearch>("SEARCH");
  const drawStyleSearch builtIn;
  const drawStyleSearch& used = style != nullptr ? *style : builtIn;
  photoHidden_ = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  SetTooltipColumn(kTooltip);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  SetDefaultPhotoName("img_profile40.png");
  photoSize_ = 40;
  // Codes "1" online, "2" away, "3" other business, "4" on the phone, "5" in a
  // meeting; any other code is offline.
  if (photoHidden_) {
    LoadPresenceBadges({"nophoto_icon_status_offline.png", "nophoto_icon_status_online.png",
                        "nophoto_icon_status_away.png", "nophoto_icon_status_other.png",
                        "nophoto_icon_status_phone.png", "nophoto_icon_status_meeting.png"},
                       0);
  } else {
    LoadPresenceBadges({"icon_status_offline.png", "icon_status_online.png", "icon_status_away.png",
                        "icon_status_other.png", "icon_status_phone.png", "icon_status_meeting.png"},
                       0);
  }
  barePresence_.clear();
  if (photoHidden_) barePresence_.push_back(qv::LoadSkinPixels(GetSkinImagePath("nophoto_icon_status_offline.png")));
  mobileCallButton_ = GetSiteCode() == QLatin1String("SITE12")
                          ? qv::LoadSkinPixels(GetSkinImagePath("icon_presence_uc2_possible.png"))
                          : QImage();
  RequestRedraw(FALSE);
  if (!registered_) {
    GETSINGLE(CBroadCaster).RegisterWindow(this);
    registered_ = true;
  }
  layout_ = BuildSearchLayout(used);
  // The style's switches: variable row height, keyword highlight, item gap and the
  // single-line layout; its row height with a photo.
  variableHeight_ = used.headerMetrics[0] != 0;
  keywordHighlight_ = used.headerMetrics[1] != 0;
  itemGap_ = used.headerMetrics[2];
  singleLine_ = used.headerMetrics[3] != 0 || layout_.singleLine;
  fixedHeight_ = used.rowMetrics[5] > 0 ? used.rowMetrics[5] : kRowHeight;
  keywordFont_ = used.fonts[9];
  keywordCUFont_ = nullptr;
  companies_.clear();
  if (ReadSetting("CLIENT", "SEARCH_ADD_COMPANY", "Client.ini", "N") == QLatin1String("Y"))
    companies_ = ReadSetting("CLIENT", "SEARCH_ADD_COMPANY_VALUE", "Client.ini", CString());
  fonts_.clear();
}

void CSearchResult::OnDestroy() {
  if (registered_) {
    GETSINGLE(CBroadCaster).UnregisterWindow(this);
    registered_ = false;
  }
  phoneAreas_.clear();
  mobileAreas_.clear();
  CCheckedSearchList::OnDestroy();
}

// ---- rows ----

void CSearchResult::AddUserRow(const CString& name, const CString& position, const CString& department,
                               const CString& id, const CString& phone, const CString& mobile, const CString& email,
                               const CString& nickname, const CString& duty, const CString& tooltip,
                               const CString& phonePresence, const CString& mobilePresence, const CString& record,
                               const CString& sortKey, const CString& rank) {
  const bool open = CDBEmulator::GetInstance().GetUserInfoPublic(id) != 0;
  const auto shown = [open](const CString& text) { return open ? text : CString("****"); };
  CStringArray cells(kCellCount);
  cells[kName] = name;
  cells[kPosition] = shown(position);
  cells[kPart] = shown(department);
  cells[kId] = id;
  cells[kPhone] = shown(phone);
  cells[kMobile] = shown(mobile);
  cells[kEmail] = shown(email);
  cells[kNickname] = nickname;
  cells[kDuty] = shown(duty);
  cells[kTooltip] = TooltipWithNickname(tooltip, nickname);
  cells[kPhonePresence] = phonePresence;
  cells[kMobilePresence] = mobilePresence;
  cells[kRecord] = record;
  cells[kSortKey] = sortKey;
  cells[kRank] = shown(rank);
  AppendRow(std::move(cells), open);
}

void CSearchResult::AddUserRow(const User& user, const CString& sortKey) {
  const QStringList parts = user.info.split(QLatin1Char('#'));
  const bool open = CDBEmulator::GetInstance().GetUserInfoPublic(user.id) != 0;
  CStringArray cells(kCellCount);
  // Each field from the record at the style's index for it; hidden information never
  // enters the row.
  for (const SEARCH_LAYOUT_ITEM& item : layout_.items) {
    if (item.type == kId || item.type == kNickname || item.type < 0 || item.type >= kCellCount) continue;
    bool number = false;
    const int source = item.source.toInt(&number);
    const CString text = number && source >= 0 ? Field(parts, source) : CString();
    cells[item.type] = open || item.type == kName ? text : CString("****");
  }
  cells[kId] = user.id;
  cells[kNickname] = user.nickname;
  cells[kTooltip] = TooltipWithNickname(user.tooltip, user.nickname);
  cells[kPhonePresence] = user.phoneStatus;
  cells[kMobilePresence] = user.mobileStatus;
  cells[kRecord] = user.info;
  cells[kSortKey] = sortKey;
  AppendRow(std::move(cells), open);
}

void CSearchResult::AppendRow(CStringArray cells, bool open) {
  if (IsRowListed(cells[kId])) return;
  cells[kMatchBits] = open ? MatchBits(cells) : CString("0");
  AddListedRow(cells[kId], cells);
}

CString CSearchResult::MatchBits(const CStringArray& cells) const {
  const CString keyword = GetHighlightKeyword();
  if (!keywordHighlight_ || keyword.isEmpty()) return "0";
  return QString::number(KeywordBits(keyword, [&cells](int column) { return cells[column]; }));
}

void CSearchResult::MeasureRowTexts() {
  CDC* dc = MeasuringDC();
  if (dc == nullptr) return;
  for (int row = 0; row < GetRowCount(); ++row) {
    for (const std::vector<SEARCH_LAYOUT_ITEM>& line : layout_.lines) {
      for (const SEARCH_LAYOUT_ITEM& item : line) {
        ULItem* cell = GetCell(row, item.type);
        if (cell == nullptr) continue;
        CFont* previous = dc->SelectObject(FontOf(item));
        const CSize size = dc->GetTextExtent(ShownText(row, item));
        dc->SelectObject(previous);
        cell->value1 = static_cast<int>(size.cx);
        cell->value2 = static_cast<int>(size.cy);
      }
    }
  }
}

void CSearchResult::FilterRows() {
  const CString keyword = GetHighlightKeyword();
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    const auto cell = [this, row](int column) { return GetItemText(row, column); };
    if (keywordHighlight_) {
      const int bits = KeywordBits(keyword, cell);
      if (bits == 0) {
        removeItem(row);
      } else {
        SetItemText(row, kMatchBits, QString::number(bits));
      }
      continue;
    }
    bool found = false;
    for (int column = kName; column <= kDuty && !found; ++column) found = cell(column).contains(keyword);
    if (!found) removeItem(row);
  }
  RequestRedraw(FALSE);
}

void CSearchResult::ClearRows() {
  phoneAreas_.clear();
  mobileAreas_.clear();
  ForgetPendingPhotos();
  ForgetPhotos();
  CCheckedSearchList::ClearRows();
}

// ---- checked users ----

void CSearchResult::AppendChecked(const CString& id, const CString& name, const CString& fixed) {
  CheckedIds().push_back(id);
  CheckedNames().push_back(name);
  CheckedFlags().push_back(fixed);
  if (const User* user = CDBEmulator::GetInstance().FindUser(id)) SearchSelectedUsers().push_back({user->id, user->info});
}

void CSearchResult::RemoveEveryCheckOf(const CString& id) {
  for (int index = static_cast<int>(CheckedIds().size()) - 1; index >= 0; --index)
    if (CheckedIds()[index] == id) RemoveCheckedAt(index);
  std::vector<SearchSelectedUser>& selected = SearchSelectedUsers();
  selected.erase(std::remove_if(selected.begin(), selected.end(),
                                [&id](const SearchSelectedUser& user) { return user.id == id; }),
                 selected.end());
}

void CSearchResult::AddPresetChecked(const CString& id, const CString& name, BOOL fixed) {
  AppendChecked(id, name, fixed ? CString("Y") : CString("N"));
  RequestRedraw(FALSE);
}

// ---- the owner's messages ----

LRESULT CSearchResult::OnAddChecked(WPARAM user, LPARAM) {
  const UserIdsAndNames checked = qv::TakePostedValue<UserIdsAndNames>(user);
  AppendChecked(checked.ids, checked.names, "N");
  RequestRedraw(FALSE);
  return 0;
}

// ---- the observer hub's changes ----

void CSearchResult::TakeChangedUser(int row, const User& user) {
  SetItemText(row, kMobilePresence, user.mobileStatus);
  SetItemText(row, kPhonePresence, user.phoneStatus);
  SetItemText(row, kRecord, user.info);
}

// ---- the keys ----

void CSearchResult::AnnounceRow(int row, UINT) {
  const CString id = RowUserId(row);
  if (CDBEmulator::GetInstance().FindUser(id) == nullptr) return;
  if (GetScrollView()->GetSafeHwnd() != 0)
    GetScrollView()->SetWindowText(GetItemText(row, kTooltip) + " " + PresenceWordOf(id));
  SpeakRow(row);
}

// ---- the plain list's click rule ----

BOOL CSearchResult::AddToSelection(int row) {
  if (!CUListCtrl::AddToSelection(row)) return FALSE;
  AppendChecked(RowUserId(row), GetItemText(row, kName), "N");
  return TRUE;
}

// By the row's own id: the checked users may have come by message or preset, so the
// row's place in the selection says nothing about their order.
BOOL CSearchResult::RemoveFromSelection(int row) {
  if (!CUListCtrl::RemoveFromSelection(row)) return FALSE;
  const CString id = RowUserId(row);
  const int index = static_cast<int>(CheckedIds().indexOf(id));
  if (index >= 0) RemoveCheckedAt(index);
  std::vector<SearchSelectedUser>& selected = SearchSelectedUsers();
  const auto found = std::find_if(selected.begin(), selected.end(),
                                  [&id](const SearchSelectedUser& user) { return user.id == id; });
  if (found != selected.end()) selected.erase(found);
  return TRUE;
}

void CSearchResult::ClearSelection() {
  CUListCtrl::ClearSelection();
  SearchSelectedUsers().clear();
  CheckedIds().clear();
  CheckedNames().clear();
  CheckedFlags().clear();
}

BOOL CSearchResult::OnSelecting(int row, LPARAM second) {
  if (row < 0 || row >= GetRowCount() || row != static_cast<int>(second)) return FALSE;
  CWnd* parent = GetParent();
  const bool tell = SelectUserListOn() && parent != nullptr;
  const auto post = [this, parent](UINT message, const CString& text) {
    qv::PostOwned(parent->GetSafeHwnd(), message, std::make_unique<CString>(text), reinterpret_cast<LPARAM>(this));
  };
  const CString idAndName = RowUserId(row) + "\t" + GetItemText(row, kName);
  const int current = GetCurrentRow();
  if (GetKeyState(VK_SHIFT) < 0 && current >= 0 && current < GetRowCount()) {
    ClearSelection();
    for (int i = std::min(current, row); i <= std::max(current, row); ++i)
      if (AddToSelection(i) && tell) post(UM_SELECTED_USER_ADDED, RowUserId(i) + "\t" + GetItemText(i, kName));
    if (GetSelectedRows().empty()) SelectSingleRow(current);
  } else if (GetKeyState(VK_LCONTROL) < 0) {
    if (IsRowSelected(row)) {
      RemoveFromSelection(row);
      if (tell) post(UM_SELECTED_USER_REMOVED, RowUserId(row));
    } else {
      AddToSelection(row);
      if (tell) post(UM_SELECTED_USER_ADDED, idAndName);
    }
    SetCurrentRow(row);
  } else {
    const bool wasSelected = IsRowSelected(row) != FALSE;
    SelectSingleRow(row);
    if (!wasSelected && tell) PostCurrentUser(parent->GetSafeHwnd(), idAndName);
    SetCurrentRow(row);
    if (parent != nullptr)
      parent->PostMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(GetSafeHwnd()));
  }
  RequestRedraw(FALSE);
  return TRUE;
}

void CSearchResult::ToggleCurrentRow() {
  const int row = GetCurrentRow();
  if (row < 0 || row >= GetRowCount()) return;
  const CString id = RowUserId(row);
  if (IsUserChecked(id)) {
    RemoveEveryCheckOf(id);
  } else {
    AppendChecked(id, GetItemText(row, kName), "N");
  }
  RequestRedraw(FALSE);
}
