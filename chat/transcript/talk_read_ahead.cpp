// The next page of older lines made ready before the user reaches the top. A pass
// that finds the view scrolling up within a few screens of the top asks for it; the
// idle turn after the pass reads the page, makes its rows and measures their
// messages; the frame that reaches the top then only puts the rows in. The page is
// used only while the store took no change since it was read, the paging position is
// the one it was read at, and the view has the width, height and fonts it was
// measured with; otherwise it is dropped and the page is read at once as before.
#include <algorithm>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_older_pages.h"
#include "chat/transcript/talk_stored_pages.h"
#include "chat/transcript/talk_view.h"
#include "common/screen_reader.h"
#include "platform/draw/shaped_text_cache.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"

namespace {

// How close to the top (in view heights) a pass asks for the next page.
constexpr int kAheadScreens = 3;

long long StoreChangeCount() { return CDBEmulator::GetInstance().Database().ChangeCount(); }

// A message's lines shaped as the paint draws them, so the frame that first shows
// them does not shape them (a line with an emoticon code or a link is drawn in
// pieces: it is left to the paint).
void ShapeLinesAhead(const QFont& font, const CString& shown) {
  for (const QString& line : shown.split(QLatin1Char('\n'))) {
    if (line.contains(QLatin1Char('/')) || line.contains(QLatin1String("www."))) continue;
    qv::ShapeCachedText(font, line);
  }
}

}  // namespace

// Conference rooms page by the server's indexes and forward notices as they go in:
// they read at the top, as before.
bool TalkOlderPages::IsAheadOfNeed() const {
  return !room_.isConference && paging_.offset > 0 && !paging_.loadBusy && view_.m_hWnd != 0;
}

AheadBasis TalkOlderPages::BasisNow(int count) const {
  AheadBasis now;
  now.offset = paging_.offset;
  now.count = count;
  now.olderKey = paging_.oldestKey;
  now.olderRowid = paging_.oldestRowid;
  now.width = view_.ClientWidth();
  now.height = view_.ClientHeight();
  now.fontGeneration = fonts_.Generation();
  return now;
}

bool TalkOlderPages::AheadFits(int count) const {
  return ahead_.ready && ahead_.Fits(BasisNow(count), StoreChangeCount);
}

void TalkOlderPages::WantPageAhead() {
  const int offset = view_.GetScrollOffset();
  if (!ahead_.ScrolledUp(offset) || ahead_.posted || !IsAheadOfNeed()) return;
  if (offset >= kAheadScreens * view_.ClientHeight() || AheadFits(kTalkPageSize)) return;
  ahead_.posted = view_.PostMessage(UM_TALK_READ_AHEAD, 0, 0) != FALSE;
}

void TalkOlderPages::ReadPageAhead() {
  ahead_.posted = false;
  if (!IsAheadOfNeed() || AheadFits(kTalkPageSize)) return;
  ahead_.Clear();
  ahead_.storeChanges = StoreChangeCount();
  ahead_.basis = BasisNow(kTalkPageSize);
  CStringTable page;
  if (!ReadStoredPageBelow(room_.id, room_.isConference, paging_.offset, kTalkPageSize, paging_.oldestKey,
                           paging_.oldestRowid, &page))
    return;
  ahead_.read = page.GetSize();
  OldestStoredOf(page, &ahead_.oldestKey, &ahead_.oldestRowid);
  std::lock_guard<std::recursive_mutex> inserting(view_.measureLock_);
  CDC* dc = view_.MeasuringDC();
  for (int r = 0; r < page.GetSize(); ++r) {
    TalkLineArgs line = StoredLineOf(page, r);
    NormaliseChatLine(line);
    if (IsDroppedLine(line, room_.id)) continue;
    const TalkLineCells made = MakeLineCells(line);
    ULRow* row = MakeTalkRow(made.cells);
    ahead_.lines.push_back({row, line.chatId, made.replyReference, SpeechOf(line, made.timeText)});
    // Marker rows take their height from the row code alone.
    const CString sender = CellOf(row, kTalkSenderId)->text;
    if (sender == kSystemSender || sender == kDateSender) continue;
    ULItem* textCell = CellOf(row, kTalkContent);
    view_.PrepareCells(dc, row, textCell, CellOf(row, kTalkSenderId));
    const CString kind = CellOf(row, kTalkLineKind)->text;
    const bool textLine = kind == QLatin1String("0") || kind == QLatin1String("3");
    if (textLine && CellOf(row, kTalkDeleted)->text != QLatin1String("Y"))
      ShapeLinesAhead(fonts_.ForLine(textCell->text)->ToQFont(), textCell->displayText);
  }
  ahead_.ready = true;
}

// The made rows go to the top as a stored page does (a line already shown is left
// out); false when there is no page ready that still holds.
bool TalkOlderPages::InsertPageAhead(int count, int* read) {
  if (!AheadFits(count)) {
    ahead_.Clear();
    return false;
  }
  *read = ahead_.read;
  paging_.oldestKey = ahead_.oldestKey;
  paging_.oldestRowid = ahead_.oldestRowid;
  std::vector<OlderLineAhead> lines = ahead_.Take();
  std::vector<ULRow*> rows;
  rows.reserve(lines.size());
  std::vector<CString> speeches;
  {
    std::lock_guard<std::recursive_mutex> inserting(view_.measureLock_);
    for (const OlderLineAhead& line : lines) {
      if (!line.chatId.isEmpty() && view_.shownLines_.contains(line.chatId)) {
        DeleteListRow(line.row);
        continue;
      }
      if (!line.replyReference.isEmpty()) quotes_.quotedRows[line.replyReference] = -1;
      if (!line.chatId.isEmpty()) view_.shownLines_.insert_or_assign(line.chatId, line.row);
      rows.push_back(line.row);
      if (!line.speech.isEmpty()) speeches.push_back(line.speech);
    }
    // Newest first from the store: in time order at the top.
    std::reverse(rows.begin(), rows.end());
    PutRowsAtTop(rows);
  }
  for (const CString& speech : speeches) qv::SpeakText(speech);
  return true;
}
