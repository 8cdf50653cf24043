#pragma once
// The main window's job queue and its worker, MainWindowThread: received chat lines
// ("OnNewTalk") are stored from here, and stored lines ("OnNotifyNewTalkProcess")
// go on to their chat window or a toast, so that neither the receive thread nor the
// store's threads ever do that work or wait on the interface.
//
// Jobs run one at a time in the order pushed; a job that throws is logged and the
// queue goes on. Jobs still queued when the queue stops are dropped with their lines.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win_types.h"
#include "storage/talk_record.h"

class CDBEmulator;
class CWaitEvent;

struct MAINWINDOW_PROCESS {
  CString job;
  std::unique_ptr<TALK_RECORD> record;
  CString text;  // the room name of "OnNewTalk", the delivery marker of "OnNotifyNewTalkProcess"
};

class CMainWindowJobQueue {
 public:
  static constexpr int kWaitMs = 1000;

  // The jobs keep their lines in the store given, or in the client's store.
  explicit CMainWindowJobQueue(CDBEmulator* store = nullptr);
  ~CMainWindowJobQueue();
  CMainWindowJobQueue(const CMainWindowJobQueue&) = delete;
  CMainWindowJobQueue& operator=(const CMainWindowJobQueue&) = delete;

  // Starts MainWindowThread and makes this queue the one the store and the
  // connection push to. mainWindow receives what the jobs tell the main window.
  void Start(HWND mainWindow);
  // Stops the thread (waiting up to 2,000 ms) and withdraws the queue.
  void Stop();

  // Callable from any thread.
  void Push(const CString& job, std::unique_ptr<TALK_RECORD> record, const CString& text);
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
