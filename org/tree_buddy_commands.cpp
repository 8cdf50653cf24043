// CUTreeView: the buddy-list commands. Picked users join the pending target group,
// a group is shared with other users through the relay, confirmed deletes of groups
// and members, and group moves. Each change is sent to the server on the main
// connection and applied at once to the tree and the cache; nothing waits for an
// answer and nothing is rolled back.
#include <cstdint>
#include <memory>
#include <optional>

#include "common/text_convert.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/user_display_names.h"
#include "common/user_ids_and_names.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "org/buddy_group_ids.h"
#include "org/tree_answers.h"
#include "org/tree_group_moves.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

const CString kTop = QStringLiteral("0");
const CString kCommonRoot = QStringLiteral("9999");
// The inner cast makes the value negative before it is widened: a 64-bit LRESULT becomes
// 0xFFFFFFFF80004005, where a direct cast would give a positive number.
constexpr LRESULT kMoveRefused = static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005));

// The picked user as the cache knows it: the buddy entries first, then the
// directory, the agency groups and the common group.
bool LookUpPickedUser(const CString& id, User& out) {
  CDBEmulator& store = ServerDatabaseStore();
  std::vector<User*> entries;
  User* found = store.FindUsersById(id, entries) > 0 ? entries.front() : nullptr;
  if (found == nullptr) found = store.FindUserInMap(id);
  if (found == nullptr) found = store.FindAgencyGroupMember(id);
  if (found == nullptr) found = store.FindCommonGroupMember(id);
  if (found == nullptr) return false;
  // The record is copied under the read lock, so the caller works on its own User and keeps no
  // pointer into the cache.
  auto read = store.Directory().ReadLock();
  out = *found;
  return true;
}

}  // namespace

// ---- picked users ----

void TreeAnswers::AddPickedUser(const User& found, const CString& groupId) {
  tree_.AddUser(found.id, groupId, found.info, found.order, found.nickname, found.status, found.tooltip,
          found.mobileStatus, found.phoneStatus, found.extra, CString(), CString());
  if (groupId != kCommonRoot) {
    CProcessor::GetInstance().Send("UserAdd\t%s\t%s\t%s\t%s\t0", GetMyUserId(), found.id, groupId, found.info);
  } else {
    CProcessor::GetInstance().Send("AddCommonGroupMember\t%s", CommonGroupMemberJson(groupId, found.id));
  }
  // The record found may belong to another group, so a new entry is built with partId set to the
  // target group and the other fields carried over.
  User entry;
  entry.id = found.id;
  entry.partId = groupId;
  entry.status = found.status;
  entry.info = found.info;
  entry.order = found.order;
  entry.extra = found.extra;
  entry.nickname = found.nickname;
  entry.mobileStatus = found.mobileStatus;
  entry.phoneStatus = found.phoneStatus;
  entry.tooltip = found.tooltip;
  ServerDatabaseStore().Directory().AddFolderUser(entry);
}

LRESULT TreeAnswers::OnPickedUsers(WPARAM wParam, LPARAM) {
  const CString ids = qv::TakePostedValue<UserIdsAndNames>(wParam).ids;
  // Users picked to receive a buddy group get it shared; others join the target group.
  if (!menuState_.transferGroupId.isEmpty()) {
    // The id is copied and the state cleared before sharing, so the next pick is read as new
    // members for a group, not as another share.
    const CString groupId = menuState_.transferGroupId;
    menuState_.transferGroupId.clear();
    ShareGroup(ids, groupId);
    return 0;
  }
  const CString target = later_.userGroup;
  for (const CString& id : ids.split(QLatin1Char(','))) {
    User found;
    if (!LookUpPickedUser(id, found)) return 0;  // the first unknown id stops the rest
    AddPickedUser(found, target);
  }
  tree_.RequestRedraw(FALSE);
  return 0;
}

// ---- sharing a group ----

LRESULT TreeAnswers::OnShareGroup(WPARAM wParam, LPARAM) {
  const UserIdsForKey picked = qv::TakePostedValue<UserIdsForKey>(wParam);
  ShareGroup(picked.ids, picked.key);
  return 0;
}

void TreeAnswers::ShareGroup(const CString& recipients, const CString& groupId) {
  const Part* group = tree_.FindGroup(groupId);
  if (group == nullptr) return;
  // The shared group goes out as a top-level record under a prefixed id: group 12 named Sales with
  // order 00003 and code 1 becomes "ADDGROUP_12\0\Sales\G\00003\1".
  const CString recordId = QStringLiteral("ADDGROUP_") + groupId;
  CStringArray records{CStringArray{recordId, kTop, group->name, QStringLiteral("G"),
                                    group->order + QLatin1Char('\\') + group->code}
                           .join(QLatin1Char('\\'))};
  // Passing recordId makes the direct children and members name the prefixed id as their parent;
  // deeper records name the plain id of their own group.
  tree_.Lookups().CollectSubtreeGroups(groupId, recordId, records);
  const CString joined = records.join(QChar(0x0F));

  const CString me = GetMyUserId();
  CStringArray signedOut;
  for (const CString& recipient : recipients.split(QLatin1Char(','))) {
    if (recipient.isEmpty() || IsSameUserId(recipient, me)) continue;
    const std::optional<User> user = ServerDatabaseStore().Directory().CopyUser(recipient);
    if (!user) continue;
    // Status "0" counts as signed out: nothing is sent to those users, and their names are
    // gathered for one box after the loop.
    if (user->status != QLatin1String("0")) {
      CProcessor::GetInstance().SendRelay("BUDDYLIST\t%s\t%s\t%s\t%s\t%s", recipient, me, GetMyName(), GetMyPosition(),
                                          joined);
    } else {
      signedOut.push_back(QStringLiteral(" - ") + FormatPositionField(user->info, QStringLiteral(" ")));
    }
  }
  if (!signedOut.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"다음 사용자는 로그아웃 상태이므로 전달하지 못했습니다.") + QLatin1Char('\n') +
                     signedOut.join(QLatin1Char('\n')),
                 tree_.GetSafeHwnd());
  }
}

// ---- confirmed deletes ----

LRESULT TreeAnswers::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<CStringArray> request = qv::TakePosted<CStringArray>(lParam);
  if (request) ApplyConfirmAnswer(wParam, *request);
  return 0;
}

void TreeAnswers::ApplyConfirmAnswer(WPARAM wParam, const CStringArray& request) {
  if (request.isEmpty()) return;
  const CString word = request.front();
  if (word == QLatin1String("DELETEGROUP")) {
    // Only answer 1 deletes. The size check guards at(1) and at(2), and a refused or short request
    // ends here without reaching OnConfirmedAction.
    if (wParam == 1 && request.size() >= 3) removals_.ConfirmedGroupDelete(request.at(1), request.at(2));
    return;
  }
  if (word == QLatin1String("DELETEUSER")) {
    if (wParam == 1 && request.size() >= 2) removals_.ConfirmedMemberDelete(request.at(1));
    return;
  }
  OnConfirmedAction(request, wParam);
}

// The request names the group by id: rows may have shifted while the box was open.
void TreeBuddyRemovals::ConfirmedGroupDelete(const CString& groupId, const CString&) {
  Part* group = tree_.FindGroup(groupId);
  if (group == nullptr) return;
  tree_.RemoveGroupRows(-1, groupId, 1);
  GroupExpanded(*group) = 0;
  // The parent is read from the record, not from the request. The group pointer must not be used
  // after UnlinkGroup or DeleteGroup, which destroy the record.
  const CString parentId = group->parentId;
  // A group with code "7" is unlinked: DelLink goes out and its own members leave without UserDel.
  // Other groups send GroupDel here, because DeleteGroup sends it only for the sub-folders.
  if (group->code == QLatin1String("7")) {
    CProcessor::GetInstance().Send("DelLink\t%s\t%s\t%s", GetMyUserId(), groupId, parentId);
    UnlinkGroup(groupId, TRUE, TRUE);
  } else {
    CProcessor::GetInstance().Send("GroupDel\t%s\t%s\t%s", GetMyUserId(), groupId, parentId);
    tree_.DeleteGroup(groupId, TRUE, TRUE);
  }
}

void TreeBuddyRemovals::ConfirmedMemberDelete(const CString& pairs) {
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  // The text reads "group/user,group/user". For "12/u1,9999/u2" the first piece sends UserDel for
  // u1 in group 12 and the second DelCommonGroupMember for u2; a piece without a slash is skipped.
  for (const CString& piece : pairs.split(QLatin1Char(','))) {
    const int slash = piece.indexOf(QLatin1Char('/'));
    if (slash < 0) continue;
    const CString groupId = piece.left(slash);
    const CString userId = piece.mid(slash + 1);
    User* entry = nullptr;
    for (User* candidate : cache.FolderUsers()) {
      auto read = cache.ReadLock();
      // Both ids must match, because one user can be listed in several groups. Without such a
      // cache entry nothing is removed or sent for this pair.
      if (candidate->id == userId && candidate->partId == groupId) {
        entry = candidate;
        break;
      }
    }
    if (entry != nullptr) {
      tree_.RemoveUser(userId, groupId, FALSE);
      if (groupId != kCommonRoot) {
        CProcessor::GetInstance().Send("UserDel\t%s\t%s\t%s", GetMyUserId(), userId, groupId);
      } else {
        CProcessor::GetInstance().Send("DelCommonGroupMember\t%s", CommonGroupMemberJson(groupId, userId));
      }
      cache.RemoveFolderUser(entry);
    }
    tree_.RequestRedraw(FALSE);
  }
}

// ---- moving a group ----

void TreeGroupMoves::MoveGroup(const CString& groupId, const CString& targetId, int mode) {
  Part* group = tree_.FindGroup(groupId);
  if (group == nullptr) return;
  // Kept before anything moves: MoveGroupOrder overwrites parentId, and the old value decides
  // below whether UserMove is sent and which cached folder changes.
  const CString oldParent = group->parentId;
  const int row = tree_.FindRowById(groupId);
  if (row < 0 || tree_.GetItemText(row, kCellParent) != oldParent) return;
  CString newParent;
  // Mode 0 puts the group before the target as its sibling, 1 inside the target as its last child,
  // and any other value after the target. With target "0" that last case means the end of the top
  // level.
  if (mode == 0) {
    if (!MoveGroupOrder(groupId, targetId, TRUE)) return;
    // The old rows go before the group is added at its new place; otherwise it could show twice.
    rowBuilding_.DetachGroupRows(group);
    const Part* target = tree_.FindGroup(targetId);
    newParent = target != nullptr ? target->parentId : kTop;
    group->parentId = newParent;
    rowBuilding_.RefreshChildRows(targetId);
    ShowGroupRow(group);
  } else if (mode == 1) {
    // Without a child to follow, the group changes parent and keeps its order key. If the last
    // child is the moved group itself, the keys are equal and MoveGroupOrder shifts nothing, so
    // its result is not checked.
    const CString lastChild = tree_.Lookups().FindLastGroupByOrder(targetId);
    if (lastChild.isEmpty()) {
      group->parentId = targetId;
    } else {
      MoveGroupOrder(groupId, lastChild, FALSE);
    }
    rowBuilding_.DetachGroupRows(group);
    newParent = targetId;
    group->parentId = newParent;
    if (targetId == kTop) {
      ShowGroupRow(group);
    } else {
      rowBuilding_.RefreshChildRows(targetId);
    }
  } else {
    const CString reference = targetId == kTop ? tree_.Lookups().FindLastGroupByOrder(kTop) : targetId;
    if (!MoveGroupOrder(groupId, reference, FALSE)) return;
    rowBuilding_.DetachGroupRows(group);
    const Part* referenceGroup = tree_.FindGroup(reference);
    newParent = targetId == kTop || referenceGroup == nullptr ? kTop : referenceGroup->parentId;
    group->parentId = newParent;
    rowBuilding_.RefreshChildRows(targetId);
    ShowGroupRow(group);
  }
  // A change of order alone sends no UserMove; MoveGroupOrder has already saved the new keys.
  if (newParent != oldParent) {
    CProcessor::GetInstance().Send("UserMove\t%s\t%s\t%s\t%s", GetMyUserId(), groupId, oldParent, newParent);
  }
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  for (Part* folder : cache.Folders()) {
    cache.Update(folder, [&](Part& f) {
      if (f.id == groupId && f.parentId == oldParent) f.parentId = newParent;
    });
  }
  tree_.RequestRedraw(FALSE);
}

LRESULT TreeAnswers::OnMoveToGroup(WPARAM wParam, LPARAM lParam) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  // The text is "group#target" and lParam is the mode: "12#34" with lParam 1 puts group 12 inside
  // group 34.
  const int hash = text.indexOf(QLatin1Char('#'));
  if (hash < 0) return kMoveRefused;
  tree_.GroupMoves().MoveGroup(text.left(hash), text.mid(hash + 1), static_cast<int>(lParam));
  return 0;
}

// The rows beneath go first, then the group's own row, which is looked up afterwards because row
// numbers may have shifted. The group is left marked as collapsed.
void TreeRowBuilding::DetachGroupRows(Part* group) {
  tree_.RemoveGroupRows(-1, group->id, 1);
  GroupExpanded(*group) = 0;
  const int row = tree_.FindRowById(group->id);
  if (row >= 0 && tree_.IsGroupRow(row)) tree_.removeItem(row);
}

// Rebuilds the rows under an open group by removing them and expanding it again. The top level, an
// unknown group, a collapsed one and one without a row are left alone.
void TreeRowBuilding::RefreshChildRows(const CString& groupId) {
  if (groupId == kTop || tree_.FindGroup(groupId) == nullptr || !tree_.IsGroupExpanded(groupId)) return;
  const int row = tree_.FindRowById(groupId);
  if (row < 0) return;
  tree_.RemoveGroupRows(row, groupId, 0);
  tree_.ExpandGroup(row, groupId);
}
