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
