// The views of the later create-conference dialogs: their boxes, checks and sends.
#include <QDateTime>

#include "common/alert_box.h"
#include "common/conference_messages.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "conference/rooms/cfrc_parser.h"
#include "conference/rooms/conference_site_switches.h"
#include "conference/rooms/create_conference_window3.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHintBlue = RGB(0x00, 0x78, 0xC8);
// A request has no separate value for "무제한": the second generation sends this number as the room's
// limit.
constexpr int kUnlimitedMembers = 1000;

CUFont* DialogFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// The later boxes' one style: white, black text of 16, a frame on all four sides.
void MakeBox(CUSkinEdit2& box, CWnd* parent, UINT id, bool digits, bool password, const CString& hint) {
  // The box starts without a size; Layout gives it its place.
  box.Create(WS_CHILD | WS_VISIBLE | (digits ? ES_NUMBER : 0), CRect(0, 0, 0, 0), parent, id);
  box.CreateEdit(kWhite, RGB(0, 0, 0), CString(), 16, 0, password ? TRUE : FALSE, 255, 1, FALSE, kWhite, FALSE);
  box.m_borderSides = 15;
  box.m_borderColours[0] = RGB(0xDE, 0xDE, 0xDE);
  box.m_borderColours[1] = RGB(0x00, 0x70, 0xC0);
  box.m_borderColours[2] = RGB(0x88, 0x88, 0x88);
  box.m_borderColours[3] = RGB(0xF5, 0x08, 0x5A);
  box.SetLeftMargin(digits ? 5 : 10);
  box.SetRightMargin(10);
  box.SetHint(hint, RGB(0x88, 0x88, 0x88), RGB(0xDE, 0xDE, 0xDE));
}

int Number(const CString& text) { return ConferenceNumber(text); }

// The limit of a per-user setting; an empty one is 30.
CString ConfiguredLimit(const char* key) {
  // Returned as text because the third generation's CheckInput both compares it as a number and
  // puts it into the notice.
  const CString value = CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key));
  return value.isEmpty() ? QStringLiteral("30") : value;
}

void DrawLeftText(CDC* dc, const CString& text, int left, int top, int right, int bottom) {
  CRect box(left, top, right, bottom);
  dc->DrawText(text, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// ---- the second generation (and the third's shared body) ----

CCreateConferenceView2::CCreateConferenceView2() : CCreateConferenceView2(2) {}
// The number is fixed before any control is made, because CreateControls, Choose and DrawContent
// branch on it.
CCreateConferenceView2::CCreateConferenceView2(int generation) : generation_(generation) {}

BOOL CCreateConferenceView2::Create(const RECT& rect, CWnd* parent, COLORREF backColour) {
  return CUSkinView::CreateView(rect, parent, backColour, 0, TRUE);
}

// Makes the controls both generations share, without places, which Layout sets. The third
// generation's CreateControls runs this first, then adds its period box and sets the starting
// checks itself.
int CCreateConferenceView2::CreateControls() {
  labelFont_ = DialogFont(16, FW_BOLD);
  unitFont_ = DialogFont(16, FW_NORMAL);
  MakeBox(title_, this, kTitleBox, false, false, QStringLiteral(u"제목 입력"));
  title_.SetLimitText(kTitleLimit);
  title_.SetCounterStyle(14, 14, RGB(0x00, 0x75, 0xCB), RGB(0, 0, 0));
  MakeBox(limit_, this, kLimitBox, true, false, CString());
  // Up to 9999 can be typed in the second generation and 999 in the third, where CheckInput also
  // holds the number to a configured maximum.
  limit_.SetLimitText(generation_ == 2 ? 4 : 3);
  SetImeNativeMode(this);
  const COLORREF buttonText =
      generation_ == 2 ? qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour : kWhite;
  done_.Create(Text("ST_COMPLETE", u"완료"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kDone);
  done_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), kWhite, buttonText, 16, TRUE);
  cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCancel);
  cancel_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), kWhite, buttonText, 16, TRUE);
  const bool third = generation_ == 3;
  // The entries hold references, so the loop below creates the view's own members. In the third
  // generation the first two boxes are only markers in front of the limit and the period, hence
  // the same caption.
  const struct {
    CUSkinCheckBox& box;
    UINT id;
    const char16_t* caption;
  } radios[] = {{limited_, kLimited, third ? u"최대" : u"제한"},
                {unlimited_, kUnlimited, third ? u"최대" : u"무제한"},
                {public_, kPublic, u"공개"},
                {private_, kPrivate, u"비공개"}};
  for (const auto& radio : radios) {
    radio.box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), this, radio.id);
    radio.box.SetSkin(GetSkinImagePath("form_radiobtn15.png"), QString::fromUtf16(radio.caption),
                      static_cast<int>(radio.id), kWhite, 16, RGB(0x33, 0x33, 0x33));
  }
  MakeBox(password_, this, kPasswordBox, false, true, QStringLiteral(u"비밀번호"));
  password_.SetLimitText(kPasswordLimit);
  password_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 10);
  password_.SetViewButtonImage(GetSkinImagePath("login_btn_view_inactive.png"), 14);
  password_.ShowWindow(SW_HIDE);
  hint_.CreateLabel(CRect(0, 0, 0, 0), this, Gdiplus::Color::MakeARGB(255, 255, 255, 255),
                    Gdiplus::Color::MakeARGB(255, GetRValue(kHintBlue), GetGValue(kHintBlue), GetBValue(kHintBlue)),
                    16, 0, FALSE, CString());
  hint_.SetText(QStringLiteral(u"● 비밀번호를 입력하지 않을 경우 초대로만 입장이 가능합니다."));
  hint_.ShowWindow(SW_HIDE);
  // Choose empties the limit box and may show or hide the password box and its hint, so it can run
  // only after all of these exist. The third generation's start depends on whether it makes or
  // changes a room.
  if (!third) {
    Choose(kUnlimited);
    Choose(kPublic);
  }
  return 0;
}

bool CCreateConferenceView2::IsChecked(UINT command) const {
  const CUSkinCheckBox* boxes[] = {&limited_, &unlimited_, &public_, &private_};
  // The array below is indexed by command id, so the four ids must follow one another in the order
  // limited, unlimited, public, private. Another command would index outside it and counts as
  // unchecked.
  if (command < kLimited || command > kPrivate) return false;
  return const_cast<CUSkinCheckBox*>(boxes[command - kLimited])->GetCheck() == BST_CHECKED;
}

void CCreateConferenceView2::ShowPassword(bool shown) {
  password_.ShowWindow(shown ? SW_SHOW : SW_HIDE);
  hint_.ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// Checks one box of a pair and clears its partner, for clicks and for the starting state alike.
// The limit pair and the privacy pair do not affect each other.
void CCreateConferenceView2::Choose(UINT command) {
  const bool third = generation_ == 3;
  switch (command) {
    case kLimited:
    case kUnlimited:
      // A limit and a period are both required in the third generation, so a click on either
      // marker only checks it again.
      if (third) {  // the two "최대" markers stay checked
        (command == kLimited ? limited_ : unlimited_).SetCheck(BST_CHECKED);
        return;
      }
      limited_.SetCheck(command == kLimited ? BST_CHECKED : BST_UNCHECKED);
      unlimited_.SetCheck(command == kUnlimited ? BST_CHECKED : BST_UNCHECKED);
      // No old number is left beside "무제한". Should the clearing raise UM_EDIT_CHANGED,
      // WindowProc's test for a non-empty box keeps it from choosing "제한" again.
      if (command == kUnlimited) limit_.SetText(CString());
      return;
    case kPublic:
    case kPrivate:
      public_.SetCheck(command == kPublic ? BST_CHECKED : BST_UNCHECKED);
      private_.SetCheck(command == kPrivate ? BST_CHECKED : BST_UNCHECKED);
      // The third generation offers a password on every site, the second only where the site
      // switch is on; elsewhere the box and its hint stay hidden as created.
      if (third || ConferencePasswordEnabled()) ShowPassword(command == kPrivate);
      return;
    default:
      return;
  }
}

void CCreateConferenceView2::Layout(int cx, int cy) {
  // A size can arrive before the controls have been made.
  if (done_.GetSafeHwnd() == 0) return;
  const int half = cx >> 1;
  title_.MoveWindow(20, 72, cx - 40, 30);
  limited_.MoveWindow(20, 156, 50, 25);
  limit_.MoveWindow(70, 153, 40, 30);
  unlimited_.MoveWindow(155, 156, 100, 25);
  public_.MoveWindow(20, 229, 100, 25);
  private_.MoveWindow(155, 229, 70, 25);
  // Where the second generation has no passwords the box keeps its empty rectangle. The third
  // generation places it in its own Layout whatever the switch says.
  if (ConferencePasswordEnabled()) password_.MoveWindow(240, 229, 120, 25);
  hint_.MoveWindow(20, 259, cx - 50, 25);
  const int w = done_.GetImageWidth(), h = done_.GetImageHeight();
  // The buttons take the size of their picture and stand on either side of the middle. With a
  // width of 400 and a picture 90 wide, this one covers 107 to 197 and the cancel button starts at
  // 202, both ending 20 pixels above the bottom.
  done_.MoveWindow(half - w - 3, cy - h - 20, w, h);
  cancel_.MoveWindow(half + 2, cy - h - 20, w, h);
}

void CCreateConferenceView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  DrawTitleBar(dc, graphics);
  // The labels move with the height of the title bar, while the units further down use fixed
  // heights like the boxes in Layout. A change of the title height therefore shifts the labels
  // against the boxes.
  const int t = GetTitleHeight();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CFont* previous = dc->SelectObject(labelFont_);
  DrawLeftText(dc, Text("ST_CONFERENCE_ROOM_TITLE", u"회의실 제목"), 20, t + 20, width + 20, t + 40);
  DrawLeftText(dc, QStringLiteral(u"참여자 수"), 20, t + 101, width + 20, t + 121);
  const int publicTop = generation_ == 3 ? t + 176 : t + 182;
  if (generation_ == 3) DrawLeftText(dc, QStringLiteral(u"유지 기간"), 180, t + 101, width + 20, t + 121);
  DrawLeftText(dc, Text("ST_CONFERENCE_ROOM_SELECT_PUBLIC", u"공개 여부"), 20, publicTop, width + 20, publicTop + 20);
  dc->SelectObject(unitFont_);
  // The units follow the boxes' places in Layout: the limit box ends at 110 and its unit starts at
  // 120; the third generation's period box ends at 270 and its unit starts at 280.
  DrawLeftText(dc, QStringLiteral(u"명"), 120, 162, 160, 183);
  if (generation_ == 3) DrawLeftText(dc, QStringLiteral(u"일"), 280, 162, 320, 183);
  // The caller's font goes back into the device context, which is used further after this call.
  dc->SelectObject(previous);
}

// Returns false so that a check can refuse in a single return statement. The request keeps the
// address of a member of this view, so it must not outlive the view; OnOK holds it as a local.
bool CCreateConferenceView2::Refuse(const CString& text, CUSkinEdit2& box, ConferenceRoomRequest& request) {
  request.notice = text;
  request.noticeBox = &box;
  return false;
}

// Fills the request from the boxes or refuses with a notice, and sends nothing itself. Only the
// title and, unless "무제한" is checked, the limit are required; the third generation has its own,
// stricter version.
bool CCreateConferenceView2::CheckInput(ConferenceRoomRequest& request) {
  const CString title = title_.GetText();
  // The replacement turns the notice into "대화방 제목을 입력하세요".
  if (title.isEmpty())
    return Refuse(QStringLiteral(u"회의실 제목을 입력하세요").replace(QStringLiteral(u"회의실"), QStringLiteral(u"대화방")),
                  title_, request);
  const bool unlimited = IsChecked(kUnlimited);
  if (!unlimited && limit_.GetText().isEmpty()) return Refuse(QStringLiteral(u"최대 사용자 수를 입력하세요"), limit_, request);
  // The form decides what is sent: the password is stored in the request in both cases, but
  // SendRequest leaves it out of a kPlain one.
  request.form = ConferencePasswordEnabled() ? ConferenceRoomRequest::kWithPassword : ConferenceRoomRequest::kPlain;
  // The id is made here rather than by the server, a new one for each request that passes the
  // checks above.
  request.roomId = NewConferenceRoomId();
  request.title = title;
  // A typed 0 is raised to 1 instead of being refused, unlike in the third generation.
  request.memberLimit = unlimited ? kUnlimitedMembers : std::max(Number(limit_.GetText()), 1);
  request.secret = !IsChecked(kPublic);
  // The box's text as it is, also for a public room (the box only hides).
  request.password = password_.GetText();
  return true;
}

// Sends the one command that belongs to the request's form and ignores the fields that form does
// not use. Both generations come through here, and kWithPeriod and kChange are set only by the
// third.
void CCreateConferenceView2::SendRequest(const ConferenceRoomRequest& request) {
  CProcessor& processor = CProcessor::GetInstance();
  switch (request.form) {
    case ConferenceRoomRequest::kPlain:
      processor.SendCfrcCreate(request.roomId, request.title, request.content, request.memberLimit, request.secret);
      break;
    case ConferenceRoomRequest::kWithPassword:
      processor.SendCfrcCreateWithPassword(request.roomId, request.title, request.content, request.memberLimit,
                                           request.secret, request.password);
      break;
    case ConferenceRoomRequest::kWithPeriod:
      processor.SendCfrcCreateWithPeriod(request.roomId, request.title, request.content, request.memberLimit,
                                         request.secret, request.password, request.keepDays);
      break;
    case ConferenceRoomRequest::kChange:
      // A change carries neither privacy nor password. The keep period goes to the server as
      // typed, while the tab's row receives it as a number.
      processor.SendCfrcMod(request.roomId, request.title, request.memberLimit, request.keepDays);
      // The tab's row shows the new values at once.
      if (const HWND tab = RegisteredWindowHandle(RegisteredWindow::kConferenceTab))
        qv::PostOwned(tab, UM_SET_CONFERENCE_ROOM_INFO,
                      std::make_unique<CONFERENCE_ROOM_SETTINGS>(CONFERENCE_ROOM_SETTINGS{
                          request.roomId, request.title, request.memberLimit, Number(request.keepDays)}));
      break;
  }
}

// The first failing check ends it with its notice over the frame and the focus on its
// box; the dialog keeps what was typed. A success sends and closes.
void CCreateConferenceView2::OnOK() {
  ConferenceRoomRequest request;
  if (!CheckInput(request)) {
    ShowAlertBox(request.notice, GetParent() != nullptr ? GetParent()->GetSafeHwnd() : 0);
    if (request.noticeBox != nullptr) request.noticeBox->SetFocus();
    return;
  }
  SendRequest(request);
  // Closing comes last because it can end this view; nothing of the view is used after it.
  CloseFrame();
}

void CCreateConferenceView2::PrepareTitleBar() {
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), QStringLiteral("pop_btn_top_close.png"));
  SetTitleText(Text("ST_CREATE_CONFERENCE_TITLE", u"회의실 개설"));
  SetTitleFont(DialogFont(16, FW_BOLD));
}

LRESULT CCreateConferenceView2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCancel:
          CloseFrame();
          return 0;
        case kLimited:
        case kUnlimited:
        case kPublic:
        case kPrivate:
          // The clicked box is not relied on to clear its partner; Choose sets the state of both.
          Choose(LOWORD(wParam));
          return 0;
        case kDone:
          OnOK();
          return 0;
        default:
          break;
      }
      break;
    case UM_EDIT_CHANGED: {
      auto* box = reinterpret_cast<CUSkinEdit2*>(wParam);
      if (box == &title_) Invalidate();
      // The first digit typed into the empty limit box chooses "제한".
      if (generation_ == 2 && box == &limit_ && lParam == 1 && !limit_.GetText().isEmpty()) Choose(kLimited);
      return 0;
    }
    // Enter in a box works like a click on the done button, with the same checks.
    case UM_EDIT_ENTER:
      OnOK();
      return 0;
    default:
      break;
  }
  return CRoomFormView::WindowProc(message, wParam, lParam);
}

// ---- the third generation ----

CCreateConferenceView3::CCreateConferenceView3() : CCreateConferenceView2(3) {}

// Makes the dialog for a new room when the id is empty, and for changing that room otherwise. The
// id is stored before the window is made because CreateControls reads it to tell the two apart.
BOOL CCreateConferenceView3::Create(const RECT& rect, CWnd* parent, COLORREF backColour, const CString& roomId) {
  roomId_ = roomId;
  return CCreateConferenceView2::Create(rect, parent, backColour);
}

int CCreateConferenceView3::CreateControls() {
  // The shared controls come first, since the starting state set below checks and fills them.
  CCreateConferenceView2::CreateControls();
  MakeBox(period_, this, kPeriodBox, true, false, CString());
  // Up to 9999 days can be typed; CheckInput then holds the number to CFRC_MAX_DAY.
  period_.SetLimitText(4);
  if (roomId_.isEmpty()) {
    Choose(kLimited);
    Choose(kUnlimited);
    Choose(kPublic);
  } else {
    FillFromTab();
  }
  return 0;
}

// Lets the shared layout place everything, then moves what differs: the second column starts at
// 180 instead of 155, in line with the period's label.
void CCreateConferenceView3::Layout(int cx, int cy) {
  CCreateConferenceView2::Layout(cx, cy);
  // The shared part makes its controls before the period box exists, so a size arriving in between
  // stops here.
  if (period_.GetSafeHwnd() == 0) return;
  unlimited_.MoveWindow(180, 156, 50, 25);
  period_.MoveWindow(230, 153, 40, 30);
  private_.MoveWindow(180, 229, 70, 25);
  password_.MoveWindow(250, 229, 120, 25);
}

// The room's row as the tab lists it; without one the dialog closes silently.
void CCreateConferenceView3::FillFromTab() {
  // The tab writes its answer into this local through the address in wParam, which works because
  // the message is sent and not posted: the answer is complete when the call returns. The room id
  // travels along as an object handed over to the tab.
  CONFERENCE_ROOM_INFO info;
  if (const HWND tab = RegisteredWindowHandle(RegisteredWindow::kConferenceTab))
    qv::SendOwnedInLParam(tab, UM_GET_CONFERENCE_ROOM_INFO, reinterpret_cast<WPARAM>(&info),
                          std::make_unique<CString>(roomId_));
  if (!info.found) {
    CloseFrame();
    return;
  }
  limited_.SetCheck(BST_CHECKED);
  limit_.SetTextScrollEnd(info.memberLimit);
  // Kept for CheckInput, which counts a changed period from the creation day.
  createTime_ = info.createTime;
  unlimited_.SetCheck(BST_CHECKED);
  period_.SetTextScrollEnd(info.period);
  const bool secret = info.secret == QLatin1String("Y");
  public_.SetCheck(secret ? BST_UNCHECKED : BST_CHECKED);
  private_.SetCheck(secret ? BST_CHECKED : BST_UNCHECKED);
  // A public room's password box stays empty and hidden.
  if (secret) password_.SetTextScrollEnd(info.password);
  ShowPassword(secret);
  title_.SetTextScrollEnd(info.title);
  // The privacy of an existing room is not changed.
  public_.EnableWindow(FALSE);
  private_.EnableWindow(FALSE);
  password_.SetNotifyOnClick(FALSE);
}

// The period ends with the last second of the creation day plus the given days. A room created on
// the 10th and kept for 7 days lasts through 23:59:59 on the 17th and is over at midnight; the
// hour of creation plays no part.
bool CCreateConferenceView3::IsKeepPeriodOver(const CString& createTimeKey, int days, std::int64_t serverTime) {
  const QDate day = QDate::fromString(createTimeKey.left(8), QStringLiteral("yyyyMMdd"));
  // A key without a readable date counts as not over, so it does not block a change.
  if (createTimeKey.size() < 8 || !day.isValid()) return false;
  const QDateTime end = QDateTime(day, QTime(23, 59, 59)).addSecs(static_cast<qint64>(days) * 24 * 3600);
  return serverTime > end.toSecsSinceEpoch();
}

// Checks for empty boxes and values below 1 first and only then reads the configured maximums, and
// the first failure decides the notice and the box that gets the focus. A new room and a change
// pass the same checks, and a change has to pass one more.
bool CCreateConferenceView3::CheckInput(ConferenceRoomRequest& request) {
  const CString title = title_.GetText();
  if (title.isEmpty()) return Refuse(QStringLiteral(u"회의실 제목을 입력하세요"), title_, request);
  if (limit_.GetText().isEmpty()) return Refuse(QStringLiteral(u"최대 사용자 수를 입력하세요"), limit_, request);
  const int users = Number(limit_.GetText());
  if (users < 1) return Refuse(QStringLiteral(u"1명 이상을 입력하세요"), limit_, request);
  if (period_.GetText().isEmpty()) return Refuse(QStringLiteral(u"최대 유지 기간을 입력하세요"), period_, request);
  const int days = Number(period_.GetText());
  if (days < 1) return Refuse(QStringLiteral(u"1일 이상을 입력하세요"), period_, request);
  const CString maxUsers = ConfiguredLimit("CFRC_MAX_USERS");
  // The maximum itself is allowed: with the default of 30, 30 users pass and 31 are refused.
  if (users > Number(maxUsers)) return Refuse(QStringLiteral(u"최대 사용자는 %1명입니다.").arg(maxUsers), limit_, request);
  const CString maxDays = ConfiguredLimit("CFRC_MAX_DAY");
  if (days > Number(maxDays)) return Refuse(QStringLiteral(u"최대 유지기간은 %1일입니다.").arg(maxDays), period_, request);
  request.title = title;
  request.memberLimit = users;
  request.keepDays = period_.GetText();  // as typed
  if (roomId_.isEmpty()) {
    request.form = ConferenceRoomRequest::kWithPeriod;
    request.roomId = NewConferenceRoomId();
    // Privacy and password are read only for a new room, as a change does not send them.
    request.secret = !IsChecked(kPublic);
    request.password = password_.GetText();
    return true;
  }
  // The days count from the creation, not from today: a room created 20 days ago cannot be changed
  // to 10 days, as it would already be over. The server's time is used, so the PC's clock setting
  // does not decide.
  if (IsKeepPeriodOver(createTime_, days, GetCurrentServerTime()))
    return Refuse(QStringLiteral(u"유지기간을 확인해주세요."), period_, request);
  request.form = ConferenceRoomRequest::kChange;
  // The room keeps its id, by which the server and the tab's row find it.
  request.roomId = roomId_;
  return true;
}
