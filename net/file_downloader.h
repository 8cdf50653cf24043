#pragma once
// CFileDownloader: the small modal dialog with a progress bar that downloads one URL
// into a file the user chose (the organisation tree's phone book). A worker thread
// does the transfer and reports to the dialog by sent messages; the dialog ends
// with 1 when the file arrived whole and 0 when it did not, and the caller reads
// that result. A failed or cancelled download leaves no partial file, and a file
// that was already at the target stays as it was.
//
// The download is a POST of the URL's query to the address before the "?", as the
// phone-book service expects; only a reply with status 200 is kept.
#include <atomic>
#include <memory>

#include "platform/window/modal.h"

class CProgressCtrl;

constexpr UINT IDD_FILE_DOWNLOAD = 320;
constexpr UINT IDC_DOWNLOAD_PROGRESS = 1000;

class CFileDownloader : public CDialog {
 public:
  CFileDownloader(CWnd* parent, const CString& url, const CString& targetPath);
  ~CFileDownloader() override;

  BOOL OnInitDialog() override;
  // Closing the dialog stops the download; the dialog ends with 0.
  void OnCancel() override;
  void OnOK() override {}

  CProgressCtrl* Progress() const { return progress_; }

 protected:
  LRESULT OnDownloadProgress(WPARAM position, LPARAM);
  LRESULT OnDownloadFinished(WPARAM result, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CString url_;
  CString targetPath_;
  CProgressCtrl* progress_ = nullptr;
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

// Where a download goes: the URL split at its first "?" into the address and the
// query, the address into host, port and path ("http://" or "https://", a ":" in
// the host naming the port).
struct DownloadAddress {
  bool secure = false;
  CString host;
  int port = 80;
  CString path;
  CString query;
};
DownloadAddress SplitDownloadUrl(const CString& url);

// The worker's job: the dialog to report to, the target file and the URL. (Not the
// file server's FileDownloadJob of the transfer manager: each has its own name.)
struct UrlDownloadJob {
  HWND dialog = 0;
  CString targetPath;
  CString url;
  std::shared_ptr<std::atomic<bool>> cancelled;
};

// Runs the whole download on the calling thread, sending UM_DOWNLOAD_PROGRESS
// whenever the position changes and UM_DOWNLOAD_FINISHED (1 or 0) at the end.
void FileDownloadWorker(const UrlDownloadJob& job);
