#include "users/pickers/search_result_actions.h"

#include "common/site_profile_values.h"
#include "common/alert_box.h"
#include "net/contact_checks.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/remote_control.h"
#include "common/session_state.h"
#include "common/shell_shortcuts.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "platform/clipboard.h"
#include "platform/drag_drop.h"
#include "org/tree_user_texts.h"
#include "storage/db_emulator.h"
#include "storage/directory_cache.h"
#include "storage/store_deletes.h"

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
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write(ids, CachedNamesOf(ids));
  param.flags = option;
  OpenNoteWindow(param);
}

// The forwarder and every drop reader split the arguments at the site's separator and
// each at "=": in the name both become blanks, as the characters a file name may not hold.
CString UserShortcutName(const CString& id) {
  CString name = FormatPositionField(CachedNamesOf({id}).value(0), " ");
  for (const QChar c : QStringLiteral("/\\:?\"*<>|=")) name.replace(c, QLatin1Char(' '));
  name.replace(ShortcutArgumentSeparator(), QStringLiteral(" "));
  return name;
}

CString ShortcutArgumentSeparator() { return qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator); }

bool MakeUserShortcutDragData(const CStringArray& ids, COleDataSource& data) {
  QStringList paths;
  const CString separator = ShortcutArgumentSeparator();
  for (const CString& id : ids) {
    const CString name = UserShortcutName(id);
    const CString path = CreateShortcut(GetProgramFolder() + "QuorvexUser", name,
                                        "type=user" + separator + "id=" + id + separator + "name=" + name,
                                        "QuorvexDesk shortcut");
    if (!path.isEmpty()) paths.push_back(path);
  }
  if (paths.isEmpty()) return false;
  data.CacheFiles(paths);
  data.CacheGlobalData(RegisterClipboardFormat(QStringLiteral("QuorvexLine")), QByteArray(1, '\0'));
  return true;
}

void BlockOrUnblockUsers(const CString& kind, const CStringArray& ids) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (ids.size() == 1 && store.IsBlockedUser(kind, ids.front())) {
    store.DeleteBlockUsers(kind, ids);
    return;
  }
  CStringArray blocked, names;
  for (const CString& id : ids) {
    if (IsSameUserId(id, GetMyUserId()) || store.IsBlockedUser(kind, id)) continue;
    blocked.push_back(id);
    names.push_back(CachedNamesOf({id}).value(0));
  }
  if (!blocked.isEmpty()) store.InsertBlockUser(kind, blocked, names);
}

void AskForRemoteControl(bool control, const CString& id) {
  if (CanStartRemoteControl(true) == 0) return;
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (IsSameUserId(id, GetMyUserId())) {
    ShowAlertBox(Text("ST_REQUEST_REMOTE_CONTROL_TO_ME", u"내 자신에게는 사용할 수 없습니다."), main);
    return;
  }
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr || user->status == QLatin1String("0")) {
    ShowAlertBox(Text("ST_REQUEST_REMOTE_CONTROL_TO_OFFLINE_USER", u"상대방이 오프라인이면 사용할 수 없습니다."), main);
    return;
  }
  if (IsChineseWallCleared(id, kContactRemoteControl) == 0) {
    ShowAlertBox(QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다."), main);
    return;
  }
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString question =
      control ? Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2",
                     u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?")
              : Text("ST_RESPONSE_REMOTE_CONTROL_MESSAGE2",
                     u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격 지원을 받으시겠습니까?");
  ShowConfirmBox(FillTargetTemplate(question, store.GetUserName(id, "#"), CString()), main,
                 {control ? QStringLiteral("REMOTECONTROL_REQUESTER") : QStringLiteral("REMOTECONTROL_RESPONSER"), id,
                  store.GetUserName(id, GetUserNameSeparator())},
                 main, Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"원격요청"));
}
