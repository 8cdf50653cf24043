#pragma once
// ReserveConferenceView: the meeting-room reservation window's one view. A fixed left
// pane (the new-reservation button, the clock, a month calendar and the search box)
// and, on the right, four view buttons over exactly one of five pages:
//   1 "내 회의" my meetings, 2 "일별 예약 현황" a day's bookings, 3 "회의실 예약 현황"
//   a room's bookings, 4 "회의실 자원 확인" the rooms, 5 the search results.
// The view routes the user's choices
// and the pages' notifications between them, and opens the booking form
// (CReserveConfRegistWindow) over itself for "회의실예약", a room's booking button and a
// list's "예약 수정" / "복사하여 새 예약"; its end closes the form for real.
// User-interface thread only.
#include "reservation/conference_daily_view.h"
#include "reservation/conference_search_view.h"
#include "reservation/my_conference_view.h"
#include "reservation/conference_resource_view.h"
#include "reservation/conference_status_view.h"
#include "reservation/reserve_conf_regist_window.h"
#include "ui/list/month_calendar.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_label.h"

class ReserveConferenceView : public CNaviTabView {
 public:
  static constexpr int kViewCount = 5;
  static constexpr UINT kNewReservationId = 1005;
  static constexpr UINT kFirstViewButtonId = 1006;  // 1006-1009: views 1-4
  static constexpr UINT kSearchBoxId = 1010;
  static constexpr UINT_PTR kClockTimer = 1;

  ReserveConferenceView();
  ~ReserveConferenceView() override;

  // The index of a view outside 1-5 shows none but still becomes the current one.
  void ShowView(int index, const CString& roomId);
  void RefreshClockLabel();
  static CString FormatClockText();
  // What the window's move means for the open pop-ups of the shown page.
  void MovePopups(int dx, int dy);
  // The attendee pop-ups of both lists close (the window's close hides it).
  void CloseAllPopups();

  int CurrentIndex() const { return current_; }
  int PreviousIndex() const { return previous_; }
  CWnd* Page(int index);
  CConferenceResourceView& ResourcePage() { return resources_; }
  CConferenceStatusView& StatusPage() { return status_; }
  CConferenceDailyView& DailyPage() { return daily_; }
  CMyConferenceView& MyMeetingsPage() { return myMeetings_; }
  CConferenceSearchView& SearchPage() { return search_; }
  // The last booking record a list handed over (the form opens it).
  const RESERVE_CONF_PARAM& LastRecord() const { return lastRecord_; }
  CUSkinButton& ViewButton(int index) { return viewButtons_[index - 1]; }
  CUSkinLabel& Clock() { return clock_; }
  CCalendar& Calendar() { return calendar_; }
  CUSearchTextInput2& SearchBox() { return searchBox_; }
  const CStringArray& MeetingKinds() const { return meetingKinds_; }
  // The booking form over this window: made on the first call, reset on later ones.
  // A room id (empty: the remembered room) and the mode (0 book, 1 change).
  void OpenReservationForm(const CString& roomId, int mode);
  // A list's booking record: mode 1 changes it, 0 books anew with its details.
  void OpenReservationFormWithRecord(const RESERVE_CONF_PARAM& record, int mode);
  // Null until the form was first asked for.
  CReserveConfRegistWindow* Form() { return form_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  void OnShowWindow(BOOL show, UINT status);
  void OnViewButton(UINT id);
  void OnNewReservation();
  LRESULT OnShowViewMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowRoomMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenForm(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearch(WPARAM wParam, LPARAM lParam);
  LRESULT OnCalendarPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnResourcesLoaded(WPARAM wParam, LPARAM lParam);
  BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
  void DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) override { DrawTitleBar(dc, graphics); }
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  void CreatePages();
  void CreateCalendar();
  void CreateButtons();
  void CreateSearchBox();
  void LayOut(int cx, int cy);
  void HideAllPages();
  CReserveConfRegistView* PrepareForm();
  void ShowForm();

  CMyConferenceView myMeetings_;
  CConferenceDailyView daily_;
  CConferenceStatusView status_;
  CConferenceResourceView resources_;
  CConferenceSearchView search_;
  CCalendar calendar_;
  CUSkinLabel clock_;
  CUSkinButton newReservation_;
  CUSkinButton viewButtons_[4];
  int previous_ = 1;
  int current_ = 1;
  CUSearchTextInput2 searchBox_;
  CStringArray meetingKinds_;
  RESERVE_CONF_PARAM lastRecord_;
  CReserveConfRegistWindow* form_ = nullptr;  // deletes itself once closed for real
};
