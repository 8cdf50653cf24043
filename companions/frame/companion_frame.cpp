#include "companions/frame/companion_frame.h"

#include <QFileInfo>
#include <string>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "platform/process.h"
#include "platform/window/window_api.h"

namespace companion {

namespace {

QString WithoutExeSuffix(QString name) {
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
  return name;
}

}  // namespace

void LoadCompanionSettings() {
  LoadSiteCode();
  SetSite11Edition(IsSite("SITE11"));
}

CString ProgramFolderPath() {
  CString folder = GetProgramFolder();
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

CString LauncherClassName() {
  return ReadInstalledClientIni("SETTING", "LAUNCHER_CLASS_NAME", "Quorvex7_Launcher_CLASS");
}

CString MainWindowClassName() { return ReadInstalledClientIni("SETTING", "CLASS_MAIN_WND", "Quorvex7_MainWnd"); }

bool WindowClassExists(const CString& className) { return FindWindow(className) != 0; }

LRESULT SendClientRequest(HWND client, UINT_PTR code, const CString& text) {
  std::u16string bytes(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
  COPYDATASTRUCT data;
  data.dwData = code;
  data.cbData = static_cast<DWORD>((bytes.size() + 1) * 2);
  data.lpData = bytes.data();
  return ::SendMessage(client, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

LRESULT SendClientRequestWithoutData(HWND client, UINT_PTR code) {
  COPYDATASTRUCT data;
  data.dwData = code;
  data.cbData = 0;
  data.lpData = nullptr;
  return ::SendMessage(client, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

CString CommandLineOf(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

bool FindProcessByExeName(const QString& name) {
  const QString wanted = WithoutExeSuffix(name);
  for (const qv::RunningProcess& process : qv::UserProcesses()) {
    if (WithoutExeSuffix(process.fileName).compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

CString ProductDataFolder() { return GetProductDataFolder(); }

CString RunRecordPath() { return ProductDataFolder() + "/runInfo.dat"; }

bool StartBackgroundServiceIfIdle() {
  const QString name = QString::fromLatin1(kBackgroundServiceName);
  if (FindProcessByExeName(name)) return false;
  const CString program = ProgramFolderPath() + "/" + name;
  if (!QFileInfo(program).isFile()) return false;
  return qv::StartProgram(program, {QStringLiteral("-i")}, ProgramFolderPath());
}

}  // namespace companion
