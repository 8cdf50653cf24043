#pragma once
// The own process, starting other programs, and facts about the machine.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/win_types.h"

DWORD GetCurrentProcessId();

namespace qv {

// Starts the program with the given arguments, each passed as it stands (never
// through a shell, so no argument is ever interpreted). The program and the
// working folder may use '\'; an empty working folder keeps the caller's. Returns
// whether the program started; its process id goes to *pid when asked. The
// program runs on after the caller ends.
bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {},
                  qint64* pid = nullptr);

// A running process of this user and the file name of its program (the name of
// the file it was started from, without the folder).
struct RunningProcess {
  qint64 pid = 0;
  QString fileName;
};
// This user's processes in the system's listing order (ascending ids).
std::vector<RunningProcess> UserProcesses();
// Ends the process at once (it cannot refuse or clean up); false when there is no
// such process or it is not this user's.
bool EndProcessNow(qint64 pid);

// The machine's host name without its domain part.
QString ComputerName();
// The login name of the user running the process.
QString UserName();

struct NetworkAdapter {
  QString name;            // the system's interface name ("eth0")
  QByteArray mac;          // the hardware address bytes (empty when the interface has none)
  QStringList ipv4;        // dotted IPv4 addresses
};
// The machine's network interfaces other than loopback, in the system's order.
std::vector<NetworkAdapter> NetworkAdapters();

}  // namespace qv
