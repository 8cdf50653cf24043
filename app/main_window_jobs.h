#pragma once
// The main window's job queue and its worker, MainWindowThread: received chat lines
// are stored from here, and stored lines go on to their chat window or a toast, so
// that neither the receive thread nor the store's threads ever do that work or wait
// on the interface. The start-up's line delivery service (storage/line_delivery.h)
// hands both kinds of line to the running queue.
//
// Jobs run one at a time in the order pushed; a job that throws is logged and the
// queue goes on. Jobs still queued when the queue stops are dropped with their lines.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win_types.h"
#include "storage/line_delivery.h"
#include "storage/talk_record.h"

class CDBEmulator;
class CWaitEvent;

enum class MainWindowJob {
  kStoreReceivedLine,  // text: the room's name from the line's header
  kShowStoredLine,     // text: the delivery marker (permission letter, room id)
};

struct MAINWINDOW_PROCESS {
  MainWindowJob job = MainWindowJob::kStoreReceivedLine;
  std::unique_ptr<TALK_RECORD> record;
  CString text;
};

class CMainWindowJobQueue {
 public:
  static constexpr int kWaitMs = 1000;

  // The jobs keep their lines in the store given, or in the client's store.
  explicit CMainWindowJobQueue(CDBEmulator* store = nullptr);
  ~CMainWindowJobQueue();
  CMainWindowJobQueue(const CMainWindowJobQueue&) = delete;
  CMainWindowJobQueue& operator=(const CMainWindowJobQueue&) = delete;

  // Starts MainWindowThread and makes this queue the running one, which the line
  // delivery service pushes to. mainWindow receives what the jobs tell the main window.
  void Start(HWND mainWindow);
  // Stops the thread (waiting up to 2,000 ms); the queue is no longer the running one.
  void Stop();

  // Callable from any thread.
  void Push(MainWindowJob job, std::unique_ptr<TALK_RECORD> record, const CString& text);
  // Pushes to the started queue; false (the record freed) while none runs.
  static bool PushToRunning(MainWindowJob job, std::unique_ptr<TALK_RECORD> record, const CString& text);
  // The line delivery that hands both kinds of line to the started queue.
  static LineDeliveryService RunningQueueDelivery();
  size_t Pending() const;
  // Wake-ups of the thread since it started (one per second while idle).
  int WakeUps() const { return wakeUps_.load(); }

 private:
  void Run();
  void RunJob(MAINWINDOW_PROCESS& job);
  CDBEmulator& Store();

  CDBEmulator* store_ = nullptr;
  HWND mainWindow_ = 0;
  mutable std::mutex lock_;
  std::deque<std::unique_ptr<MAINWINDOW_PROCESS>> queue_;
  CWaitEvent* wake_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<int> wakeUps_{0};
  std::thread thread_;
};
