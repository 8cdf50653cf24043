#include "app/startup_values.h"

#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "support/program_folders.h"

namespace {

TEST(StartupValues, ServerIniKeysAsTheyStandAndSite11ReadsNone) {
  qvtest::ProgramFolders folders;
  // No Server.ini: every port is 0, not the built-in one.
  ServerAddresses none = ReadServerAddresses(false);
  EXPECT_EQ(none.serverHost, "");
  EXPECT_EQ(none.serverPort, 0);
  EXPECT_EQ(none.cloudPort, 0);
  EXPECT_EQ(none.videoHost, "0");
  EXPECT_EQ(none.authPort, 20003);

  folders.Installed("Server.ini", "SERVER", "IP", "10.0.0.5");
  folders.Installed("Server.ini", "SERVER", "PORT", "18000");
  folders.Installed("Server.ini", "SERVER", "PROXYPORT", "x");
  const ServerAddresses read = ReadServerAddresses(false);
  EXPECT_EQ(read.serverHost, "10.0.0.5");
  EXPECT_EQ(read.serverPort, 18000);
  EXPECT_EQ(read.proxyPort, 0);

  const ServerAddresses site11 = ReadServerAddresses(true);
  EXPECT_EQ(site11.serverHost, "");
  EXPECT_EQ(site11.serverPort, 20000);
  EXPECT_EQ(site11.authPort, 18006);
  EXPECT_EQ(site11.videoProxyPort, 6995);
}

TEST(StartupValues, TheLockNameFollowsTheDatabaseName) {
  qvtest::ProgramFolders folders;
  EXPECT_EQ(InstanceLockName(), "Quorvex7_001");
  folders.Installed("Client.ini", "SETTING", "DB_FILENAME", "QuorvexChat.db");
  ClearIniValueCache();
  EXPECT_EQ(InstanceLockName(), "Quorvex7_001");
  folders.Installed("Client.ini", "SETTING", "DB_FILENAME", "Other.db");
  ClearIniValueCache();
  EXPECT_EQ(InstanceLockName(), "Quorvex7_002");
  folders.Installed("Client.ini", "LOGINVIEW", "WIDTH", "400");
  ClearIniValueCache();
  EXPECT_EQ(ReadLoginWindowSize().width, 400);
  EXPECT_EQ(ReadLoginWindowSize().height, 600);
  ClearIniValueCache();
}

}  // namespace
