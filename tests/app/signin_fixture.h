/*
 * Gives a sign-in test its own program folder, an open local store, a development server and a
 * main window whose login view works on a plain struct. SetUp opens the store and puts
 * process-wide state back to its start. A test then calls StartServer, OpenWindow and SignInBy, in
 * that order, and watches the outcome with waits that run the event loop until a state holds or
 * the time is up. TearDown ends the window before the server.
 */
#pragma once
// Signing in through the main window against the development server: real TLS, the
// real local store and offscreen windows. The login form is played by a small stand-in
// that holds the texts and boxes the sign-in reads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "alerts/alert_window.h"
#include "app/main_window.h"
#include "app/startup_services.h"
#include "common/launch_values.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/signin_values.h"
#include "storage/local_database_startup.h"
#include "support/devserver_process.h"
#include "ui/skinned_test.h"
#include "support/event_pump.h"

namespace qvtest {

using qvtest::PumpUntil;

// Runs the action once `ready` holds, from the event loop: a modal dialog's loop keeps
// the test's own loop waiting meanwhile.
inline void WhenReady(std::function<bool()> ready, std::function<void()> action) {
  // Polls every 30 ms. The timer stops before the action runs, because an action that spins an
  // event loop of its own would otherwise be started again from inside itself. Whatever the two
  // functions capture must live until then.
  auto* timer = new QTimer();
  QObject::connect(timer, &QTimer::timeout, [timer, ready, action] {
    if (!ready()) return;
    timer->stop();
    timer->deleteLater();
    action();
  });
  timer->start(30);
}

// The texts and boxes of the login form, as the sign-in reads and writes them.
struct StandInForm {
  CString id;
  CString password;
  // The boxes are ints, as the login view reads them. These defaults keep the id but not the
  // password: a sign-in stores SAVE_ID "Y" and SAVE_PASSWORD "N".
  int saveId = 1;
  int savePassword = 0;
  int autoLogin = 0;
  bool enabled = true;

  // The lambdas hold this struct's address, so it must neither move nor die while the login view
  // can still call them.
  LoginFormFields Fields() {
    LoginFormFields f;
    f.idText = [this] { return id; };
    f.setIdText = [this](const CString& text) { id = text; };
    f.passwordText = [this] { return password; };
    f.setPasswordText = [this](const CString& text) { password = text; };
    f.saveIdBox = [this] { return saveId; };
    f.savePasswordBox = [this] { return savePassword; };
    f.autoLoginBox = [this] { return autoLogin; };
    f.enableControls = [this](bool on) { enabled = on; };
    return f;
  }
};

class SignInFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_ = std::make_unique<SkinProgramFolder>();
    CString error;
    ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
    qv::SiteProfile().Set(SiteProfileValues());
    CProcessor::GetInstance().ResetToStart();
    // The services every lower layer calls upward, as the program installs them.
    InstallStartupServices();
    // These flags and the launch values are global; a test that ended signed in would otherwise
    // pass its state to the next.
    SetSignedInFlag(false);
    SetMainViewShownFlag(false);
    qv::SetLaunchValues(LaunchValues());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  }
  void TearDown() override {
    // Were the server stopped first, a window still signed in would take it for a lost connection
    // and begin its retries.
    window_.reset();
    SpendTheQuitOfTheWindowsEnd();
    CProcessor::GetInstance().ResetToStart();
    SetSignedInFlag(false);
    SetMainViewShownFlag(false);
    server_.Stop();
  }

  QString Data() const { return folders_->Path("server"); }
  void WriteData() {
    // Data already in the folder is kept, so a test can put its own there before StartServer.
    if (!QFile::exists(Data() + "/users.json")) DevServerProcess::WriteSampleData(Data());
  }
  void StartServer(const QStringList& args = {}) {
    WriteData();
    ASSERT_TRUE(server_.Start(Data(), args)) << server_.Error().toStdString();
    // Only now, because the port and the CA file are asked of the started server.
    PointClientAt(server_.Host(), server_.Port(), true);
  }
  // With listInServerIni false the IP entry is left empty, but the client still gets host and port
  // through SetServerAddresses. The cache is cleared so that later reads see the new entries.
  void PointClientAt(const QString& host, int port, bool listInServerIni) {
    folders_->Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    folders_->Installed("Server.ini", "SERVER", "IP", listInServerIni ? host : QString());
    folders_->Installed("Server.ini", "SERVER", "PORT", QString::number(port));
    ClearIniValueCache();
    ServerAddresses addresses;
    addresses.serverHost = host;
    addresses.serverPort = port;
    qv::SetServerAddresses(addresses);
  }
  void Setting(const QString& file, const QString& section, const QString& key, const QString& value) {
    folders_->Installed(file, section, key, value);
    ClearIniValueCache();
  }
  QString Https(const QString& pathAndQuery) {
    return QString("https://%1:%2%3").arg(server_.Host()).arg(server_.ServicePort("https")).arg(pathAndQuery);
  }
  void OpenWindow() {
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(400, 40, 750, 640)));
    // The login view exists once the frame is created, and gets its fields before the window is
    // shown.
    window_->LoginView().SetFormFields(form_.Fields());
    window_->ShowWindow(SW_SHOW);
  }
  void SignInBy(const CString& id, const CString& password) {
    form_.id = id;
    form_.password = password;
    // An old status would satisfy StatusBecomes at once when two attempts in a row expect the same
    // text.
    window_->LoginView().SetLoginStatus(CString());
    window_->LoginView().OnLoginButton();
  }
  bool MainViewShown(int timeoutMs = 15000) {
    return PumpUntil([this] { return window_->MainView().IsWindowVisible() && IsMainViewShownFlag(); }, timeoutMs);
  }
  bool StatusBecomes(const CString& text, int timeoutMs = 15000) {
    return PumpUntil([&] { return window_->LoginView().GetLoginStatus() == text; }, timeoutMs);
  }
  bool Disconnected(int timeoutMs = 10000) {
    return PumpUntil([this] { return !window_->Socket().IsConnected(); }, timeoutMs);
  }

  std::unique_ptr<SkinProgramFolder> folders_;
  DevServerProcess server_;
  StandInForm form_;
  // Declared after form_ and so destroyed before it, as the login view holds lambdas into the
  // form.
  std::unique_ptr<CMainWindow> window_;
};

}  // namespace qvtest
