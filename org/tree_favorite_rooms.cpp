// CUTreeView: the favourite chat rooms, shown as the rows of the group "-1" from the
// local store's favourite rooms.
#include "common/session_state.h"
#include "net/server_database_commands.h"
#include "org/tree_view.h"
#include "storage/db_emulator.h"

namespace {

const CString kFavoriteGroup = QStringLiteral("-1");

CString WithoutSuffix(const CString& id) {
  const int mark = id.indexOf(QLatin1String("@^^@"));
  return mark < 0 ? id : id.left(mark);
}

// A room of two shows the other member, whatever its name; a later member that
// differs from the signed-in user wins when neither is him.
CString RoomTitle(const CString& name, const CString& memberIds, const CString& memberNames) {
  const CStringArray ids = memberIds.split(QLatin1Char(','));
  if (ids.size() == 2) {
    const CStringArray names = memberNames.split(QLatin1Char(','));
    const CString me = WithoutSuffix(GetMyUserId());
    CString other;
    for (qsizetype i = 0; i < ids.size(); ++i) {
      if (WithoutSuffix(ids[i]) != me && i < names.size()) other = names[i];
    }
    if (!other.isEmpty()) return other;
  }
  return name.isEmpty() ? memberNames : name;
}

}  // namespace

void CUTreeView::LoadFavoriteRooms() {
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    if (IsRoomRow(row)) removeItem(row);
  }
  std::erase_if(records_.users, [](const std::unique_ptr<User>& user) {
    return user->partId == kFavoriteGroup && user->status == kFavoriteGroup;
  });
  CStringTable rooms;
  ServerDatabaseStore().ListFavoriteRooms(rooms);
  for (int i = 0; i < rooms.GetSize(); ++i) {
    const CString roomId = rooms.GetCell(i, 0);
    const CString memberIds = rooms.GetCell(i, 2);
    const CString memberNames = rooms.GetCell(i, 3);
    AddUser(roomId, kFavoriteGroup, RoomTitle(rooms.GetCell(i, 1), memberIds, memberNames), QStringLiteral("0"),
            CString(), kFavoriteGroup, QStringLiteral("참여자 : %1").arg(memberNames), memberIds, memberNames,
            rooms.GetCell(i, 4), CString(), CString());
  }
  RequestRedraw(FALSE);
}
