#include "notes/box/note_read_marking.h"

#include "common/id_list.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "net/outgoing_note.h"
#include "net/processor.h"
#include "notes/box/note_markup.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

class ProcessorReports : public INoteReadReports {
 public:
  void SendMessageRead(const CString& receivers, const CString& noteId) override {
    CProcessor::GetInstance().SendMessageRead(receivers, noteId);
  }
  void RequestBadgeCount(const CString& count) override { CProcessor::GetInstance().RequestBadgeCount(count); }
  void SendNote(const OutgoingNote& note) override { CProcessor::GetInstance().SendMessageFromPc(note); }
};

// Columns of the store's note rows.
constexpr int kAnyBox = 2;  // neither the received (1) nor the sent (0) box alone
constexpr int kSenderIdColumn = 1;
constexpr int kSenderNameColumn = 2;
constexpr int kReadColumn = 8;
constexpr int kReceiversColumn = 11;
constexpr int kAlertAllColumn = 17;

bool MyIdAmongReadNotifyReceivers(CDBEmulator& store, const CString& id) {
  CStringTable rows;
  if (!store.GetReadNotifyReceivers(rows, id)) return false;
  for (int row = 0; row < rows.GetSize(); ++row)
    if (IsSameUserId(rows.GetCell(row, 0), GetMyUserId())) return true;
  return false;
}

}  // namespace

INoteReadReports& ServerNoteReadReports() {
  static ProcessorReports reports;
  return reports;
}

void MarkNoteRead(const CString& id, int isAlarm, INoteReadReports& reports) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (isAlarm != 0) {
    store.SetAlarmRead(id, true);
    return;
  }
  CStringTable rows;
  store.SelectMessages(rows, kAnyBox, id, 0, 0, 1, CString(), CString(), 0, CString());
  if (rows.GetSize() == 0 || rows.GetCell(0, kReadColumn) != QLatin1String("N")) return;
  const CString senderId = rows.GetCell(0, kSenderIdColumn);
  CString receivers = senderId;
  if (Switches().useMobile.load() != 0) receivers += QLatin1Char(',') + GetMyUserId();
  if (rows.GetCell(0, kReceiversColumn).contains(GetMyUserId())) reports.SendMessageRead(receivers, id);
  store.SetMessageRead(id, 1);
  if (Switches().useServerDatabase.load() & SDB_MESSAGE)
    reports.RequestBadgeCount(QString::number(store.GetUnreadCount(CString(), false, false, false)));
  if (rows.GetCell(0, kAlertAllColumn) == QLatin1String("Y") || MyIdAmongReadNotifyReceivers(store, id))
    SendReadReceiptNote(id, senderId, rows.GetCell(0, kSenderNameColumn), reports);
  if (const HWND window = FindNoteWindowHandle(id)) ::SendMessage(window, UM_MARK_NOTE_READ, 0, 0);
}

void SendReadReceiptNote(const CString& id, const CString& senderId, const CString& senderName,
                         INoteReadReports& reports) {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (profile.readReceiptNote == 0) return;
  OutgoingNote note;
  note.deliveryIds = senderId;
  note.subject = MakeSizeInfo(profile.noteWindowMinWidth, profile.noteWindowMinHeight);
  note.noteId = QStringLiteral("SYSTEM_") + id;
  if (!senderId.isEmpty() || !senderName.isEmpty()) note.receivers = senderId + QLatin1Char('\\') + senderName;
  note.body = GetMyName() + QStringLiteral(u"님이 쪽지를 확인했습니다.");
  reports.SendNote(note);
}
