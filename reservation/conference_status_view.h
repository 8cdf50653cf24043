#pragma once
// CConferenceStatusView: the reservation window's page "회의실 예약 현황": the
// bookings of one chosen room, one row per day
// ("ConferenceStatus\t<room>\t<own id>"). There is no "전체" and no "all rooms":
// once the rooms load, the first room of the first location is asked for, and every
// room choice asks again. User-interface thread only.
#include "reservation/conference_status_list.h"
#include "reservation/reserve_grid_page.h"

class CConferenceStatusView : public CReserveGridPage {
 public:
  CConferenceStatusView();
  ~CConferenceStatusView() override;

  void OnResourcesLoaded(const CStringArray& locations) override;
  void SelectRoom(int index) override;
  // The room's index in the chosen location's vector (the placeholder at 0); a room
  // of another location chooses that location first (in the order of the choices).
  int FindRoomIndex(const CString& roomId);
  void SelectRoomById(const CString& roomId);
  void Refresh() override;
  CReserveGridList& Grid() override { return grid_; }
  CConferenceStatusList& StatusGrid() { return grid_; }
  const CString& ChosenRoom() const { return room_; }

 protected:
  void FillRoomChoices(const CString& location) override;
  void DrawBoxes(CDC* dc) override;
  std::vector<CStringArray> BuildRows(const std::vector<ReserveReplyRow>& rows) override;

 private:
  CConferenceStatusList grid_;
  CUFont* roomFont_ = nullptr;
};
