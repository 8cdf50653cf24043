// CUTreeView: drag and drop. A dragged row leaves the client as desktop shortcuts to
// the request forwarders (users, a department or group, a chat room); the same
// shortcuts dropped on the buddy list copy or move users and move groups, and files
// dropped on a user or department are sent to it after the user confirms.
#include <QFileInfo>
#include <optional>

#include "common/alert_box.h"
#include "common/critical_section.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "org/move_group_window.h"
#include "org/tree_answers.h"
#include "org/tree_view.h"
#include "platform/clipboard.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/dept_send_rule.h"
#include "ui/list/list_drop_target.h"
#include "ui/list/list_messages.h"
#include "ui/list/list_scroll_view.h"

namespace {

// The parent id of the top level. DropDragged starts with it as the target, so a drop that hits no
// row lands there, and DropGroup compares against it to choose how the moved rows are shown.
const CString kTop = QStringLiteral("0");
// The MK_CONTROL bit of the key state; AnswerDragOver turns a move of users into a copy when it is
// set.
constexpr DWORD kCtrlHeld = 8;
const char kShortcutDescription[] = "QuorvexDesk shortcut";
// AnswerDragOver and DropGroup both measure with this height, so the answer during the drag and
// the place of the drop agree. For a group row whose top is at 100, y 100 to 106 means "before it"
// and 107 is its body.
constexpr int kGroupBandPixels = 7;

CString ArgumentSeparator() { return qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator); }
bool NumberedGroupOrder() { return qv::SiteProfile().Get(&SiteProfileValues::groupOrderMode) == 2; }
bool IsLinkKind(const CString& kind) { return kind == QLatin1String("7") || kind == QLatin1String("8"); }

// The characters a file name may not hold become spaces; the same name goes into the
// shortcut's name= argument.
CString CleanShortcutName(CString name) {
  // One space replaces one character, so the length stays the same: "A/B: C" becomes "A B  C".
  for (const QChar c : QStringLiteral("/\\:?\"*<>|")) name.replace(c, QLatin1Char(' '));
  return name;
}

CString MakeForwarderShortcut(const char* forwarder, const CString& name, const CString& arguments) {
  return CreateShortcut(GetProgramFolder() + QString::fromLatin1(forwarder), name, arguments,
                        QString::fromLatin1(kShortcutDescription));
}

bool FilesMayBeAdded() {
  // The server's value wins, and the ini file is read only when that value is empty. Only the
  // exact text "N" refuses; with neither value set the default "Y" allows files.
  CString value = ServerDatabaseStore().GetConfigValue("USE_ADD_FILE");
  if (value.isEmpty()) value = ReadIniCached("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  return value != QLatin1String("N");
}

bool IsUnmovableId(const CString& id) {
  return id == QLatin1String("1") || id == QLatin1String("9999") || IsReservedGroupId(id);
}

CUOleDropTarget* DropTargetOf(CUListCtrl& list) { return list.GetScrollView()->GetDropTarget(); }


void ScrollNearEdge(CUListCtrl& list, CPoint point) {
  CUListScrollViewItem* view = list.GetScrollView();
  if (view == nullptr || view->GetSafeHwnd() == 0) return;
  CRect client;
  view->GetClientRect(&client);
  const int offset = view->GetScrollPosition().y;
  // With a client 300 high scrolled to 100, y 285 asks for 120, y 10 asks for 80 and y 150 leaves
  // it at 100.
  const int wanted = TreeDragState::ScrollOffsetFor(point.y, client.Height(), offset);
  if (wanted == offset) return;
  view->ScrollTo(0, wanted);
  // The wanted offset may lie outside the content, such as -20 at the very top, so the position is
  // read back and the list is told only if it really moved.
  if (view->GetScrollPosition().y != offset) list.PostMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
}

}  // namespace

// ---- drag start ----

LRESULT TreeDrops::OnBeginDrag(WPARAM wParam, LPARAM) {
  COleDataSource data;
  if (MakeDragData(static_cast<int>(wParam), data)) data.DoDragDrop(&tree_, DROPEFFECT_COPY | DROPEFFECT_MOVE);
  return 0;
}

// ---- drag over ----

int TreeDrops::DropTargetAt(CPoint point, int band, DropZone& zone) {
  // The whole row: the band a SITE11 click passes over is where a drop goes before it.
  int top = 0;
  const int row = tree_.RowUnder(point.y, &top);
  // A point past the last row gives -1 with BelowRows, and callers must test the zone or the row
  // before they read any cell.
  if (row < 0 || row >= tree_.GetRowCount()) {
    zone = DropZone::BelowRows;
    return -1;
  }
  // Only a group row has the band that means "before this group".
  const RECT rect = tree_.GetRowRect(row);
  zone = tree_.IsGroupRow(row) && point.y < rect.top + band ? DropZone::TopBand : DropZone::Body;
  return row;
}

// A user row stands for its group; -1 when that group is a link or not shown.
int TreeDrops::DragTargetGroupRow(int row) const {
  if (tree_.IsGroupRow(row)) return row;
  const CString parentId = tree_.GetItemText(row, kCellParent);
  // The search goes upwards from the user row and the first row with the parent's id decides: if
  // it is a link group the answer is -1, with no further search.
  for (int above = row - 1; above >= 0; --above) {
    if (tree_.GetItemText(above, kCellId) != parentId) continue;
    return IsLinkKind(tree_.GetItemText(above, kCellKind)) ? -1 : above;
  }
  return -1;
}

LRESULT TreeDrops::OnDragOver(WPARAM wParam, LPARAM lParam) {
  // The point travels as two signed 16-bit halves of lParam, so a coordinate left of or above the
  // client area stays negative.
  return AnswerDragOver(static_cast<DWORD>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
}

// ---- drop ----

void TreeDrops::DropFiles(CPoint point) {
  if (!FilesMayBeAdded()) return;
  const int row = tree_.HitTestRow(point.x, point.y);
  if (row < 0 || row >= tree_.GetRowCount()) return;
  const CString kind = tree_.GetItemText(row, kCellKind);
  const CString id = tree_.GetItemText(row, kCellId);
  const CString text = tree_.GetItemText(row, kCellName);
  // With this setting on, the ini value picks which availability is asked for, talk or message,
  // and any answer other than 2 ends the drop with a notice. The test comes before the confirm
  // box, so a refused drop never reaches the question.
  if (ServerDatabaseStore().GetConfigValue("CHINESS_WALL") == QLatin1String("Y")) {
    const bool talk = ReadIniCached("TREE", "TREE_DROP_FILE", "Client.ini", "MESSAGE") == QLatin1String("TALK");
    const int allowed = talk ? ServerDatabaseStore().GetUserTalkAvailability(id)
                             : ServerDatabaseStore().GetUserMessageAvailability(id);
    if (allowed != 2) {
      ShowAlertBox(
          CResourceMgr::GetInstance().GetString(
              "ST_CHINESS_WALL_CANNOT_FILE", QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.")),
          tree_.GetSafeHwnd());
      return;
    }
  }
  // A group or department as the target also needs bit 2 of the main function bits; a user row
  // does not.
  const bool notesGranted = (GETSINGLE(CMessengerMgr).GetMainFunctionBits() & 2) != 0;
  if (IsGroupKind(kind) && !notesGranted) return;
  // The order is fixed: the marker, the row's kind, id and name, then the file paths from index 4
  // on. The request is handed to the confirm box together with the tree's handle, and nothing is
  // sent from here.
  CStringArray request{QStringLiteral("DROPFILE"), kind, id, text};
  CUOleDropTarget* dragged = DropTargetOf(*&tree_);
  for (int i = 0; i < dragged->GetDropFileCount(); ++i) request.push_back(dragged->GetDropFileName(i));
  ShowConfirmBox(QStringLiteral(u"선택한 사용자/부서에 파일을 전송하시겠습니까?"), tree_.GetSafeHwnd(), request,
                 tree_.GetSafeHwnd(), CString(), CString());
}

void TreeDrops::DropUser(const CString& userId, const CString& targetId) {
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  std::vector<User*> noted;
  std::optional<User> moved;
  // The loop below removes users from the tree, so it walks its own copies of the selected records
  // and does not depend on what a removal does to the selection.
  const std::vector<std::unique_ptr<TREE_ITEM>> records = [this] {
    std::vector<std::unique_ptr<TREE_ITEM>> copy;
    for (const auto& item : selection_.records()) copy.push_back(std::make_unique<TREE_ITEM>(*item));
    return copy;
  }();
  // Each selected record with this id is one membership. A user selected in groups A and B gives
  // two UserDel messages and loses both rows, yet is added only once to the target, from the first
  // cache entry found.
  for (const auto& item : records) {
    if (item->id != userId) continue;
    CProcessor::GetInstance().Send("UserDel\t%s\t%s\t%s", GetMyUserId(), userId, item->parentId);
    tree_.RemoveUser(userId, item->parentId, FALSE);
    for (User* entry : cache.FolderUsers()) {
      auto read = cache.ReadLock();
      if (entry->id == userId && entry->partId == item->parentId) {
        if (!moved) moved = *entry;
        noted.push_back(entry);
        break;
      }
    }
  }
  if (!moved) return;
  answers_.AddPickedUser(*moved, targetId);
  // The old entries go only after the walks over FolderUsers have ended. The added user does not
  // depend on them, because moved holds a copy.
  for (User* entry : noted) cache.RemoveFolderUser(entry);
}

void TreeDrops::DropGroup(const CString& groupId, const CString& targetId) {
  Part* group = tree_.FindGroup(groupId);
  if (group == nullptr || tree_.FindRowById(groupId) < 0) return;
  if (NumberedGroupOrder()) {
    // Numbered groups keep their place in the numbering: the top band of a row puts
    // the group before it, below every row at the end of the top level; the body of
    // a row asks the move picker where it goes.
    TreeDrops::DropZone zone = TreeDrops::DropZone::Body;
    // The point comes from drag_, where DropDragged stored it before calling here; called by any
    // other way, this would place the group by the previous drop.
    const int row = DropTargetAt(drag_.dropPoint, kGroupBandPixels, zone);
    if (zone == TreeDrops::DropZone::BelowRows) {
      tree_.GroupMoves().MoveGroup(groupId, kTop, 2);
    } else if (zone == TreeDrops::DropZone::TopBand) {
      const CString before = tree_.GetItemText(row, kCellId);
      // No group goes before group "1", the same limit that AnswerDragOver sets for the top band.
      if (before != QLatin1String("1")) tree_.GroupMoves().MoveGroup(groupId, before, 0);
    } else {
      AskWhereGroupGoes(groupId, targetId);
    }
    return;
  }
  // The old parent must be kept before the record changes: both the UserMove message and the
  // search of the cached folders below need it.
  const CString oldParent = group->parentId;
  // The rows are detached while the record still names the old parent; only then does the group
  // get its new one and its rows are shown again there.
  rowBuilding_.DetachGroupRows(group);
  group->parentId = targetId;
  // The top level has no group row whose children could be refreshed, so the group is shown by
  // itself.
  if (targetId == kTop) {
    tree_.GroupMoves().ShowGroupRow(group);
  } else {
    rowBuilding_.RefreshChildRows(targetId);
  }
  CProcessor::GetInstance().Send("UserMove\t%s\t%s\t%s\t%s", GetMyUserId(), groupId, oldParent, targetId);
  DirectoryCache& cache = ServerDatabaseStore().Directory();
  for (Part* folder : cache.Folders()) {
    bool done = false;
    cache.Update(folder, [&](Part& f) {
      // Id and old parent must both match, so a folder with the same id under another parent keeps
      // its place. The first match ends the search.
      if (f.id == groupId && f.parentId == oldParent) {
        f.parentId = targetId;
        done = true;
      }
    });
    if (done) break;
  }
}

LRESULT TreeDrops::OnDrop(WPARAM wParam, LPARAM lParam) {
  DropDragged(static_cast<DROPEFFECT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
  return 0;
}

bool TreeDrops::MakeDragData(int row, COleDataSource& data) {
  if (row < 0 || row >= tree_.GetRowCount()) return false;
  const CString separator = ArgumentSeparator();
  const CString kind = tree_.GetItemText(row, kCellKind);
  QStringList paths;
  auto add = [&paths](const CString& path) {
    if (!path.isEmpty()) paths.push_back(path);
  };
  if (tree_.IsRoomRow(row)) {
    CString ids = tree_.GetItemText(row, kCellMobile);
    CString names = tree_.GetItemText(row, kCellExtra);
    // The signed-in user is taken out of both lists in step, so the shortcut bears the names of
    // the other members.
    RemoveIdFromPairedLists(ids, names, GetMyUserId());
    add(MakeForwarderShortcut("QuorvexTalk", CleanShortcutName(names),
                              "type=talk" + separator + "roomId=" + tree_.GetItemText(row, kCellId)));
  } else if (IsGroupKind(kind)) {
    const int depthLimit = qv::SiteProfile().Get(&SiteProfileValues::partMsgEnableDept);
    const CString id = tree_.GetItemText(row, kCellId);
    // The depth rule applies only with a limit above 0 and in the "part" tree; a refused
    // department makes the whole drag fail instead of starting without data.
    if (depthLimit > 0 && tree_.GetTreeKind() == QLatin1String("part") &&
        IsDeptSendRefused(ServerDatabaseStore().Directory(), id, depthLimit)) {
      return false;
    }
    // Escaping comes first and the characters barred from file names are replaced after it, so the
    // file name and the name= argument are the same text.
    const CString name = CleanShortcutName(EscapeReservedChars(
        tree_.GetItemText(row, kCellName), ESCAPE_SLASH | ESCAPE_COMMA | ESCAPE_BACKSLASH | ESCAPE_AMPERSAND, false));
    const CString type = IsLinkKind(kind) ? QStringLiteral("part") : tree_.GetTreeKind();
    add(MakeForwarderShortcut("QuorvexPart", name,
                              "type=" + type + separator + "id=" + id + separator + "name=" + name));
  } else {
    // The parent of the dragged row sets one type for the whole selection, and each selected user
    // gets a shortcut of their own. With three users selected and the dragged one in a link group,
    // three linkUser shortcuts are made.
    const int parentRow = tree_.Lookups().GetParentRow(row);
    const CString type = parentRow >= 0 && IsLinkKind(tree_.GetItemText(parentRow, kCellKind)) ? QStringLiteral("linkUser")
                                                                                          : QStringLiteral("user");
    for (const CString& id : selection_.userIds()) {
      const CString name = CleanShortcutName(
          FormatPositionField(ServerDatabaseStore().GetUserName(id, QStringLiteral("#")), QStringLiteral(" ")));
      add(MakeForwarderShortcut("QuorvexUser", name,
                                "type=" + type + separator + "id=" + id + separator + "name=" + name));
    }
  }
  // Empty paths were skipped by add, so an empty list means that no shortcut could be made and
  // OnBeginDrag starts no drag.
  if (paths.isEmpty()) return false;
  data.CacheFiles(paths);
  data.CacheGlobalData(RegisterClipboardFormat(QStringLiteral("QuorvexLine")), QByteArray(1, '\0'));
  return true;
}

int TreeDrops::AnswerDragOver(DWORD keyState, CPoint point) {
  constexpr int kRefuse = 1, kCopy = 2, kMove = 3;
  // Scrolling comes before the tests, so the rows move even while the answer is refuse, and the
  // row under the point is looked up after the scroll.
  ScrollNearEdge(tree_, point);
  CUOleDropTarget* dragged = DropTargetOf(tree_);
  const short dragKind = dragged->GetDropKind();
  // Files are answered before the test of the tree's kind. When they may not be added, the next
  // line refuses them, because their kind is neither users nor groups.
  if (dragKind == CUOleDropTarget::kFilesOrMixed && FilesMayBeAdded()) return kMove;
  if (!tree_.Lookups().IsTreeKind(1) || (dragKind != CUOleDropTarget::kUsers && dragKind != CUOleDropTarget::kGroups)) return kRefuse;
  for (int i = 0; i < dragged->GetDropFileCount(); ++i) {
    const CString id = dragged->GetDropFileName(i);
    if (IsUnmovableId(id) || !tree_.GetRootGroupId(id).isEmpty()) return kRefuse;
  }
  bool copies = false;
  for (const auto& item : selection_.records()) {
    if (tree_.HasReservedGroupChain(item->id, item->parentId) || !tree_.GetRootGroupId(item->parentId).isEmpty()) return kRefuse;
    // A selected record in a root group chain only sets the flag here; at the end it turns a move
    // of users into a copy.
    if (tree_.HasRootGroupChain(item->id, item->parentId)) copies = true;
  }
  // SITE11 numbers its groups: the top band of a group row means "before it", which
  // marks no row and takes groups only, never before the reserved root.
  TreeDrops::DropZone zone = TreeDrops::DropZone::Body;
  int row = DropTargetAt(point, kGroupBandPixels, zone);
  CString bandRowId;
  if (IsSite11Edition() && zone == TreeDrops::DropZone::TopBand) {
    bandRowId = tree_.GetItemText(row, kCellId);
    row = -1;
  }
  // Elsewhere only the space below the rows comes here, and it takes groups but no users. In
  // SITE11 the top band comes here too: the hover mark is cleared, and bandRowId is empty for a
  // point below the rows, so only the band of group "1" refuses a group.
  if (row < 0) {
    if (!IsSite11Edition()) return dragKind == CUOleDropTarget::kGroups ? kMove : kRefuse;
    tree_.SendMessage(UM_LIST_HOVER, static_cast<WPARAM>(-1), 0);
    return dragKind == CUOleDropTarget::kGroups && bandRowId != QLatin1String("1") ? kMove : kRefuse;
  }
  if (IsLinkKind(tree_.GetItemText(row, kCellKind))) return kRefuse;
  for (int i = 0; i < dragged->GetDropFileCount(); ++i) {
    if (dragged->GetDropItemExtra(i) == QLatin1String("part")) return kRefuse;
  }
  const int targetRow = DragTargetGroupRow(row);
  if (targetRow < 0) return kRefuse;
  tree_.SendMessage(UM_LIST_HOVER, static_cast<WPARAM>(targetRow), 0);
  const CString target = tree_.GetItemText(targetRow, kCellId);
  CString targetParent;
  {
    // The lock covers only the reading of the record; the parent id is copied out, so the tests
    // below run without it. A group with no record falls back on the row's parent cell.
    GlobalLockScope global("CUTreeView::OnDragOver", 0);
    const Part* group = tree_.FindGroup(target);
    targetParent = group != nullptr ? group->parentId : tree_.GetItemText(targetRow, kCellParent);
  }
  for (int i = 0; i < dragged->GetDropFileCount(); ++i) {
    const CString id = dragged->GetDropFileName(i);
    if (dragged->GetDropItemExtra(i) == QLatin1String("linkUser")) return kCopy;
    // A drop on itself or on its present parent would change nothing, so it is refused. With
    // numbered groups the present parent is allowed, since the group's place in the order can
    // still change.
    if (id == target || (!NumberedGroupOrder() && tree_.Lookups().IsDirectChild(id, target))) return kRefuse;
    if (!tree_.GetRootGroupId(target).isEmpty() || tree_.HasReservedGroupChain(target, targetParent)) return kRefuse;
    // If group A holds group B, dragging A over B is refused, as A would end up below itself.
    if (dragKind == CUOleDropTarget::kGroups && tree_.Lookups().IsInSubtree(target, id)) return kRefuse;
  }
  // Ctrl matters for users only; groups are moved whether it is held or not.
  if (dragKind == CUOleDropTarget::kUsers) return (keyState & kCtrlHeld) != 0 || copies ? kCopy : kMove;
  return kMove;
}

void TreeDrops::DropDragged(DROPEFFECT effect, CPoint point) {
  // Stored before anything else, because DropGroup finds a numbered group's place by it.
  drag_.dropPoint = point;
  CUOleDropTarget* dragged = DropTargetOf(tree_);
  const short dragKind = dragged->GetDropKind();
  if (dragKind == CUOleDropTarget::kFilesOrMixed) {
    DropFiles(point);
    return;
  }
  if (!tree_.Lookups().IsTreeKind(1)) return;
  const int row = tree_.HitTestRow(point.x, point.y);
  CString target = kTop;
  if (row >= 0) {
    // A row of kind "6" is the target itself; any other row hands the drop to its parent, and
    // without a parent row the drop ends.
    if (tree_.GetItemText(row, kCellKind) == QLatin1String("6")) {
      target = tree_.GetItemText(row, kCellId);
    } else {
      const int parentRow = tree_.Lookups().GetParentRow(row);
      if (parentRow < 0) return;
      target = tree_.GetItemText(parentRow, kCellId);
    }
  }
  CStringArray ids;
  for (int i = 0; i < dragged->GetDropFileCount(); ++i) ids.push_back(dragged->GetDropFileName(i));
  if (ids.contains(QStringLiteral("1"))) return;
  if (effect == DROPEFFECT_COPY) {
    if (dragKind != CUOleDropTarget::kUsers) return;
    for (const CString& id : ids) {
      std::vector<User*> entries;
      if (ServerDatabaseStore().FindUsersById(id, entries) == 0) return;  // the whole drop stops here
      User found;
      {
        auto read = ServerDatabaseStore().Directory().ReadLock();
        // The record is copied under the read lock, so AddPickedUser can run after the lock is
        // released without touching the cached entry.
        found = *entries.front();
      }
      answers_.AddPickedUser(found, target);
    }
  } else if (effect == DROPEFFECT_MOVE) {
    for (int i = 0; i < dragged->GetDropFileCount(); ++i) {
      // The kind is asked item by item, and ids was filled in the same order, so index i names the
      // same item in both.
      if (dragged->GetDropItemKind(i) == CUOleDropTarget::kUsers) {
        DropUser(ids[i], target);
      } else if (dragged->GetDropItemKind(i) == CUOleDropTarget::kGroups) {
        DropGroup(ids[i], target);
      }
    }
  }
  tree_.RequestRedraw(FALSE);
  if (NumberedGroupOrder()) tree_.UpdateAllTreeLines();
  // Cleared last, because DropUser finds the memberships to remove in these records.
  selection_.ClearRecords();
}

void TreeDrops::ScrollWhileDragging() {
  CUListScrollViewItem* view = tree_.GetScrollView();
  if (view == nullptr || view->GetSafeHwnd() == 0) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  view->ScreenToClient(&cursor);
  CRect client;
  view->GetClientRect(&client);
  if (cursor.x < client.left || cursor.x >= client.right) return;
  const int offset = tree_.GetScrollOffset();
  // Content of 1000 in a client of 300 gives 700; content shorter than the client gives 0, so
  // neither direction can scroll.
  const int largest = std::max(0, view->GetContentHeight() - client.Height());
  int next = offset;
  // Unlike ScrollNearEdge, this acts only once the cursor has left the client area at the top or
  // bottom. The step is cut at the ends, so an offset just under the largest stops exactly there.
  if (cursor.y < client.top && offset > 0) next = std::max(0, offset - kTreeAutoScrollStep);
  if (cursor.y >= client.bottom && offset < largest) next = std::min(largest, offset + kTreeAutoScrollStep);
  if (next == offset) return;
  view->ScrollTo(0, next);
  tree_.RequestRedraw(FALSE);
}

TreeDrops::TreeDrops(CUTreeView& tree, TreeDragState& drag, TreeSelection& selection, TreeRowBuilding& rowBuilding,
                     TreeAnswers& answers)
    : tree_(tree), drag_(drag), selection_(selection), rowBuilding_(rowBuilding), answers_(answers) {}

// Defined here because the header only declares CMoveGroupWindow, and the unique_ptr needs the
// full type to destroy it.
TreeDrops::~TreeDrops() = default;
