// The note tab's worker "ThreadProc": one step per turn, in the priority clear,
// search, reload, append, queued row update, scroll to the top; received list
// first, then sent, then alarms. The window thread's side: the store's and the
// main view's messages turned into work bits and queued row updates.
#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/settings_reader.h"
#include "common/id_list.h"
#include "common/text_convert.h"
#include "common/window_handles.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_change_record.h"
#include "storage/note_store_values.h"

namespace {

void FreeRowUpdate(UPDATE_MESSAGELIST_PARAM* record) { delete record; }

CString TitleWithoutSizeInfo(const CString& title) {
  if (!title.startsWith(QLatin1String("{SIZEINFO:"))) return title;
  const qsizetype close = title.indexOf(QLatin1Char('}'));
  return close >= 0 ? title.mid(close + 1) : title;
}

// The alarm list's sort field of its sort code.
CString AlarmSortField(int code) {
  if (code == 7) return QStringLiteral("UnRead");
  if (code == 8) return QStringLiteral("BookMark");
  return QStringLiteral("sDate");
}

// Set by the alarm loaders: 1 after an alarm row without a system title, else 0.
std::atomic<int> g_untypedAlarmFlag{0};

}  // namespace

// ---- requests (window thread) ----

void CSubMessageView::Wake() { worker_.Wake(); }

void CSubMessageView::RequestWork(Slot slot, uint32_t bits) {
  if (!ListUsed(slot)) return;
  lists_[slot]->work.fetch_or(bits);
  Wake();
}

void CSubMessageView::RequestReload(Slot slot) {
  lists_[slot]->needsFirstLoad = 0;
  RequestWork(slot, NOTE_WORK_RELOAD);
}

uint32_t CSubMessageView::GetListWorkBits(int listType) const {
  if (listType == 1) return lists_[kReceived]->work.load();
  if (listType == 2) return lists_[kSent]->work.load();
  if (listType == 4) return lists_[kAlarm]->work.load();
  return 0;
}

void CSubMessageView::QueueRowUpdate(Slot slot, int flag, const CString& id) {
  NoteList& entry = *lists_[slot];
  {
    std::lock_guard<std::mutex> hold(entry.queueLock);
    entry.queue.emplace_back(new UPDATE_MESSAGELIST_PARAM{flag, id}, &FreeRowUpdate);
  }
  Wake();
}

bool CSubMessageView::IsWorkerIdle() const {
  if (!worker_.Waiting()) return false;
  if (!IsSignedInFlag()) return true;
  for (int slot = 0; slot < 3; ++slot) {
    NoteList& entry = *lists_[slot];
    const uint32_t work = entry.work.load();
    // A scroll request waits while a list's end was reached (the received list).
    const uint32_t pending = slot == kReceived && entry.endOfList.load() != 0 ? work & ~NOTE_WORK_SCROLL_TOP : work;
    if (pending != 0 || !QueueIsEmpty(entry.queueLock, entry.queue)) return false;
  }
  return true;
}

// ---- the worker ----

void CSubMessageView::StartWorker() {
  worker_.Start([this](int slot) { return RunOneStep(static_cast<Slot>(slot)); },
                [this](int slot) { lists_[slot]->list.SetWorkerBusy(FALSE); });
}

void CSubMessageView::StopWorker() {
  worker_.Stop();
  ClearRowQueues(lists_);
}

void CSubMessageView::PostLoading(Slot slot, bool show) { ::PostMessage(m_hWnd, UM_NOTE_TAB_LOADING, slot, show ? 1 : 0); }

void CSubMessageView::PostScrollTop(Slot slot) { ::PostMessage(m_hWnd, UM_NOTE_TAB_SCROLL_TOP, slot, 0); }

void CSubMessageView::PostSelectTabButton(Slot slot) {
  ::PostMessage(m_hWnd, UM_NOTE_TAB_SELECT_BUTTON, slot, 0);
}

// One step of one list; false when the list has nothing to do. Each bit is claimed
// before its step: a request made while the step runs stays for the next turn.
bool CSubMessageView::RunOneStep(Slot slot) {
  if (!ListUsed(slot)) return false;
  NoteList& entry = *lists_[slot];
  CUMessageList& list = entry.list;
  const uint32_t work = entry.work.load();
  auto claim = [&entry](uint32_t bit) { return (entry.work.fetch_and(~bit) & bit) != 0; };
  using Busy = WorkerBusyScope<CUMessageList>;
  if ((work & NOTE_WORK_CLEAR) != 0 && claim(NOTE_WORK_CLEAR)) {
    Busy busy(list);
    list.ClearAllItems(FALSE);
    entry.loaded = 0;
    list.RequestRedraw(FALSE);
    PostScrollTop(slot);
    return true;
  }
  if ((work & NOTE_WORK_SEARCH) != 0 && claim(NOTE_WORK_SEARCH)) {
    PostLoading(slot, true);
    {
      Busy busy(list);
      SearchList(slot);
    }
    PostLoading(slot, false);
    searchInProgress_ = false;
    return true;
  }
  if ((work & NOTE_WORK_RELOAD) != 0 && claim(NOTE_WORK_RELOAD)) {
    if (slot == kReceived) {
      WriteDebugLog("doNotCallManually_ReloadReceive \r\n");
      entry.needsFirstLoad = 0;
    }
    PostLoading(slot, true);
    {
      Busy busy(list);
      ReloadList(slot);
    }
    PostLoading(slot, false);
    return true;
  }
  if ((work & NOTE_WORK_APPEND) != 0 && claim(NOTE_WORK_APPEND)) {
    if (slot == kReceived) WriteDebugLog("doNotCallManually_ListArriveBottomReceive \r\n");
    PostLoading(slot, true);
    {
      Busy busy(list);
      AppendPage(slot);
    }
    PostLoading(slot, false);
    return true;
  }
  std::unique_ptr<UPDATE_MESSAGELIST_PARAM, void (*)(UPDATE_MESSAGELIST_PARAM*)> update(nullptr, &FreeRowUpdate);
  if (TakeQueueFront(entry.queueLock, entry.queue, update)) {
    Busy busy(list);
    ApplyRowUpdate(slot, update->flag, update->id);
    return true;
  }
  const bool endBlocks = slot == kReceived && entry.endOfList.load() != 0;
  if ((work & NOTE_WORK_SCROLL_TOP) != 0 && !endBlocks && claim(NOTE_WORK_SCROLL_TOP)) {
    PostScrollTop(slot);
    return true;
  }
  return false;
}

LRESULT CSubMessageView::OnWorkerScrollTop(WPARAM wParam, LPARAM) {
  const Slot slot = static_cast<Slot>(wParam);
  if (wParam < 3 && ListUsed(slot)) lists_[slot]->list.ScrollToTop();
  return 0;
}

LRESULT CSubMessageView::OnWorkerLoading(WPARAM wParam, LPARAM lParam) {
  const Slot slot = static_cast<Slot>(wParam);
  if (wParam >= 3 || !ListUsed(slot) || lists_[slot]->loading.GetSafeHwnd() == 0) return 0;
  if (lParam != 0) lists_[slot]->loading.Show();
  else lists_[slot]->loading.Hide();
  return 0;
}

LRESULT CSubMessageView::OnWorkerSelectTabButton(WPARAM wParam, LPARAM) {
  if (wParam >= 3) return 0;
  for (int other = 0; other < 3; ++other)
    if (ListUsed(static_cast<Slot>(other)) && tabButtons_[other]->GetSafeHwnd() != 0)
      tabButtons_[other]->SetSelected(other == static_cast<int>(wParam));
  return 0;
}

// ---- loaders (worker thread) ----

bool CSubMessageView::QueryNotes(Slot slot, CStringTable& rows, int offset, bool filtered) {
  NoteList& entry = *lists_[slot];
  CString keyword, column;
  {
    std::lock_guard<std::mutex> hold(entry.keywordLock);
    keyword = entry.keyword;
    column = entry.searchColumn;
  }
  const bool useFilter = filtered && !keyword.isEmpty();
  if (column.isEmpty()) column = QStringLiteral("sContent");
  return CDBEmulator::GetInstance().SelectMessages(rows, slot == kReceived ? 1 : 0, CString(), offset, kPageSize,
                                                   static_cast<short>(entry.sortCode.load()),
                                                   useFilter ? column : CString(), useFilter ? keyword : CString(),
                                                   entry.direction.load(), CString());
}

bool CSubMessageView::QueryAlarms(CStringTable& rows, int offset, bool filtered) {
  NoteList& entry = *lists_[kAlarm];
  CString keyword, column;
  {
    std::lock_guard<std::mutex> hold(entry.keywordLock);
    keyword = entry.keyword;
    column = entry.searchColumn;
  }
  const bool useFilter = filtered && !keyword.isEmpty();
  if (column.isEmpty()) column = QStringLiteral("sMsgContent");
  return CDBEmulator::GetInstance().SelectAlarms(rows, offset, kPageSize, useFilter ? column : CString(),
                                                 useFilter ? keyword : CString(), AlarmSortField(entry.sortCode.load()),
                                                 entry.direction.load(), CString(), 0, 7, CString(), CString());
}

void CSubMessageView::AddNoteRows(Slot slot, const CStringTable& rows) {
  CUMessageList& list = lists_[slot]->list;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool publicNames = ReadIniCached("TREE", "USE_USER_INFO_PUBLIC", "Client.ini", "N") == QLatin1String("Y");
  for (int r = 0; r < rows.GetSize(); ++r) {
    auto cell = [&rows, r](int column) { return rows.GetCell(r, column); };
    CString title = TitleWithoutSizeInfo(cell(6));
    CString body = cell(9);
    if (body.contains(QLatin1String("/FILE:"))) body = ExtractCoEditFileLinks(body);
    if (title.isEmpty()) title = body;
    CStringTable important;
    const bool isImportant = store.GetImportantMessage(cell(0), important) && important.GetSize() > 0;
    CString shown = cell(2);
    if (slot == kSent) {
      shown = ShortenNameList(cell(11), QLatin1Char('/'), QLatin1Char('\\'), publicNames);
      if (shown.isEmpty()) {
        const qsizetype slash = cell(11).indexOf(QLatin1Char('\\'));
        shown = slash >= 0 ? cell(11).mid(slash + 1) : CString();
      }
    }
    list.AddMessageRow(title, cell(1), shown, cell(4), cell(10).isEmpty() ? 0 : 1, cell(8) == QLatin1String("Y"),
                       cell(0), slot == kReceived ? kKindReceived : kKindSent, body, CString(), cell(20), cell(19),
                       cell(15), isImportant ? 1 : 0);
  }
}

void CSubMessageView::AddAlarmRows(const CStringTable& rows) {
  CUMessageList& list = lists_[kAlarm]->list;
  for (int r = 0; r < rows.GetSize(); ++r) {
    auto cell = [&rows, r](int column) { return rows.GetCell(r, column); };
    CString title = cell(4);
    CString body = cell(5);
    if (IsJsonText(body)) body = GetJsonString(body, QStringLiteral("DOC_DESC"));
    if (cell(8).isEmpty()) {
      g_untypedAlarmFlag = 1;
    } else {
      g_untypedAlarmFlag = 0;
      if (title.isEmpty()) title = body;
    }
    list.AddMessageRow(title, QStringLiteral("system"), cell(2), cell(3), 0, cell(7) == QLatin1String("Y"), cell(0),
                       kKindSystem, body, cell(8), CString(), QStringLiteral("N"), cell(9), 0);
  }
}

// One page of the list's rows from the offset (a search page with the search's
// conditions); the number of rows it added.
int CSubMessageView::AddPageRows(Slot slot, int offset, bool search) {
  CStringTable rows;
  if (slot == kAlarm) {
    QueryAlarms(rows, offset, search);
    AddAlarmRows(rows);
  } else {
    QueryNotes(slot, rows, offset, search);
    AddNoteRows(slot, rows);
  }
  return rows.GetSize();
}

void CSubMessageView::ReloadList(Slot slot) {
  if (!ListUsed(slot)) return;
  NoteList& entry = *lists_[slot];
  entry.list.ClearAllItems(FALSE);
  PostScrollTop(slot);
  const int count = AddPageRows(slot, 0, false);
  entry.loaded = count;
  // The list pages again from its own first page: a short page ends it, a full one
  // does not, whatever an earlier page said.
  entry.endOfList = count < kPageSize ? 1 : 0;
  entry.list.RequestRedraw(FALSE);
  PostScrollTop(slot);
}

void CSubMessageView::AppendPage(Slot slot) {
  if (!ListUsed(slot)) return;
  NoteList& entry = *lists_[slot];
  if (slot == kReceived)
    WriteDebugLog("doNotCallManually_ListArriveBottomReceive : " + QString::number(entry.endOfList.load()) + "\r\n");
  if (entry.endOfList.load() != 0) return;
  // Paging the sent or alarm list brings its tab button forward (the buttons are the
  // page's: the change is posted to it).
  if (slot != kReceived) PostSelectTabButton(slot);
  const int count = AddPageRows(slot, entry.loaded.load(), true);
  entry.loaded += count;
  if (count < kPageSize) entry.endOfList = 1;
  else if (slot == kReceived) entry.endOfList = 0;
  entry.list.RequestRedraw(FALSE);
}

void CSubMessageView::SearchList(Slot slot) {
  if (!ListUsed(slot)) return;
  NoteList& entry = *lists_[slot];
  entry.list.ClearAllItems(FALSE);
  PostScrollTop(slot);
  const int count = AddPageRows(slot, 0, true);
  entry.loaded = count;
  if (count < kPageSize) entry.endOfList = 1;
  else if (slot == kReceived) entry.endOfList = 0;
  searchInProgress_ = false;
  entry.list.RequestRedraw(FALSE);
}

void CSubMessageView::ApplyRowUpdate(Slot slot, int flag, const CString& id) {
  if (!ListUsed(slot)) return;
  lists_[slot]->list.SetRowReadFlag(id, flag != 0);
  lists_[slot]->list.RequestRedraw(FALSE);
}

// ---- what the page is told (window thread) ----

LRESULT CSubMessageView::OnNoteListChanged(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  if (wParam == NOTE_LIST_RECEIVED) {
    WriteDebugLog("OnUpdateMessageList \r\n");
    RequestWork(kReceived, NOTE_WORK_RELOAD);
  } else if (wParam == NOTE_LIST_SENT) {
    RequestWork(kSent, NOTE_WORK_RELOAD);
  } else if (wParam == NOTE_LIST_ALARMS) {
    RequestWork(kAlarm, NOTE_WORK_RELOAD);
  }
  Wake();
  return 0;
}

LRESULT CSubMessageView::OnNoteRowChanged(WPARAM wParam, LPARAM lParam) {
  const CString text = qv::TakePostedValue<CString>(lParam);
  if (text.isEmpty()) {
    const Slot slot = SlotOfCode(currentCode_);
    if (ListUsed(slot)) QueueRowUpdate(slot, static_cast<int>(wParam), text);
    return 0;
  }
  for (const Slot slot : {kReceived, kSent, kAlarm}) {
    if (!ListUsed(slot) || lists_[slot]->list.FindRowByKey(text) < 0) continue;
    QueueRowUpdate(slot, static_cast<int>(wParam), text);
    return 0;
  }
  return 0;
}

BOOL CSubMessageView::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  NoteChangeCopy record;
  if (!ReadNoteChangeRecord(data, record)) return FALSE;
  const std::pair<UINT_PTR, Slot> targets[] = {{NOTE_LIST_RECEIVED, kReceived}, {NOTE_LIST_SENT, kSent},
                                               {NOTE_LIST_ALARMS, kAlarm}};
  for (const auto& [bit, slot] : targets) {
    if ((record.listBits & bit) == 0 || !ListUsed(slot)) continue;
    CUMessageList& list = lists_[slot]->list;
    if ((record.change & 8) != 0) list.UpdateRowByKey(record.texts[NCF_ID], record.texts[NCF_BOOKMARK]);
    if ((record.change & 1) != 0) list.redraw();
  }
  return TRUE;
}

LRESULT CSubMessageView::OnListBottomReached(WPARAM, LPARAM) {
  const Slot slot = SlotOfCode(currentCode_);
  if (ListUsed(slot) && lists_[slot]->endOfList.load() == 0) RequestWork(slot, NOTE_WORK_APPEND);
  return 0;
}

LRESULT CSubMessageView::OnResetLists(WPARAM, LPARAM) {
  if (GetMessageVersion() == 1) SetNoteTabWindow(GetSafeHwnd());
  for (const Slot slot : {kReceived, kSent, kAlarm}) {
    lists_[slot]->needsFirstLoad = 1;
    if (ListUsed(slot)) lists_[slot]->work.fetch_or(NOTE_WORK_CLEAR);
  }
  Wake();
  return 0;
}

LRESULT CSubMessageView::OnShowAlarmListTop(WPARAM, LPARAM) {
  if (!ListUsed(kAlarm) || (lists_[kAlarm]->work.load() & NOTE_WORK_SCROLL_TOP) != 0) return 0;
  ShowAlarmList();
  RequestWork(kAlarm, NOTE_WORK_SCROLL_TOP);
  return 0;
}

LRESULT CSubMessageView::OnShowReceivedListTop(WPARAM, LPARAM) {
  if ((lists_[kReceived]->work.load() & NOTE_WORK_SCROLL_TOP) != 0) return 0;
  ShowReceivedList();
  RequestWork(kReceived, NOTE_WORK_SCROLL_TOP);
  return 0;
}
