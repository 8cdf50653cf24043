// CUTreeCtrl: ticking users and whole groups in the owner's three lists, the click
// rule, the pointer over tick boxes, the keys and the screen-reader texts.
#include <QWidget>

#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "net/server_database_commands.h"
#include "org/picker_tree.h"
#include "org/picker_tree_messages.h"
#include "org/tree_records.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

// Entries ticked in this tree are flagged "N", which can be unticked again. "Y" marks an entry
// that group unticking leaves in place, as does unticking one user without protect-self.
const CString kFlagNew = QStringLiteral("N");
const CString kFlagKept = QStringLiteral("Y");

// "A#B" gives "A"; a text without '#' comes back whole.
CString FirstPart(const CString& text) {
  const int hash = text.indexOf(QLatin1Char('#'));
  return hash < 0 ? text : text.left(hash);
}

}  // namespace

// ---- names and the owner's lists ----

CString CUTreeCtrl::DisplayNameOf(const CString& id, const CString& directoryText) const {
  // An empty directory text falls through to the database name even when the site prefers
  // directory names.
  if (qv::SiteProfile().Get(&SiteProfileValues::treeDirectoryNames) != 0 && !directoryText.isEmpty()) {
    return FirstPart(directoryText);
  }
  return ServerDatabaseStore().GetUserName(id, QStringLiteral(" "));
}

// Returns -1 both for an id that is not ticked and when the owner has set no list. The index is
// valid for the name and flag lists too, as the three run in parallel.
int CUTreeCtrl::FindTicked(const CString& id) const {
  return tickedIds_ == nullptr ? -1 : static_cast<int>(tickedIds_->indexOf(id));
}

bool CUTreeCtrl::IsTicked(const CString& id) const { return FindTicked(id) >= 0; }

// A text the owner never gets (it closed first) is freed by the message queue.
void CUTreeCtrl::PostTextToOwner(UINT message, const CString& text, LPARAM lParam) {
  CWnd* owner = GetParent();
  if (owner == nullptr) return;
  qv::PostOwned(owner->GetSafeHwnd(), message, std::make_unique<CString>(text), lParam);
}

void CUTreeCtrl::PostSelectionChanged() {
  if (CWnd* owner = GetParent()) owner->PostMessage(UM_PICKER_SELECTION_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

// Takes the same index out of all three lists so that they stay aligned. The caller must pass an
// index from FindTicked; the names and flags may be missing or shorter.
void CUTreeCtrl::RemoveTickedEntry(int index) {
  tickedIds_->removeAt(index);
  if (tickedNames_ != nullptr && index < tickedNames_->size()) tickedNames_->removeAt(index);
  if (tickedFlags_ != nullptr && index < tickedFlags_->size()) tickedFlags_->removeAt(index);
}

void CUTreeCtrl::AppendMemberText(CString& text, const Member& member) const {
  if (!text.isEmpty()) text += QLatin1Char('\\');
  text += member.first + QLatin1Char('/') + member.second;
}

// ---- members ----

const CUTreeCtrl::MemberList& CUTreeCtrl::GetPartMembers(const CString& groupId) {
  // The list is built from users_ once per group and then served from the cache, empty lists
  // included, so later changes to users_ show only after the entry is dropped. It holds direct
  // members, not those of groups below.
  auto cached = memberCache_.find(groupId);
  if (cached != memberCache_.end()) return cached->second;
  MemberList members;
  for (const auto& user : users_) {
    if (user->partId == groupId) members.emplace_back(user->id, DisplayNameOf(user->id, user->info));
  }
  return memberCache_.emplace(groupId, std::move(members)).first->second;
}

bool CUTreeCtrl::AreAllMembersTicked(const CString& groupId) {
  const MemberList& members = GetPartMembers(groupId);
  // all_of is true for an empty range, so without this test a group with no members would show as
  // ticked.
  if (members.empty()) return false;
  return std::all_of(members.begin(), members.end(), [this](const Member& m) { return IsTicked(m.first); });
}

// ---- ticking ----

void CUTreeCtrl::TickUser(const CString& id, const CString& name) {
  // The owner still hears of the selection when nothing changed.
  if (tickedIds_ == nullptr || IsTicked(id)) {
    PostSelectionChanged();
    return;
  }
  tickedIds_->push_back(id);
  if (tickedNames_ != nullptr) tickedNames_->push_back(name);
  if (tickedFlags_ != nullptr) tickedFlags_->push_back(kFlagNew);
  PostTextToOwner(UM_PICKER_TICKED, id + QLatin1Char('\t') + name, 1);
  PostSelectionChanged();
}

// Protect-self keeps the signed-in user's own entry; without it, entries the owner
// flagged "Y" stay.
void CUTreeCtrl::UntickUser(const CString& id, BOOL protectSelf) {
  const int index = FindTicked(id);
  if (index < 0) {
    PostSelectionChanged();
    return;
  }
  const bool kept = tickedFlags_ != nullptr && index < tickedFlags_->size() && (*tickedFlags_)[index] == kFlagKept;
  // The two protections exclude each other. With protectSelf only the signed-in user's entry stays
  // and a "Y" entry of someone else can go; without it the flag alone decides.
  if ((protectSelf && id == GetMyUserId()) || (!protectSelf && kept)) {
    PostSelectionChanged();
    return;
  }
  const CString name = tickedNames_ != nullptr && index < tickedNames_->size() ? (*tickedNames_)[index] : CString();
  // Posted before the removal, because index no longer names this entry afterwards.
  PostTextToOwner(UM_PICKER_TICKED, (*tickedIds_)[index] + QLatin1Char('\t') + name, 0);
  RemoveTickedEntry(index);
  PostSelectionChanged();
}

void CUTreeCtrl::TickMembers(const CString& groupId) {
  CString text;
  if (tickedIds_ != nullptr) {
    const MemberList members = GetPartMembers(groupId);
    for (const Member& member : members) {
      // Members already ticked are left out of the text: if B of A, B and C is ticked, the owner
      // gets A and C. If all are, the message still goes out with an empty text.
      if (IsTicked(member.first)) continue;
      AppendMemberText(text, member);
      tickedIds_->push_back(member.first);
      if (tickedNames_ != nullptr) tickedNames_->push_back(member.second);
      if (tickedFlags_ != nullptr) tickedFlags_->push_back(kFlagNew);
    }
  }
  PostTextToOwner(UM_PICKER_GROUP_TICKED, text, 1);
  PostSelectionChanged();
}

void CUTreeCtrl::UntickMembers(const CString& groupId) {
  CString text;
  if (tickedIds_ != nullptr) {
    const MemberList members = GetPartMembers(groupId);
    for (const Member& member : members) {
      // Looked up anew for each member, since every removal shifts the entries behind it.
      const int index = FindTicked(member.first);
      if (index < 0) continue;
      // Kept entries stay ticked and are not reported, so the group can remain partly ticked after
      // this call.
      if (tickedFlags_ != nullptr && index < tickedFlags_->size() && (*tickedFlags_)[index] == kFlagKept) continue;
      AppendMemberText(text, member);
      RemoveTickedEntry(index);
    }
  }
  PostTextToOwner(UM_PICKER_GROUP_TICKED, text, 0);
  PostSelectionChanged();
}

void CUTreeCtrl::ToggleUser(const CString& id, const CString& name) {
  if (IsTicked(id)) {
    UntickUser(id, protectSelf_);
  } else {
    TickUser(id, name);
  }
}

// ---- mouse ----

bool CUTreeCtrl::PointInHitArea(const CPoint& point) const {
  // Areas beyond the count are leftovers of earlier paints and must not be tested.
  for (size_t i = 0; i < hitAreaCount_; ++i) {
    if (hitAreas_[i]->rect.PtInRect(point)) return true;
  }
  return false;
}

// OnSelecting is given rows but no point, so the pointer is read here and converted from screen
// coordinates to those of the scroll view, in which the areas are tested.
bool CUTreeCtrl::CursorInHitArea() const {
  POINT cursor{};
  GetCursorPos(&cursor);
  const_cast<CUTreeCtrl*>(this)->GetScrollView()->ScreenToClient(&cursor);
  return PointInHitArea(CPoint(cursor.x, cursor.y));
}

LRESULT CUTreeCtrl::OnClick(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  const int row = HitTestRow(point.x, point.y);
  if (row < 0 || row >= GetRowCount()) return 0;
  // The arrow keys go on from the clicked row.
  focusRow_ = row;
  const CString id = GetItemText(row, kCellId);
  const CString name = DisplayNameOf(id, GetItemText(row, kCellName));
  if (ready_) {
    if (IsGroupRow(row)) {
      if (PointInHitArea(point)) {
        // A partly ticked group gets its remaining members ticked; only a fully ticked one is
        // unticked.
        if (AreAllMembersTicked(id)) {
          UntickMembers(id);
        } else {
          TickMembers(id);
        }
        RequestRedraw(FALSE);
        // A click in a group's tick box ends here; all other clicks on a row go on to the base
        // handler.
        return 0;
      }
    } else if (!IsRoomRow(row)) {
      ToggleUser(id, name);
      RequestRedraw(FALSE);
    }
  }
  RequestRedraw(FALSE);
  return CUListCtrl::OnButtonHover(wParam, lParam);
}

// The hover test arrives posted, after its mouse message: the shape goes onto the
// canvas the pointer is over, and back to the arrow once the pointer leaves a box.
void CUTreeCtrl::ShowHandCursor(bool hand) {
  ::SetCursor(LoadCursor(nullptr, hand ? IDC_HAND : IDC_ARROW));
  // Remembered so that OnMouseHover restores the arrow once on leaving a box, not at each move.
  handCursor_ = hand;
  if (QWidget* canvas = GetScrollView()->GetWidget()) {
    if (hand) {
      canvas->setCursor(Qt::PointingHandCursor);
    } else {
      canvas->unsetCursor();
    }
  }
}

LRESULT CUTreeCtrl::OnMouseHover(WPARAM wParam, LPARAM lParam) {
  if (PointInHitArea(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)))) {
    ShowHandCursor(true);
    return 0;
  }
  if (handCursor_) ShowHandCursor(false);
  return CUListCtrl::OnButtonTest(wParam, lParam);
}

// A press never selects: it opens or closes a group outside its tick box.
BOOL CUTreeCtrl::OnSelecting(int row, LPARAM second) {
  // Acts only when both arguments name the same row.
  if (row != static_cast<int>(second)) return FALSE;
  // A press inside the tick box is left to OnClick; otherwise ticking a group would also open or
  // close it.
  if (IsGroupRow(row) && !CursorInHitArea()) {
    const CString id = GetItemText(row, kCellId);
    if (IsPartExpanded(id)) {
      CollapsePart(row, id, TRUE);
    } else {
      ExpandPart(row, id);
    }
    RequestRedraw(FALSE);
  }
  return FALSE;
}

// ---- keys ----

void CUTreeCtrl::MoveFocus(int step) {
  const int count = GetRowCount();
  // With no rows the upper bound below would be -1, under the lower bound, which std::clamp does
  // not allow.
  if (count == 0) return;
  // At either end the focus stays put: with 10 rows, row 9 plus 1 remains 9. A focus beyond a
  // shortened list is pulled back to the last row.
  const int row = std::clamp(focusRow_ + step, 0, count - 1);
  focusRow_ = row;
  SelectSingleRow(row);
  if (!EnsureRowVisible(row, FALSE)) RequestRedraw(FALSE);
  SpeakRow(row);
}

BOOL CUTreeCtrl::OnKey(UINT key) {
  // Rows can disappear while focusRow_ keeps its number, so it is checked again at each key.
  const bool validFocus = focusRow_ >= 0 && focusRow_ < GetRowCount();
  switch (key) {
    case VK_SPACE:
      if (validFocus && ready_ && !IsGroupRow(focusRow_) && !IsRoomRow(focusRow_)) {
        const CString id = GetItemText(focusRow_, kCellId);
        ToggleUser(id, ServerDatabaseStore().GetUserName(id, QStringLiteral(" ")));
        RequestRedraw(FALSE);
      }
      // The key counts as handled even when the focused row could not be ticked.
      return TRUE;
    case VK_LEFT:
      if (validFocus && IsGroupRow(focusRow_) && IsPartExpanded(GetItemText(focusRow_, kCellId))) {
        CollapsePart(focusRow_, GetItemText(focusRow_, kCellId), TRUE);
        RequestRedraw(FALSE);
        qv::SpeakText(QStringLiteral("트리가 닫혔습니다."));
      }
      return TRUE;
    case VK_RIGHT:
      if (validFocus && IsGroupRow(focusRow_) && !IsPartExpanded(GetItemText(focusRow_, kCellId))) {
        ExpandPart(focusRow_, GetItemText(focusRow_, kCellId));
        RequestRedraw(FALSE);
        qv::SpeakText(QStringLiteral("트리가 펼쳐졌습니다."));
      }
      return TRUE;
    case VK_UP:
      MoveFocus(-1);
      return TRUE;
    case VK_DOWN:
      MoveFocus(1);
      return TRUE;
    // These keys are consumed without any action; the default case returns FALSE for keys not
    // handled here.
    case VK_RETURN:
    case 0x43:  // C
    case 0x4D:  // M
    case 0x54:  // T
    case VK_APPS:
    case VK_NUMPAD0 + 3:
    case VK_SUBTRACT:
    case VK_F1 + 4:  // F5
    case VK_F1 + 7:  // F8
    case VK_F1 + 9:  // F10
      return TRUE;
    default:
      return FALSE;
  }
}

CString CUTreeCtrl::SpokenRowText(int row) const {
  // The empty text makes SpeakRow stay silent for room rows.
  if (row < 0 || row >= GetRowCount() || IsRoomRow(row)) return CString();
  const CString text = GetItemText(row, kCellName);
  // Rows of kind "6" get a spoken prefix chosen by the kind of the whole tree, with the department
  // prefix as the fallback.
  if (GetItemText(row, kCellKind) == QLatin1String("6")) {
    if (kind_ == QLatin1String("group")) return QStringLiteral("그룹 : ") + text;
    if (kind_ == QLatin1String("agency_group")) return QStringLiteral("부서 그룹 : ") + text;
    return QStringLiteral("부서 : ") + text;
  }
  if (!text.contains(QLatin1Char('#'))) return text;
  const CStringArray parts = text.split(QLatin1Char('#'));
  // "A#B#C" is spoken as "A B"; further fields are left out.
  return parts.size() >= 2 ? parts[0] + QLatin1Char(' ') + parts[1] : parts[0];
}

void CUTreeCtrl::SpeakRow(int row) {
  const CString text = SpokenRowText(row);
  if (!text.isEmpty()) qv::SpeakText(text);
}
