// CUUserListView's input: the selection kept in step with the tree's entries, ids and
// the process's selected users; a click offered in turn to the own presence, the
// office-phone marks, the edit-profile mark, the row, the check box and the mobile
// mark; the double click and Enter that open a user; the row and empty-space menus;
// the keys with their spoken answers for screen-reader users.
#include "common/alert_box.h"
#include "common/call_reservations.h"
#include "common/messenger_mgr.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "net/extension_numbers.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/user_phone_calls.h"
#include "net/window_post.h"
#include "org/call_question_texts.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_scroll_view.h"
#include "users/user_list_view.h"
#include "users/users_page_list_messages.h"

namespace {

constexpr UINT kKeyF8 = 0x77;
constexpr UINT kKeyF10 = 0x79;
// A single bit of the site's callOptions value: ClickOnPhoneArea masks with it, so the other
// option bits have no say in whether a busy line can be reserved.
constexpr int kCallBookingOption = 32;
constexpr int kProfileEditorOffset = 340;
// SpeakCount swaps the literal %d for the count by text replacement, not by printf formatting, so
// a reworded sentence must keep exactly those two characters.
const char16_t kPickedSpeech[] =
    u"선택되었습니다. 현재 선택된 사용자는 %d명 입니다. 선택된 사용자를 모두 제거하려면 F8 버튼을 선택하세요";
const char16_t kUnpickedSpeech[] =
    u"선택이 취소되었습니다. 현재 선택된 사용자는 %d명 입니다. 선택된 사용자를 모두 제거하려면 F8 버튼을 선택하세요";

CString DisplayName(const CString& id) { return ServerDatabaseStore().GetUserName(id, GetUserNameSeparator()); }

// Holds copies rather than a pointer into the store, so the click code can go on using the values
// through its question boxes without holding the directory lock.
struct OfficeTarget {
  bool found = false;
  CString info;
  CString phoneStatus;
};

OfficeTarget OfficeTargetOf(const CString& id, int line) {
  OfficeTarget target;
  CDBEmulator& store = ServerDatabaseStore();
  const User* user = store.FindUser(id);
  if (user == nullptr) return target;
  {
    // The read lock covers just the copy of info and is released at the closing brace, before
    // LineStatusOf is called.
    auto read = store.Directory().ReadLock();
    target.info = user->info;
  }
  target.found = true;
  target.phoneStatus = LineStatusOf(id, IsSite11Edition() ? line : 0);
  return target;
}

bool AskedOk(HWND owner, const CString& text) {
  return MessageBox(owner, text, GetApplicationName(), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// GetKeyState sets the high bit of its short result while a key is down, which makes the value
// negative.
bool HoldsKey(int key) { return GetKeyState(key) < 0; }

void SpeakCount(const char16_t* text, int count) {
  qv::SpeakText(QString::fromUtf16(text).replace(QStringLiteral("%d"), QString::number(count)));
}

}  // namespace

// ---- the selection ----

BOOL CUUserListView::OnSelecting(int row, LPARAM second) {
  // Both parameters must name the same existing row. A FALSE from here leaves the selection as it
  // was.
  if (owner_ == nullptr || row != static_cast<int>(second) || row < 0 || row >= GetRowCount()) return FALSE;
  POINT cursor{};
  GetCursorPos(&cursor);
  GetScrollView()->ScreenToClient(&cursor);
  // A press on a check box must not alter the selection; ClickOnCheckBox does the toggling later.
  // The message carries rows and no point, so the cursor is read and turned into the scroll view's
  // coordinates, in which the painted areas are compared.
  if (owner_->GetCheckBoxesOn() && PointOnCheckBox(CPoint(cursor.x, cursor.y))) return FALSE;
  // If the tree holds no selected ids, rows still marked here are left over from an earlier state.
  // They are dropped first, so that a Ctrl or Shift press doesn't build on them.
  if (owner_->GetSelectedIds().isEmpty()) owner_->ClearSelection();
  const int anchor = GetAnchorRow();
  // Shift selects the span between anchor and row in either direction: anchor 5 and row 2 give
  // rows 2, 3, 4 and 5. The anchor isn't moved in this branch, so another Shift press measures
  // from the same row.
  if (HoldsKey(VK_SHIFT) && anchor >= 0 && anchor < GetRowCount()) {
    ClearSelection();
    for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r) AddToSelection(r);
  } else if (HoldsKey(VK_LCONTROL)) {
    if (IsRowSelected(row)) {
      RemoveFromSelection(row);
    } else {
      AddToSelection(row);
    }
    SetAnchorRow(row);
  } else if (!IsRowSelected(row)) {
    SelectSingleRow(row);
    SetAnchorRow(row);
    PostToParent(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(GetSafeHwnd()));
  }
  RequestRedraw(FALSE);
  return TRUE;
}

// The base list goes first and the tree is told only when the base accepted the row; this keeps
// rows and picks in step. The pick is named by user id and parent group together, because one user
// can stand in several groups.
BOOL CUUserListView::AddToSelection(int row) {
  if (!CUListCtrl::AddToSelection(row)) return FALSE;
  if (owner_ != nullptr) owner_->AddListPick(GetItemText(row, kCellId), GetItemText(row, kCellParent));
  return TRUE;
}

BOOL CUUserListView::RemoveFromSelection(int row) {
  if (!CUListCtrl::RemoveFromSelection(row)) return FALSE;
  if (owner_ != nullptr) owner_->RemoveListPick(GetItemText(row, kCellId), GetItemText(row, kCellParent));
  return TRUE;
}

void CUUserListView::ClearSelection() {
  CUListCtrl::ClearSelection();
  if (owner_ != nullptr) owner_->ClearListPicks();
}

// Counts the records marked addedHere, not the selected rows, and gives 0 when no records are
// attached. TogglePickOfCurrentRow speaks this number.
int CUUserListView::PickCount() const {
  if (records_ == nullptr) return 0;
  int count = 0;
  for (const auto& entry : *records_) count += entry->addedHere != 0 ? 1 : 0;
  return count;
}

// ---- clicks ----

bool CUUserListView::PointOnCheckBox(CPoint point) const {
  // The areas are those recorded by the latest paint, so a row that wasn't drawn can't be hit.
  for (const CHECK_BOX_ITEM& area : checkAreas_) {
    if (area.rect.PtInRect(point)) return true;
  }
  return false;
}

// The order matters. The presence, phone and edit marks lie on a row and use up the click before
// ReleaseOnRow can change the selection. The check box comes after it, so a click there also
// speaks the row and makes it current. wParam and lParam are x and y.
LRESULT CUUserListView::OnRowClick(WPARAM wParam, LPARAM lParam) {
  if (owner_ == nullptr) return 0;
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  if (ClickOnOwnStatus(point) || ClickOnPhoneArea(point) || ClickOnProfileEdit(point)) return 0;
  ReleaseOnRow(point);
  if (ClickOnCheckBox(point)) return 0;
  ClickOnMobileArea(point);
  return 0;
}

// The own presence badge opens the tree's presence menu.
bool CUUserListView::ClickOnOwnStatus(CPoint point) {
  for (const CRect& area : ownStatusAreas_) {
    if (!area.PtInRect(point)) continue;
    owner_->OpenStatusMenu();
    return true;
  }
  return false;
}

// The return value tells OnRowClick whether the click is used up, not whether a call was made: a
// hit on a mark gives true even when there is no own number or the user declines.
bool CUUserListView::ClickOnPhoneArea(CPoint point) {
  if (Switches().useUc.load() == 0) return false;
  for (const UC_RECT& area : phoneAreas_) {
    if (!area.rect.PtInRect(point) || area.id == GetMyUserId()) continue;
    ::SetCursor(LoadCursor(nullptr, IDC_HAND));
    const CString name = DisplayName(area.id);
    const OfficeTarget target = OfficeTargetOf(area.id, area.line);
    CString targetNumber, ownNumber;
    ResolveExtensionNumbers(GetSafeHwnd(), area.id, targetNumber, ownNumber);
    // A SITE11 row can carry several numbers, so the number stored with the clicked mark replaces
    // the general one found for the user.
    if (IsSite11Edition()) targetNumber = area.number;
    if (ownNumber.isEmpty()) return true;
    const bool site11 = IsSite11Edition();
    CString question = site11 ? Site11CallQuestion(target.info)
                       : target.phoneStatus == QLatin1String("3")
                           ? Text("ST_FORWARD_CALL_MESSAGE", u"[USERNAME]님께 전화를 전달하시겠습니까?")
                           : Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
    if (!site11) question.replace(QStringLiteral("[USERNAME]"), name);
    const CString message =
        FillCallNumbers(ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", question), ownNumber, targetNumber);
    // Status 1 is the one that leads to a call. With the question switched off the call is placed
    // at once. Otherwise SITE11 hands the id and number to its confirm box along with the tree's
    // window, while the other sites wait for the answer here and then call.
    if (target.phoneStatus == QLatin1String("1")) {
      if (CallQuestionOff()) {
        site11 ? PlaceConfirmedCall(area.id, area.number) : CUTreeView::CallUser(area.id);
      } else if (site11) {
        ShowConfirmBox(message, GetSafeHwnd(), {QStringLiteral("Call"), area.id, area.number}, owner_->GetSafeHwnd(),
                       QStringLiteral(u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"전화걸기"));
      } else if (AskedOk(GetSafeHwnd(), message)) {
        CUTreeView::CallUser(area.id);
      }
      return true;
    }
    const bool busy = target.phoneStatus == QLatin1String("2") || target.phoneStatus == QLatin1String("3");
    const bool booking = (qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kCallBookingOption) != 0;
    const CStringArray parts = target.info.split(QLatin1Char('#'));
    // A reservation needs a line in state 2 or 3, the site's booking bit and at least two fields
    // in info, since the question reads both: "A#B#C" is asked about as "A B".
    if (busy && booking && parts.size() >= 2) {
      CString ask = Text("ST_CALL_RESERVATION", u"[USERNAME]님과의 전화를 예약하시겠습니까?");
      ask.replace(QStringLiteral("[USERNAME]"), parts[0] + QLatin1Char(' ') + parts[1]);
      if (AskedOk(GetSafeHwnd(), ask)) SetCallReservation(area.id, target.phoneStatus);
    }
    return true;
  }
  return false;
}

bool CUUserListView::ClickOnProfileEdit(CPoint point) {
  for (const CRect& area : editAreas_) {
    if (!area.PtInRect(point)) continue;
    CRect main;
    if (CWnd* mainWindow = CWnd::FromHandle(GETSINGLE(CMessengerMgr).GetMainWnd())) mainWindow->GetWindowRect(&main);
    // The editor is given the main window's rectangle moved 340 pixels to the left with its size
    // unchanged: a left edge at 1000 becomes 660.
    main.OffsetRect(-kProfileEditorOffset, 0);
    ShowProfileEditWindow(main);
    return true;
  }
  return false;
}

// A release on a row of a selection (no modifier) leaves that row alone selected.
void CUUserListView::ReleaseOnRow(CPoint point) {
  const int row = HitTestRow(point.x, point.y);
  // The hit is stored even when it misses the rows. After a click on empty space the keyboard
  // therefore has no current row, and OnListKeyDown turns away the keys that need one.
  currentRow_ = row;
  if (row < 0 || row >= GetRowCount()) {
    if (IsSite11Edition()) ClearSelection();
    return;
  }
  // Spoken before the tests below, so a click with Ctrl or Shift is read out as well.
  SpeakRow(row);
  // With a modifier held the press has already settled the selection in OnSelecting, and narrowing
  // it here would undo that. Without one, rows 2 to 5 selected and a click on row 3 leave row 3
  // alone.
  if (GetItemText(row, kCellKind) == QLatin1String("6") || HoldsKey(VK_LCONTROL) || HoldsKey(VK_SHIFT) ||
      !IsRowSelected(row)) {
    return;
  }
  SelectSingleRow(row);
  SetAnchorRow(row);
  PostToParent(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(GetSafeHwnd()));
  RequestRedraw(FALSE);
}

bool CUUserListView::ClickOnCheckBox(CPoint point) {
  if (!owner_->GetCheckBoxesOn()) return false;
  for (const CHECK_BOX_ITEM& area : checkAreas_) {
    // The row is checked against the current count because the area dates from the last paint and
    // the list may have become shorter since.
    if (!area.rect.PtInRect(point) || area.row < 0 || area.row >= GetRowCount()) continue;
    ::SetCursor(LoadCursor(nullptr, IDC_HAND));
    SetRowChecked(area.row, GetRowChecked(area.row) != 0 ? 0 : 1);
    return true;
  }
  return false;
}

bool CUUserListView::ClickOnMobileArea(CPoint point) {
  if (Switches().useUc.load() == 0) return false;
  for (const CELLPHONE_RECT& area : mobileAreas_) {
    if (!area.rect.PtInRect(point)) continue;
    ::SetCursor(LoadCursor(nullptr, IDC_HAND));
    CString question = Text("ST_MAKE_CELL_CALL_MESSAGE", u"[USERNAME]님의 휴대전화로 전화를 거시겠습니까?");
    question.replace(QStringLiteral("[USERNAME]"), DisplayName(area.id));
    CString called, calling;
    // The called number comes first here, but FillCallNumbers takes the calling number first, as
    // in ClickOnPhoneArea. Swapping the two would reverse the numbers in the question.
    GetMobileCallNumbers(area.id, called, calling);
    const CString message =
        FillCallNumbers(ReadSetting("CLIENT", "CELL_CALLED_MESSAGE", "Client.ini", question), calling, called);
    if (CallQuestionOff() || AskedOk(GetSafeHwnd(), message)) ClickToCallUser(area.id);
    return true;
  }
  return false;
}

// The parameters are coordinates here, unlike OnRowDoubleClick, which receives the row number
// itself and has to ask the system for the cursor position.
LRESULT CUUserListView::OnRowButtonDown(WPARAM wParam, LPARAM lParam) {
  if (owner_ == nullptr) return 0;
  const int row = HitTestRow(static_cast<int>(wParam), static_cast<int>(lParam));
  if (row >= 0 && row < GetRowCount()) SelectSingleRow(row);
  return 0;
}

LRESULT CUUserListView::OnRowDoubleClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return 0;
  currentRow_ = row;
  POINT cursor{};
  GetCursorPos(&cursor);
  GetScrollView()->ScreenToClient(&cursor);
  // Two quick clicks on a check box are two toggles and must not open the user.
  if (owner_->GetCheckBoxesOn() && PointOnCheckBox(CPoint(cursor.x, cursor.y))) return 0;
  // The row's data travels in a heap object handed over with the message, so it outlives this
  // call. The name is the cell's text as it stands, whereas Enter sends DisplayName of the id.
  qv::PostOwned(ParentWindow(), UM_SEARCH_USER_OPEN,
                std::make_unique<OpenedRow>(OpenedRow{GetItemText(row, kCellId), GetItemText(row, kCellName)}));
  return 0;
}

// Fields are separated by '#', and the first two are read with the presence name after them:
// "A#B#C" becomes "A B" and the presence. A name without '#' on a row of kind -1 stays silent.
void CUUserListView::SpeakRow(int row) {
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return;
  const CString name = GetItemText(row, kCellName);
  const CString code = GetItemText(row, kCellKind);
  const CString presence = owner_->GetPresenceNames().value(code.toInt());
  if (name.contains(QLatin1Char('#'))) {
    const CStringArray parts = name.split(QLatin1Char('#'));
    if (parts.size() >= 2) {
      qv::SpeakText(parts[0] + QLatin1Char(' ') + parts[1] + QLatin1Char(' ') + presence);
    } else {
      qv::SpeakText(parts[0] + QLatin1Char(' ') + presence);
    }
  } else if (code != QLatin1String("-1")) {
    qv::SpeakText(name + QLatin1Char(' ') + presence);
  }
}

// ---- menus ----

LRESULT CUUserListView::OnRClickItem(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return 0;
  // A right click inside a selection of two or more rows keeps it, so the menu opens on the whole
  // selection. Elsewhere the clicked row becomes the selection first.
  if (GetSelectedRows().size() < 2 || !IsRowSelected(row)) {
    SelectSingleRow(row);
    RequestRedraw(FALSE);
  }
  const CString id = GetItemText(row, kCellId);
  const CString groupId = GetItemText(row, kCellParent);
  const CString name = GetItemText(row, kCellName);
  // The group's kind as the tree's own user menu takes it.
  const Part* group = owner_->FindGroup(groupId);
  const CString fourth = group != nullptr && !group->code.isEmpty() ? group->code : QStringLiteral("6");
  // A row standing for a chat room has no user menu here.
  if (groupId == QLatin1String("-1")) return 0;
  // The point is packed as two 16-bit halves. The casts to short keep negative coordinates: a low
  // half of 0xFFFB is read as -5 and not as 65531.
  POINT at{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
  GetScrollView()->ClientToScreen(&at);
  // If the tree's selected ids still lack this user, the first row with the id is selected before
  // the menu opens. That row may belong to another group than the one clicked.
  if (!owner_->GetSelectedIds().contains(id)) {
    for (int r = 0; r < GetRowCount(); ++r) {
      if (GetItemText(r, kCellId) != id) continue;
      SelectSingleRow(r);
      break;
    }
  }
  currentRow_ = row;
  owner_->ShowUserMenu(id, groupId, name, fourth, at.x, at.y, -1);
  return 0;
}

// The my-list pane's empty space offers a new top-level group (the tree's own menu).
LRESULT CUUserListView::OnRClickSpace(WPARAM, LPARAM) {
  if (owner_ == nullptr || owner_->GetTreeKind() != QLatin1String("group")) return 0;
  const LRESULT result = owner_->OnSpaceMenu(0, 0);
  RequestRedraw(FALSE);
  return result;
}

// ---- keys ----

void CUUserListView::MoveCurrentRow(int step) {
  const int row = currentRow_ + step;
  if (row < 0 || row >= GetRowCount()) return;
  currentRow_ = row;
  SelectSingleRow(row);
  if (!EnsureRowVisible(row, FALSE)) RequestRedraw(FALSE);
  SpeakRow(row);
}

// Relies on OnListKeyDown having checked the tree and the current row; neither is tested again
// here. PickCount is asked after the change, so the spoken number already reflects it.
void CUUserListView::TogglePickOfCurrentRow() {
  const int row = currentRow_;
  const CString id = GetItemText(row, kCellId);
  if (IsRowSelected(row)) {
    owner_->RemoveListPick(id, GetItemText(row, kCellParent));
    ResetSelectionRange();
    RequestRedraw(FALSE);
    qv::PostOwned(ParentWindow(), UM_SELECTED_USER_REMOVED, std::make_unique<CString>(id),
                  static_cast<LPARAM>(GetSafeHwnd()));
    SpeakCount(kUnpickedSpeech, PickCount());
    return;
  }
  AddToSelection(row);
  // The page receives id and info joined by a tab, whereas a removal sends the id alone. When the
  // tree has no such user the notice is left out, but the pick stands.
  if (const User* user = owner_->FindUsers(id, nullptr)) {
    qv::PostOwned(ParentWindow(), UM_SELECTED_USER_ADDED,
                  std::make_unique<CString>(user->id + QLatin1Char('\t') + user->info), static_cast<LPARAM>(GetSafeHwnd()));
  }
  SetAnchorRow(row);
  RequestRedraw(FALSE);
  SpeakCount(kPickedSpeech, PickCount());
}

void CUUserListView::ChatWithCurrentRow() {
  const CString id = GetItemText(currentRow_, kCellId);
  // For these two sites, with the setting at Y, the availability request goes out instead and this
  // method opens no chat.
  if ((IsSite("SITE11") || IsSite("SITE35")) && ServerDatabaseStore().GetConfigValue("CHINESS_WALL") == QLatin1String("Y")) {
    CProcessor::GetInstance().RequestChineseWallAvailableFirst(id);
    return;
  }
  OpenTalkWithUsers(id, DisplayName(id));
}

void CUUserListView::NoteToCurrentRow() {
  const OPEN_MESSAGE_PARAM note =
      OPEN_MESSAGE_PARAM::Write({GetItemText(currentRow_, kCellId)}, {GetItemText(currentRow_, kCellName)});
  OpenNoteWindow(note);
}

// TRUE means the key was used. F8 comes before the test for a current row because clearing the
// selection needs none. Up on the first row and Down on the last match no branch and end as FALSE.
BOOL CUUserListView::OnListKeyDown(UINT key) {
  if (owner_ == nullptr) return FALSE;
  const bool current = currentRow_ >= 0 && currentRow_ < GetRowCount();
  if (key == kKeyF8) {
    ClearSelection();
    PostToParent(UM_SELECTED_USERS_CLEARED, 0, static_cast<LPARAM>(GetSafeHwnd()));
    RequestRedraw(FALSE);
    qv::SpeakText(QStringLiteral(u"선택된 사용자가 없습니다."));
    return TRUE;
  }
  if (key == VK_UP && currentRow_ > 0 && currentRow_ < GetRowCount()) {
    MoveCurrentRow(-1);
    return TRUE;
  }
  if (key == VK_DOWN && current && currentRow_ < GetRowCount() - 1) {
    MoveCurrentRow(1);
    return TRUE;
  }
  if (!current) return FALSE;
  const CString id = GetItemText(currentRow_, kCellId);
  switch (key) {
    case VK_RETURN:
      qv::PostOwned(ParentWindow(), UM_SEARCH_USER_OPEN, std::make_unique<OpenedRow>(OpenedRow{id, DisplayName(id)}));
      return TRUE;
    case VK_SPACE:
      TogglePickOfCurrentRow();
      return TRUE;
    // Letter keys arrive as virtual key codes, which equal the capital letters, so Shift and Caps
    // Lock make no difference.
    case 'C':
    case 'T':
      ChatWithCurrentRow();
      return TRUE;
    case 'M':
      if (owner_->GetTreeKind() != QLatin1String("part")) return FALSE;
      NoteToCurrentRow();
      return TRUE;
    case VK_APPS:
    case kKeyF10:
      // The tree is told before the menu opens, since OnRClickItem shows it within the call. The 0
      // passed as the point puts the menu at the top left corner of the scroll view.
      owner_->MarkKeyboardMenu();
      OnRClickItem(static_cast<WPARAM>(currentRow_), 0);
      return TRUE;
    default:
      return FALSE;
  }
}
