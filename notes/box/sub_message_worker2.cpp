// The second-generation note tab's worker "Test ThreadProc": one piece of work per
// pass, received list first, then sent, then notifications; per list in the order
// clear, animated reload, reload, a queued change, scroll to the top, next page. The
// loaders read one page of 20 rows from the store and append its rows.
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "notes/box/sub_message_view2.h"
#include "net/signin_values.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

std::function<void()>& PageQueryHook() {
  static std::function<void()> hook;
  return hook;
}

void RunPageQueryHook() {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> hold(HookLock());
    hook = PageQueryHook();
  }
  if (hook) hook();
}

CString CutBeforeRtf(const CString& text) {
  const qsizetype at = text.indexOf(QLatin1String("{RTF}"));
  return at >= 0 ? text.left(at) : text;
}

// A note row's attachment flag: stored attachments or file tokens in the body.
CString AttachmentFlag(const CString& attach, const CString& content) {
  const bool has = !attach.isEmpty() || content.contains(QLatin1String("/FILE:")) ||
                   content.contains(QLatin1String("%5BKESTRALFILE%5D"));
  return has ? QStringLiteral("Y") : QStringLiteral("N");
}

// Columns of a box query row.
enum BoxColumn {
  kId = 0, kSenderId, kSenderName, kDate, kIsSend, kRead, kContent, kAttach, kReceivers, kReceiverNames, kGroup,
  kGroupName, kBookmark, kUrlInclude, kReadComplete, kDeleted, kSubject, kImage, kReservedDate
};

}  // namespace

void CSubMessageView2::SetPageQueryHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> hold(HookLock());
  PageQueryHook() = std::move(hook);
}

bool CSubMessageView2::IsWorkerIdle() const {
  if (!worker_.Waiting()) return false;
  if (!IsSignedInFlag()) return true;
  for (int slot = 0; slot < 3; ++slot) {
    if (!ListUsed(static_cast<Slot>(slot))) continue;
    NoteList& entry = *lists_[slot];
    uint32_t pending = entry.pending.load();
    // A scroll request of a complete list stays unserved.
    if (entry.complete.load() != 0) pending &= ~NOTE2_SCROLL_TOP;
    if (pending != 0 || !QueueIsEmpty(entry.queueLock, entry.queue)) return false;
  }
  return true;
}

void CSubMessageView2::StartWorker() {
  worker_.Start([this](int slot) { return RunOneStep(static_cast<Slot>(slot)); },
                [this](int slot) { lists_[slot]->list.SetWorkerBusy(FALSE); });
}

void CSubMessageView2::StopWorker() {
  worker_.Stop();
  ClearRowQueues(lists_);
}

void CSubMessageView2::PostToSelf(UINT message, WPARAM wParam, LPARAM lParam) {
  if (worker_.Stopping()) return;
  ::PostMessage(m_hWnd, message, wParam, lParam);
}

// One piece of work of one list; false when it has nothing to do.
bool CSubMessageView2::RunOneStep(Slot slot) {
  if (!ListUsed(slot)) return false;
  NoteList& entry = *lists_[slot];
  CUMessageList2& list = entry.list;
  const uint32_t pending = entry.pending.load();
  auto claim = [&entry](uint32_t bit) { return (entry.pending.fetch_and(~bit) & bit) != 0; };
  using Busy = WorkerBusyScope<CUMessageList2>;
  const auto loadAnimated = [&](bool reload) {
    PostToSelf(UM_NOTE_TAB2_WORKER_LOADING, slot, 1);
    {
      Busy busy(list);
      LoadList(slot, reload);
    }
    PostToSelf(UM_NOTE_TAB2_WORKER_LOADING, slot, 0);
  };
  if ((pending & NOTE2_CLEAR) != 0 && claim(NOTE2_CLEAR)) {
    Busy busy(list);
    list.ClearAllItems(FALSE);
    entry.loaded = 0;
    PostToSelf(UM_NOTE_TAB2_WORKER_SCROLL, slot, 0);
    return true;
  }
  if ((pending & NOTE2_RELOAD_ANIMATED) != 0 && claim(NOTE2_RELOAD_ANIMATED)) {
    loadAnimated(true);
    return true;
  }
  if ((pending & NOTE2_RELOAD) != 0 && claim(NOTE2_RELOAD)) {
    loadAnimated(true);
    return true;
  }
  // A next page goes before the queued changes; asked of a complete list it is dropped.
  if ((pending & NOTE2_NEXT_PAGE) != 0 && claim(NOTE2_NEXT_PAGE) && entry.complete.load() == 0) {
    loadAnimated(false);
    return true;
  }
  QueuedChange change(nullptr, [](UPDATE_MESSAGELIST2_PARAM*) {});
  if (TakeQueueFront(entry.queueLock, entry.queue, change)) {
    Busy busy(list);
    ApplyQueuedChange(slot, *change);
    return true;
  }
  if ((pending & NOTE2_SCROLL_TOP) != 0 && entry.complete.load() == 0 && claim(NOTE2_SCROLL_TOP)) {
    PostToSelf(UM_NOTE_TAB2_WORKER_SCROLL, slot, 0);
    return true;
  }
  return false;
}

// ---- loading a page (worker thread) ----

void CSubMessageView2::LoadList(Slot slot, bool reload) {
  if (!ListUsed(slot)) return;
  NoteList& entry = *lists_[slot];
  if (reload) {
    entry.list.ClearAllItems(FALSE);
    entry.loaded = 0;
    entry.complete = 0;
    PostToSelf(UM_NOTE_TAB2_WORKER_SCROLL, slot, 0);
  }
  const QueryValues query = ReadQuery(slot);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const int offset = entry.loaded.load();
  CStringTable rows;
  CDBEmulator& store = CDBEmulator::GetInstance();
  RunPageQueryHook();
  if (slot == kNotify) {
    const bool typeBox = profile.noteTabSearchTypeBox != 0;
    // The alarm table's content column; "sContent" names no column there.
    store.SelectAlarms(rows, offset, kPageSize, typeBox ? CString() : QStringLiteral("sMsgContent"), query.searchWords,
                       query.sortKey, query.sortDirection, CString(), 0, typeBox ? query.searchType : 7, CString(),
                       CString());
  } else {
    const bool unreadOnly =
        slot == kReceived && profile.noteTabUnreadFilter != 0 && query.sortKey == QLatin1String("UnRead");
    store.SelectBoxMessages(rows, kPageSize, slot == kReceived ? QStringLiteral("ReceiveMessage")
                                                               : QStringLiteral("SendMessage"),
                            CString(), query.searchWords, query.searchType, offset, query.sortKey,
                            query.sortDirection, unreadOnly ? 1 : 0, 0, CString(), CString());
  }
  if (!query.searchWords.isEmpty() && rows.GetSize() == 0 && offset == 0) {
    const CString notice = slot == kNotify ? QStringLiteral(u"알림 검색 결과가 없습니다.")
                                           : QStringLiteral(u"쪽지 검색 결과가 없습니다.");
    if (!worker_.Stopping()) qv::PostOwned(m_hWnd, UM_NOTE_TAB2_NOTICE_TEXT, std::make_unique<CString>(notice));
  }
  const int added = slot == kNotify ? AddNotifyRows(rows) : AddNoteRows(slot, rows);
  entry.loaded += added;
  entry.complete = added < kPageSize ? 1 : 0;
  entry.list.RequestRedraw(FALSE);
}

int CSubMessageView2::AddNoteRows(Slot slot, const CStringTable& rows) {
  CUMessageList2& list = lists_[slot]->list;
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const bool keepWhole = (profile.noteNameOptions & 1) == 0;
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (int r = 0; r < rows.GetSize(); ++r) {
    auto cell = [&rows, r](int column) { return rows.GetCell(r, column); };
    const CString shown = slot == kSent ? ShortenNameList(cell(kReceivers), QLatin1Char('/'), QLatin1Char('\\'), keepWhole)
                                        : cell(kSenderName);
    const CString body = ExtractCoEditFileLinks(CutBeforeRtf(cell(kContent)));
    CString folders = cell(kGroupName);
    if (profile.noteTabFolderIdNames != 0) {
      QStringList names = store.FolderIdsToNames(cell(kGroup)).split(QLatin1Char(','), Qt::SkipEmptyParts);
      const int limit = list.GetFolderNameLimit();
      if (limit > 0 && names.size() > limit) names = names.mid(0, limit);
      folders = names.join(QLatin1Char(','));
    }
    list.AddMessageRow(shown, body, AttachmentFlag(cell(kAttach), cell(kContent)), cell(kUrlInclude), cell(kBookmark),
                       cell(kReadComplete), folders, cell(kDate), cell(kRead), cell(kDeleted), cell(kId),
                       cell(kSenderId), cell(kSenderName), cell(kReceivers), cell(kIsSend), cell(kImage),
                       cell(kReservedDate), -1);
  }
  return rows.GetSize();
}

int CSubMessageView2::AddNotifyRows(const CStringTable& rows) {
  CUMessageList2& list = lists_[kNotify]->list;
  for (int r = 0; r < rows.GetSize(); ++r) {
    auto cell = [&rows, r](int column) { return rows.GetCell(r, column); };
    const CString body = ExtractCoEditFileLinks(cell(4).isEmpty() ? cell(5) : cell(4));
    list.AddMessageRow(cell(2), body, QStringLiteral("N"), cell(6).isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"),
                       cell(9), QStringLiteral("N"), CString(), cell(3), cell(7), QStringLiteral("N"), cell(0),
                       CString(), cell(2), cell(1), QStringLiteral("N"), CString(), CString(), -1);
  }
  return rows.GetSize();
}

// ---- what the worker posts (window thread) ----

LRESULT CSubMessageView2::OnWorkerScroll(WPARAM wParam, LPARAM) {
  if (wParam < 3 && ListUsed(static_cast<Slot>(wParam))) lists_[wParam]->list.ScrollToTop();
  return 0;
}

LRESULT CSubMessageView2::OnWorkerLoading(WPARAM wParam, LPARAM lParam) {
  if (wParam >= 3 || !ListUsed(static_cast<Slot>(wParam))) return 0;
  CLoading& loading = lists_[wParam]->loading;
  if (loading.GetSafeHwnd() == 0) return 0;
  if (lParam != 0) loading.Show();
  else loading.Hide();
  return 0;
}

// ---- requests of the main view and the lists (window thread) ----

LRESULT CSubMessageView2::OnResetLists(WPARAM, LPARAM) {
  for (int slot = 0; slot < 3; ++slot) {
    if (ListUsed(static_cast<Slot>(slot))) lists_[slot]->pending.fetch_or(NOTE2_CLEAR);
    lists_[slot]->loaded = 0;
    lists_[slot]->complete = 0;
  }
  Wake();
  return 0;
}

LRESULT CSubMessageView2::OnListEndReached(WPARAM wParam, LPARAM) {
  for (int slot = 0; slot < 3; ++slot) {
    if (!ListUsed(static_cast<Slot>(slot)) || static_cast<WPARAM>(lists_[slot]->list.GetSafeHwnd()) != wParam)
      continue;
    if (lists_[slot]->complete.load() == 0) Request(static_cast<Slot>(slot), NOTE2_NEXT_PAGE);
  }
  return 0;
}
