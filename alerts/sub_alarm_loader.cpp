// The alarm tab's loader "ThreadProc": one step per turn, in the order clear,
// search, full reload, next page, queued read-flag change, scroll to the top; and
// the window thread's side of it (the request word and the queue).
#include <QThread>

#include "alerts/sub_alarm_view.h"
#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "net/signin_values.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"

namespace {

constexpr int kFirstWaitMs = 1000;

CString SortKeyOf(int mode) {
  if (mode == ALARM_SORT_UNREAD) return QStringLiteral("UnRead");
  if (mode == ALARM_SORT_BOOKMARK) return QStringLiteral("BookMark");
  return QStringLiteral("sDate");
}

// The row cells of SelectAlarms.
enum AlarmCell { kId = 0, kSender = 2, kDate = 3, kTitle = 4, kBody = 5, kRead = 7, kSystemTitle = 8, kBookmark = 9 };

}  // namespace

// ---- requests (window thread) ----

void CSubAlarmView::Request(uint32_t bit) {
  requestBits_.fetch_or(bit);
  wake_.Signal();
}

void CSubAlarmView::QueueRowChange(int read, const CString& id) {
  {
    std::lock_guard<std::mutex> hold(rowChangesLock_);
    rowChanges_.push_back(std::make_unique<UPDATE_ALARMLIST_PARAM>(UPDATE_ALARMLIST_PARAM{read, id}));
  }
  wake_.Signal();
}

bool CSubAlarmView::IsLoaderIdle() const {
  if (!waiting_.load()) return false;
  if (!IsSignedInFlag()) return true;
  if ((requestBits_.load() & 0xFF) != 0) return false;
  std::lock_guard<std::mutex> hold(const_cast<std::mutex&>(rowChangesLock_));
  return rowChanges_.empty();
}

// ---- the loader ----

void CSubAlarmView::StartLoader() {
  stop_ = false;
  loader_ = std::thread([this] { LoaderProc(); });
}

// The loader never sends to the window thread, so the join cannot wait on it; a
// join without a time-out keeps the list alive until the last step has left it.
void CSubAlarmView::StopLoader() {
  stop_ = true;
  wake_.Signal();
  if (loader_.joinable()) loader_.join();
  std::lock_guard<std::mutex> hold(rowChangesLock_);
  rowChanges_.clear();
}

void CSubAlarmView::LoaderProc() {
  QThread::currentThread()->setObjectName(QStringLiteral("ThreadProc"));
  wake_.Wait(kFirstWaitMs);
  while (!stop_) {
    bool worked = false;
    if (IsSignedInFlag()) {
      try {
        worked = RunOneStep();
      } catch (const std::exception& error) {
        DebugLog("ThreadProc: an alarm list step failed: %s", CString::fromUtf8(error.what()));
        list_.SetWorkerBusy(FALSE);
        worked = true;
      }
    }
    if (worked) continue;
    waiting_ = true;
    wake_.WaitDefault();
    waiting_ = false;
  }
}

// One step; false when there is nothing to do. Each bit is claimed before its
// step: a request made while the step runs stays for the next turn.
bool CSubAlarmView::RunOneStep() {
  const uint32_t bits = requestBits_.load() & 0xFF;
  auto claim = [this, bits](uint32_t bit) { return (bits & bit) != 0 && (requestBits_.fetch_and(~bit) & bit) != 0; };
  struct UpdateMark {
    CUMessageList& list;
    explicit UpdateMark(CUMessageList& l) : list(l) { list.SetWorkerBusy(TRUE); }
    ~UpdateMark() { list.SetWorkerBusy(FALSE); }
  };
  auto loading = [this](bool show) { ::PostMessage(m_hWnd, UM_ALARM_TAB_LOADING, show ? 1 : 0, 0); };
  if (claim(ALARM_LOAD_CLEAR)) {
    UpdateMark mark(list_);
    list_.ClearAllItems(FALSE);
    loadedCount_ = 0;
    list_.RequestRedraw(FALSE);
    ::PostMessage(m_hWnd, UM_ALARM_TAB_SCROLL_TOP, 0, 0);
    return true;
  }
  if (claim(ALARM_LOAD_SEARCH)) {
    loading(true);
    {
      UpdateMark mark(list_);
      SearchLoad();
    }
    loading(false);
    return true;
  }
  if (claim(ALARM_LOAD_RELOAD)) {
    reloadPending_ = false;
    loading(true);
    {
      UpdateMark mark(list_);
      FullReload();
    }
    loading(false);
    return true;
  }
  if (claim(ALARM_LOAD_NEXT_PAGE)) {
    loading(true);
    {
      UpdateMark mark(list_);
      NextPage();
    }
    loading(false);
    return true;
  }
  std::unique_ptr<UPDATE_ALARMLIST_PARAM> change;
  {
    std::lock_guard<std::mutex> hold(rowChangesLock_);
    if (!rowChanges_.empty()) {
      change = std::move(rowChanges_.front());
      rowChanges_.pop_front();
    }
  }
  if (change) {
    UpdateMark mark(list_);
    ApplyRowChange(*change);
    return true;
  }
  if (claim(ALARM_LOAD_SCROLL_TOP)) {
    ::PostMessage(m_hWnd, UM_ALARM_TAB_SCROLL_TOP, 0, 0);
    return true;
  }
  return false;
}

// ---- the steps (loader thread) ----

// One page from the offset, with the search's column and words when searched; the
// rows added. The reload's subject is the title, or with neither title nor system
// title the body (a JSON body's DOC_DESC); a searched page's is the title or the
// stored body.
int CSubAlarmView::AddPage(int offset, bool searched, bool subjectFromReload) {
  CString column, words;
  if (searched) {
    std::lock_guard<std::mutex> hold(searchLock_);
    words = keyword_;
    column = words.isEmpty() ? CString() : searchColumn_;
  }
  CStringTable rows;
  CDBEmulator::GetInstance().SelectAlarms(rows, offset, kPageSize, column, words, SortKeyOf(sortMode_.load()),
                                          sortAscending_.load(), CString(), 0, 0, CString(), CString());
  for (int r = 0; r < rows.GetSize(); ++r) {
    auto cell = [&rows, r](int column) { return rows.GetCell(r, column); };
    const CString stored = cell(kBody);
    const CString body = IsJsonText(stored) ? GetJsonString(stored, QStringLiteral("DOC_DESC")) : stored;
    CString subject = cell(kTitle);
    if (subjectFromReload) {
      if (subject.isEmpty() && cell(kSystemTitle).isEmpty()) subject = body;
    } else if (subject.isEmpty()) {
      subject = stored;
    }
    list_.AddMessageRow(subject, QStringLiteral("system"), cell(kSender), cell(kDate), 0, cell(kRead) == QLatin1String("Y"),
                        cell(kId), QLatin1String(kKindSystem), body, cell(kSystemTitle), CString(), QStringLiteral("N"),
                        cell(kBookmark), 0);
  }
  return rows.GetSize();
}

// The reload pages again from its own first page: a short page ends the list, a
// full one lets it page on, whatever an earlier search said.
void CSubAlarmView::FullReload() {
  ++fullReloads_;
  list_.ClearAllItems(FALSE);
  ::PostMessage(m_hWnd, UM_ALARM_TAB_SCROLL_TOP, 0, 0);
  const int count = AddPage(0, false, true);
  loadedCount_ = count;
  allLoaded_ = count < kPageSize;
  PaintFirstPage();
}

// Like the reload, the search's first page says alone whether more pages follow.
void CSubAlarmView::SearchLoad() {
  list_.ClearAllItems(FALSE);
  ::PostMessage(m_hWnd, UM_ALARM_TAB_SCROLL_TOP, 0, 0);
  const int count = AddPage(0, true, false);
  loadedCount_ = count;
  allLoaded_ = count < kPageSize;
  PaintFirstPage();
}

// The first page of a new list is painted as soon as it is in, on the list's thread:
// the list's coalescing wait (a tenth of a second) is for changes that come in
// bursts, and a new list has nothing to wait for.
void CSubAlarmView::PaintFirstPage() { ::PostMessage(list_.GetSafeHwnd(), UM_LIST_REDRAW, 0, 0); }

void CSubAlarmView::NextPage() {
  if (allLoaded_.load()) return;
  const int count = AddPage(loadedCount_.load(), true, false);
  loadedCount_ += count;
  if (count < kPageSize) allLoaded_ = true;
  list_.RequestRedraw(FALSE);
}

// An empty id marks every row read, whatever the change says.
void CSubAlarmView::ApplyRowChange(const UPDATE_ALARMLIST_PARAM& change) {
  list_.SetRowReadFlag(change.msgId, change.msgId.isEmpty() || change.read == 1);
  list_.RequestRedraw(FALSE);
}
