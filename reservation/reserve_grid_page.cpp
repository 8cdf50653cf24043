/*
 * Runs a page with a location box, a room box, an hour scale and a booking grid below it. A picked
 * location leads to new room choices, and Request empties the grid and starts a query for its
 * rows. These come back as a posted batch, which OnRowsReady shows only if no later request has
 * been started; running_ is set in the meantime. Box presses, whether on the painted area or on
 * the button, go through the same two handlers.
 */
#include "reservation/reserve_grid_page.h"

#include <QDateTime>

#include "common/id_list.h"
#include "common/time_key.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "ui/list/popup_list.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 120, 200);
constexpr COLORREF kTick = RGB(221, 221, 221);
constexpr COLORREF kAxis = RGB(101, 101, 105);

CUFont* Face(int height, int weight = 400) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
}

void Line(CDC* dc, COLORREF colour, int x1, int y1, int x2, int y2) {
  CPen* previous = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, colour));
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  dc->SelectObject(previous);
}

}  // namespace

BEGIN_MESSAGE_MAP(CReserveGridPage, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND(CReserveGridPage::kLocationButtonId, &CReserveGridPage::OnLocationButton)
  ON_COMMAND(CReserveGridPage::kRoomButtonId, &CReserveGridPage::OnRoomButton)
  ON_MESSAGE(UM_POPUP_LIST_DEACTIVATED, &CReserveGridPage::OnPopupClosed)
  ON_MESSAGE(UM_RESERVE_ROWS_READY, &CReserveGridPage::OnRowsReady)
END_MESSAGE_MAP()

CReserveGridPage::CReserveGridPage(const CRect& locationBox, const CRect& roomBox, int scaleLeft, int scaleMargin)
    : locationBox_(locationBox), roomBox_(roomBox), scaleLeft_(scaleLeft), scaleMargin_(scaleMargin) {}

CReserveGridPage::~CReserveGridPage() = default;

CString CReserveGridPage::BookingTooltip(const CString& subject, const CString& organizers) {
  // Without any organizer name the tooltip stays empty, even when there is a subject.
  CString ids, names;
  SplitPairsAtMarker(organizers, ids, names, QStringLiteral(","), QLatin1Char('\\'), QStringLiteral(","), true);
  if (names.isEmpty()) return CString();
  return QStringLiteral(u"회의주제  %1\n주관자    %2").arg(subject, names);
}

CStringArray CReserveGridPage::GridTexts(const CStringArray& f) {
  // The tooltip goes in at index 15, which moves fields 15 and 16 to 16 and 17. The record must
  // therefore have at least 17 fields, and the result has 18 cells.
  CStringArray texts = f.mid(0, 15);
  texts << BookingTooltip(f[9], f[10]) << f[15] << f[16];
  return texts;
}

int CReserveGridPage::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  noteFont_ = Face(17);
  boxFont_ = Face(20);
  hourFont_ = Face(18);
  noteImage_ = qv::LoadSkinImage(QStringLiteral("conference_icon_point.png"));
  locationBox_.CreateButton(this, kLocationButtonId);
  roomBox_.CreateButton(this, kRoomButtonId);
  CreateExtras();
  CReserveGridList& grid = Grid();
  // The rectangle is provisional, as OnSize sets the real one. A grid that can't be created
  // returns -1, which makes Windows destroy the page.
  if (!grid.CreateList(CRect(30, 154, 330, 254), this, kListId, RGB(255, 255, 255),
                       QStringLiteral("scrollbar_alpha.png"), TRUE))
    return -1;
  // Called by hand once the grid exists, because the grid gets the font for its closure text
  // there.
  grid.OnInitialUpdate();
  grid.ShowWindow(SW_SHOW);
  return 0;
}

void CReserveGridPage::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  locationBox_.PlaceButton(-8);
  roomBox_.PlaceButton(roomButtonOffset_);
  // The grid starts 30 from the left and 154 from the top, reaches the right edge and leaves 30
  // below: a height of 600 gives 600 - 184 = 416, ending at 570. max keeps a very small page from
  // giving negative sizes.
  if (Grid().GetSafeHwnd() != 0) Grid().MoveWindow(30, 154, std::max(cx - 30, 0), std::max(cy - 184, 0));
  // Last: moving the page's own controls may run a nested resize of the page.
  LayOutExtras(cx, cy);
}

void CReserveGridPage::SelectLocation(int index) {
  if (index < 0 || index >= locations_.size()) return;
  location_ = locations_[index];
  // A location for which the map has no rooms is still taken as the current one, but
  // FillRoomChoices is not called.
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location_);
  if (rooms != nullptr && !rooms->empty()) FillRoomChoices(location_);
}

// ---- requests ----

void CReserveGridPage::Request(const CString& command) {
  // The old rows go first, so they do not stand under the new choice while the answer is on its
  // way.
  Grid().SetRows({});
  Grid().ScrollToTop();
  running_ = true;
  requester_.Start(m_hWnd, command, kFieldCount);
}

LRESULT CReserveGridPage::OnRowsReady(WPARAM wParam, LPARAM) {
  // The batch is taken over before the test, so an outdated one is freed too.
  std::unique_ptr<ReserveRowBatch> batch = qv::TakePosted<ReserveRowBatch>(wParam);
  // An outdated batch leaves running_ set, since the later request is still under way.
  if (!requester_.IsLatest(*batch)) return 0;
  running_ = false;
  Grid().SetRows(BuildRows(batch->rows));
  Invalidate(FALSE);
  return 0;
}

// ---- the boxes ----

void CReserveGridPage::OnLocationButton() {
  // A result of -1 means that nothing was picked, and the current location stays.
  const int picked = locationBox_.Click(this, locations_, location_);
  if (picked >= 0) SelectLocation(picked);
}

void CReserveGridPage::OnRoomButton() {
  const int picked = roomBox_.Click(this, roomChoices_, room_, roomPopupWiden_);
  if (picked >= 0) SelectRoom(picked);
}

bool CReserveGridPage::PressBoxAt(CPoint point) {
  if (locationBox_.rect.PtInRect(point)) OnLocationButton();
  else if (roomBox_.rect.PtInRect(point)) OnRoomButton();
  else return false;
  return true;
}

void CReserveGridPage::OnLButtonDown(UINT flags, CPoint point) {
  PressBoxAt(point);
  CUSkinView::OnLButtonDown(flags, point);
}

void CReserveGridPage::OnLButtonDblClk(UINT flags, CPoint point) {
  // Windows reports the second press of a quick pair as a double click. Treating it as a normal
  // press keeps fast clicks on a box from being lost.
  PressBoxAt(point);
  CUSkinView::OnLButtonDown(flags, point);
}

LRESULT CReserveGridPage::OnPopupClosed(WPARAM, LPARAM) {
  CPoint cursor;
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  // The notice is passed to both boxes without asking whose list it was; each compares the cursor
  // with its own rectangle, so a box the cursor is not on has its flag cleared.
  locationBox_.AfterPopupClosed(cursor);
  roomBox_.AfterPopupClosed(cursor);
  return 0;
}

// ---- painting ----

void CReserveGridPage::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  DrawBoxes(dc);
  DrawScale(dc, graphics, client.Width());
}

void CReserveGridPage::DrawScale(CDC* dc, Gdiplus::Graphics* graphics, int width) {
  int y0 = 95;
  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(noteFont_);
  // Without the image or graphics the whole note line is left out and the scale moves up from 130
  // to 95.
  if (noteImage_ != nullptr && graphics != nullptr) {
    const int w = static_cast<int>(noteImage_->GetWidth()), h = static_cast<int>(noteImage_->GetHeight());
    dc->SyncPainter();
    graphics->DrawImage(noteImage_.get(), 30, 94, w, h);
    dc->SyncPainter();
    dc->SetTextColor(kBlue);
    CRect note(w + 35, 95, width - 30, 95 + std::max(h, 18));
    dc->DrawText(QStringLiteral(u"반복 예약을 하시려면 달력에서 기간(1일 이상)을 설정하세요."), &note,
                 DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    y0 = 130;
  }
  dc->SelectObject(hourFont_);
  // Each column is one pixel narrower than the plain division: 793 pixels after the margin give
  // 793 / 13 - 1 = 60.
  const int c = (width - scaleMargin_) / (kGridHourCount - 1) - 1;
  const int hourNow = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).time().hour();
  for (int k = 0; k < kGridHourCount; ++k) {
    const int hour = kGridFirstHour + k;
    dc->SetTextColor(hour == hourNow ? kBlue : RGB(0, 0, 0));
    // The label starts half a column before its tick, which centres the text over it: with c = 60
    // it reaches 30 pixels to either side.
    CRect label(scaleLeft_ - c / 2 + k * c, y0 - 1, scaleLeft_ - c / 2 + (k + 1) * c, y0 + 19);
    dc->DrawText(QStringLiteral(u"%1시").arg(hour), &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    const bool end = k == 0 || k == kGridHourCount - 1;
    Line(dc, end ? kAxis : kTick, scaleLeft_ + k * c, y0 + 14, scaleLeft_ + k * c, y0 + 24);
  }
  Line(dc, kAxis, 30, y0 + 23, width - 38, y0 + 23);
  dc->SelectObject(previous);
}
