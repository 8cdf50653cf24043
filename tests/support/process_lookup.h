#pragma once
// Processes of this user as /proc shows them: a process's command line, and the one a
// program path started (a successor that some other program started, not the test).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace qvtest {

// The command line of a running process, its arguments split at their zero bytes.
inline QList<QByteArray> CommandLineOf(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().split('\0');
}

// The process whose first argument is the program path, or 0.
inline qint64 FindProcessStartedFrom(const QString& program) {
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid) continue;
    const QList<QByteArray> arguments = CommandLineOf(pid);
    if (!arguments.isEmpty() && QFile::decodeName(arguments[0]) == program) return pid;
  }
  return 0;
}

}  // namespace qvtest
