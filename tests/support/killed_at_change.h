#pragma once
// A program killed at one of its changes to the file system, by fault injection rather
// than timing: it runs under a seccomp filter that stops each of its threads at every
// call that changes the file system (making or truncating a file, renaming, linking,
// removing, making or removing a folder, syncing), and this process answers each stop.
// The changes on a path below `under` are counted; the first `allowed` of them go
// through, and the program is killed (SIGKILL) at the next one, before it takes effect.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qvtest {

struct ChangeKilledRun {
  bool started = false;
  bool killed = false;      // killed at the change after the allowed ones
  bool exited = false;      // ended by itself (or by the time limit)
  QStringList changes;      // the counted changes reached, "call path" each
};

// allowed < 0: never killed (a run that only counts). A program still running after
// timeoutMs is killed too (exited is then false).
ChangeKilledRun RunKilledAtChange(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment, const QString& under, int allowed,
                                  int timeoutMs);

}  // namespace qvtest
