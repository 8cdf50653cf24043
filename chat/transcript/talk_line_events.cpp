// How lines reach the transcript after its first update: a new line from the chat
// view, the pages of older stored lines as the user scrolls up (the first visible
// line keeping its place), and the conference pager that asks the server for the
// lines a third-generation conference room lacks.
#include <memory>
#include <vector>

#include "chat/transcript/talk_older_pages.h"
#include "chat/transcript/talk_stored_pages.h"
#include "chat/transcript/talk_view.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/string_table.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "platform/window/message_sink.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"

namespace {

// While it lives, the lines going to the top gather in a batch that goes in as one
// move of the rows.
class TopBatchScope {
 public:
  explicit TopBatchScope(std::vector<ULRow*>** slot) : slot_(slot) { *slot_ = &rows_; }
  ~TopBatchScope() {
    *slot_ = nullptr;
    for (ULRow* row : rows_) DeleteListRow(row);  // rows not taken by the list
  }
  // The rows in time order; the batch lets go of them.
  std::vector<ULRow*> Take() {
    *slot_ = nullptr;
    std::vector<ULRow*> rows(rows_.rbegin(), rows_.rend());
    rows_.clear();
    return rows;
  }

 private:
  std::vector<ULRow*>** slot_;
  std::vector<ULRow*> rows_;
};

}  // namespace

LRESULT CUTalkView::OnNewLine(WPARAM wParam, LPARAM) {
  std::unique_ptr<ChatLineNotice> notice = qv::TakePosted<ChatLineNotice>(wParam);
  if (!notice) return 0;
  const TALK_RECORD* line = &notice->line;
  bool skip = false;
  {
    std::lock_guard<std::recursive_mutex> inserting(measureLock_);
    skip = (!line->chatId.isEmpty() && shownLines_.contains(line->chatId)) ||
           (IsSite11Edition() && line->talkerId == kSystemSender);
    // A new neighbour changes the look of the row that was last.
    if (!skip && GetRowCount() > 0) {
      ULRow* last = rows_.GetAt(GetRowCount() - 1);
      for (int column : {kTalkSenderName, kTalkContent}) {
        CellOf(last, column)->value1 = 0;
        CellOf(last, column)->value2 = 0;
      }
      ForgetKeptHeight(GetRowCount() - 1);
    }
  }
  if (!skip) {
    TalkLineArgs args;
    args.senderId = line->talkerId;
    args.senderName = line->talkerName;
    args.text = line->content;
    args.readCount = QString::number(CountBracketItems(line->unreadUsers));
    args.chatId = line->chatId;
    args.timeKey = line->talkDate;
    args.scrollToEnd = TRUE;
    args.unreadUsers = line->unreadUsers;
    InsertChatLine(kRecordKindChatLine, std::move(args));
  }
  RebuildDateRows();
  // The lines of a burst are handled one after the other before anything reaches the
  // screen: only the last one's pass would be seen, so the lines before it ask for none.
  if (!qv::IsPostedMessageWaiting(GetSafeHwnd(), UM_NOTIFY_NEW_TALK)) RequestRedraw(TRUE);
  return 0;
}

int TalkOlderPages::ReadStoredPage(int offset, int count, CStringTable* page) {
  const bool read = ReadStoredPageBelow(room_.id, room_.isConference, offset, count, paging_.oldestKey, paging_.oldestRowid, page);
  if (read && !room_.isConference) OldestStoredOf(*page, &paging_.oldestKey, &paging_.oldestRowid);
  return read ? page->GetSize() : 0;
}

// A page comes newest first and every line goes to the top: it ends in time order.
// Every line goes through InsertChatLine, so a stored line shows as a live one does.
void TalkOlderPages::InsertStoredPage(const CStringTable& page) {
  TopBatchScope batch(&paging_.topBatch);
  for (int r = 0; r < page.GetSize(); ++r) view_.InsertChatLine(kRecordKindChatLine, StoredLineOf(page, r));
  const std::vector<ULRow*> rows = batch.Take();
  std::lock_guard<std::recursive_mutex> inserting(view_.measureLock_);
  PutRowsAtTop(rows);
}

// Rows in time order go in above the first as one move; the caller holds the
// measuring lock.
void TalkOlderPages::PutRowsAtTop(const std::vector<ULRow*>& rows) {
  if (rows.empty()) return;
  view_.InsertRows(0, rows);
  changedDates_.NoteInserted(0, static_cast<int>(rows.size()));
}

void TalkOlderPages::LoadFirstPage() {
  CStringTable page;
  const int read = ReadStoredPage(paging_.offset, kTalkPageSize, &page);
  InsertStoredPage(page);
  paging_.offset = read == kTalkPageSize ? paging_.offset + kTalkPageSize : -1;
  view_.RebuildDateRows();
  // The room opens on its newest lines: the first pass already shows them.
  view_.AnchorToBottom();
  view_.RequestScrollToEnd();
}

// The first line on screen keeps its pixel row while rows go in above it: the
// offset moves by as much as its top moved.
// A line, never a date row: the date rows are made anew by the rebuild.
const ULRow* TalkOlderPages::FirstVisibleLine() const {
  std::lock_guard<std::recursive_mutex> inserting(view_.measureLock_);
  for (int i = std::max(view_.GetFirstVisibleRow(), 0); i < view_.GetRowCount(); ++i) {
    const ULRow* row = view_.rows_.GetAt(i);
    if (CellOf(row, kTalkSenderId)->text != kDateSender) return row;
  }
  return nullptr;
}

int TalkOlderPages::TopOfRow(const ULRow* wanted) {
  std::lock_guard<std::recursive_mutex> inserting(view_.measureLock_);
  // The row is held once; it is mostly near the top, where the older pages go in.
  const int row = wanted != nullptr ? view_.rows_.IndexOfSingle(wanted) : -1;
  return row >= 0 ? view_.TopOfRowIndex(row) : -1;
}

void TalkOlderPages::KeepFirstLineAfterLoad(const ULRow* anchor, int anchorTop) {
  const int total = view_.MeasureAllRows();
  view_.SetCachedHeight(total);
  // The scroll view takes the new height first, so that the new offset is not cut to the old one.
  view_.GetScrollView()->SetContentHeight(total + 5, FALSE);
  const int top = anchor != nullptr ? TopOfRow(anchor) : -1;
  if (top >= 0) view_.GetScrollView()->ScrollTo(0, view_.GetScrollOffset() + top - anchorTop);
}

void TalkOlderPages::LoadPage(int count) {
  if (paging_.loadBusy || paging_.offset < 0) return;
  if (room_.isConference && paging_.loader && GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == 3) {
    PageConference();
    return;
  }
  paging_.loadBusy = true;
  readMark_.Postpone(view_);
  view_.MeasureAllRows();
  const ULRow* anchor = FirstVisibleLine();
  const int anchorTop = TopOfRow(anchor);
  int read = 0;
  if (!InsertPageAhead(count, &read)) {
    CStringTable page;
    read = ReadStoredPage(paging_.offset, count, &page);
    InsertStoredPage(page);
  }
  if (view_.GetLastMatch() >= 0) {
    paging_.offset += read;
  } else {
    paging_.offset = read < count ? -1 : paging_.offset + read;
  }
  view_.RebuildDateRows();
  view_.RequestRedraw(FALSE);
  KeepFirstLineAfterLoad(anchor, anchorTop);
  paging_.loadBusy = false;
}

void TalkOlderPages::LoadForSearch(int count) {
  if (paging_.loadBusy) return;
  paging_.loadBusy = true;
  readMark_.Postpone(view_);
  const ULRow* anchor = FirstVisibleLine();
  const int anchorTop = TopOfRow(anchor);
  CStringTable page;
  const int read = ReadStoredPage(std::max(paging_.offset, 0), count + 2, &page);
  InsertStoredPage(page);
  if (read > 0 && paging_.offset >= 0) paging_.offset += read;
  view_.RebuildDateRows();
  view_.RequestRedraw(FALSE);
  KeepFirstLineAfterLoad(anchor, anchorTop);
  paging_.loadBusy = false;
}

// The next 30 stored lines by server index go to the top when they have no gaps;
// each missing run of indexes is asked of the server, whose lines then arrive as
// new lines.
void TalkOlderPages::PageConference() {
  if (paging_.loadBusy || paging_.offset < 0) return;
  paging_.loadBusy = true;
  readMark_.Postpone(view_);
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable page;
  const int offset = std::max(0, paging_.offset);
  store.SelectConferenceContentsByServerIndex(room_.id, page, offset, kTalkPageSize, {}, {}, false);
  auto requestRange = [this](int from, int to) {
    CProcessor::GetInstance().SendCfrcContent(room_.id, QString::number(from) + "|" + QString::number(to));
  };
  if (page.GetSize() == 0) {
    const int highest = store.GetMaxConferenceServerIdx(room_.id).toInt();
    if (highest >= 2) requestRange(highest - 1, std::max(1, highest - 31));
    paging_.loadBusy = false;
    return;
  }
  // Indexes come highest first; a gap is a run the server has to send.
  bool gaps = false;
  int previous = page.GetCell(0, 5).toInt();
  for (int r = 1; r < page.GetSize(); ++r) {
    const int index = page.GetCell(r, 5).toInt();
    if (index < previous - 1) {
      gaps = true;
      requestRange(previous - 1, index + 1);
    }
    previous = index;
  }
  if (!gaps) {
    const ULRow* anchor = FirstVisibleLine();
    const int anchorTop = TopOfRow(anchor);
    for (int r = 0; r < page.GetSize(); ++r) {
      TalkLineArgs args;
      args.position = 0;
      args.chatId = page.GetCell(r, 0);
      args.senderId = page.GetCell(r, 1);
      args.senderName = page.GetCell(r, 2);
      args.timeKey = page.GetCell(r, 3);
      args.text = page.GetCell(r, 4);
      view_.InsertChatLine(kRecordKindChatLine, std::move(args));
    }
    paging_.offset = page.GetSize() < kTalkPageSize ? -1 : offset + page.GetSize();
    view_.RebuildDateRows();
    view_.RequestRedraw(FALSE);
    KeepFirstLineAfterLoad(anchor, anchorTop);
  }
  paging_.loadBusy = false;
}

// ---- the transcript's loads, handed to its older pages ----

void CUTalkView::LoadOlderPage(int count) { pages_.LoadPage(count); }
void CUTalkView::LoadOlderLinesForSearch(int count) { pages_.LoadForSearch(count); }
void CUTalkView::PageConferenceLines() { pages_.PageConference(); }

LRESULT TalkOlderPages::OnScrolledToTop(WPARAM, LPARAM) {
  // The first page scrolls the list itself: its notice is not the user's.
  if (!paging_.firstTopNoticeSwallowed) {
    paging_.firstTopNoticeSwallowed = true;
    return 0;
  }
  LoadPage(kTalkPageSize);
  return 0;
}

// ---- the conference pager ----

void TalkOlderPages::RequestConferenceLines() {
  const CString highest = CDBEmulator::GetInstance().GetMaxConferenceServerIdx(room_.id);
  CProcessor::GetInstance().SendCfrcContentJoin(room_.id, highest.isEmpty() ? CString("-1") : highest);
}
