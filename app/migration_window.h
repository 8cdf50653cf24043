#pragma once
// The small window that shows the progress of the one-time data migrations over the
// disabled main window: the migration's title, the share done and a spinning
// picture. It starts the migration worker 100 ms after it is created, follows its
// progress messages, and closes a second after the end, enabling the main window
// again.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/ufont.h"
#include "platform/draw/graphics.h"
#include "platform/threads.h"
#include "platform/window/wnd.h"
#include "storage/data_migrations.h"

class CMigrationWnd : public CWnd, public IMigrationProgress {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kHeight = 140;
  static constexpr UINT_PTR kFrameTimer = 1000;
  static constexpr UINT_PTR kStartTimer = 1001;
  static constexpr UINT_PTR kCloseTimer = 2000;

  CMigrationWnd() = default;
  ~CMigrationWnd() override;

  void SetMigrationList(CDataMigrationList* list) { list_ = list; }
  // Over the main window when there is one, else centred on the primary screen.
  BOOL CreateMigrationWindow();

  // IMigrationProgress; safe from the worker.
  HWND GetProgressHwnd() const override { return GetSafeHwnd(); }
  void SetTitle(const CString& title) override;
  void SetTotal(int total) override;
  void AddDone(int units) override;
  // Carried out on the window's thread: done = total, then the close timer.
  void Finish() override;

  // The text the window shows now, and a look at each state it shows (tests).
  CString ProgressText() const;
  void SetShownTextObserver(std::function<void(const CString&)> observer) { shownObserver_ = std::move(observer); }
  int FrameIndex() const { return frame_; }
  bool HasPicture() const { return image_ != nullptr; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnTimer(UINT_PTR id);
  LRESULT OnMigrationProgress(WPARAM done, LPARAM total);
  LRESULT OnMigrationFinish(WPARAM, LPARAM);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnClose();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int FramePeriodMs() const;

  CUFont font_;
  mutable std::mutex lock_;
  int total_ = 1000;
  int doneBefore_ = 0;
  int done_ = 0;
  CString title_ = QStringLiteral(u"업데이트 준비중");
  CDataMigrationList* list_ = nullptr;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  std::unique_ptr<Gdiplus::Image> image_;
  int frame_ = 0;
  int frameCount_ = 0;
  std::vector<int> delays_;
  qv::WorkerThread worker_;
  std::function<void(const CString&)> shownObserver_;
};

// Drops the migrations already done and, when any remain, disables the main window
// and shows the progress window (returned; the caller keeps it until it closes).
// Null when nothing is to be done.
std::unique_ptr<CMigrationWnd> StartDataMigrations(CDataMigrationList& list, CDBEmulator& store);
