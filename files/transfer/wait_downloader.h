#pragma once
// CWaitDownloader: the small pop-up that fetches one attachment from the file server
// into the path the user picked. While the server queues the request it shows how
// many are ahead ("다운로드 대기 인원은 %d명 입니다"), then a bar; when the file has
// arrived it is opened and the pop-up closes. Closing it earlier (either button)
// cancels the download and detaches it, so nothing more is heard of it.
//
// Who opens the file: a pop-up made with a result window leaves that to the window
// (the channel edit records the path in its line first), posting it
// UM_WAIT_DOWNLOAD_DONE with the outcome; one without a result window opens the file
// itself. Either way the file is opened once.
//
// The opener allocates the pop-up with new and shows it; the window frees its own
// object once it is destroyed.
#include <memory>

#include "common/ufont.h"
#include "net/file_transfer_messages.h"
#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"
#include "ui/skin/skin_button.h"

// What the pop-up tells its result window at the end (posted; the handler takes it with
// qv::TakePosted<WaitDownloadOutcome>(wParam)). The number is the download end's, so a
// window that used to start the download itself keeps its handler.
constexpr UINT UM_WAIT_DOWNLOAD_DONE = UM_DOWNLOAD_DONE;
struct WaitDownloadOutcome {
  CString path;  // the downloaded file; empty when the download failed
  CString key;   // the job key; "[NotFound]" + the key when the download failed
};

class CWaitDownloader : public CWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 180;
  static constexpr UINT kTopCloseId = 1001;
  static constexpr UINT kCloseId = 1002;
  static constexpr int kBarLeft = 20;
  static constexpr int kBarTop = 100;
  static constexpr int kCapWidth = 20;

  // Makes the pop-up (hidden: the opener shows it) and starts the download. The target
  // is split at its last separator into folder and name ("." and the whole text when it
  // has none). resultWindow may be 0.
  virtual BOOL CreatePopup(CWnd* parent, const CString& key, const CString& serverName, const CString& targetPath,
                           HWND resultWindow = 0);

  const CString& WaitingText() const { return waitingText_; }
  bool Started() const { return started_; }
  int Percent() const { return percent_; }
  CRect BarRect() const { return bar_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnCloseButton();
  void OnDestroy();
  void PostNcDestroy() override;
  LRESULT OnDownloadCreated(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadWait(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadDone(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowStarted(int percent);
  void ReportEnd(const CString& path);
  void PaintInto(CDC& dc, const CRect& client);
  void PaintBar(Gdiplus::Graphics& graphics);

  std::unique_ptr<Gdiplus::Image> normalBar_;
  std::unique_ptr<Gdiplus::Image> activeBar_;
  CUSkinButton topClose_;
  CUSkinButton close_;
  CUFont* titleFont_ = nullptr;
  CUFont* textFont_ = nullptr;
  CRect bar_;
  CString key_;
  CString serverName_;
  CString targetPath_;
  CString statusLine_;
  CString waitingText_ = QStringLiteral(u"다운로드 준비중입니다");
  bool started_ = false;
  int percent_ = 0;
  HWND resultWindow_ = 0;
};

// The waiting text for the server's queue figure: the downloads ahead of this one,
// never below 0.
CString WaitingQueueText(int queueFigure);
// The target split at its last "/" (or "\"): {folder, name}; {".", target} without one.
std::pair<CString, CString> SplitDownloadTarget(const CString& target);
// Whether a press at the point of a pop-up this wide moves the window (its title band).
bool IsWaitDownloaderGrip(CPoint point, int width);
// How many pixels of the active bar are filled: (bar width) / 100 x percent, truncated.
int WaitBarFill(int barWidth, int percent);
