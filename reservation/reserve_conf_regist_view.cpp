/*
 * Lets the user book a meeting room or change a booking, and sends the result to the server.
 * Clicks, calendar picks and person drops update the member values and controls, which painting
 * reads through FormTexts() and the commands through CurrentValues(). The time check and the
 * submission each take such a snapshot, build one command from it, send it and show the answer.
 * timeChecked_ is shared between them: a new room, hour or minute clears it. To load a booking,
 * call ResetForm() and SetMode() before LoadReservation(), which adds to what the form holds and
 * depends on the mode.
 */
#include "reservation/reserve_conf_regist_view.h"

#include <QDateTime>
#include <memory>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "net/tls_request_channel.h"
#include "platform/draw/region.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const char16_t kFace[] = u"나눔스퀘어_ac";
constexpr COLORREF kChosen = RGB(0, 120, 200);
constexpr COLORREF kLabel = RGB(98, 133, 160);
constexpr COLORREF kGrey = RGB(136, 136, 136);
constexpr COLORREF kBoxEdge = RGB(221, 221, 221);
// The hour list holds 14 entries, 07 to 20, and SetDefaultTime() finds an entry as hour -
// kFirstHour, so hour 9 is entry 2. The list and that calculation both depend on this constant.
constexpr int kFirstHour = 7;
constexpr int kLastHour = 20;

CUFont* FormFont(int height, bool bold = false, const CString& face = QString::fromUtf16(kFace)) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, bold ? 700 : 400, 0, 0, 0, 1, 0, 0, 0, 32, face);
}

// Removes the unit wherever it occurs, so "07시" gives "07"; the leading zero stays and the result
// can be joined into a time key.
CString Digits(const CString& text, QChar unit) {
  CString digits = text;
  digits.remove(unit);
  return digits;
}

// "[MONTH].[DAY]/[WEEK]" of an eight-digit day, split into its date and weekday.
void DisplayOf(const CString& day, CString& date, CString& weekday) {
  CString key = day;
  // The day is filled up with zeros to 14 digits, so "20250314" becomes "20250314000000", midnight
  // of that day as a full time key.
  key = key.leftJustified(14, u'0');
  const CString shown = ExpandTimeKeyTemplate(key, QStringLiteral("[MONTH].[DAY]/[WEEK]"), 0, 1);
  const qsizetype slash = shown.indexOf(u'/');
  // Without a slash the whole text counts as the date and the weekday is empty.
  date = slash < 0 ? shown : shown.left(slash);
  weekday = slash < 0 ? CString() : shown.mid(slash + 1);
}

// The moment comes from the server clock, but the calendar day is worked out in this computer's
// time zone, as QDateTime does by default.
CString TodayKey() {
  return QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString(QStringLiteral("yyyyMMdd"));
}

// The rectangle here is provisional; LayOut() gives each box its real place. The meeting kinds use
// this check box too, with a radio button image, and ChooseMeetingKind() makes them exclude one
// another.
void CreateCheck(CUSkinCheckBox& box, CWnd* parent, UINT id, const CString& caption, const char* image, int fontSize,
                 bool visible = true) {
  box.Create(caption, WS_CHILD | (visible ? WS_VISIBLE : 0) | BS_CHECKBOX, CRect(0, 0, 40, 20), parent, id);
  box.SetSkin(GetSkinImagePath(image), caption, 0, RGB(255, 255, 255), fontSize, RGB(0, 0, 0),
              QString::fromUtf16(kFace));
}

void CreateEdit(CUSkinEdit2& edit, CWnd* parent, UINT id, const CString& hint, int fontSize) {
  edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 35), parent, id);
  edit.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), QString::fromUtf16(kFace), fontSize, 0, FALSE, 255, 1, FALSE,
                  RGB(255, 255, 255), FALSE);
  edit.SetHint(hint, kGrey, RGB(222, 222, 222));
  edit.SetLeftMargin(10);
  edit.SetRightMargin(10);
}

// A row of check boxes at their places and widths, each widened to its caption and mark
// where the face draws the caption wider than its place; the boxes after it move right
// by as much, so the gaps stay. How far the row's end moved.
int LayOutRow(CUSkinCheckBox* boxes, const int* lefts, const int* widths, int count, int top, int height) {
  // For example, with lefts 416 and 504 and widths of 75, a first box that needs 90 pixels sets
  // the shift to 15. The second then starts at 519, and the gap of 13 pixels is unchanged.
  int shift = 0;
  for (int i = 0; i < count; ++i) {
    const int width = std::max(widths[i], boxes[i].GetFitWidth());
    boxes[i].MoveWindow(lefts[i] + shift, top, width, height);
    shift += width - widths[i];
  }
  return shift;
}

}  // namespace

// The ids from kLocationId to kEndMinuteId must stay consecutive: they are routed here as one
// range, and the loops that create, place and paint the drop-downs step through them one by one.
// The seven meeting kinds likewise count up from kFirstKindId.
BEGIN_MESSAGE_MAP(CReserveConfRegistView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND(CReserveConfRegistView::kMinimizeId, &CReserveConfRegistView::OnMinimize)
  ON_COMMAND(CReserveConfRegistView::kCloseId, &CReserveConfRegistView::OnCloseCommand)
  ON_COMMAND(CReserveConfRegistView::kCancelId, &CReserveConfRegistView::OnCloseCommand)
  ON_COMMAND(CReserveConfRegistView::kCheckTimeId, &CReserveConfRegistView::OnCheckTime)
  ON_COMMAND(CReserveConfRegistView::kSubmitId, &CReserveConfRegistView::OnSubmitCommand)
  ON_COMMAND(CReserveConfRegistView::kRegisterMeId, &CReserveConfRegistView::OnRegisterMe)
  ON_COMMAND(CReserveConfRegistView::kIncludeMeId, &CReserveConfRegistView::OnIncludeMe)
  ON_COMMAND_RANGE(CReserveConfRegistView::kLocationId, CReserveConfRegistView::kEndMinuteId, &CReserveConfRegistView::OnDropButton)
  ON_COMMAND(CReserveConfRegistView::kRepeatId, &CReserveConfRegistView::OnRepeatButton)
  ON_COMMAND_RANGE(CReserveConfRegistView::kFirstKindId, CReserveConfRegistView::kFirstKindId + 6, &CReserveConfRegistView::OnMeetingKind)
  ON_MESSAGE(UM_CALENDAR_PICKED, &CReserveConfRegistView::OnDatesPicked)
  ON_MESSAGE(UM_MEMBERS_DROPPED, &CReserveConfRegistView::OnUsersDropped)
  ON_MESSAGE(UM_MEMBERS_REMOVED, &CReserveConfRegistView::OnUsersDropped)
  ON_MESSAGE(UM_MEMBERS_CLEARED, &CReserveConfRegistView::OnUsersDropped)
  ON_MESSAGE(UM_LIST_SELECT, &CReserveConfRegistView::OnUserRowSelected)
END_MESSAGE_MAP()

CReserveConfRegistView::CReserveConfRegistView() {
  // The position in this list is the repeat kind itself: 0 a single day, 1 daily, 2 weekly.
  // SetRepeatKind() and LoadReservation() test these numbers, so the order must not change.
  repeatItems_ << QStringLiteral(u"당일") << QStringLiteral(u"매일") << QStringLiteral(u"매주");
  for (int hour = kFirstHour; hour <= kLastHour; ++hour) hourItems_ << QString::asprintf("%02d", hour) + QStringLiteral(u"시");
  minuteItems_ << QStringLiteral(u"00분") << QStringLiteral(u"30분");
  repeatText_ = repeatItems_[0];
}

// The window is destroyed here while the child controls are still alive. Left to the base class's
// destructor, it would go after the members it contains had been destroyed.
CReserveConfRegistView::~CReserveConfRegistView() { DestroyWindow(); }

int CReserveConfRegistView::OnCreate(LPCREATESTRUCT cs) {
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_MINIMIZE | TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(QStringLiteral("btn_top_min.png"), CString(), CString(), QStringLiteral("btn_top_close.png"));
  SetFirstIconName(QStringLiteral("img_toplogo.png"));
  SetTitleImageName(QStringLiteral("img_title_bg.png"));
  SetTitleHeight(qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0 ? 31 : 34);
  title_ = QStringLiteral(u"회의실 예약 등록");
  SetTitleText(title_);
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // The order matters: LayOut() and ResetForm() work on controls from all three create steps, so
  // both come after them. ResetForm() also gives the dates, times and meeting kind their first
  // values.
  CreateCalendar();
  CreateChoices();
  CreateBoxes();
  CRect client;
  GetClientRect(&client);
  LayOut(client.Width(), client.Height());
  ResetForm();
  return 0;
}

void CReserveConfRegistView::CreateCalendar() {
  calendar_.CreateView(CRect(0, 0, 250, 290), this, RGB(255, 255, 255), 0, FALSE);
  calendar_.SetHeaderStyle(250, 40, 3, QStringLiteral("Lato"), 38, RGB(34, 34, 34), RGB(255, 255, 255),
                           RGB(255, 255, 255), 0);
  calendar_.SetTitleFormat(QStringLiteral("[YEAR].[MONTH]"));
  calendar_.CreateMonthButtons(QStringLiteral("conference_btn_calendar_previous.png"),
                               QStringLiteral("conference_btn_calendar_next.png"), 1, 0);
  calendar_.SetWeekdayNames(QString::fromUtf16(kFace), 18, FALSE, 1, RGB(34, 34, 34), kChosen, RGB(205, 73, 34), 4);
  calendar_.SetDayCellStyle(QStringLiteral("Lato"), 16, 10, 3);
  calendar_.SetTodayColors(RGB(204, 204, 204));
  calendar_.SetSelectedColors(kChosen, RGB(255, 255, 255));
  calendar_.CreateDropDownButton(QStringLiteral("[MONTH]"), 0, 16, 0);
  // The calendar opens on the server clock's day, the same source as TodayKey(), so a wrong clock
  // on this computer does not shift the preselected date.
  calendar_.SetDate(GetCurrentServerTime());
  calendar_.ShowWindow(SW_SHOW);
}

void CReserveConfRegistView::CreateChoices() {
  repeat_.button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 16), this, kRepeatId);
  repeat_.button.SetSkin(GetSkinImagePath("conference_btn_calendar_dorpdown.png"), RGB(255, 255, 255), RGB(0, 0, 0),
                         16, TRUE);
  const char16_t* const weekdays[5] = {u"월", u"화", u"수", u"목", u"금"};
  for (int i = 0; i < 5; ++i)
    CreateCheck(weekdays_[i], this, kFirstWeekdayId + static_cast<UINT>(i), QString::fromUtf16(weekdays[i]),
                "form_checkbox15.png", 20, false);
  for (UINT id = kLocationId; id <= kEndMinuteId; ++id) DropOf(id)->CreateButton(this, id);
  CreateCheck(remember_, this, kRememberRoomId, QStringLiteral(u"다음 예약 시 기본 선택"), "form_checkbox15.png", 16);
  checkTime_.Create(QStringLiteral(u"시간체크"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 68, 35), this, kCheckTimeId);
  checkTime_.SetSkin(GetSkinImagePath("pop_btn_gray2.png"), RGB(255, 255, 255), RGB(255, 255, 255), 17, TRUE,
                     CString(), TRUE, QString::fromUtf16(kFace));
  CreateEdit(subject_, this, kSubjectId, QStringLiteral(u"회의주제 입력"), 20);
  subject_.SetLimitText(60);
  subject_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 10);
  // The captions are read from kinds_ as it stands at this moment. value() returns an empty string
  // past the end, so a list shorter than seven leaves blank captions instead of reading outside
  // it.
  for (int i = 0; i < 7; ++i)
    CreateCheck(kindButtons_[i], this, kFirstKindId + static_cast<UINT>(i), kinds_.value(i), "form_radiobtn20.png", 20);
  CreateEdit(kindText_, this, kKindTextId, QStringLiteral(u"회의유형 입력"), 16);
  kindText_.ShowWindow(SW_HIDE);
  // Button i stands for bit i of the reminder mask: 10 minutes is 1, 30 minutes 2, one hour 4 and
  // one day 8. Ticking 10 minutes and one day therefore gives 9, and a new order here would change
  // the meaning of stored bookings.
  const char16_t* const reminders[4] = {u"10분 전", u"30분 전", u"1시간 전", u"1일 전"};
  for (int i = 0; i < 4; ++i)
    CreateCheck(reminders_[i], this, kFirstReminderId + static_cast<UINT>(i), QString::fromUtf16(reminders[i]),
                "form_checkbox20.png", 20);
  const CString face = QString::fromUtf16(kFace);
  cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 68, 35), this, kCancelId);
  cancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), RGB(0, 0, 0), 18, TRUE, CString(), TRUE,
                  face);
  submit_.Create(QStringLiteral(u"등록"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 68, 35), this, kSubmitId);
  submit_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), RGB(255, 255, 255), 18, TRUE, CString(),
                  TRUE, face);
}

void CReserveConfRegistView::CreateBoxes() {
  organizers_.Configure(QStringLiteral(u"Drag && Drop 또는 참석자 중에서 지정 가능합니다"),
                        QStringLiteral("RESERVE_CONFERENCE_ORGANIZER_LIST"), 1, 3);
  organizers_.CreateView(CRect(0, 0, 100, 35), this, RGB(255, 255, 255), 0, FALSE);
  organizers_.ShowWindow(SW_SHOW);
  CreateCheck(registerMe_, this, kRegisterMeId, QStringLiteral(u"나를 등록"), "form_checkbox15.png", 19);
  attendees_.Configure(QStringLiteral(u"Drag && Drop으로 지정 가능합니다"), QStringLiteral("RESERVE_CONFERENCE_USER_LIST"),
                       0, 9);
  attendees_.CreateView(CRect(0, 0, 100, 75), this, RGB(255, 255, 255), 0, FALSE);
  attendees_.ShowWindow(SW_SHOW);
  // This has to remain the last control created, because LayOut() takes its window handle as the
  // sign that the others exist.
  CreateCheck(includeMe_, this, kIncludeMeId, QStringLiteral(u"나를 포함"), "form_checkbox15.png", 19);
}

// ---- layout and painting ----

void CReserveConfRegistView::OnSize(UINT type, int cx, int cy) {
  if (qv::SiteProfile().Get(&SiteProfileValues::roundCorners) != 0) {
    CRgn region;
    // A region of this kind leaves out its right and bottom edges, so one pixel is added to each
    // to keep the window's last column and row visible.
    region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    SetWindowRgn(&region, TRUE);
  }
  CUSkinView::OnSize(type, cx, cy);
  LayOut(cx, cy);
}

// The hint moves down with the repeat box and the height of the weekday row, so neither is painted
// over by it.
int CReserveConfRegistView::HintTop() const { return repeat_.rect.bottom + WeekdayRowHeight() + 20; }

void CReserveConfRegistView::LayOut(int cx, int cy) {
  // Size messages can arrive while the window is still being created, so nothing is placed until
  // the controls exist; OnCreate() then calls this itself.
  if (includeMe_.GetSafeHwnd() == 0) return;  // the last control made
  const int t = GetTitleHeight();
  calendar_.MoveWindow(25, t + 32, 250, 290);
  if (repeat_.button.GetSafeHwnd() != 0) {
    const int w = repeat_.button.GetImageWidth();
    repeat_.button.MoveWindow(repeat_.rect.right - 2 - w, repeat_.rect.top + 4, w, repeat_.button.GetImageHeight());
  }
  for (int i = 0; i < 5; ++i) weekdays_[i].MoveWindow(40 + 44 * i, 426, 44, 20);
  for (UINT id = kLocationId; id <= kEndMinuteId; ++id) DropOf(id)->PlaceButton(-8);
  remember_.MoveWindow(cx - 183, 115, 148, 15);
  checkTime_.MoveWindow(806, 150, 68, 35);
  subject_.MoveWindow(416, 205, 459, 35);
  ShapeToRoundedBoxInside(subject_, 459, 35);
  const int firstLeft[3] = {416, 554, 694}, firstWidth[3] = {135, 135, 110};
  const int secondLeft[4] = {416, 486, 555, 624}, secondWidth[4] = {55, 55, 55, 80};
  LayOutRow(kindButtons_, firstLeft, firstWidth, 3, 260, 20);
  // 718 is the last button's place, 624 + 80, plus a gap of 14. If captions widen the row by 12
  // pixels, the edit starts at 730 and the gap stays; its right end remains 39 pixels from the
  // window's edge, so it gets narrower instead.
  const int kindTextLeft = 718 + LayOutRow(kindButtons_ + 3, secondLeft, secondWidth, 4, 290, 20);
  kindText_.MoveWindow(kindTextLeft, 290, std::max(cx - 39 - kindTextLeft, 0), 20);
  ShapeToRoundedBoxInside(kindText_, cx - 39 - kindTextLeft, 20);
  // The box ends at 416 + cx - 537 = cx - 121, ten pixels before the check box beside it. The
  // lower limit of 0 keeps a narrow window from producing a negative width.
  organizers_.MoveWindow(416, 330, std::max(cx - 537, 0), 35);
  registerMe_.MoveWindow(cx - 111, 340, registerMe_.GetFitWidth(), 25);
  attendees_.MoveWindow(416, 385, std::max(cx - 537, 0), 75);
  includeMe_.MoveWindow(cx - 111, 401, includeMe_.GetFitWidth(), 25);
  const int reminderLeft[4] = {416, 504, 592, 684}, reminderWidth[4] = {75, 75, 85, 80};
  LayOutRow(reminders_, reminderLeft, reminderWidth, 4, 480, 20);
  // The buttons end a 444-pixel block centred in the window. With cx 900 the block starts at 228,
  // 취소 stands at 526 and 등록 at 604, ten pixels apart, and the block ends at 672.
  cancel_.MoveWindow((cx - 444) / 2 + 298, cy - 75, 68, 35);
  submit_.MoveWindow((cx - 444) / 2 + 376, cy - 75, 68, 35);
}

CString CReserveConfRegistView::RoomInfoLine() const {
  // No line is shown while the room box has its placeholder or no room id is held. Below, a flag
  // other than "Y", an empty one included, reads as not available or not present.
  if (shownRoom_ == QString::fromUtf16(kNoRoomText) || selectedRoom_.roomId.isEmpty()) return CString();
  return QStringLiteral(u"사용상태 ") + (selectedRoom_.bookable == QStringLiteral("Y") ? QStringLiteral(u"가능") : QStringLiteral(u"불가")) +
         QStringLiteral(u"  빔PJ ") + (selectedRoom_.projector == QStringLiteral("Y") ? QStringLiteral(u"있음") : QStringLiteral(u"없음")) +
         QStringLiteral(u"  수용인원 ") + selectedRoom_.capacity + QStringLiteral(u"명");
}

void CReserveConfRegistView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const int t = GetTitleHeight();
  CRect body(client.left, t, client.right, client.bottom);
  dc->FillSolidRect(&body, RGB(255, 255, 255));
  dc->SetBkMode(TRANSPARENT);
  const std::vector<FormText> texts = FormTexts(dc);
  // The dates are the second and fourth texts: a click on one picks which end the
  // calendar sets, and each stands over a rule.
  startDateRect_ = texts[1].drawn.rect;
  endDateRect_ = texts[3].drawn.rect;
  for (const CRect& date : {startDateRect_, endDateRect_})
    dc->FillSolidRect(date.left, date.bottom, date.Width(), 1, RGB(119, 119, 119));
  DrawRepeatFrame(dc);
  DrawBoxFrames(dc);
  CFont* previous = dc->SelectObject(FormFont(20));
  for (const FormText& text : texts) {
    dc->SelectObject(text.drawn.font);
    dc->SetTextColor(text.colour);
    // Format 0 marks a text whose rectangle was measured from the text itself, so it is drawn at
    // its corner. Other formats align or shorten the text inside a given box.
    if (text.format == 0) {
      dc->TextOut(text.drawn.rect.left, text.drawn.rect.top, text.drawn.text);
    } else {
      CRect rect = text.drawn.rect;
      dc->DrawText(text.drawn.text, &rect, text.format);
    }
  }
  dc->SelectObject(previous);
}

std::vector<DrawnText> CReserveConfRegistView::DrawnTexts() const {
  // The texts are measured exactly as for painting, but on a device context of this window's own.
  // The const_cast is needed because CClientDC takes a non-const window.
  CClientDC dc(const_cast<CReserveConfRegistView*>(this));
  std::vector<DrawnText> drawn;
  for (const FormText& text : FormTexts(&dc)) drawn.push_back(text.drawn);
  return drawn;
}

// The date line under the calendar (each date with its weekday after it), the repeat
// box's text left of its button, the hint under the repeat row, the labels' column,
// the drop-down boxes' texts left of their buttons and the chosen room's line.
std::vector<CReserveConfRegistView::FormText> CReserveConfRegistView::FormTexts(CDC* dc) const {
  std::vector<FormText> texts;
  constexpr UINT kInBox = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  CFont* previous = dc->SelectObject(FormFont(20));
  // Measures the text in its own font, records it with a rectangle of just that size and returns
  // the width, so the caller can put the next text to its right.
  const auto at = [&](const CString& text, CUFont* font, int x, int y, COLORREF colour) {
    dc->SelectObject(font);
    const CSize size = dc->GetTextExtent(text);
    texts.push_back({{text, CRect(x, y, x + size.cx, y + size.cy), font}, colour, 0});
    return static_cast<int>(size.cx);
  };
  const int t = GetTitleHeight();
  // This label, the start date, its weekday and the end date must remain the first four entries in
  // this order, since DrawContent() takes the clickable date areas from entries 1 and 3.
  at(QStringLiteral(u"예약일자"), FormFont(20), 40, t + 323, RGB(0, 0, 0));
  int x = 40;
  const int y = t + 353;
  // Each piece begins where the one before ended: a start date 70 pixels wide puts its weekday at
  // 40 + 70 + 5 = 115. The date being picked is blue: pickState_ 1 means the start, 2 the end, and
  // 3 both, as in single-day mode.
  x += at(startDisplay_, FormFont(28, true, QStringLiteral("Lato")), x, y,
          pickState_ == 1 || pickState_ == 3 ? kChosen : RGB(0, 0, 0)) + 5;
  x += at(startWeekday_ + QStringLiteral("  ~  "), FormFont(23), x, y + 2, RGB(0, 0, 0));
  x += at(endDisplay_, FormFont(28, true, QStringLiteral("Lato")), x, y,
          pickState_ == 2 || pickState_ == 3 ? kChosen : RGB(0, 0, 0)) + 5;
  at(endWeekday_, FormFont(23), x, y + 2, RGB(0, 0, 0));
  // The text stops at the left edge of the button's image; while there is no button it may use the
  // full width of the box.
  const int repeatTextRight = repeat_.button.GetSafeHwnd() != 0
                                  ? repeat_.rect.right - 2 - repeat_.button.GetImageWidth()
                                  : repeat_.rect.right;
  texts.push_back({{repeatText_, CRect(repeat_.rect.left + 4, repeat_.rect.top, repeatTextRight, repeat_.rect.bottom),
                    FormFont(20)},
                   RGB(0, 0, 0),
                   kInBox});
  const int hint = HintTop();
  at(QStringLiteral(u"반복 예약을 하시려면"), FormFont(18), 46, hint, kChosen);
  at(QStringLiteral(u"달력에서 기간(1일 이상)을 설정하세요."), FormFont(18), 46, hint + 20, kChosen);
  const char16_t* const labels[7] = {u"회의실 선택", u"예약시간", u"회의주제", u"회의유형", u"주관자", u"참석자", u"쪽지알림"};
  const int gaps[7] = {0, 78, 55, 48, 77, 55, 88};
  // The column reaches 2 pixels short of the boxes at 416, so "회의실 선택" stands whole.
  int top = location_.rect.CenterPoint().y - 15;
  for (int i = 0; i < 7; ++i) {
    // The gaps add up from the location box's centre. With a centre of 89 the labels start at 74,
    // 152, 207, 255, 332, 387 and 475, level with the controls LayOut() places, so a row moved
    // there needs its gap changed here.
    top += gaps[i];
    texts.push_back({{QString::fromUtf16(labels[i]), CRect(328, top, 414, top + 30), FormFont(20)}, kLabel, kInBox});
  }
  for (UINT id = kLocationId; id <= kEndMinuteId; ++id) {
    // DropOf() is not const, hence the cast; the box is only read here.
    const CRect& box = const_cast<CReserveConfRegistView*>(this)->DropOf(id)->rect;
    texts.push_back({{ShownText(id), CRect(box.left + 10, box.top, box.right - 24, box.bottom), FormFont(20), true},
                     RGB(0, 0, 0),
                     kInBox | DT_END_ELLIPSIS});
  }
  if (const CString info = RoomInfoLine(); !info.isEmpty()) at(info, FormFont(17), 416, 117, RGB(0, 0, 0));
  dc->SelectObject(previous);
  return texts;
}

// The repeat box's frame.
void CReserveConfRegistView::DrawRepeatFrame(CDC* dc) {
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, RGB(119, 119, 119)));
  // With the null brush only the outline is drawn, and what has been painted inside the box stays.
  CGdiObject* previousBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->RoundRect(repeat_.rect.left, repeat_.rect.top, repeat_.rect.right, repeat_.rect.bottom, 8, 8);
  dc->SelectObject(previousPen);
  if (previousBrush != nullptr) dc->SelectObject(previousBrush);
}

// The drop-down boxes' frames and the edits' (which draw none of their own).
void CReserveConfRegistView::DrawBoxFrames(CDC* dc) {
  for (UINT id = kLocationId; id <= kEndMinuteId; ++id) {
    const CRect& box = DropOf(id)->rect;
    CPen* pen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kBoxEdge));
    CGdiObject* brush = dc->SelectStockObject(NULL_BRUSH);
    dc->RoundRect(box.left, box.top, box.right, box.bottom, 15, 15);
    dc->SelectObject(pen);
    if (brush != nullptr) dc->SelectObject(brush);
  }
  for (const CUSkinEdit2* edit : {&subject_, &kindText_}) {
    // The typed-kind edit is hidden for the other kinds, and a hidden edit must not leave an empty
    // frame behind.
    if (edit->GetSafeHwnd() == 0 || !edit->IsWindowVisible()) continue;
    CRect frame;
    edit->GetWindowRect(&frame);
    ScreenToClient(&frame);
    // The frame belongs to this window's surface, so it is drawn one pixel outside the edit, where
    // the child window does not cover it.
    frame.InflateRect(1, 1);
    CPen* pen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kBoxEdge));
    CGdiObject* brush = dc->SelectStockObject(NULL_BRUSH);
    dc->RoundRect(frame.left, frame.top, frame.right, frame.bottom, kReserveBoxCorner, kReserveBoxCorner);
    dc->SelectObject(pen);
    if (brush != nullptr) dc->SelectObject(brush);
  }
}

// ---- drop-downs ----

ReserveDropBox* CReserveConfRegistView::DropOf(UINT id) {
  // An unknown id gives null. ItemsOf() and ShownText() know the same seven ids, so OnDropButton()
  // can dereference ItemsOf() after checking this result alone; a new drop-down needs a case in
  // each of the three.
  switch (id) {
    case kLocationId: return &location_;
    case kRoomId: return &room_;
    case kStartHourId: return &startHour_;
    case kStartMinuteId: return &startMinute_;
    case kEndHourId: return &endHour_;
    case kEndMinuteId: return &endMinute_;
    case kRepeatId: return &repeat_;
    default: return nullptr;
  }
}

// Start and end share one hour list and one minute list, so their items cannot differ; what is
// chosen is kept separately for each box and read through ShownText().
CStringArray* CReserveConfRegistView::ItemsOf(UINT id) {
  switch (id) {
    case kLocationId: return &locationItems_;
    case kRoomId: return &roomItems_;
    case kStartHourId:
    case kEndHourId: return &hourItems_;
    case kStartMinuteId:
    case kEndMinuteId: return &minuteItems_;
    case kRepeatId: return &repeatItems_;
    default: return nullptr;
  }
}

CString CReserveConfRegistView::ShownText(UINT id) const {
  switch (id) {
    case kLocationId: return shownLocation_;
    case kRoomId: return shownRoom_;
    case kStartHourId: return startHourText_;
    case kStartMinuteId: return startMinuteText_;
    case kEndHourId: return endHourText_;
    case kEndMinuteId: return endMinuteText_;
    case kRepeatId: return repeatText_;
    default: return CString();
  }
}

void CReserveConfRegistView::OnDropButton(UINT id) {
  ReserveDropBox* drop = DropOf(id);
  if (drop == nullptr) return;
  const int chosen = drop->Click(this, *ItemsOf(id), ShownText(id), 0, id == kRepeatId ? 4 : 3);
  // A negative index means that nothing was chosen, and the form stays as it was, including an
  // earlier time check.
  if (chosen < 0) return;
  if (id == kLocationId) SelectLocation(chosen);
  else if (id == kRoomId) SelectRoom(chosen);
  else if (id == kRepeatId) SetRepeatKind(chosen);
  else ChooseHour(id, chosen);
}

// Serves the minute boxes as well as the hours. The item's text is itself the stored value, from
// which TimeKey() later takes the digits. A change here drops an earlier time check, because that
// answer was for other times.
void CReserveConfRegistView::ChooseHour(UINT id, int index) {
  const CStringArray& items = *ItemsOf(id);
  if (index < 0 || index >= items.size()) return;
  CString* shown = id == kStartHourId     ? &startHourText_
                   : id == kStartMinuteId ? &startMinuteText_
                   : id == kEndHourId     ? &endHourText_
                                          : &endMinuteText_;
  *shown = items[index];
  timeChecked_ = false;
  Invalidate(FALSE);
}

// The second press of a quick pair arrives as a double-click and not as a button press. Passing it
// on keeps fast clicking on a box or date from losing every other click.
void CReserveConfRegistView::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CReserveConfRegistView::OnLButtonDown(UINT, CPoint point) {
  for (UINT id : {kRepeatId, kLocationId, kRoomId, kStartHourId, kStartMinuteId, kEndHourId, kEndMinuteId}) {
    // A click anywhere in a drop-down's frame works like its button, so the text area opens the
    // list too.
    if (DropOf(id)->rect.PtInRect(point)) {
      OnDropButton(id);
      return;
    }
  }
  if (startDateRect_.PtInRect(point) || endDateRect_.PtInRect(point)) {
    // The date rectangles come from the last painting, since their width depends on the dates
    // shown. The calendar is told the same end as pickState_, so the blue date is the one the next
    // pick sets.
    pickState_ = startDateRect_.PtInRect(point) ? 1 : 2;
    calendar_.SetActiveEnds(pickState_ == 1 ? CALENDAR_SETS_START : CALENDAR_SETS_END);
    Invalidate(FALSE);
  }
}

// ---- rooms ----

void CReserveConfRegistView::SetLocations(const CStringArray& locations) {
  locationItems_ = locations;
  // Choosing the first location also fills the room list and chooses its first room; an empty list
  // of locations leaves the present choice alone.
  if (!locationItems_.isEmpty()) SelectLocation(0);
}

void CReserveConfRegistView::SelectLocation(int index) {
  if (index < 0 || index >= locationItems_.size()) return;
  shownLocation_ = locationItems_[index];
  if (const auto* rooms = rooms_.Rooms(shownLocation_); rooms != nullptr && !rooms->empty()) FillRoomList(*rooms);
  Invalidate(FALSE);
}

void CReserveConfRegistView::FillRoomList(const std::vector<ConferenceResource>& rooms) {
  roomItems_.clear();
  // The names are added in the order of the rooms, which lets SelectRoom() use one index for both
  // lists. Sorting or filtering the names alone would book a different room from the one shown.
  for (const ConferenceResource& room : rooms) roomItems_ << room.roomName;
  SelectRoom(0);
}

void CReserveConfRegistView::SelectRoom(int index) {
  const auto* rooms = rooms_.Rooms(shownLocation_);
  // The index counts within the rooms of shownLocation_, so the location has to be set before this
  // is called. An unknown location or an index out of range changes nothing.
  if (rooms == nullptr || index < 0 || index >= static_cast<int>(rooms->size())) return;
  selectedRoom_ = (*rooms)[static_cast<std::size_t>(index)];
  shownRoom_ = roomItems_.value(index);
  // The time check was made for the previous room and says nothing about this one.
  timeChecked_ = false;
  Invalidate(FALSE);
}

// A room outside the shown location switches to its location first, so the room
// items and the location's rooms stay in step.
void CReserveConfRegistView::SelectRoomById(const CString& roomId) {
  const CString all = QString::fromUtf16(kAllLocations);
  const int inAll = rooms_.FindRoomIndex(all, roomId);
  // An empty id, or a room missing from the list of all locations, leaves the present choice
  // untouched.
  if (roomId.isEmpty() || inAll < 0) return;
  int index = rooms_.FindRoomIndex(shownLocation_, roomId);
  if (index < 0) {
    const ConferenceResource& room = (*rooms_.Rooms(all))[static_cast<std::size_t>(inAll)];
    const int location = static_cast<int>(locationItems_.indexOf(room.location));
    // If the room's own location is not among the items, the entry for all locations is used,
    // where the room is known to be found.
    SelectLocation(location >= 0 ? location : static_cast<int>(locationItems_.indexOf(all)));
    index = rooms_.FindRoomIndex(shownLocation_, roomId);
  }
  SelectRoom(index);
}

void CReserveConfRegistView::SelectLastRoom() {
  const CString roomId = CDBEmulator::GetInstance().GetConfigValue(QString::fromUtf16(kLastRoomSetting));
  const CString all = QString::fromUtf16(kAllLocations);
  const int inAll = rooms_.FindRoomIndex(all, roomId);
  if (roomId.isEmpty() || inAll < 0) return;
  const ConferenceResource& room = (*rooms_.Rooms(all))[static_cast<std::size_t>(inAll)];
  const int location = static_cast<int>(locationItems_.indexOf(room.location));
  // Goes to the room's own location even if the shown one, such as all locations, already contains
  // the room; SelectRoomById() alone would stay where it is.
  if (location >= 0) SelectLocation(location);
  SelectRoomById(roomId);
  // The room came from the remembered setting, so the box is ticked to match. Left unticked, the
  // next Submit() would erase the setting.
  remember_.SetCheck(BST_CHECKED);
}

// ---- dates, repeat, kind ----

LRESULT CReserveConfRegistView::OnDatesPicked(WPARAM wParam, LPARAM) {
  const PickedDates dates = qv::TakePostedValue<PickedDates>(wParam);
  const CString& first = dates.start;
  const CString& last = dates.end;
  // A pick without an end is a single day and fills both dates; a pick without a start is ignored.
  if (!first.isEmpty()) SetDates(first, last.isEmpty() ? first : last);
  return 0;
}

void CReserveConfRegistView::SetDates(const CString& start, const CString& end) {
  // Only the day is kept, so full time keys may be passed in: "202503141030" gives "20250314". The
  // calendar's own selection is not changed here; callers that need it set it themselves.
  startDate_ = start.left(8);
  endDate_ = end.left(8);
  DisplayOf(startDate_, startDisplay_, startWeekday_);
  DisplayOf(endDate_, endDisplay_, endWeekday_);
  Invalidate(FALSE);
}

void CReserveConfRegistView::SetRepeatKind(int kind) {
  if (kind < 0 || kind >= repeatItems_.size()) return;
  repeatKind_ = kind;
  repeatText_ = repeatItems_[kind];
  if (calendar_.GetSafeHwnd() != 0) {
    if (kind == 0) {
      calendar_.SetRangeMode(FALSE, 0, TRUE);
      pickState_ = 3;
      // Leaving a repeat drops the range: 14 to 20 March becomes 14 March alone. Both dates turn
      // blue, as one pick now sets both.
      SetDates(startDate_, startDate_);
    } else {
      calendar_.SetRangeMode(TRUE, 0, TRUE);
      // A repeat needs two ends, so picking begins again with the start date.
      pickState_ = 1;
    }
  }
  for (CUSkinCheckBox& box : weekdays_) {
    // The weekdays matter to the weekly repeat alone. They are hidden for the other kinds, but
    // their ticks are not cleared here; ResetForm() does that.
    if (box.GetSafeHwnd() != 0) box.ShowWindow(kind == 2 ? SW_SHOW : SW_HIDE);
  }
  Invalidate(FALSE);
}

void CReserveConfRegistView::OnMeetingKind(UINT id) { ChooseMeetingKind(static_cast<int>(id - kFirstKindId)); }

void CReserveConfRegistView::ChooseMeetingKind(int kind) {
  if (kind < 0 || kind > 6) return;
  meetingKind_ = kind;
  // All seven buttons are set on each call, so exactly one is checked, even after a click on the
  // one already chosen.
  for (int i = 0; i < 7; ++i) kindButtons_[i].SetCheck(i == kind ? BST_CHECKED : BST_UNCHECKED);
  kindText_.ShowWindow(kind == kTypedMeetingKind ? SW_SHOW : SW_HIDE);
}

// ---- reset, mode, loading ----

void CReserveConfRegistView::SetDefaultTime() {
  // Proposes the next half hour by the server clock: 09:10 and 09:30 give 09:30, 09:31 gives
  // 10:00. A result of hour 20 or later, or before 7, becomes 07:00, so 19:31 and 06:20 both end
  // there. Start and end get the same time, and the user picks the end.
  const QTime now = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).time();
  int hour = now.hour();
  CString minute = QStringLiteral(u"30분");
  if (now.minute() > 30) {
    ++hour;
    minute = QStringLiteral(u"00분");
  }
  // Past 19:30 and before the first hour alike the list has no such hour.
  if (hour >= kLastHour || hour < kFirstHour) {
    hour = kFirstHour;
    minute = QStringLiteral(u"00분");
  }
  startHourText_ = endHourText_ = hourItems_[hour - kFirstHour];
  startMinuteText_ = endMinuteText_ = minute;
}

void CReserveConfRegistView::ResetForm() {
  organizers_.RemoveAllUsers();
  attendees_.RemoveAllUsers();
  calendar_.SetDate(GetCurrentServerTime());
  const CString today = TodayKey();
  // The repeat kind is reset before the dates, because it copies the old start date over the end;
  // today's date then replaces both. The chosen room, the mode and reservationId_ are not reset by
  // this method.
  SetRepeatKind(0);
  calendar_.SetSelection(today, CString());
  SetDates(today, today);
  ChooseMeetingKind(0);
  for (CUSkinCheckBox& box : weekdays_) box.SetCheck(BST_UNCHECKED);
  for (CUSkinCheckBox& box : reminders_) box.SetCheck(BST_UNCHECKED);
  registerMe_.SetCheck(BST_UNCHECKED);
  includeMe_.SetCheck(BST_UNCHECKED);
  subject_.SetText(CString());
  kindText_.SetText(CString());
  SetDefaultTime();
  timeChecked_ = false;
  Invalidate(FALSE);
}

void CReserveConfRegistView::SetMode(int mode) {
  mode_ = mode;
  title_ = mode == 1 ? QStringLiteral(u"회의실 예약 수정") : QStringLiteral(u"회의실 예약 등록");
  SetTitleText(title_);
  submit_.SetText(mode == 1 ? QStringLiteral(u"수정") : QStringLiteral(u"등록"));
  // A new booking must not carry the id of one edited earlier. LoadReservation() stores an id in
  // mode 1 alone, so the mode has to be set before a record is loaded.
  if (mode != 1) reservationId_.clear();
  Invalidate(FALSE);
}

void CReserveConfRegistView::LoadReservation(const RESERVE_CONF_PARAM& record) {
  // The form should have been reset before this: people are added to those already in the boxes,
  // and a one-day record does not set the repeat kind back. A room id that is not known leaves the
  // room as it was.
  SelectRoomById(record.roomId);
  subject_.SetText(record.subject);
  if (!record.meetingKind.isEmpty()) {
    // A text that is not a number reads as 0, the first kind; a number above 6 is ignored by
    // ChooseMeetingKind().
    const int kind = record.meetingKind.toInt();
    ChooseMeetingKind(kind);
    // The typed text belongs to the last kind in the list, number 6 when there are seven.
    if (kind + 1 == kinds_.size()) kindText_.SetText(record.meetingKindText);
  }
  const int reminders = record.options.toInt();
  for (int i = 0; i < 4; ++i) reminders_[i].SetCheck((reminders & (1 << i)) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CString start = record.start;
  CString end = record.end;
  // These times, if present, replace the record's own start and end and describe the whole series.
  // "202503100900|5/202503281000" gives a start on 10 March at 09:00 with weekday bits 5 and an
  // end on 28 March at 10:00.
  const QStringList times = record.originalTimes.split(u'/');
  // Splitting an empty text still returns one empty part, so without the first test a missing
  // value would wipe out the record's start.
  if (!record.originalTimes.isEmpty() && times.size() >= 1) start = times[0];
  if (times.size() >= 2) end = times[1];
  const QStringList parts = start.split(u'|');
  start = parts[0];
  if (parts.size() >= 2) {
    SetRepeatKind(2);
    // Monday is bit 0, so 5 ticks Monday and Wednesday. The presence of the "|" part is what makes
    // the booking weekly; without it, differing days mean a daily repeat.
    const int bits = parts[1].toInt();
    for (int i = 0; i < 5; ++i) weekdays_[i].SetCheck((bits & (1 << i)) != 0 ? BST_CHECKED : BST_UNCHECKED);
  } else if (!end.isEmpty() && end.left(8) != start.left(8)) {
    SetRepeatKind(1);
  }
  // Twelve digits are needed for an hour and a minute: "202503101430" gives "14시" and "30분". A
  // shorter key leaves the time already in the form.
  if (start.size() >= 12) {
    startHourText_ = start.mid(8, 2) + QStringLiteral(u"시");
    startMinuteText_ = start.mid(10, 2) + QStringLiteral(u"분");
  }
  if (end.size() >= 12) {
    endHourText_ = end.mid(8, 2) + QStringLiteral(u"시");
    endMinuteText_ = end.mid(10, 2) + QStringLiteral(u"분");
  }
  // The selection comes after the repeat kind, which switches the calendar between single days and
  // ranges.
  calendar_.SetSelection(start, end);
  if (start.size() >= 8) SetDates(start, end.size() >= 8 ? end : start);
  // Persons come as id and name parted by a backslash, with commas between them. An entry without
  // a backslash or with nothing before it has no usable id and is skipped.
  const auto addUsers = [](CReserveUserBox& box, const CString& persons) {
    for (const CString& item : persons.split(u',')) {
      const qsizetype slash = item.indexOf(u'\\');
      if (slash >= 1) box.AddUser(item.left(slash), item.mid(slash + 1));
    }
  };
  addUsers(organizers_, record.organizers);
  addUsers(attendees_, record.attendees);
  SyncMeChecks();
  // The id is kept only when editing. A record loaded to be copied leaves it empty, so it does not
  // pass for a change to the original booking.
  reservationId_ = mode_ == 1 ? record.reservationId : CString();
  Invalidate(FALSE);
}

// ---- the person boxes ----

void CReserveConfRegistView::ToggleMe(CReserveUserBox& box) {
  const CString me = GetMyUserId();
  // The box's content decides, not the check mark: one's own id is removed if it is there and
  // added if not, and the mark is then set from the result.
  if (box.HasUser(me)) box.RemoveUser(me);
  else box.AddUser(me, GetMyName() + u' ' + GetMyPosition());
  SyncMeChecks();
}

// "나를 등록" and "나를 포함" follow whether one's own id is in their box.
void CReserveConfRegistView::SyncMeChecks() {
  const CString me = GetMyUserId();
  registerMe_.SetCheck(organizers_.HasUser(me) ? BST_CHECKED : BST_UNCHECKED);
  includeMe_.SetCheck(attendees_.HasUser(me) ? BST_CHECKED : BST_UNCHECKED);
}

// A drop or a menu's removal: the "me" boxes follow what the boxes now hold.
LRESULT CReserveConfRegistView::OnUsersDropped(WPARAM wParam, LPARAM) {
  // The posted text is not needed, but it must still be taken, because taking it is what releases
  // it.
  qv::TakePosted<CString>(wParam);
  organizers_.UpdateListVisibility();
  attendees_.UpdateListVisibility();
  SyncMeChecks();
  return 0;
}

LRESULT CReserveConfRegistView::OnUserRowSelected(WPARAM wParam, LPARAM lParam) {
  // Choosing a person in the attendee list makes that person the organizer. The window handle in
  // lParam tells the lists apart, so selections in other lists do nothing here.
  if (attendees_.List().GetSafeHwnd() == 0 || static_cast<HWND>(lParam) != attendees_.List().m_hWnd) return 0;
  CString id, name, kind;
  attendees_.List().GetMemberTexts(static_cast<int>(wParam), &id, &name, &kind);
  if (kind != QStringLiteral("0") || id.isEmpty()) return 0;
  // The previous organizers are removed first, so the chosen attendee replaces them.
  organizers_.RemoveAllUsers();
  organizers_.AddUser(id, name);
  SyncMeChecks();
  return 0;
}

// ---- the commands ----

CString CReserveConfRegistView::TimeKey(UINT hourId, UINT minuteId) const {
  // "09시" and "30분" become "0930", the hour and minute in the same form as in the date keys.
  return Digits(ShownText(hourId), u'시') + Digits(ShownText(minuteId), u'분');
}

ReserveFormValues CReserveConfRegistView::CurrentValues() const {
  // The time check and the submission both start from this snapshot, so the checks before sending
  // and the command itself see the same values. A new field of the form has to be added here to
  // reach either of them.
  ReserveFormValues v;
  v.roomId = selectedRoom_.roomId;
  v.bookable = selectedRoom_.bookable;
  v.roomText = shownRoom_;
  v.startDate = startDate_;
  v.endDate = endDate_;
  v.startTime = TimeKey(kStartHourId, kStartMinuteId);
  v.endTime = TimeKey(kEndHourId, kEndMinuteId);
  v.repeatKind = repeatKind_;
  // The reverse of LoadReservation(): Monday, Wednesday and Friday give 1 + 4 + 16 = 21. The ticks
  // are read whatever the repeat kind is, and repeatKind_ goes along with them.
  for (int i = 0; i < 5; ++i) v.weekdayBits |= weekdays_[i].GetCheck() == BST_CHECKED ? 1 << i : 0;
  for (int i = 0; i < 4; ++i) v.reminderBits |= reminders_[i].GetCheck() == BST_CHECKED ? 1 << i : 0;
  v.subject = subject_.GetText();
  v.meetingKind = meetingKind_;
  v.kindText = kindText_.GetText();
  organizers_.Users(&v.organizerIds, &v.organizerNames);
  attendees_.Users(&v.attendeeIds, &v.attendeeNames);
  v.myId = GetMyUserId();
  v.myName = GetMyName();
  v.mode = mode_;
  v.reservationId = reservationId_;
  v.timeChecked = timeChecked_;
  return v;
}

void CReserveConfRegistView::OnCheckTime() {
  const ReserveFormValues values = CurrentValues();
  if (!CanCheckTime(values)) {
    ShowAlertBox(QStringLiteral(u"회의실을 선택해주세요."), GetSafeHwnd());
    return;
  }
  CStringArray lines;
  if (!SendTlsCommandText(lines, BuildCheckTimeCommand(values)) || lines.isEmpty()) {
    // A failed exchange or an empty answer proves nothing about the room, so an earlier successful
    // check no longer counts either.
    timeChecked_ = false;
    ShowAlertBox(QString::fromUtf16(kUnreachableText), GetSafeHwnd());
    return;
  }
  const ReserveAnswer answer = ReadCheckTimeAnswer(lines[0]);
  // The answer has three outcomes: 1 marks the time as checked, 0 withdraws that, and a negative
  // value leaves the state as it was.
  if (answer.timeChecked >= 0) timeChecked_ = answer.timeChecked == 1;
  ShowAlertBox(answer.text, GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd());
}

void CReserveConfRegistView::Submit() {
  const ReserveFormValues values = CurrentValues();
  // The first reason against sending is shown and ends the attempt, before the setting is stored
  // or the server is asked.
  if (const CString refusal = FirstSubmitRefusal(values); !refusal.isEmpty()) {
    ShowAlertBox(refusal, GetSafeHwnd());
    return;
  }
  // The room is remembered before sending, so the setting changes even if the server then refuses.
  // Unticked, the box stores an empty id, and SelectLastRoom() does nothing next time.
  CDBEmulator::GetInstance().SetConfigValue(QString::fromUtf16(kLastRoomSetting),
                                            remember_.GetCheck() == BST_CHECKED ? values.roomId : CString());
  CStringArray lines;
  if (!SendTlsCommandText(lines, BuildReserveCommand(values)) || lines.isEmpty()) {
    ShowAlertBox(QString::fromUtf16(kUnreachableText), GetSafeHwnd());
    return;
  }
  // Success and refusal are both just shown as text; this method neither closes nor clears the
  // form.
  ShowAlertBox(ReadReserveAnswer(lines[0]).text, GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd());
}

// ---- the title bar ----

void CReserveConfRegistView::OnMinimize() {
  // The view is a child window, so minimizing and closing are passed to the frame that holds it.
  if (CWnd* frame = GetParent(); frame != nullptr) frame->ShowWindow(SW_MINIMIZE);
}

void CReserveConfRegistView::OnCloseCommand() {
  // The close is posted and not sent, so this button handler has returned before the frame starts
  // to take down the view and its buttons.
  if (CWnd* frame = GetParent(); frame != nullptr) frame->PostMessage(WM_CLOSE, 0, 0);
}
