#pragma once
// Launcher, the door to the client: the mlp links' handler, the desktop shortcuts'
// and the forwarders' target, and the client's restart. With the client running it
// raises the client's window and hands it at most one request (launcher_request.h).
// Without it, it starts the program folder's StartAgent, waits for StartAgent's
// fresh run record, leaves a single blank in the record (the client checks that it
// exists) and starts the client the record names with Launcher's own arguments —
// unless the client's window has come up meanwhile.
//
// The record decides what runs, so only a program of Launcher's own program folder
// is started: the record's folder must be that folder (after resolving links), its
// program a plain name of an existing file there. An empty program (a second
// StartAgent, a failed update) or any other record starts nothing.
#include <QStringList>

#include "platform/win_types.h"

class CQuorvexRunnerApp {
 public:
  explicit CQuorvexRunnerApp(QStringList arguments) : arguments_(std::move(arguments)) {}
  // Does all the work; false always, so that no loop runs.
  bool InitInstance();
  // Tests only: how many more looks for the record, and the pause between them.
  void SetRecordWait(int looks, int stepMs) {
    recordLooks_ = looks;
    recordStepMs_ = stepMs;
  }

 private:
  void HandToRunningClient(HWND client) const;
  void StartThroughStartAgent() const;
  bool WaitForRecord() const;

  QStringList arguments_;
  int recordLooks_ = 500;
  int recordStepMs_ = 100;
};

struct RunRecord {
  CString program;
  CString arguments;
  CString folder;
};
// The record's text: up to three lines, each trimmed; later lines ignored.
RunRecord ParseRunRecord(const QByteArray& bytes);
// The program the record may start, or empty: only a plain name of an existing file
// in Launcher's own program folder.
CString ProgramToStart(const RunRecord& record, const CString& ownProgramFolder);
