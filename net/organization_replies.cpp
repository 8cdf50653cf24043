// "Part", "User", "OrganizationEnd", "MyFolder", "MyFolderEnd", "MyFolderReset",
// "COMMON_GROUP", "AGENCY_GROUP", "BUDDYLIST", "PartPositions", the department-name
// replies and "PartAvailableResponse". They run on the receive thread, the only
// writer of the cache's records.
#include "net/organization_replies.h"

#include <algorithm>
#include <json/json.h>

#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/position_table.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/window_handles.h"
#include "net/asking_windows.h"
#include "net/directory_messages.h"
#include "net/directory_reply_helpers.h"
#include "net/directory_reply_state.h"
#include "net/pending_group_action.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/window_post.h"
#include "net/window_send.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

// Takes the directory lines and group replies into the cache and passes pointers to the cached
// records to the requesting window. During a whole-tree load, arriving nodes queue their ids in
// pendingNodeIds, and each end line or group reply asks for the next one; when the queue is empty
// and the replies match the requests, FinishLoad closes the load. The request flags, the queue and
// the reply counters are the state the handlers share. Positions, department names and buddy lists
// are separate, single replies.
constexpr int kWholeTreeLoad = 2;
constexpr int kOwnPartLoad = 8;
constexpr int kSomethingArrived = 0x10;

HWND ReplyWindow(const CProcessor& p) { return p.GetOrganizationRequests().requestingWindow; }

// The message carries the bare pointer, so the record has to stay in place until the window has
// handled it. This is why known records are updated and not replaced.
void PostRecord(HWND window, UINT message, const void* record) {
  if (window != 0) PostPlain(window, message, reinterpret_cast<WPARAM>(record), 0);
}

// Client.ini [CLIENT] TOOLTIP_HIDE_EMPTY_VALUE: "label:value" lines without a value go.
CString WithoutEmptyTooltipLines(const CString& tooltip) {
  CStringArray lines = tooltip.split('\n');
  // Runs backwards so that a removal does not shift the lines still to be checked. "Phone: " goes,
  // because only blanks follow the colon; a line without a colon stays.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    const CStringArray pieces = lines[i].split(':');
    if (pieces.size() >= 2 && CString(pieces[1]).remove(' ').isEmpty()) lines.removeAt(i);
  }
  return lines.join('\n');
}

// The caller has checked for the five fixed fields. The later ones are optional, and those the
// line lacks stay at their defaults.
Part PartFromLine(const CStringArray& args) {
  Part part;
  part.id = args[0];
  part.parentId = args[1];
  part.name = args[2];
  part.order = args[3];
  part.code = args[4];
  if (args.size() > 5) {
    QByteArray bytes = CStringToMultiByte(args[5], true);
    part.lineText5 = UrlDecodeToCString(bytes);
  }
  if (args.size() > 6) part.lineText6 = args[6];
  if (args.size() > 7) part.lineText7 = args[7];
  if (args.size() > 8) part.lineText8 = args[8];
  if (args.size() > 9) {
    part.tooltip = args[9];
    if (ReadIniCached("CLIENT", "TOOLTIP_HIDE_EMPTY_VALUE", "Client.ini", "N") == "Y") {
      part.tooltip = WithoutEmptyTooltipLines(part.tooltip);
    }
  }
  return part;
}

// A node that arrived during a whole-tree load has its children asked for in turn.
void NoteArrivedNode(CProcessor& p, Part& part) {
  // Marks that the load brought something, which also makes the flags non-zero for the end check.
  // Call it before the record is stored: it sets childrenLoaded in the values passed in, and these
  // are copied to the cache afterwards.
  p.organizationRequestFlags |= kSomethingArrived;
  if ((p.organizationRequestFlags & kWholeTreeLoad) != 0) {
    // Set when the children are queued, not when they arrive.
    part.childrenLoaded = 1;
    p.pendingNodeIds.append(part.id);
  }
}

// The record of the map updated in place (the windows' pointers stay valid) or made.
template <typename Record, typename Find, typename Put, typename Fill>
Record* PutRecord(DirectoryCache& directory, const CString& id, Find find, Put put, Fill fill) {
  // Changes to a known record go through directory.Update, not straight through the pointer. A new
  // one is filled first and then put, so the cache does not hold it half filled.
  if (Record* existing = find(id)) {
    directory.Update(existing, fill);
    return existing;
  }
  Record made;
  fill(made);
  return put(made);
}

void OnPart(CProcessor& p, const CStringArray& args) {
  if (args.size() < 5) return;
  // A hidden department is dropped before it is noted, so it is neither cached nor shown, and a
  // whole-tree load does not ask for its children.
  if (IsHiddenId(args[0])) return;
  DirectoryCache& directory = ReplyDirectory();
  Part values = PartFromLine(args);
  NoteArrivedNode(p, values);
  Part* part = PutRecord<Part>(
      directory, values.id, [&](const CString& id) { return directory.FindPart(id); },
      [&](const Part& made) { return directory.PutPart(made); },
      [&](Part& r) {
        r.id = values.id;
        r.parentId = values.parentId;
        r.name = values.name;
        r.order = values.order;
        r.code = values.code;
        r.text6.clear();
        r.lineText5 = values.lineText5;
        r.lineText6 = values.lineText6;
        r.lineText7 = values.lineText7;
        r.lineText8 = values.lineText8;
        // A line without a tooltip field keeps the tooltip already cached, unlike the other
        // optional texts, which are overwritten even when absent.
        if (args.size() > 9) r.tooltip = values.tooltip;
        // The mark is only ever raised here. A later line outside a whole-tree load does not make
        // loaded children look missing.
        if (values.childrenLoaded != 0) r.childrenLoaded = 1;
      });
  PostRecord(ReplyWindow(p), UM_ORG_PART, part);
}

// Lists by hand what a line may change in the cached record; fields not named here keep their
// value. A new field filled by FillUserFromLine must be added, or it reaches neither updated nor
// newly made records, since PutRecord uses this copy for both.
void CopyUserLineFields(User& to, const User& from) {
  to.id = from.id;
  to.partId = from.partId;
  to.status = from.status;
  to.info = from.info;
  to.order = from.order;
  to.extra = from.extra;
  to.nickname = from.nickname;
  to.mobileStatus = from.mobileStatus;
  to.phoneStatus = from.phoneStatus;
  to.phoneStatus2 = from.phoneStatus2;
  to.phoneStatus3 = from.phoneStatus3;
  to.text11 = from.text11;
  to.infoPublic = from.infoPublic;
  to.tooltip = from.tooltip;
}

// Fills the map's record of a "User"-shaped line (made when the map has none) and
// returns it.
User* PutUserFromLine(const CStringArray& args, bool fullWidthCommas) {
  DirectoryCache& directory = ReplyDirectory();
  User values;
  if (User* existing = directory.FindUserInMap(args[0])) {
    // The lock ends with this block, before PutRecord updates the same record. Starting from the
    // cached values keeps whatever the line does not set.
    auto read = directory.ReadLock();
    values = *existing;
  }
  FillUserFromLine(values, args, fullWidthCommas);
  return PutRecord<User>(
      directory, values.id, [&](const CString& id) { return directory.FindUserInMap(id); },
      [&](const User& made) { return directory.PutUser(made); },
      [&](User& r) { CopyUserLineFields(r, values); });
}

void OnUser(CProcessor& p, const CStringArray& args) {
  if (args.size() < 9) return;
  if (IsHiddenId(args[0])) return;
  User* user = PutUserFromLine(args, true);
  PostRecord(ReplyWindow(p), UM_ORG_USER, user);
  TellWindowsWaitingForUser(user->id, user);
}

// The end of a load: the own department's tells the main window, any other the tree.
// The load's state ends before the tree is told: a window that starts the next load as
// the message arrives had its new load's flags cleared under it, and that load stopped
// after its first department.
void FinishLoad(CProcessor& p, UINT doneMessage, const CString& groupKey) {
  // Kept in a local because the shared flags are cleared before the done message, which still
  // carries them.
  const int flags = p.organizationRequestFlags;
  if ((flags & kOwnPartLoad) != 0) {
    SendPlain(p.MainWindow(), UM_OWN_PART_LOADED, 0, 0);
    p.organizationRequestFlags = 0;
    PendingGroupAction::Instance().End();
    return;
  }
  CString target = DirectoryReplyState::Instance().TakeTargetText();
  // For a group load the key goes in front: key "G1" and target "T5" are posted as "G1||T5".
  // Without a key the target is posted alone.
  if (!groupKey.isEmpty()) target = groupKey + "||" + target;
  const HWND window = ReplyWindow(p);
  p.organizationRequestFlags = 0;
  PendingGroupAction::Instance().End();
  PostOwnedText(window, doneMessage, target, flags);
}

void OnOrganizationEnd(CProcessor& p, const CStringArray&) {
  DirectoryReplyState& state = DirectoryReplyState::Instance();
  ++state.subOrganizationEnds;
  // While nodes wait, each end line starts exactly one further request. The load is done only when
  // none wait, a load is running (flags not 0) and as many ends have come as requests were
  // counted.
  if (!p.pendingNodeIds.isEmpty()) {
    const CString next = p.pendingNodeIds.takeFirst();
    p.RequestSubOrganization(next, ReplyWindow(p));
  } else if (p.organizationRequestFlags != 0 &&
             state.subOrganizationEnds == p.GetOrganizationRequests().subOrganizationRequests) {
    FinishLoad(p, UM_ORG_LOAD_DONE, CString());
  }
  const HWND window = ReplyWindow(p);
  if (window != 0) PostPlain(window, UM_ORG_END, 0, 0);
  if (SessionConfig().vpn.load() != 0) p.Send("ICN\t%s\t%d", GetMyUserId(), 4);
}

void OnMyFolder(CProcessor& p, const CStringArray& args) {
  DirectoryCache& directory = ReplyDirectory();
  // Two line shapes share this word, told apart by length: 5 fields are a folder, 9 or more a
  // member. Other lengths are ignored. In a folder line the code comes before the name, unlike in
  // a "Part" line.
  if (args.size() == 5) {
    Part folder;
    folder.id = args[0];
    folder.parentId = args[1];
    folder.code = args[2];
    folder.name = args[3];
    folder.order = args[4];
    if (folder.id == "-1") SetMyFlagChar("1");
    if (GetSiteCode() == "SITE23" && folder.id == "-2") return;
    // Only the value "N" hides folder "1". The return comes before AddFolder, so the hidden folder
    // is not cached either.
    if (ReadIniCached("TREE", "SHOW_MY_FOLDER_IN_BUDDYLIST", "Client.ini", "[H]Y") == "N" && folder.id == "1") return;
    PostRecord(ReplyWindow(p), UM_FOLDER, directory.AddFolder(folder));
    return;
  }
  if (args.size() < 9) return;
  User member;
  // Filled from an empty record and not from the cached user, and handed to AddFolderUser without
  // looking for an earlier entry.
  FillUserFromLine(member, args, true);
  PostRecord(ReplyWindow(p), UM_FOLDER_USER, directory.AddFolderUser(member));
}

void OnMyFolderEnd(CProcessor& p, const CStringArray&) {
  // Posted behind the folder records it ends, so the page takes them all first. Never
  // sent: the receive thread must not wait on a busy interface thread, or every record
  // behind this line (chat lines among them) stays unacknowledged meanwhile.
  const HWND window = ReplyWindow(p);
  if (window != 0) PostPlain(window, UM_FOLDERS_END, 0, 0);
}

void OnMyFolderReset(CProcessor& p, const CStringArray&) {
  const HWND window = ReplyWindow(p);
  if (window != 0) PostPlain(window, UM_FOLDERS_RESET, 0, 0);
}

// Holds what differs between common and agency groups, so that one set of functions serves both.
// The two constants below fill it by position; the four messages have the same type, so swapping
// two of them would still compile.
struct GroupKind {
  DirectoryCache::Group group;
  const char* word;
  UINT groupMessage, memberMessage, doneMessage, endMessage;
  bool agency;
};

// A missing key or a value that is not a string gives an empty text: the JSON number 12 comes back
// empty, the string "12" as "12".
CString JsonText(const Json::Value& object, const char* key) {
  const Json::Value& value = object[key];
  return value.isString() ? Utf8ToCString(value.asString()) : CString();
}

void TakeGroups(CProcessor& p, const Json::Value& list, const GroupKind& kind) {
  DirectoryCache& directory = ReplyDirectory();
  const HWND window = ReplyWindow(p);
  // A list that is missing or not an array gives no rounds, so a reply may carry groups, members
  // or neither.
  for (Json::ArrayIndex n = 0; list.isArray() && n < list.size(); ++n) {
    const Json::Value& item = list[n];
    Part values;
    values.id = JsonText(item, "id");
    values.parentId = JsonText(item, "pid");
    values.name = JsonText(item, "title");
    // The position in the reply becomes the sort key. Zeros pad it to six digits so that text
    // order matches number order: "000002" sorts before "000010", where "2" would sort after "10".
    values.order = QString::asprintf("%06d", static_cast<int>(n));
    values.code = JsonText(item, "etcData");
    if (kind.agency) values.agencyName = JsonText(item, "agencyName");
    NoteArrivedNode(p, values);
    Part* existing =
        kind.agency ? directory.FindAgencyGroup(values.id) : directory.FindCommonGroup(values.id);
    Part* group = existing;
    if (existing != nullptr) {
      directory.Update(existing, [&](Part& r) {
        r.parentId = values.parentId;
        r.name = values.name;
        r.order = values.order;
        r.code = values.code;
        r.text6.clear();
        if (kind.agency) r.agencyName = values.agencyName;
        if (values.childrenLoaded != 0) r.childrenLoaded = 1;
      });
    } else {
      group = directory.PutPart(values, kind.group);
    }
    PostRecord(window, kind.groupMessage, group);
  }
}

void TakeMembers(CProcessor& p, const Json::Value& list, const GroupKind& kind) {
  DirectoryCache& directory = ReplyDirectory();
  const HWND window = ReplyWindow(p);
  for (Json::ArrayIndex n = 0; list.isArray() && n < list.size(); ++n) {
    const Json::Value& item = list[n];
    User values;
    values.id = JsonText(item, "id");
    values.partId = JsonText(item, "groupCode");
    values.status = JsonText(item, "icon");
    values.info = JsonText(item, "info");
    values.order = QString::asprintf("%06d", static_cast<int>(n));
    values.nickname = JsonText(item, "nickName");
    values.tooltip = BuildUserTooltip(values.id, values.info, true);
    // Looked up among this kind's own members, so a user's entry here is separate from the other
    // kind's.
    User* existing =
        kind.agency ? directory.FindAgencyGroupMember(values.id) : directory.FindCommonGroupMember(values.id);
    User* member = existing;
    if (existing != nullptr) {
      directory.Update(existing, [&](User& r) {
        r.partId = values.partId;
        r.status = values.status;
        r.info = values.info;
        r.order = values.order;
        // The reply has no values for these fields. They are cleared in a known record so that it
        // matches one newly made from the same reply.
        r.extra.clear();
        r.nickname = values.nickname;
        r.mobileStatus.clear();
        r.phoneStatus.clear();
        r.text11.clear();
        r.tooltip = values.tooltip;
      });
    } else {
      member = directory.PutUser(values, kind.group);
    }
    PostRecord(window, kind.memberMessage, member);
    TellWindowsWaitingForUser(values.id, member);
  }
}

void OnGroupReply(CProcessor& p, const CStringArray& args, const GroupKind& kind) {
  if (args.isEmpty()) return;
  Json::Value root;
  // A reply that cannot be parsed adds nothing but is still counted below; otherwise the counters
  // would never meet and the load would not end.
  if (ParseJsonText(args[0], root) && root.isObject()) {
    TakeGroups(p, root["group_list"], kind);
    TakeMembers(p, root["member_list"], kind);
  }
  DirectoryReplyState& state = DirectoryReplyState::Instance();
  int& received = kind.agency ? state.agencyReplies : state.commonReplies;
  ++received;
  const OrganizationRequests requests = p.GetOrganizationRequests();
  const int sent = kind.agency ? requests.agencyGroupRequests : requests.commonGroupRequests;
  // Traced for a first reply with groups A and B that have no groups below them: received 1, A is
  // asked for and sent becomes 2; received 2, B is asked for and sent becomes 3; received 3 equals
  // sent 3 with an empty queue, so the load finishes.
  if (!p.pendingNodeIds.isEmpty()) {
    const CString next = p.pendingNodeIds.takeFirst();
    p.UpdateOrganizationRequests([&](OrganizationRequests& r) {
      ++(kind.agency ? r.agencyGroupRequests : r.commonGroupRequests);
    });
    p.SendString(CString(kind.word) + "\t" + next);
  } else if (p.organizationRequestFlags != 0 && received == sent) {
    FinishLoad(p, kind.doneMessage, requests.groupKey);
  }
  const HWND window = ReplyWindow(p);
  if (window != 0) PostPlain(window, kind.endMessage, 0, 0);
}

const GroupKind kCommonGroups{DirectoryCache::Group::Common, "COMMON_GROUP", UM_COMMON_GROUP, UM_COMMON_MEMBER,
                              UM_COMMON_LOAD_DONE, UM_COMMON_GROUP_END, false};
const GroupKind kAgencyGroups{DirectoryCache::Group::Agency, "AGENCY_GROUP", UM_AGENCY_GROUP, UM_AGENCY_MEMBER,
                              UM_AGENCY_LOAD_DONE, UM_AGENCY_GROUP_END, true};

// Another user offers a buddy list: the main window asks the user.
void OnBuddyList(CProcessor& p, const CStringArray& args) {
  if (args.size() != 5) return;
  const CStringArray record = {"BUDDYLIST", args[1], args[2], args[3], args[4]};
  PostPlain(p.MainWindow(), UM_FLASH_WINDOW, 0, 0);
  CString question = Text("ST_RECEIVE_BUDDYLIST",
                          u"[POSITION] [USERNAME] 님으로부터 내목록을 수신하였습니다.\n추가하시겠습니까?");
  question.replace("[POSITION]", args[2]);
  question.replace("[USERNAME]", args[3]);
  // Question and record live on this function's stack and are passed by address, so the message
  // must be handled before the function returns. It is sent for that reason; posting it would
  // leave dangling pointers.
  SendPlain(p.MainWindow(), UM_PEER_REQUEST, reinterpret_cast<WPARAM>(&question), reinterpret_cast<LPARAM>(&record));
}

// Names sorted, names of one code merged with "|", the merged entries sorted again.
std::vector<POSITION_INFO> MergedPositions(const CStringArray& names, const CStringArray& codes) {
  // Both lists must be equally long, which OnPartPositions checks, since codes are read with the
  // index of the names. Entries with an empty name are left out.
  std::vector<POSITION_INFO> pairs;
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (!names[i].isEmpty()) pairs.push_back({names[i], codes[i]});
  }
  const auto byName = [](const POSITION_INFO& a, const POSITION_INFO& b) {
    return CompareTextEntries(a.name, b.name) < 0;
  };
  std::stable_sort(pairs.begin(), pairs.end(), byName);
  std::vector<POSITION_INFO> merged;
  for (const POSITION_INFO& pair : pairs) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const POSITION_INFO& m) { return m.code == pair.code; });
    if (same == merged.end()) {
      merged.push_back(pair);
    } else {
      same->name += "|" + pair.name;
    }
  }
  // Merging can break the order. Names A, A, B with codes 1, 2, 1 merge to "A|B" for code 1 and
  // "A" for code 2; the second sort puts "A" first.
  std::stable_sort(merged.begin(), merged.end(), byName);
  return merged;
}

void OnPartPositions(CProcessor& p, const CStringArray& args) {
  if (args.size() != 5) return;
  CStringArray names = args[3].split(',');
  CStringArray codes = args[4].split(',');
  // A single "null" stands for no positions. Both lists are emptied, so the length check passes
  // and an empty list is stored for the department.
  if (names.size() == 1 && names[0] == "null") {
    names.clear();
    codes.clear();
  }
  // Lists of different length cannot be paired. The reply is dropped, earlier positions stay and
  // the window is not told.
  if (names.size() != codes.size()) return;
  const std::vector<POSITION_INFO> positions = MergedPositions(names, codes);
  SetPartPositions(args[1], positions);
  // The trees look a department's positions up by "code|name", the key posted here.
  SetPartPositions(args[1] + "|" + args[2], positions);
  // Posted after both entries are set, so a window that looks the positions up on this message
  // finds the new ones.
  const HWND window = ReplyWindow(p);
  if (window != 0)
    qv::PostOwned(window, UM_PART_POSITIONS, std::make_unique<PartPositionsReady>(PartPositionsReady{args[1] + "|" + args[2], args[0]}));
}

// Goes to the users tab and not to the window that requested the tree. kind tells it which reply
// came: 0 for the two single-department words, 1 for "PartListResponse".
void PostPartName(const CStringArray& args, LPARAM kind) {
  if (args.size() != 1) return;
  const HWND view = GetUsersTabWindow();
  PostOwnedText(view, UM_PART_NAME, args[0], kind);
}

void OnPartAvailableResponse(CProcessor&, const CStringArray& args) {
  if (args.size() != 4) return;
  const HWND window = WindowFromText(args[3]);
  // A handle that no window of ours asked with is not addressed.
  if (!IsAskingWindow(AskKind::PartAvailable, window)) return;
  // toInt gives 0 for a text that is not a number.
  PostOwnedText(window, UM_PART_AVAILABLE, args[1], args[2].toInt());
}

}  // namespace

// Compares by character code, not by language rules, so "Z" sorts before "a". Only the sign of the
// result counts.
int CompareTextEntries(const CString& a, const CString& b) { return a.compare(b, Qt::CaseSensitive); }

void RegisterOrganizationReplies(CProcessor& p) {
  p.RegisterHandler("Part", OnPart);
  p.RegisterHandler("User", OnUser);
  p.RegisterHandler("OrganizationEnd", OnOrganizationEnd);
  p.RegisterHandler("MyFolder", OnMyFolder);
  p.RegisterHandler("MyFolderEnd", OnMyFolderEnd);
  p.RegisterHandler("MyFolderReset", OnMyFolderReset);
  // Both group words share one handler; the constant chosen here decides which counters, cache
  // group and messages are used.
  p.RegisterHandler("COMMON_GROUP", [](CProcessor& q, const CStringArray& a) { OnGroupReply(q, a, kCommonGroups); });
  p.RegisterHandler("AGENCY_GROUP", [](CProcessor& q, const CStringArray& a) { OnGroupReply(q, a, kAgencyGroups); });
  p.RegisterHandler("BUDDYLIST", OnBuddyList);
  p.RegisterHandler("PartPositions", OnPartPositions);
  p.RegisterHandler("MyPartResponse", [](CProcessor&, const CStringArray& a) { PostPartName(a, 0); });
  p.RegisterHandler("UserPartResponse", [](CProcessor&, const CStringArray& a) { PostPartName(a, 0); });
  p.RegisterHandler("PartListResponse", [](CProcessor&, const CStringArray& a) { PostPartName(a, 1); });
  p.RegisterHandler("PartAvailableResponse", OnPartAvailableResponse);
}
