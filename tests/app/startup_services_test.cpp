#include "app/startup_services.h"

#include <QFile>
#include <gtest/gtest.h>

#include "common/debug_log.h"
#include "common/server_command.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "storage/server_database_sender.h"
#include "storage/database_recovery.h"
#include "support/program_folders.h"

namespace {

QByteArray DebugLogBytes() {
  QFile f(CurrentDebugLogPath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StartupServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Switches().networkLog = 1; }
  void TearDown() override {
    CloseDebugLog();
    Switches().networkLog = 0;
  }
  qvtest::ProgramFolders folders;
};

TEST_F(StartupServicesTest, AnEmptyHookIsNamedInTheDebugLog) {
  SetRepairPrompts(RepairPrompts{});
  SetServerDatabaseSender(nullptr);
  const CStringArray empty = ReportEmptyStartupServices();
  EXPECT_TRUE(empty.contains("RepairPrompts"));
  EXPECT_TRUE(empty.contains("ServerDatabaseSender"));
  const QByteArray log = DebugLogBytes();
  EXPECT_TRUE(log.contains("service RepairPrompts is empty")) << log.toStdString();
  EXPECT_TRUE(log.contains("service ServerDatabaseSender is empty"));
}

TEST_F(StartupServicesTest, TheProgramsServiceSetLeavesNoHookEmpty) {
  InstallStartupServices();
  for (const StartupServiceState& state : StartupServiceStates()) {
    EXPECT_TRUE(state.installed) << state.name.toStdString();
  }
  EXPECT_TRUE(ReportEmptyStartupServices().isEmpty());
  EXPECT_FALSE(DebugLogBytes().contains("is empty"));
  // Stand-ins say so, by name.
  EXPECT_TRUE(StandInStartupServices().contains("ProcessorServices.conferenceCommand"));
  EXPECT_TRUE(DebugLogBytes().contains("ProcessorServices.conferenceCommand is a stand-in"));
}

TEST_F(StartupServicesTest, CommandsFromBelowGoThroughTheProcessor) {
  InstallStartupServices();
  EXPECT_EQ(GetServerCommandSink(), &ProcessorCommandSink());
  // No connection is bound: the command is refused, not silently taken.
  ASSERT_EQ(CProcessor::GetInstance().BoundSocket(), nullptr);
  EXPECT_FALSE(SendServerCommand("SDBUPDATEC\tSET_DATABASE_VERSION\t{}"));
  // tblConfig reads go to the store: the settings readers no longer see "absent".
  EXPECT_TRUE(HasConfigTableAccess());
}

}  // namespace
