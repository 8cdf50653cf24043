#include "storage/long_text_fetch.h"

#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/server_database_messages.h"
#include "storage/server_database_sender.h"

namespace {

int ClobTimeoutMs() {
  bool ok = false;
  const int ms = ReadSetting("SETTING", "SDB_CLOB_TIMEOUT_MS", "Client.ini", "30000").toInt(&ok);
  return ok && ms > 0 ? ms : 30000;
}

void TellChatWindow(const CString& roomId) {
  if (roomId.isEmpty()) return;
  if (const HWND window = FindTalkWindowHandle(roomId)) PostMessage(window, UM_CHAT_SYNC_DONE, 0, 0);
}

}  // namespace

bool IsClobKey(const CString& text) { return text.startsWith(QLatin1String(kClobKeyMarker)); }

CString ClobCompleteSettingKey() { return QStringLiteral("CLOB_COMPLETE\\") + GetOwnerId(); }

CSDBMgr& CSDBMgr::GetInstance() {
  static CSDBMgr instance;
  return instance;
}

CSDBMgr::~CSDBMgr() { Shutdown(); }

void CSDBMgr::SetStore(CDBEmulator* store) {
  std::lock_guard<std::mutex> hold(lock_);
  store_ = store;
}

CDBEmulator& CSDBMgr::Store() {
  CDBEmulator* store = nullptr;
  {
    std::lock_guard<std::mutex> hold(lock_);
    store = store_;
  }
  return store != nullptr ? *store : CDBEmulator::GetInstance();
}

void CSDBMgr::PushFirstQueue(const CLOB_REQUEST& request) {
  std::lock_guard<std::mutex> hold(lock_);
  first_.push_back(request);
}

void CSDBMgr::PushSecondQueue(const CLOB_REQUEST& request) {
  std::lock_guard<std::mutex> hold(lock_);
  second_.push_back(request);
}

void CSDBMgr::StartFetch() {
  std::unique_lock<std::mutex> hold(lock_);
  if (running_) {
    wake_.notify_all();
    return;
  }
  stopping_ = false;
  running_ = true;
  std::thread previous = std::move(worker_);
  hold.unlock();
  if (previous.joinable()) previous.join();  // it has ended: running_ was clear
  hold.lock();
  worker_ = std::thread([this] { FetchThreadProc(); });
}

// Notes, rooms and the header and footer first: a first-queue request goes ahead of the
// chat line unless its order key sorts before the chat line's talk date.
bool CSDBMgr::TakeNextLocked(CLOB_REQUEST& request) {
  std::deque<CLOB_REQUEST>* from = nullptr;
  if (!first_.empty() && !second_.empty()) {
    const CString& a = first_.front().orderKey;
    from = (a.isEmpty() || a > second_.front().orderKey) ? &first_ : &second_;
  } else if (!first_.empty()) {
    from = &first_;
  } else if (!second_.empty()) {
    from = &second_;
  } else {
    return false;
  }
  request = from->front();
  from->pop_front();
  return true;
}

void CSDBMgr::FetchThreadProc() {
  const auto timeout = std::chrono::milliseconds(ClobTimeoutMs());
  std::unique_lock<std::mutex> hold(lock_);
  while (!stopping_) {
    if (waiting_) {
      if (!wake_.wait_for(hold, timeout, [this] { return !waiting_ || stopping_; })) {
        // The answer did not come: give the request up so the rest can be fetched.
        if (!pending_.empty()) {
          WriteDebugLog("SDBGETCLOB time-out: " + pending_.front().key);
          givenUp_.insert(pending_.front().key);
          pending_.pop_front();
        }
        waiting_ = false;
      }
      continue;
    }
    CLOB_REQUEST next;
    if (!TakeNextLocked(next)) break;
    pending_.push_back(next);
    waiting_ = true;
    hold.unlock();
    SendReadyServerCommand(QStringLiteral("SDBGETCLOB\t") + next.key + QLatin1Char('\f'));
    hold.lock();
  }
  running_ = false;
}

void CSDBMgr::OnClobReceived(const CString& key, const CString& text) {
  std::unique_lock<std::mutex> hold(lock_);
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->key != key) continue;
    const CLOB_REQUEST answered = *it;
    pending_.erase(it);
    givenUp_.erase(key);
    hold.unlock();
    Store().QueueUpdateClob(answered.table, answered.rowKey, answered.column, text, answered.context);
    hold.lock();
    break;
  }
  waiting_ = false;
  wake_.notify_all();
  StoreCompletionIfDoneLocked(hold);
}

void CSDBMgr::StoreCompletionIfDoneLocked(std::unique_lock<std::mutex>& hold) {
  if (!first_.empty() || !second_.empty() || !pending_.empty() || !givenUp_.empty()) return;
  hold.unlock();
  Store().SetConfigValue(ClobCompleteSettingKey(), QStringLiteral("Y"));
  hold.lock();
}

void CSDBMgr::SetSyncRoom(const CString& roomId) {
  CString previous;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (roomId == syncRoom_) return;
    previous = syncRoom_;
    syncRoom_ = roomId;
  }
  TellChatWindow(previous);
}

CString CSDBMgr::SyncRoom() const {
  std::lock_guard<std::mutex> hold(lock_);
  return syncRoom_;
}

void CSDBMgr::OnChatSyncComplete() { TellChatWindow(SyncRoom()); }

LRESULT CSDBMgr::OnMessageSyncComplete() {
  return SendMessage(CMessengerMgr::GetInstance().GetMainWnd(), UM_NOTE_SYNC_DONE, 0, 0);
}

void CSDBMgr::ClearQueues() {
  std::lock_guard<std::mutex> hold(lock_);
  first_.clear();
  second_.clear();
  pending_.clear();
  givenUp_.clear();
  waiting_ = false;
  wake_.notify_all();
}

void CSDBMgr::OnConnectionLost() {
  std::lock_guard<std::mutex> hold(lock_);
  for (const CLOB_REQUEST& sent : pending_) givenUp_.insert(sent.key);
  pending_.clear();
  waiting_ = false;
  wake_.notify_all();
}

void CSDBMgr::Shutdown() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
    wake_.notify_all();
  }
  JoinWorker();
}

void CSDBMgr::JoinWorker() {
  std::thread worker;
  {
    std::lock_guard<std::mutex> hold(lock_);
    worker = std::move(worker_);
  }
  if (worker.joinable()) worker.join();
}

size_t CSDBMgr::QueuedCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return first_.size() + second_.size();
}

size_t CSDBMgr::PendingCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return pending_.size();
}

bool CSDBMgr::IsWaiting() const {
  std::lock_guard<std::mutex> hold(lock_);
  return waiting_;
}
