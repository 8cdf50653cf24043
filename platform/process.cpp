/*
 * Answers questions about processes, the user and the network from Linux's own sources: /proc, the
 * user database and getifaddrs. UserProcesses and EndProcessNow share one ownership test on the
 * /proc entry, so a process is listed and ended under the same rule. Nothing is kept between
 * calls: each answer is a snapshot, and a listed process may have ended before its id is used.
 */
#include "platform/process.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <QDir>
#include <QProcess>
#include <QSysInfo>

#include "platform/path_util.h"

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

namespace qv {
namespace {

// The client names programs and folders with backslashes.
QString SystemPath(const QString& path) { return QDir::cleanPath(NativePath(path)); }

// The interface an address belongs to: IPv4 addresses may carry a label ("eth0:1")
// that starts with the interface's name.
QString InterfaceName(const char* entryName) {
  const QString name = QString::fromLocal8Bit(entryName);
  // Without a colon indexOf gives -1, and left(-1) returns the entire name.
  return name.left(name.indexOf(u':'));
}

QString DottedIpv4(const sockaddr* address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof(text));
  return QString::fromLatin1(text);
}

bool OwnedByThisUser(const QString& procEntry) {
  struct stat st {};
  // The stat fails once the process has gone, which counts as not owned.
  return ::stat(QFile::encodeName(procEntry).constData(), &st) == 0 && st.st_uid == ::getuid();
}

// The program's file name: the file the process runs, else the first word of its
// command line (a kernel thread or a process that has ended has neither).
QString ProgramFileName(const QString& procEntry) {
  QString target = QFile::symLinkTarget(procEntry + QStringLiteral("/exe"));
  // Linux adds this ten-character suffix to the link's target when the running program's file has
  // been removed.
  if (target.endsWith(QLatin1String(" (deleted)"))) target.chop(10);
  if (!target.isEmpty()) return QFileInfo(target).fileName();
  QFile cmdline(procEntry + QStringLiteral("/cmdline"));
  if (!cmdline.open(QIODevice::ReadOnly)) return QString();
  // The arguments are separated by NULs, so the first piece is the program as it was called; an
  // empty read gives an empty name.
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
    // /proc also holds folders that are no processes, such as "sys"; only numeric names are
    // process ids.
    if (!numeric || pid <= 0) continue;
    const QString path = QStringLiteral("/proc/") + entry;
    if (!OwnedByThisUser(path)) continue;
    const QString name = ProgramFileName(path);
    if (!name.isEmpty()) processes.push_back({pid, name});
  }
  // entryList sorts by name, which puts "10" before "9", so the ids are sorted again as numbers.
  std::sort(processes.begin(), processes.end(),
            [](const RunningProcess& a, const RunningProcess& b) { return a.pid < b.pid; });
  return processes;
}

bool EndProcessNow(qint64 pid) {
  // kill takes 0 and negative ids as process groups, so these must be refused before the call.
  if (pid <= 0 || !OwnedByThisUser(QStringLiteral("/proc/%1").arg(pid))) return false;
  return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder, qint64* pid) {
  if (program.isEmpty()) return false;
  QProcess process;
  process.setProgram(SystemPath(program));
  process.setArguments(arguments);
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(SystemPath(workingFolder));
  // A detached program outlives the local QProcess, whose destructor would kill one begun with
  // start().
  return process.startDetached(pid);
}

QString ComputerName() {
  const QString host = QSysInfo::machineHostName();
  const qsizetype dot = host.indexOf(u'.');
  // "pc.lan" gives "pc"; a name that begins with a dot is kept whole rather than cut to nothing.
  return dot > 0 ? host.left(dot) : host;
}

QString UserName() {
  // The entry lies in storage that a later getpwuid call may overwrite, so the name is copied at
  // once. A user id without an entry falls back to the environment.
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name) return QString::fromLocal8Bit(entry->pw_name);
  return qEnvironmentVariable("USER");
}

// The system's list (getifaddrs) names every interface once with its hardware
// address (the AF_PACKET entries, in the kernel's order) and then its addresses.
std::vector<NetworkAdapter> NetworkAdapters() {
  std::vector<NetworkAdapter> adapters;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return adapters;
  // This pass must finish first: it creates the adapters to which the second pass attaches
  // addresses.
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    adapters.push_back({QString::fromLocal8Bit(entry->ifa_name),
                        QByteArray(reinterpret_cast<const char*>(link->sll_addr), link->sll_halen), {}});
  }
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    const QString name = InterfaceName(entry->ifa_name);
    for (NetworkAdapter& adapter : adapters) {
      // An address whose interface was left out above, such as loopback's, matches no adapter and
      // is dropped.
      if (adapter.name == name) adapter.ipv4.append(DottedIpv4(entry->ifa_addr));
    }
  }
  // Names and address bytes were copied into Qt types, so no adapter points into the list once it
  // is freed.
  freeifaddrs(list);
  return adapters;
}

}  // namespace qv
