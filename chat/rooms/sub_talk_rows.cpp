// The rows of the chat page for one search mode: which rooms are listed, in which
// order, with which texts; and whether the rows on show can be updated in place
// (which keeps the scroll position and the pictures). Runs on the page's worker.
#include <QThread>

#include "chat/rooms/sub_talk_view.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "net/signin_values.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

namespace {


RoomTitleRules CurrentTitleRules() {
  RoomTitleRules rules;
  rules.style = qv::SiteProfile().Get(&SiteProfileValues::roomNameMode);
  rules.site11 = IsSite11Edition();
  rules.method = ReadIniCached("TALK", "TALK_USER_PRESENTATION_METHOD", "Client.ini", "NAME");
  rules.own = OwnMemberIds::Current();
  return rules;
}

// One state of the room: the store may be changing it meanwhile.
RoomRowValues ValuesOf(const CRoomInfo& room) {
  return room.ReadTogether([](const CRoomInfo::Held& r) {
    RoomRowValues v;
    v.roomId = r.GetRoomId();
    v.roomName = r.GetRoomName();
    v.picturePath = r.GetPicturePath();
    v.userIds = r.GetUserIds();
    v.userNames = r.GetUserNames();
    v.lastContent = r.GetLastTalkContent();
    v.lastDate = r.GetLastTalkDate();
    v.unread = CountText(r.GetUnreadCount());
    v.deleted = r.IsDeleted() ? QStringLiteral("Y") : QStringLiteral("N");
    v.notify = r.IsNotify() ? QStringLiteral("Y") : QStringLiteral("N");
    return v;
  });
}

// Rooms without a last line are not listed, but for large group rooms.
bool IsListable(const RoomRowValues& room) { return !room.lastDate.isEmpty() || IsLargeGroupRoomId(room.roomId); }

// The mode of each search-kind bit.
int ModeOfKindBit(int bit) {
  switch (bit) {
    case 8: return kSearchAll;
    case 1: return kSearchRoomName;
    case 2: return kSearchParticipant;
    case 4: return kSearchContent;
    default: return -1;
  }
}

}  // namespace

// The mode follows the kind the chosen item stands for, so that a site offering only
// some of the kinds still searches the one the user picked.
int CSubTalkView::SearchModeOf(const CString& kindText) const {
  for (qsizetype i = 0; i < kindItems_.size(); ++i)
    if (kindItems_[i] == kindText && i < static_cast<qsizetype>(kindBits_.size())) return ModeOfKindBit(kindBits_[i]);
  return -1;
}

bool CSubTalkView::KeepsBuilding() const { return !stop_ && IsSignedInFlag(); }

std::vector<RoomRowValues> CSubTalkView::MatchingModelRooms(int mode, const CString& keyword) const {
  std::vector<CRoomInfo*> rooms;
  CRoomInfoMgr::GetInstance().CopyTo(rooms);
  const RoomTitleRules rules = CurrentTitleRules();
  std::vector<RoomRowValues> matching;
  matching.reserve(rooms.size());
  for (const CRoomInfo* room : rooms) {
    if (!KeepsBuilding()) break;
    RoomRowValues values = ValuesOf(*room);
    if (!IsListable(values)) continue;
    if (!keyword.isEmpty()) {
      const CString text = mode == kSearchRoomName
                               ? BuildRoomTitle(values.roomName, values.userIds, values.userNames, rules)
                               : OtherMemberNames(values.userIds, values.userNames);
      if (!text.contains(keyword, Qt::CaseSensitive)) continue;
    }
    matching.push_back(std::move(values));
  }
  return matching;
}

bool CSubTalkView::IsSearchOutdated(int mode, const CString& keyword) const {
  if (mode != kSearchRoomName && mode != kSearchParticipant) return false;
  std::vector<CRoomInfo*> rooms;
  CRoomInfoMgr::GetInstance().CopyTo(rooms);
  CStringArray expected;
  for (const CRoomInfo* room : rooms) {
    const RoomRowValues values = ValuesOf(*room);
    if (!IsListable(values)) continue;
    if (!keyword.isEmpty()) {
      CString text = values.userNames;
      if (mode == kSearchRoomName && !values.roomName.isEmpty()) text = values.roomName;
      if (!text.contains(keyword, Qt::CaseSensitive)) continue;
    }
    expected << values.roomId;
  }
  return expected != const_cast<CRoomList&>(list_).RoomIdsInOrder();
}

void CSubTalkView::BuildRoomRows(int mode, const CString& keyword) {
  bool forced = false;
  if (mode != lastMode_) {
    list_.ClearRoomRows();
    lastMode_ = mode;
    forced = true;
  }
  searchActive_ = !keyword.isEmpty();
  if (mode == kSearchAll || IsSite11Edition()) {
    BuildAllKinds(keyword);
  } else if (mode == kSearchContent) {
    list_.ClearRoomRows();
    CStringTable rows;
    if (CDBEmulator::GetInstance().SearchRoomsByContent(keyword, rows)) BuildFromRows(rows);
  } else {
    BuildFromModel(mode, keyword, forced);
  }
  // The cleared rows the new list did not need.
  list_.ReleaseSpareRows();
}

void CSubTalkView::BuildFromModel(int mode, const CString& keyword, bool forced) {
  std::vector<RoomRowValues> rooms = MatchingModelRooms(mode, keyword);
  const RoomTitleRules rules = CurrentTitleRules();
  // The cheap count first: the full order check only when the counts agree.
  const bool rebuild = forced || static_cast<int>(rooms.size()) != list_.GetRowCount() ||
                       IsSearchOutdated(mode, keyword);
  if (rebuild) {
    list_.ClearRoomRows();
    // A new list goes in at once, under one row lock.
    CRoomList::RowBatch added = list_.StartRoomRows(rooms.size());
    for (RoomRowValues& room : rooms) {
      if (!KeepsBuilding()) return;
      list_.AddToRoomRows(added, MakeRoomRowCells(std::move(room), rules));
    }
    if (!added.empty()) list_.AppendRoomRows(std::move(added));
  } else {
    for (size_t k = 0; k < rooms.size(); ++k) {
      if (!KeepsBuilding()) return;
      RoomRowCells cells = MakeRoomRowCells(std::move(rooms[k]), rules);
      cells.cells[kRoomCellContent] = MaskClobKeyText(cells.cells[kRoomCellContent]);
      list_.UpdateRoomRowInPlace(static_cast<int>(k), cells);
    }
  }
  list_.RequestRedraw(FALSE);
}

void CSubTalkView::BuildFromRows(const CStringTable& rows) {
  const RoomTitleRules rules = CurrentTitleRules();
  for (int r = 0; r < rows.GetSize(); ++r) {
    if (!KeepsBuilding()) return;
    CStringArray record;
    rows.GetRow(r, record);
    const RoomRowValues values = RoomValuesFromRecord(record);
    if (!IsListable(values)) continue;
    list_.AddRoomRow(-1, MakeRoomRowCells(values, rules));
  }
  list_.RequestRedraw(FALSE);
}

void CSubTalkView::BuildAllKinds(const CString& keyword) {
  list_.ClearRoomRows();
  CStringTable rows;
  CDBEmulator::GetInstance().SearchRooms(rows, QStringLiteral("%ALLITEM%"), keyword);
  if (!keyword.isEmpty() && rows.GetSize() == 0) ::PostMessage(GetSafeHwnd(), UM_TALK_NO_SEARCH_RESULT, 0, 0);
  BuildFromRows(rows);
  {
    std::lock_guard<std::mutex> guard(requestLock_);
    keptSearchText_ = keyword;
  }
  list_.SetFilterKeyword(keyword);
  ::PostMessage(GetSafeHwnd(), UM_TALK_EMPTY_SEARCH_BOX, 0, 0);
}
