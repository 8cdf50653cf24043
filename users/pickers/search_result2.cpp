// CSearchResult2: set-up, rows, the checked users, the owner's and the observer hub's
// messages, and the click rule.
#include "users/pickers/search_result2.h"

#include <algorithm>
#include <array>

#include "common/broadcaster.h"
#include "common/part_list_flag.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "mainview/main_view.h"
#include "net/processor.h"
#include "platform/window/cursor.h"
#include "common/user_folders.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"
#include "users/pickers/search_result_messages.h"

namespace {

CUFont* ListFont(int height, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

}  // namespace

CSearchResult2::CSearchResult2() = default;
CSearchResult2::~CSearchResult2() = default;

BOOL CSearchResult2::CreateResultList(const RECT& rect, CWnd* parent, UINT id, BOOL phonePresence) {
  phonePresence_ = phonePresence != FALSE;
  return Create(QStringLiteral(u"검색 결과 리스트"), rect, parent, id, RGB(255, 255, 255), CString(), TRUE, FALSE,
                FALSE, TRUE, 16);
}

// The hot keys are read from HotKey.ini with the first key (a list that never takes
// a key reads none).
void CSearchResult2::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetTooltipColumn(kTooltip);
  // A row's height follows from its cells alone: each is measured once until it changes.
  KeepRowHeights(TRUE);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  SetDefaultPhotoName("img_profile40.png");
  photoSize_ = 40;
  // Codes "0" offline, "1" online, "2" away; any other code shows "other".
  LoadPresenceBadges({"icon_status_offline.png", "icon_status_online.png", "icon_status_away.png",
                      "icon_status_other.png"},
                     3);
  nameFont_ = ListFont(16, 400);
  secondFont_ = ListFont(14, 400);
  boldFont_ = ListFont(16, 700);
  normalFont_ = ListFont(16, 400);
  callButton_ = qv::LoadSkinPixels(GetSkinImagePath("search_btn_call.png"));
  phoneStates_.clear();
  if (phonePresence_) {
    static const char* const kPlain[] = {"icon_presence_search_uc_possible.png", "icon_presence_search_uc_impossible.png",
                                         "icon_presence_search_uc_offline.png"};
    static const char* const kWork[] = {"icon_presence_uc_possible.png", "icon_presence_uc_impossible.png",
                                        "icon_presence_uc_offline.png"};
    const bool work = ReadSetting("TREE", "USE_DISP_WORK", "Client.ini", "N") == QLatin1String("Y");
    for (const char* name : work ? kWork : kPlain) phoneStates_.push_back(qv::LoadSkinPixels(GetSkinImagePath(name)));
  }
  RequestRedraw(FALSE);
  if (!registered_) {
    GETSINGLE(CBroadCaster).RegisterWindow(this);
    registered_ = true;
  }
}

void CSearchResult2::OnDestroy() {
  if (registered_) {
    GETSINGLE(CBroadCaster).UnregisterWindow(this);
    registered_ = false;
  }
  callButtons_.clear();
  mobileButtons_.clear();
  partLinks_.clear();
  CCheckedSearchList::OnDestroy();
}

// ---- rows ----

namespace {

// The first pieces of a "#"-separated record as views into it, found without a list
// being made: the fill reads pieces 0 to 24 of each offered user's record.
struct RecordPieces {
  static constexpr int kKept = 25;
  std::array<QStringView, kKept> pieces{};
  int count = 0;  // the pieces found, at most kKept

  RecordPieces() = default;
  explicit RecordPieces(QStringView record) {
    qsizetype from = 0;
    while (count < kKept) {
      const qsizetype hash = record.indexOf(QLatin1Char('#'), from);
      pieces[static_cast<size_t>(count++)] = hash < 0 ? record.mid(from) : record.mid(from, hash - from);
      if (hash < 0) break;
      from = hash + 1;
    }
  }
  QStringView operator[](int index) const {
    return index >= 0 && index < count ? pieces[static_cast<size_t>(index)] : QStringView();
  }
};

}  // namespace

bool CSearchResult2::AddUserRow(const CString& id, const CString& nameRecord, const CString& tooltip,
                                const CString& valueA, const CString& valueB, const CString& searchText) {
  if (IsRowListed(id)) return false;
  CString record, partId;
  RecordPieces parts;  // views into `record`: a long answer copies only what it keeps
  if (const User* user = CDBEmulator::GetInstance().FindUser(id)) {
    record = user->info;
    partId = user->partId;
    parts = RecordPieces(record);
    if (parts.count < 6) return false;
  }
  const auto view = [&parts](int index) { return parts[index]; };
  const auto piece = [&view](int index) { return view(index).toString(); };
  struct Matched {
    int piece;
    int bit;
  };
  static constexpr Matched kFields[] = {{0, 1},   {1, 2},   {2, 4},    {10, 8},  {5, 16},
                                        {22, 32}, {23, 64}, {24, 128}, {12, 256}};
  int bits = 0;
  for (const Matched& field : kFields)
    if (view(field.piece).contains(keyword_, Qt::CaseSensitive)) bits += field.bit;
  if (bits == 0) return false;
  const bool open = CDBEmulator::GetInstance().GetUserInfoPublic(id) != 0;
  const auto shown = [open](const CString& text) { return open ? text : CString("****"); };
  CStringArray cells(kCellCount);
  cells[kId] = id;
  cells[kName] = nameRecord;
  cells[kTooltip] = tooltip;
  cells[kValueA] = valueA;
  cells[kValueB] = valueB;
  cells[kPart] = shown(piece(2));
  cells[kPosition] = shown(piece(1));
  cells[kPhones] = open ? piece(22) + "," + piece(23) + "," + piece(24) : CString("****");
  cells[kMobile] = shown(piece(5));
  cells[kSearchText] = searchText;
  cells[kRecord] = record;
  cells[kMatchBits] = QString::number(bits);
  cells[kPartId] = partId;
  AddListedRow(id, cells);
  return true;
}

void CSearchResult2::ClearRows() {
  callButtons_.clear();
  mobileButtons_.clear();
  partLinks_.clear();
  ForgetPendingPhotos();
  ForgetPhotos();
  CCheckedSearchList::ClearRows();
}

// ---- checked users ----

void CSearchResult2::AddPresetChecked(const CString& id, const CString& name, BOOL fixed) {
  CheckedIds().push_back(id);
  CheckedNames().push_back(name);
  CheckedFlags().push_back(fixed ? CString("Y") : CString("N"));
}

// ---- the owner's and the hub's messages ----

BEGIN_MESSAGE_MAP(CSearchResult2, CCheckedSearchList)
  ON_WM_DESTROY()
  // The owner's check messages and the hub's changes: CCheckedSearchList.
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CSearchResult2::OnRowMenu)
  ON_MESSAGE(UM_PEER_ANSWER, &CSearchResult2::OnPeerAnswer)
  ON_MESSAGE(UM_LIST_SCROLL_CHANGED, &CSearchResult2::OnCanvasChanged)
END_MESSAGE_MAP()

// No duplicate test and no redraw.
LRESULT CSearchResult2::OnAddChecked(WPARAM user, LPARAM) {
  const UserIdsAndNames checked = qv::TakePostedValue<UserIdsAndNames>(user);
  CheckedIds().push_back(checked.ids);
  CheckedNames().push_back(checked.names);
  CheckedFlags().push_back("N");
  return 0;
}

// The record's presence of the first phone and its field 7 into cells 4 and 3, the
// record into cells 1 and 10.
void CSearchResult2::TakeChangedUser(int row, const User& user) {
  SetItemText(row, kValueA, user.mobileStatus);
  SetItemText(row, kValueB, user.phoneStatus);
  SetItemText(row, kName, user.info);
  SetItemText(row, kRecord, user.info);
  ForgetKeptHeight(row);
}

// ---- department links ----

// A call button runs the office call (nothing on the own row); with telephony a
// mobile button the mobile call.
bool CSearchResult2::ReleaseOnOwnArea(CPoint point) {
  for (const UC_RECT& button : callButtons_) {
    if (!button.rect.PtInRect(point)) continue;
    if (button.id != GetMyUserId()) CallFromButton(button);
    return true;
  }
  for (const CELLPHONE_RECT2& button : mobileButtons_) {
    if (!button.rect.PtInRect(point) || Switches().useUc.load() == 0) continue;
    CallMobileFromButton(button);
    return true;
  }
  for (const PART_RECT& link : partLinks_) {
    if (!link.rect.PtInRect(point)) continue;
    if (const HWND mainView = GetMainViewWindow()) ::PostMessage(mainView, UM_SELECT_TAB, NAVI_ORGANIZATION, 0);
    qv::SetPartListFlag(1);
    CProcessor::GetInstance().SendString("PartListRequest\t" + link.partId);
    return true;
  }
  return false;
}

namespace {

// The word a call button's tooltip gives its line: only a 7-digit line has a state.
CString CallStateWord(const User& user, int index, const CString& number) {
  const CString status = index == 0 ? user.phoneStatus : index == 1 ? user.phoneStatus2 : user.phoneStatus3;
  const bool extension = std::count_if(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }) == 7;
  if (extension && (status.isEmpty() || status == QLatin1String("0"))) return QStringLiteral(u"전화연결 안됨");
  if (extension && status != QLatin1String("1")) return QStringLiteral(u"통화 중");
  return QStringLiteral(u"전화걸기");
}

}  // namespace

// Over a call button its number and state, over a mobile button its number; the hand
// over what a click would call and over department links.
bool CSearchResult2::PointerOverOwnArea(CPoint point) {
  const auto hand = [] { ::SetCursor(LoadCursor(nullptr, IDC_HAND)); };
  for (const UC_RECT& button : callButtons_) {
    if (!button.rect.PtInRect(point)) continue;
    const User* user = CDBEmulator::GetInstance().FindUser(button.id);
    if (user == nullptr) continue;
    const CString word = CallStateWord(*user, button.index, button.number);
    ShowTooltip(QStringLiteral(u"번 호: ") + button.number + QStringLiteral(u"\r\n상 태: ") + word, 0, 6, 15);
    if (word == QStringLiteral(u"전화걸기")) hand();
    return true;
  }
  for (const PART_RECT& link : partLinks_) {
    if (!link.rect.PtInRect(point)) continue;
    hand();
    return true;
  }
  for (const CELLPHONE_RECT2& button : mobileButtons_) {
    if (!button.rect.PtInRect(point)) continue;
    ShowTooltip(QStringLiteral(u"번 호: ") + button.number + QStringLiteral(u"\r\n상 태: 전화걸기"), 0, 6, 15);
    hand();
    return true;
  }
  return false;
}

// The canvas scrolled or changed: a button's tooltip no longer points at its button.
LRESULT CSearchResult2::OnCanvasChanged(WPARAM wParam, LPARAM lParam) {
  HideTooltip();
  return OnScrollChanged(wParam, lParam);
}

// ---- the click rule ----

BOOL CSearchResult2::AddToSelection(int row) {
  if (!CUListCtrl::AddToSelection(row)) return FALSE;
  CheckedIds().push_back(RowUserId(row));
  CheckedNames().push_back(GetItemText(row, kName));
  CheckedFlags().push_back("N");
  return TRUE;
}

BOOL CSearchResult2::RemoveFromSelection(int row) {
  if (!CUListCtrl::RemoveFromSelection(row)) return FALSE;
  RemoveCheckedAt(static_cast<int>(CheckedIds().indexOf(RowUserId(row))));
  return TRUE;
}

void CSearchResult2::ClearSelection() {
  CUListCtrl::ClearSelection();
  CheckedIds().clear();
  CheckedNames().clear();
  CheckedFlags().clear();
}

BOOL CSearchResult2::OnSelecting(int row, LPARAM second) {
  if (row < 0 || row >= GetRowCount() || row != static_cast<int>(second)) return FALSE;
  const int current = GetCurrentRow();
  if (GetKeyState(VK_SHIFT) < 0 && current >= 0 && current < GetRowCount()) {
    ClearSelection();
    for (int i = std::min(current, row); i <= std::max(current, row); ++i) AddToSelection(i);
    if (GetSelectedRows().empty()) SelectSingleRow(current);
    RequestRedraw(FALSE);
    return TRUE;
  }
  const bool control = GetKeyState(VK_LCONTROL) < 0;
  if (control && IsRowSelected(row)) {
    DeselectRow(row);
  } else if (!control) {
    SelectSingleRow(row);
    if (GetParent() != nullptr)
      GetParent()->PostMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(GetSafeHwnd()));
  } else {
    AddToSelection(row);
  }
  SetCurrentRow(row);
  RequestRedraw(FALSE);
  return TRUE;
}

void CSearchResult2::ToggleCurrentRow() {
  const int row = GetCurrentRow();
  if (row < 0 || row >= GetRowCount()) return;
  const CString id = RowUserId(row);
  if (IsUserChecked(id)) {
    for (int index = static_cast<int>(CheckedIds().size()) - 1; index >= 0; --index)
      if (CheckedIds()[index] == id) RemoveCheckedAt(index);
  } else {
    CheckedIds().push_back(id);
    CheckedNames().push_back(GetItemText(row, kName));
    CheckedFlags().push_back("N");
  }
  RequestRedraw(FALSE);
}
