// The chat store's jobs on the store's job thread.
#include "storage/database_interface.h"
#include "storage/db_emulator.h"

void CDBEmulator::RegisterChatJobs() {
  SetComplexJobHandler("InsertChatWithThread", [this](const CStringArray& a) {
    InsertChatWithThread(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], 0);
  });
  // A burst of received lines is stored in one transaction, whose rooms and read marks
  // are written once at its end. A transaction that is already open (a stored-delivery
  // batch) makes BEGIN fail; that one is left alone and its lines write as they come.
  SetComplexJobRunBrackets(
      "InsertChatWithThread",
      [this] {
        if (!db_.BeginTransaction()) return false;
        BeginRunRoomWrites();
        return true;
      },
      [this] {
        FlushRunRoomWrites();
        db_.EndTransaction();
      });
  SetComplexJobHandler("ReadCompleteChatUnderDateWithThread",
                       [this](const CStringArray& a) { ReadCompleteChatUnderDate(a); });
  SetComplexJobHandler("SaveReadCompleteWithThread",
                       [this](const CStringArray& a) { SaveReadComplete(a[0], a[1], a[2], 0); });
  SetComplexJobHandler("ResetRoomInfo", [this](const CStringArray& a) { ResetRoomInfo(a[0] == QLatin1String("Y")); });
  SetComplexJobHandler("SetRoomInfo", [this](const CStringArray& a) { SetRoomInfo(a[0], a[1], a[2]); });
  SetComplexJobHandler("ReservedEndInThread", [this](const CStringArray&) { ReservedEnd(); });
  SetComplexJobHandler("RewriteChatLineWithThread", [this](const CStringArray& a) { RewriteChatLine(a[0], a[1], a[2]); });
  SetComplexJobHandler("DeleteChatLineWithThread",
                       [this](const CStringArray& a) { DeleteChatContent(a[0], a[1], false); });
}
