#pragma once
// CConferenceDailyView: the reservation window's page "일별 예약 현황": one day's
// bookings, one row per room ("ConferenceDaily\t<room or %ALL%>\t<day>\t<own id>").
// The day is today at first and then the calendar's; the room box keeps "회의실
// 선택" (all rooms), the first choice once the rooms load. "예약가능 회의실만 보기"
// limits the grid to the rooms that can be booked now, asking nothing.
// User-interface thread only.
#include "reservation/conference_daily_list.h"
#include "reservation/reserve_grid_page.h"
#include "ui/skin/skin_button.h"

class CConferenceDailyView : public CReserveGridPage {
 public:
  static constexpr UINT kBookableOnlyId = 1001;

  CConferenceDailyView();
  ~CConferenceDailyView() override;

  void OnResourcesLoaded(const CStringArray& locations) override;
  void SelectRoom(int index) override;
  int FindRoomIndex(const CString& roomId) const { return map_.FindRoomIndex(location_, roomId); }
  void Refresh() override;
  // A day of eight digits; seven characters or fewer change nothing.
  void SetDate(const CString& day);
  void ToggleBookableOnly();
  CReserveGridList& Grid() override { return grid_; }
  CConferenceDailyList& DailyGrid() { return grid_; }
  const CString& DayKey() const { return dayKey_; }
  const CString& ShownDate() const { return shownDate_; }
  const CString& ChosenRoom() const { return room_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  void OnBookableOnly() { ToggleBookableOnly(); }
  void OnShowWindow(BOOL show, UINT status);
  void FillRoomChoices(const CString& location) override;
  void CreateExtras() override;
  void LayOutExtras(int cx, int cy) override;
  void DrawBoxes(CDC* dc) override;
  std::vector<CStringArray> BuildRows(const std::vector<ReserveReplyRow>& rows) override;

 private:
  CConferenceDailyList grid_;
  CUSkinCheckBox bookableOnly_;
  CUFont* dateFont_ = nullptr;
  CString dayKey_;
  CString shownDate_;
};
