#include "platform/process.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QSysInfo>

#include "platform/path_util.h"

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

namespace qv {
namespace {

// The client names programs and folders with backslashes.
QString SystemPath(const QString& path) { return QDir::cleanPath(NativePath(path)); }

QByteArray MacBytes(const QString& hardwareAddress) {
  QByteArray bytes;
  for (const QString& pair : hardwareAddress.split(u':', Qt::SkipEmptyParts)) {
    bool ok = false;
    const uint value = pair.toUInt(&ok, 16);
    if (!ok || value > 0xFF) return {};
    bytes.append(static_cast<char>(value));
  }
  return bytes;
}

QStringList Ipv4Addresses(const QNetworkInterface& adapter) {
  QStringList addresses;
  for (const QNetworkAddressEntry& entry : adapter.addressEntries())
    if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) addresses.append(entry.ip().toString());
  return addresses;
}

}  // namespace

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder, qint64* pid) {
  if (program.isEmpty()) return false;
  QProcess process;
  process.setProgram(SystemPath(program));
  process.setArguments(arguments);
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(SystemPath(workingFolder));
  return process.startDetached(pid);
}

QString ComputerName() {
  const QString host = QSysInfo::machineHostName();
  const qsizetype dot = host.indexOf(u'.');
  return dot > 0 ? host.left(dot) : host;
}

QString UserName() {
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name) return QString::fromLocal8Bit(entry->pw_name);
  return qEnvironmentVariable("USER");
}

std::vector<NetworkAdapter> NetworkAdapters() {
  std::vector<NetworkAdapter> adapters;
  for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
    if (adapter.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
    adapters.push_back({adapter.name(), MacBytes(adapter.hardwareAddress()), Ipv4Addresses(adapter)});
  }
  return adapters;
}

}  // namespace qv
