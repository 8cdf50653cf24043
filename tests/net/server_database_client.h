#pragma once
// One client of the server-database tests: its own data folders and database file,
// its store, a connection to the development server and the two views. Clients of
// one test run one after another (the processor is process-wide).
#include <QDeadlineTimer>
#include <memory>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/ssl_socket.h"
#include "recording_window.h"
#include "storage/db_emulator.h"
#include "storage/long_text_fetch.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"

namespace qvtest {

class ServerDatabaseClient {
 public:
  explicit ServerDatabaseClient(const DevServerProcess& server) : server_(server) {
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    CSDBMgr::GetInstance().SetStore(store_.get());
    ForgetServerDatabaseRunMarks();
    InstallServerDatabaseSender();
    InstallConnectionServices();  // long-text requests go out as plain commands
    ProcessorServices services;
    AddServerDatabaseServices(services);
    CProcessor::GetInstance().SetServices(services);
  }
  ~ServerDatabaseClient() {
    // Every thread of the connection has ended before the store goes.
    socket_.Shutdown();
    CProcessor::GetInstance().SetServices({});
    CSDBMgr::GetInstance().Shutdown();
    CSDBMgr::GetInstance().ClearQueues();
    CSDBMgr::GetInstance().SetStore(nullptr);
    SetServerDatabaseStore(nullptr);
    store_.reset();
    db_.reset();
  }

  // Connects and signs in as kim; true once the server accepted and the send
  // thread runs.
  bool SignIn(const CString& id = "kim", const CString& password = "pass1234") {
    socket_.Connect(server_.Host(), server_.Port(), mainWindow_.GetSafeHwnd());
    if (!PumpUntil([&] { return mainWindow_.Count(UM_SOCKET_CONNECTED) > 0; })) return false;
    SetMyUserId(id);
    SetMyOwnerIds({StripIdSuffixForTest(id)});
    SetLoginPassword(password);
    CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
    return PumpUntil([&] { return loginView_.Count(UM_LOGIN_RESULT) > 0; });
  }

  template <typename Done>
  bool PumpUntil(Done done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      mainWindow_.WaitFor(0xFFFF, 20);
    }
    return true;
  }

  // A value of the installed Client.ini.
  void Setting(const QString& section, const QString& key, const QString& value) {
    sandbox_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }

  DatabaseInterface& Db() { return *db_; }
  CDBEmulator& Store() { return *store_; }
  CRecordingWindow& MainWindow() { return mainWindow_; }

 private:
  static CString StripIdSuffixForTest(const CString& id) { return id.section("@^^@", 0, 0); }

  const DevServerProcess& server_;
  StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
};

}  // namespace qvtest
