#include "users/pickers/search_result_actions.h"

#include "common/shell_shortcuts.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "platform/clipboard.h"
#include "platform/drag_drop.h"
#include "storage/db_emulator.h"

CStringArray CachedNamesOf(const CStringArray& ids) {
  CStringArray names;
  for (const CString& id : ids) {
    const CString name = CDBEmulator::GetInstance().GetUserName(id, " ");
    names.push_back(name.isEmpty() ? CString(" ") : name);
  }
  return names;
}

void TalkWithUsers(const CStringArray& ids) {
  if (ids.isEmpty()) return;
  OpenTalkWithUsers(ids.join(QLatin1Char(',')), CachedNamesOf(ids).join(QLatin1Char(',')), 0);
}

void WriteNoteToUsers(const CStringArray& ids, int option) {
  OPEN_MESSAGE_PARAM param;
  param.kind = 2;
  param.number1 = option;
  param.recipientIds = ids;
  param.recipientNames = CachedNamesOf(ids);
  OpenNoteWindow(param);
}

CString UserShortcutName(const CString& id) {
  CString name = FormatPositionField(CachedNamesOf({id}).value(0), " ");
  for (const QChar c : QStringLiteral("/\\:?\"*<>|")) name.replace(c, QLatin1Char(' '));
  return name;
}

bool MakeUserShortcutDragData(const CStringArray& ids, COleDataSource& data) {
  QStringList paths;
  for (const CString& id : ids) {
    const CString name = UserShortcutName(id);
    const CString path = CreateShortcut(GetProgramFolder() + "QuorvexUser", name,
                                        "type=user&id=" + id + "&name=" + name, "QuorvexDesk shortcut");
    if (!path.isEmpty()) paths.push_back(path);
  }
  if (paths.isEmpty()) return false;
  data.CacheFiles(paths);
  data.CacheGlobalData(RegisterClipboardFormat(QStringLiteral("QuorvexLine")), QByteArray(1, '\0'));
  return true;
}
