/*
 * Keeps the chosen day, location and room of the daily page and asks the server for that day's
 * bookings. A new day, a refresh or a freshly filled room list ends in SelectRoom, which builds
 * the request from the room's id and dayKey_, and BuildRows turns the reply into grid rows. The
 * room choices must be loaded first, since SelectRoom does nothing for an index outside them. The
 * bookable filter only changes how the held rows are drawn.
 */
#include "reservation/conference_daily_view.h"

#include <QDateTime>

#include "common/date_display.h"
#include "common/session_state.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const char16_t kDatePattern[] = u"[MONTH].[DAY] ([WEEK])";

}  // namespace

BEGIN_MESSAGE_MAP(CConferenceDailyView, CReserveGridPage)
  ON_COMMAND(CConferenceDailyView::kBookableOnlyId, &CConferenceDailyView::OnBookableOnly)
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CConferenceDailyView::CConferenceDailyView()
    : CReserveGridPage(CRect(185, 29, 355, 64), CRect(360, 29, 580, 64), 194, 218) {}

// The window goes while grid_ and the other members still exist; in the base destructor this
// class's overrides would no longer be reached.
CConferenceDailyView::~CConferenceDailyView() { DestroyWindow(); }

void CConferenceDailyView::CreateExtras() {
  dateFont_ = GETSINGLE(CGdiMgr).GetFont(28, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  bookableOnly_.Create(QStringLiteral(u"예약가능 회의실만 보기"), WS_CHILD | WS_VISIBLE, CRect(590, 37, 800, 57), this,
                       kBookableOnlyId);
  bookableOnly_.SetSkin(GetSkinImagePath("form_checkbox20.png"), QStringLiteral(u"예약가능 회의실만 보기"), kBookableOnlyId,
                        RGB(255, 255, 255), 18, RGB(0, 0, 0));
  // Today by the server clock until the calendar gives a day.
  const std::int64_t now = GetCurrentServerTime();
  dayKey_ = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyyMMdd"));
  shownDate_ = ExpandDateTemplate(now, QString::fromUtf16(kDatePattern), 0, 1);
}

void CConferenceDailyView::LayOutExtras(int, int) {
  if (bookableOnly_.GetSafeHwnd() != 0) bookableOnly_.MoveWindow(590, 37, bookableOnly_.GetFitWidth(), 20);
}

void CConferenceDailyView::OnShowWindow(BOOL show, UINT status) {
  CReserveGridPage::OnShowWindow(show, status);
  if (grid_.GetSafeHwnd() != 0) grid_.RequestRedraw(FALSE);
}

void CConferenceDailyView::OnResourcesLoaded(const CStringArray& locations) {
  locations_ = locations;
  if (locations_.isEmpty()) return;
  location_ = locations_[0];
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location_);
  if (rooms != nullptr && !rooms->empty()) FillRoomChoices(location_);
}

// roomChoices_ and roomIds_ share the index of the map's vector, so all three must keep the same
// order. The final lookup goes through location_, not the parameter, so location_ must already
// name this location, as OnResourcesLoaded ensures.
void CConferenceDailyView::FillRoomChoices(const CString& location) {
  roomChoices_.clear();
  roomIds_.clear();
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location);
  if (rooms == nullptr || rooms->empty()) return;
  for (const ConferenceResource& room : *rooms) {
    roomChoices_ << room.roomName;
    roomIds_ << room.roomId;
  }
  SelectRoom(FindRoomIndex(rooms->front().roomId));
}

// An index of -1 from FindRoomIndex ends here without a request. For the placeholder at index 0
// the room field of the request is %ALL%.
void CConferenceDailyView::SelectRoom(int index) {
  if (index < 0 || index >= roomChoices_.size()) return;
  room_ = roomChoices_[index];
  roomId_ = roomIds_[index];
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location_);
  if (rooms == nullptr || index >= static_cast<int>(rooms->size())) return;
  Request("ConferenceDaily\t" + (*rooms)[static_cast<std::size_t>(index)].roomId + "\t" + dayKey_ + "\t" +
          GetMyUserId());
  Invalidate(FALSE);
}

void CConferenceDailyView::Refresh() {
  if (grid_.GetSafeHwnd() != 0) grid_.SetFocus();
  SelectRoom(FindRoomIndex(roomId_));
}

void CConferenceDailyView::SetDate(const CString& day) {
  if (day.size() <= 7) return;
  dayKey_ = day;
  shownDate_ = ExpandTimeKeyTemplate(PadTimeKey(day, 14, true), QString::fromUtf16(kDatePattern),
                                     KEEP_MONTH_ZERO | KEEP_DAY_ZERO, 1);
  // dayKey_ must already be the new day here, as SelectRoom puts it into the request.
  SelectRoom(FindRoomIndex(roomId_));
  // Repaints the new date even when SelectRoom returned early, for instance before any rooms are
  // loaded.
  Invalidate(FALSE);
}

void CConferenceDailyView::ToggleBookableOnly() {
  grid_.SetBookableOnly(!grid_.IsBookableOnly());
  grid_.redraw();
}

std::vector<CStringArray> CConferenceDailyView::BuildRows(const std::vector<ReserveReplyRow>& rows) {
  DailyRowTable table(dayKey_);
  for (const ReserveReplyRow& row : rows) table.AddReservation(GridTexts(row.fields));
  return table.Rows();
}

void CConferenceDailyView::DrawBoxes(CDC* dc) {
  CFont* previous = dc->SelectObject(dateFont_);
  const CSize text = dc->GetTextExtent(shownDate_);
  const CRect& box = locationBox_.rect;
  // The date ends 20 pixels left of the location box and has 5 to spare: a box at 185 and a text
  // 120 wide give 40 to 165.
  CRect date(box.left - 20 - text.cx - 5, box.top, box.left - 20, box.bottom);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 120, 200));
  dc->DrawText(shownDate_, &date, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
  locationBox_.Draw(dc, location_, boxFont_, RGB(0, 0, 0), 15, RGB(221, 221, 221));
  roomBox_.Draw(dc, room_, boxFont_, RGB(0, 0, 0), 15, RGB(221, 221, 221));
}
