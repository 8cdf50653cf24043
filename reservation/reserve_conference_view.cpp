/*
 * Builds the reservation window's pane, buttons and five pages, and switches between the pages.
 * View buttons and posted messages end in ShowView, a search in OnSearch; both record the move in
 * previous_ and current_, from which DrawContent colours the buttons and draws the bar. Rooms are
 * read from the resource page, and OnResourcesLoaded hands them to the day and status pages.
 * Booking requests from a button, a message or WM_COPYDATA go through PrepareForm, which makes or
 * resets the one form, and end in ShowForm. The form has no parent window, so OnDestroy must close
 * it.
 */
#include "reservation/reserve_conference_view.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/user_folders.h"
#include "common/debug_log.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "platform/draw/memory_dc.h"
#include "platform/draw/region.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr COLORREF kPaneBorder = RGB(101, 101, 105);
constexpr COLORREF kButtonsLine = RGB(228, 228, 228);
constexpr COLORREF kChosen = RGB(0, 120, 200);
const char16_t kFace[] = u"나눔스퀘어_ac";
constexpr int kMinuteMs = 60 * 1000;

// The bars under the view buttons, fitted to the 1030-pixel window.
constexpr int kBarLeft[4] = {283, 465, 663, 867};
// Entry k belongs to view k + 1. The view is 1028 wide inside the frame's one-pixel edges, so
// LayOut makes each button 204 wide; the first spans 211 to 415 with its centre at 313, which is
// also the middle of 283 to 343. These values do not follow a resize, so a change to the window
// width or to LayOut needs new ones.
constexpr int kBarRight[4] = {343, 569, 780, 983};

// In view order: caption i labels the button that opens view i + 1.
const char16_t* const kViewCaptions[4] = {u"내 회의", u"일별 예약 현황", u"회의실 예약 현황", u"회의실 자원 확인"};

const char16_t* const kMeetingKinds[] = {u"업무지시/정보공유", u"이슈토의/의사결정", u"아이디어 도출", u"상담",
                                         u"교육",           u"면접",           u"직접입력"};

constexpr int kClockSize = 28;
constexpr int kClockWidth = 210;  // the left pane's whole width
// ClockFontSize measures with this same pattern, so a longer pattern may lead to a smaller font.
const CString kClockPattern = QStringLiteral("[MONTH].[DAY]([WEEK]) [AMPM] [HOUR]:[MINUTE]");

// The clock's widest texts: two-digit month, day, hour and minute, each weekday, either
// half of the day.
CStringArray WidestClockTexts() {
  CStringArray texts;
  // Seven days in a row meet each weekday once; with the two hours that makes 14 texts to measure.
  for (int day = 24; day <= 30; ++day) {
    for (int hour : {0, 13}) {
      const QDateTime at(QDate(2026, 12, day), QTime(hour, 0));
      texts << ExpandDateTemplate(at.toSecsSinceEpoch(), kClockPattern, 0, 1);
    }
  }
  return texts;
}

int DrawnWidth(CUFont* font, const CStringArray& texts) {
  CImageDC dc(4, 4);
  Gdiplus::Graphics graphics(&dc);
  int widest = 0;
  for (const CString& text : texts) {
    Gdiplus::RectF bounds;
    graphics.MeasureString(text, -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
    widest = std::max(widest, static_cast<int>(std::ceil(bounds.Width)));
  }
  return widest;
}

// Lato 28 runs a few pixels past the pane here, its Hangul falling back to a face wider
// than the original's: the clock takes the largest size up to 28 whose widest text the
// pane holds, so the time is never cut.
int ClockFontSize() {
  const CStringArray texts = WidestClockTexts();
  int size = kClockSize;
  // Sizes 28 down to 13 are tried. If none of them fits, the loop ends at 12, which is used
  // without being measured.
  for (; size > 12; --size) {
    CUFont* font = CGdiMgr::GetInstance().GetFont(size, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32,
                                                  QStringLiteral("Lato"));
    // A font that cannot be had counts as one that does not fit, and the next smaller size is
    // tried.
    if (font != nullptr && font->GetGdiPlusFont() != nullptr && DrawnWidth(font, texts) <= kClockWidth) break;
  }
  return size;
}

bool RoundedCorners() { return qv::SiteProfile().Get(&SiteProfileValues::roundCorners) != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(ReserveConferenceView, CNaviTabView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_COMMAND(ReserveConferenceView::kNewReservationId, &ReserveConferenceView::OnNewReservation)
  ON_COMMAND_RANGE(ReserveConferenceView::kFirstViewButtonId, ReserveConferenceView::kFirstViewButtonId + 3,
                   &ReserveConferenceView::OnViewButton)
  ON_MESSAGE(UM_RESERVE_SHOW_VIEW, &ReserveConferenceView::OnShowViewMessage)
  ON_MESSAGE(UM_RESERVE_SHOW_ROOM, &ReserveConferenceView::OnShowRoomMessage)
  ON_MESSAGE(UM_RESERVE_OPEN_FORM, &ReserveConferenceView::OnOpenForm)
  ON_MESSAGE(UM_RESERVE_SEARCH, &ReserveConferenceView::OnSearch)
  ON_MESSAGE(UM_CALENDAR_PICKED, &ReserveConferenceView::OnCalendarPicked)
  ON_MESSAGE(UM_RESOURCES_LOADED, &ReserveConferenceView::OnResourcesLoaded)
  ON_WM_COPYDATA()
END_MESSAGE_MAP()

ReserveConferenceView::ReserveConferenceView() {
  for (const char16_t* kind : kMeetingKinds) meetingKinds_ << QString::fromUtf16(kind);
}

// The window is destroyed here, while the pages and controls still exist and messages still reach
// this class's handlers. Left to a base destructor, WM_DESTROY would no longer arrive at OnDestroy
// and the form would not be closed.
ReserveConferenceView::~ReserveConferenceView() { DestroyWindow(); }

CString ReserveConferenceView::FormatClockText() {
  return ExpandDateTemplate(GetCurrentServerTime(), kClockPattern, 0, 1);
}

int ReserveConferenceView::OnCreate(LPCREATESTRUCT cs) {
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_MINIMIZE | TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(QStringLiteral("btn_top_min.png"), CString(), CString(), QStringLiteral("btn_top_close.png"));
  SetFirstIconName(QStringLiteral("img_toplogo.png"));
  SetTitleImageName(QStringLiteral("img_title_bg.png"));
  SetTitleHeight(qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0 ? 31 : 34);
  // Returning -1 from here makes the creation of the window fail, before any child has been made.
  if (CNaviTabView::OnCreate(cs) == -1) return -1;
  // The label is as wide as the pane that ClockFontSize measured against; keep both on
  // kClockWidth.
  clock_.CreateLabel(CRect(0, 0, kClockWidth, 30), this, 0xFFFFFFFF, 0xFF000000, ClockFontSize(), 1, FALSE,
                     QStringLiteral("Lato"));
  clock_.SetText(FormatClockText());
  CreatePages();
  CreateCalendar();
  CreateButtons();
  CreateSearchBox();
  myMeetings_.List().SetMeetingKinds(meetingKinds_);
  search_.List().SetMeetingKinds(meetingKinds_);
  return 0;
}

void ReserveConferenceView::CreatePages() {
  // The pages are created together with empty rectangles, and LayOut gives them their place. Page
  // 1 starts visible to match the initial value of current_.
  for (int index = 1; index <= kViewCount; ++index) {
    // The cast is unchecked, so whatever Page returns for 1 to kViewCount must derive from
    // CUSkinView.
    auto* page = static_cast<CUSkinView*>(Page(index));
    page->CreateView(CRect(), this, RGB(255, 255, 255), 0, FALSE);
    page->ShowWindow(index == 1 ? SW_SHOW : SW_HIDE);
  }
}

void ReserveConferenceView::CreateCalendar() {
  const CString face = QString::fromUtf16(kFace);
  calendar_.CreateView(CRect(0, 0, 191, 250), this, RGB(255, 255, 255), 0, FALSE);
  calendar_.SetHeaderStyle(191, 31, 3, QStringLiteral("Lato"), 34, RGB(34, 34, 34), RGB(255, 255, 255),
                           RGB(255, 255, 255), 0);
  calendar_.SetTitleFormat(QStringLiteral("[YEAR].[MONTH]"));
  calendar_.CreateMonthButtons(QStringLiteral("conference_btn_calendar_previous.png"),
                               QStringLiteral("conference_btn_calendar_next.png"), 1, 0);
  calendar_.SetWeekdayNames(face, 17, FALSE, 1, RGB(34, 34, 34), RGB(0, 120, 200), RGB(205, 73, 34), 4);
  calendar_.SetDayCellStyle(QStringLiteral("Lato"), 16, 10, 3);
  calendar_.SetTodayColors(RGB(204, 204, 204));
  calendar_.SetSelectedColors(kChosen, RGB(255, 255, 255));
  calendar_.CreateDropDownButton(QStringLiteral("[MONTH]"), 0, 16, 0);
  // The calendar opens on the server's date, the same source the clock uses, rather than on the
  // date of this PC.
  calendar_.SetDate(GetCurrentServerTime());
  calendar_.ShowWindow(SW_SHOW);
}

void ReserveConferenceView::CreateButtons() {
  const CString face = QString::fromUtf16(kFace);
  newReservation_.Create(QStringLiteral(u"회의실예약"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 190, 35), this,
                         kNewReservationId);
  newReservation_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), RGB(255, 255, 255), 20, TRUE,
                          CString(), TRUE, face);
  for (int i = 0; i < 4; ++i) {
    // The ids run on from kFirstViewButtonId in view order. OnViewButton and the command range in
    // the message map both depend on that.
    viewButtons_[i].Create(QString::fromUtf16(kViewCaptions[i]), WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 42), this,
                           kFirstViewButtonId + static_cast<UINT>(i));
    viewButtons_[i].SetSkin(CString(), RGB(255, 255, 255), RGB(0, 0, 0), 22, FALSE, CString(), FALSE, face);
  }
}

void ReserveConferenceView::CreateSearchBox() {
  searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 191, 35), this, kSearchBoxId);
  searchBox_.CreateEditWithImages(GetSkinImagePath("call_formtype_input_normal.png"),
                                  GetSkinImagePath("call_formtype_input_active.png"), CString(), RGB(255, 255, 255),
                                  RGB(0, 0, 0), QString::fromUtf16(kFace), 18, 0, FALSE, 255, 1, FALSE, RGB(255, 255, 255));
  searchBox_.SetHint(QStringLiteral(u"이름, 주제, 장소 입력"), RGB(136, 136, 136), RGB(222, 222, 222));
  searchBox_.SetLeftMargin(15);
  searchBox_.SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 8);
  searchBox_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 5);
}

// The one place that ties a view index to its page. The loops over 1 to kViewCount use the result
// without a null test, so raising kViewCount needs a new case here; ShowView can be given other
// indexes and does test it.
CWnd* ReserveConferenceView::Page(int index) {
  switch (index) {
    case 1: return &myMeetings_;
    case 2: return &daily_;
    case 3: return &status_;
    case 4: return &resources_;
    case 5: return &search_;
    default: return nullptr;
  }
}

// ---- layout and painting ----

void ReserveConferenceView::OnSize(UINT type, int cx, int cy) {
  if (RoundedCorners()) {
    CRgn region;
    region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    SetWindowRgn(&region, TRUE);
  }
  CNaviTabView::OnSize(type, cx, cy);
  LayOut(cx, cy);
}

// Columns 0 to 209 are the left pane, 210 is the dividing line and the rest starts at 211;
// DrawContent uses the same numbers. Heights count from the title bar: with a title of 34, the
// view buttons run from 36 to 78 and the pages start at 82. Each handle is tested because a size
// message can arrive before the children exist.
void ReserveConferenceView::LayOut(int cx, int cy) {
  const int t = GetTitleHeight();
  bool allButtons = true;
  for (CUSkinButton& button : viewButtons_) allButtons = allButtons && button.GetSafeHwnd() != 0;
  if (allButtons) {
    // The division drops the remainder: a width of 1028 gives 817 / 4 = 204, so the last button
    // ends at 1027 and one pixel stays free.
    const int q = (cx - 211) / 4;
    for (int k = 0; k < 4; ++k) viewButtons_[k].MoveWindow(211 + k * q, t + 2, q, 42);
  }
  if (newReservation_.GetSafeHwnd() != 0) newReservation_.MoveWindow(10, t + 11, 190, 35);
  for (int index = 1; index <= kViewCount; ++index) {
    CWnd* page = Page(index);
    // A window smaller than the pane and title would give negative sizes; they are held at 0.
    if (page->GetSafeHwnd() != 0) page->MoveWindow(211, t + 48, std::max(cx - 211, 0), std::max(cy - (t + 48), 0));
  }
  if (clock_.GetSafeHwnd() != 0) clock_.MoveWindow(0, t + 79, kClockWidth, 30);
  if (calendar_.GetSafeHwnd() != 0) calendar_.MoveWindow(9, t + 132, 191, 250);
  if (searchBox_.GetSafeHwnd() != 0) searchBox_.MoveWindow(9, t + 395, 191, 35);
}

void ReserveConferenceView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const int t = GetTitleHeight();
  // The pens belong to the shared CGdiMgr, so they are not deleted here, and the pen selected
  // before is put back at the end.
  CPen* previous = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kPaneBorder));
  dc->MoveTo(210, t + 1);
  dc->LineTo(210, client.bottom);
  dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kButtonsLine));
  dc->MoveTo(211, t + 46);
  dc->LineTo(client.right, t + 46);
  dc->SelectObject(previous);
  // The old button is blackened before the new one is coloured. When the same view is chosen
  // twice, previous_ and current_ are equal, and the reverse order would leave the chosen button
  // black. View 5 has no button, so after a search from view 2 button 2 turns black and no bar is
  // drawn.
  if (previous_ >= 1 && previous_ <= 4) viewButtons_[previous_ - 1].SetTextColor(RGB(0, 0, 0));
  if (current_ >= 1 && current_ <= 4) {
    viewButtons_[current_ - 1].SetTextColor(kChosen);
    // The bar fills rows t + 44 to t + 46, so its last row covers the grey line drawn above at t +
    // 46; it has to be painted after that line.
    const CRect bar(kBarLeft[current_ - 1], t + 44, kBarRight[current_ - 1], t + 47);
    dc->FillSolidRect(&bar, kChosen);
  }
}

// ---- the pages ----

void ReserveConferenceView::HideAllPages() {
  for (int index = 1; index <= kViewCount; ++index) {
    if (CWnd* page = Page(index); page->GetSafeHwnd() != 0) page->ShowWindow(SW_HIDE);
  }
}

void ReserveConferenceView::ShowView(int index, const CString& roomId) {
  // Choosing the current view again refreshes it in place without hiding it first.
  if (index != current_) HideAllPages();
  if (index == 1) myMeetings_.SelectToday();
  if (index == 2) daily_.Refresh();
  if (index == 3) {
    // The room id matters to views 3 and 4 alone. Without one, view 3 refreshes and view 4 keeps
    // its selection; the other views ignore it.
    if (!roomId.isEmpty()) status_.SelectRoomById(roomId);
    else status_.Refresh();
  }
  if (index == 4) {
    if (!roomId.isEmpty()) resources_.SelectRoomById(roomId);
    resources_.FocusList();
  }
  if (index == 5) {
    // The text is taken from the box as it stands, even when empty; the test for empty text is in
    // OnSearch.
    search_.SetSearchText(searchBox_.GetText());
    search_.StartSearch();
  }
  if (CWnd* page = Page(index); page != nullptr && page->GetSafeHwnd() != 0) page->ShowWindow(SW_SHOW);
  // Both are set even when the index has not changed, which makes them equal. The repaint is
  // needed because DrawContent is what moves the bar and the button colours.
  previous_ = current_;
  current_ = index;
  Invalidate(FALSE);
}

// Id 1008, for example, is 1008 - 1006 + 1 = view 3.
void ReserveConferenceView::OnViewButton(UINT id) { ShowView(static_cast<int>(id - kFirstViewButtonId) + 1, CString()); }

void ReserveConferenceView::OnNewReservation() { OpenReservationForm(CString(), 0); }

LRESULT ReserveConferenceView::OnShowViewMessage(WPARAM wParam, LPARAM) {
  ShowView(static_cast<int>(wParam), CString());
  return 0;
}

LRESULT ReserveConferenceView::OnShowRoomMessage(WPARAM wParam, LPARAM lParam) {
  // The sender's string becomes this handler's to free, so a message must be taken just once. It
  // must carry a string in every case, an empty one meaning no particular room. lParam is the view
  // index.
  std::unique_ptr<CString> roomId = qv::TakePosted<CString>(wParam);
  ShowView(static_cast<int>(lParam), *roomId);
  return 0;
}

LRESULT ReserveConferenceView::OnOpenForm(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CString> roomId = qv::TakePosted<CString>(wParam);
  // Here lParam is the form's mode, not a view index as in OnShowRoomMessage.
  OpenReservationForm(*roomId, static_cast<int>(lParam));
  return 0;
}

LRESULT ReserveConferenceView::OnSearch(WPARAM wParam, LPARAM) {
  // The box identifies itself by the address of its object, not by its window handle or control
  // id; messages from another sender are ignored.
  if (wParam != reinterpret_cast<WPARAM>(&searchBox_)) return 0;
  if (searchBox_.GetText().isEmpty()) {
    ShowAlertBox(QStringLiteral(u"검색어를 입력하세요"), GetSafeHwnd());
    return 0;
  }
  // Takes the same steps as ShowView(5, ...), but after the empty text has been turned away. A
  // repeated search leaves the results page visible while the new one starts.
  search_.SetSearchText(searchBox_.GetText());
  if (current_ != 5) HideAllPages();
  search_.StartSearch();
  search_.ShowWindow(SW_SHOW);
  previous_ = current_;
  current_ = 5;
  Invalidate(FALSE);
  return 0;
}

// The day (the start of a range) goes to the day page alone.
LRESULT ReserveConferenceView::OnCalendarPicked(WPARAM wParam, LPARAM) {
  // A message without dates is ignored. The day page takes the date even while hidden, and the
  // visible page does not change.
  if (const std::unique_ptr<PickedDates> dates = qv::TakePosted<PickedDates>(wParam)) daily_.SetDate(dates->start);
  return 0;
}

LRESULT ReserveConferenceView::OnResourcesLoaded(WPARAM, LPARAM) {
  // Both pages receive the rooms before either is told that they are loaded, so neither handler
  // runs while the other page still has the old map.
  daily_.CopyResourceMap(resources_.Resources());
  status_.CopyResourceMap(resources_.Resources());
  daily_.OnResourcesLoaded(resources_.Resources().Locations());
  status_.OnResourcesLoaded(resources_.Resources().Locations());
  return 0;
}

// A record of this process only: its texts are the sender's until the call returns.
BOOL ReserveConferenceView::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  // A missing block, another size or an unknown code is answered with FALSE before the record is
  // read.
  if (data == nullptr || data->cbData != sizeof(RESERVE_CONF_TEXTS) || data->lpData == nullptr ||
      (data->dwData != RESERVE_COPYDATA_EDIT && data->dwData != RESERVE_COPYDATA_NEW))
    return FALSE;
  lastRecord_ = ReserveParamOf(*static_cast<const RESERVE_CONF_TEXTS*>(data->lpData));
  // The edit code opens the form in mode 1, the new code in mode 0, with the record's details in
  // both cases.
  OpenReservationFormWithRecord(lastRecord_, data->dwData == RESERVE_COPYDATA_EDIT ? 1 : 0);
  return TRUE;
}

void ReserveConferenceView::MovePopups(int dx, int dy) {
  // The frame calls this on every move, including any that come before the lists have windows,
  // hence the handle tests. The pop-ups belong to the lists of pages 1 and 5; the other pages have
  // nothing to move.
  if (current_ == 1 && myMeetings_.List().GetSafeHwnd() != 0) myMeetings_.List().MovePopups(dx, dy);
  if (current_ == 5 && search_.List().GetSafeHwnd() != 0) search_.List().MovePopups(dx, dy);
}

void ReserveConferenceView::CloseAllPopups() {
  // Unlike MovePopups, this does not look at current_, so pop-ups of the list that is not showing
  // close as well.
  if (myMeetings_.List().GetSafeHwnd() != 0) myMeetings_.List().CloseAllPopups();
  if (search_.List().GetSafeHwnd() != 0) search_.List().CloseAllPopups();
}

// ---- the booking form ----

// The form copies the rooms and the kinds once, when it is made.
CReserveConfRegistView* ReserveConferenceView::PrepareForm() {
  if (form_ != nullptr && ::IsWindow(form_->m_hWnd)) {
    // A form that was merely hidden still holds its last input, so it is cleared before it is used
    // again.
    form_->View().ResetForm();
    return &form_->View();
  }
  auto* form = new CReserveConfRegistWindow();
  form->View().SetMeetingKinds(meetingKinds_);
  const CRect start(0, 0, CReserveConfRegistWindow::kWidth, CReserveConfRegistWindow::kHeight);
  if (!form->CreateFrame(&start, FALSE, TRUE, FRAME_NORMAL, nullptr)) {
    delete form;
    return nullptr;
  }
  // form_ is set only after the frame exists, so after a failed creation the next request tries
  // again.
  form_ = form;
  form_->View().SetResources(resources_.Resources());
  form_->View().SetLocations(resources_.Resources().Locations());
  return &form_->View();
}

// Needs form_ to be set, so PrepareForm must have succeeded first. The place is worked out anew
// each time, as this window may have moved since: with this view at (101, 201) and 1028 wide, the
// form goes to left 101 + 56 = 157 and top 200.
void ReserveConferenceView::ShowForm() {
  CRect owner;
  GetWindowRect(&owner);
  const CRect place = ReserveFormRect(owner);
  form_->MoveWindowSnappedRect(&place);
  form_->ShowWindow(SW_SHOW);
  form_->SetForegroundWindow();
}

void ReserveConferenceView::OpenReservationForm(const CString& roomId, int mode) {
  CReserveConfRegistView* form = PrepareForm();
  if (form == nullptr) return;
  // The form has just been made or reset, so a room has to be chosen on every opening, even when
  // the caller names none.
  if (roomId.isEmpty()) form->SelectLastRoom();
  else form->SelectRoomById(roomId);
  form->SetMode(mode);
  ShowForm();
}

void ReserveConferenceView::OpenReservationFormWithRecord(const RESERVE_CONF_PARAM& record, int mode) {
  // OnCopyData passes lastRecord_ itself, which the next record overwrites; the copy keeps this
  // call on one record from start to end.
  const RESERVE_CONF_PARAM copy = record;
  CReserveConfRegistView* form = PrepareForm();
  if (form == nullptr) return;
  form->SetMode(mode);
  // Three cases: without a room the remembered one is chosen and the other details are dropped;
  // with a room but no organizers only the room is taken over; with both the whole booking is
  // loaded.
  if (copy.roomId.isEmpty()) form->SelectLastRoom();
  else if (copy.organizers.isEmpty()) form->SelectRoomById(copy.roomId);
  else form->LoadReservation(copy);
  ShowForm();
}

void ReserveConferenceView::OnDestroy() {
  if (form_ != nullptr && ::IsWindow(form_->m_hWnd)) {
    // The flag must come before WM_CLOSE, or the form's OnClose would just hide it and the frame
    // would outlive this window. SendMessage returns after the close has been handled, and form_
    // is then cleared because the frame deletes itself.
    form_->SetDestroyOnClose();
    form_->SendMessage(WM_CLOSE);
  }
  form_ = nullptr;
  CNaviTabView::OnDestroy();
}

// ---- the clock ----

void ReserveConferenceView::RefreshClockLabel() {
  // The frame's clock message can also lead here, so the label may not exist yet.
  if (clock_.GetSafeHwnd() != 0) clock_.SetText(FormatClockText());
}

// The server's time comes once per sign-in: while shown the clock follows the
// advancing server clock each minute.
void ReserveConferenceView::OnShowWindow(BOOL show, UINT status) {
  CNaviTabView::OnShowWindow(show, status);
  if (show) {
    // The text is brought up to date at once; otherwise the time from the last showing would stay
    // until the first tick.
    RefreshClockLabel();
    // Setting a timer again under the same id replaces it, so repeated showings do not add up to
    // several timers.
    SetTimer(kClockTimer, kMinuteMs, nullptr);
  } else {
    KillTimer(kClockTimer);
  }
}

void ReserveConferenceView::OnTimer(UINT_PTR id) {
  if (id == kClockTimer) RefreshClockLabel();
}
