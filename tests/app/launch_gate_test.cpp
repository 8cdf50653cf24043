// The launch gate over a real program folder: which starts Client.ini's
// USE_UPDATE_PASS and the start chain's run record let through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/quorvexdesk_app.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "support/program_folders.h"

namespace {

TEST(LaunchGateTest, OnlyAnExactNWithoutTheRunRecordEndsTheStart) {
  struct Row {
    const char* installed;  // Client.ini [CLIENT] USE_UPDATE_PASS; null: no key
    bool runRecord;
    bool passes;
  };
  const Row rows[] = {
      {nullptr, false, true},  // the default "[H]N" is read with its mark, so it is not "N"
      {nullptr, true, true},
      {"N", false, false},
      {"N", true, true},
      {"Y", false, true},
      {"[H]N", false, true},
      {"n", false, true},
  };
  for (const Row& row : rows) {
    qvtest::ProgramFolders folders;
    if (row.installed != nullptr) folders.Installed("Client.ini", "CLIENT", "USE_UPDATE_PASS", row.installed);
    const QString userDir = GetLocalAppDataPath() + "/" + GetProductFolderName();
    if (row.runRecord) {
      QDir().mkpath(userDir);
      QFile record(userDir + "/runInfo.dat");
      ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    }
    ClearIniValueCache();
    EXPECT_EQ(CQuorvexDeskApp::PassesLaunchGate(), row.passes)
        << (row.installed != nullptr ? row.installed : "(no key)") << " run record " << row.runRecord;
  }
  ClearIniValueCache();
}

}  // namespace
