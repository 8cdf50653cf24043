// CSubMessageView2's row menu as a site's text module may give it: the context of
// the shown list's selection, the rules it allows, each rule appended with the
// selected rows (for conditions and the dynamic folder and buddy-group items);
// the buddy-group additions, the buddy editor of a note's people, the forwarded
// note's sender line and the search-type box's choice.
#include "common/delegate_recipients.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/text_resources.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "net/extension_numbers.h"
#include "net/processor.h"
#include "notes/box/buddy_group_helpers.h"
#include "notes/box/sub_message_view2.h"
#include "org/buddy_group_ids.h"
#include "org/rclick_menu_rules.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

const char* const kRuleMenuNames[3] = {"MESSAGE_LIST_RECEIVE", "MESSAGE_LIST_SEND", "MESSAGE_LIST_ALARM"};

CString OfficeNumber(const User* user) { return user == nullptr ? CString() : PhoneNumberPart(user->info); }

}  // namespace

int CSubMessageView2::GetRClickMenuContext() {
  const Slot slot = SlotOfKind(currentKind_);
  if (!ListUsed(slot)) return 0;
  const RClickRows rows = lists_[slot]->list.GetRClickRows();
  if (rows.empty()) return 0;
  int context = rows.size() == 1 ? 1 : 0;
  const int column = slot == kReceived ? kMsg2ColSenderId : kMsg2ColReceiverIds;
  for (const ULRow* row : rows)
    if (ListContainsEntry(RClickCell(row, column), GetMyUserId(), QLatin1Char(','), QLatin1Char('\\')))
      return context | 2;
  return context | 4;
}

BOOL CSubMessageView2::IsRClickMenuItemAllowed(const RClickMenu* rule, int context) {
  if (rule == nullptr) return FALSE;
  const Slot slot = SlotOfKind(currentKind_);
  const RClickRows rows = ListUsed(slot) ? lists_[slot]->list.GetRClickRows() : RClickRows();
  return IsRClickRuleAllowed(*rule, context, 0x7, rows);
}

void CSubMessageView2::BuildRClickMenu(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                                       BOOL allowed, int context, RClickCommandData* commandData, CString* title) {
  if (menu == nullptr) return;
  const Slot slot = SlotOfKind(currentKind_);
  const RClickRows rows = ListUsed(slot) ? lists_[slot]->list.GetRClickRows() : RClickRows();
  const auto isAllowed = [this](const RClickMenu& r, int c) { return IsRClickMenuItemAllowed(&r, c); };
  if (PrepareRClickStep(ruleBuild_, QLatin1String(kRuleMenuNames[slot]), index, rule, rows, context, commandData,
                        isAllowed))
    AppendRClickRule(ruleBuild_, index, menu, subMenus, allowed, title);
}

bool CSubMessageView2::BuildRuleRowMenu(CMenu& menu, RClickSubMenus& subMenus, CString& title) {
  const CString name = QLatin1String(kRuleMenuNames[SlotOfKind(currentKind_)]);
  const RClickMenuList* rules = CResourceMgr::GetInstance().GetRClickMenu(name);
  if (rules == nullptr || rules->empty()) return false;
  SetRClickMenuName(name);
  ruleData_.clear();
  ruleBuild_ = RClickMenuBuild{};
  return BuildRuleMenu(&menu, &subMenus, &ruleData_, &title) != FALSE;
}

// A rule menu's folder (90000 + n) and buddy-group (80000 + n) items stand for the
// ids its fillers recorded.
bool CSubMessageView2::RunRuleDataCommand(UINT id) {
  const CStringArray ids = SelectedIds();
  const auto folders = ruleData_.find(QStringLiteral("MoveMessage"));
  if (folders != ruleData_.end() && id >= UINT(RCLICK_FOLDER_FIRST_ID) &&
      id < UINT(RCLICK_FOLDER_FIRST_ID) + static_cast<UINT>(folders->second.size())) {
    MoveToFolder(ids, folders->second[static_cast<int>(id - RCLICK_FOLDER_FIRST_ID)]);
    return true;
  }
  const auto groups = ruleData_.find(QStringLiteral("AddUserToGroup"));
  if (groups != ruleData_.end() && id >= UINT(RCLICK_GROUP_FIRST_ID) &&
      id < UINT(RCLICK_GROUP_FIRST_ID) + static_cast<UINT>(groups->second.size())) {
    AddSendersToGroup(ids, groups->second[static_cast<int>(id - RCLICK_GROUP_FIRST_ID)]);
    return true;
  }
  return false;
}

// Each sender of the notes who is not in the group yet joins it: the users tab gets
// the new membership's record and the server the registration.
void CSubMessageView2::AddSendersToGroup(const CStringArray& ids, const CString& groupId) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringArray added;
  for (const CString& id : ids) {
    CStringTable note;
    if (!store.SelectMessages(note, 2, id, 0, 0, 1, CString(), CString(), 0, CString()) || note.GetSize() == 0) continue;
    const CString sender = note.GetCell(0, 1);
    if (sender.isEmpty() || IsSameUserId(sender) || added.contains(sender) || IsBuddyInGroup(sender, groupId, CDBEmulator::GetInstance().Directory()))
      continue;
    User member;
    if (const User* known = store.FindUser(sender)) member = *known;
    member.id = sender;
    if (member.info.isEmpty()) member.info = note.GetCell(0, 2);
    member.partId = groupId;
    User* record = store.Directory().AddFolderUser(member);
    if (const HWND users = GetUsersTabWindow(); users != 0 && record != nullptr)
      ::PostMessage(users, UM_ORG_USER, reinterpret_cast<WPARAM>(record), 0);
    const CString name = member.info.section(QLatin1Char('#'), 0, 0);
    CProcessor::GetInstance().Send("UserAdd\t%s\t%s\t%s\t%s\t0", GetMyUserId(), sender, groupId, name);
    added << sender;
  }
}

// The buddy editor with the note's people, the user left out.
void CSubMessageView2::EditBuddiesOf(const CString& id) {
  CStringTable note;
  if (!CDBEmulator::GetInstance().SelectMessages(note, 2, id, 0, 0, 1, CString(), CString(), 0, CString()) ||
      note.GetSize() == 0)
    return;
  CStringArray ids, names;
  auto add = [&](const CString& userId, const CString& name) {
    if (userId.isEmpty() || IsSameUserId(userId) || userId.startsWith(QLatin1String("{GROUP"))) return;
    ids << userId;
    names << name;
  };
  add(note.GetCell(0, 1), note.GetCell(0, 2));
  for (const CString& entry : note.GetCell(0, 11).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    if (slash > 0) add(entry.left(slash), entry.mid(slash + 1));
  }
  CRect area;
  GetWindowRect(&area);
  CreateEditBuddyWindow(area, GetSafeHwnd(), ids, names);
}

CString CSubMessageView2::ForwardSenderLabel(const CString& senderId, const CString& senderName,
                                             const CString& department) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUser(senderId);
  if (user == nullptr && !senderId.isEmpty()) {
    // The main window asks the server and waits a moment for the answer.
    CStringArray request{senderId};
    if (const HWND main = CMessengerMgr::GetInstance().GetMainWnd())
      ::SendMessage(main, UM_REQUEST_USER_INFO, reinterpret_cast<WPARAM>(&request), 10);
    user = store.FindUser(senderId);
  }
  CString label = senderName;
  label.replace(QLatin1Char('#'), QLatin1Char(' '));
  label += QStringLiteral(" (");
  if (const CString office = OfficeNumber(user); !office.isEmpty()) label += office + QStringLiteral(", ");
  return label + department + QLatin1Char(')');
}

// ---- the search-type box ----

LRESULT CSubMessageView2::OnComboSelected(WPARAM wParam, LPARAM lParam) {
  if (searchTypeBox_.GetSafeHwnd() == 0 || static_cast<HWND>(lParam) != searchTypeBox_.GetSafeHwnd()) return 0;
  OnSearchTypeChosen(static_cast<int>(wParam));
  return 0;
}

// The box shows the item and the shown list searches by it from the next search on.
void CSubMessageView2::OnSearchTypeChosen(int index) {
  const CStringArray* items = searchTypeBox_.GetItems();
  if (items == nullptr || index < 0 || index >= items->size()) return;
  if (!ChooseSearchType(index)) return;
  searchTypeBox_.SelectItem(index);
}
