/*
 * Lets the user choose a location and a room and requests that room's bookings. Each location's
 * room vector starts with a placeholder, while roomChoices_ and roomIds_ leave it out, so choice n
 * is vector entry n + 1 and the code shifts by one at each crossing. SelectRoom is where the
 * request is sent; FillRoomChoices, SelectRoomById and Refresh all end there. The answer passes
 * through BuildRows, which turns reply lines into day rows.
 */
#include "reservation/conference_status_view.h"

#include "common/session_state.h"
#include "ui/skin/gdi_mgr.h"

CConferenceStatusView::CConferenceStatusView() : CReserveGridPage(CRect(193, 29, 363, 64), CRect(379, 29, 622, 64), 103, 127) {
  roomButtonOffset_ = 4;
  roomPopupWiden_ = 1;
}

// The window is destroyed here, while grid_ and the overrides of this class still exist; in a base
// destructor both would be gone.
CConferenceStatusView::~CConferenceStatusView() { DestroyWindow(); }

void CConferenceStatusView::OnResourcesLoaded(const CStringArray& locations) {
  // The first entry of the list is dropped. If nothing is left, no location is selected.
  locations_ = locations.mid(1);
  if (locations_.isEmpty()) return;
  SelectLocation(0);
}

void CConferenceStatusView::FillRoomChoices(const CString& location) {
  roomChoices_.clear();
  roomIds_.clear();
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location);
  if (rooms == nullptr) return;
  for (std::size_t i = 1; i < rooms->size(); ++i) {
    roomChoices_ << (*rooms)[i].roomName;
    roomIds_ << (*rooms)[i].roomId;
  }
  // The lookup returns a vector index, hence the - 1. A room that is not found gives -2, which
  // SelectRoom ignores.
  if (!roomIds_.isEmpty()) SelectRoom(FindRoomIndex(roomIds_[0]) - 1);
}

// Choosing the room already shown sends the request again, and Refresh relies on that.
void CConferenceStatusView::SelectRoom(int index) {
  if (index < 0 || index >= roomChoices_.size()) return;
  room_ = roomChoices_[index];
  roomId_ = roomIds_[index];
  const std::vector<ConferenceResource>* rooms = map_.Rooms(location_);
  if (rooms == nullptr || index + 1 >= static_cast<int>(rooms->size())) return;
  Request("ConferenceStatus\t" + (*rooms)[static_cast<std::size_t>(index) + 1].roomId + "\t" + GetMyUserId());
  Invalidate(FALSE);
}

// More than a lookup: when the room belongs to another location, location_ and both choice lists
// are switched to it before the index is returned.
int CConferenceStatusView::FindRoomIndex(const CString& roomId) {
  const int here = map_.FindRoomIndex(location_, roomId);
  if (here >= 0) return here;
  for (const CString& location : locations_) {
    const int there = map_.FindRoomIndex(location, roomId);
    if (there < 0) continue;
    location_ = location;
    // The lists are refilled here rather than through FillRoomChoices, which would also select the
    // first room and send a request for it.
    roomChoices_.clear();
    roomIds_.clear();
    const std::vector<ConferenceResource>* rooms = map_.Rooms(location);
    for (std::size_t i = 1; i < rooms->size(); ++i) {
      roomChoices_ << (*rooms)[i].roomName;
      roomIds_ << (*rooms)[i].roomId;
    }
    return there;
  }
  return -1;
}

void CConferenceStatusView::SelectRoomById(const CString& roomId) {
  const int index = FindRoomIndex(roomId);
  // 0 is the placeholder and -1 means not found; neither selects a room.
  if (index >= 1) SelectRoom(index - 1);
}

void CConferenceStatusView::Refresh() {
  if (grid_.GetSafeHwnd() != 0) grid_.SetFocus();
  SelectRoomById(roomId_);
}

std::vector<CStringArray> CConferenceStatusView::BuildRows(const std::vector<ReserveReplyRow>& rows) {
  // The table is built anew for each batch, and its rows are read after the sort so that the days
  // come in order.
  StatusRowTable table;
  for (const ReserveReplyRow& row : rows) table.AddReservation(GridTexts(row.fields));
  table.SortByDate();
  return table.Rows();
}

void CConferenceStatusView::DrawBoxes(CDC* dc) {
  // The font is fetched at the first paint and kept for the later ones.
  if (roomFont_ == nullptr)
    roomFont_ = GETSINGLE(CGdiMgr).GetFont(24, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  locationBox_.Draw(dc, location_, boxFont_, RGB(0, 0, 0), 15, RGB(221, 221, 221));
  roomBox_.Draw(dc, room_, roomFont_, RGB(0, 120, 200), 8, RGB(0, 120, 200));
}
