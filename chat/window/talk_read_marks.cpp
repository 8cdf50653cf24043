/*
 * Decides for each line read, and once when a room opens, whether a read mark is kept waiting,
 * stored, sent, or both stored and sent. The choice depends on the read-complete level, the room's
 * kind, the mobile badge setting and whether sending is allowed. Each mark id joins the user's id
 * and a fresh time key, and the same id is used for the sent and the stored mark.
 */
#include "chat/window/talk_read_marks.h"

#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "common/session_state.h"
#include "common/time_key.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/talk_record.h"

namespace {

const QString kReadComplete = QStringLiteral("[READ_COMPLETE]");

}  // namespace

void TalkReadMarks::SendReceipt(const TalkRoomIdentity& room, const CString& markId, const CString& date,
                                bool toSelf) const {
  CProcessor& processor = CProcessor::GetInstance();
  if (toSelf) {
    processor.SendRoomNotify(markId, GetMyUserId(), GetMyName(), room.id, date, kReadComplete);
  } else {
    processor.SendRoomNotify(markId, room.memberIds, room.memberNames, room.id, date, kReadComplete);
  }
}

void TalkReadMarks::StoreReadMark(const TalkRoomIdentity& room, const CString& markId) const {
  CDBEmulator::GetInstance().SaveReadCompleteNow(markId, room.id, room.OwnMemberEntry(), CString(), CString());
}

void TalkReadMarks::ReadIncomingLine(const TalkRoomIdentity& room, const TALK_RECORD& line, bool inFront,
                                     bool maySend) {
  const CString timeKey = MakeTimeKey(18);
  const CString markId = GetMyUserId() + "_" + timeKey;
  // Nothing is sent or stored for a line behind other windows; only its mark id is kept in
  // pending.
  if (!inFront) {
    pending << markId;
    return;
  }
  if (!maySend) {
    StoreReadMark(room, markId);
    return;
  }
  const int level = TalkReadCompleteLevel();
  const bool badge = IsMobilePushCountOn();
  // With the badge on, the mark is stored before any receipt is sent; otherwise it is stored last.
  // Either way it is stored exactly once.
  if (badge) {
    if (level == 3) CProcessor::GetInstance().RequestBadgeCount(QStringLiteral("1"));
    StoreReadMark(room, markId);
  }
  if (level >= 2) {
    if (room.SendsReceiptsToSelfOnly()) {
      // In a room that answers to the user alone, the receipt also needs this option switched on.
      if (TalkViewSwitches().Get(&TalkViewOptions::selfReadReceipts)) SendReceipt(room, markId, line.talkDate, true);
    } else if (level == 2) {
      CProcessor::GetInstance().SendRoomNotify(markId, line.talkerId, line.talkerName, room.id, line.talkDate,
                                               kReadComplete);
    } else {
      SendReceipt(room, markId, line.talkDate, false);
    }
  }
  if (!badge) StoreReadMark(room, markId);
}

void TalkReadMarks::SendOnOpen(const TalkRoomIdentity& room, bool maySend) {
  if (room.conference) return;
  const CString timeKey = MakeTimeKey(18);
  const CString markId = GetMyUserId() + "_" + timeKey;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CRoomInfo* stored = CRoomInfoMgr::GetInstance().FindRoom(room.id);
  // Read before the reset below, because the badge request needs the old count. An unknown room
  // counts as 0 and ends here.
  const int unread = stored != nullptr ? stored->GetUnreadCount() : 0;
  if (unread < 1) return;
  const bool badge = IsMobilePushCountOn();
  if (badge) CProcessor::GetInstance().RequestBadgeCount(QString::number(unread));
  // The count is cleared even when sending is not allowed.
  store.ResetRoomUnreadCount(room.id);
  if (!maySend) return;
  const int level = TalkReadCompleteLevel();
  if (level == 1) {
    StoreReadMark(room, markId);
    return;
  }
  const bool selfOnly = room.SendsReceiptsToSelfOnly();
  // The receipt covers the newest line even when the sender's clock runs ahead of ours
  // (as on activation): dated now by our clock it would leave that line unread.
  const CString date =
      stored != nullptr && stored->GetLastTalkDate() > timeKey ? stored->GetLastTalkDate() : timeKey;
  // Only with the badge on does a self-only room get its receipt here, sent to the user; without
  // it such a room just stores the mark.
  if (badge) {
    StoreReadMark(room, markId);
    SendReceipt(room, markId, date, selfOnly);
    return;
  }
  if (!selfOnly) SendReceipt(room, markId, date, false);
  StoreReadMark(room, markId);
}
