/*
 * Carries StartAgent through its start and its exit. InitInstance settles an interrupted
 * placement, then opens the window that is given outcome_; ExitInstance reads the same outcome_
 * for the run record and for the choice to start StartAgentPatch. The exit work also follows an
 * InitInstance that returned false, so it has to cope with a missing window.
 */
#include "companions/startagent/startagent_app.h"

#include <QFileInfo>
#include <QSaveFile>

#include "companions/frame/companion_frame.h"
#include "companions/startagent/mlp_scheme.h"
#include "companions/startagent/staged_placement.h"
#include "platform/process.h"
#include "platform/window/window_api.h"

QByteArray RunRecordBytes(const CString& clientProgram, const CString& arguments, const CString& programFolder) {
  return (clientProgram + "\n" + arguments + "\n" + programFolder).toUtf8();
}

bool WriteRunInfo(const CString& clientProgram, const CString& arguments) {
  if (!QFileInfo(companion::ProductDataFolder()).isDir()) return false;
  const QByteArray bytes = RunRecordBytes(clientProgram, arguments, companion::ProgramFolderPath());
  QSaveFile file(companion::RunRecordPath());
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool CStartAgentApp::InitInstance() {
  companion::LoadCompanionSettings();
  if (companion::WindowClassExists(companion::LauncherClassName())) return false;
  // Before anything else: a placement an earlier run left half done is finished (or
  // put back), even when no update server answers this time.
  if (RecoverInterruptedPlacement(companion::ProgramFolderPath()).deferred) outcome_.deferred = true;
  // Tested after the recovery, so a deferral found there is already in outcome_ when this early
  // end leads to ExitInstance.
  if (companion::WindowClassExists(companion::MainWindowClassName())) return false;
  RegisterMlpUrlProtocol(companion::ProgramFolderPath());
  window_ = std::make_unique<CLauncherWindow>(&outcome_);
  if (!window_->CreateLauncherWindow()) {
    window_.reset();
    return false;
  }
  window_->SetEndOfRun([] { PostQuitMessage(0); });
  window_->ShowWindow(SW_SHOW);
  window_->UpdateWindow();
  SetForegroundWindow(window_->m_hWnd);
  return true;
}

int CStartAgentApp::ExitInstance() {
  // The update is stopped before outcome_ is read below, because the window holds a pointer to it.
  // A null window_ means that InitInstance ended early.
  if (window_) window_->StopUpdate();
  companion::StartBackgroundServiceIfIdle();
  window_.reset();
  WriteRunInfo(outcome_.clientProgram, arguments_.join(QLatin1Char(' ')));
  if (outcome_.deferred) {
    qv::StartProgram(companion::ProgramFolderPath() + "/StartAgentPatch", arguments_,
                     companion::ProgramFolderPath());
  }
  return 0;
}
