// "Icon", "MobileICN", "MobileIcon", "getIcon", "PhoneStatus", "Name", "Nick",
// "PublicUserInfo", "SetUserInfo", "USER_DETAIL", "AvailableService",
// "SetProxyReceiver", "ChineseWallTrueOrFalse" and "ChineseWallPossibleIds". They
// change the cache's records on the receive thread and tell the windows through the
// observer hub or by posting.
#include "net/presence_replies.h"
#include "net/info_barrier_checks.h"

#include <vector>

#include "common/broadcaster.h"
#include "common/call_reservations.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/toast_notification.h"
#include "common/user_display_names.h"
#include "common/window_handles.h"
#include "net/directory_messages.h"
#include "net/directory_reply_helpers.h"
#include "net/directory_reply_state.h"
#include "net/net_messages.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

CBroadCaster& Hub() { return GETSINGLE(CBroadCaster); }

// The same id can sit in several folders, so the result may hold several records, or none. They
// are the cache's own records, to be read through Field and changed through Change.
std::vector<User*> FolderEntries(const CString& id) {
  std::vector<User*> entries;
  ReplyDirectory().FindUsersById(id, entries);
  return entries;
}

// The record of the three maps, in the order organisation, common, agency groups.
User* MapRecord(const CString& id) {
  DirectoryCache& directory = ReplyDirectory();
  if (User* user = directory.FindUserInMap(id)) return user;
  if (User* user = directory.FindCommonGroupMember(id)) return user;
  return directory.FindAgencyGroupMember(id);
}

// The folder entries with the id, then the organisation record: the order in which
// the per-record changes are made and told.
std::vector<User*> FolderEntriesThenMapRecord(const CString& id) {
  std::vector<User*> records = FolderEntries(id);
  if (User* user = ReplyDirectory().FindUserInMap(id)) records.push_back(user);
  return records;
}

// Gives a single record, or null when neither place has the id. Handlers that must reach all the
// folder copies use FolderEntriesThenMapRecord instead.
User* MapRecordElseFirstFolderEntry(const CString& id) {
  if (User* user = ReplyDirectory().FindUserInMap(id)) return user;
  const std::vector<User*> entries = FolderEntries(id);
  return entries.empty() ? nullptr : entries.front();
}

template <typename Edit>
void Change(User* user, Edit edit) {
  ReplyDirectory().Update(user, edit);
}

// Copies the value while the read lock is held, so the caller can compare it after the lock is
// gone. The member pointer picks the field, as in Field(user, &User::status).
CString Field(User* user, CString User::*member) {
  auto read = ReplyDirectory().ReadLock();
  return user->*member;
}

void QueueChangeUser(User* user) {
  const HWND usersTab = GetUsersTabWindow();
  if (usersTab != 0) Hub().QueueStatusChangeW(UM_CHANGE_USER, user, usersTab);
}

// For info "Kim#Manager#Sales" this gives "Kim Manager", with the format "[NAME]" just "Kim", and
// in the site 11 edition "Kim#Manager". Splitting yields at least one piece even for an empty
// text, so fields[0] exists; with a single field site 11 gets an empty name and the others that
// field.
CString LoginDisplayName(const CString& info) {
  const CStringArray fields = info.split('#');
  if (IsSite11Edition()) return fields.size() < 2 ? CString() : fields[0] + "#" + fields[1];
  const CString format = DirectoryReplyState::Instance().Switches().nameDisplayFormat;
  if (format == "[NAME]" || fields.size() < 2) return fields[0];
  return fields[0] + " " + fields[1];
}

// Takes a user id and a status code. The map record is compared first, then the session's own
// status, the folder entries, the login toast and the hub follow in that order.
void OnIcon(CProcessor& p, const CStringArray& args) {
  if (args.size() != 2) return;
  const CString& id = args[0];
  const CString& code = args[1];
  if (ReplyDirectory().FindUser(id) == nullptr) return;
  if (User* record = MapRecord(id)) {
    // A repeat of the code the map record already holds ends the whole handler, so neither the
    // folder entries nor the hub see it.
    if (Field(record, &User::status) == code) return;
    Change(record, [&](User& u) { u.status = code; });
    if (IsSite11Edition() && (code == "2" || code == "3")) {
      // The last field is not the code itself: code "2" sends "1" and code "3" sends "2".
      p.SendRelay("REQUEST_ABSENT_MSG\t%s\t%s\t%s", id, GetMyUserId(), code == "2" ? "1" : "2");
    }
  }
  const bool own = IsSameUserId(id);
  if (own) {
    SetMyStatus(code.toInt());
    PostPlain(p.MainWindow(), UM_MY_STATUS_CHANGED, 0, 0);
  }
  bool login = false;
  CString notice;
  CString displayName;
  for (User* entry : FolderEntries(id)) {
    // Read before the entry is overwritten below, since only a step from "0" to "1" counts as a
    // login; from "2" to "1" there is no toast. As the test runs over folder entries, a user in no
    // folder never raises one.
    if (Field(entry, &User::status) == "0" && code == "1") {
      login = true;
      displayName = LoginDisplayName(Field(entry, &User::info));
      notice = Text("ST_LOGIN_NOTIFY_MESSAGE", u"[USERNAME]님이 로그인했습니다");
      notice.replace("[USERNAME]", displayName);
    }
    Change(entry, [&](User& u) { u.status = code; });
  }
  // One toast however many folders hold the buddy.
  if (login && !own && !notice.isEmpty()) {
    // The buddy is the sender: the buddy rule and the photo look for the id.
    PostToastNotification(TOAST_LOGIN, notice, id, id, displayName, CString(), CString(), 0, 0, 0);
  }
  // Queued after the map record and the folder entries have the new code, so a window that reads
  // the cache on this message finds it there.
  Hub().QueueStatusChange(UM_USER_ICON, id, code);
}

// Tells the hub even when the value is the same as before, while the MobileIcon handler below
// tells just the users tab and skips records that already hold the value.
void OnMobileIcnBroadcast(CProcessor&, const CStringArray& args) {
  if (args.size() != 2) return;
  const CString& id = args[0];
  if (ReplyDirectory().FindUser(id) == nullptr) return;
  if (User* record = MapRecord(id)) Change(record, [&](User& u) { u.mobileStatus = args[1]; });
  const std::vector<User*> entries = FolderEntries(id);
  if (!entries.empty()) Change(entries.front(), [&](User& u) { u.mobileStatus = args[1]; });
  Hub().QueueStatusChange(UM_USER_MOBILE_ICON, id, args[1]);
}

void OnMobileIconForUsersTab(CProcessor&, const CStringArray& args) {
  if (args.size() != 2) return;
  for (User* user : FolderEntriesThenMapRecord(args[0])) {
    if (Field(user, &User::mobileStatus) == args[1]) continue;
    Change(user, [&](User& u) { u.mobileStatus = args[1]; });
    QueueChangeUser(user);
  }
}

// Answers from the session's status, which OnIcon sets for the own id, and not from a cache
// record.
void OnGetIcon(CProcessor& p, const CStringArray&) { p.Send("setIcon\t%s\t%d", GetMyUserId(), GetMyStatus()); }

void TellCallPossible(const CString& id) {
  const CString reserved = GetCallReservation(id);
  // Only the reservation states "2" and "3" lead to a toast; with another state nothing is shown
  // and the reservation stays.
  if (reserved != "2" && reserved != "3") return;
  CString text = Text("ST_CALL_POSSIBLE_MESSAGE", u"예약하신 [USERNAME]님과의 전화가 가능합니다.");
  if (User* user = ReplyDirectory().FindUser(id)) {
    const CStringArray fields = Field(user, &User::info).split('#');
    if (fields.size() >= 2) text.replace("[USERNAME]", fields[0] + " " + fields[1]);
  }
  PostToastNotification(TOAST_CALL_POSSIBLE, text, id, id, CString(), CString(), CString(), 0, 0, 0);
  // Removed once the toast is posted, so one reservation is answered by one toast, even if the
  // line comes again.
  RemoveCallReservation(id);
}

void OnPhoneStatusOfUser(const CString& id, const CString& state) {
  DirectoryReplyState& memory = DirectoryReplyState::Instance();
  const CString line = id + "\t" + state;
  // Only the very last line is remembered. After "kim 1", "lee 1" a second "kim 1" passes this
  // test, and the comparison for each record below then keeps it from being told again.
  if (line == memory.lastPhoneLine) return;
  // A line for a user not held yet is not remembered: the same line once the record
  // has come must still be taken.
  if (ReplyDirectory().FindUser(id) == nullptr) return;
  memory.lastPhoneLine = line;
  // Stands before the loop so that a reservation is answered even when the records already hold
  // the state "1".
  if (memory.Switches().callReservation && state == "1") TellCallPossible(id);
  for (User* user : FolderEntriesThenMapRecord(id)) {
    if (Field(user, &User::phoneStatus) == state) continue;
    Change(user, [&](User& u) { u.phoneStatus = state; });
    QueueChangeUser(user);
  }
}

// Keeps the characters '0' to '9' only: "02-123-4567" gives "021234567".
CString Digits(const CString& text) {
  CString digits;
  for (const QChar c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// Sets the state of one of a user's three telephones. The number is looked for in the fields 22,
// 23 and 24 of the user's information, which stand for phoneStatus, phoneStatus2 and phoneStatus3;
// no match means no change. Only the stored number is reduced to digits, so the one from the
// server must come as plain digits.
void OnPhoneStatusOfNumber(const CString& id, const CString& state, const CString& number) {
  const std::vector<User*> entries = FolderEntries(id);
  User* source = !entries.empty() ? entries.front() : ReplyDirectory().FindUserInMap(id);
  if (source == nullptr) return;
  const CString info = Field(source, &User::info);
  CString User::*target = nullptr;
  CString User::*const targets[3] = {&User::phoneStatus, &User::phoneStatus2, &User::phoneStatus3};
  // Stops at the first match, so when two fields hold the same number the lower one is used. If
  // field 23 is "02-123-4567" and the line brings "021234567", phoneStatus2 is the target. An
  // empty field is passed over, or it would match an empty number.
  for (int i = 0; i < 3 && target == nullptr; ++i) {
    const CString phone = Digits(RecordField(info, 22 + i));
    if (!phone.isEmpty() && phone == number) target = targets[i];
  }
  if (target == nullptr) return;
  // The target was chosen from one record, but it is written to each folder entry and to the
  // organisation record, so the copies agree.
  for (User* user : FolderEntriesThenMapRecord(id)) {
    Change(user, [&](User& u) { u.*target = state; });
    QueueChangeUser(user);
  }
}

void OnPhoneStatus(CProcessor&, const CStringArray& args) {
  if (args.size() == 2) {
    OnPhoneStatusOfUser(args[0], args[1]);
  } else if (args.size() >= 3) {
    OnPhoneStatusOfNumber(args[0], args[1], args[2]);
  }
}

// The signed-in user's own record: the session's values, not a cache record.
void OnName(CProcessor& p, const CStringArray& args) {
  if (args.size() < 2) return;
  ApplyNameRecord(args[1]);
  // Sent after the record has been applied, so the session's values are in place before the answer
  // to this can come.
  p.SendString("timeRequest");
}

void OnNick(CProcessor&, const CStringArray& args) {
  if (args.size() != 2) return;
  const bool own = IsSameUserId(args[0]);
  if (own) SetMyNickname(args[1]);
  // The record keeps its nickname: the trees that show it apply the change.
  User* user = ReplyDirectory().FindUser(args[0]);
  // The own nickname is told even when the record already has it, since the session's value was
  // just set; for others an equal nickname is not told again.
  if (user != nullptr && (own || Field(user, &User::nickname) != args[1])) {
    Hub().QueueStatusChange(UM_USER_NICKNAME, args[0], args[1]);
  }
}

void OnPublicUserInfo(CProcessor&, const CStringArray& args) {
  if (args.size() != 2) return;
  // Done before the record is looked up, so the session's value is right even when the cache has
  // no record of the own user.
  if (IsSameUserId(args[0])) SetMyInfoPublic(args[1].toInt());
  User* user = MapRecordElseFirstFolderEntry(args[0]);
  if (user == nullptr) return;
  const int value = args[1].toInt();
  bool changed = false;
  // The old value is compared inside the edit, before it is overwritten, and "changed" is read
  // right after Change, so the edit must have run by then. The tooltip depends on the flag and is
  // therefore rebuilt in the same step.
  Change(user, [&](User& u) {
    changed = u.infoPublic != value;
    u.infoPublic = value;
    u.tooltip = BuildUserTooltip(u.id, u.info, value != 0);
  });
  if (changed) Hub().QueueStatusChange(UM_USER_PUBLIC, args[0], args[1]);
}

// Shared by SetUserInfo and SetProxyReceiver. The information and the tooltip made from it change
// in one edit, so the two stay in step in each record.
void SetInformationOf(const CString& id, const CString& info) {
  for (User* user : FolderEntriesThenMapRecord(id)) {
    Change(user, [&](User& u) {
      u.tooltip = BuildUserTooltip(id, info, true);
      u.info = info;
    });
    QueueChangeUser(user);
  }
}

void OnSetUserInfo(CProcessor&, const CStringArray& args) {
  if (args.size() < 2) return;
  SetInformationOf(args[0], args[1]);
}

void OnUserDetail(CProcessor&, const CStringArray& args) {
  if (args.size() < 9) return;
  DirectoryCache& directory = ReplyDirectory();
  User values;
  User* existing = directory.FindUserInMap(args[0]);
  if (existing != nullptr) {
    auto read = directory.ReadLock();
    // Starts from a copy of the held record, so whatever FillUserFromLine does not set keeps its
    // value; a user not held yet starts from an empty record.
    values = *existing;
  }
  FillUserFromLine(values, args, false);
  if (existing != nullptr) {
    // Assigns into the existing record instead of replacing it, so pointers to that record still
    // lead to the current values.
    directory.Update(existing, [&](User& u) { u = values; });
  } else {
    directory.PutUser(values);
  }
  const DirectoryReplyServices services = DirectoryReplyState::Instance().Services();
  // Called after the record is stored, because the window is given only the id and must look the
  // rest up.
  if (services.showUserDetailWindow) services.showUserDetailWindow(args[0]);
}

void OnAvailableService(CProcessor&, const CStringArray& args) {
  if (args.size() < 3) return;
  User* user = MapRecordElseFirstFolderEntry(args[0]);
  if (user == nullptr) return;
  Change(user, [&](User& u) {
    // Text that is no number becomes 0. A line with three arguments leaves remoteAvailability as
    // it was.
    u.talkAvailability = static_cast<std::int16_t>(args[1].toInt());
    u.messageAvailability = static_cast<std::int16_t>(args[2].toInt());
    if (args.size() >= 4) u.remoteAvailability = static_cast<std::int16_t>(args[3].toInt());
  });
}

void OnSetProxyReceiver(CProcessor& p, const CStringArray& args) {
  if (args.size() < 3) return;
  // On success the arguments are the result word, the user id and the new information; otherwise
  // the records stay untouched and the main window shows a notice.
  if (args[0] != "SUCCESS") {
    PostOwnedText(p.MainWindow(), UM_NOTICE_TEXT, "대리수신자 지정에 실패하였습니다.\r\n다시 시도해주세요.");
    return;
  }
  SetInformationOf(args[1], args[2]);
}

void OnChineseWallAnswer(CProcessor&, const CStringArray& args) {
  if (args.size() != 1) return;
  // The answer goes two ways: into the value that GetInfoBarrierAnswer reads, and to
  // TakeInfoBarrierAnswer. Only the exact text "true" allows; any other text counts as refused.
  DirectoryReplyState::Instance().barrierAnswer.store(args[0] == "true" ? 2 : 0);
  TakeInfoBarrierAnswer(args[0] == "true");
}

void OnChineseWallPossibleIds(CProcessor& p, const CStringArray& args) {
  if (args.size() != 2) return;
  // Ownership goes along with the message, so the main window has to take the object over when it
  // handles it.
  qv::PostOwned(p.MainWindow(), UM_INFO_BARRIER_IDS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{args[0], args[1]}));
}

}  // namespace

int GetInfoBarrierAnswer() { return DirectoryReplyState::Instance().barrierAnswer.load(); }
// An answer that is not set back would be taken for the answer to the next question, because the
// value itself does not say which question it belongs to.
void ResetInfoBarrierAnswer() { DirectoryReplyState::Instance().barrierAnswer.store(-1); }

// Registering fills the processor's table, so this has to run again whenever the table has been
// emptied. "MobileICN" and "MobileIcon" are two different words with different handlers.
void RegisterPresenceReplies(CProcessor& p) {
  p.RegisterHandler("Icon", OnIcon);
  p.RegisterHandler("MobileICN", OnMobileIcnBroadcast);
  p.RegisterHandler("MobileIcon", OnMobileIconForUsersTab);
  p.RegisterHandler("getIcon", OnGetIcon);
  p.RegisterHandler("PhoneStatus", OnPhoneStatus);
  p.RegisterHandler("Name", OnName);
  p.RegisterHandler("Nick", OnNick);
  p.RegisterHandler("PublicUserInfo", OnPublicUserInfo);
  p.RegisterHandler("SetUserInfo", OnSetUserInfo);
  p.RegisterHandler("USER_DETAIL", OnUserDetail);
  p.RegisterHandler("AvailableService", OnAvailableService);
  p.RegisterHandler("SetProxyReceiver", OnSetProxyReceiver);
  p.RegisterHandler("ChineseWallTrueOrFalse", OnChineseWallAnswer);
  p.RegisterHandler("ChineseWallPossibleIds", OnChineseWallPossibleIds);
}
