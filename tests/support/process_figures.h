#pragma once
// What the test process holds, as the system counts it: its resident size now and at
// its peak, and the threads of a given name.
#include <dirent.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "support/event_pump.h"

namespace qvtest {

// Bytes resident in memory; 0 where /proc is not to be read.
inline long long ResidentBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
  }
  return 0;
}

// The peak resident size since the last ResetPeakResidentSize(), in bytes; 0 where
// /proc is not to be read.
inline long long PeakResidentBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
  }
  return 0;
}

// Starts the peak over from the resident size now.
inline void ResetPeakResidentSize() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The threads whose name (as the system keeps it: the first 15 bytes) is `name`.
inline int ThreadsNamed(const QByteArray& name) {
  int count = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(QString::fromLatin1(entry->d_name)));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.left(15)) ++count;
  }
  closedir(tasks);
  return count;
}

// The thread the network toolkit reads HTTP replies on, one per manager.
inline const QByteArray kHttpReaderThreadName = "QNetworkAccessManager thread";

// Whether no such thread is left: one that has ended can still be listed for a moment
// while the system reaps it, so this waits for that (false when one is still there
// after `timeoutMs`, a guard for a loaded machine).
inline bool NoHttpReaderThreadLeft(int timeoutMs = 10000) {
  return PumpUntil([] { return ThreadsNamed(kHttpReaderThreadName) == 0; }, timeoutMs);
}

}  // namespace qvtest
