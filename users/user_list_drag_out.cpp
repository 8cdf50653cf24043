// CUUserListView's drag out: every user the tree holds picked (not only the row the
// drag began on) becomes a desktop shortcut that starts the QuorvexUser forwarder with
// the user's request, and the shortcuts travel as the drag's files beside the
// program's line marker. Drops onto the list are left to the list control.
#include "common/shell_shortcuts.h"
#include "common/user_folders.h"
#include "platform/clipboard.h"
#include "platform/drag_drop.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"
#include "users/pickers/search_result_actions.h"
#include "users/user_list_view.h"

namespace {

// The user's name text up to its first "#"; the forwarder splits the arguments at the
// separator and at "=", so a name holding either would give it wrong fields.
CString ShortcutUserName(const CString& info, const CString& separator) {
  CString name = info.section(QLatin1Char('#'), 0, 0);
  name.replace(QLatin1Char('='), QLatin1Char(' '));
  if (!separator.isEmpty()) name.replace(separator, QStringLiteral(" "));
  return name;
}

}  // namespace

bool MakeUserListDragData(const CStringArray& ids, COleDataSource& data) {
  const CString separator = ShortcutArgumentSeparator();
  CDBEmulator& store = ServerDatabaseStore();
  QStringList paths;
  CStringArray namesUsed;
  CStringArray made;
  for (const CString& id : ids) {
    // The page hands a pick to every tree, the owning one too: one shortcut a user.
    if (made.contains(id)) continue;
    made.push_back(id);
    const User* user = store.FindUser(id);
    if (user == nullptr) continue;
    CString info;
    {
      auto read = store.Directory().ReadLock();
      info = user->info;
    }
    const CString name = ShortcutUserName(info, separator);
    // A second user of the same name keeps the first one's shortcut.
    const CString fileName = namesUsed.contains(name) ? name + QStringLiteral(" (") + id + QLatin1Char(')') : name;
    namesUsed.push_back(name);
    const CString path = CreateShortcut(GetProgramFolder() + "QuorvexUser", fileName,
                                        "type=user" + separator + "id=" + id + separator + "name=" + name,
                                        "QuorvexDesk shortcut");
    if (!path.isEmpty()) paths.push_back(path);
  }
  if (paths.isEmpty()) return false;
  data.CacheFiles(paths);
  data.CacheGlobalData(RegisterClipboardFormat(QStringLiteral("QuorvexLine")), QByteArray(1, '\0'));
  return true;
}

LRESULT CUUserListView::StartDragOut(int row) {
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return 1;
  COleDataSource data;
  if (!MakeUserListDragData(owner_->GetSelectedIds(), data)) return 0;
  data.DoDragDrop(this, DROPEFFECT_COPY | DROPEFFECT_MOVE);
  return 0;
}

LRESULT CUUserListView::OnDragOut(WPARAM wParam, LPARAM) { return StartDragOut(static_cast<int>(wParam)); }
