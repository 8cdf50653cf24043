#pragma once
// A program folder that StartAgent updates from the development server: the server's
// update folder (list.txt and its files) is filled by the test, Launcher.xml names
// the list, Client.ini the server's public key; RunUpdate runs the update window to
// its end (or its error) in this process.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "companions/startagent/launcher_window.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_bytes.h"
#include "support/program_folders.h"
#include "support/temp_dir.h"
#include "support/update_list_lines.h"

namespace qvtest {

struct UpdateRunResult {
  CString status;  // the last status shown
  CString error;   // the error shown, empty after a finished update
  bool deferred = false;
  CString clientProgram;
};

class UpdateServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    DevServerProcess::WriteSampleData(DataDir());
    QDir().mkpath(DataDir() + "/update/files");
    ASSERT_TRUE(server_.Start(DataDir())) << server_.Error().toStdString();
    httpPort_ = server_.ServicePort("http");
    ASSERT_GT(httpPort_, 0);
    WriteFileBytes(folders_.ProgramDir() + "Launcher.xml",
                   QStringLiteral("<config>\n  <item name=\"url\" value=\"http://127.0.0.1:%1/update/list.txt\"/>\n"
                                  "  <property name=\"execute_file\" value=\"QuorvexDesk\"/>\n</config>\n")
                       .arg(httpPort_)
                       .toUtf8());
    folders_.Installed("Client.ini", "SETTING", "UPDATE_KEY_FILE", DataDir() + "/update_key.pub.pem");
  }

  QString DataDir() const { return data_.Path() + "/server"; }
  QString Program(const QString& name) const { return folders_.ProgramDir() + name; }

  // A file the server offers at $HTTP/update/files/<name>; returns its digest line.
  QByteArray Offer(const QString& name, const QByteArray& bytes) {
    WriteFileBytes(DataDir() + "/update/files/" + name, bytes);
    return DigestLine(name, bytes);
  }
  static QByteArray DigestLine(const QString& name, const QByteArray& bytes) { return UpdateDigestLine(name, bytes); }
  static QByteArray FileUrl(const QString& name) { return UpdateFileUrl(name); }
  void WriteList(const QByteArray& list) { WriteFileBytes(DataDir() + "/update/list.txt", list); }
  void SetUpdateMode(const QString& mode) {
    WriteFileBytes(DataDir() + "/settings.json", "{\"update_mode\": \"" + mode.toUtf8() + "\"}");
  }

  UpdateRunResult RunUpdate(int stallTimeoutMs = 30000) {
    UpdateOutcome outcome;
    UpdateRunResult result;
    {
      CLauncherWindow window(&outcome);
      window.SetStartDelayMs(0);
      window.SetStallTimeoutMs(stallTimeoutMs);
      EXPECT_TRUE(window.CreateLauncherWindow());
      const HWND hwnd = window.m_hWnd;
      EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd) || !window.ErrorText().isEmpty(); }, 60000));
      window.StopUpdate();
      result.status = window.StatusText();
      result.error = window.ErrorText();
    }
    result.deferred = outcome.deferred;
    result.clientProgram = outcome.clientProgram;
    return result;
  }

  ProgramFolders folders_;
  TempDir data_;
  DevServerProcess server_;
  int httpPort_ = 0;
};

}  // namespace qvtest
