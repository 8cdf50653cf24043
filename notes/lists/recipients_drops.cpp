// Desktop shortcuts dropped on the recipients box: the launcher entries of the
// companion programs QuorvexUser and QuorvexPart, whose argument names a user, a
// buddy group, a department, an agency group or a common group.
#include <QFileInfo>
#include <QMap>

#include "common/alert_box.h"
#include "common/delegate_recipients.h"
#include "storage/dept_send_rule.h"
#include "storage/group_members.h"
#include "common/retention_limits.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/lists/recipients_box.h"
#include "platform/drag_drop.h"
#include "platform/shortcut_target.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_drop_target.h"

namespace {

// Part is the one kind this code can add as a single department chip; the three group kinds are
// expanded into their member users. None marks a type that was missing or not recognised.
enum class DropKind { None, User, Group, Part, AgencyGroup, CommonGroup };

// May come back half filled, since parsing reports no error: Handle ignores an entry whose id is
// empty or whose kind is None.
struct ShortcutEntry {
  DropKind kind = DropKind::None;
  CString id;
  CString name;
};

// The comparison is exact, including case, and an unknown type becomes None, so the file is passed
// over without a message.
DropKind KindOf(const CString& type) {
  if (type == QLatin1String("user") || type == QLatin1String("linkUser")) return DropKind::User;
  if (type == QLatin1String("group")) return DropKind::Group;
  if (type == QLatin1String("part")) return DropKind::Part;
  if (type == QLatin1String("agency_group")) return DropKind::AgencyGroup;
  if (type == QLatin1String("common_group")) return DropKind::CommonGroup;
  return DropKind::None;
}

// The arguments split at "&" (whatever separator the site's own shortcuts use).
ShortcutEntry ParseArguments(const CString& arguments) {
  ShortcutEntry entry;
  // For example "type=part&id=D10&name=Sales" gives kind Part, id "D10" and name "Sales". The
  // order of the pieces does not matter, other keys are ignored, and a repeated key keeps its last
  // value.
  for (const CString& piece : arguments.split(QLatin1Char('&'))) {
    // Only the first "=" separates key from value, so "id=a=b" yields the id "a=b"; a piece with
    // no "=" at all is skipped.
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    const CString key = piece.left(equals);
    const CString value = piece.mid(equals + 1);
    if (key == QLatin1String("type")) entry.kind = KindOf(value);
    else if (key == QLatin1String("id")) entry.id = value;
    else if (key == QLatin1String("name")) entry.name = value;
  }
  return entry;
}

// A launcher entry of one of the two forwarders, read back; nothing otherwise.
std::optional<ShortcutEntry> ReadShortcut(const CString& path) {
  const QFileInfo file(path);
  // The path checks come before the target is resolved. Every failure in this function gives
  // nullopt, which makes Handle skip this one file and go on with the next.
  if (!file.isFile() || file.fileName().size() <= 4 || !qv::IsShortcutPath(path)) return std::nullopt;
  CString target, arguments;
  if (!ResolveShortcutTarget(path, &target, &arguments)) return std::nullopt;
  const CString forwarder = qv::ForwarderOfProgram(target);
  // Both forwarders share one parser, so the kind comes from the type argument and not from which
  // of the two programs the shortcut starts.
  if (forwarder != QLatin1String("QuorvexUser") && forwarder != QLatin1String("QuorvexPart")) return std::nullopt;
  return ParseArguments(arguments);
}

CString ApplicationName() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
}

// MAX_USER_MSG of the user's server settings; 0 for no limit.
int RecipientLimit() {
  const CString value = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("MAX_USER_MSG"));
  // Empty or non-numeric text fails the conversion, and zero or a negative number fails the second
  // test; all of them become 0, which switches the check in AddUsers off.
  bool ok = false;
  const int limit = value.toInt(&ok);
  return ok && limit > 0 ? limit : 0;
}

}  // namespace

// One drop: the box's state and the site's options for all its files.
class RecipientDrop {
 public:
  explicit RecipientDrop(CUserNameList& box) : box_(box) {
    const SiteProfileValues p = qv::SiteProfile().Get();
    reportDuplicates_ = p.reportDuplicateRecipients != 0;
    askSubUnits_ = p.askIncludeSubUnits != 0;
    delegates_ = p.delegateRecipients != 0;
    subGroups_ = p.includeSubGroupsOnDrop != 0;
    refuseListed_ = p.refuseListedDepartments != 0;
    depthLimit_ = p.partMsgEnableDept;
    limit_ = RecipientLimit();
    caption_ = ApplicationName();
  }

  // Handles the files in the order given, stops at the first one that ends the drop, then shows at
  // most one collected report.
  void Run(const CStringArray& paths) {
    for (const CString& path : paths) {
      if (!Handle(path)) break;
    }
    if (reportDuplicates_ && !duplicates_.isEmpty()) {
      report_ = QStringLiteral(u"아래 사용자들은 전송 리스트에 추가되지 못하였습니다.") + "\r\n\r\n" +
                QStringLiteral(u"- 그룹에 이미 존재하는 사용자 리스트\r\n   [") + duplicates_.join(", ") + "]";
    }
    if (!report_.isEmpty()) MessageBox(box_.GetSafeHwnd(), report_, caption_, MB_ICONERROR);
    // Reached also after an early stop, because files handled before it may already have added
    // entries that need measuring and painting.
    box_.Measure(false);
    box_.Repaint();
  }

 private:
  // False when the whole drop ends.
  bool Handle(const CString& path) {
    const std::optional<ShortcutEntry> entry = ReadShortcut(path);
    if (!entry) return true;
    const bool isUser = entry->kind == DropKind::User;
    if (box_.IsPresent(isUser ? 1 : 0, entry->id) && !entry->id.isEmpty()) {
      if (!reportDuplicates_) return true;
      if (isUser) {
        // The user is only noted for the report here; control goes on to AddUsers, which leaves
        // out an id the box already holds.
        duplicates_ << entry->name;
      } else {
        report_ = QStringLiteral(u"%1 부서는 수신자 리스트에 이미 추가되어 있습니다.").arg(entry->name);
        return true;
      }
    }
    if (entry->id.isEmpty() || entry->kind == DropKind::None) return true;
    // The result is held back so that the parent gets its message whether or not the handler ends
    // the drop.
    const bool goOn = HandleKind(*entry);
    ::PostMessage(ParentHwnd(), UM_RECIPIENTS_DROPPED, 0, 0);
    return goOn;
  }

  // Returns false to end the whole drop and true to go on with the next file. Users and expanded
  // groups all go through AddUsers, so the delegates, the limit and the duplicate test apply to
  // them alike.
  bool HandleKind(const ShortcutEntry& entry) {
    DirectoryCache& cache = CDBEmulator::GetInstance().Directory();
    switch (entry.kind) {
      case DropKind::User:
        return AddUsers(CStringArray{entry.id});
      case DropKind::Group:
        return DropGroup(cache, entry);
      case DropKind::Part:
        return DropDepartment(cache, entry);
      case DropKind::AgencyGroup:
      case DropKind::CommonGroup: {
        CString ids, names;
        if (entry.kind == DropKind::AgencyGroup) CollectAgencyGroupMembers(cache, entry.id, ids, names);
        else CollectCommonGroupMembers(cache, entry.id, ids, names);
        return AddUsers(SplitIds(ids));
      }
      case DropKind::None:
        break;
    }
    return true;
  }

  // Splitting an empty string would give a list with one empty id, so an empty group is turned
  // into an empty list first.
  static CStringArray SplitIds(const CString& ids) { return ids.isEmpty() ? CStringArray() : ids.split(QLatin1Char(',')); }

  bool DropGroup(DirectoryCache& cache, const ShortcutEntry& entry) {
    if (cache.UserCount() == 0) {
      ShowAlertBox(QStringLiteral(u"쪽지를 전송할 사용자가 없습니다."), box_.GetSafeHwnd());
      return true;
    }
    // When the site asks about subgroups, nothing is added here: the confirm box receives the
    // group id and the parent window, and the drop moves on to the next file.
    if (askSubUnits_) {
      ShowConfirmBox(QStringLiteral(u"하위 그룹을 포함해서 추가하시겠습니까?"), box_.GetSafeHwnd(),
                     CStringArray{QStringLiteral("SUB_GROUP"), entry.id}, ParentHwnd(), QStringLiteral(u"예"),
                     QStringLiteral(u"아니오"));
      return true;
    }
    CString ids, names;
    CollectGroupMembers(cache, entry.id, ids, names, subGroups_);
    return AddUsers(SplitIds(ids));
  }

  bool DropDepartment(DirectoryCache& cache, const ShortcutEntry& entry) {
    // Ends the drop without a message; entries added by earlier files stay.
    if (refuseListed_ && IsSiteListedDept(entry.id) != 0) return false;
    if (depthLimit_ > 0 && IsDeptSendRefused(cache, entry.id, depthLimit_)) {
      CString text = GETSINGLE(CResourceMgr).GetString("ST_ENABLE_DEPT_MESSAGE",
                                                       QStringLiteral(u"수신처는 [DEPT]단계 이하만 가능합니다"));
      // The text shows one more than the setting: with a limit of 2 the user reads 3.
      text.replace(QStringLiteral("[DEPT]"), QString::number(depthLimit_ + 1));
      MessageBox(box_.GetSafeHwnd(), text, caption_, MB_ICONINFORMATION);
      return false;
    }
    if (askSubUnits_) {
      ShowConfirmBox(QStringLiteral(u"하위 부서를 포함해서 추가하시겠습니까?"), box_.GetSafeHwnd(),
                     CStringArray{QStringLiteral("SUB_PART"), entry.id, entry.name}, ParentHwnd(),
                     QStringLiteral(u"예"), QStringLiteral(u"아니오"));
      return true;
    }
    // The false argument turns off the cut at "#", which is meant for user names; a department
    // name is taken whole.
    auto department = MakeRecipientEntry("{GROUP}" + entry.id, entry.name, 0, false);
    department->groupKind = 1;
    box_.AppendEntry(std::move(department));
    return true;
  }

  // The users with a usable record (a name field of at least three "#" parts), after
  // the delegates when the site adds them; false when the limit ends the drop.
  bool AddUsers(const CStringArray& candidates) {
    CStringArray ids, names;
    for (const CString& id : candidates) {
      // Ids the directory does not know are dropped silently, as are records with too few fields;
      // the rest of the batch goes on.
      const std::optional<User> user = CDBEmulator::GetInstance().Directory().CopyUser(id);
      if (!user) continue;
      const CStringArray fields = user->info.split(QLatin1Char('#'));
      if (fields.size() < 3) continue;
      ids << user->id;
      names << FormatUserNameList(fields);
    }
    // Runs before the limit test so that added delegates count towards it. Both lists are replaced
    // together because names[i] must keep belonging to ids[i].
    if (delegates_ && !ids.isEmpty()) {
      CStringArray withDelegates, delegateNames;
      AddDelegateRecipients(box_.GetSafeHwnd(), ids, names, withDelegates, delegateNames);
      ids = withDelegates;
      names = delegateNames;
    }
    if (ids.isEmpty()) return true;
    // The batch is taken whole or not at all. With a limit of 50 and 48 recipients present, two
    // more pass (50 is not above 50), while three make 51 and none of them is added.
    if (limit_ > 0 && limit_ < CurrentCount() + static_cast<int>(ids.size())) {
      CString text = GETSINGLE(CResourceMgr).GetString(
          "ST_MAXIMUM_MESSAGE", QStringLiteral(u"쪽지 수신자 인원(<MAX_COUNT>명)을 초과하였습니다.\r\n\r\n"
                                               u"※ 수신자 제한 인원 대상에서 부서는 제외됩니다."));
      text.replace(QStringLiteral("<MAX_COUNT>"), QString::number(limit_));
      ShowAlertBox(text, box_.GetSafeHwnd());
      return false;
    }
    for (qsizetype i = 0; i < ids.size(); ++i) {
      // Tested inside the loop, not once before it, so that an id occurring twice in the same
      // batch finds its first copy already in the box and is added once.
      if (box_.IsPresent(1, ids[i])) continue;
      box_.AppendEntry(MakeRecipientEntry(ids[i], names[i], 1));
    }
    return true;
  }

  // Asked afresh for each batch, so recipients added by earlier files of the same drop count as
  // well; the two lists are only filled because the call needs them.
  int CurrentCount() const {
    CStringArray ids, names;
    return box_.GetRecipients(ids, names);
  }

  HWND ParentHwnd() const { return box_.ParentHwnd(); }

  CUserNameList& box_;
  bool reportDuplicates_ = false;
  bool askSubUnits_ = false;
  bool delegates_ = false;
  bool subGroups_ = false;
  bool refuseListed_ = false;
  // The deepest department level allowed, as IsDeptSendRefused takes it; 0 turns the test off.
  int depthLimit_ = 0;
  int limit_ = 0;
  CString caption_;
  // Names of dropped users who were already listed, gathered over all files and joined into one
  // report at the end of Run.
  CStringArray duplicates_;
  CString report_;
};

LRESULT CUserNameList::OnDropFiles(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  // Plain text style takes no drops, but the handle still has to be released or its memory would
  // leak.
  if (!chipStyle_) {
    DragFinish(drop);
    return 0;
  }
  CStringArray paths;
  // The index 0xFFFFFFFF asks for the number of files instead of a path.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr);
  for (UINT i = 0; i < count; ++i) paths << DragQueryFile(drop, i);
  // The paths are copied out first because the handle is invalid after this call. Releasing it
  // before Run also means it is not held while a message box waits for the user.
  DragFinish(drop);
  RecipientDrop(*this).Run(paths);
  return 0;
}
