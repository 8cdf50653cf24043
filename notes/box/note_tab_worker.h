#pragma once
// NoteTabWorker: the note tab's worker thread, shared by both generations of the tab
// (CSubMessageView's "ThreadProc", CSubMessageView2's "Test ThreadProc"). It owns the
// thread, its stop and waiting flags, its wake-up event and the count of steps done;
// the tab owns its lists and says what one step of one list is. Each pass serves the
// three list slots in order and stops at the first that had work; a pass with no work
// (or while signed out) sleeps until woken or the event's time-out. A step that throws
// is logged, the failure hook clears what the step left set, and the pass counts as
// worked.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "common/wait_event.h"

class NoteTabWorker {
 public:
  // One step of one list slot (0..2); false when the slot had nothing to do.
  using Step = std::function<bool(int slot)>;
  // Called on the worker thread after a step of the slot threw.
  using StepFailed = std::function<void(int slot)>;

  explicit NoteTabWorker(const CString& threadName);
  NoteTabWorker(const NoteTabWorker&) = delete;
  NoteTabWorker& operator=(const NoteTabWorker&) = delete;
  ~NoteTabWorker();

  void Start(Step step, StepFailed failed);
  // Joins without a time-out: the worker only posts to the window thread, so the join
  // cannot wait on it, and the lists stay alive until the last step has left them.
  void Stop();
  void Wake() { wake_.Signal(); }

  bool Stopping() const { return stop_.load(); }
  // The worker sleeps for want of work (a test waits on it together with the lists).
  bool Waiting() const { return waiting_.load(); }
  int CompletedSteps() const { return steps_.load(); }

 private:
  void Run();
  void Sleep();

  const CString threadName_;
  Step step_;
  StepFailed failed_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> waiting_{false};
  std::atomic<int> steps_{0};
  CWaitEvent wake_;
  std::thread thread_;
};

// Marks a list busy for the worker while one step changes it.
template <class List>
class WorkerBusyScope {
 public:
  explicit WorkerBusyScope(List& list) : list_(list) { list_.SetWorkerBusy(TRUE); }
  WorkerBusyScope(const WorkerBusyScope&) = delete;
  WorkerBusyScope& operator=(const WorkerBusyScope&) = delete;
  ~WorkerBusyScope() { list_.SetWorkerBusy(FALSE); }

 private:
  List& list_;
};

// True when a list's queue of row changes is empty (read under its lock).
template <class Queue>
bool QueueIsEmpty(std::mutex& lock, const Queue& queue) {
  std::lock_guard<std::mutex> hold(lock);
  return queue.empty();
}

// Takes the front of a locked queue of row changes into `taken`; false when empty.
template <class Queue, class Item>
bool TakeQueueFront(std::mutex& lock, Queue& queue, Item& taken) {
  std::lock_guard<std::mutex> hold(lock);
  if (queue.empty()) return false;
  taken = std::move(queue.front());
  queue.pop_front();
  return true;
}

// Empties every list's queue of row changes (each under its lock), as the worker stops.
template <class Lists>
void ClearRowQueues(Lists& lists) {
  for (auto& list : lists) {
    std::lock_guard<std::mutex> hold(list->queueLock);
    list->queue.clear();
  }
}
