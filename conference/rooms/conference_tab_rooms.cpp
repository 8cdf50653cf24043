/*
 * Brings rooms from two sources to the tabs: a server record opens or raises a chat window, and
 * rows of the local database become list rows. CStoredRoomPages remembers how far the database has
 * been read, so a list that was emptied needs Restart; LoadNext alone would go on from the old
 * position.
 */
#include "conference/rooms/conference_tab_rooms.h"

#include "common/conference_messages.h"
#include "common/text_convert.h"
#include "conference/rooms/conference_window_open.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

// Ids and names of a stored receivers text ("id\name" entries by "/"); entries
// without a backslash are skipped.
void SplitReceivers(const CString& receivers, CString& ids, CString& names) {
  CStringArray idList, nameList;
  // "u1\A/x/u2\B" gives the ids "u1,u2" and the names "A,B". Skipping "x" in both lists keeps each
  // id beside its name.
  for (const CString& entry : receivers.split(QLatin1Char('/'))) {
    const qsizetype mark = entry.indexOf(QLatin1Char('\\'));
    if (mark < 0) continue;
    idList << entry.left(mark);
    nameList << entry.mid(mark + 1);
  }
  ids = idList.join(QLatin1Char(','));
  names = nameList.join(QLatin1Char(','));
}

}  // namespace

void OpenServerConferenceRoom(const CONFERENCE_ROOM_PARAM& room) {
  if (const HWND open = RaiseConferenceWindow(room.sRoomId)) {
    // The texts are copied into an object the window takes over, since the post is handled after
    // this call has returned.
    qv::PostOwned(open, UM_CONFERENCE_MEMBERS,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{room.sMemberIds, room.sMemberNames}));
    return;
  }
  ConferenceWindowOpen open;
  open.roomId = room.sRoomId;
  open.memberIds = room.sMemberIds;
  open.memberNames = room.sMemberNames;
  open.subject = room.sSubject;
  open.content = room.sContent;
  open.memberLimit = room.nMaxUsers;
  OpenConferenceWindow(open);
}

int AddStoredConferenceRooms(CConferenceList& list, int offset) {
  CStringTable rows;
  CDBEmulator::GetInstance().SelectConferenceRooms(rows, offset, kStoredRoomPage, CString(), CString(), CString());
  for (int row = 0; row < rows.GetSize(); ++row) {
    CString ids, names;
    SplitReceivers(rows.GetCell(row, 6), ids, names);
    // Stored rows count as visited and carry a member limit of 0.
    list.AddRoom(-1, rows.GetCell(row, 4), rows.GetCell(row, 2), names, rows.GetCell(row, 3),
                 rows.GetCell(row, 7) == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"),
                 QStringLiteral("Y"), rows.GetCell(row, 0), ids, rows.GetCell(row, 5), rows.GetCell(row, 1), 0);
  }
  list.RequestRedraw(FALSE);
  return rows.GetSize();
}

void CStoredRoomPages::Restart(CConferenceList& list) {
  loaded_ = 0;
  endReached_ = false;
  LoadNext(list);
}

void CStoredRoomPages::LoadNext(CConferenceList& list) {
  if (endReached_) return;
  const int read = AddStoredConferenceRooms(list, loaded_);
  loaded_ += read;
  // With 24 rooms the reads give 10, 10 and 4, and the 4 ends it. With exactly 20, a third read of
  // 0 does.
  if (read < kStoredRoomPage) endReached_ = true;
}
