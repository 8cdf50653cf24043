#pragma once
// CMessageUpDownProgress: the transfer pop-up of the first-generation note view. A
// borderless rounded window with a title and a bar: it uploads the note's files, or
// downloads them all at once (with the note picture "default.png" first when a target
// path is given), and tells its parent of every file as it arrives instead of keeping
// a list. It has no cancel: downloads still running when it closes go on, and their
// messages to the gone window are dropped. Allocated by the host with new; it deletes
// itself when its window is destroyed. Its face is the card shared with the cloud's
// pop-up (ui/skin/transfer_card.h).
#include "platform/window/wnd.h"
#include "ui/skin/transfer_card.h"

class CMessageUpDownProgress : public CWnd {
 public:
  static constexpr int kWidth = CTransferCard::kWidth;
  static constexpr int kHeight = CTransferCard::kHeight;

  CMessageUpDownProgress() = default;
  ~CMessageUpDownProgress() override;

  BOOL CreateTransfer(CWnd* owner, const CString& targetPath, const CStringArray& paths, const CString& key,
                      BOOL upload, BOOL openWhenDone);

  int Percent() const { return percent_; }
  const CStringArray& PendingPaths() const { return paths_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadCreated(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadDone(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override { delete this; }

 private:
  void QueueDownload(const CString& folder, const CString& name);
  void PostDownloadFailure();

  HWND owner_ = 0;
  CString targetPath_;
  CStringArray paths_;
  CString key_;
  bool upload_ = false;
  bool openWhenDone_ = false;
  int percent_ = 0;
  CTransferCard card_;
};
