// The delete-all steps of the note boxes and the settings page's first question.
#include "notes/box/delete_all_notes.h"

#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"

namespace {

bool PushCountOn() { return IsMobilePushCountOn(); }
bool TotalCountMode() { return Switches().notifyTotalCount.load() == 2; }
bool MobileOn() { return Switches().useMobile.load() != 0; }

}  // namespace

int UnreadRemovedByDeleteAll(bool alarms) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The alarms' count is the store's, beside the delete it counts for.
  if (alarms) return store.CountUnreadAlarmsDeleteAllRemoves();
  if (Switches().useMessageBox.load() == 0) return store.GetUnreadCount(CString(), true, false, false);
  CStringTable rows;
  const CString sql = "SELECT COUNT(*) FROM tblMessage WHERE cRead<>'Y' AND cIsSend='N' AND "
                      "(sBookMark IS NULL OR sBookMark<>'Y') AND sOwnerId=?";
  if (!store.Database().QueryBound(sql, {GetMyUserId()}, rows) || rows.GetSize() == 0) return 0;
  return rows.GetCell(0, 0).toInt();
}

void DeleteAllSentNotes() { CDBEmulator::GetInstance().DeleteAllMessages(false); }

// Badge values are taken before the store changes: they count what the deletion removes.
void DeleteAllAlarmsWithRecords() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  if (PushCountOn() && TotalCountMode()) processor.RequestBadgeCount(QString::number(UnreadRemovedByDeleteAll(true)));
  if (MobileOn()) {
    CString latest;
    store.GetLatestAlarmDate(latest);
    processor.SendDeleteAllAlarms(GetMyUserId(), latest);
  }
  store.DeleteAllAlarms();
}

void DeleteAllReceivedNotesWithRecords() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  if (PushCountOn()) processor.RequestBadgeCount(QString::number(UnreadRemovedByDeleteAll(false)));
  if (MobileOn()) {
    CString latest;
    store.GetLatestMessageDate(latest, 1);
    processor.SendDeleteAllMessages(GetMyUserId(), latest);
  }
  store.DeleteAllMessages(true);
}

void DeleteAllNoteBoxes() {
  DeleteAllSentNotes();
  DeleteAllAlarmsWithRecords();
  DeleteAllReceivedNotesWithRecords();
}

void DeleteAllNotesConfirm(HWND parent, HWND notifyTarget) {
  const CString text = CResourceMgr::GetInstance().GetString(
      "ST_MESSAGE_DELETE_ALL_MESSAGE",
      QStringLiteral(u"쪽지함에 알림 / 수신함 / 발신함 데이터가 모두 삭제됩니다.\n삭제하시겠습니까?"));
  ShowConfirmBox(text, parent, {QString::fromLatin1(kDeleteAllNotesReply)}, notifyTarget, CString(), CString());
}
