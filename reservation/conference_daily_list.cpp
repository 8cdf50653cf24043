/*
 * Paints the rooms' rows for one day and turns clicks on them into booking records, a cancel
 * question or a request to show a room. DrawRow reads a row's cells, skips the row when the filter
 * hides it, and keeps the note icon's rectangle with its text. Both mouse handlers store the block
 * under the pointer with SetHitReservation, and later steps read it back with HitReservation,
 * where a negative value means empty space. The hit therefore has to be set before RunCommand is
 * called.
 */
#include "reservation/conference_daily_list.h"

#include <QDateTime>

#include "common/time_key.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

BEGIN_MESSAGE_MAP(CConferenceDailyList, CReserveGridList)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CConferenceDailyList::OnRowContextMenu)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CConferenceDailyList::OnRowDoubleClick)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CConferenceDailyList::CConferenceDailyList() = default;
CConferenceDailyList::~CConferenceDailyList() = default;

BOOL CConferenceDailyList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                      const CString& scrollBarImage, BOOL visible) {
  return Create(QStringLiteral(u"회의실 일별 예약 현황"), rect, parent, id, backColour, scrollBarImage, visible, 0, 0, 0,
                16);
}

void CConferenceDailyList::OnInitialUpdate() {
  CReserveGridList::OnInitialUpdate();
  nameFont_ = GETSINGLE(CGdiMgr).GetFont(20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  noteIcon_ = qv::LoadSkinImage(QStringLiteral("conference_icon_point2.png"));
  SetRClickMenuName(QString::fromUtf16(kMenuName));
}

void CConferenceDailyList::OnDestroy() {
  CReserveGridList::OnDestroy();
  noteIcon_.reset();
  blocks_.clear();
  icons_.clear();
}

// The clock is read on each call while the filter is on, so a repaint can hide or bring back a
// room as time passes. The key runs to the minute: 14:05 on 3 May 2024 gives "202405031405".
bool CConferenceDailyList::IsHiddenByFilter(const CStringArray& cells) const {
  if (!bookableOnly_) return false;
  if (cells[kStatusBookable] != QLatin1String("Y")) return true;
  const CString now = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString(QStringLiteral("yyyyMMddHHmm"));
  return IsRoomOccupiedAt(cells, now);
}

int CConferenceDailyList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width,
                                  int bottom, BOOL, BOOL, BOOL) {
  const CStringArray cells = RowCells(row);
  if (IsHiddenByFilter(cells)) return 0;
  const Axis axis = AxisOf(kGridLeft, left + width, 166, 163, 13);
  const int y0 = row == 0 ? top : top + 1;
  CFont* previous = dc->SelectObject(nameFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(136, 136, 136));
  CRect location(left, top + 10, left + 160, top + 26);
  dc->DrawText(cells[kStatusLocation], &location, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect name(left, top + 26, left + 160, top + 46);
  dc->DrawText(cells[kStatusRoomName], &name, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (!cells[kStatusRoomNote].isEmpty() && noteIcon_ != nullptr && graphics != nullptr) {
    // The icon ends at left + 155 whatever its width: one 16 wide starts at left + 139.
    // SyncPainter stands on both sides of the image because the drawing around it goes through dc,
    // not graphics.
    const int w = static_cast<int>(noteIcon_->GetWidth()), h = static_cast<int>(noteIcon_->GetHeight());
    dc->SyncPainter();
    graphics->DrawImage(noteIcon_.get(), left + 155 - w, top + 26, w, h);
    dc->SyncPainter();
    icons_.push_back({CRect(left + 155 - w, top + 26, left + 155, top + 26 + h), cells[kStatusRoomNote], 0});
  }
  DrawAxisLines(dc, axis, left, top, y0, bottom);
  // Only an exact "Y" gets booking blocks; an empty cell is drawn as a closure too.
  if (cells[kStatusBookable] == QLatin1String("Y")) DrawBookings(dc, cells, axis, top, bottom);
  else DrawClosure(dc, graphics, cells, axis, top, bottom);
  dc->SyncPainter();
  DrawNowLine(graphics, axis, top, bottom);
  dc->SelectObject(previous);
  return kRowHeight;
}

LRESULT CConferenceDailyList::OnRowDoubleClick(WPARAM wParam, LPARAM) {
  HideTooltip();
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount()) return 0;
  SelectSingleRow(row);
  // Only the row is taken from the message, so the pointer is read here and converted to the
  // scroll view's coordinates for the hit test.
  CPoint cursor;
  GetCursorPos(&cursor);
  GetScrollView()->ScreenToClient(&cursor);
  SetHitReservation(HitTestReservation(cursor));
  const CStringArray cells = RowCells(row);
  // A block is edited only when bit 2 of the menu context is set; otherwise a double click on it
  // does nothing.
  if (HitReservation() < 0) {
    SendRecord(FillReserveParam(cells, 0, kReserveParamRoom), RESERVE_COPYDATA_NEW);
  } else if ((GetRClickMenuContext() & 2) != 0) {
    SendRecord(FillReserveParam(cells, HitReservation(), kReserveParamWhole), RESERVE_COPYDATA_EDIT);
  }
  return 0;
}

LRESULT CConferenceDailyList::OnRowContextMenu(WPARAM wParam, LPARAM lParam) {
  HideTooltip();
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount()) {
    SetHitReservation(-1);
    return 0;
  }
  // The casts to short keep the sign: a low word of 0xFFFF is -1, not 65535.
  const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  SetHitReservation(HitTestReservation(point));
  SelectSingleRow(row);
  RunCommand(TrackRuleMenu(QString::fromUtf16(kMenuName), point), row);
  return 0;
}

// Command 2000 needs a block and is dropped without one, whereas 2002 and 2003 use only the row's
// room. The row is checked again because this method is public.
void CConferenceDailyList::RunCommand(UINT command, int row) {
  if (row < 0 || row >= GetRowCount()) return;
  const CStringArray cells = RowCells(row);
  const int k = HitReservation();
  switch (command) {
    case 2000:
      if (k >= 0) SendRecord(FillReserveParam(cells, k, kReserveParamWhole), RESERVE_COPYDATA_EDIT);
      break;
    case 2001: AskCancel(row, k); break;
    case 2002: SendRecord(FillReserveParam(cells, 0, kReserveParamRoom), RESERVE_COPYDATA_NEW); break;
    case 2003: qv::PostOwned(MainView(), UM_RESERVE_SHOW_ROOM, std::make_unique<CString>(cells[kStatusRoomId]), 4); break;
    default: break;
  }
}
