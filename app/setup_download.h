#pragma once
// The installation program fetched from Client.ini [CLIENT] SETUP into the user's
// download folder with a progress bar, then opened with the desktop's handler. The
// file is opened only when it arrived whole: status 200, every byte the
// Content-Length announced and, where the server publishes "<SETUP>.sha256" beside
// it, a matching SHA-256. Anything else deletes the file, ends the dialog with 0 and
// tells the user why.
#include <atomic>
#include <functional>
#include <memory>

#include "platform/window/modal.h"

class CProgressCtrl;

constexpr UINT IDD_SETUP_DOWNLOAD = 320;
constexpr UINT IDC_SETUP_PROGRESS = 1000;
constexpr UINT UM_SETUP_PROGRESS = WM_USER + 562;  // wParam percent 0-100
constexpr UINT UM_SETUP_DONE = WM_USER + 563;      // wParam 1 whole and checked, 0 not

// The local file a SETUP address goes to: the text after its last "/" in the
// download folder; empty when the address names no file.
CString SetupTargetPath(const CString& address);
// The percent the bar shows: 100 only when every byte has arrived.
int SetupPercent(long long received, long long total);

class CDownloading : public CDialog {
 public:
  explicit CDownloading(CWnd* parent = nullptr);
  ~CDownloading() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  CProgressCtrl* Progress() const { return progress_; }
  CString TargetPath() const { return target_; }
  // Why the download failed (empty after a good one).
  CString FailureText() const;

 protected:
  LRESULT OnSetupProgress(WPARAM percent, LPARAM);
  LRESULT OnSetupDone(WPARAM result, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  struct Shared;
  CString target_;
  CProgressCtrl* progress_ = nullptr;
  std::shared_ptr<Shared> shared_;
};

// The main menu's command: the dialog, then the file opened when it ends with 1.
// Returns the dialog's result.
int RunSetupDownload(CWnd* parent);
// What opens the finished file (the desktop's handler unless a test sets another).
void SetSetupFileOpener(std::function<bool(const CString& path)> opener);
