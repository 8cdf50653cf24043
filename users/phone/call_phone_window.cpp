#include "users/phone/call_phone_window.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "common/window_kinds.h"
#include "net/current_call.h"
#include "net/phone_actions.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/close_on_escape.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"
#include "users/phone/phone_dialog_face.h"

namespace {
constexpr int kTitleBand = kPhoneDialogTitleBand;

void MakeBottomButton(CUSkinButton& button, CUSkinView* parent, const char16_t* text, UINT id) {
  MakePhoneDialogButton(button, parent, text, id, 15);
}

bool CallActive() { return IsUcSwitchOn() && GetCurrentCall().state != 0; }
}  // namespace

CString DialCallingNumber(const CString& officePiece, bool subString) {
  if (!subString) return officePiece;
  if (!officePiece.contains(QLatin1Char('/'))) return officePiece.right(4);
  const CStringArray parts = officePiece.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return parts.isEmpty() ? CString() : parts.first().right(4);
}

BEGIN_MESSAGE_MAP(CCallPhoneView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(1000, 1102, &CCallPhoneView::OnCommandId)
  ON_MESSAGE(UM_EDIT_ENTER, &CCallPhoneView::OnEditEnter)
END_MESSAGE_MAP()

CUSkinButton& CCallPhoneView::Button(UINT id) {
  switch (id) {
    case kTitleClose: return titleCloseButton_;
    case kCall: return callButton_;
    case kHangUp: return hangUpButton_;
    default: return closeButton_;
  }
}

int CCallPhoneView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = CGdiMgr::GetInstance().GetSizedFont(16, FALSE, TRUE, CString(), 1);
  MakeBottomButton(closeButton_, this, u"닫기", kClose);
  MakePhoneDialogCloseButton(titleCloseButton_, this, kTitleClose);
  MakePhoneNumberEdit(number_, this, kNumber, 16, QStringLiteral(u"외부 전화걸기는 전화번호 입력 후 엔터"));
  number_.SetLeftMargin(10);
  number_.SetRightMargin(10);
  MakeBottomButton(callButton_, this, u"걸기", kCall);
  MakeBottomButton(hangUpButton_, this, u"끊기", kHangUp);
  number_.SetFocus();
  number_.SetSel(0, -1);
  return 0;
}

void CCallPhoneView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (titleCloseButton_.GetSafeHwnd() == 0) return;
  titleCloseButton_.MoveWindow(cx - 27, 8, 17, 17);
  number_.MoveWindow(38, 55, cx - 76, 26);
  // The four-letter button's frame is 65 px wide in the skins this layout was made
  // for; a wider frame of another skin is drawn at that width so the row fits.
  const auto place = [cy](CUSkinButton& b, int x) {
    const int width = std::min(b.GetImageWidth(), 65);
    b.MoveWindow(x, cy - 40, width, b.GetImageHeight());
    return x + width + 10;
  };
  int x = cx / 4 - 30;
  x = place(callButton_, x);
  x = place(hangUpButton_, x);
  place(closeButton_, x);
}

void CCallPhoneView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  Gdiplus::Pen line(Gdiplus::Color(0xFFDBDBDB), 1);
  graphics->DrawLine(&line, 0, kTitleBand, client.Width(), kTitleBand);
  DrawPhoneDialogTitle(graphics, titleFont_, Text("ST_CALL_PHONE_TITLE", u"전화걸기"), client.Width());
}

void CCallPhoneView::Alert(const CString& text) { ShowAlertBox(text, GetSafeHwnd()); }

void CCallPhoneView::OnCommandId(UINT id) {
  switch (id) {
    case kTitleClose:
    case kClose: GetParent()->PostMessage(WM_CLOSE, 0, 0); break;
    case kCall: OnCall(); break;
    case kHangUp: OnHangUp(); break;
    default: break;
  }
}

LRESULT CCallPhoneView::OnEditEnter(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&number_)) OnCall();
  return 0;
}

void CCallPhoneView::OnCall() {
  const CString called = number_.GetText();
  if (called.isEmpty()) {
    Alert(QStringLiteral(u"전화번호를 입력해주세요."));
    number_.SetFocus();
    return;
  }
  if (CallActive()) {
    Alert(QStringLiteral(u"통화 중입니다."));
    return;
  }
  const User* own = CDBEmulator::GetInstance().FindUser(GetMyUserId());
  if (own == nullptr) {
    Alert(QStringLiteral(u"사용자 정보를 불러올 수 없습니다."));
    return;
  }
  CString calling;
  const CStringArray pieces = own->info.split(QLatin1Char('#'));
  if (pieces.size() > 3) {
    if (pieces[3].isEmpty()) {
      Alert(Text("ST_UN_MESSAGE", u"내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다."));
      return;
    }
    calling = DialCallingNumber(pieces[3], ReadSetting("CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Client.ini", "N") ==
                                               QLatin1String("Y"));
  }
  MakePhoneCall(called, calling, true);
}

void CCallPhoneView::OnHangUp() {
  if (GetCurrentCall().state != 0) ClearCallConnection();
  else Alert(QStringLiteral(u"지금은 통화중이 아닙니다."));
}

// ---- the frame ----

BEGIN_MESSAGE_MAP(CCallPhoneWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CCallPhoneWindow::Open(CWnd* parent) {
  CRect around(0, 0, 0, 0);
  if (parent != nullptr) parent->GetWindowRect(&around);
  const int left = around.left + (around.Width() - kWidth) / 2;
  const int top = around.top + (around.Height() - kHeight) / 2;
  const CRect rect(left, top, left + kWidth, top + kHeight);
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, parent);
}

int CCallPhoneWindow::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(WINDOW_KIND_CALL_PHONE);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), 0, FALSE)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CCallPhoneWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

BOOL CCallPhoneWindow::PreTranslateMessage(MSG* msg) { return PreTranslateCloseOnEscape(this, msg); }

HWND OpenCallPhoneWindow() {
  if (IOpenFrame* open = FindCallPhoneWindow()) {
    ::ShowWindow(open->GetFrameHwnd(), SW_RESTORE);
    ::SetForegroundWindow(open->GetFrameHwnd());
    return open->GetFrameHwnd();
  }
  auto* window = new CCallPhoneWindow();
  if (!window->Open(CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd()))) return 0;  // deletes itself
  window->ShowWindow(SW_SHOW);
  window->KeepInWorkArea();
  return window->m_hWnd;
}
