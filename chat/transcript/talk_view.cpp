// The line model of the transcript: the one way lines enter, their order, the date
// rows, the unread marker, removal and the small questions of the chat view.
#include "chat/transcript/talk_view.h"

#include <QSet>
#include <algorithm>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_action_messages.h"
#include "common/date_display.h"
#include "common/emoticon_table.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/startup_switches.h"
#include "common/time_key.h"
#include "common/window_factory.h"
#include "net/http_messages.h"
#include "net/net_messages.h"
#include "net/notify_fields.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/store_messages.h"
#include "storage/talk_record.h"

namespace {

const QString kNoticeMark = QStringLiteral("$NOTIFICATION$");
const QString kDateRowPattern = QStringLiteral(u"[YEAR]년 [MONTH]월 [DAY]일 [WEEK]");
constexpr int kDateRowFlags = 0;  // "12월 1일": no leading zeros
constexpr int kDateRowWeekdayStyle = 1;

bool IsMarkerSender(const CString& senderId) { return senderId == kSystemSender || senderId == kDateSender; }

CString CellText(const ULRow* row, int column) { return CellOf(row, column)->text; }

// The 15 cells of a date row of the day (eight digits).
CStringArray DateRowCells(const CString& day) {
  return {kDateSender, CString(), ExpandTimeKeyTemplate(day, kDateRowPattern, kDateRowFlags, kDateRowWeekdayStyle),
          QStringLiteral("0"), CString(), QStringLiteral("0"), CString(), day, CString(), QStringLiteral("0"),
          QStringLiteral("0"), CString(), QStringLiteral("N"), CString(), CString()};
}

bool IsUnreadMarker(const ULRow* row) {
  return CellText(row, kTalkSenderId) == kSystemSender && CellText(row, kTalkSenderName) == kSystemSender;
}

// A conference line carrying a notice goes to the chat view as a new line of its own.
void ForwardConferenceNotice(CWnd* chatView, const TalkLineArgs& line) {
  auto notice = std::make_unique<ChatLineNotice>();
  notice->line.chatId = line.chatId;
  notice->line.talkerId = line.senderId;
  notice->line.talkerName = line.senderName;
  notice->line.content = line.text;
  if (chatView != nullptr) qv::PostOwned(chatView->GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
}

// Where a line goes: after the last row not newer than it (equal keys keep their
// arrival order), first when every row is newer; position 0 is the top; a marker
// row with a position takes that index (one outside the list appends).
int PlaceOf(const ListRows& rows, const TalkLineArgs& line, const CString& key) {
  if (line.position == 0) return 0;
  if (IsMarkerSender(line.senderId)) return line.position;
  for (int i = rows.GetSize() - 1; i >= 0; --i)
    if (CellText(rows.GetAt(i), kTalkTimeKey) <= key) return i + 1;
  return 0;
}

// A row looks at its neighbours: its cached height is dropped when one changed.
void ForgetRowHeight(ULRow* row) {
  if (row == nullptr || row->size() <= kTalkSenderName) return;
  (*row)[kTalkSenderName]->value1 = 0;
  (*row)[kTalkSenderName]->value2 = 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CUTalkView, CUListCtrl)
  ON_MESSAGE(UM_LIST_SCROLL_TO_END, &CUTalkView::OnScrollToEnd)
  QV_MSG_ENTRY(UM_MEMBER_READ, return self->receipts_.OnReadByUser(wParam, lParam);)
  QV_MSG_ENTRY(UM_READ_MARK, return self->receipts_.OnReadUpTo(wParam, lParam);)
  QV_MSG_ENTRY(UM_CHAT_LINE_DELETED, return self->receipts_.OnLineDeleted(wParam, lParam);)
  QV_MSG_ENTRY(UM_COEDIT_FAILED, return self->receipts_.OnLineRemoved(wParam, lParam);)
  QV_MSG_ENTRY(UM_NOTICE_TEXT, return self->fileStates_.OnNoticeText(wParam, lParam);)
  ON_MESSAGE(UM_NOTIFY_NEW_TALK, &CUTalkView::OnNewLine)
  QV_MSG_ENTRY(UM_LIST_TOP_REACHED, return self->pages_.OnScrolledToTop(wParam, lParam);)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CUTalkView::OnPhotoReady)
  QV_MSG_ENTRY(UM_TALK_DOWNLOAD_CREATED, return self->fileStates_.OnDownloadCreated(wParam, lParam);)
  // A download's progress runs as an upload's does: the bar moves in place.
  QV_MSG_ENTRY(UM_TALK_DOWNLOAD_PROGRESS, return self->fileStates_.OnTransferProgress(wParam, lParam);)
  QV_MSG_ENTRY(UM_TALK_DOWNLOAD_DONE, return self->fileStates_.OnDownloadDone(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_BUTTON_PRESS, return self->pointerInput_.OnPointerDown(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_BUTTON_TEST, return self->pointerInput_.OnPointerMove(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_BUTTON_HOVER, return self->pointerInput_.OnPointerUp(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_DOUBLE_CLICK, return self->pointerInput_.OnRowDoubleClick(wParam, lParam);)
  QV_MSG_ENTRY(WM_SETCURSOR, return self->pointerInput_.OnSetCursor(CWnd::FromHandle(static_cast<HWND>(wParam)),
                                                                    LOWORD(static_cast<WPARAM>(lParam)),
                                                                    HIWORD(static_cast<WPARAM>(lParam)));)
  QV_MSG_ENTRY(UM_LIST_WHEEL_SCROLLED, return self->pointerInput_.OnThumbTrack(wParam, lParam);)
  QV_MSG_ENTRY(UM_LINE_ACTION, return self->actions_.OnLineAction(wParam, lParam);)
  QV_MSG_ENTRY(UM_UPLOAD_PROGRESS, return self->fileStates_.OnTransferProgress(wParam, lParam);)
  QV_MSG_ENTRY(UM_TRANSFER_DONE, return self->fileStates_.OnTransferDone(wParam, lParam);)
  QV_MSG_ENTRY(UM_COWRIX_RESULT, return self->fileStates_.OnCowrixResult(wParam, lParam);)
  QV_MSG_ENTRY(UM_LIST_ROW_RCLICK, return self->menus_.OnRowContextMenu(wParam, lParam);)
  QV_MSG_ENTRY(UM_PEER_ANSWER, return self->drops_.OnConfirmAnswer(wParam, lParam);)
  QV_MSG_ENTRY(UM_FILE_TARGETS_CHOSEN, return self->menus_.OnFileTargetsChosen(wParam, lParam);)
  QV_MSG_ENTRY(UM_UPLOAD_STARTED, return self->fileStates_.OnTransferStarted(wParam, lParam);)
  ON_MESSAGE(UM_TALK_SHOW_LAST_ROW, &CUTalkView::OnPostScrollToEnd)
  QV_MSG_ENTRY(UM_TALK_HIDE_DATE_TIP, return self->pointerInput_.OnHideDateTip(wParam, lParam);)
  QV_MSG_ENTRY(UM_TALK_SCROLL_PENDING_ROW, return self->keyInput_.OnPendingScroll(wParam, lParam);)
  // The idle turn after a pass near the top: the older pages read their next page ahead.
  QV_MSG_ENTRY(UM_TALK_READ_AHEAD, self->pages_.ReadPageAhead(); return 0;)
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUTalkView::CUTalkView() : measures_(qv::SiteValues().Get(&SiteEditionValues::talk).compactGapTable) {
  SetRClickMenuName("TALK");
  // A row's height follows from its cells and the width: whatever changes them
  // forgets it.
  KeepRowHeights(TRUE);
}

// A view deleted without its window closing first still leaves its read mark stored.
CUTalkView::~CUTalkView() { readMark_.HandOver(*this, room_.id); }

void CUTalkView::SetRoomMembers(const CString& memberIds, const CString& memberText) {
  room_.memberIds = memberIds;
  room_.memberText = memberText;
}

// ---- lines ----

void CUTalkView::InsertChatLine(int recordKind, TalkLineArgs line) {
  if (recordKind != kRecordKindChatLine) return;
  NormaliseChatLine(line);
  InsertLine(std::move(line));
}

void CUTalkView::InsertLine(TalkLineArgs line) {
  if (IsDroppedLine(line, room_.id)) return;
  if (room_.isConference && line.text.contains(kNoticeMark)) {
    ForwardConferenceNotice(GetParent(), line);
    return;
  }
  std::unique_lock<std::recursive_mutex> inserting(measureLock_);
  if (!line.chatId.isEmpty() && shownLines_.contains(line.chatId)) return;
  if (!IsLastRowShown() && !IsSameUserId(line.senderId)) line.scrollToEnd = FALSE;
  const TalkLineCells made = MakeLineCells(line);
  if (!made.replyReference.isEmpty()) quotes_.quotedRows[made.replyReference] = -1;
  AddLineRow(PlaceOf(rows_, line, made.key), made.cells);
  inserting.unlock();
  if (line.scrollToEnd) RequestScrollToEnd();
  const CString speech = SpeechOf(line, made.timeText);
  if (!speech.isEmpty()) qv::SpeakText(speech);
}

void CUTalkView::AddLineRow(int index, const CStringArray& cells) {
  if (paging_.topBatch != nullptr && index == 0) {
    ULRow* row = MakeTalkRow(cells);
    paging_.topBatch->push_back(row);
    if (!cells[kTalkChatId].isEmpty()) shownLines_.insert_or_assign(cells[kTalkChatId], row);
    return;
  }
  const int count = rows_.GetSize();
  changedDates_.NoteInserted(index < 0 || index >= count ? count : index, 1);
  std::vector<std::u16string> texts;
  texts.reserve(cells.size());
  for (const CString& cell : cells) texts.push_back(cell.toStdU16String());
  std::vector<const char16_t*> pointers;
  for (const std::u16string& text : texts) pointers.push_back(text.c_str());
  ULRow* row = AddRowTexts(index, pointers);
  if (!cells[kTalkChatId].isEmpty()) shownLines_.insert_or_assign(cells[kTalkChatId], row);
}

void CUTalkView::removeItem(int row) {
  {
    std::lock_guard<std::recursive_mutex> inserting(measureLock_);
    const int count = rows_.GetSize();
    if (row < 0 || row >= count) return;
    if (row > 0) ForgetRowHeight(rows_.GetAt(row - 1));
    if (row + 1 < count) ForgetRowHeight(rows_.GetAt(row + 1));
    ForgetKeptHeight(row - 1);
    ForgetKeptHeight(row + 1);
    changedDates_.NoteAllChanged();
    ULRow* removed = rows_.GetAt(row);
    const CString chatId = removed->size() > kTalkChatId ? CellText(removed, kTalkChatId) : CString();
    const auto shown = chatId.isEmpty() ? shownLines_.end() : shownLines_.find(chatId);
    if (shown != shownLines_.end() && shown->second == removed) shownLines_.erase(shown);
  }
  CUListCtrl::removeItem(row);
}

int CUTalkView::ClearAllItems(BOOL redrawNow) {
  {
    std::lock_guard<std::recursive_mutex> inserting(measureLock_);
    shownLines_.clear();
    changedDates_.NoteAllChanged();
  }
  return CUListCtrl::ClearAllItems(redrawNow);
}

// The date rows follow the lines: every first line of a day has one before it (a
// day's old date row is kept where it still stands), and the rows whose neighbours
// changed are measured again. Only the rows changed since the last rebuild and the
// lines either side of them are walked.
void CUTalkView::RebuildDateRows() {
  {
    std::lock_guard<std::recursive_mutex> painting(paintLock_);
    std::lock_guard<std::recursive_mutex> inserting(measureLock_);
    const TalkDateSpan changed = changedDates_.ToRebuild(rows_.GetSize());
    RebuildDateRowsBetween(changed.first, changed.last);
    changedDates_.NoteRebuilt(rows_.GetSize());
  }
  if (readMark_.TakeMarkerTurn()) PlaceUnreadMarker();
}

void CUTalkView::RebuildDateRowsBetween(int first, int last) {
  const int count = rows_.GetSize();
  if (count == 0 || first > last) return;
  auto isDate = [](const ULRow* row) { return CellText(row, kTalkSenderId) == kDateSender; };
  auto isLine = [&](const ULRow* row) { return !isDate(row) && !IsUnreadMarker(row); };
  // The lines either side of the changed rows stay; the rows between them are made anew.
  int before = std::clamp(first, 0, count) - 1;
  while (before >= 0 && !isLine(rows_.GetAt(before))) --before;
  int after = std::clamp(last, -1, count - 1) + 1;
  while (after < count && !isLine(rows_.GetAt(after))) ++after;
  const int begin = before + 1;
  std::vector<ULRow*> old;
  old.reserve(static_cast<std::size_t>(after - begin));
  for (int i = begin; i < after; ++i) old.push_back(rows_.GetAt(i));
  ULRow* lineBefore = before >= 0 ? rows_.GetAt(before) : nullptr;
  ULRow* lineAfter = after < count ? rows_.GetAt(after) : nullptr;

  std::vector<ULRow*> rebuilt;
  rebuilt.reserve(old.size() + 16);
  QSet<ULRow*> kept;
  CString previousDay = lineBefore != nullptr ? CellText(lineBefore, kTalkTimeKey).left(8) : CString();
  auto place = [&](ULRow* row, ULRow* oldBefore) {
    const CString day = CellText(row, kTalkTimeKey).left(8);
    if ((lineBefore == nullptr && rebuilt.empty()) || day != previousDay) {
      const bool keep = oldBefore != nullptr && isDate(oldBefore) && CellText(oldBefore, kTalkTimeKey) == day;
      rebuilt.push_back(keep ? oldBefore : MakeTalkRow(DateRowCells(day)));
      if (keep) kept.insert(oldBefore);
    }
    previousDay = day;
    rebuilt.push_back(row);
  };
  ULRow* oldBefore = lineBefore;
  for (ULRow* row : old) {
    if (IsUnreadMarker(row)) {  // made now, it belongs to no day of the room
      rebuilt.push_back(row);
    } else if (!isDate(row)) {
      place(row, oldBefore);
    }
    oldBefore = row;
  }
  if (lineAfter != nullptr) {
    place(lineAfter, oldBefore);
    rebuilt.pop_back();  // the line after stays where it is; its date row is the window's
  }

  // Neighbours before and after, by row, in the old and the new order.
  QHash<ULRow*, std::pair<ULRow*, ULRow*>> was;
  for (std::size_t i = 0; i < old.size(); ++i)
    was.insert(old[i], {i > 0 ? old[i - 1] : lineBefore, i + 1 < old.size() ? old[i + 1] : lineAfter});
  for (std::size_t i = 0; i < rebuilt.size(); ++i) {
    ULRow* row = rebuilt[i];
    const std::pair<ULRow*, ULRow*> now{i > 0 ? rebuilt[i - 1] : lineBefore,
                                        i + 1 < rebuilt.size() ? rebuilt[i + 1] : lineAfter};
    const auto found = was.constFind(row);
    if (found == was.constEnd() || *found != now) ForgetRowHeight(row);
  }
  ULRow* oldFirst = old.empty() ? lineAfter : old.front();
  ULRow* newFirst = rebuilt.empty() ? lineAfter : rebuilt.front();
  ULRow* oldLast = old.empty() ? lineBefore : old.back();
  ULRow* newLast = rebuilt.empty() ? lineBefore : rebuilt.back();
  ReplaceRows(begin, after - begin, rebuilt);
  if (lineBefore != nullptr && oldFirst != newFirst) {
    ForgetRowHeight(lineBefore);
    ForgetKeptHeight(before);
  }
  if (lineAfter != nullptr && oldLast != newLast) {
    ForgetRowHeight(lineAfter);
    ForgetKeptHeight(begin + static_cast<int>(rebuilt.size()));
  }
  for (ULRow* row : old)
    if (isDate(row) && !kept.contains(row)) DeleteListRow(row);
}

void CUTalkView::PlaceUnreadMarker() {
  int markerAfter = -1;
  {
    std::lock_guard<std::recursive_mutex> inserting(measureLock_);
    const int count = rows_.GetSize();
    bool nextIsNewer = false;
    for (int i = count - 1; i >= 0; --i) {
      ULRow* row = rows_.GetAt(i);
      const bool newer = !readMark_.LastReadKey().isEmpty() && CellText(row, kTalkTimeKey) > readMark_.LastReadKey();
      if (!newer && nextIsNewer) {
        const CString setting = ReadIniCached("TALK", "SHOW_UNREAD_MESSAGE", "Client.ini", "3");
        const int following = count - 1 - i;
        if (setting != QLatin1String("0") && following >= setting.toInt() &&
            CellText(row, kTalkSenderId) != kDateSender)
          markerAfter = i;
        break;
      }
      nextIsNewer = newer;
    }
  }
  if (markerAfter < 0) return;
  const CString key = MakeTimeKey(18);
  TalkLineArgs marker;
  marker.position = markerAfter + 1;
  marker.senderId = marker.senderName = kSystemSender;
  marker.text = kUnreadMarkerText;
  marker.chatId = GetMyUserId() + "_" + key;
  marker.timeKey = key;
  std::lock_guard<std::recursive_mutex> inserting(measureLock_);
  AddLineRow(marker.position, {kSystemSender, kSystemSender, kUnreadMarkerText, QStringLiteral("0"),
                               FormatAmPmTime(key), QStringLiteral("0"), marker.chatId, key, CString(),
                               QStringLiteral("0"), QStringLiteral("0"), CString(), QStringLiteral("N"), CString(),
                               CString()});
}

BOOL CUTalkView::IsLastRowShown() const {
  const int last = GetLastVisibleRow();
  return last < 0 || last == GetRowCount() - 1;
}

int CUTalkView::FindLineRow(const CString& chatId) const {
  std::lock_guard<std::recursive_mutex> inserting(measureLock_);
  const auto shown = shownLines_.find(chatId);
  if (shown == shownLines_.end() || shown->second == nullptr) return -1;
  const ULRow* wanted = shown->second;
  // Lines are found mostly near the end (the newest).
  return rows_.LastIndexOf(wanted);
}

// ---- what the chat view asks ----

CString CUTalkView::GetCellTextOrEmpty(int row, int column) const {
  if (GetRowCount() == 0) return CString();
  const ULRow* cells = rows_.GetAt(row);  // raises for a row outside the list
  if (column < 0 || column >= static_cast<int>(cells->size())) return CString();
  return CellText(cells, column);
}

bool CUTalkView::IsLastLineUnreadByMe() const {
  const int count = GetRowCount();
  if (count == 0) return false;
  const CString unread = GetItemText(count - 1, kTalkUnreadUsers);
  const CString me = GetMyUserId();
  return unread.contains("[" + me + "]") || unread.contains("[" + StripIdSuffix(me) + "]");
}

void CUTalkView::RequestScrollToEnd() { PostMessage(UM_LIST_SCROLL_TO_END, 0, 0); }

LRESULT CUTalkView::OnPostScrollToEnd(WPARAM, LPARAM) {
  PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
  return 0;
}

LRESULT CUTalkView::OnScrollToEnd(WPARAM, LPARAM) {
  if (IsBusy()) {
    PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
    return 0;
  }
  StickToBottom();
  return 0;
}

// A text line that is exactly one known emoticon has nothing to quote; a text with
// tokens among other words still does.
bool CUTalkView::CanReplyToLine(int row) const {
  if (GetItemText(row, kTalkDeleted) == QLatin1String("Y") || room_.id == QLatin1String("NOTICE")) return false;
  if (GetItemText(row, kTalkLineKind) != QLatin1String("0")) return true;
  return !IsEmoticonToken(StripFontTag(GetItemText(row, kTalkContent)));
}
