/*
 * Draws one day of a room's bookings per row and turns a right click on it into a reservation
 * command. DrawRow reads the row's cells, whose starts and ends are comma lists of equal length,
 * and draws either the booking blocks or the closure, then the now line on top. OnRowContextMenu
 * stores the block under the cursor through SetHitReservation, and both the choice of menu and
 * RunCommand read that stored hit, so it has to be set before either of them.
 */
#include "reservation/conference_status_list.h"

#include "common/date_display.h"
#include "ui/skin/gdi_mgr.h"

BEGIN_MESSAGE_MAP(CConferenceStatusList, CReserveGridList)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CConferenceStatusList::OnRowContextMenu)
  ON_MESSAGE(UM_LIST_BELOW_RCLICK, &CConferenceStatusList::OnRowContextMenu)
END_MESSAGE_MAP()

BOOL CConferenceStatusList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                       const CString& scrollBarImage, BOOL visible) {
  return Create(QStringLiteral(u"회의실 예약 현황"), rect, parent, id, backColour, scrollBarImage, visible, 0, 0, 0, 16);
}

void CConferenceStatusList::OnInitialUpdate() {
  CReserveGridList::OnInitialUpdate();
  dateFont_ = GETSINGLE(CGdiMgr).GetFont(22, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  SetRClickMenuName(QString::fromUtf16(kMenuName));
}

int CConferenceStatusList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width,
                                   int bottom, BOOL, BOOL, BOOL) {
  const CStringArray cells = RowCells(row);
  const CStringArray starts = cells[kStatusStart].split(QLatin1Char(','));
  // Splitting an empty text still gives one empty piece, so two empty cells would pass the
  // comparison of sizes; that is why emptiness is tested by itself. A row that fails either test
  // draws nothing and reports a height of 0.
  if (cells[kStatusStart].isEmpty() || starts.size() != cells[kStatusEnd].split(QLatin1Char(',')).size()) return 0;
  const Axis axis = AxisOf(kGridLeft, left + width, 75, 72, 8);
  // Rows after the first begin one pixel lower: row 0 at top 0 uses 0, row 1 at top 34 uses 35.
  const int y0 = row == 0 ? top : top + 1;
  CFont* previous = dc->SelectObject(dateFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect date(left, top + 10, left + 72, top + 26);
  // The label takes its day from the first start of the row.
  dc->DrawText(ExpandTimeKeyTemplate(starts[0], QStringLiteral("[MONTH].[DAY] [WEEK]"), KEEP_MONTH_ZERO | KEEP_DAY_ZERO, 1),
               &date, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);  // the 22 font is taller than its 16 pixels
  DrawAxisLines(dc, axis, left, top, y0, bottom);
  if (cells[kStatusBookable] == QLatin1String("Y")) DrawBookings(dc, cells, axis, top, bottom);
  else DrawClosure(dc, graphics, cells, axis, top, bottom);
  // The blocks go through dc and the now line through graphics, so the sync stands between the
  // two.
  dc->SyncPainter();
  DrawNowLine(graphics, axis, top, bottom);
  dc->SelectObject(previous);
  return kRowHeight;
}

LRESULT CConferenceStatusList::OnRowContextMenu(WPARAM wParam, LPARAM lParam) {
  // The casts to short keep negative coordinates: a word of 0xFFFF becomes -1, not 65535.
  const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  // Two messages share this handler, and wParam is taken as a row only for a click on a row. A
  // click below the rows gives -1.
  const int row = GetCurrentMessage() != nullptr && GetCurrentMessage()->message == UM_LIST_ROW_RCLICK
                      ? static_cast<int>(wParam)
                      : -1;
  if (row < 0 || row >= GetRowCount()) {
    // Clears the remembered block, so that a later command does not act on the one hit before.
    SetHitReservation(-1);
    return 0;
  }
  SetHitReservation(HitTestReservation(point));
  // A click inside an existing selection leaves that selection as it is.
  if (!IsRowSelected(row)) SelectSingleRow(row);
  CString name = QString::fromUtf16(kMenuName);
  if (HitReservation() < 0) name += QStringLiteral("_EMPTY");
  RunCommand(TrackRuleMenu(name, point), row);
  return 0;
}

// Outside every block a new booking keeps the room's fields.
void CConferenceStatusList::RunCommand(UINT command, int row) {
  const std::vector<int>& selected = GetSelectedRows();
  const int first = selected.empty() ? row : selected.front();
  if (first < 0 || first >= GetRowCount()) return;
  const CStringArray cells = RowCells(first);
  const int k = HitReservation();
  switch (command) {
    case 2000: SendRecord(FillReserveParam(cells, k, kReserveParamWhole), RESERVE_COPYDATA_EDIT); break;
    case 2001: AskCancel(first, k); break;
    case 2002: SendRecord(FillReserveParam(cells, k, kReserveParamWhole), RESERVE_COPYDATA_NEW); break;
    // With no block hit k is -1, and the room's fields are then taken with index 0, the first
    // booking of the row.
    case 2003: SendRecord(FillReserveParam(cells, std::max(k, 0), kReserveParamRoom), RESERVE_COPYDATA_NEW); break;
    default: break;
  }
}
