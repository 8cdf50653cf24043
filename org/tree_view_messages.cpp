// CUTreeView: the small messages that keep a tree in step with the users tab and the
// other trees (selection, check marks, member counts, the tooltip's toggle), the
// cursor, the timers, and the two ways a note is opened from a tree.
#include "common/alert_box.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "org/tree_strategy.h"
#include "org/tree_directory_changes.h"
#include "org/tree_small_requests.h"
#include "org/tree_notes.h"
#include "org/tree_view.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

}  // namespace

// ---- selection kept in step with the other trees ----

// Every record of the user goes (a user selected in two groups has two), but only the
// first entry of the selected ids.
LRESULT TreeSmallRequests::OnUnselectUser(WPARAM wParam, LPARAM) {
  const CString id = qv::TakePostedValue<CString>(wParam);
  selection_.DropUser(id);
  tree_.ResetSelectionRange();
  tree_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TreeSmallRequests::OnSelectUserId(WPARAM wParam, LPARAM) {
  const CString id = qv::TakePostedValue<CString>(wParam);
  selection_.AddUserId(id);
  tree_.RequestRedraw(FALSE);
  return 0;
}

// ---- check marks and counts ----

LRESULT TreeDirectoryChanges::OnClearCheckMarks(WPARAM, LPARAM) {
  if (!look_.checkBoxesOn || look_.checkBoxPicture.isNull()) return 0;
  for (const auto& group : records_.groups) GroupMarked(*group) = 0;
  for (const auto& user : records_.users) UserMarked(*user) = 0;
  tree_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TreeDirectoryChanges::OnRecountGroups(WPARAM, LPARAM) {
  for (int row = 0; row < tree_.GetRowCount(); ++row) {
    if (!IsGroupKind(tree_.GetItemText(row, kCellKind))) continue;
    const CString id = tree_.GetItemText(row, kCellId);
    const CString count = QString::number(tree_.GetStrategy() ? tree_.GetStrategy()->CountMembers(id) : 0);
    if (Part* group = tree_.FindGroup(id)) GroupMemberCount(*group) = count;
    tree_.SetItemText(row, kCellText, count);
  }
  tree_.RequestRedraw(FALSE);
  return 0;
}

// ---- the tooltip, the cursor and the timers ----

LRESULT TreeSmallRequests::OnTooltipClick(WPARAM, LPARAM lParam) {
  const int row = tree_.HitTestRow(0, static_cast<int>(lParam));
  if (row < 0 || row >= tree_.GetRowCount()) return 0;
  const CString id = tree_.GetItemText(row, kCellId);
  if (tree_.IsGroupExpanded(id)) {
    tree_.RemoveGroupRows(row, id, 1);
  } else {
    tree_.ExpandGroup(row, id);
  }
  tree_.RequestRedraw(FALSE);
  return 0;
}

BOOL TreeMouseClicks::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(LoadCursor(nullptr, hits_.handCursor ? IDC_HAND : IDC_ARROW));
  return TRUE;
}


// ---- notes ----

void TreeNotes::OpenNoteToUsers(const CStringArray& ids, const CStringArray& names, const CStringArray& extra,
                                 int flag) {
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write(ids, names);
  if (tree_.GetStrategy()) tree_.GetStrategy()->ExpandGroupRecipients(request.recipientIds, request.recipientNames, flag != 0);
  request.AddFurtherRecipients(extra);
  if (request.recipientIds.isEmpty() && request.groupKey.isEmpty()) {
    CWnd* parent = tree_.GetParent();
    ShowAlertBox(QStringLiteral("쪽지를 전송할 사용자가 없습니다."), parent ? parent->GetSafeHwnd() : tree_.GetSafeHwnd());
    return;
  }
  OpenNoteWindow(request);
}

void TreeNotes::OpenNoteForSelection(const CStringArray& ids, const CStringArray& names, const CStringArray& extra,
                                      int flag) {
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  if (tree_.GetStrategy()) {
    tree_.GetStrategy()->AddGroupRecipients(request, ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), flag != 0);
  }
  request.AddFurtherRecipients(extra);
  OpenNoteWindow(request);
}

CString TreeNotes::WrapWithSeparators(const CString& text) {
  if (text.isEmpty()) return text;
  return ReadSetting("TREE", "HEADER_SEPARATOR", "Client.ini", "") + text +
         ReadSetting("TREE", "FOOTER_SEPARATOR", "Client.ini", "");
}
