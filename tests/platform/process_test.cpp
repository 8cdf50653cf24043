/*
 * Checks the process helpers against the running system rather than fixed values. Started programs
 * are observed through a file that a small shell script writes and WaitForFile polls, since the
 * test goes on while the script runs. Network adapters are compared with Qt's own list, so the
 * tests hold on machines with different interfaces.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QFile>
#include <QNetworkInterface>
#include <QThread>

#include "platform/threads.h"
#include "support/temp_dir.h"

using namespace qv;

namespace {

// Polls up to 500 times with a 10 ms sleep, about five seconds, and returns empty bytes if the
// finished file does not appear.
QByteArray WaitForFile(const QString& path) {
  for (int i = 0; i < 500; ++i) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      // The script writes the file in several steps, so it can be seen half written; the END line
      // comes last and marks it complete.
      if (bytes.endsWith("END\n")) return bytes;
    }
    Sleep(10);
  }
  return {};
}

}  // namespace

TEST(Process, OwnIdentity) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  EXPECT_FALSE(ComputerName().isEmpty());
  EXPECT_FALSE(ComputerName().contains(u'.'));
  EXPECT_FALSE(UserName().isEmpty());
}

TEST(Process, ArgumentsReachTheProgramAsTheyStandWithoutAShell) {
  qvtest::TempDir dir;
  const QString out = dir.File("args.txt");
  // The script prints each argument on its own line; a shell would have expanded,
  // split or run them.
  const QStringList args{QStringLiteral("a b"), QStringLiteral("$(touch %1/pwned)").arg(dir.Path()),
                         QStringLiteral("*;|&"), QStringLiteral("한글")};
  qint64 pid = 0;
  // With "sh -c", the first argument after the command text becomes $0. "script" fills that place,
  // so "$@" starts at the first real argument and none is lost.
  ASSERT_TRUE(StartProgram(QStringLiteral("/bin/sh"),
                           QStringList{QStringLiteral("-c"),
                                       QStringLiteral("for a in \"$@\"; do echo \"$a\"; done > %1; pwd >> %1; echo END >> %1")
                                           .arg(out),
                                       QStringLiteral("script")} +
                               args,
                           dir.Path(), &pid));
  EXPECT_GT(pid, 0);
  const QByteArray lines = WaitForFile(out);
  // The line before END is the output of pwd, which shows that the program started in the folder
  // passed to StartProgram.
  EXPECT_EQ(QString::fromUtf8(lines), args.join(u'\n') + u'\n' + dir.Path() + QStringLiteral("\nEND\n"));
  EXPECT_FALSE(QFile::exists(dir.File("pwned")));
}

TEST(Process, StartingAMissingProgramFails) {
  EXPECT_FALSE(StartProgram(QStringLiteral("/no/such/program"), {}));
  EXPECT_FALSE(StartProgram(QString(), {}));
}

// The list is read from the system directly; Qt's own reading of it is the yardstick
// (the same interfaces in the same order, with the same hardware and IPv4 addresses).
TEST(Process, AdaptersAreTheOnesQtSeesButLoopback) {
  std::vector<NetworkAdapter> expected;
  for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
    if (adapter.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
    // Qt gives the hardware address as colon-separated hex text, while mac holds raw bytes, so the
    // text is converted before comparing.
    NetworkAdapter e{adapter.name(), QByteArray::fromHex(adapter.hardwareAddress().remove(u':').toLatin1()), {}};
    for (const QNetworkAddressEntry& entry : adapter.addressEntries()) {
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) e.ipv4.append(entry.ip().toString());
    }
    expected.push_back(e);
  }
  const std::vector<NetworkAdapter> adapters = NetworkAdapters();
  // Must stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(adapters.size(), expected.size());
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    EXPECT_EQ(adapters[i].name, expected[i].name);
    EXPECT_EQ(adapters[i].mac.toHex(':'), expected[i].mac.toHex(':')) << adapters[i].name.toStdString();
    EXPECT_EQ(adapters[i].ipv4, expected[i].ipv4) << adapters[i].name.toStdString();
  }
}

TEST(Process, AdaptersSkipLoopbackAndCarryTheirAddresses) {
  for (const NetworkAdapter& adapter : NetworkAdapters()) {
    EXPECT_NE(adapter.name, QStringLiteral("lo"));
    // An interface may have no hardware address, so empty is accepted; otherwise at least the six
    // bytes of an Ethernet address are expected.
    EXPECT_TRUE(adapter.mac.isEmpty() || adapter.mac.size() >= 6) << adapter.name.toStdString();
    for (const QString& ip : adapter.ipv4) EXPECT_EQ(ip.count(u'.'), 3) << ip.toStdString();
  }
}
