#include "storage/coalesced_job.h"

#include "storage/database_interface.h"

CCoalescedJob::CCoalescedJob(DatabaseInterface& db, std::function<bool()> queue)
    : db_(db), state_(std::make_shared<State>()) {
  state_->queue = std::move(queue);
}

CCoalescedJob::~CCoalescedJob() { Detach(); }

void CCoalescedJob::Request() {
  if (state_->waiting.exchange(true)) return;
  std::weak_ptr<State> weak = state_;
  db_.RunAfterTransaction([weak] {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    std::lock_guard<std::mutex> hold(state->lock);
    if (!state->queue || !state->queue()) state->waiting.store(false);
  });
}

void CCoalescedJob::Started() { state_->waiting.store(false); }

void CCoalescedJob::Detach() {
  std::lock_guard<std::mutex> hold(state_->lock);
  state_->queue = nullptr;
}
