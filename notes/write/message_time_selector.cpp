/*
 * Runs the pop-up in which a user picks a reserved sending time. CreatePicker places the window,
 * OnCreate builds the controls from the starting time, and from then on the combo texts and the
 * check box are the record of the choice. Handlers for the check box, the hour and minute lists
 * and the calendar work on those controls and build the outgoing hint or time from them. The owner
 * is kept as a window handle and hears of changes by message. OK, cancel and close all end in a
 * posted WM_CLOSE.
 */
#include "notes/write/message_time_selector.h"

#include "common/screen_geometry.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "notes/write/note_control_widths.h"
#include "notes/write/note_window_messages.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/list/date_picker.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {

constexpr COLORREF kBand = RGB(0xE1, 0xFF, 0xFF);  // ARGB 0xFFFFFFE1 as a COLORREF
constexpr int kTitleBottom = 34;

int PickerWidth() { return qv::SiteProfile().Get(&SiteProfileValues::reservedPickerWidth); }

}  // namespace

// The command range covers kClose, kReserveCheck, kOk and kCancel, so those ids must stay within
// it. The combos lie below it and report through UM_COMBO_SELECTED instead.
BEGIN_MESSAGE_MAP(CMessageTimeSelector, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_COMMAND_RANGE(1005, 1008, &CMessageTimeSelector::OnCommandId)
  ON_MESSAGE(UM_COMBO_SELECTED, &CMessageTimeSelector::OnComboSelected)
  ON_MESSAGE(UM_DATE_PICKED, &CMessageTimeSelector::OnDatePicked)
END_MESSAGE_MAP()

CMessageTimeSelector::CMessageTimeSelector(const CString& initialTime, int reserved)
    : initialTime_(initialTime), reserved_(reserved) {}

CMessageTimeSelector::~CMessageTimeSelector() = default;

// The window is created with this text and looked up by it, so both must go through this method.
CString CMessageTimeSelector::PickerTitle() {
  const CString name = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                              qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  return name + QStringLiteral(" Picker");
}

void CMessageTimeSelector::CloseOpenPickers() {
  if (const HWND open = ::FindWindow(CString(), PickerTitle())) ::PostMessage(open, WM_CLOSE, 0, 0);
}

BOOL CMessageTimeSelector::CreatePicker(CWnd* parent, CPoint point, CWnd* owner, const CString& initialTime) {
  owner_ = qv::SafeHwnd(owner != nullptr ? owner : parent);
  initialTime_ = initialTime;
  const int width = PickerWidth();
  CRect screen;
  GetTaskbarAwareScreenRect(&screen, false);
  int x = point.x;
  int y = point.y;
  // Moves the window back from the right and bottom edges. With screen.bottom at 1040, a y of 1000
  // would end at 1140, so it becomes 1040 - 140 = 900.
  if (x + width > screen.right) x = screen.right - width;
  if (y + kHeight > screen.bottom) y = screen.bottom - kHeight;
  const CString windowClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr);
  return CreateEx(0, windowClass, PickerTitle(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(x, y, x + width, y + kHeight), parent, 0);
}

void CMessageTimeSelector::CreateCombo(CUSkinComboBox& combo, UINT id) {
  combo.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id);
  combo.CreateCombo(GetSkinImagePath("form_select_half_yellow_normal.png"),
                    GetSkinImagePath("form_select_half_yellow_over.png"),
                    GetSkinImagePath("form_select_half_yellow_disable.png"), kBand, RGB(0x33, 0x33, 0x33), 15, 0,
                    CString(), RGB(0x99, 0x99, 0x99), 100, 1, kBand);
  combo.SetEditable(FALSE);
}

int CMessageTimeSelector::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  font_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
  reserveCheck_.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), this, kReserveCheck);
  reserveCheck_.SetSkin(GetSkinImagePath("form_checkbox.png"), QStringLiteral(u"쪽지를 아래 시간에 예약하여 전송합니다."),
                        static_cast<int>(kReserveCheck), kBand, 16, RGB(0, 0, 0));
  reserveCheck_.SetGdiText(true);  // drawn with the measure of its text
  // An empty starting time is replaced here, before the texts of the three combos are taken from
  // it.
  if (initialTime_.isEmpty()) initialTime_ = MakeTimeKey(18);
  const ReservedTimeTexts texts = ReservedTextsForTime(initialTime_);
  CreateCombo(dateCombo_, kDateCombo);
  dateCombo_.SetText(texts.date);
  hourItems_ = ReservedHourItems();
  CreateCombo(hourCombo_, kHourCombo);
  hourCombo_.SetItems(hourItems_);
  hourCombo_.SetText(texts.hour);
  minuteItems_ = ReservedMinuteItems();
  CreateCombo(minuteCombo_, kMinuteCombo);
  minuteCombo_.SetItems(minuteItems_);
  minuteCombo_.SetText(texts.minute);
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("btn_top_close.png"), kBand, RGB(0, 0, 0), 16, TRUE);
  okButton_.Create(CResourceMgr::GetInstance().GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
                   CRect(0, 0, 0, 0), this, kOk);
  okButton_.SetSkin(GetSkinImagePath("btn_msg1.png"), kBand, RGB(255, 255, 255), 16, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("btn_msg3.png"), kBand, RGB(0, 0, 0), 16, TRUE);
  // Drawn as measured, so the captions fit the widths laid out for them.
  okButton_.SetGdiText(true);
  cancelButton_.SetGdiText(true);
  // The check must be set first, as FollowCheckState reads it back from the control. Opening
  // reports nothing to the owner.
  if (reserved_ != 0) reserveCheck_.SetCheck(BST_CHECKED);
  FollowCheckState();
  return 0;
}

void CMessageTimeSelector::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (reserveCheck_.GetSafeHwnd() == 0) return;
  const int width = PickerWidth();
  reserveCheck_.MoveWindow(10, 45, cx - 20, 20);
  // The three combos share the row with 10 pixel gaps: for a width of 300 they span 10 to 130, 140
  // to 210 and 220 to 290.
  dateCombo_.MoveWindow(10, 75, width - 180, 22);
  hourCombo_.MoveWindow(width - 160, 75, 70, 22);
  minuteCombo_.MoveWindow(width - 80, 75, 70, 22);
  const int closeWidth = closeButton_.GetImageWidth();
  const int closeHeight = closeButton_.GetImageHeight();
  closeButton_.MoveWindow(cx - 5 - closeWidth, 17 - closeHeight / 2, closeWidth, closeHeight);
  // The buttons are placed from the right. With cx 300 and both 60 wide, cancel starts at 230 and
  // OK at 165, which leaves 5 pixels between them.
  const int cancelWidth = NoteButtonWidth(cancelButton_, 16);
  const int cancelHeight = cancelButton_.GetImageHeight();
  cancelButton_.MoveWindow(cx - 10 - cancelWidth, cy - 10 - cancelHeight, cancelWidth, cancelHeight);
  const int okWidth = NoteButtonWidth(okButton_, 16);
  const int okHeight = okButton_.GetImageHeight();
  okButton_.MoveWindow(cx - 10 - cancelWidth - 5 - okWidth, cy - 10 - okHeight, okWidth, okHeight);
}

// Claims the erase as done: OnPaint covers the whole client area, and an erase before it would
// flicker.
BOOL CMessageTimeSelector::OnEraseBkgnd(CDC*) { return TRUE; }

void CMessageTimeSelector::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC dc(&paint, &client);
  dc.FillSolidRect(&client, kBand);
  dc.FillSolidRect(CRect(0, kTitleBottom, client.Width(), kTitleBottom + 1), RGB(0xDB, 0xDB, 0xDB));
  const COLORREF border = RGB(0x66, 0x66, 0x66);
  dc.FillSolidRect(CRect(0, 0, client.Width(), 1), border);
  dc.FillSolidRect(CRect(0, client.Height() - 1, client.Width(), client.Height()), border);
  dc.FillSolidRect(CRect(0, 0, 1, client.Height()), border);
  dc.FillSolidRect(CRect(client.Width() - 1, 0, client.Width(), client.Height()), border);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  CFont* previous = font_ != nullptr ? dc.SelectObject(font_) : nullptr;
  CRect title(0, 0, client.Width(), kTitleBottom);
  dc.DrawText(QStringLiteral(u"예약 전송"), &title, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  if (previous != nullptr) dc.SelectObject(previous);
  dc.CopyToTarget();
}

bool CMessageTimeSelector::Checked() const { return reserveCheck_.GetCheck() == BST_CHECKED; }

ReservedTimeTexts CMessageTimeSelector::CurrentTexts() const {
  return ReservedTimeTexts{dateCombo_.GetText(), hourCombo_.GetText(), minuteCombo_.GetText()};
}

// While unchecked none of the three combos opens: hour and minute stop dropping here, and
// PreTranslateMessage opens the calendar only while checked. Their texts stay as they are and
// count again after the next check.
void CMessageTimeSelector::FollowCheckState() {
  const BOOL on = Checked() ? TRUE : FALSE;
  dateCombo_.SetDropOnClick(FALSE);  // the date opens the calendar instead of a list
  hourCombo_.SetDropOnClick(on);
  minuteCombo_.SetDropOnClick(on);
}

void CMessageTimeSelector::PostHint() {
  const CString text = Checked() ? ReservedDisplayText(CurrentTexts())
                                 : CResourceMgr::GetInstance().GetString("ST_CONTENT_HINT", QStringLiteral(u"내용을 입력해주세요"));
  qv::PostOwned(owner_, UM_NOTE_RESERVE_HINT, std::make_unique<CString>(text));
}

// The time goes out even when unchecked, with 0 as the flag, so the flag tells the owner whether
// it counts. This message is sent, so the owner has handled it when the call returns, ahead of the
// hint that callers posted just before.
void CMessageTimeSelector::SendTime() {
  if (!::IsWindow(owner_)) return;
  qv::SendOwned(owner_, UM_RESERVED_TIME, std::make_unique<CString>(ReservedResultText(CurrentTexts())), Checked() ? 1 : 0);
}

void CMessageTimeSelector::OnCommandId(UINT id) {
  switch (id) {
    case kReserveCheck:
      FollowCheckState();
      PostHint();
      SendTime();
      break;
    case kOk:
      PostHint();
      SendTime();
      // Posted so that the button's own handler finishes first: closing ends in PostNcDestroy,
      // which deletes this object and the button with it.
      PostMessage(WM_CLOSE);
      break;
    default:  // close and cancel report nothing
      PostMessage(WM_CLOSE);
      break;
  }
}

LRESULT CMessageTimeSelector::OnComboSelected(WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  const HWND combo = static_cast<HWND>(lParam);
  if (combo == hourCombo_.GetSafeHwnd() && index >= 0 && index < hourItems_.size())
    hourCombo_.SetText(hourItems_[index]);
  else if (combo == minuteCombo_.GetSafeHwnd() && index >= 0 && index < minuteItems_.size())
    minuteCombo_.SetText(minuteItems_[index]);
  else
    return 0;
  // A new hour or minute updates just the hint; the time itself is sent on the next OK, check box
  // click or picked date.
  if (Checked()) PostHint();
  return 0;
}

LRESULT CMessageTimeSelector::OnDatePicked(WPARAM wParam, LPARAM) {
  const CString date = qv::TakePostedValue<CString>(wParam);
  // Needs at least the eight digits of yyyymmdd. A shorter value leaves the date as it was, but
  // the hint and the time are still reported.
  if (date.size() >= 8) dateCombo_.SetText(ReservedDateText(date));
  PostHint();
  SendTime();
  return 0;
}

void CMessageTimeSelector::OpenCalendar() {
  CRect combo;
  dateCombo_.GetWindowRect(&combo);
  auto* calendar = new CUDatePicker();
  // The calendar opens in screen coordinates under the date combo. It is freed here only if Create
  // fails; on success no pointer to it is kept.
  if (!calendar->Create(this, combo.left, combo.bottom)) delete calendar;
}

BOOL CMessageTimeSelector::PreTranslateMessage(MSG* msg) {
  // Catches the click before the combo sees it and swallows it. While unchecked the click goes on
  // to the combo, whose list is switched off.
  if (msg->message == WM_LBUTTONDOWN && msg->hwnd == dateCombo_.GetSafeHwnd() && Checked()) {
    OpenCalendar();
    return TRUE;
  }
  // Escape is swallowed, so it neither closes the pop-up nor reaches a control.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}
