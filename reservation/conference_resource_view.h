#pragma once
// CConferenceResourceView: the reservation window's room page ("회의실 자원 확인").
// It asks the reservation server once for the meeting rooms
// ("ConferenceResource\t<today>\t<own id>", rows of 8 fields), keeps them in the
// location map, and shows them in its list filtered by two drop-down boxes: a
// location ("전체" for all) and a room of it ("회의실 선택" for all its rooms). The
// map and the location choices are what the status and daily pages and the form
// copy. A reply of one line or none leaves it unloaded, and the next showing asks
// again. User-interface thread only; the request runs on the shared worker.
#include "reservation/conference_resource.h"
#include "reservation/conference_resource_list.h"
#include "reservation/reserve_drop_box.h"
#include "reservation/reserve_request.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

class CConferenceResourceView : public CUSkinView {
 public:
  static constexpr UINT kListId = 1200;
  static constexpr UINT kLocationButtonId = 1102;
  static constexpr UINT kRoomButtonId = 1103;
  static constexpr int kFieldCount = 8;
  static CRect LocationBox() { return CRect(181, 28, 381, 63); }
  static CRect RoomBox() { return CRect(386, 28, 636, 63); }

  CConferenceResourceView();
  ~CConferenceResourceView() override;

  // Asks for the rooms unless they are loaded or a request runs.
  void RequestResources();
  bool IsLoaded() const { return loaded_; }
  bool IsRequestRunning() const { return running_; }

  void SelectLocation(int index);
  void SelectRoom(int index);
  // The room at its index in the chosen location; nothing when it is not there.
  void SelectRoomById(const CString& roomId);
  int FindRoomIndex(const CString& roomId) const;
  void FocusList();

  const ConferenceResourceMap& Resources() const { return map_; }
  const CString& ChosenLocation() const { return location_; }
  const CString& ChosenRoom() const { return room_; }
  const CStringArray& RoomChoices() const { return roomChoices_; }
  CConferenceResourceList& List() { return list_; }
  CUSkinButton& LocationButton() { return locationBox_.button; }
  CUSkinButton& RoomButton() { return roomBox_.button; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnLocationButton();
  void OnRoomButton();
  LRESULT OnPopupClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowsReady(WPARAM wParam, LPARAM lParam);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  bool PressBoxAt(CPoint point);
  void FillRoomChoices(const CString& location);
  void ApplyRooms(const ReserveRowBatch& batch);

  CConferenceResourceList list_;
  CUFont* headerFont_ = nullptr;
  CUFont* boxFont_ = nullptr;
  ReserveDropBox locationBox_{LocationBox()};
  ReserveDropBox roomBox_{RoomBox()};
  CString location_;
  CString room_;
  CStringArray roomChoices_;
  ConferenceResourceMap map_;
  CReserveRequester requester_;
  bool running_ = false;
  bool loaded_ = false;
  bool tracking_ = false;
  bool overBox_ = false;
};
