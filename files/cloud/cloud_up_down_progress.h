#pragma once
// The small pop-up a cloud transfer shows while it runs: a rounded grey box with the
// title "File Upload" or "File Download" and a bar (the card, ui/skin/transfer_card.h,
// shared with the first-generation note view's pop-up). The worker has it made on the
// user-interface thread (cloud_progress_service.h), posts it percentages
// (UM_CLOUD_UPLOAD_PROGRESS, UM_CLOUD_DOWNLOAD_PROGRESS in net/cloud_messages.h) and at
// its end closes it (the upload's -1, or WM_CLOSE). It repaints only when the percent changes, tells its parent
// UM_PROGRESS_CLOSED as it goes, and frees itself with its window.
#include "platform/window/wnd.h"
#include "ui/skin/transfer_card.h"

// To the pop-up's parent as it is destroyed: wParam the pop-up's handle.
constexpr UINT UM_PROGRESS_CLOSED = WM_USER + 102;

class CCloudUpDownProgress : public CWnd {
 public:
  static constexpr int kWidth = CTransferCard::kWidth;
  static constexpr int kHeight = CTransferCard::kHeight;
  static constexpr int kUpload = 1;
  static constexpr int kDownload = 0;

  // Made hidden, centred on the parent (the screen without one).
  BOOL Create(CWnd* parent, int kind);
  int Percent() const { return percent_; }
  // How many repaints the percentages asked for.
  int RepaintsAsked() const { return repaintsAsked_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnDestroy();
  void PostNcDestroy() override;
  LRESULT OnUploadProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadProgress(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Show(int percent);

  int kind_ = kDownload;
  int percent_ = 0;
  int repaintsAsked_ = 0;
  HWND parent_ = 0;
  CTransferCard card_;
};

// Makes, shows and returns a pop-up of the kind (1 upload, 0 download, brought to the
// front), centred on the screen; 0 when it could not be made. On the user-interface
// thread: installed as the cloud workers' pop-up maker.
HWND MakeCloudProgressPopup(int kind);
