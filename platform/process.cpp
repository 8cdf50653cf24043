#include "platform/process.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

bool OwnedByThisUser(const QString& procEntry) {
  struct stat st {};
  return ::stat(QFile::encodeName(procEntry).constData(), &st) == 0 && st.st_uid == ::getuid();
}

// The program's file name: the file the process runs, else the first word of its
// command line (a kernel thread or a process that has ended has neither).
QString ProgramFileName(const QString& procEntry) {
  QString target = QFile::symLinkTarget(procEntry + QStringLiteral("/exe"));
  if (target.endsWith(QLatin1String(" (deleted)"))) target.chop(10);
  if (!target.isEmpty()) return QFileInfo(target).fileName();
  QFile cmdline(procEntry + QStringLiteral("/cmdline"));
  if (!cmdline.open(QIODevice::ReadOnly)) return QString();
  const QByteArray first = cmdline.read(4096).split('\0').value(0);
  return QFileInfo(QString::fromLocal8Bit(first)).fileName();
}

}  // namespace

std::vector<RunningProcess> UserProcesses() {
  std::vector<RunningProcess> processes;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool numeric = false;
    const qint64 pid = entry.toLongLong(&numeric);
    if (!numeric || pid <= 0) continue;
    const QString path = QStringLiteral("/proc/") + entry;
    if (!OwnedByThisUser(path)) continue;
    const QString name = ProgramFileName(path);
    if (!name.isEmpty()) processes.push_back({pid, name});
  }
  std::sort(processes.begin(), processes.end(),
            [](const RunningProcess& a, const RunningProcess& b) { return a.pid < b.pid; });
  return processes;
}

bool EndProcessNow(qint64 pid) {
  if (pid <= 0 || !OwnedByThisUser(QStringLiteral("/proc/%1").arg(pid))) return false;
  return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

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
