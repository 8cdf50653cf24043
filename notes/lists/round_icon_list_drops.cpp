// Files and shortcuts dropped on CURoundIconList. Ordinary files become attachments
// under the size and permission rules; the launcher entries of the companion
// programs carry users, departments and groups (recipients) or cloud items
// (attachments) in their arguments. A path that breaks a rule ends the whole drop
// with one message; earlier entries stay.
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/user_ids_and_names.h"
#include "platform/window/owned_post.h"
#include "storage/dept_send_rule.h"
#include "storage/group_members.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "notes/lists/round_icon_list.h"
#include "platform/shortcut_target.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"
#include "ui/list/list_drop_target.h"

namespace {

constexpr int kAllEscapes = ESCAPE_SLASH | ESCAPE_COMMA | ESCAPE_BACKSLASH | ESCAPE_AMPERSAND;
constexpr const char16_t* kCannotFile = u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.";

CString ApplicationTitle() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
}

CStringArray SplitArguments(const CString& arguments) {
  return arguments.split(qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator), Qt::SkipEmptyParts);
}

// An empty text gives no entries at all. A plain split would return one empty string, and the id
// loops would then look up a user with an empty id.
CStringArray SplitList(const CString& text, QChar separator) {
  return text.isEmpty() ? CStringArray() : text.split(separator);
}

// Only the exact value "Y" turns the barrier on; a missing setting or a lower-case "y" leaves it
// off.
bool BarrierOn() { return CDBEmulator::GetInstance().GetConfigValue("CHINESS_WALL") == QLatin1String("Y"); }

struct RecipientShortcut {
  CString type;
  CString id;
  CString name;
};

// Each piece is cut at its first '=', so "name=a=b" yields the name "a=b". Pieces without '=' and
// unknown keys are ignored, the order of keys does not matter, and a repeated key keeps its last
// value. Fields that never appear stay empty, which the caller checks for the id.
RecipientShortcut ParseRecipient(const CString& arguments) {
  RecipientShortcut shortcut;
  for (const CString& piece : SplitArguments(arguments)) {
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    const CString key = piece.left(equals);
    const CString value = piece.mid(equals + 1);
    if (key == QLatin1String("type")) shortcut.type = value;
    else if (key == QLatin1String("id")) shortcut.id = value;
    else if (key == QLatin1String("name")) shortcut.name = value;
  }
  return shortcut;
}

}  // namespace

// One drop over the list: the pending users and the remembered group go to the
// owner only when every path passed.
class RoundIconDrop {
 public:
  explicit RoundIconDrop(CURoundIconList& list) : list_(list) {}

  // Users and groups are only collected during the loop, while departments, files and cloud items
  // enter the list at once. The early return therefore drops the collected users but leaves the
  // entries already added.
  void Run(const CStringArray& paths) {
    for (const CString& path : paths)
      if (!Handle(path)) return;
    SendPendingUsers();
    list_.RequestRedraw(FALSE);
  }

 private:
  // False when the drop ends.
  bool Handle(const CString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return true;
    const CString name = file.fileName();
    // The length counts the extension: "a.md" has four characters and is passed over, "ab.md" has
    // five and goes on. Like a vanished path, it is skipped without ending the drop.
    if (name.size() <= 4) return true;
    // Shortcuts branch off before the file check, so a list that takes recipients but no files can
    // still receive them.
    if (qv::IsShortcutPath(path)) return HandleShortcut(path);
    if (!accept(2)) return true;
    return AddFile(path, name, static_cast<std::uint64_t>(file.size()));
  }

  // The kind is an index into the array: 0 for users, 1 for departments, 2 for files. Nothing
  // checks the range, so callers must pass one of these three.
  bool accept(int kind) const {
    const BOOL values[3] = {list_.acceptUsers_, list_.acceptDepartments_, list_.acceptFiles_};
    return values[kind] != FALSE;
  }

  bool HandleShortcut(const CString& path) {
    CString target, arguments;
    // True here means "carry on with the next path": an unresolvable shortcut, a foreign program
    // or a kind the list does not take is ignored, not treated as a broken rule.
    if (!ResolveShortcutTarget(path, &target, &arguments)) return true;
    const CString forwarder = qv::ForwarderOfProgram(target);
    if (forwarder == QLatin1String("QuorvexCloud")) {
      AddCloudItems(arguments);
      return true;
    }
    const bool department = forwarder == QLatin1String("QuorvexPart");
    if (!department && forwarder != QLatin1String("QuorvexUser")) return true;
    if (!accept(department ? 1 : 0)) return true;
    const RecipientShortcut shortcut = ParseRecipient(arguments);
    // This comes before the rule checks, so dropping an entry that is already listed stays silent
    // instead of raising an alert and ending the drop.
    if (list_.ContainsId(shortcut.id)) return true;
    if (!PassesBarrier(shortcut.id) || !PassesBlockList(shortcut.id)) return false;
    if (shortcut.id.isEmpty()) return true;
    return AddRecipient(shortcut);
  }

  // One shortcut may carry several ids, such as "kim,lee". The user's own id is left out, so
  // neither the barrier nor the block list can refuse it.
  CStringArray OthersOf(const CString& ids) const {
    CStringArray others;
    for (const CString& id : SplitList(ids, QLatin1Char(',')))
      if (!IsSameUserId(id, GetMyUserId())) others << id;
    return others;
  }

  bool PassesBarrier(const CString& ids) {
    if (!BarrierOn()) return true;
    CStringArray attachments;
    list_.SendParent(UM_NOTE_COLLECT_FILES, attachments);
    CDBEmulator& store = CDBEmulator::GetInstance();
    for (const CString& id : OthersOf(ids)) {
      const int availability = store.GetUserMessageAvailability(id);
      // Availability 2 passes outright. Availability 1 passes only while the owner reports no
      // attachments, and otherwise gets the file message. Every other value is refused with the
      // add-user message.
      if (availability == 2) continue;
      if (availability == 1 && attachments.isEmpty()) continue;
      Alert(availability == 1 ? Text("ST_CHINESS_WALL_CANNOT_FILE", kCannotFile)
                              : Text("ST_CHINESS_WALL_CANNOT_MESSAGE_ADD_USER",
                                     u"해당 부서의 사용자를 추가할 수 없습니다."));
      return false;
    }
    return true;
  }

  bool PassesBlockList(const CString& ids) {
    CDBEmulator& store = CDBEmulator::GetInstance();
    for (const CString& id : OthersOf(ids)) {
      if (!store.IsBlockedUser(QStringLiteral("M"), id)) continue;
      Alert(QStringLiteral(u"차단된 사용자가 포함되어 있습니다."));
      return false;
    }
    return true;
  }

  bool AddRecipient(const RecipientShortcut& shortcut) {
    if (shortcut.type == QLatin1String("part")) {
      // A limit of zero or less switches the depth rule off. The message shows the limit plus one,
      // so a setting of 2 is displayed as 3.
      const int limit = qv::SiteProfile().Get(&SiteProfileValues::partMsgEnableDept);
      if (limit > 0 && IsDeptSendRefused(CDBEmulator::GetInstance().Directory(), shortcut.id, limit)) {
        CString text = Text("ST_ENABLE_DEPT_MESSAGE", u"수신처는 [DEPT]단계 이하만 가능합니다");
        text.replace(QLatin1String("[DEPT]"), QString::number(limit + 1));
        list_.AskBox(text, ApplicationTitle(), MB_ICONINFORMATION);
        return false;
      }
      list_.AddGroupEntry(shortcut.id, EscapeReservedChars(shortcut.name, kAllEscapes, true), TRUE, FALSE);
    } else if (shortcut.type == QLatin1String("group")) {
      // Only one group is remembered; a later group shortcut in the same drop replaces it.
      groupId_ = shortcut.id;
      groupName_ = shortcut.name;
    } else if (shortcut.type == QLatin1String("user") || shortcut.type == QLatin1String("linkUser")) {
      Append(userIds_, shortcut.id);
      Append(userNames_, shortcut.name);
    }
    return true;
  }

  static void Append(CString& list, const CString& more) {
    if (!list.isEmpty()) list += QLatin1Char(',');
    list += more;
  }

  // Cloud items: with a remote folder the names, types and sizes are "|" lists of
  // one item per position. Lists of unequal length are refused whole: reading past
  // the shorter ones would add items without a name or a size.
  void AddCloudItems(const CString& arguments) {
    CString names, types, folder, sizes;
    for (const CString& piece : SplitArguments(arguments)) {
      // The number given to mid() is the length of the prefix just matched, 5 for "path=" and 11
      // for "remotepath=", so the two must be changed together.
      if (piece.startsWith(QLatin1String("path="))) names = piece.mid(5);
      else if (piece.startsWith(QLatin1String("fileType="))) types = piece.mid(9);
      else if (piece.startsWith(QLatin1String("remotepath="))) folder = piece.mid(11);
      else if (piece.startsWith(QLatin1String("size="))) sizes = piece.mid(5);
    }
    CStringArray nameList, typeList, sizeList;
    if (!folder.isEmpty()) {
      // Empty parts are kept here on purpose of position: "a||c" still has three entries, so item
      // k finds its own type and size.
      nameList = names.split(QLatin1Char('|'));
      typeList = types.split(QLatin1Char('|'));
      sizeList = sizes.split(QLatin1Char('|'));
      if (nameList.size() != typeList.size() || nameList.size() != sizeList.size()) return;
    } else {
      // Without a remote folder there is a single item and its path holds the folder: "docs/a.txt"
      // becomes folder "docs" and name "a.txt". With no slash the index is -1, so mid(0) takes the
      // whole text and the folder stays empty.
      const qsizetype slash = names.lastIndexOf(QLatin1Char('/'));
      folder = slash >= 0 ? names.left(slash) : CString();
      nameList << names.mid(slash + 1);
      typeList << types;
      sizeList << sizes;
    }
    for (qsizetype k = 0; k < nameList.size(); ++k) {
      const CString path = "[CLOUD" + typeList[k] + "]" + folder + "/" + nameList[k];
      list_.AddFileEntry(path, nameList[k], sizeList[k], CString(), FALSE, CString(), CString(), CString());
    }
  }

  bool FilesAllowed() const {
    // The database value wins; Client.ini is read only when that is empty, with "Y" as its
    // default. Anything but the exact "N" allows files.
    CString value = CDBEmulator::GetInstance().GetConfigValue("USE_ADD_FILE");
    if (value.isEmpty()) value = ReadIniCached("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
    return value != QLatin1String("N");
  }

  // The counterpart of PassesBarrier for files: it checks the recipients the owner already has.
  // Here only availability 2 is enough, since a file is about to be attached.
  bool RecipientsMayTalk() {
    if (!BarrierOn()) return true;
    CStringArray ids;
    list_.SendParent(UM_NOTE_GET_RECIPIENT_IDS, ids);
    CDBEmulator& store = CDBEmulator::GetInstance();
    for (const CString& id : ids) {
      if (IsSameUserId(id, GetMyUserId())) continue;
      if (store.GetUserTalkAvailability(id) == 2) continue;
      Alert(Text("ST_CHINESS_WALL_CANNOT_FILE", kCannotFile));
      return false;
    }
    return true;
  }

  // The entry is added only after every check has passed, so a refused file leaves no trace in the
  // list.
  bool AddFile(const CString& path, const CString& name, std::uint64_t size) {
    if (!FilesAllowed()) return false;
    if (!RecipientsMayTalk()) return false;
    if (size == 0) {
      Alert(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."));
      return false;
    }
    if (!list_.UnderSizeLimit(size, name)) return false;
    list_.AddFileEntry(path, name, QString::number(static_cast<unsigned long long>(size)), CString(), FALSE, CString(),
                       CString(), CString());
    return true;
  }

  void SendPendingUsers() {
    CString ids = userIds_;
    CString names = userNames_;
    // A remembered group is expanded into its members only when no single users were dropped; with
    // both in one drop, the users go out and the group is left aside. Working on local copies
    // keeps the collected fields unchanged.
    if (ids.isEmpty() && !groupId_.isEmpty()) {
      CollectGroupMembers(CDBEmulator::GetInstance().Directory(), groupId_, ids, names, false);
    }
    if (ids.isEmpty()) return;
    CWnd* parent = list_.GetParent();
    if (parent == nullptr) return;
    // The ids and names travel in a heap object handed over by unique_ptr, so this class must not
    // touch it after the call.
    qv::SendOwned(parent->GetSafeHwnd(), UM_ROUND_ADD_USERS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
  }

  void Alert(const CString& text) {
    CWnd* parent = list_.GetParent();
    ShowAlertBox(text, parent != nullptr ? parent->GetSafeHwnd() : 0);
  }

  CURoundIconList& list_;
  // Comma-joined and extended together with userNames_, one shortcut at a time.
  CString userIds_;
  CString userNames_;
  CString groupId_;
  CString groupName_;
};

// SendMessage returns only after the owner has handled the message, which is why callers can pass
// a local array and read it straight afterwards. Without a parent the array stays as it was.
void CURoundIconList::SendParent(UINT message, CStringArray& fill) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, reinterpret_cast<WPARAM>(&fill), 0);
}

// The array is read but not freed here. The drop object lives for this one call, so no pending
// users or group carry over to the next drop.
void CURoundIconList::OnDropFiles(CStringArray* paths) {
  if (paths == nullptr) return;
  RoundIconDrop(*this).Run(*paths);
}
