/*
 * Keeps and paints the found reservations and runs the arrow that opens each row's attendee
 * pop-up. AddResult turns a reply line into cells and appends a matching entry to joiners_, whose
 * index is the row index throughout. Painting has a second job: DrawArrow records where each arrow
 * lies, and the mouse handlers test against those rectangles, so an arrow reacts only once it has
 * been drawn. Press, release and hover share buttonState_, pressedRow_ and hoverRow_, while the
 * open flag of a joiner must follow the pop-ups in popups_, whichever side closes them.
 */
#include "reservation/conference_search_list.h"

#include <algorithm>

#include "common/date_display.h"
#include "common/main_window_messages.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "platform/window/cursor.h"
#include "reservation/my_conference_cards.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kText = RGB(51, 51, 51);
constexpr COLORREF kPlace = RGB(136, 136, 136);
constexpr COLORREF kMarked = RGB(0, 120, 200);
constexpr UINT kEllipsis = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS;

}  // namespace

// Matches do not overlap, since the search resumes after each one. "abcabd" with key "ab" gives
// "ab" marked, "c", "ab" marked, "d"; "aaa" with "aa" gives "aa" marked and "a".
std::vector<HighlightPiece> HighlightPieces(const CString& text, const CString& key) {
  std::vector<HighlightPiece> pieces;
  qsizetype from = 0;
  // An empty key is found at every position without moving from forward, so the loop would never
  // end.
  if (!key.isEmpty()) {
    for (qsizetype at = text.indexOf(key, 0, Qt::CaseSensitive); at >= 0;
         at = text.indexOf(key, from, Qt::CaseSensitive)) {
      if (at > from) pieces.push_back({text.mid(from, at - from), false});
      pieces.push_back({key, true});
      from = at + key.size();
    }
  }
  // The pieces.empty() case covers an empty text: callers get at least one piece and may read
  // pieces[0]. A text that ends in a match gets no empty tail.
  if (from < text.size() || pieces.empty()) pieces.push_back({text.mid(from), false});
  return pieces;
}

// Go by the handlers here: UM_LIST_BUTTON_HOVER leads to the release handler and
// UM_LIST_BUTTON_TEST to the hover one.
BEGIN_MESSAGE_MAP(CConferenceSearchList, CUListCtrl)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CConferenceSearchList::OnButtonDown)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CConferenceSearchList::OnButtonUp)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CConferenceSearchList::OnHoverTest)
  ON_MESSAGE(UM_LIST_SCROLL_CHANGED, &CConferenceSearchList::OnScrolled)
  ON_MESSAGE(UM_CHILD_CLOSED, &CConferenceSearchList::OnPopupClosed)
  ON_WM_SETCURSOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CConferenceSearchList::CConferenceSearchList() = default;
CConferenceSearchList::~CConferenceSearchList() = default;

BOOL CConferenceSearchList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                       const CString& scrollBarImage, BOOL visible) {
  return Create(QStringLiteral(u"회의실 예약 검색 결과"), rect, parent, id, backColour, scrollBarImage, visible, 0, 0, 0,
                16);
}

void CConferenceSearchList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  EnableHoverTracking(TRUE);
  rowFont_ = GETSINGLE(CGdiMgr).GetFont(20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  hoverBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, RGB(0xE2, 0xEA, 0xF2));
  closedArrow_ = qv::LoadSkinImage(QStringLiteral("call_btn_sorting_down.png"));
  openArrow_ = qv::LoadSkinImage(QStringLiteral("call_btn_sorting_up.png"));
  SetHighlightEnabled(TRUE);
}

void CConferenceSearchList::OnDestroy() {
  // The pop-ups were opened with this list as their owner, so they are closed while its window
  // still exists.
  popups_.CloseAll();
  CUListCtrl::OnDestroy();
  closedArrow_.reset();
  openArrow_.reset();
}

// A line with fewer than 11 fields adds nothing. Fields 0 to 8 become cells 1 to 9, the attendee
// count is inserted as cell 10, and fields 9 and 10 move to cells 11 and 12, which with the number
// text in front makes 13.
void CConferenceSearchList::AddResult(int number, const CString& numberText, const CStringArray& f) {
  if (f.size() < 11) return;
  CStringArray attendees;
  SplitString(f[8], attendees, QStringLiteral(","));
  // Pushed before the row is added, so no row exists without its joiner.
  joiners_.push_back({number, false, CRect(), 0});
  CStringArray cells;
  cells << numberText;
  cells += f.mid(0, 9);
  cells << QString::number(attendees.size()) << f[9] << f[10];
  AddRowCells(-1, cells);
  const int row = GetRowCount() - 1;
  // The names are stored as display text beside the cell's own text. Field 6 is cell 7 and field 8
  // is cell 9, because the number text shifts the fields by one.
  SetItemDisplayText(row, kFoundOrganizers, PersonNames(f[6]));
  SetItemDisplayText(row, kFoundAttendees, PersonNames(f[8]));
}

int CConferenceSearchList::ClearAllItems(BOOL redrawNow) {
  // Goes first because it walks joiners_. The pressed and hovered rows are indexes into that
  // vector, so they are reset along with it.
  CloseAllPopups();
  joiners_.clear();
  pressedRow_ = hoverRow_ = -1;
  buttonState_ = kIdle;
  hand_ = false;
  return CUListCtrl::ClearAllItems(redrawNow);
}

// ---- painting ----

int CConferenceSearchList::DrawHighlightedText(CDC* dc, const CRect& rect, const CString& text, CUFont* font,
                                               COLORREF colour, bool highlight, UINT format) {
  const std::vector<HighlightPiece> pieces =
      highlight ? HighlightPieces(text, searchText_) : std::vector<HighlightPiece>{{text, false}};
  // Without a match the text is drawn in one call, so the caller's alignment and ellipsis apply to
  // the whole line.
  if (pieces.size() == 1 && !pieces[0].marked) {
    CFont* previous = dc->SelectObject(font);
    dc->SetTextColor(colour);
    CRect whole = rect;
    dc->DrawText(text, &whole, format);
    const int width = dc->GetTextExtent(text).cx;
    dc->SelectObject(previous);
    return width;
  }
  int x = rect.left;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const HighlightPiece& piece = pieces[i];
    CFont* previous = dc->SelectObject(piece.marked ? rowFont_ : font);
    dc->SetTextColor(piece.marked ? kMarked : colour);
    const int width = dc->GetTextExtent(piece.text).cx;
    // Only an unmarked final piece runs to the right edge and takes the caller's format with its
    // ellipsis. The others get exactly their own width: from 444, pieces 30 and 20 wide put the
    // third at 494.
    const bool last = i + 1 == pieces.size() && !piece.marked;
    CRect part(x, rect.top, last ? rect.right : x + width, rect.bottom);
    dc->DrawText(piece.text, &part, last ? format : (DT_LEFT | DT_SINGLELINE | DT_NOPREFIX));
    dc->SelectObject(previous);
    markedDrawn_ += piece.marked ? 1 : 0;
    x += width;
  }
  return x - rect.left;
}

int CConferenceSearchList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width,
                                   int bottom, BOOL, BOOL hover, BOOL) {
  const CString start = GetItemText(row, kFoundStart), end = GetItemText(row, kFoundEnd);
  // The time is cut from positions 8 to 11, so both keys need 12 characters: "202403051430" and
  // "202403051600" give "14:30 ~ 16:00". A shorter key returns 0 with nothing drawn.
  if (start.size() < 12 || end.size() < 12) return 0;
  const int h = bottom - top;
  const int right = left + width;
  const CString date = ExpandTimeKeyTemplate(PadTimeKey(start, 14, true), QStringLiteral("[MONTH].[DAY] ([WEEK])"),
                                             KEEP_MONTH_ZERO | KEEP_DAY_ZERO, 1);
  const CString time = QStringLiteral("%1:%2 ~ %3:%4").arg(start.mid(8, 2), start.mid(10, 2), end.mid(8, 2), end.mid(10, 2));
  if (hover && hoverBrush_ != nullptr) {
    const CRect fill(left, top, right - 16, bottom);
    dc->FillRect(&fill, hoverBrush_);
  }
  CFont* previous = dc->SelectObject(rowFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kText);
  const int th = dc->GetTextExtent(CString("A")).cy;
  // Centres the cells that have a single line: a text height of 21 in a 67-pixel row starts 23
  // pixels down.
  const int lineTop = top + (h - th + 1) / 2;
  CRect number(left, lineTop, left + 48, bottom);
  dc->DrawText(GetItemText(row, kFoundNumber), &number, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  CRect dateRect(left + 58, lineTop, left + 147, bottom);
  dc->DrawText(date, &dateRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  CRect timeRect(left + 147, lineTop, left + 262, bottom);
  dc->DrawText(time, &timeRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  // Two lines with a gap of 5 are centred as one block. With a text height of 21, y1 is 10 below
  // the top and y2 is 36, which leaves 10 pixels under the second line.
  const int y1 = top + ((h - 2 * th - 5) >> 1), y2 = y1 + th + 5;
  dc->SetTextColor(kPlace);
  CRect place(left + 280, y1, left + 428, y1 + th);
  dc->DrawText(GetItemText(row, kFoundLocation), &place, kEllipsis);
  dc->SetTextColor(kText);
  CRect room(left + 280, y2, left + 428, y2 + th);
  dc->DrawText(GetItemText(row, kFoundRoomName), &room, kEllipsis);
  const CString subject =
      MeetingKindLabel(GetItemText(row, kFoundKind), GetItemText(row, kFoundKindText), kinds_) +
      GetItemText(row, kFoundSubject);
  CString wrapped;
  MeasureMessageText(dc, rowFont_, subject, 635 - 444, 2, &wrapped, 0);
  // The measuring helper was given the dc, and the extents taken further down depend on the font,
  // so it is selected again.
  dc->SelectObject(rowFont_);
  // An empty result from the measuring falls back to the unwrapped subject as one line. Each line
  // is searched for the key by itself, so a match divided by the wrap stays unmarked.
  const CStringArray lines = wrapped.isEmpty() ? CStringArray{subject} : wrapped.split(QLatin1Char('\n'));
  for (int i = 0; i < std::min<int>(2, static_cast<int>(lines.size())); ++i) {
    const int y = i == 0 ? y1 : y2;
    DrawHighlightedText(dc, CRect(left + 444, y, left + 635, y + th), lines[i], rowFont_, RGB(0, 0, 0), true, kEllipsis);
  }
  dc->SelectObject(rowFont_);
  dc->SetTextColor(kText);
  const ULItem* organizers = GetCell(row, kFoundOrganizers);
  CRect names(left + 650, y1, left + 750, y1 + th);
  dc->DrawText(organizers != nullptr ? organizers->displayText : CString(), &names, kEllipsis);
  // The count covers all attendees and the text names the others, so 4 attendees read as 3.
  const CString more = QStringLiteral(u"외 %1명").arg(GetItemText(row, kFoundCount).toInt() - 1);
  CRect moreRect(left + 650, y2, left + 750, y2 + th);
  dc->DrawText(more, &moreRect, kEllipsis);
  const int moreWidth = dc->GetTextExtent(more).cx;
  dc->SelectObject(previous);
  // The arrow goes through graphics while the rest of the row goes through dc, so the dc is
  // synchronised before and after it to keep the drawing in order.
  dc->SyncPainter();
  DrawArrow(graphics, row, left + 650 + moreWidth, y2 - 2);
  dc->SyncPainter();
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, RGB(221, 221, 221)));
  dc->MoveTo(left, bottom - 1);
  dc->LineTo(right - 17, bottom - 1);
  dc->SelectObject(previousPen);
  return kRowHeight;
}

void CConferenceSearchList::DrawArrow(Gdiplus::Graphics* graphics, int row, int x, int y) {
  if (closedArrow_ == nullptr || row < 0 || row >= static_cast<int>(joiners_.size())) return;
  Joiner& joiner = joiners_[static_cast<std::size_t>(row)];
  // The image holds four frames side by side. If it is 64 wide, a frame is 16 and state 3 reads
  // from x 48.
  const int aw = static_cast<int>(closedArrow_->GetWidth()) / 4, ah = static_cast<int>(closedArrow_->GetHeight());
  // This is the rectangle that ArrowAt, the hover test and the pop-up's placement use; it is
  // stored even when there is no graphics to draw on.
  joiner.arrow = CRect(x, y, x + aw, y + ah);
  Gdiplus::Image* image = joiner.open && openArrow_ != nullptr ? openArrow_.get() : closedArrow_.get();
  if (graphics != nullptr)
    graphics->DrawImage(image, Gdiplus::Rect(x, y, aw, ah), joiner.state * aw, 0, aw, ah, Gdiplus::UnitPixel);
}

// ---- the arrows ----

int CConferenceSearchList::ArrowAt(CPoint point) const {
  for (std::size_t i = 0; i < joiners_.size(); ++i) {
    if (joiners_[i].arrow.PtInRect(point)) return static_cast<int>(i);
  }
  return -1;
}

BOOL CConferenceSearchList::HitTestButton(int x, int y) { return ArrowAt(CPoint(x, y)) >= 0 ? TRUE : FALSE; }

LRESULT CConferenceSearchList::OnButtonDown(WPARAM wParam, LPARAM lParam) {
  // Set even when the press misses the arrows, which keeps OnHoverTest from lighting one until the
  // button is released.
  buttonState_ = kPressed;
  const int row = ArrowAt(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
  if (row >= 0) {
    pressedRow_ = row;
    joiners_[static_cast<std::size_t>(row)].state = 3;
    hand_ = true;
    RequestRedraw(TRUE);
  }
  return 0;
}

LRESULT CConferenceSearchList::OnButtonUp(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  // The range is checked because pressedRow_ was stored by an earlier message.
  const bool pressed = pressedRow_ >= 0 && pressedRow_ < static_cast<int>(joiners_.size());
  bool toggled = false;
  if (pressed && joiners_[static_cast<std::size_t>(pressedRow_)].arrow.PtInRect(point)) {
    Joiner& joiner = joiners_[static_cast<std::size_t>(pressedRow_)];
    toggled = true;
    if (joiner.open) {
      // Cleared before the pop-up closes, so a close notice that follows finds the row already
      // shut and changes nothing.
      joiner.open = false;
      ClosePopupOfRow(pressedRow_);
    } else {
      joiner.open = true;
      OpenAttendeePopup(pressedRow_);
    }
  }
  // The pressed frame ends wherever the release happens: pressing row 2's arrow and releasing on
  // row 3's restores the first and toggles neither.
  if (pressed) joiners_[static_cast<std::size_t>(pressedRow_)].state = 0;
  if (pressed || toggled) RequestRedraw(TRUE);
  hand_ = false;
  pressedRow_ = -1;
  buttonState_ = kIdle;
  SetFocus();
  return 0;
}

LRESULT CConferenceSearchList::OnHoverTest(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  for (std::size_t i = 0; i < joiners_.size(); ++i) {
    const int index = static_cast<int>(i);
    if (joiners_[i].arrow.PtInRect(point)) {
      // A new hover frame is given only from the idle state, so a held arrow keeps frame 3 when
      // the mouse moves over it.
      if (buttonState_ == kIdle) {
        joiners_[i].state = 1;
        hoverRow_ = index;
        buttonState_ = kOverArrow;
        RequestRedraw(TRUE);
      }
      hand_ = true;
      return 0;
    }
    // The state check matters here too: leaving the arrow with the button held must not reset its
    // pressed frame.
    if (index == hoverRow_ && buttonState_ == kOverArrow) {
      hoverRow_ = -1;
      buttonState_ = kIdle;
      joiners_[i].state = 0;
      RequestRedraw(TRUE);
    }
  }
  hand_ = false;
  return 0;
}

BOOL CConferenceSearchList::OnSetCursor(CWnd*, UINT, UINT) {
  SetCursor(LoadCursor(nullptr, hand_ ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

// ---- the pop-ups ----

void CConferenceSearchList::OpenAttendeePopup(int row) {
  // The open flag is left to the caller, which sets it before calling.
  if (row < 0 || row >= GetRowCount() || row >= static_cast<int>(joiners_.size())) return;
  CRect rect = joiners_[static_cast<std::size_t>(row)].arrow;
  // The stored rectangle is in the scroll view's coordinates and the pop-up needs the screen's.
  // rect is a copy, so the hit test is unaffected.
  GetScrollView()->ClientToScreen(&rect);
  popups_.OpenFor(row, GetItemText(row, kFoundAttendees), rect, this);
}

void CConferenceSearchList::ClosePopupOfRow(int row) { popups_.CloseRow(row); }

void CConferenceSearchList::CloseAllPopups() {
  popups_.CloseAll();
  bool any = false;
  for (Joiner& joiner : joiners_) {
    any = any || joiner.open;
    joiner.open = false;
  }
  // ClearAllItems comes through here as well, possibly with nothing open or no window, and then no
  // redraw is asked for.
  if (any && GetSafeHwnd() != 0) RequestRedraw(TRUE);
}

LRESULT CConferenceSearchList::OnPopupClosed(WPARAM wParam, LPARAM) {
  // The pop-up is known here only by its window, so Forget drops it and gives back its row. The
  // range and open checks cover a row that was cleared or shut in the meantime.
  const int row = popups_.Forget(static_cast<HWND>(wParam));
  if (row >= 0 && row < static_cast<int>(joiners_.size()) && joiners_[static_cast<std::size_t>(row)].open) {
    joiners_[static_cast<std::size_t>(row)].open = false;
    RequestRedraw(TRUE);
  }
  if (IsWindowVisible()) SetFocus();
  return 0;
}

// The framework sends the same notice after every release and resize: only a move
// of the rows closes the pop-ups.
LRESULT CConferenceSearchList::OnScrolled(WPARAM wParam, LPARAM lParam) {
  // This handler takes the message in the base class's place, so the base must be called; it runs
  // first so that the offset compared below is the new one.
  const LRESULT result = CUListCtrl::OnScrollChanged(wParam, lParam);
  if (GetScrollOffset() != lastOffset_) {
    lastOffset_ = GetScrollOffset();
    CloseAllPopups();
  }
  return result;
}
