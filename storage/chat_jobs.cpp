// The chat store's jobs on the store's job thread.
#include "storage/db_emulator.h"

void CDBEmulator::RegisterChatJobs() {
  SetComplexJobHandler("InsertChatWithThread", [this](const CStringArray& a) {
    InsertChatWithThread(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], 0);
  });
  SetComplexJobHandler("ReadCompleteChatUnderDateWithThread",
                       [this](const CStringArray& a) { ReadCompleteChatUnderDate(a); });
  SetComplexJobHandler("ResetRoomInfo", [this](const CStringArray& a) { ResetRoomInfo(a[0] == QLatin1String("Y")); });
  SetComplexJobHandler("SetRoomInfo", [this](const CStringArray& a) { SetRoomInfo(a[0], a[1], a[2]); });
  SetComplexJobHandler("ReservedEndInThread", [this](const CStringArray&) { ReservedEnd(); });
}
