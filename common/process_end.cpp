#include "common/process_end.h"

#include "platform/process.h"

namespace qv {

qint64 OpenProcessByName(const CString& name) {
  if (name.isEmpty()) return 0;
  for (const RunningProcess& process : UserProcesses()) {
    if (process.fileName.contains(name, Qt::CaseInsensitive)) return process.pid;
  }
  return 0;
}

bool KillProcessByName(const CString& name) {
  const qint64 pid = OpenProcessByName(name);
  return pid != 0 && EndProcessNow(pid);
}

}  // namespace qv
