#pragma once
// What the benchmarks that talk to the development server share: finding and starting
// the server on a free loopback port, and the program folder that points the client at
// it. Run from the build tree (bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "bench/child_process_cleanup.h"

namespace benchsupport {

// One department and the one user the benchmarks sign in as ("bench" / "pw").
inline constexpr const char* kOneDepartment = R"({"departments":[{"id":"D1","name":"개발팀","parent":""}]})";
inline constexpr const char* kBenchUser =
    R"({"users":[{"id":"bench","name":"성능","department":"D1","position":"","password":"pw"}]})";

inline QString DevServerPath() {
  const QString fromEnv = qEnvironmentVariable("QV_DEVSERVER");
  if (!fromEnv.isEmpty()) return fromEnv;
  return QCoreApplication::applicationDirPath() + "/../bin/quorvex-devserver";
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// Starts the server over the data folder on port 0 (with the extra arguments) and reads
// the address one of its services listens on from its ready line ("cloud listening on
// HOST:PORT"; an empty service takes the first such line). Waits up to tries × 100 ms;
// false when the line never came. The server ends with the benchmark, however it ends.
inline bool StartDevServerService(QProcess& process, const QString& data, const QStringList& extra,
                                  const QString& service, QString& host, int& port, int tries = 200) {
  EndWithBenchmark(process);
  process.start(DevServerPath(), QStringList{"--data", data, "--port", "0"} + extra);
  if (!process.waitForStarted(10000)) return false;
  const QString prefix = service.isEmpty() ? QString() : QRegularExpression::escape(service) + " ";
  const QRegularExpression listening(prefix + R"(listening on ([0-9.]+):(\d+))");
  QByteArray out;
  for (int i = 0; i < tries && port == 0; ++i) {
    process.waitForReadyRead(100);
    out += process.readAllStandardOutput();
    const auto m = listening.match(QString::fromUtf8(out));
    if (m.hasMatch()) {
      host = m.captured(1);
      port = m.captured(2).toInt();
    }
  }
  return port != 0;
}

inline bool StartDevServer(QProcess& process, const QString& data, QString& host, int& port, int tries = 200) {
  return StartDevServerService(process, data, {}, QString(), host, port, tries);
}

// A program folder under root whose Client.ini trusts the server's CA file; the client
// reads its INI files from there.
inline QString MakeProgramFolder(const QString& root, const QString& caFile) {
  const QString program = root + "/program/";
  QDir().mkpath(program);
  WriteFile(program + "Client.ini", ("[SETTING]\nCA_FILE=" + caFile + "\n").toUtf8());
  qputenv("QV_PROGRAM_DIR", program.toUtf8());
  return program;
}

// Links the build's program files (skins, emoticons, INI files) into a program folder
// made by MakeProgramFolder, all but its own Client.ini, for benches that draw the skin.
inline void LinkBuildProgramFiles(const QString& program) {
  const QDir build(QFileInfo(DevServerPath()).absolutePath());
  for (const QString& name : build.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    if (name != QLatin1String("Client.ini")) QFile::link(build.filePath(name), program + name);
  }
}

// A development server in a temporary folder, signing in the one bench user, stopped
// with the benchmark.
struct BenchDevServer {
  QTemporaryDir dir;
  QProcess process;
  QString host;
  int port = 0;

  QString DataDir() const { return dir.filePath("data"); }
  bool StartWithBenchUser() {
    QDir().mkpath(DataDir());
    WriteFile(DataDir() + "/departments.json", kOneDepartment);
    WriteFile(DataDir() + "/users.json", kBenchUser);
    return StartDevServer(process, DataDir(), host, port);
  }
  ~BenchDevServer() {
    process.terminate();
    process.waitForFinished(5000);
  }
};

}  // namespace benchsupport
