// CUTreeView: chats and notes with whole groups, whose members may have to be asked
// for first, the note to the rows with a check mark, and the display-mode test.
#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/user_display_names.h"
#include "common/window_openers.h"
#include "net/directory_reply_state.h"
#include "net/pending_group_action.h"
#include "net/processor.h"
#include "org/tree_strategy.h"
#include "org/tree_notes.h"
#include "org/tree_group_commands.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

// The request's pieces at the site's argument separator ("&", or "^" in SITE11).
CStringArray RequestPieces(const CString& request) {
  const CString separator = qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator);
  // Empty pieces are dropped, so an empty request gives an empty list, which callers must test
  // before they read piece 0.
  return request.split(separator, Qt::SkipEmptyParts);
}

HWND ParentHandle(const CWnd* tree) {
  CWnd* parent = tree->GetParent();
  return parent != nullptr ? parent->GetSafeHwnd() : 0;
}

// Refuses, with the notice, while another group action waits for its members.
bool RefusedWhileWaiting(const CWnd* tree) {
  if (!PendingGroupAction::Instance().IsWaiting()) return false;
  ShowAlertBox(QString::fromUtf16(kGroupActionWaitText), ParentHandle(tree));
  return true;
}

// The load starts: the action waits for it, and its completion names the target.
void BeginWaiting(const CString& request, const CString& target) {
  PendingGroupAction::Instance().Begin(request);
  DirectoryReplyState::Instance().SetTargetText(target);
}

}  // namespace

int CUTreeView::StartGroupsAction(const CString& request, const CString& text, const CString& action) {
  return groupCommands_.StartMembersAction(request, text, action, true);
}

int CUTreeView::AddGroupMembersWithSub(const CString& request, const CString& roomId, const CString& mode) {
  return groupCommands_.StartMembersAction(request, roomId, mode, true);
}

int CUTreeView::AddGroupMembers(const CString& request, const CString& roomId, const CString& mode) {
  // The false leaves bit 2 out of the mode; the two calls above set it.
  return groupCommands_.StartMembersAction(request, roomId, mode, false);
}

// Only one request goes out from here: the first group that needs loading is asked for, and the
// others wait in pendingNodeIds. When nothing needs loading the action is posted at once. Both
// cases return 0.
int TreeGroupCommands::StartMembersAction(const CString& request, const CString& text, const CString& action,
                                   bool withSubGroups) {
  if (RefusedWhileWaiting(&tree_)) return kGroupActionRefused;
  const CStringArray pieces = RequestPieces(request);
  if (pieces.isEmpty()) return kGroupActionRefused;
  const CString ids = pieces[0];
  // The marker tells the users tab that the ids are groups to act on as groups.
  int mode = (pieces.size() > 1 && pieces[1] == QLatin1String("group") ? 4 : 0) | (withSubGroups ? 2 : 0);
  PendingGroupAction::Instance().SetSecondText(text);
  if (text.isEmpty()) mode |= 1;
  CProcessor& processor = CProcessor::GetInstance();
  processor.organizationRequestFlags = mode;
  const HWND parent = ParentHandle(&tree_);
  bool waiting = false;
  bool requestSent = false;
  for (const CString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    Part* group = tree_.FindGroup(id);
    // An unknown id is skipped. If no id leads to a load, the ids are still posted as they were
    // given.
    if (group == nullptr) continue;
    if (GroupLoaded(*group) != 0) {
      CStringArray below;
      tree_.CollectSubGroups(id, below);
      bool someToLoad = false;
      // A loaded group may have sub-groups that are not, and these are queued in the reverse of
      // the collected order. If A1 and A2 are missing, A2 is requested and A1 stays queued; a
      // missing group B named after A queues behind A1.
      for (auto sub = below.rbegin(); sub != below.rend(); ++sub) {
        Part* subGroup = tree_.FindGroup(*sub);
        if (subGroup == nullptr || GroupLoaded(*subGroup) != 0) continue;
        // Marked before any reply, so a group reached twice, by its own id and through a group
        // above it, is not requested again.
        GroupLoaded(*subGroup) = 1;
        processor.pendingNodeIds.push_back(*sub);
        someToLoad = true;
      }
      if (!someToLoad) continue;
      waiting = true;
      BeginWaiting(request, ids);
      if (!requestSent && !processor.pendingNodeIds.isEmpty()) {
        tree_.GetStrategy()->RequestGroupFromServer(processor.pendingNodeIds.takeFirst(), parent, action);
        requestSent = true;
      }
      continue;
    }
    GroupLoaded(*group) = 1;
    waiting = true;
    BeginWaiting(request, ids);
    if (requestSent) {
      processor.pendingNodeIds.push_back(id);
    } else {
      tree_.GetStrategy()->RequestGroupFromServer(id, parent, action);
      requestSent = true;
    }
  }
  if (!waiting) {
    // No reply will come to use the stored flags, so they are reset and the mode travels with the
    // posted action.
    processor.organizationRequestFlags = 0;
    tree_.GetStrategy()->PostGroupAction(ids, mode, action);
  }
  return 0;
}

// The one-group path: the callers' marker has been spelt both "group" and "gruop";
// either marks the request as a group request.
int CUTreeView::StartGroupAction(const CString& request, const CString& text, const CString&) {
  if (RefusedWhileWaiting(this)) return kGroupActionRefused;
  const CStringArray pieces = RequestPieces(request);
  if (pieces.isEmpty()) return kGroupActionRefused;
  Part* group = FindGroup(pieces[0]);
  PendingGroupAction::Instance().SetSecondText(text);
  // The same bits as in StartMembersAction, but bit 2 is never set here: the "group" marker with
  // an empty text gives 5.
  int flags = text.isEmpty() ? 1 : 0;
  if (pieces.size() > 1 && (pieces[1] == QLatin1String("gruop") || pieces[1] == QLatin1String("group"))) flags |= 4;
  if (group == nullptr) return kGroupActionRefused;
  CProcessor& processor = CProcessor::GetInstance();
  const HWND parent = ParentHandle(this);
  if (GroupLoaded(*group) != 0) {
    processor.organizationRequestFlags = 0;
    // The members are already there, so no wait begins: the parent gets the id in a string of its
    // own, which the post takes over, and the flags beside it.
    qv::PostOwned(parent, UM_GROUP_MEMBERS_CHAT, std::make_unique<CString>(group->id), flags);
    return 0;
  }
  GroupLoaded(*group) = 1;
  processor.organizationRequestFlags = flags;
  // The wait is recorded before the request goes out, and with the group's id alone, where
  // StartMembersAction records the whole request.
  BeginWaiting(group->id, group->id);
  processor.RequestSubOrganization(group->id, parent);
  return 0;
}

bool TreeNotes::SendNoteToCheckedItems() {
  if (ReadIniCached("TREE", "USE_TREE_CHECKBOX", "Client.ini", "[H]N") != QLatin1String("Y")) return false;
  std::vector<Part*> groups;
  std::vector<User*> users;
  tree_.GetCheckedItems(groups, users);
  if (groups.empty() && users.empty()) return false;
  // Writing tests the recipients against the information barrier.
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  const CString blank = QStringLiteral(" ");
  for (const Part* group : groups) {
    // The prefix tells groups from users in the one recipient list. Ids and names are pushed
    // together, so the same index names the same recipient in both.
    request.recipientIds.push_back(QStringLiteral("{GROUP}") + group->id);
    request.recipientNames.push_back(FormatPositionField(group->name, blank));
  }
  const CString own = GetMyUserId();
  for (const User* user : users) {
    // The signed-in user is left out even when ticked.
    if (user->id == own) continue;
    request.recipientIds.push_back(user->id);
    request.recipientNames.push_back(FormatPositionField(user->info, blank));
  }
  OpenNoteWindow(request);
  // Posted, not sent, so the marks are cleared only after this method has finished with the
  // checked groups and users.
  tree_.PostMessage(UM_CLEAR_CHECK_MARKS, 0, 0);
  return true;
}

bool IsShowTypeCommand(int commandId) {
  // Three ranges with both ends included: 32858 passes and 32859 does not.
  return (commandId >= 32854 && commandId <= 32858) || (commandId >= 32935 && commandId <= 32938) ||
         (commandId >= 40029 && commandId <= 40032);
}
