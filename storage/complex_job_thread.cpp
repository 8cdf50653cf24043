#include "storage/complex_job_thread.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "common/debug_log.h"
#include "common/error_report.h"
#include "common/wait_event.h"

namespace {

struct KnownJob {
  const char* name;
  int arguments;
};

const KnownJob kKnownJobs[] = {
    {"InsertChatWithThread", 9},  {"ReservedEndInThread", 0},
    {"InsertVoiceChatWithThread", 8}, {"UpdateCLOB", 5},
    {"ReadCompleteChatUnderDateWithThread", 3}, {"ResetUnReadMessageCount", 0},
    {"SetRoomInfo", 3},           {"ResetRoomInfo", 1}, {"InsertOrUpdateServerDatabase", 1},
    {"InsertTeamTalkWithThread", 8},
    {"SaveReadCompleteWithThread", 3},
    {"RewriteChatLineWithThread", 3}, {"DeleteChatLineWithThread", 2},
};

class ShortArgumentsError : public std::exception {
 public:
  const char* what() const noexcept override { return "too few job arguments"; }
};

}  // namespace

int CComplexJobThread::RequiredArguments(const CString& jobName) {
  for (const KnownJob& job : kKnownJobs)
    if (jobName == QLatin1String(job.name)) return job.arguments;
  return -1;
}

CComplexJobThread::CComplexJobThread(std::function<bool()> stopRequested)
    : stopRequested_(std::move(stopRequested)) {
  thread_ = std::thread([this] { Run(); });
}

CComplexJobThread::~CComplexJobThread() { Stop(); }

void CComplexJobThread::SetHandler(const CString& jobName, ComplexJobHandler handler) {
  std::lock_guard<std::mutex> guard(lock_);
  handlers_[jobName] = std::move(handler);
}

void CComplexJobThread::SetRunBrackets(const CString& jobName, std::function<bool()> begin,
                                      std::function<void()> end) {
  std::lock_guard<std::mutex> guard(lock_);
  brackets_[jobName] = {std::move(begin), std::move(end)};
}

bool CComplexJobThread::Push(const CString& jobName, const CStringArray& arguments) {
  std::lock_guard<std::mutex> guard(lock_);
  if (intakeClosed_) return false;
  queue_.push_back(std::make_unique<DATABASE_COMPLEX_PROCESS>(DATABASE_COMPLEX_PROCESS{jobName, arguments}));
  if (wakeEvent_) wakeEvent_->Signal();
  return true;
}

size_t CComplexJobThread::Pending() const {
  std::lock_guard<std::mutex> guard(lock_);
  return queue_.size() + taken_;
}

void CComplexJobThread::Stop() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    intakeClosed_ = true;
    stop_ = true;
    if (wakeEvent_) wakeEvent_->Signal();
  }
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// The worker takes everything queued at once (up to kLongestRun jobs) and runs it in
// queue order; each stretch of jobs of one name shares one look-up of its handler,
// its argument count and its brackets, and a stretch of two or more jobs of a name
// with brackets runs between them. A stretch that ends the batch goes on with the
// jobs of its name waiting at the front of the queue, so a burst that was still
// being queued when the batch was taken runs as one run all the same.
void CComplexJobThread::Run() {
  CWaitEvent wake("DBEmulator ComplexDatabaseThread", kWaitMs, false);
  {
    std::lock_guard<std::mutex> guard(lock_);
    wakeEvent_ = &wake;
  }
  for (;;) {
    Batch batch;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (!queue_.empty()) {
        const size_t count = std::min(queue_.size(), kLongestRun);
        batch.reserve(count);
        for (size_t i = 0; i < count; ++i) {
          batch.push_back(std::move(queue_.front()));
          queue_.pop_front();
        }
        taken_ = batch.size();
      } else if (stop_ || (stopRequested_ && stopRequested_())) {
        // The stop flag is looked at only with an empty queue, and intake ends with
        // the thread, so no job is ever left behind.
        intakeClosed_ = true;
        wakeEvent_ = nullptr;
        break;
      }
    }
    if (batch.empty()) {
      wake.WaitDefault();
      continue;
    }
    RunBatch(batch);
    std::lock_guard<std::mutex> guard(lock_);
    taken_ = 0;
  }
}

size_t CComplexJobThread::StretchEnd(Batch& batch, size_t first) {
  const CString& name = batch[first]->name;
  size_t end = first + 1;
  while (end < batch.size() && batch[end]->name == name) ++end;
  if (end < batch.size()) return end;
  std::lock_guard<std::mutex> guard(lock_);
  while (!queue_.empty() && queue_.front()->name == name && end - first < kLongestRun) {
    batch.push_back(std::move(queue_.front()));
    queue_.pop_front();
    ++taken_;
    ++end;
  }
  return end;
}

void CComplexJobThread::RunBatch(Batch& batch) {
  for (size_t first = 0; first < batch.size();) {
    size_t end = StretchEnd(batch, first);
    const CString& name = batch[first]->name;
    const int required = RequiredArguments(name);
    ComplexJobHandler handler;
    RunBrackets brackets;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (auto found = handlers_.find(name); found != handlers_.end()) handler = found->second;
      if (auto found = brackets_.find(name); found != brackets_.end()) brackets = found->second;
    }
    const bool bracketed = end - first >= 2 && brackets.begin;
    const bool begun = bracketed && brackets.begin();
    for (size_t i = first; i < end; ++i) {
      RunJob(*batch[i], required, handler);
      // Jobs of the name queued while the run went on join it.
      if (i + 1 == end && begun) end = StretchEnd(batch, first);
    }
    if (begun && brackets.end) brackets.end();
    first = end;
  }
}

void CComplexJobThread::RunJob(const DATABASE_COMPLEX_PROCESS& job, int required, const ComplexJobHandler& handler) {
  if (required < 0) return;  // not a job the program queues
  runningJob_ = true;
  try {
    if (job.arguments.size() < required) throw ShortArgumentsError();
    if (handler) {
      handler(job.arguments);
    } else {
      DebugLog("ComplexDatabaseThread: no handler for %s\n", job.name);
    }
  } catch (const std::exception& e) {
    const CString first = job.arguments.isEmpty() ? CString() : job.arguments.first();
    DebugLog("ComplexDatabaseThread [%s] sChatId : %s (%s)\n", job.name, first, e.what());
    TraceMessage("ComplexDatabaseThread", e, "[%s] sChatId : %s", job.name, first);
  }
  runningJob_ = false;
}
