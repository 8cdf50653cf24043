/*
 * Paints bookings and closures as blocks on an hour axis and answers the mouse over them. SetRows
 * fills the cells and asks for a redraw; BeginRedraw empties the stored areas, and the drawing
 * steps add each block again as they paint it. Tooltips and hit tests read those areas, so they
 * match the last painting. The menu context depends on hit_, which must hold the booking under the
 * cursor before the menu is built. A cancel runs from AskCancel through the confirm box to
 * OnReserveCancel, which refreshes the page on success.
 */
#include "reservation/reserve_grid_list.h"

#include <QDateTime>
#include <algorithm>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/time_key.h"
#include "common/window_factory.h"
#include "net/tls_request_channel.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "reservation/reserve_grid_page.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_menu.h"
#include "common/text_resources.h"

namespace {

constexpr COLORREF kHourLine = RGB(221, 221, 221);
constexpr COLORREF kHalfHourLine = RGB(245, 245, 245);
constexpr COLORREF kAxisBorder = RGB(101, 101, 105);
constexpr COLORREF kNowLine = RGB(0, 120, 200);
const char16_t kCancelWord[] = u"CANCEL_CONFERENCE";

// A time before 7:00 or after 20:00 stays on the axis: the room column at its left
// is never painted over.
int AxisX(const CString& key, int hourWidth, const CString& referenceDay) {
  // With an hour width of 60 the result stays between 0 and 13 * 60 + 1 = 781.
  return std::clamp(TimeToX(key, hourWidth, referenceDay), 0, (kGridHourCount - 1) * hourWidth + 1);
}

// The pen belongs to the shared manager, so it is not deleted here; the previous one is put back
// so that the caller's drawing is not affected.
void Line(CDC* dc, COLORREF colour, int x1, int y1, int x2, int y2) {
  CPen* previous = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, colour));
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  dc->SelectObject(previous);
}

// "[MONTH].[DAY]", with "[YEAR02]." before it for a key of another year.
CString ClosureEndText(const CString& key) {
  const CString year = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString(QStringLiteral("yyyy"));
  const CString pattern = key.left(4) != year ? QStringLiteral("[YEAR02].[MONTH].[DAY]") : QStringLiteral("[MONTH].[DAY]");
  return ExpandTimeKeyTemplate(PadTimeKey(key, 14, true), pattern, KEEP_MONTH_ZERO | KEEP_DAY_ZERO, 1);
}

// The seconds come from GetCurrentServerTime, but fromSecsSinceEpoch turns them into local time,
// so the day changes at the PC's local midnight.
CString TodayKey() { return QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

// The result holds pointers into p's own strings and owns nothing: p must outlive it and stay
// unchanged while it is in use. The order of the fields must be the same as in ReserveParamOf, or
// texts land in the wrong members.
RESERVE_CONF_TEXTS ReserveTextsOf(const RESERVE_CONF_PARAM& p) {
  const CString* fields[14] = {&p.roomId,     &p.location, &p.roomName,      &p.subject, &p.meetingKind,
                               &p.meetingKindText, &p.organizers, &p.registrant, &p.attendees, &p.options,
                               &p.reservationId,   &p.start,      &p.end,        &p.originalTimes};
  RESERVE_CONF_TEXTS texts{};
  for (int i = 0; i < 14; ++i) texts.texts[i] = reinterpret_cast<const char16_t*>(fields[i]->utf16());
  return texts;
}

// Copies each text, so the result stays valid after the sender's strings are gone. A null pointer
// becomes an empty text.
RESERVE_CONF_PARAM ReserveParamOf(const RESERVE_CONF_TEXTS& texts) {
  RESERVE_CONF_PARAM p;
  CString* fields[14] = {&p.roomId,     &p.location, &p.roomName,      &p.subject, &p.meetingKind,
                         &p.meetingKindText, &p.organizers, &p.registrant, &p.attendees, &p.options,
                         &p.reservationId,   &p.start,      &p.end,        &p.originalTimes};
  for (int i = 0; i < 14; ++i) *fields[i] = texts.texts[i] != nullptr ? QString::fromUtf16(texts.texts[i]) : CString();
  return p;
}

// A text from the server in the second field wins over the built-in ones, whatever the word is:
// "ResponseReserveCancel\tN\tClosed" shows "Closed", and without the last field the text for "N"
// is shown. A line without a tab is not split at all and gets the retry text.
CString ReserveCancelMessage(const CString& firstLine) {
  CString word;
  CStringArray fields;
  if (!firstLine.contains(QLatin1Char('\t'))) return QStringLiteral(u"잠시 후 다시 시도해주세요.");
  SplitTabRecord(firstLine, word, fields);
  if (fields.size() > 1 && !fields[1].isEmpty()) return fields[1];
  if (word == QLatin1String("ResponseReserveCancel") && !fields.isEmpty()) {
    if (fields[0] == QLatin1String("Y")) return QStringLiteral(u"취소되었습니다.");
    if (fields[0] == QLatin1String("N")) return QStringLiteral(u"실패했습니다.");
  }
  return QStringLiteral(u"잠시 후 다시 시도해주세요.");
}

// Judged by the word and the first field alone, not by the text shown, since a server text can
// come with a success as well as with a failure.
bool IsReserveCancelled(const CString& firstLine) {
  CString word;
  CStringArray fields;
  if (!firstLine.contains(QLatin1Char('\t'))) return false;
  SplitTabRecord(firstLine, word, fields);
  return word == QLatin1String("ResponseReserveCancel") && !fields.isEmpty() && fields[0] == QLatin1String("Y");
}

BEGIN_MESSAGE_MAP(CReserveGridList, CUListCtrl)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CReserveGridList::OnMouseMoveHit)
  ON_MESSAGE(UM_PEER_ANSWER, &CReserveGridList::OnReserveCancel)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CReserveGridList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  // DrawClosure selects this font, so this must have run before the first closure is painted. The
  // font comes from the shared manager and is not freed here.
  smallFont_ = GETSINGLE(CGdiMgr).GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"돋움"));
}

// An empty vector simply clears the list, which is how the page empties it when a request starts.
void CReserveGridList::SetRows(const std::vector<CStringArray>& rows) {
  ClearAllItems(FALSE);
  for (const CStringArray& row : rows) AddRowCells(-1, row);
  RequestRedraw(FALSE);
}

// The result has kStatusCellCount entries even when cells are empty, so it can be indexed with the
// kStatus constants without a size check.
CStringArray CReserveGridList::RowCells(int row) const {
  CStringArray cells;
  for (int cell = 0; cell < kStatusCellCount; ++cell) cells << GetItemText(row, cell);
  return cells;
}

// Painting appends to both vectors. If they were not emptied first, each redraw would add the
// blocks again, and areas no longer on screen would still answer the mouse.
void CReserveGridList::BeginRedraw() {
  blocks_.clear();
  icons_.clear();
}

// Gives 0 when either parent is missing; SendReserveRecord then sends nothing.
HWND CReserveGridList::MainView() const {
  CWnd* page = GetParent();
  CWnd* view = page != nullptr ? page->GetParent() : nullptr;
  return view != nullptr ? view->GetSafeHwnd() : 0;
}

// ---- drawing ----

CReserveGridList::Axis CReserveGridList::AxisOf(int gridLeft, int right, int startOffset, int endOffset, int inset) {
  // For gridLeft 130 and right 934, gridRight is 910 and w is 780 / 13 = 60. The division drops
  // its remainder: with right 940 the last full hour still lies at 910, while the border stands at
  // 916.
  Axis axis;
  axis.gridLeft = gridLeft;
  axis.gridRight = right - 24;
  axis.w = (axis.gridRight - gridLeft) / (kGridHourCount - 1);
  axis.startOffset = startOffset;
  axis.endOffset = endOffset;
  axis.inset = inset;
  return axis;
}

void CReserveGridList::DrawAxisLines(CDC* dc, const Axis& axis, int left, int top, int y0, int bottom) {
  // The hour lines at both ends are left out here because the darker borders below take their
  // place.
  for (int j = 1; j <= kGridHourCount - 2; ++j)
    Line(dc, kHourLine, axis.gridLeft + j * axis.w, y0, axis.gridLeft + j * axis.w, bottom - 1);
  // The half-hour lines lie in the middle of each column: with gridLeft 130 and w 60 they stand at
  // 160, 220 and so on up to 880.
  for (int j = 1; j <= kGridHourCount - 1; ++j) {
    const int x = axis.gridLeft - axis.w / 2 + j * axis.w;
    Line(dc, kHalfHourLine, x, y0, x, bottom - 1);
  }
  Line(dc, kHourLine, left, bottom, axis.gridRight, bottom);
  Line(dc, kAxisBorder, axis.gridLeft, top, axis.gridLeft, bottom);
  Line(dc, kAxisBorder, axis.gridRight, top, axis.gridRight, bottom);
}

void CReserveGridList::DrawBookings(CDC* dc, const CStringArray& row, const Axis& axis, int top, int bottom) {
  const CStringArray starts = row[kStatusStart].split(QLatin1Char(','));
  const CStringArray ends = row[kStatusEnd].split(QLatin1Char(','));
  // Start k and end k belong to the same booking. With unequal counts the pairs can't be trusted,
  // so the row gets no blocks.
  if (starts.size() != ends.size()) return;
  const CStringArray tips = row[kStatusTooltip].split(StatusCellSeparator(kStatusTooltip));
  for (int k = 0; k < starts.size(); ++k) {
    // AxisX counts from 0 at the start of the axis; the two offsets bring the block to its place
    // in the list.
    const CRect block(AxisX(starts[k], axis.w, CString()) + axis.startOffset, top + axis.inset,
                      AxisX(ends[k], axis.w, CString()) + axis.endOffset, bottom - axis.inset);
    // The five colours repeat, so booking 5 has the colour of booking 0. The stored k is the
    // booking's position in the row's cells, by which AskCancel later finds its id; a missing
    // tooltip leaves the text empty.
    dc->FillRect(&block, GETSINGLE(CGdiMgr).GetBrush(1, kPalette[k % 5]));
    blocks_.push_back({block, k < tips.size() ? tips[k] : CString(), k});
  }
}

void CReserveGridList::DrawClosure(CDC* dc, Gdiplus::Graphics* graphics, const CStringArray& row, const Axis& axis,
                                   int top, int bottom) {
  CStringArray period = row[kStatusClosure].split(QLatin1Char('~'));
  // A closure cell that does not hold two parts around "~" is passed over, and the row's own start
  // and end are used.
  if (period.size() < 2) period = {row[kStatusStart], row[kStatusEnd]};
  // Unlike a booking, a closure is placed with today as the reference day. AxisX holds whatever
  // falls outside the axis at its ends, so a long closure still fits the grid.
  const CString today = TodayKey();
  CRect block(AxisX(period[0], axis.w, today) + axis.startOffset, top + axis.inset,
              AxisX(period[1], axis.w, today) + axis.endOffset, bottom - axis.inset);
  // The hatch is drawn through graphics and the text through dc. The sync before and after keeps
  // the two in order, so that the text ends up over the hatch.
  dc->SyncPainter();
  if (graphics != nullptr) {
    Gdiplus::HatchBrush hatch(Gdiplus::HatchStyleForwardDiagonal, Gdiplus::Color(255, 0xC2, 0xC8, 0xD4),
                              Gdiplus::Color(255, 0xCC, 0xD0, 0xD9));
    graphics->FillRectangle(&hatch, block.left, block.top, block.Width(), block.Height());
  }
  dc->SyncPainter();
  const CString from = ClosureEndText(period[0]), to = ClosureEndText(period[1]);
  const CString reason = row[kStatusReason];
  CFont* previous = dc->SelectObject(smallFont_);
  const int h = dc->GetTextExtent(CString("A")).cy;
  // Centres the line by hand: with top 100, bottom 150, inset 5 and text height 14 the free space
  // is 26, so the text starts at 105 + 13 + 1 = 119.
  block.top = top + axis.inset + ((bottom - axis.inset - h - (top + axis.inset)) >> 1) + 1;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect text = block;
  // The three values go in through one arg call, which replaces all places in a single pass. In
  // chained calls a "%2" typed in the reason would be taken for a placeholder.
  dc->DrawText(QStringLiteral(u"  [예약불가] 이유 : %1    기간 : %2 ~ %3").arg(reason, from, to), &text,
               DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS);
  dc->SelectObject(previous);
  blocks_.push_back({block, QStringLiteral(u"이유 : %1\n기간 : %2 ~ %3").arg(reason, from, to), 0});
}

void CReserveGridList::DrawNowLine(Gdiplus::Graphics* graphics, const Axis& axis, int top, int bottom) {
  if (graphics == nullptr) return;
  const QDateTime now = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime());
  const int x = NowLineX(now.time().hour(), now.time().minute(), axis.w, axis.gridLeft);
  Gdiplus::Pen pen(Gdiplus::Color(255, 0, 120, 200), 1.0f);
  // Dash lengths count in pen widths; at width 1 this gives 6 pixels drawn and 4 left out.
  const Gdiplus::REAL dashes[] = {6.0f, 4.0f};
  pen.SetDashPattern(dashes, 2);
  graphics->DrawLine(&pen, x, top, x, bottom);
  (void)kNowLine;
}

// ---- tooltips, menus and records ----

LRESULT CReserveGridList::OnMouseMoveHit(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  // The blocks are searched before the icons, so a block's text wins where the two overlap.
  for (const std::vector<BlockArea>* areas : {&blocks_, &icons_}) {
    for (const BlockArea& area : *areas) {
      if (!area.rect.PtInRect(point)) continue;
      ShowTooltip(area.text, 0, 6, 15);
      return 0;
    }
  }
  HideTooltip();
  return 0;
}

int CReserveGridList::HitTestReservation(CPoint point) const {
  for (const BlockArea& area : blocks_) {
    if (area.rect.PtInRect(point)) return area.index;
  }
  return -1;
}

// Bit 1: one row chosen; 2: the user organises or registered the booking under the
// cursor; 4: not.
int CReserveGridList::GetRClickMenuContext() {
  // One chosen row gives 1 + 2 = 3 when the user belongs to the booking and 1 + 4 = 5 when not;
  // several rows give 2 or 4, and no row gives 0. Being listed in any one of the chosen rows is
  // enough.
  const std::vector<int>& selected = GetSelectedRows();
  if (selected.empty()) return 0;
  int word = selected.size() == 1 ? 1 : 0;
  const CString me = GetMyUserId();
  for (int row : selected) {
    for (int cell : {kStatusOrganizers, kStatusRegistrant}) {
      // The cell holds one piece per booking, split at "/", and hit_ picks the piece. A hit_ of -1
      // or past the last piece matches nobody, which leads to the 4.
      const CStringArray pieces = GetItemText(row, cell).split(QLatin1Char('/'));
      if (hit_ >= 0 && hit_ < pieces.size() && ListContainsEntry(pieces[hit_], me, QLatin1Char('/'), QLatin1Char('\\')))
        return word + 2;
    }
  }
  return word + 4;
}

BOOL CReserveGridList::IsRClickMenuItemAllowed(const RClickMenu* rule, int context) {
  return rule != nullptr && IsRClickRuleAllowed(*rule, context, 7, GetRClickRows());
}

UINT TrackReserveRuleMenu(CUListCtrl* list, const CString& menuName, CPoint point) {
  const RClickMenuList* rules = CResourceMgr::GetInstance().GetRClickMenu(menuName);
  if (rules == nullptr || rules->empty()) return 0;
  // The menu is built under the list's current menu name, so the wanted name is set just for the
  // build and the old one is put back before any return.
  const CString listName = list->GetRClickMenuName();
  list->SetRClickMenuName(menuName);
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  RClickCommandData data;
  CString title;
  const BOOL built = list->BuildRClickMenu(&menu, &subMenus, &data, &title);
  list->SetRClickMenuName(listName);
  if (!built) return 0;
  // The point is in the scroll view's coordinates, while the menu opens at a screen position.
  list->GetScrollView()->ClientToScreen(&point);
  return TrackSkinnedPopupMenu(&menu, list, point.x, point.y, -1, title, CString(), 15, 1);
}

UINT CReserveGridList::TrackRuleMenu(const CString& menuName, CPoint point) {
  return TrackReserveRuleMenu(this, menuName, point);
}

void SendReserveRecord(HWND from, HWND view, const RESERVE_CONF_PARAM& param, UINT code) {
  if (view == 0) return;
  // cbData covers just the 14 pointers, not the texts behind them. Both live only until this
  // function returns, so the message has to be sent and can't be posted.
  RESERVE_CONF_TEXTS texts = ReserveTextsOf(param);
  COPYDATASTRUCT data;
  data.dwData = code;
  data.cbData = sizeof(texts);
  data.lpData = &texts;
  ::SendMessage(view, WM_COPYDATA, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data));
}

void CReserveGridList::SendRecord(const RESERVE_CONF_PARAM& param, UINT code) {
  SendReserveRecord(GetSafeHwnd(), MainView(), param, code);
}

void AskReserveCancel(CWnd* list, const CString& reservationId) {
  CWnd* parent = list->GetParent();
  // The word and the id travel with the box and come back as the two texts that
  // AnswerReserveCancel tests; changing their number or order here breaks that test.
  ShowConfirmBox(QStringLiteral(u"정말 취소하시겠습니까?"), parent != nullptr ? parent->GetSafeHwnd() : 0,
                 {QString::fromUtf16(kCancelWord), reservationId}, list->GetSafeHwnd(), CString(), CString(),
                 CString(), RGB(255, 255, 255), 1, RGB(255, 255, 255), 1, 1, 1);
}

void CReserveGridList::AskCancel(int row, int k) {
  // k is -1 when no block was hit, and the row may be gone by now; both end without a question.
  if (row < 0 || row >= GetRowCount() || k < 0) return;
  AskReserveCancel(this, StatusCellElement(RowCells(row), kStatusReservationId, k));
}

// The channel bounds the wait.
bool AnswerReserveCancel(CWnd* list, WPARAM wParam, LPARAM lParam) {
  // Takes ownership before any test, so the texts are freed on every way out, refused answers
  // included.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || replies == nullptr || replies->size() != 2 || (*replies)[0] != QStringView(kCancelWord))
    return false;
  CStringArray lines;
  SendTlsCommand(lines, "ReserveCancel\t%s\t%s", (*replies)[1], GetMyUserId());
  // Without a reply line no alert appears and the booking counts as not cancelled.
  if (lines.isEmpty()) return false;
  CWnd* parent = list->GetParent();
  ShowAlertBox(ReserveCancelMessage(lines[0]), parent != nullptr ? parent->GetSafeHwnd() : 0, 0, FALSE, CString(),
               RGB(255, 255, 255), 1, RGB(255, 255, 255));
  return IsReserveCancelled(lines[0]);
}

// A cancelled booking would stay drawn until the page's choice changed: the page asks
// again for what it shows, as its view button does.
LRESULT CReserveGridList::OnReserveCancel(WPARAM wParam, LPARAM lParam) {
  if (!AnswerReserveCancel(this, wParam, lParam)) return 0;
  // Under a parent of another type the cast gives null and the refresh is left out.
  if (auto* page = dynamic_cast<CReserveGridPage*>(GetParent())) page->Refresh();
  return 0;
}

BOOL CReserveGridList::OnSetCursor(CWnd*, UINT, UINT) {
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // TRUE ends the handling of the message, so the arrow is not replaced by another window's
  // choice.
  return TRUE;
}
