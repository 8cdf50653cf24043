#include "common/installed_extras.h"

#include <QDir>
#include <QFile>

#include "common/browser_open.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "platform/window/shell.h"

void OpenManual() {
  const CString link = ReadIniCached("LOGINVIEW", "MANUAL_LINK", "Client.ini", CString());
  const QString folder = qv::NativePath(GetProgramFolder());
  if (link == QLatin1String("<HELP>") && QDir(folder + "help").exists()) {
    qv::OpenPath(GetProgramFolder() + "help\\messenger_html\\index.html");
    return;
  }
  OpenUrlAsync(ReadConfigTable("MANUAL"));
}

void ForceFullUpdate() {
  QFile::remove(qv::NativePath(GetProgramFolder() + "FileVersionInfo.txt"));
  RequestProgramRestart();
}
