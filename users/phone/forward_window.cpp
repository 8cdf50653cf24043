#include "users/phone/forward_window.h"

#include "common/settings_reader.h"
#include "common/alert_box.h"
#include "common/secondary_windows.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/url_template.h"
#include "common/user_folders.h"
#include "common/window_kinds.h"
#include "net/call_thread.h"
#include "net/http_request_flags.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "users/phone/phone_dialog_face.h"

namespace {
void MakeButton(CUSkinButton& button, CUSkinView* parent, const char16_t* text, UINT id) {
  MakePhoneDialogButton(button, parent, text, id, 14);
}

bool FeatureOn() { return Switches().supportForwardCall.load() != 0; }
}  // namespace

BEGIN_MESSAGE_MAP(CForwardView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(1000, 1102, &CForwardView::OnCommandId)
  ON_MESSAGE(UM_FORWARDING_ANSWER, &CForwardView::OnForwardingAnswer)
END_MESSAGE_MAP()

CUSkinButton& CForwardView::Button(UINT id) {
  switch (id) {
    case kTitleClose: return titleCloseButton_;
    case kForward: return forwardButton_;
    case kCancel: return cancelButton_;
    default: return closeButton_;
  }
}

int CForwardView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = CGdiMgr::GetInstance().GetSizedFont(18, FALSE, FALSE, CString(), 1);
  MakeButton(closeButton_, this, u"닫기", kClose);
  MakePhoneDialogCloseButton(titleCloseButton_, this, kTitleClose);
  caption_.CreateLabel(CRect(0, 0, 0, 0), this, 0xFFFFFFFF, 0xFF333333, 15, 0, FALSE, CString());
  caption_.SetText(QStringLiteral(u"착신 전환"));
  caption_.ShowWindow(SW_SHOW);
  MakePhoneNumberEdit(number_, this, kNumber, 15, CString());
  MakeButton(forwardButton_, this, u"전환", kForward);
  MakeButton(cancelButton_, this, u"해제", kCancel);
  storedNumber_ = ReadConfigTable("FORWARD_CALL_NUMBER");
  if (!storedNumber_.isEmpty()) number_.SetText(storedNumber_);
  ShowState(ReadConfigTable("USE_FORWARD_CALL") == QLatin1String("Y"));
  return 0;
}

void CForwardView::ShowState(bool on) {
  forwarding_ = on ? 1 : 0;
  forwardButton_.EnableWindow(on ? FALSE : TRUE);
  cancelButton_.EnableWindow(on ? TRUE : FALSE);
}

void CForwardView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (titleCloseButton_.GetSafeHwnd() == 0) return;
  titleCloseButton_.MoveWindow(cx - 27, 8, 17, 17);
  closeButton_.MoveWindow(cx / 2 + 60, cy - 40, 65, 26);
  caption_.MoveWindow(28, 50, 100, 26);
  number_.MoveWindow(128, 50, cx - 166, 26);
  forwardButton_.MoveWindow(cx / 2 - 133, cy - 40, 65, 26);
  cancelButton_.MoveWindow(cx / 2 - 63, cy - 40, 65, 26);
}

void CForwardView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  DrawPhoneDialogTitle(graphics, titleFont_, QStringLiteral(u"착신 전환"), client.Width());
}

void CForwardView::OnCommandId(UINT id) {
  switch (id) {
    case kTitleClose:
    case kClose: GetParent()->PostMessage(WM_CLOSE, 0, 0); break;
    case kForward: OnForward(); break;
    case kCancel: OnCancelForward(); break;
    default: break;
  }
}

void CForwardView::OnForward() {
  if (!FeatureOn()) return;
  const CString typed = number_.GetText();
  if (typed.trimmed().isEmpty()) {
    ShowAlertBox(QStringLiteral(u"번호를 입력하세요"), GetSafeHwnd());
    return;
  }
  WriteConfigTable("FORWARD_CALL_NUMBER", typed);
  if (forwarding_ == 0) SendForwarding(typed, true);
}

void CForwardView::OnCancelForward() {
  if (!FeatureOn()) return;
  WriteConfigTable("FORWARD_CALL_NUMBER", number_.GetText());
  if (forwarding_ == 1) SendForwarding(CString(), false);
  else ShowState(false);  // nothing to cancel: only the buttons change
}

// The service's 200 alone changes the state; the buttons wait for it.
void CForwardView::SendForwarding(const CString& number, bool turnOn) {
  CString url = ReadConfigTable("FORWARDING_URL");
  if (url.isEmpty()) return;
  ReplacePlaceholder(url, "<USER_ID>", GetMyUserId());
  ReplacePlaceholder(url, "<TODEVICE>", number);
  const int question = url.indexOf(QLatin1Char('?'));
  const UrlTemplateAddress address =
      SplitUrlTemplateAddress(question < 0 ? url + QLatin1Char('?') : url, true);
  CCallThread call;
  call.host = address.host;
  call.port = address.port;
  call.path = address.path;
  call.body = address.body;
  call.requestFlags = address.secure ? kRequestFlagSecure : 0;
  call.owner = GetSafeHwnd();
  call.resultMessage = UM_FORWARDING_ANSWER;
  waiting_ = true;
  askedOn_ = turnOn;
  forwardButton_.EnableWindow(FALSE);
  cancelButton_.EnableWindow(FALSE);
  call.Start();
}

LRESULT CForwardView::OnForwardingAnswer(WPARAM wParam, LPARAM) {
  waiting_ = false;
  if (wParam == 200) {
    WriteConfigTable("USE_FORWARD_CALL", askedOn_ ? "Y" : "N");
    ShowState(askedOn_);
    return 0;
  }
  ShowState(forwarding_ != 0);
  ShowAlertBox(QStringLiteral(u"착신 전환 요청을 처리하지 못했습니다."), GetSafeHwnd());
  return 0;
}

// ---- the frame ----

BEGIN_MESSAGE_MAP(CForwardWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CForwardWindow::Open(const CRect& rect) { return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr); }

int CForwardWindow::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(WINDOW_KIND_FORWARD);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), 0, FALSE)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CForwardWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

void InstallForwardWindowCreator() {
  SetSecondaryWindowCreator(SecondaryWindow::Forward, [](const SecondaryWindowRequest& request) -> CWnd* {
    auto* window = new CForwardWindow();
    if (!window->Open(request.rect)) return nullptr;
    return window;
  });
}
