#include "storage/chinese_wall.h"

#include "common/settings_reader.h"
#include "storage/db_emulator.h"

int IsChineseWallCleared(const CString& userId, int serviceKind, int passValue) {
  (void)serviceKind;
  if (ReadConfigTable(QStringLiteral("CHINESS_WALL")) != QLatin1String("Y")) return 1;
  return CDBEmulator::GetInstance().GetUserTalkAvailability(userId) == passValue ? 1 : 0;
}
