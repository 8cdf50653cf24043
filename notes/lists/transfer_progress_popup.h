#pragma once
// CMessageUpDownProgress2: the small pop-up of the note windows that uploads a note's
// attachments before it is sent, or downloads (saves, opens) a received note's
// attachments one after the other, with the file name, a counter "(n / total)", a
// progress bar and, around the downloads, the buttons to open, save, save as, save
// all, open the folder and cancel or close. The host allocates it with new and calls
// CreateDownload or CreateWithKey; from then on the pop-up owns itself, reports to its
// parent (note_popup_messages.h) and deletes itself when its window is destroyed.
//
// Local paths are a folder, a separator and the file name. A key is a file-server
// file key, or "CLOUDFILE" / "CLOUDFOLDER" for an item of the cloud box.
#include <memory>

#include "common/ufont.h"
#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"
#include "ui/skin/skin_button.h"

// Both generations' pop-ups tell their owner that every download finished this way:
// UM_DOWNLOADS_COMPLETE with 0 in wParam and the pop-up's handle in lParam.
void PostDownloadsComplete(HWND owner, HWND popup);

class CMessageUpDownProgress2 : public CWnd {
 public:
  static constexpr int kWidth = 285;
  static constexpr int kHeight = 128;
  // The buttons' command ids.
  static constexpr UINT kOpen = 1000;
  static constexpr UINT kSave = 1001;
  static constexpr UINT kSaveAll = 1002;
  static constexpr UINT kCloseOrCancel = 1003;
  static constexpr UINT kOpenFolder = 1004;
  static constexpr UINT kSaveAs = 1005;
  // To itself: wParam 0, lParam the width the buttons need.
  static constexpr UINT kWidenMessage = WM_USER + 352;

  CMessageUpDownProgress2() = default;
  ~CMessageUpDownProgress2() override;

  // One key per path (used while the key text is empty).
  BOOL CreateDownload(CWnd* owner, const CStringArray& paths, const CStringArray& keys, BOOL upload, BOOL start,
                      BOOL closeWhenDone, BOOL openWhenDone, BOOL skipPresent);
  // One key for the whole pop-up: the upload key, or the file key of a single download.
  BOOL CreateWithKey(CWnd* owner, const CStringArray& paths, const CString& key, BOOL upload, BOOL start,
                     BOOL closeWhenDone, BOOL openWhenDone, BOOL skipPresent);

  // A host may set both from its skin before creating the window.
  void SetColours(COLORREF background, COLORREF border) {
    background_ = background;
    border_ = border;
  }

  // ---- what the window shows (read by tests and the host) ----
  CString CounterText() const;
  const CString& ShownName() const { return shownName_; }
  int Percent() const { return percent_; }
  const CStringArray& DoneList() const { return done_; }
  const CStringArray& PendingPaths() const { return paths_; }
  CUSkinButton* Button(UINT id);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnButton(UINT id);
  LRESULT OnUploadStarted(WPARAM wParam, LPARAM lParam);
  LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadCreated(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnWiden(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override { delete this; }

 private:
  BOOL CreatePopup(CWnd* owner);
  void CreateButtons();
  void AddButton(UINT id, const CString& caption, bool visible);
  void LayOutButtons();
  void StartNextItem();
  void StartDownloadOf(const CString& path, const CString& key);
  void FinishDownloads();
  void ShowFinishedButtons();
  void ShowButton(UINT id, bool visible);
  void CancelOwnTransfers();
  bool AllPathsExist() const;
  void OnOpenCommand();
  void OnSaveCommand();
  void OnSaveAsCommand();
  void OnSaveAllCommand();
  void OnOpenFolderCommand();
  void DownloadSingleTo(const CString& path);
  void NoFileNotice();
  CRect CounterRect() const;

  HWND owner_ = 0;
  CStringArray paths_;
  CString keyText_;
  CStringArray keys_;
  CStringArray done_;
  CString runningKey_;  // the key of the item in transfer, which a cancel stops
  bool upload_ = false;
  bool start_ = false;
  bool closeWhenDone_ = false;
  bool openWhenDone_ = false;
  bool skipPresent_ = false;
  bool firstItem_ = true;
  bool running_ = false;
  int total_ = 0;
  int currentIndex_ = 0;
  int percent_ = 0;
  CString fileName_;    // the local name of the current item
  CString serverName_;  // its name on the file server
  CString savedAsServerName_;
  CString shownName_;
  COLORREF background_ = RGB(228, 242, 254);
  COLORREF border_ = RGB(200, 221, 241);
  CUFont* titleFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  std::unique_ptr<Gdiplus::Image> normalBar_;
  std::unique_ptr<Gdiplus::Image> activeBar_;
  std::vector<std::pair<UINT, std::unique_ptr<CUSkinButton>>> buttons_;
};

namespace qv {
// The text after the last "\" or "/" of a local path (the whole text without one).
CString LocalFileNameOf(const CString& path);
// The text before it ("" without one).
CString LocalFolderOf(const CString& path);
}  // namespace qv
