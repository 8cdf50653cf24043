// Room ids made from member lists, member lists in their stored form, and the text
// that names the members who have not read a line.
#include <algorithm>
#include <optional>
#include <vector>

#include "common/id_list.h"
#include "common/identifiers.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_display_names.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/store_reads.h"

namespace {

CString OwnId() { return StripIdSuffix(GetMyUserId()); }

CString NameSeparator() { return qv::SiteValues().Get(&SiteEditionValues::nameSeparator); }

// The id cut before the device marker when the marker stands after the first place.
CString CutAtMarker(const CString& id) {
  const int marker = id.indexOf(kFixedIdMarker);
  return marker > 0 ? id.left(marker) : id;
}

CString CutAtHash(const CString& name) {
  // A '#' in first place leaves the name whole, so the cut never turns a name into an empty text.
  const int hash = name.indexOf(QLatin1Char('#'));
  return hash > 0 ? name.left(hash) : name;
}

}  // namespace

// Ids are compared without their suffix, so one user listed twice counts once. Two users get the
// same id whichever comes first: "bob","amy" and "amy","bob" both give "amy_bob". Any count other
// than one or two gets a new UUID, so calling again with the same group yields a different id;
// groupKind matters only there.
CString CStoreReads::MakeRoomId(const CStringArray& memberIds, bool groupKind) {
  CStringArray distinct;
  for (const CString& id : memberIds) {
    const CString stripped = StripIdSuffix(id);
    if (!distinct.contains(stripped)) distinct << stripped;
  }
  if (distinct.size() == 1) return OwnId();
  if (distinct.size() == 2) {
    const CString& a = distinct[0];
    const CString& b = distinct[1];
    return a < b ? a + "_" + b : b + "_" + a;
  }
  return (groupKind ? QStringLiteral("GROUP_ZEZO_") : QStringLiteral("GROUP_")) + NewUuidString();
}

// Rewrites both lists and both texts so that place n in each belongs to the same member. Ids
// "b","a","b" with names "Bo","Al","Cy", none of them the user's own, become "a,b" and "Al,Bo".
void CStoreReads::NormalizeMemberList(CStringArray& ids, CStringArray& names, CString& idText, CString& nameText) {
  std::vector<std::pair<CString, CString>> taken;
  const CString me = OwnId();
  for (int i = 0; i < ids.size(); ++i) {
    const CString id = StripIdSuffix(ids[i]);
    // The first occurrence wins; the name at a later duplicate's place is dropped with it.
    if (std::any_of(taken.begin(), taken.end(), [&](const auto& pair) { return pair.first == id; })) continue;
    // The user's own name comes from the own record, not the caller's list; a names list that is
    // too short gives an empty name.
    const CString name = id == me ? FormatPositionField(GetMyNameRecord(), NameSeparator()) : names.value(i);
    taken.emplace_back(id, name);
  }
  // Ordinal: upper case before lower case, equal ids keep their order.
  std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The lists are input as well as output, so they are emptied only now that taken holds the
  // pairs.
  ids.clear();
  names.clear();
  idText.clear();
  nameText.clear();
  for (const auto& [id, name] : taken) {
    // The id text decides for both: a name may be empty, and testing nameText would then lose a
    // comma and shift the later names.
    if (!idText.isEmpty()) {
      idText += ",";
      nameText += ",";
    }
    idText += id;
    nameText += name;
    ids << id;
    names << name;
  }
}

// Returns the entry as it is spelled in the list, marker included, or the user's id without its
// marker when no entry matches.
CString CStoreReads::GetMyIdInMemberList(const CString& memberList) {
  const CString me = CutAtMarker(GetMyUserId());
  for (const CString& piece : memberList.split(QLatin1Char(','))) {
    if (CutAtMarker(piece) == me) return piece;
  }
  return me;
}

CString CStoreReads::GetExistingRoomId(const CString& roomId, const CString& /*memberIds*/) {
  if (roomId.isEmpty() || CRoomInfoMgr::GetInstance().FindRoom(roomId) == nullptr) return {};
  return roomId;
}

CString CStoreReads::GetRoomUserIds(const CString& roomId) {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  return room ? room->GetUserIds() : CString();
}

CString CStoreReads::BuildUnreadNamesText(const CString& roomId, const CString& unreadList, int maximum) {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr) return {};
  const CString memberIdText = room->GetUserIds();
  if (memberIdText.isEmpty()) return {};
  CStringArray unread, memberIds, memberNames;
  SplitByChar(CountBracketItemsToList(unreadList), unread, QLatin1Char(','));
  SplitByChar(memberIdText, memberIds, QLatin1Char(','));
  SplitByChar(room->GetUserNames(), memberNames, QLatin1Char(','));
  if (IsSite11Edition()) {
    // Cut in place, so each name keeps the index of its member id.
    for (CString& name : memberNames) name = CutAtHash(name);
  }
  CString text;
  auto addLine = [&text](const CString& line) { text += (text.isEmpty() ? CString() : CString("\n")) + line; };
  int listed = 0, others = 0;
  for (const CString& id : unread) {
    if (listed < maximum) {
      const int j = memberIds.indexOf(id);
      if (j >= 0) {
        // A member without a name at its place is shown by its id.
        addLine(j < memberNames.size() && !memberNames[j].isEmpty() ? memberNames[j] : id);
        ++listed;
        continue;
      }
    }
    // Reached by ids that are not room members and by all ids once the maximum is listed; an id
    // the directory doesn't know is counted, not shown.
    const std::optional<User> user = Store().Directory().CopyUser(id);
    if (user && listed < maximum) {
      addLine(IsSite11Edition() ? CutAtHash(user->info) : FormatPositionField(user->info, NameSeparator()));
      ++listed;
    } else {
      ++others;
    }
  }
  if (listed == 0 && others > 0) return QStringLiteral("%1 명").arg(others);
  if (listed > 0 && others > 0) {
    // Only the ids not named are counted: five unread members with a maximum of 3 give three lines
    // and a count of 2.
    CString more = IsSite11Edition() ? QStringLiteral("\n\r\n..외 [COUNT]명") : QStringLiteral("\n외 [COUNT] 명");
    text += more.replace(QLatin1String("[COUNT]"), QString::number(others));
  }
  return text;
}
