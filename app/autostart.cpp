#include "app/autostart.h"

#include "common/settings_reader.h"

void SetAutoRunShortcutByConfig() {
  SetAutoRunShortcut(ReadSetting("BASE", "AUTORUN", CString(), CString()) == QLatin1String("True"));
}
