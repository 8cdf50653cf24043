#pragma once
// StartAgent's update window: a frameless, top-most 480 x 117 picture in the middle
// of the screen with a status line and a progress bar. A second after it is made it
// reads Launcher.xml and starts the update worker; it closes itself when the update
// has finished (at once) or failed (3 s after the error). The close box of the
// background picture (456-473 x 10-25) closes it; a press anywhere else drags it.
// Other programs know a running StartAgent by its class (Client.ini [SETTING]
// LAUNCHER_CLASS_NAME), under which it listens.
//
// Closing the window while a step runs stops the worker: the transfer ends, its
// temporary file goes, and the window's owner joins the worker (StopUpdate) before
// StartAgent's exit steps.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "companions/startagent/update_procedure.h"
#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"

class CLauncherWindow : public CWnd {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 117;
  static constexpr UINT_PTR kStartTimer = 1000;
  static constexpr UINT_PTR kCloseTimer = 3000;
  static inline const CString kTitle = QStringLiteral("Quorvex7_Launcher_WINDOW");

  explicit CLauncherWindow(UpdateOutcome* outcome) : outcome_(outcome) {}
  ~CLauncherWindow() override;

  BOOL CreateLauncherWindow();
  // Stops a running update and waits for the worker.
  void StopUpdate();

  // The picture as it is painted (tests draw it into an image).
  void Draw(CDC* dc, const CRect& client);
  CString StatusText() const { return status_; }
  // The error the window shows before it closes; empty while none came.
  CString ErrorText() const { return error_; }
  int Progress() const { return progress_; }
  int DragStarts() const { return dragStarts_; }
  // Tests only: how long the window waits before the check, and a transfer's stall.
  void SetStartDelayMs(UINT ms) { startDelayMs_ = ms; }
  void SetStallTimeoutMs(int ms) { stallTimeoutMs_ = ms; }
  // Runs when the window is destroyed: the end of StartAgent's loop.
  void SetEndOfRun(std::function<void()> end) { endOfRun_ = std::move(end); }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  LRESULT OnUpdateStatus(WPARAM text, LPARAM);
  LRESULT OnUpdateProgress(WPARAM progress, LPARAM);
  LRESULT OnUpdateError(WPARAM text, LPARAM);
  LRESULT OnUpdateFinished(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  static bool InCloseBox(CPoint point);
  void CheckForUpdates();
  void ShowError(const CString& text);
  void SetStatus(const CString& text);

  UpdateOutcome* outcome_;
  std::unique_ptr<Gdiplus::Image> background_;
  std::unique_ptr<Gdiplus::Image> bar_;
  int progress_ = 0;
  CString status_;
  CString error_;
  int dragStarts_ = 0;
  UINT startDelayMs_ = 1000;
  int stallTimeoutMs_ = 30000;
  UpdateJob job_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
  std::function<void()> endOfRun_;
};
