// The note tab's worker loop, shared by both generations of the tab.
#include "notes/box/note_tab_worker.h"

#include <QThread>

#include "common/debug_log.h"
#include "net/signin_values.h"

namespace {

// The first pass waits this long (or for a wake-up) so the tab can finish opening.
constexpr int kFirstWaitMs = 1000;

}  // namespace

NoteTabWorker::NoteTabWorker(const CString& threadName)
    : threadName_(threadName), wake_(threadName, kFirstWaitMs, false) {}

NoteTabWorker::~NoteTabWorker() { Stop(); }

void NoteTabWorker::Start(Step step, StepFailed failed) {
  step_ = std::move(step);
  failed_ = std::move(failed);
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
}

void NoteTabWorker::Stop() {
  stop_ = true;
  wake_.Signal();
  if (thread_.joinable()) thread_.join();
}

void NoteTabWorker::Sleep() {
  waiting_ = true;
  wake_.WaitDefault();
  waiting_ = false;
}

void NoteTabWorker::Run() {
  QThread::currentThread()->setObjectName(threadName_);
  wake_.Wait(kFirstWaitMs);
  while (!stop_) {
    if (!IsSignedInFlag()) {
      Sleep();
      continue;
    }
    bool worked = false;
    for (int slot = 0; slot < 3 && !worked && !stop_; ++slot) {
      try {
        worked = step_(slot);
      } catch (const std::exception& error) {
        DebugLog("%s: a step failed: %s", threadName_, CString::fromUtf8(error.what()));
        failed_(slot);
        worked = true;
      }
    }
    if (worked) ++steps_;
    if (worked || stop_) continue;
    Sleep();
  }
}
