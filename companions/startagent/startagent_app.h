#pragma once
// StartAgent: updates the program folder before the client starts, under its update
// window, and leaves the run record from which Launcher learns what to start.
//
// InitInstance ends at once (false) while another StartAgent or the client runs;
// otherwise it registers the mlp scheme and shows the update window, whose end ends
// the program's loop. ExitInstance runs on every exit, in this order: the background
// service unless it runs, the run record runInfo.dat (the client's program name, the
// own arguments and the program folder, "%s\n%s\n%s" in UTF-8, written by a temporary
// file and a rename, into the product data folder only when that exists), and
// StartAgentPatch with the own arguments when the update deferred a file.
#include <QStringList>
#include <memory>

#include "companions/startagent/launcher_window.h"
#include "companions/startagent/update_procedure.h"

class CStartAgentApp {
 public:
  explicit CStartAgentApp(QStringList ownArguments) : arguments_(std::move(ownArguments)) {}
  bool InitInstance();
  int ExitInstance();
  // The update window while it lives (tests).
  CLauncherWindow* Window() const { return window_.get(); }
  const UpdateOutcome& Outcome() const { return outcome_; }

 private:
  QStringList arguments_;
  UpdateOutcome outcome_;
  std::unique_ptr<CLauncherWindow> window_;
};

// The run record's bytes, and writing them; false when the folder is missing or the
// file cannot be written.
QByteArray RunRecordBytes(const CString& clientProgram, const CString& arguments, const CString& programFolder);
bool WriteRunInfo(const CString& clientProgram, const CString& arguments);
