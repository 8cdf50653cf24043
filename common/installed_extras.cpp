#include "common/installed_extras.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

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

CString LoadCompanyList() {
  QFile file(qv::NativePath(GetProgramFolder() + "CompanyList.txt"));
  if (!file.open(QIODevice::ReadOnly)) return CString();
  QStringDecoder decoder(QStringDecoder::Utf16LE);
  QString text = decoder.decode(file.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  return text;
}

void ForceFullUpdate() {
  QFile::remove(qv::NativePath(GetProgramFolder() + "FileVersionInfo.txt"));
  RequestProgramRestart();
}
