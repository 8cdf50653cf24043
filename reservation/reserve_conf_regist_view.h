#pragma once
// CReserveConfRegistView: the reservation form's one view, where the user books a meeting
// room or changes a booking. On the left a month calendar picks the period, with the
// repeat rule ("당일", "매일", "매주" and, for the last, the weekday boxes); on the
// right the location and room, the times with "시간체크", the subject, the meeting
// kind (the seventh typed by the user), the organizer and attendee boxes with
// "나를 등록" / "나를 포함", the reminders, and "등록" ("수정" for a change) and "취소".
//
// The time check must have said the room is free since the last change of room,
// hour or minute before a booking is sent (a change of the dates, the repeat rule or
// the weekdays keeps the check). Both exchanges wait for the one-shot channel's
// answer on this thread. The rooms are the reservation window's, copied once when
// the form is made. User-interface thread only.
#include "reservation/conference_resource.h"
#include "reservation/reserve_drop_box.h"
#include "reservation/reserve_form_command.h"
#include "reservation/reserve_user_box.h"
#include "reservation/status_rows.h"
#include "ui/list/month_calendar.h"
#include "ui/skin/drawn_texts.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit2.h"
#include "ui/skin/skin_view.h"

inline constexpr char16_t kLastRoomSetting[] = u"LAST_RESERVE_CONF_ID";

class CReserveConfRegistView : public CUSkinView, public IDrawnTexts {
 public:
  static constexpr UINT kMinimizeId = 1001;
  static constexpr UINT kCloseId = 1004;
  static constexpr UINT kLocationId = 1102;
  static constexpr UINT kRoomId = 1103;
  static constexpr UINT kStartHourId = 1104;
  static constexpr UINT kStartMinuteId = 1105;
  static constexpr UINT kEndHourId = 1106;
  static constexpr UINT kEndMinuteId = 1107;
  static constexpr UINT kRememberRoomId = 1108;
  static constexpr UINT kCheckTimeId = 1109;
  static constexpr UINT kSubjectId = 1110;
  static constexpr UINT kFirstKindId = 1111;  // 1111-1117
  static constexpr UINT kKindTextId = 1118;
  static constexpr UINT kFirstReminderId = 1119;  // 1119-1122
  static constexpr UINT kSubmitId = 1123;
  static constexpr UINT kCancelId = 1124;
  static constexpr UINT kRepeatId = 1125;
  static constexpr UINT kFirstWeekdayId = 1131;  // 1131-1135
  static constexpr UINT kRegisterMeId = 1136;
  static constexpr UINT kIncludeMeId = 1137;
  static constexpr int kWeekdayRowHeight = 35;

  CReserveConfRegistView();
  ~CReserveConfRegistView() override;

  // Before the view is made: the seven kind texts (the last typed by the user).
  void SetMeetingKinds(const CStringArray& kinds) { kinds_ = kinds; }
  void SetResources(const ConferenceResourceMap& rooms) { rooms_ = rooms; }
  void SetLocations(const CStringArray& locations);
  void ResetForm();
  void SetMode(int mode);
  void SelectLocation(int index);
  void SelectRoom(int index);
  void SelectRoomById(const CString& roomId);
  void SelectLastRoom();
  void LoadReservation(const RESERVE_CONF_PARAM& record);
  void SetRepeatKind(int kind);
  void ChooseMeetingKind(int kind);
  void ChooseHour(UINT dropId, int index);

  // What the form would send now.
  ReserveFormValues CurrentValues() const;
  void OnCheckTime();
  void Submit();

  // ---- state, for the window and tests ----
  int Mode() const { return mode_; }
  const CString& ReservationId() const { return reservationId_; }
  bool TimeChecked() const { return timeChecked_; }
  int RepeatKind() const { return repeatKind_; }
  int WeekdayRowHeight() const { return repeatKind_ == 2 ? kWeekdayRowHeight : 0; }
  int MeetingKind() const { return meetingKind_; }
  const CString& StartDate() const { return startDate_; }
  const CString& EndDate() const { return endDate_; }
  const CString& StartDisplay() const { return startDisplay_; }
  CString ShownText(UINT dropId) const;
  const CString& ShownLocation() const { return shownLocation_; }
  const CStringArray& RoomItems() const { return roomItems_; }
  const ConferenceResource& SelectedRoom() const { return selectedRoom_; }
  CString RoomInfoLine() const;
  int HintTop() const;
  const CString& TitleShown() const { return title_; }
  CCalendar& Calendar() { return calendar_; }
  CUSkinCheckBox& RememberRoom() { return remember_; }
  CUSkinCheckBox& RegisterMe() { return registerMe_; }
  CUSkinCheckBox& IncludeMe() { return includeMe_; }
  CUSkinCheckBox& Weekday(int i) { return weekdays_[i]; }
  CUSkinCheckBox& Reminder(int i) { return reminders_[i]; }
  CUSkinCheckBox& Kind(int i) { return kindButtons_[i]; }
  CUSkinEdit2& Subject() { return subject_; }
  CUSkinEdit2& KindText() { return kindText_; }
  CUSkinButton& SubmitButton() { return submit_; }
  CReserveUserBox& Organizers() { return organizers_; }
  CReserveUserBox& Attendees() { return attendees_; }
  // The labels, dates, repeat and drop-down texts, hint and room line the view draws.
  std::vector<DrawnText> DrawnTexts() const override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnDropButton(UINT id);
  void OnRepeatButton() { OnDropButton(kRepeatId); }
  void OnMeetingKind(UINT id);
  void OnMinimize();
  void OnCloseCommand();
  void OnSubmitCommand() { Submit(); }
  void OnRegisterMe() { ToggleMe(organizers_); }
  void OnIncludeMe() { ToggleMe(attendees_); }
  LRESULT OnDatesPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnUsersDropped(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserRowSelected(WPARAM wParam, LPARAM lParam);
  void DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) override { DrawTitleBar(dc, graphics); }
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  ReserveDropBox* DropOf(UINT id);
  CStringArray* ItemsOf(UINT id);
  void CreateCalendar();
  void CreateChoices();
  void CreateBoxes();
  void LayOut(int cx, int cy);
  void FillRoomList(const std::vector<ConferenceResource>& rooms);
  void SetDates(const CString& start, const CString& end);
  void SetDefaultTime();
  void ToggleMe(CReserveUserBox& box);
  void SyncMeChecks();
  // A text the view draws: at its rectangle's corner (format 0) or within it.
  struct FormText {
    DrawnText drawn;
    COLORREF colour = RGB(0, 0, 0);
    UINT format = 0;
  };
  std::vector<FormText> FormTexts(CDC* dc) const;
  void DrawRepeatFrame(CDC* dc);
  void DrawBoxFrames(CDC* dc);
  CString TimeKey(UINT hourId, UINT minuteId) const;

  CCalendar calendar_;
  int mode_ = 0;
  CString reservationId_;
  // Past the date line's widest end ("12.30 수  ~  12.30 수" ends at 238) and wide
  // enough for a two-syllable rule left of its 28-pixel button.
  ReserveDropBox repeat_{CRect(243, 384, 310, 406)};
  CStringArray repeatItems_;
  CString repeatText_;
  int repeatKind_ = 0;
  CString startDisplay_, startWeekday_, endDisplay_, endWeekday_;
  CRect startDateRect_, endDateRect_;
  CString startDate_, endDate_;
  int pickState_ = 3;
  ReserveDropBox location_{CRect(416, 72, 618, 107)};
  ReserveDropBox room_{CRect(623, 72, 875, 107)};
  ReserveDropBox startHour_{CRect(416, 150, 501, 185)};
  ReserveDropBox startMinute_{CRect(506, 150, 591, 185)};
  ReserveDropBox endHour_{CRect(623, 150, 708, 185)};
  ReserveDropBox endMinute_{CRect(713, 150, 798, 185)};
  CString shownLocation_, shownRoom_, startHourText_, startMinuteText_, endHourText_, endMinuteText_;
  CStringArray locationItems_, roomItems_, hourItems_, minuteItems_;
  bool timeChecked_ = false;
  int meetingKind_ = 0;
  ConferenceResource selectedRoom_;
  ConferenceResourceMap rooms_;
  CStringArray kinds_;
  CString title_;

  CUSkinCheckBox weekdays_[5];
  CUSkinCheckBox remember_;
  CUSkinButton checkTime_;
  CUSkinEdit2 subject_;
  CUSkinCheckBox kindButtons_[7];
  CUSkinEdit2 kindText_;
  CReserveUserBox organizers_;
  CUSkinCheckBox registerMe_;
  CReserveUserBox attendees_;
  CUSkinCheckBox includeMe_;
  CUSkinCheckBox reminders_[4];
  CUSkinButton cancel_;
  CUSkinButton submit_;
};
