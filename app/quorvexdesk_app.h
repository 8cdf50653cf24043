#pragma once
// The application object: decides at start whether this process is to be the running
// client (one per installation), takes the start chain's requests from the command
// line, brings the local store up to date, applies the site edition and opens the
// main window; at the end closes what is left and starts a requested restart.
#include <memory>

#include "platform/win_types.h"

class CMainWindow;
namespace qv {
class QuietHeapRelease;
class SingleInstance;
}

class CQuorvexDeskApp {
 public:
  CQuorvexDeskApp();
  ~CQuorvexDeskApp();
  CQuorvexDeskApp(const CQuorvexDeskApp&) = delete;
  CQuorvexDeskApp& operator=(const CQuorvexDeskApp&) = delete;

  // The process's one application object.
  static CQuorvexDeskApp& Instance();

  // The raw command line without the program path.
  void SetCommandLine(const CString& commandLine) { commandLine_ = commandLine; }
  // TRUE when this process runs as the client (the message loop follows).
  BOOL InitInstance();
  int ExitInstance();

  void SetRestartFlag(BYTE value);
  void SetSdbAutoLoginRestartFlag(BYTE value);
  void SetSdbResetRestartFlag(BYTE value);

  CMainWindow* MainWindow() const { return mainWindow_.get(); }
  // The restarts the flags ask for, each a successor started with its keyword; the
  // exit runs them once the main window is gone.
  void StartRequestedRestarts();
  bool StartupComplete() const { return startupComplete_; }

  // False when Client.ini asks for the start chain (USE_UPDATE_PASS exactly "N", its
  // marks kept, so the default "[H]N" lets a plain start through) and its run record
  // runInfo.dat is missing.
  static bool PassesLaunchGate();

 private:
  void ReadWindowClassNames();
  bool HandOverToRunningClient();
  void TakeStartKeywords();
  void LoadConfiguration();
  void ClearPreviousRunLogs();
  bool TakeLaunchPayload();
  bool OpenMainWindow();
  void SendSignOnLink();
  void ApplyStartupShortcuts();
  void WatchSessionEnd();

  CString commandLine_;
  CString lockName_;
  CString marker_;
  std::unique_ptr<qv::SingleInstance> instance_;
  std::unique_ptr<CMainWindow> mainWindow_;
  std::unique_ptr<qv::QuietHeapRelease> heapRelease_;
  bool startupComplete_ = false;
  bool passwordHandedOver_ = false;
};
