#include "app/main_window_jobs.h"

#include <chrono>
#include <stdexcept>

#include "app/new_talk.h"
#include "common/debug_log.h"
#include "common/error_report.h"
#include "common/wait_event.h"
#include "net/record_acknowledgements.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"

namespace {
// The started queue. Held while pushing, so that Stop never returns while a push into
// the queue it withdraws is still running.
std::mutex g_runningLock;
CMainWindowJobQueue* g_running = nullptr;
}  // namespace

CMainWindowJobQueue::CMainWindowJobQueue(CDBEmulator* store) : store_(store) {}

CDBEmulator& CMainWindowJobQueue::Store() { return store_ != nullptr ? *store_ : CDBEmulator::GetInstance(); }

CMainWindowJobQueue::~CMainWindowJobQueue() { Stop(); }

void CMainWindowJobQueue::Start(HWND mainWindow) {
  if (thread_.joinable()) return;
  mainWindow_ = mainWindow;
  stop_.store(false);
  thread_ = std::thread([this] { Run(); });
  std::lock_guard<std::mutex> running(g_runningLock);
  g_running = this;
}

bool CMainWindowJobQueue::PushToRunning(MainWindowJob job, std::unique_ptr<TALK_RECORD> record, const CString& text) {
  std::lock_guard<std::mutex> running(g_runningLock);
  if (g_running == nullptr) return false;
  g_running->Push(job, std::move(record), text);
  return true;
}

LineDeliveryService CMainWindowJobQueue::RunningQueueDelivery() {
  LineDeliveryService delivery;
  delivery.storeReceivedLine = [](std::unique_ptr<TALK_RECORD> line, const CString& roomName) {
    return PushToRunning(MainWindowJob::kStoreReceivedLine, std::move(line), roomName);
  };
  delivery.showStoredLine = [](std::unique_ptr<TALK_RECORD> line, const CString& marker) {
    return PushToRunning(MainWindowJob::kShowStoredLine, std::move(line), marker);
  };
  return delivery;
}

void CMainWindowJobQueue::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> running(g_runningLock);
    if (g_running == this) g_running = nullptr;
  }
  stop_.store(true);
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (wake_ != nullptr) wake_->Signal();
  }
  thread_.join();
  std::lock_guard<std::mutex> hold(lock_);
  queue_.clear();
}

void CMainWindowJobQueue::Push(MainWindowJob job, std::unique_ptr<TALK_RECORD> record, const CString& text) {
  auto process = std::make_unique<MAINWINDOW_PROCESS>();
  process->job = job;
  process->record = std::move(record);
  process->text = text;
  std::lock_guard<std::mutex> hold(lock_);
  queue_.push_back(std::move(process));
  if (wake_ != nullptr) wake_->Signal();
}

size_t CMainWindowJobQueue::Pending() const {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

void CMainWindowJobQueue::Run() {
  CWaitEvent wake("MainWindowThread", kWaitMs, false);
  {
    std::lock_guard<std::mutex> hold(lock_);
    wake_ = &wake;
  }
  // A stored line is acknowledged once no store transaction can still hold it.
  auto acknowledgeCommitted = [this] {
    AcknowledgeCommittedLines(Store().PendingComplexJobs() == 0 && !IsReservedSyncActive());
  };
  while (!stop_.load()) {
    std::unique_ptr<MAINWINDOW_PROCESS> job;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (!queue_.empty()) {
        job = std::move(queue_.front());
        queue_.pop_front();
      }
    }
    if (!job) {
      acknowledgeCommitted();
      wake.WaitDefault();
      wakeUps_.fetch_add(1);
      continue;
    }
    RunJob(*job);
    acknowledgeCommitted();
  }
  std::lock_guard<std::mutex> hold(lock_);
  wake_ = nullptr;
}

void CMainWindowJobQueue::RunJob(MAINWINDOW_PROCESS& job) {
  try {
    switch (job.job) {
      case MainWindowJob::kStoreReceivedLine:
        OnNewTalk(Store(), std::move(job.record), job.text);
        break;
      case MainWindowJob::kShowStoredLine:
        OnNotifyNewTalkProcess(Store(), mainWindow_, std::move(job.record), job.text);
        break;
    }
  } catch (const std::exception& error) {
    TraceMessage("MainWindowThread", error, "%s",
                 job.job == MainWindowJob::kStoreReceivedLine ? "a received line" : "a stored line");
  }
}
