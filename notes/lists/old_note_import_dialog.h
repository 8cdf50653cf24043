#pragma once
// The old-note import's progress dialog (window kind 52): a 320 x 75 frame centred
// on the main window, with the first line "기존 파일들을 분석중입니다.", the status
// line and a bar of the percentage read, over the import thread it starts. Only one
// exists at a time. The close button hides the dialog and asks the thread to stop;
// the thread's end message destroys the dialog, joining the thread. The thread posts
// everything it shows, and asks the main window with UM_SHOW_NOTE_BOX to open the
// notes box at "OldMessage" when it ran to its end.
#include <atomic>
#include <memory>
#include <thread>

#include "common/open_window_list.h"
#include "platform/draw/graphics.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// View messages posted by the import thread.
constexpr UINT UM_OLD_NOTE_STATUS = WM_USER + 1;    // wParam an owned CString (qv::PostOwned)
constexpr UINT UM_OLD_NOTE_PERCENT = WM_USER + 2;   // wParam 0..100
constexpr UINT UM_OLD_NOTE_REFUSED = WM_USER + 3;   // wParam an owned CString (qv::PostOwned)
constexpr UINT UM_OLD_NOTE_ENDED = WM_USER + 4;

class CProgressView : public CUSkinView {
 public:
  static constexpr UINT kCloseButtonId = 1003;
  static constexpr int kBarTop = 44;

  CProgressView();
  ~CProgressView() override;

  virtual BOOL CreateProgressView(const CString& text, const RECT& rect, CWnd* parent, COLORREF backColour, int mode);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

  const CString& StatusText() const { return status_; }
  int Percent() const { return percent_; }
  CRect BarRect() const { return barRect_; }
  CUSkinButton& CloseButton() { return closeButton_; }
  bool StopRequested() const { return stop_->load(); }
  // Hides the dialog and asks the thread to stop (the close button).
  void RequestStop();

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  LRESULT OnStatus(WPARAM wParam, LPARAM lParam);
  LRESULT OnPercent(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefused(WPARAM wParam, LPARAM lParam);
  LRESULT OnEnded(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void StartImportThread();
  void JoinImportThread();

  CUFont* font_ = nullptr;
  CString firstLine_;
  CString status_;
  CUSkinButton closeButton_;
  std::unique_ptr<Gdiplus::Image> normalBar_;
  std::unique_ptr<Gdiplus::Image> activeBar_;
  int percent_ = 0;
  CRect barRect_;
  int mode_ = 0;
  std::shared_ptr<std::atomic<bool>> stop_;
  std::thread thread_;
};

class CProgressDialog : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 75;

  virtual int Open(const CString& text, CWnd* parent, int mode);
  CProgressView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CProgressView view_;
  CString firstLine_;
  int mode_ = 0;
};

// The rectangle of the dialog centred on the parent's rectangle (halves rounded down).
CRect ProgressDialogRect(const CRect& parent);
// The open import dialog, or null.
IOpenFrame* FindOldNoteImportWindow();
// The SITE11 opener of the old note box: a new import dialog unless one is open.
void OpenOldNoteImportDialog();
