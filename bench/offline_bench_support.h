#pragma once
// What the benchmarks that run without a server share: the build's program
// folder (skins, emoticons, installed INI files) with data folders of the run's own,
// and the signed-in user "kim" with a fixed font, a file server that is not there and
// no server database.
#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "storage/database_key.h"

namespace benchsupport {

// Before the application object: the environment its folders are read from.
inline void UseBuildProgramFolder(const char* argv0, const QTemporaryDir& data) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString program = QDir(QString::fromLocal8Bit(argv0)).absoluteFilePath("../../bin/");
  qputenv("QV_PROGRAM_DIR", QDir::cleanPath(program).toUtf8() + "/");
  qputenv("XDG_DATA_HOME", data.filePath("local").toUtf8());
  qputenv("XDG_CONFIG_HOME", data.filePath("config").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", data.filePath("documents").toUtf8());
}

// The signed-in user "kim" over a plain (unkeyed) store and no server database, the
// settings read afresh.
inline void UsePlainStoreAsKim() {
  ClearIniValueCache();
  qv::SetDatabaseKey(std::string());
  SetMyUserId("kim");
  SetMyOwnerIds({"kim"});
  Switches().useServerDatabase = 0;
}

inline void SignInOffline() {
  qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = "DejaVu Sans"; });
  // Previews of the pictures are asked of a file server that is not there.
  ServerAddresses nowhere = qv::GetServerAddresses();
  nowhere.proxyHost = "127.0.0.1";
  nowhere.proxyPort = 1;
  qv::SetServerAddresses(nowhere);
  UsePlainStoreAsKim();
}

// What every offline benchmark's main does around its own set-up: the build's program
// folder, the application, the library's arguments and the plain store as kim first;
// Run() then runs the benchmarks named on the command line.
//
//   benchsupport::OfflineBenchmarkRun run(argc, argv);
//   UpgradeSchema(DatabaseInterface::GetInstance());
//   FillRows();
//   return run.Run();
class OfflineBenchmarkRun {
 public:
  OfflineBenchmarkRun(int& argc, char** argv)
      : folderSet_((UseBuildProgramFolder(argv[0], data_), true)), app_(argc, argv) {
    benchmark::Initialize(&argc, argv);
    UsePlainStoreAsKim();
  }

  int Run() {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }

 private:
  QTemporaryDir data_;
  bool folderSet_;  // the environment is set before the application reads it
  QApplication app_;
};

}  // namespace benchsupport
