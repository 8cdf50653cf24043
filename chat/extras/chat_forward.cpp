// The forward jobs: keyed, recorded and handed to the installed workers.
#include "chat/extras/chat_forward.h"

#include <QDateTime>
#include <mutex>

#include "common/debug_log.h"
#include "common/session_state.h"

namespace {

// Guards the workers, the job map and the sequence number below. It is not recursive, so code that
// holds it must not call ForwardJobs or another function that takes it.
std::mutex g_lock;
ChatForwardWorkers g_workers;
std::map<QString, CHAT_FORWARD_JOB> g_jobs;
int g_sequence = 0;

// "<own id>_<time>"; jobs started in the same millisecond get a running number so
// that none replaces another in the map.
QString NewJobKey() {
  // Reads g_jobs and may raise g_sequence, so the caller holds g_lock. With no clash so far, a
  // second job under a taken key gets "<key>_1" and a third "<key>_2".
  QString key = GetMyUserId() + "_" + QDateTime::currentDateTime().toString("yyyyMMddHHmmsszzz");
  if (g_jobs.count(key) != 0) key += "_" + QString::number(++g_sequence);
  return key;
}

// The job is recorded first and stays recorded when no worker is installed. The worker is copied
// under the lock but called after its release, so it may read ForwardJobs without a deadlock.
void Start(const CHAT_FORWARD_JOB& job, bool toRoom) {
  std::function<void(const CHAT_FORWARD_JOB&)> worker;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    g_jobs[NewJobKey()] = job;
    worker = toRoom ? g_workers.toRoom : g_workers.toUsers;
  }
  if (worker) {
    worker(job);
  } else {
    DebugLog("forward: no worker for %s\n", job.item);
  }
}

}  // namespace

void SetChatForwardWorkers(const ChatForwardWorkers& workers) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_workers = workers;
}

void StartChatForward(const CString& item, const CString& sourceKey, const CString& roomId, int mode) {
  CHAT_FORWARD_JOB job;
  job.item = item;
  job.sourceKey = sourceKey;
  job.roomId = roomId;
  job.mode = mode;
  Start(job, true);
}

void StartChatForwardToUsers(const CString& item, const CString& sourceKey, const CStringArray& ids,
                             const CStringArray& names, int oneToOne, int mode) {
  CHAT_FORWARD_JOB job;
  job.item = item;
  job.sourceKey = sourceKey;
  job.userIds = ids;
  job.userNames = names;
  job.oneToOne = oneToOne;
  job.mode = mode;
  Start(job, false);
}

std::map<QString, CHAT_FORWARD_JOB> ForwardJobs() {
  // The map is returned as a copy, so the caller can walk it while further jobs start.
  std::lock_guard<std::mutex> hold(g_lock);
  return g_jobs;
}

void ClearForwardJobs() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_jobs.clear();
}
