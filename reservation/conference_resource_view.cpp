/*
 * Builds the room page, asks the server for the meeting rooms and narrows the list to what the two
 * boxes choose. OnCreate makes the fonts, boxes and list before it sends the request, and the
 * reply comes back as a posted message that OnRowsReady hands to ApplyRooms. From there a choice
 * runs one way: SelectLocation sets location_, FillRoomChoices rebuilds the room names and
 * SelectRoom refills the list. Picks from the boxes enter the same chain, so location_,
 * roomChoices_ and the list rows stay in step as long as that order is kept.
 */
#include "reservation/conference_resource_view.h"

#include <QDateTime>

#include "common/session_state.h"
#include "common/time_key.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "ui/list/popup_list.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr COLORREF kBoxEdge = RGB(221, 221, 221);
constexpr COLORREF kHeaderText = RGB(51, 51, 51);
constexpr COLORREF kHeaderLine = RGB(85, 85, 85);

CUFont* BoxFace(int weight) {
  return GETSINGLE(CGdiMgr).GetFont(20, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
}

// The day comes from the server's clock, not the computer's, and is written as eight digits: 5
// March 2024 gives "20240305".
CString TodayOfServerClock() {
  return QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString(QStringLiteral("yyyyMMdd"));
}

// The band from y 92 to 119 sits just above the header line at y 122 and the list, which starts at
// y 123.
void DrawHeaderCell(CDC* dc, const CString& text, int left, int right, UINT align) {
  CRect cell(left, 92, right, 119);
  dc->DrawText(text, &cell, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

BEGIN_MESSAGE_MAP(CConferenceResourceView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_SETCURSOR()
  ON_COMMAND(CConferenceResourceView::kLocationButtonId, &CConferenceResourceView::OnLocationButton)
  ON_COMMAND(CConferenceResourceView::kRoomButtonId, &CConferenceResourceView::OnRoomButton)
  ON_MESSAGE(UM_POPUP_LIST_DEACTIVATED, &CConferenceResourceView::OnPopupClosed)
  ON_MESSAGE(UM_RESERVE_ROWS_READY, &CConferenceResourceView::OnRowsReady)
END_MESSAGE_MAP()

CConferenceResourceView::CConferenceResourceView() { map_.Reset(); }

// The window goes while list_, the boxes and the map still exist, since members are destroyed
// after this body; handlers that run during the destruction can still use them.
CConferenceResourceView::~CConferenceResourceView() { DestroyWindow(); }

int CConferenceResourceView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  headerFont_ = BoxFace(700);
  boxFont_ = BoxFace(400);
  for (auto [box, id] : {std::pair{&locationBox_, kLocationButtonId}, std::pair{&roomBox_, kRoomButtonId}}) {
    box->CreateButton(this, id);
    box->PlaceButton(-8);
  }
  // This size is provisional, as OnSize lays the list out from the real client area. A return of
  // -1 makes the creation of the whole view fail.
  if (!list_.CreateList(CRect(30, 123, 330, 223), this, kListId, RGB(255, 255, 255),
                        QStringLiteral("scrollbar_alpha.png"), TRUE))
    return -1;
  list_.OnInitialUpdate();
  list_.ShowWindow(SW_SHOW);
  // Comes last because the reply is posted to this window and fills the list, so both must exist
  // by then.
  RequestResources();
  return 0;
}

void CConferenceResourceView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  locationBox_.PlaceButton(-8);
  roomBox_.PlaceButton(-8);
  // A size message can arrive before the list has a window. The height keeps 56 pixels free below
  // the list: with cy 600 it is 421 high and ends at y 544. Small windows would give negative
  // sizes, hence the clamp to 0.
  if (list_.GetSafeHwnd() != 0) list_.MoveWindow(30, 123, std::max(cx - 30, 0), std::max(cy - 179, 0));
}

// A view left without rooms (no server, or a reply of one line) asks again when it
// is next shown.
void CConferenceResourceView::OnShowWindow(BOOL show, UINT status) {
  CUSkinView::OnShowWindow(show, status);
  if (show) RequestResources();
}

void CConferenceResourceView::RequestResources() {
  // Without a window there is nowhere to post the reply. running_ keeps repeated showings from
  // starting a second request while one is pending.
  if (running_ || loaded_ || GetSafeHwnd() == 0) return;
  running_ = true;
  requester_.Start(m_hWnd, "ConferenceResource\t" + TodayOfServerClock() + "\t" + GetMyUserId(), kFieldCount);
}

LRESULT CConferenceResourceView::OnRowsReady(WPARAM wParam, LPARAM) {
  // The batch was handed over through wParam; the unique_ptr owns it from here and frees it on the
  // early return too.
  std::unique_ptr<ReserveRowBatch> batch = qv::TakePosted<ReserveRowBatch>(wParam);
  // A reply to an older request is dropped with running_ still set, because the newer request has
  // yet to answer.
  if (!requester_.IsLatest(*batch)) return 0;
  running_ = false;
  ApplyRooms(*batch);
  return 0;
}

void CConferenceResourceView::ApplyRooms(const ReserveRowBatch& batch) {
  if (batch.lineCount <= 1) return;  // the next showing asks again
  map_.Reset();
  list_.ClearAllItems(FALSE);
  for (const ReserveReplyRow& row : batch.rows) {
    const ConferenceResource room = ResourceFromReply(row.lineIndex, row.fields);
    map_.AddRoom(room);
    list_.AddResourceRow(room.ListTexts());
  }
  // Set before the parent is told: SendMessage runs the parent's handler at once, and it must
  // already find IsLoaded() true, the map filled and a location chosen.
  loaded_ = true;
  SelectLocation(0);
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_RESOURCES_LOADED, 0, 0);
}

// ---- choosing ----

void CConferenceResourceView::SelectLocation(int index) {
  const CStringArray& locations = map_.Locations();
  if (index < 0 || index >= locations.size()) return;
  location_ = locations[index];
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location_);
  // FillRoomChoices takes the first room without a check, so a location with no rooms must not
  // reach it.
  if (rooms != nullptr && !rooms->empty()) FillRoomChoices(location_);
}

void CConferenceResourceView::FillRoomChoices(const CString& location) {
  roomChoices_ = map_.RoomChoices(location);
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location);
  // FindRoomIndex searches location_, not the argument, so the caller must have set location_ to
  // the same location first.
  SelectRoom(FindRoomIndex(rooms->front().roomId));
}

void CConferenceResourceView::SelectRoom(int index) {
  if (index < 0 || index >= roomChoices_.size()) return;
  room_ = roomChoices_[index];
  list_.ClearAllItems(FALSE);
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location_);
  if (rooms != nullptr && index < static_cast<int>(rooms->size())) {
    // One index serves both roomChoices_ and the map's rooms, so the two must keep the same order.
    const ConferenceResource& chosen = (*rooms)[static_cast<std::size_t>(index)];
    if (!chosen.IsPlaceholder()) {
      list_.AddResourceRow(chosen.ListTexts());
    } else {
      // The placeholder stands for the whole location and is no row itself, so the loop starts at
      // 1. With placeholder, A and B, index 0 lists A and B while index 2 lists B alone.
      for (std::size_t i = 1; i < rooms->size(); ++i) list_.AddResourceRow((*rooms)[i].ListTexts());
    }
  }
  list_.RequestRedraw(FALSE);
  // The view itself paints the chosen names in the boxes, so redrawing the list is not enough.
  Invalidate(FALSE);
}

int CConferenceResourceView::FindRoomIndex(const CString& roomId) const { return map_.FindRoomIndex(location_, roomId); }

void CConferenceResourceView::SelectRoomById(const CString& roomId) {
  const int index = FindRoomIndex(roomId);
  if (index >= 0) SelectRoom(index);
}

void CConferenceResourceView::FocusList() {
  if (list_.GetSafeHwnd() != 0) list_.SetFocus();
}

// ---- the drop-down boxes ----

void CConferenceResourceView::OnLocationButton() {
  // The result is an index into the very list passed in, which is why SelectLocation can use it
  // directly; a negative result keeps the current choice.
  const int picked = locationBox_.Click(this, map_.Locations(), location_);
  if (picked >= 0) SelectLocation(picked);
}

void CConferenceResourceView::OnRoomButton() {
  const int picked = roomBox_.Click(this, roomChoices_, room_);
  if (picked >= 0) SelectRoom(picked);
}

bool CConferenceResourceView::PressBoxAt(CPoint point) {
  if (locationBox_.rect.PtInRect(point)) {
    OnLocationButton();
    return true;
  }
  if (roomBox_.rect.PtInRect(point)) {
    OnRoomButton();
    return true;
  }
  return false;
}

void CConferenceResourceView::OnLButtonDown(UINT flags, CPoint point) {
  PressBoxAt(point);
  CUSkinView::OnLButtonDown(flags, point);
}

// Windows sends this in place of the second button-down of a quick pair, so without it every other
// fast click on a box would be lost.
void CConferenceResourceView::OnLButtonDblClk(UINT flags, CPoint point) {
  PressBoxAt(point);
  CUSkinView::OnLButtonDown(flags, point);
}

// The click that closed a pop-up on its own box must not open it again.
LRESULT CConferenceResourceView::OnPopupClosed(WPARAM, LPARAM) {
  CPoint cursor;
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  locationBox_.AfterPopupClosed(cursor);
  roomBox_.AfterPopupClosed(cursor);
  return 0;
}

void CConferenceResourceView::OnMouseMove(UINT flags, CPoint point) {
  CUSkinView::OnMouseMove(flags, point);
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    // Leave tracking ends with each leave message, so OnMouseLeave clears the flag and the next
    // move arms it again. A failed call leaves it false and is retried on the next move.
    tracking_ = TrackMouseEvent(&track) != FALSE;
  }
  overBox_ = locationBox_.rect.PtInRect(point) || roomBox_.rect.PtInRect(point);
}

void CConferenceResourceView::OnMouseLeave() {
  tracking_ = false;
  overBox_ = false;
  list_.HideTooltip();
}

BOOL CConferenceResourceView::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (!overBox_) return CUSkinView::OnSetCursor(window, hitTest, message);
  SetCursor(LoadCursor(nullptr, IDC_HAND));
  return TRUE;
}

// ---- painting ----

void CConferenceResourceView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  locationBox_.Draw(dc, location_, boxFont_, RGB(0, 0, 0), 15, kBoxEdge);
  roomBox_.Draw(dc, room_, boxFont_, RGB(0, 0, 0), 15, kBoxEdge);
  // The pen is shared through the manager, so the previous pen and font are selected back at the
  // end.
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kHeaderLine));
  CFont* previousFont = dc->SelectObject(headerFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kHeaderText);
  DrawHeaderCell(dc, QStringLiteral("NO"), 30, 78, DT_CENTER);
  DrawHeaderCell(dc, QStringLiteral(u"장소/회의실명"), 93, 475, DT_LEFT);
  DrawHeaderCell(dc, QStringLiteral(u"빔 PJ"), 475, 587, DT_CENTER);
  DrawHeaderCell(dc, QStringLiteral(u"수용인원"), 587, 680, DT_CENTER);
  DrawHeaderCell(dc, QStringLiteral(u"예약"), 680, 787, DT_CENTER);
  dc->MoveTo(30, 122);
  dc->LineTo(787, 122);
  dc->SelectObject(previousPen);
  dc->SelectObject(previousFont);
}
