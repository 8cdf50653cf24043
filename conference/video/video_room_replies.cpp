#include "conference/video/video_room_replies.h"

#include "common/debug_log.h"
#include "common/session_state.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kRoomRowFields = 9;
const QLatin1String kYes("Y");

}  // namespace

CVideoRoomReplies::CVideoRoomReplies(CPublicVideoRooms& publicRooms, VideoReplyOutlets outlets)
    : publicRooms_(publicRooms), outlets_(std::move(outlets)) {}

void CVideoRoomReplies::Handle(const CString& word, const CStringArray& fields) {
  const qsizetype n = fields.size();
  if (word == QLatin1String("ready")) {
    OnReady();
  } else if ((word == QLatin1String("RoomInfo") || word == QLatin1String("RoomChange")) && n == kRoomRowFields) {
    StoreRoomRow(fields);
    outlets_.reload();
  } else if (word == QLatin1String("RoomBackupEnd")) {
    RequestIncompleteRoomInfo();
  } else if (word == QLatin1String("RoomInfoEnd")) {
    outlets_.reload();
  } else if (word == QLatin1String("RoomFinish") && n == 3) {
    FinishRoom(fields);
    outlets_.reload();
  } else if (word == QLatin1String("PublicRoomList") && n == kRoomRowFields) {
    AddPublicRoom(fields);
  } else if (word == QLatin1String("AddPublicRoom") && n == kRoomRowFields) {
    AddPublicRoom(fields);
    outlets_.reload();
  } else if (word == QLatin1String("RemovePublicRoom") && n == 1) {
    publicRooms_.Remove(fields[0]);
    outlets_.reload();
  }
}

void CVideoRoomReplies::OnReady() {
  publicRooms_.Clear();
  if (CDBEmulator::GetInstance().CountMcuRooms() > 0) {
    RequestIncompleteRoomInfo();
  } else {
    outlets_.send(QStringLiteral("RoomList\t%1\f").arg(GetMyUserId()));
  }
}

void CVideoRoomReplies::RequestIncompleteRoomInfo() {
  CStringArray ids;
  CDBEmulator::GetInstance().SelectIncompleteMcuRoomIds(ids);
  if (ids.isEmpty()) {
    outlets_.reload();
    return;
  }
  CString line = QStringLiteral("RoomInfo");
  for (const CString& id : ids) line += QLatin1Char('\t') + id;
  outlets_.send(line + QLatin1Char('\f'));
}

// A running room has no size yet ("0"); a negative size is stored as "-1".
void CVideoRoomReplies::StoreRoomRow(const CStringArray& row) {
  const bool running = row[6] == kYes;
  CDBEmulator::GetInstance().SaveMcuRoom(row[0], row[1], row[5], row[3], row[2], row[8] == kYes, row[4].toInt(),
                                         static_cast<std::uint64_t>(row[7].toLongLong()), running);
}

void CVideoRoomReplies::FinishRoom(const CStringArray& fields) {
  WriteDebugLog(QStringLiteral("RoomFinish"));
  CDBEmulator::GetInstance().UpdateMcuRoom(fields[0], fields[2].toInt(),
                                           static_cast<std::uint64_t>(fields[1].toLongLong()));
}

void CVideoRoomReplies::AddPublicRoom(const CStringArray& row) {
  const VideoRoomName name = SplitVideoRoomName(row[1]);
  PublicVideoRoom room;
  room.roomCode = row[0];
  room.typeCode = row[5];
  room.name = name.name;
  room.creatorName = row[2];
  room.joinerCount = row[4].toInt();
  room.createTime = row[3];
  room.secretCode = name.secretCode;
  room.record = row[8] == kYes;
  publicRooms_.Add(room);
}
