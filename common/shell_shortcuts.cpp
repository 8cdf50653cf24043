#include "common/shell_shortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "platform/known_folders.h"
#include "platform/path_util.h"
#include "platform/window/shell.h"

namespace {

// A name becomes one file name: it can never reach another folder.
CString ShortcutFileName(const CString& name) {
  CString cut = name.left(kShortcutNameChars);
  cut.replace('/', '_');
  if (cut == QLatin1String(".") || cut == QLatin1String("..")) cut.replace('.', '_');
  return cut;
}

// A program's own picture lies beside it as <program>.png; none for other targets.
CString IconOf(const CString& program) {
  const CString picture = program + ".png";
  return QFileInfo(picture).isFile() ? picture : program;
}

qv::DesktopEntry StartupEntry() {
  qv::DesktopEntry entry;
  entry.name = GetApplicationName();
  entry.comment = GetApplicationName();
  entry.program = qv::NativePath(GetProgramFolder() + "Launcher");
  entry.icon = IconOf(entry.program);
  return entry;
}

}  // namespace

CString CreateShortcut(const CString& target, const CString& name, const CString& arguments,
                       const CString& description, const CString& folder) {
  CString place = folder;
  if (place.isEmpty()) {
    place = GetShortcutFolder();
    CreateFolderPath(place);
  }
  const CString path = qv::JoinPath(qv::NativePath(place), ShortcutFileName(name) + ".desktop");
  QFile::remove(path);
  qv::DesktopEntry entry;
  entry.name = name;
  entry.comment = description;
  entry.program = target;
  if (!arguments.isEmpty()) entry.arguments = QStringList{arguments};
  entry.icon = IconOf(qv::NativePath(target));
  return qv::CreateDesktopShortcut(path, entry) ? path : CString();
}

CString StartupShortcutPath() {
  return qv::RoamingAppDataFolder() + "/autostart/" + ShortcutFileName(GetApplicationName()) + ".desktop";
}

bool StartupShortcutExists() { return QFile::exists(StartupShortcutPath()); }

void SetAutoRunShortcut(bool on) {
  if (!on) {
    QFile::remove(StartupShortcutPath());
    return;
  }
  if (StartupShortcutExists()) return;
  QDir().mkpath(qv::RoamingAppDataFolder() + "/autostart");
  qv::CreateDesktopShortcut(StartupShortcutPath(), StartupEntry());
}

void SetAutoRunShortcutByConfig() {
  SetAutoRunShortcut(ReadSetting("BASE", "AUTORUN", CString(), CString()) == QLatin1String("True"));
}

void CreateDefaultStartupShortcut() {
  SetAutoRunShortcut(true);
  WriteConfigTable("DEFAULT_START_UP", "Y");
}

void SyncAutoRunSetting() {
  if (StartupShortcutExists()) {
    SetAutoRunShortcut(true);
    WriteSetting("BASE", "AUTORUN", "True");
  } else {
    WriteSetting("BASE", "AUTORUN", "False");
  }
}
