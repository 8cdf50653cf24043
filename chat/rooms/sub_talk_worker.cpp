// The chat page's worker, "SubTalkView ThreadProc": the requests the interface thread
// sets, the queue of room changes and how one change is applied to the list.
#include <QThread>

#include "chat/rooms/sub_talk_view.h"
#include "common/debug_log.h"
#include "common/site_profile_values.h"
#include "mainview/main_view.h"
#include "net/signin_values.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

namespace {

constexpr int kWaitMs = 1000;

bool IsSignedIn() { return IsSignedInFlag(); }

}  // namespace

// ---- requests from the interface thread ----

void CSubTalkView::RequestReload() {
  {
    std::lock_guard<std::mutex> guard(requestLock_);
    requestKeyword_ = VisibleSearchText();
    requestKindText_ = kindBox_.GetSafeHwnd() != 0 ? kindBox_.GetText() : CString();
  }
  reload_ = true;
  wake_.Signal();
}

void CSubTalkView::RequestClear() {
  clear_ = true;
  wake_.Signal();
}

void CSubTalkView::RequestRedraw() {
  redraw_ = true;
  wake_.Signal();
}

void CSubTalkView::PostBadge() {
  if (parentView_ != 0)
    ::PostMessage(parentView_, UM_TAB_COUNT_MAINVIEW, 1, CRoomInfoMgr::GetInstance().GetTotalUnread());
}

// A change already waiting with the same text and kind is not queued twice; a change
// without a text always is.
void CSubTalkView::QueueRoomUpdate(std::unique_ptr<CString> text, int kind) {
  std::unique_lock<std::mutex> guard(queueLock_);
  if (text != nullptr && !text->isEmpty()) {
    for (const auto& queued : queue_) {
      if (queued->kind == kind && queued->text != nullptr && *queued->text == *text) return;
    }
  }
  auto record = std::make_unique<UPDATE_CHATROOMINFO_PARAM>();
  record->text = std::move(text);
  record->kind = kind;
  queue_.push_back(std::move(record));
  guard.unlock();
  wake_.Signal();
}

std::vector<std::pair<CString, int>> CSubTalkView::QueuedChanges() const {
  std::lock_guard<std::mutex> guard(queueLock_);
  std::vector<std::pair<CString, int>> out;
  for (const auto& queued : queue_)
    out.emplace_back(queued->text != nullptr ? *queued->text : CString(), queued->kind);
  return out;
}

bool CSubTalkView::IsWorkerIdle() const {
  if (!waiting_) return false;
  const bool signedIn = IsSignedIn();
  if (!signedIn) return true;
  if (clear_ || redraw_) return false;
  // A reload waiting for the model holds the queue back as well.
  if (reload_) return !CDBEmulator::GetInstance().IsRoomListLoaded();
  std::lock_guard<std::mutex> guard(queueLock_);
  return queue_.empty();
}

// ---- the worker ----

void CSubTalkView::StartWorker() {
  stop_ = false;
  worker_ = std::thread([this] { WorkerProc(); });
}

// The worker looks at the stop flag at every row it builds, so the join is short.
void CSubTalkView::StopWorker() {
  stop_ = true;
  wake_.Signal();
  if (worker_.joinable()) worker_.join();
  std::lock_guard<std::mutex> guard(queueLock_);
  queue_.clear();
}

void CSubTalkView::WorkerProc() {
  QThread::currentThread()->setObjectName(QStringLiteral("SubTalkView ThreadProc"));
  wake_.Wait(kWaitMs);
  while (!stop_) {
    bool worked = false;
    try {
      worked = RunOnePass();
    } catch (const std::exception& error) {
      // A failed pass ends only itself: the list is left usable.
      DebugLog("SubTalkView ThreadProc: a pass failed: %s", CString::fromUtf8(error.what()));
      ::PostMessage(list_.GetSafeHwnd(), UM_ROOM_LIST_LOADING, 0, 0);
    }
    ++passes_;
    if (!worked && !stop_) {
      waiting_ = true;
      wake_.Wait(kWaitMs);
      waiting_ = false;
    }
  }
}

// One pass: the first request that applies. False when there was nothing to do.
bool CSubTalkView::RunOnePass() {
  const bool signedIn = IsSignedIn();
  if (clear_ && signedIn) {
    clear_ = false;
    list_.ClearRoomRows();
    list_.ReleaseSpareRows();
    return true;
  }
  if (reload_) {
    if (!signedIn || !CDBEmulator::GetInstance().IsRoomListLoaded()) return false;
    reload_ = false;
    CString keyword;
    CString kindText;
    {
      std::lock_guard<std::mutex> guard(requestLock_);
      keyword = requestKeyword_;
      kindText = requestKindText_;
    }
    ::PostMessage(list_.GetSafeHwnd(), UM_ROOM_LIST_LOADING, 1, 0);
    const int mode = SearchModeOf(kindText);
    if (mode >= 0) BuildRoomRows(mode, keyword);
    ::PostMessage(list_.GetSafeHwnd(), UM_ROOM_LIST_LOADING, 0, 0);
    return true;
  }
  if (signedIn) {
    std::unique_ptr<UPDATE_CHATROOMINFO_PARAM> record;
    {
      std::lock_guard<std::mutex> guard(queueLock_);
      if (!queue_.empty()) {
        record = std::move(queue_.front());
        queue_.pop_front();
      }
    }
    if (record) {
      const bool hasText = record->text != nullptr;
      ApplyRoomUpdate(hasText ? *record->text : CString(), hasText, record->kind);
      return true;
    }
  }
  if (redraw_ && signedIn) {
    redraw_ = false;
    list_.RequestRedraw(FALSE);
    return true;
  }
  return false;
}

// ---- one change ----

// An active-room change puts an unpinned room right under the pinned ones; a pinned
// room keeps its place.
void CSubTalkView::MoveRoomUnderPins(const CString& roomId) {
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room != nullptr && !room->GetPinKey().isEmpty()) return;
  int index = 0;
  if (searchActive_) {
    index = list_.GetFirstUnpinnedIndex();
  } else {
    CStringTable pins;
    if (CDBEmulator::GetInstance().SelectTopFixedRooms(pins)) index = pins.GetSize();
  }
  list_.MoveOrInsertRoomRow(roomId, index);
}

void CSubTalkView::ApplyRoomUpdate(const CString& text, bool hasText, int kind) {
  if (!hasText) {
    reload_ = true;
    wake_.Signal();
    PostBadge();
    return;
  }
  if (searchActive_ && list_.FindRoomRow(text) < 0) {
    PostBadge();
    return;
  }
  if (text == QLatin1String("%ALL%") && kind == 7) {
    reload_ = true;
    wake_.Signal();
    return;
  }
  switch (kind) {
    case 1:
    case 11:
      if (IsTopFixedRooms()) {
        MoveRoomUnderPins(text);
      } else {
        list_.MoveOrInsertRoomRow(text, 0);
      }
      list_.RefreshRoomRow(text);
      break;
    case 2:
      list_.RemoveRoomRow(text);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
      list_.RefreshRoomRow(text);
      break;
    case 8:
      list_.ForgetRoomPictures(text);
      list_.RefreshRoomRow(text);
      break;
    case 12:
      list_.MoveOrInsertRoomRow(text, 0);
      break;
    default:
      break;
  }
  PostBadge();
}
