#include "ui/skin/lock_window.h"

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

BEGIN_MESSAGE_MAP(CLockWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_COMMAND(CLockWindow::kCancelButtonId, &CLockWindow::OnCancelButton)
  ON_MESSAGE(UM_CLOSE_LOCK_WINDOW, &CLockWindow::OnCloseRequest)
END_MESSAGE_MAP()

CLockWindow::CLockWindow(const CString& text, const CString& subText, COLORREF backColour, COLORREF textColour)
    : text_(text), subText_(subText), backColour_(backColour), textColour_(textColour) {}

CLockWindow::FadeStep CLockWindow::NextFadeStep(int opacity, bool fadingIn) {
  if (fadingIn) {
    const int next = opacity + 5;
    return {next, next >= kSteadyOpacity, false};
  }
  // The last step to nothing is not drawn: the overlay closes instead.
  if (opacity <= 5) return {opacity, true, true};
  return {opacity - 5, false, false};
}

BOOL CLockWindow::CreateOver(CWnd* owner) {
  if (owner == nullptr || owner->m_hWnd == 0) return FALSE;
  owner_ = owner->m_hWnd;
  const CString appName = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                                 qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  CRect rect;
  owner->GetWindowRect(&rect);
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
  return CreateEx(0, cls, appName + QStringLiteral(" Wait Window"), WS_POPUP, rect, owner, 0);
}

int CLockWindow::OnCreate(LPCREATESTRUCT) {
  ModifyStyleEx(0, WS_EX_LAYERED);
  ApplyOpacity();
  cancel_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, kCancelButtonId);
  cancel_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(51, 51, 51), 16, TRUE);
  SetTimer(kFadeTimer, kFadeIntervalMs);
  return 0;
}

void CLockWindow::ApplyOpacity() {
  SetLayeredWindowAttributes(0, static_cast<BYTE>(AlphaForOpacity(opacity_)), LWA_ALPHA);
}

void CLockWindow::AddClickableWindow(CWnd* window) {
  if (window == nullptr || window->m_hWnd == 0) return;
  for (HWND h : passThrough_) {
    if (h == window->m_hWnd) return;
  }
  passThrough_.push_back(window->m_hWnd);
}

void CLockWindow::FollowOwner() {
  CRect rect;
  if (!::GetWindowRect(owner_, &rect)) return;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CLockWindow::OnSize(UINT, int cx, int cy) {
  if (cancel_.m_hWnd == 0) return;
  const int width = cancel_.GetImageWidth() > 0 ? cancel_.GetImageWidth() : 60;
  const int height = cancel_.GetImageHeight() > 0 ? cancel_.GetImageHeight() : 30;
  cancel_.MoveWindow((cx - width) / 2, cy / 2 + 70, width, height);
}

void CLockWindow::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, backColour_);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(textColour_);
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  CUFont* font = CGdiMgr::GetInstance().GetFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 32, face);
  const int half = client.Height() / 2;
  CRect first(client.left, half + 10, client.right, half + 30);
  CRect second(client.left, half + 40, client.right, half + 60);
  CFont* old = dc.SelectObject(static_cast<CFont*>(font));
  dc.DrawText(text_, &first, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.DrawText(subText_, &second, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SelectObject(old);
}

HWND CLockWindow::PassThroughButtonAt(CPoint clientPoint) const {
  HWND found = 0;
  for (HWND button : passThrough_) {
    if (!::IsWindow(button) || !::IsWindowVisible(button)) continue;
    CRect r;
    ::GetWindowRect(button, &r);
    CRect local = r;
    const_cast<CLockWindow*>(this)->ScreenToClient(&local);
    if (local.PtInRect(clientPoint)) found = button;
  }
  return found;
}

void CLockWindow::OnLButtonDown(UINT, CPoint point) {
  pressed_ = PassThroughButtonAt(point);
  if (pressed_ == 0 && ::IsWindow(target_)) {
    ::PostMessage(target_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  }
}

void CLockWindow::OnLButtonUp(UINT, CPoint point) {
  const HWND released = PassThroughButtonAt(point);
  if (released != 0 && released == pressed_ && ::IsWindow(target_)) {
    CWnd* button = CWnd::FromHandle(released);
    if (button != nullptr) ::PostMessage(target_, WM_COMMAND, static_cast<WPARAM>(button->GetDlgCtrlID()), 0);
  }
  pressed_ = 0;
}

void CLockWindow::OnCancelButton() {
  const HWND mainWindow = CMessengerMgr::GetInstance().GetMainWnd();
  if (qv::SiteProfile().Get(&SiteProfileValues::giveUpToLogin)) {
    ::PostMessage(mainWindow, UM_LOGOUT, 1, 0);
  }
  KillTimer(kFadeTimer);
  closeAllowed_ = true;
  PostMessage(WM_CLOSE);
  if (qv::SiteProfile().Get(&SiteProfileValues::logoutExits)) ::SendMessage(mainWindow, UM_EXIT_PROGRAM, 0, 0);
}

void CLockWindow::OnClose() {
  if (closeAllowed_) DestroyWindow();
}

LRESULT CLockWindow::OnCloseRequest(WPARAM, LPARAM) {
  fadingIn_ = false;
  SetTimer(kFadeTimer, kFadeIntervalMs);
  return 0;
}

void CLockWindow::OnTimer(UINT_PTR id) {
  if (id != kFadeTimer) {
    CWnd::OnTimer(id);
    return;
  }
  const FadeStep step = NextFadeStep(opacity_, fadingIn_);
  if (step.close) {
    KillTimer(kFadeTimer);
    closeAllowed_ = true;
    PostMessage(WM_CLOSE);
    return;
  }
  opacity_ = step.opacity;
  ApplyOpacity();
  if (step.stop) KillTimer(kFadeTimer);
}
