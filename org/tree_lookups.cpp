// CUTreeView: what the menus, pickers and the users tab ask of a tree (members of a
// group, the root a group hangs under, whether rows have children), the loaded mark,
// the screen reader's words for a row, and the small user actions on the tree: call
// transfer, a department's positions and notes to lists of users.
#include "common/alert_box.h"
#include "common/position_table.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/user_display_names.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "net/phone_actions.h"
#include "net/current_call.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/tls_request_channel.h"
#include "net/user_list_rebuild.h"
#include "org/tree_strategy.h"
#include "org/tree_notes.h"
#include "org/tree_lookups.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

const CString kTop = QStringLiteral("0");

// The extension: the fourth "#"-separated part of a directory text.
CString ExtensionOf(const CString& info) {
  const CStringArray parts = info.split(QLatin1Char('#'));
  return parts.size() >= 4 ? parts[3] : CString();
}

// USE_SUB_STRING_PHONE_NUMBER "Y": the last four digits dial inside the building; a
// number with "/" is cut in its first piece.
CString CutToExtension(const CString& number) {
  if (IsSite11Edition() ||
      ReadIniCached("CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Client.ini", "N") != QLatin1String("Y")) {
    return number;
  }
  const CString first = number.section(QLatin1Char('/'), 0, 0);
  return first.right(4);
}

CString StoredInfoOf(const CString& userId) {
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  const User* record = cache.FindUser(userId);
  if (record == nullptr) return CString();
  auto read = cache.ReadLock();
  return record->info;
}

}  // namespace

// ---- rows ----

bool TreeLookups::HasVisibleChildren(int row) const {
  if (row < 0 || row + 1 >= tree_.GetRowCount()) return false;
  return tree_.GetItemText(row + 1, kCellParent) == tree_.GetItemText(row, kCellId);
}

// ---- members of a group ----

void CUTreeView::CollectGroupUsers(const CString& groupId, CStringArray& ids, CStringArray& names, bool includeSelf,
                                   bool withSubGroups) const {
  CStringArray groups;
  if (withSubGroups) CollectSubGroups(groupId, groups);  // each after its own sub-groups
  groups.push_back(groupId);
  const CString me = GetMyUserId();
  const CString separator = ReadSetting("TREE", "USER_SHOW_SPLIT", "Client.ini", "/");
  for (const CString& group : groups) {
    for (const auto& user : records_.users) {
      if (user->partId != group || (!includeSelf && user->id == me)) continue;
      ids.push_back(user->id);
      names.push_back(FormatPositionField(user->info, separator));
    }
  }
}

void CUTreeView::GetGroupUserIdsAndNames(const CString& groupId, CString& ids, CString& names, bool includeSelf,
                                         bool withSubGroups) const {
  CStringArray idList, nameList;
  CollectGroupUsers(groupId, idList, nameList, includeSelf, withSubGroups);
  for (qsizetype i = 0; i < idList.size(); ++i) {
    if (!ids.isEmpty()) ids += QLatin1Char(',');
    if (!names.isEmpty()) names += QLatin1Char(',');
    ids += idList[i];
    names += nameList[i];
  }
}

// ---- roots ----

bool TreeLookups::GetRootGroupId(const CString& groupId, const CString& parentId, CString& root) const {
  if (IsRootGroupId(parentId)) {
    root = parentId;
    return true;
  }
  root.clear();
  const Part* at = tree_.FindGroup(parentId);
  if (at == nullptr) at = tree_.FindGroup(groupId);
  if (at == nullptr) return false;
  TreeRecordCopies::Visited visited;
  while (at != nullptr && visited.insert(at->id).second) {
    if (IsRootGroupId(at->parentId)) {
      root = at->parentId;
      return true;
    }
    at = tree_.FindGroup(at->parentId);
  }
  return false;
}

void CUTreeView::MarkGroupLoaded(const CString& groupId) {
  for (const auto& group : records_.groups) {
    if (group->id == groupId) GroupLoaded(*group) = 1;
  }
  RequestRedraw(FALSE);
}

// ---- the screen reader ----

void CUTreeView::SpeakRow(int row) {
  if (row < 0 || row >= GetRowCount() || IsRoomRow(row)) return;
  if (IsGroupRow(row)) {
    if (strategy_) strategy_->SpeakGroupName(GetItemText(row, kCellName));
    return;
  }
  const CString name = GetItemText(row, kCellName);
  const int code = GetItemText(row, kCellKind).toInt();
  const CString presence = code >= 0 && code < look_.presenceNames.size() ? look_.presenceNames[code] : CString();
  if (name.contains(QLatin1Char('#'))) {
    const CStringArray parts = name.split(QLatin1Char('#'));
    qv::SpeakText(parts[0] + QLatin1Char(' ') + parts[1] + QLatin1Char(' ') + presence);
  } else {
    qv::SpeakText(name + QLatin1Char(' ') + presence);
  }
}

// ---- calls ----

void TreeCallSteps::TransferToUser(const CString& userId) {
  const CString info = StoredInfoOf(userId);
  if (info.isEmpty()) return;
  const CString target = CutToExtension(ExtensionOf(info));
  const CString own = CutToExtension(ExtensionOf(StoredInfoOf(GetMyUserId())));
  if (IsSite11Edition()) {
    SendTlsCommandAsync("TransferCall\t%s\t%s\t%s", GetMyUserId(), GetCurrentCall().callId, target);
    return;
  }
  MakePhoneCall(target, own, false);
}

void TreeCallSteps::TransferCallToNumber(const CString& number) {
  const CString own = ExtensionOf(StoredInfoOf(GetMyUserId()));
  if (IsSite11Edition()) {
    SendTlsCommandAsync("TransferCall\t%s\t%s\t%s", GetMyUserId(), GetCurrentCall().callId, number);
    return;
  }
  MakePhoneCall(number, own, false);
}

// ---- mail and notes to a row ----

void TreeNotes::SendMailTo(const CString& id, BOOL member) {
  if (!member) {
    tree_.StartGroupsAction(id, CString(), QStringLiteral("MAIL"));
    return;
  }
  if (tree_.GetStrategy()) tree_.GetStrategy()->SendMailToGroup(id);
}

void TreeNotes::SendNoteTo(const CString& id, BOOL group) {
  if (group) {
    tree_.StartGroupsAction(id, CString(), QStringLiteral("MESSAGE"));
    return;
  }
  if (tree_.GetStrategy()) tree_.GetStrategy()->SendNoteToGroups(CStringArray{id}, CStringArray());
}

// ---- a department's positions ----

bool CUTreeView::RequestPartPositions(const CString& departments, const CString& name, const CString& kind) {
  CWnd* parent = GetParent();
  const HWND parentWindow = parent != nullptr ? parent->GetSafeHwnd() : 0;
  if (IsUserListRebuilding()) {
    ShowAlertBox(QString::fromUtf8(kUserListRebuildingText), parentWindow);
    return false;
  }
  CStringArray pieces;
  TokenizeString(departments, QStringLiteral("&"), pieces);
  if (pieces.isEmpty() || FindGroup(pieces[0]) == nullptr) return false;
  CString department = departments;
  CString departmentName = name;
  CString askedKind = kind;
  if (departments == QLatin1String("1") && name == QLatin1String("내부서")) {
    department = GetMyPartCode();
    departmentName = GetMyDeptName();
    askedKind = QStringLiteral("part");
  }
  const CString key = department + QLatin1Char('|') + departmentName;
  if (!GetPartPositions(key).empty() && askedKind != QLatin1String("part")) {
    if (parentWindow != 0)
      qv::PostOwned(parentWindow, UM_PART_POSITIONS, std::make_unique<PartPositionsReady>(PartPositionsReady{key, askedKind}));
    return true;
  }
  CProcessor::GetInstance().RequestPartPositions(parentWindow, askedKind, department);
  return true;
}

// ---- notes to lists ----

void TreeNotes::OpenNoteToList(const CString& ids, const CString& names, const CStringArray& extra, BOOL option) {
  CStringArray idList, nameList;
  TokenizeString(ids, QStringLiteral(","), idList);
  TokenizeString(names, QStringLiteral(","), nameList);
  OpenNoteWindowFor(idList, nameList, extra, option);
}

void TreeNotes::OpenNoteWindowFor(const CStringArray& ids, const CStringArray& names, const CStringArray& extra,
                                   BOOL option) {
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write(ids, names);
  request.AddFurtherRecipients(extra);
  request.flags = option ? NOTE_OPEN_DROP_OWN_ID : 0;
  OpenNoteWindow(request);
}

bool TreeLookups::IsFavoriteRoomRow(int row) const { return tree_.IsRoomRow(row); }

void TreeLookups::CollectSubGroupIds(const CString& groupId, CStringArray& out) const {
  tree_.CollectSubGroups(groupId, out);
}

bool TreeLookups::HasSpecialRootChain(const CString& groupId, const CString& parentId) const {
  return tree_.HasReservedGroupChain(groupId, parentId);
}
