#include "app/autostart.h"

#include <QDir>
#include <QSaveFile>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "platform/known_folders.h"

namespace {

CString AppName() {
  return ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

// The entry names the program by its own path, so no shell ever reads it.
QByteArray EntryText() {
  QString exec = GetProgramFolder() + "QuorvexDesk";
  exec.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\"")).replace('`', QStringLiteral("\\`"))
      .replace('$', QStringLiteral("\\$"));
  return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nX-GNOME-Autostart-enabled=true\n")
      .arg(AppName(), exec)
      .toUtf8();
}

}  // namespace

CString AutostartEntryPath() { return qv::RoamingAppDataFolder() + "/autostart/" + AppName() + ".desktop"; }

bool AutostartEntryExists() { return QFile::exists(AutostartEntryPath()); }

void CreateAutostartEntry() {
  if (AutostartEntryExists()) return;
  QDir().mkpath(qv::RoamingAppDataFolder() + "/autostart");
  QSaveFile file(AutostartEntryPath());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(EntryText());
  file.commit();
}

void RemoveAutostartEntry() { QFile::remove(AutostartEntryPath()); }

void SetAutoRunShortcutByConfig() {
  if (ReadSetting("BASE", "AUTORUN", CString(), CString()) == QLatin1String("True")) {
    CreateAutostartEntry();
  } else {
    RemoveAutostartEntry();
  }
}

void CreateDefaultStartupShortcut() {
  CreateAutostartEntry();
  WriteConfigTable("DEFAULT_START_UP", "Y");
}
