// CUTreeView: what the hot keys do on the focus row (open, select, clear the
// selection, the row menu, a note, a chat) and the users tab's requests for a note to
// or a chat with the selection.
#include "common/alert_box.h"
#include "platform/window/owned_post.h"
#include "storage/dept_send_rule.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "common/messenger_mgr.h"
#include "net/messenger_targets.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "org/tree_strategy.h"
#include "org/tree_keyboard_actions.h"
#include "org/tree_view.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

CString DisplayName(const CString& userId) { return ServerDatabaseStore().GetUserNamePart(userId); }

// The department depth down to which only listed users may address a whole department.
int DepartmentDepthLimit() {
  const int limit = qv::SiteProfile().Get(&SiteProfileValues::partMsgEnableDept);
  if (limit > 0) return limit;
  return ReadIniCached("TREE", "PART_MSG_ENABLE_DEPT", "Client.ini", "0").toInt();
}

// With the information barrier in use the server is asked first, and the chat opens
// with its answer; true when it was asked.
bool AskedBarrierFirst(const CString& ids) {
  if (qv::SiteProfile().Get(&SiteProfileValues::informationBarrier) == 0 ||
      ServerDatabaseStore().GetConfigValue("CHINESS_WALL") != QLatin1String("Y")) {
    return false;
  }
  CProcessor::GetInstance().RequestChineseWallAvailableFirst(ids);
  return true;
}

void PostOwnedText(CWnd* parent, UINT message, const CString& text, LPARAM lParam) {
  if (parent == nullptr) return;
  qv::PostOwned(parent->GetSafeHwnd(), message, std::make_unique<CString>(text), lParam);
}

}  // namespace

void CUTreeView::RunTreeHotKeyAction(TreeHotKeyAction action) {
  switch (action) {
    case TreeHotKeyAction::kRowMenu: keys_.OpenRowMenuByKey(); break;
    case TreeHotKeyAction::kTalk: keys_.ChatWithFocusedItem(); break;
    case TreeHotKeyAction::kMessage: keys_.NoteToFocusedItem(); break;
    case TreeHotKeyAction::kDoubleClick: keys_.OpenRowByKey(); break;
    case TreeHotKeyAction::kSelect: keys_.ToggleSelectionByKey(); break;
    case TreeHotKeyAction::kRemoveSelected: keys_.ClearSelectionByKey(); break;
    case TreeHotKeyAction::kClickToCall: keys_.ClickToCallByKey(); break;
    case TreeHotKeyAction::kAddTopGroup: keys_.AddTopGroupByKey(); break;
    case TreeHotKeyAction::kAddGroup: keys_.AddSubGroupByKey(); break;
    case TreeHotKeyAction::kModGroup: keys_.RenameGroupByKey(); break;
    case TreeHotKeyAction::kDeleteGroup: keys_.DeleteGroupByKey(); break;
    case TreeHotKeyAction::kAddUser: keys_.AddUsersByKey(); break;
  }
}

void TreeKeyboardActions::OpenRowByKey() {
  const int row = selection_.focusRow;
  if (row < 0 || row >= tree_.GetRowCount()) return;
  if (tree_.IsGroupRow(row) || tree_.GetParent() == nullptr) return;
  const CString id = tree_.GetItemText(row, kCellId);
  qv::PostOwned(tree_.GetParent()->GetSafeHwnd(), UM_TREE_ROW_OPEN, std::make_unique<OpenedRow>(OpenedRow{id, DisplayName(id)}));
}

void TreeKeyboardActions::ToggleSelectionByKey() {
  const int row = selection_.focusRow;
  if (row < 0 || row >= tree_.GetRowCount()) return;
  if (tree_.IsGroupRow(row)) return;
  const CString id = tree_.GetItemText(row, kCellId);
  if (tree_.IsItemSelected(row, CString())) {
    tree_.RemoveFromSelection(row);
    tree_.RequestRedraw(FALSE);
    PostOwnedText(tree_.GetParent(), UM_TREE_GROUP_UNPICKED, id, reinterpret_cast<LPARAM>(&tree_));
    qv::SpeakFormat("선택이 취소되었습니다. 현재 선택된 사용자는 %d명 입니다. 선택된 사용자를 모두 제거하려면 F8 버튼을 선택하세요",
                    static_cast<int>(selection_.records().size()));
    return;
  }
  tree_.AddToSelection(row);
  const User* copy = tree_.FindUsers(id, nullptr, tree_.GetItemText(row, kCellParent));
  if (copy == nullptr) return;
  PostOwnedText(tree_.GetParent(), UM_TREE_GROUP_PICKED, id + QLatin1Char('\t') + copy->info, reinterpret_cast<LPARAM>(&tree_));
  selection_.clickAnchor = row;
  tree_.RequestRedraw(FALSE);
  qv::SpeakFormat("선택되었습니다. 현재 선택된 사용자는 %d명 입니다. 선택된 사용자를 모두 제거하려면 F8 버튼을 선택하세요",
                  static_cast<int>(selection_.records().size()));
}

void TreeKeyboardActions::ClearSelectionByKey() {
  if (selection_.focusRow < 0 || selection_.focusRow >= tree_.GetRowCount()) return;
  selection_.Clear();
  if (tree_.GetParent() != nullptr) tree_.GetParent()->PostMessage(UM_CLEAR_TREE_SELECTION, 0, reinterpret_cast<LPARAM>(&tree_));
  tree_.RequestRedraw(FALSE);
  qv::SpeakText(QStringLiteral(u"선택된 사용자가 없습니다."));
}

void TreeKeyboardActions::OpenRowMenuByKey() {
  const int row = selection_.focusRow;
  if (row < 0 || row >= tree_.GetRowCount()) return;
  menuState_.fromKeyboard = true;
  const CRect rect(tree_.GetRowRect(row));
  const CPoint centre = rect.CenterPoint();
  tree_.OnRowMenu(row, MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y)));
}

bool TreeKeyboardActions::TakeKeyboardMenuFlag() {
  const bool fromKeyboard = menuState_.fromKeyboard;
  menuState_.fromKeyboard = false;
  return fromKeyboard;
}

// The row's context menu, as a right click on it would open it.
void CUTreeView::OnRowMenu(int row, LPARAM point) { menuSteps_.OnTreeMenu(static_cast<WPARAM>(row), point); }

void CUTreeView::AnnounceRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  if (IsGroupRow(row)) {
    strategy_->SpeakGroupName(GetItemText(row, kCellName));
  } else {
    qv::SpeakText(GetItemText(row, kCellName).section(QLatin1Char('#'), 0, 0));
  }
}

void TreeKeyboardActions::NoteToFocusedItem() {
  const int row = selection_.focusRow;
  if (row < 0 || row >= tree_.GetRowCount()) return;
  const CString id = tree_.GetItemText(row, kCellId);
  if (tree_.IsRoomRow(row) || IsReservedGroupId(id) || IsReservedGroupId(tree_.GetItemText(row, kCellParent))) return;
  if (tree_.IsGroupRow(row)) {
    const CString name = tree_.GetItemText(row, kCellName);
    const int depthLimit = DepartmentDepthLimit();
    if (depthLimit > 0 && tree_.GetTreeKind() == QLatin1String("part") &&
        IsDeptSendRefused(ServerDatabaseStore().Directory(), id, depthLimit)) {
      CString refused = GETSINGLE(CResourceMgr).GetString("ST_ENABLE_DEPT_MESSAGE",
                                                          QStringLiteral(u"수신처는 [DEPT]단계 이하만 가능합니다"));
      refused.replace(QStringLiteral("[DEPT]"), QString::number(depthLimit + 1));
      MessageBox(tree_.GetSafeHwnd(), refused, GetApplicationName(), MB_OK | MB_ICONINFORMATION);
      return;
    }
    bool ask = qv::SiteProfile().Get(&SiteProfileValues::askSubDepartments) != 0;
    if (ask && tree_.GetTreeKind() == QLatin1String("group")) {
      CStringArray below;
      tree_.CollectSubGroups(id, below);
      ask = !below.isEmpty();
    }
    if (ask) {
      ShowConfirmBox(QStringLiteral(u"하위 부서/그룹을 포함해서 추가하시겠습니까?"), tree_.GetSafeHwnd(),
                     {QStringLiteral("SUB_PART/GROUP"), id, name}, tree_.GetSafeHwnd(), QStringLiteral(u"예"),
                     QStringLiteral(u"아니오"));
      return;
    }
    tree_.Notes().SendNoteToDepartment(id, name, CStringArray(), 1);
    return;
  }
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.flags = NOTE_OPEN_ASK_MISSING;
  for (const CString& selected : selection_.userIds()) {
    request.recipientIds.push_back(selected);
    request.recipientNames.push_back(DisplayName(selected));
  }
  OpenNoteWindow(request);
}

void TreeKeyboardActions::ChatWithFocusedItem() {
  const int row = selection_.focusRow;
  if (row < 0 || row >= tree_.GetRowCount()) return;
  const CString id = tree_.GetItemText(row, kCellId);
  if (tree_.IsRoomRow(row) || IsReservedGroupId(id) || IsReservedGroupId(tree_.GetItemText(row, kCellParent))) return;
  if (!tree_.IsGroupRow(row)) {
    CStringArray names;
    for (const CString& selected : selection_.userIds()) names.push_back(DisplayName(selected));
    const CString ids = selection_.userIds().join(QLatin1Char(','));
    if (!AskedBarrierFirst(ids)) OpenTalkWithUsers(ids, names.join(QLatin1Char(',')));
    return;
  }
  if (tree_.GetTreeKind() == QLatin1String("part")) return;
  CStringArray ids, names;
  tree_.CollectGroupUsers(id, ids, names, true);
  CWnd* parent = tree_.GetParent();
  const HWND owner = parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd();
  if (ids.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"대화에 참여할 사용자가 없습니다."), owner);
    return;
  }
  const CString idText = ids.join(QLatin1Char(','));
  const CString nameText = names.join(QLatin1Char(','));
  if (AskedBarrierFirst(idText)) return;
  if (ReadIniCached("CLIENT", "USE_BLOCK_MENU", "Client.ini", "[H]N") != QLatin1String("Y")) {
    OpenTalkWithUsers(idText, nameText);
    return;
  }
  CString keptIds, keptNames;
  const int dropped = CheckMessengerTargets(idText, nameText, keptIds, keptNames, QStringLiteral("T"));
  if (keptIds.isEmpty()) return;  // the filter has told the user
  if (dropped == 0) {
    OpenTalkWithUsers(keptIds, keptNames);
    return;
  }
  ShowConfirmBox(QStringLiteral(u"차단된 사용자를 제외하고 대화창을 여시겠습니까?"), GETSINGLE(CMessengerMgr).GetMainWnd(),
                 {QStringLiteral("DIVISION_SEND_TALK"), keptIds, keptNames}, tree_.GetSafeHwnd(),
                 GETSINGLE(CResourceMgr).GetString("ST_OK", QStringLiteral(u"확인")), QStringLiteral(u"취소"),
                 QStringLiteral(u"쪽지 전송"));
}

