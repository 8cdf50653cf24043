#pragma once
// Stand-ins for the remote-control programs of a test's program folder: each writes
// its arguments, one a line, to its own path + ".args" and ends.
#include <QDir>
#include <QFile>
#include <QString>

namespace qvtest {

inline bool InstallRemotePrograms(const QString& programDir) {
  QDir().mkpath(programDir + "Remote");
  for (const char* name : {"Remote/RemoteServer", "Remote/RemoteViewer"}) {
    QFile file(programDir + name);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return true;
}

}  // namespace qvtest
