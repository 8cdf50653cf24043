#pragma once
// Stand-ins for the remote-control programs of a test's program folder: each writes
// its arguments, one a line, to its own path + ".args" and ends.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "common/outside_program_windows.h"
#include "platform/path_util.h"

namespace qvtest {

// The stand-in's path for a program file named as the client names it.
inline QString RemoteProgramPath(const QString& programDir, const char* programFile) {
  return programDir + qv::NativePath(QString::fromLatin1(programFile));
}

// Installs one stand-in; returns the path of the file its arguments go to, empty on failure.
inline QString InstallRemoteProgram(const QString& programDir, const char* programFile) {
  const QString path = RemoteProgramPath(programDir, programFile);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return QString();
  file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\n");
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path + ".args";
}

inline bool InstallRemotePrograms(const QString& programDir) {
  return !InstallRemoteProgram(programDir, outside::kRemoteServerFile).isEmpty() &&
         !InstallRemoteProgram(programDir, outside::kRemoteViewerFile).isEmpty();
}

}  // namespace qvtest
