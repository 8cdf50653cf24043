#pragma once
// CReserveGridPage: what the reservation window's two grid pages share (a room's
// bookings, a day's bookings): their own copy of the location map, the location and
// room boxes, the note line and the hour scale over the grid, and the request
// worker whose rows of 17 fields (with the tooltip built per row) replace the
// grid's. A new request starts at once; the answer of an older one is dropped.
// User-interface thread only.
#include "reservation/conference_resource.h"
#include "reservation/reserve_drop_box.h"
#include "reservation/reserve_grid_list.h"
#include "reservation/reserve_request.h"
#include "ui/skin/skin_view.h"

class ImageEx;

class CReserveGridPage : public CUSkinView {
 public:
  static constexpr UINT kListId = 1200;
  static constexpr UINT kLocationButtonId = 1102;
  static constexpr UINT kRoomButtonId = 1103;
  static constexpr int kFieldCount = 17;

  CReserveGridPage(const CRect& locationBox, const CRect& roomBox, int scaleLeft, int scaleMargin);
  ~CReserveGridPage() override;

  void CopyResourceMap(const ConferenceResourceMap& map) { map_ = map; }
  virtual void OnResourcesLoaded(const CStringArray& locations) = 0;
  void SelectLocation(int index);
  virtual void SelectRoom(int index) = 0;
  // Asks again for the chosen room's (or rooms') bookings, the grid taking the focus.
  virtual void Refresh() = 0;

  const CStringArray& LocationChoices() const { return locations_; }
  const CStringArray& RoomChoices() const { return roomChoices_; }
  const CString& ChosenLocation() const { return location_; }
  const CString& ChosenRoomId() const { return roomId_; }
  bool IsRequestRunning() const { return running_; }
  virtual CReserveGridList& Grid() = 0;

  // The tooltip of a booking: the subject and the organizers' names, or empty.
  static CString BookingTooltip(const CString& subject, const CString& organizers);
  // The 18 texts the grids take from the 17 reply fields.
  static CStringArray GridTexts(const CStringArray& fields);

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnLocationButton();
  void OnRoomButton();
  LRESULT OnPopupClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowsReady(WPARAM wParam, LPARAM lParam);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

  // The page's own parts.
  virtual void FillRoomChoices(const CString& location) = 0;
  virtual void CreateExtras() {}
  virtual void LayOutExtras(int, int) {}
  virtual void DrawBoxes(CDC* dc) = 0;
  virtual std::vector<CStringArray> BuildRows(const std::vector<ReserveReplyRow>& rows) = 0;
  // Empties the grid and asks for the command's rows.
  void Request(const CString& command);
  void DrawScale(CDC* dc, Gdiplus::Graphics* graphics, int width);

  ConferenceResourceMap map_;
  ReserveDropBox locationBox_;
  ReserveDropBox roomBox_;
  int roomButtonOffset_ = -8;
  int roomPopupWiden_ = 0;
  CString location_;
  CStringArray locations_;
  CString room_;
  CStringArray roomChoices_;
  CStringArray roomIds_;
  CString roomId_;
  CUFont* noteFont_ = nullptr;
  CUFont* boxFont_ = nullptr;
  CUFont* hourFont_ = nullptr;

 private:
  bool PressBoxAt(CPoint point);

  int scaleLeft_;
  int scaleMargin_;
  std::unique_ptr<Gdiplus::Image> noteImage_;
  CReserveRequester requester_;
  bool running_ = false;
};
