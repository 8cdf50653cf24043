// Rows already shown that change: read receipts lower the unread counts, a line
// deleted for everyone stays as a deleted text row, a line removed locally goes.
#include <algorithm>

#include "chat/transcript/talk_receipts.h"

#include "chat/transcript/talk_view.h"
#include "common/id_list.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/store_messages.h"

namespace {

bool IsMarkerRow(const ULRow* row) {
  const CString sender = CellOf(row, kTalkSenderId)->text;
  return sender == kSystemSender || sender == kDateSender;
}

// The user has read the row's line: he leaves its unread readers and its count.
void RemoveReadUser(ULRow* cells, const CString& userId) {
  ULItem* unread = CellOf(cells, kTalkUnreadUsers);
  const CString bracketed = "[" + userId + "]";
  if (!unread->text.contains(bracketed)) return;
  unread->text = ReplaceSeparator(unread->text, bracketed, CString());
  CellOf(cells, kTalkReadCount)->text = QString::number(CountBracketItems(unread->text));
}

}  // namespace

LRESULT TalkReceipts::OnReadByUser(WPARAM wParam, LPARAM) {
  const CString user = qv::TakePostedValue<MemberReadNotice>(wParam).userId;
  for (int i = 0; i < view_.GetRowCount(); ++i)
    if (!IsMarkerRow(view_.rows_.GetAt(i))) RemoveReadUser(view_.rows_.GetAt(i), user);
  view_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TalkReceipts::OnReadUpTo(WPARAM wParam, LPARAM) {
  const ReadMarkNotice notice = qv::TakePostedValue<ReadMarkNotice>(wParam);
  const CString& key = notice.roomAndUser;
  const CString& upTo = notice.upToTimeKey;
  const CString user = key.mid(key.indexOf(QLatin1Char('/')) + 1);
  for (int i = 0; i < view_.GetRowCount(); ++i) {
    const ULRow* cells = view_.rows_.GetAt(i);
    if (!IsMarkerRow(cells) && CellOf(cells, kTalkTimeKey)->text <= upTo) RemoveReadUser(view_.rows_.GetAt(i), user);
  }
  view_.RequestRedraw(FALSE);
  return 0;
}

// Every row measured again at once: the deleted row changed its height, and the
// total and the offset follow without a jump of the rows in view.
void CUTalkView::ResumAllHeights() {
  const int total = MeasureAllRows();
  SetCachedHeight(total);
  const int bottom = std::max(0, total - ClientHeight());
  if (GetScrollOffset() > bottom) GetScrollView()->ScrollTo(0, bottom);
}

LRESULT TalkReceipts::OnLineDeleted(WPARAM lineId, LPARAM) {
  view_.MarkLineDeleted(qv::TakePostedValue<CString>(lineId));
  return 0;
}

void CUTalkView::MarkLineDeleted(const CString& chatId) {
  const int row = FindLineRow(chatId);
  if (row < 0) return;
  ULRow* cells = rows_.GetAt(row);
  CellOf(cells, kTalkLineKind)->text = QStringLiteral("0");
  CellOf(cells, kTalkDeleted)->text = QStringLiteral("Y");
  CellOf(cells, kTalkContent)->text = kDeletedLineText;
  CellOf(cells, kTalkReadCount)->text = QStringLiteral("0");
  CellOf(cells, kTalkContent)->layer.reset();
  for (int column : {kTalkSenderId, kTalkSenderName, kTalkContent}) {
    CellOf(cells, column)->value1 = 0;
    CellOf(cells, column)->value2 = 0;
  }
  ForgetKeptHeight(row);
  ResumAllHeights();
}

LRESULT TalkReceipts::OnLineRemoved(WPARAM lineId, LPARAM) {
  const CString chatId = qv::TakePostedValue<CString>(lineId);
  const int row = view_.FindLineRow(chatId);
  if (row >= 0) {
    view_.removeItem(row);
    view_.ResumAllHeights();  // the offset never points past the new end
  }
  // A refused document's line may still wait in the store's queue: the delete goes behind it.
  CDBEmulator::GetInstance().DeleteChatLineInQueueOrder(room_.id, chatId);
  transfers_.Forget(chatId);
  view_.RequestScrollToEnd();
  view_.RequestRedraw(FALSE);
  return 0;
}
