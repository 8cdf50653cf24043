#include "users/tab/row_open.h"

#include "common/messenger_mgr.h"
#include "common/retention_limits.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/tab_menu_records.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

bool Granted(int mainFunction) { return GETSINGLE(CMessengerMgr).UsesMainFunction(mainFunction); }

bool IsGroupKind(const CString& rowText) { return rowText == QLatin1String("group") || rowText == QLatin1String("part"); }

// Group rows answer a double click on this site: the chat and the details are for users.
bool GroupRowStops(const CString& rowText) {
  return qv::SiteProfile().Get(&SiteProfileValues::groupDoubleClickKinds) != 0 && IsGroupKind(rowText);
}

// The store's display name, else the row's text up to its first "#".
CString RowName(const CString& rowId, const CString& rowText) {
  const CString name =
      ServerDatabaseStore().GetUserName(rowId, qv::SiteValues().Get(&SiteEditionValues::nameSeparator));
  if (!name.isEmpty()) return name;
  return rowText.section(QLatin1Char('#'), 0, 0);
}

bool IsOfflineUser(const CString& id) {
  const User* user = ServerDatabaseStore().FindUser(id);
  return user != nullptr && user->status == QLatin1String("0");
}

void NoteToUser(const CString& id, const CString& name) { OpenNoteWindow(OPEN_MESSAGE_PARAM::Write({id}, {name})); }

// A group row's note goes to the department or buddy group whole.
void NoteToRow(const CString& rowId, const CString& rowText, const CString& name) {
  const CStringArray fields = rowId.split(QLatin1Char('`'));
  if (fields.size() < 2) {
    // The note being written gains the user, and a note to him opens besides.
    AddToOpenNote({false, rowId, name});
    NoteToUser(rowId, name);
    return;
  }
  const CString& id = fields.at(0);
  if (qv::SiteProfile().Get(&SiteProfileValues::usersListedDepartments) != 0 && IsSiteListedDept(id) != 0) return;
  // The row's kind tells the note a buddy group ("group") from a department.
  if (AddToOpenNote({true, id + QLatin1Char('`') + fields.at(1), rowText})) return;
  OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write();
  note.groupKey = id;
  note.groupName = fields.at(1);
  note.isMyGroup = rowText == QLatin1String("group") ? 1 : 0;
  OpenNoteWindow(note);
}

void ChatWithRow(const CString& rowId, const CString& rowText, const CString& name) {
  if (GroupRowStops(rowText)) return;
  const bool barrier = qv::SiteProfile().Get(&SiteProfileValues::informationBarrier) != 0 &&
                       ReadConfigTable(QStringLiteral("CHINESS_WALL")) == QLatin1String("Y");
  if (barrier) {
    // The chat opens once the server says the barrier lets it.
    CProcessor::GetInstance().RequestChineseWallAvailableFirst(rowId);
    return;
  }
  OpenTalkWithUsers(rowId, name);
}

}  // namespace

void OpenUsersTabRow(const CString& rowId, const CString& rowText) {
  const CString name = RowName(rowId, rowText);
  const CString action = ReadSetting(QStringLiteral("BASE"), QStringLiteral("DBLCLICK"), CString(), CString());
  if (ReadConfigTable(QStringLiteral("OFFLINE_USER_DBLCLICK_EVENT")) == QLatin1String("MESSAGE")) {
    if (!Granted(MAIN_FUNCTION_MESSAGE)) return;
    if (IsOfflineUser(rowId)) {
      if (!AddToOpenNote({false, rowId, name})) NoteToUser(rowId, name);
      return;
    }
  }
  if (action == QLatin1String("USERINFO")) {
    if (!GroupRowStops(rowText)) ShowUserDetailWindow(rowId);
  } else if (action == QLatin1String("MESSAGE")) {
    if (Granted(MAIN_FUNCTION_MESSAGE)) NoteToRow(rowId, rowText, name);
  } else if (Granted(MAIN_FUNCTION_CHAT)) {
    ChatWithRow(rowId, rowText, name);
  }
}
