#include "ui/skin/lock_window.h"

#include <QRegion>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

BEGIN_MESSAGE_MAP(CLockWindow, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(UM_CLOSE_LOCK_WINDOW, &CLockWindow::OnCloseRequest)
END_MESSAGE_MAP()

CLockWindow::CLockWindow(const CString& text, const CString& subText, COLORREF backColour, COLORREF textColour)
    : text_(text), subText_(subText), backColour_(backColour), textColour_(textColour) {}

BOOL CLockWindow::CreateOver(CWnd* owner) {
  if (owner == nullptr || owner->m_hWnd == 0) return FALSE;
  owner_ = owner->m_hWnd;
  const CString appName = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                                 qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  CRect rect;
  owner->GetWindowRect(&rect);
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW));
  if (!CreateEx(WS_EX_TOOLWINDOW, cls, appName + QStringLiteral(" Wait Window"), WS_POPUP, rect, owner, 0)) {
    return FALSE;
  }
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(0, static_cast<BYTE>(alpha_), LWA_ALPHA);
  return TRUE;
}

void CLockWindow::AddClickableWindow(CWnd* window) {
  if (window == nullptr || window->m_hWnd == 0) return;
  for (HWND h : clickable_) {
    if (h == window->m_hWnd) return;
  }
  clickable_.push_back(window->m_hWnd);
  ApplyClickableHoles();
}

void CLockWindow::FollowOwner() {
  CRect rect;
  if (!::GetWindowRect(owner_, &rect)) return;
  MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  ApplyClickableHoles();
}

// The clickable windows are holes in the overlay's shape: the pointer reaches them.
void CLockWindow::ApplyClickableHoles() {
  if (m_hWnd == 0) return;
  CRect client;
  GetClientRect(&client);
  QRegion shape(0, 0, client.Width(), client.Height());
  bool holes = false;
  for (HWND h : clickable_) {
    CRect r;
    if (!::GetWindowRect(h, &r)) continue;
    ScreenToClient(&r);
    shape = shape.subtracted(QRegion(r.left, r.top, r.Width(), r.Height()));
    holes = true;
  }
  if (holes) SetWindowRgn(shape, TRUE);
}

void CLockWindow::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, backColour_);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(textColour_);
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  CUFont* big = CGdiMgr::GetInstance().GetFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 32, face);
  CUFont* small = CGdiMgr::GetInstance().GetFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32, face);
  const int middle = client.Height() / 2;
  CRect first(client.left, middle - 24, client.right, middle);
  CRect second(client.left, middle + 4, client.right, middle + 24);
  CFont* old = dc.SelectObject(static_cast<CFont*>(big));
  dc.DrawText(text_, &first, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SelectObject(static_cast<CFont*>(small));
  dc.DrawText(subText_, &second, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SelectObject(old);
}

void CLockWindow::ForwardClick(UINT message, UINT flags, CPoint point) {
  if (!::IsWindow(target_)) return;
  CWnd* target = CWnd::FromHandle(target_);
  if (target == nullptr) return;
  ClientToScreen(&point);
  target->ScreenToClient(&point);
  target->SendMessage(message, flags, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void CLockWindow::OnLButtonDown(UINT flags, CPoint point) { ForwardClick(WM_LBUTTONDOWN, flags, point); }
void CLockWindow::OnLButtonUp(UINT flags, CPoint point) { ForwardClick(WM_LBUTTONUP, flags, point); }

BOOL CLockWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && ::IsWindow(target_)) {
    LRESULT forwarded = ::SendMessage(target_, message, wParam, lParam);
    if (result != nullptr) *result = forwarded;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CLockWindow::OnCloseRequest(WPARAM, LPARAM) {
  if (fading_) return 0;
  fading_ = true;
  SetTimer(kFadeTimer, 30);
  return 0;
}

void CLockWindow::OnTimer(UINT_PTR id) {
  if (id != kFadeTimer) {
    CWnd::OnTimer(id);
    return;
  }
  alpha_ -= kFadeStep;
  if (alpha_ <= 0) {
    KillTimer(kFadeTimer);
    DestroyWindow();
    return;
  }
  SetLayeredWindowAttributes(0, static_cast<BYTE>(alpha_), LWA_ALPHA);
}
