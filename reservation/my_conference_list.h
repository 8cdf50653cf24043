#pragma once
// CMyConferenceList: the cards of "내 회의", one 110-pixel card per meeting day (see
// my_conference_cards.h): the room, the date and time with the reminder bell, the
// kind and subject, the organizer with a call button, "외 %d명" with a button that
// opens the attendee pop-up, and the "today" badge outside the today range. Its
// right-click menu ("MY_CONFERENCE_LIST") edits, cancels or copies the booking, or
// shows its room. It tells the reservation window's main view (two parents up) by
// WM_COPYDATA and posts. Cards come whole on the user-interface thread, which is
// the only one that touches the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "reservation/attendee_popup.h"
#include "reservation/my_conference_cards.h"
#include "reservation/status_rows.h"
#include "ui/list/list_ctrl.h"

class CMyConferenceList : public CUListCtrl {
 public:
  static constexpr int kRowHeight = 110;
  inline static const char16_t kMenuName[] = u"MY_CONFERENCE_LIST";

  struct CardButtons {
    CRect call;
    CRect attendees;
    int callState = 0;       // frame: 0 normal, 3 under the mouse
    int attendeesState = 0;  // frame: 0 normal, 1 under the mouse
  };

  CMyConferenceList();
  ~CMyConferenceList() override;

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                  BOOL visible);
  void OnInitialUpdate() override;
  void SetMeetingKinds(const CStringArray& kinds) { kinds_ = kinds; }
  void SetRangeMode(int mode) { mode_ = mode; }
  int RangeMode() const { return mode_; }
  // The cards of one reply line (13 fields) at the server clock's time.
  void AddReservation(const CStringArray& fields);
  void AddReservationRow(const CStringArray& cells);
  // Empties the cards (and their pop-ups).
  int ClearAllItems(BOOL redrawNow) override;
  // Stable, by the cards' start keys.
  void SortByStart();
  CStringArray RowCells(int row) const;

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }
  BOOL HitTestButton(int x, int y) override;
  int GetRClickMenuContext() override;
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;

  void CallOrganizer(int row);
  void OpenAttendeePopup(int row);
  void CloseAllPopups();
  void MovePopups(int dx, int dy) { popups_.MoveBy(dx, dy); }
  const AttendeePopups& Popups() const { return popups_; }
  const std::vector<CardButtons>& Buttons() const { return buttons_; }
  // The menu's command on the first selected row.
  void RunCommand(UINT command);
  // The booking of a card as the reservation window takes it, by field mask.
  static RESERVE_CONF_PARAM CardParam(const CStringArray& cells, int mask);

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnHoverTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnScrolled(WPARAM wParam, LPARAM lParam);
  LRESULT OnPopupClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelAnswer(WPARAM wParam, LPARAM lParam);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnDestroy();

 private:
  HWND MainView() const;
  void DrawImageFrame(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int frame, int frames, const CRect& rect);

  CUFont* normalFont_ = nullptr;
  CUFont* titleFont_ = nullptr;
  CUFont* dateFont_ = nullptr;
  std::unique_ptr<Gdiplus::Image> todayBadge_;
  std::unique_ptr<Gdiplus::Image> bellOn_;
  std::unique_ptr<Gdiplus::Image> bellOff_;
  std::unique_ptr<Gdiplus::Image> callImage_;
  std::unique_ptr<Gdiplus::Image> attendeesImage_;
  std::vector<CardButtons> buttons_;
  bool hand_ = false;
  AttendeePopups popups_;
  CStringArray kinds_;
  int mode_ = kMyToday;
  int lastOffset_ = 0;
};
