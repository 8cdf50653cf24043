#include "users/detail/user_detail_window.h"

#include "common/id_list.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "common/window_kinds.h"
#include "storage/db_emulator.h"
#include "users/detail/user_detail_messages.h"

namespace {
constexpr UINT_PTR kTopmostTimer = 1000;

CString ReadLayoutText() {
  const CString configured = ReadConfigTable("USER_INFO_INDEX");
  return !configured.isEmpty() ? configured : ReadInstalledClientIni("CLIENT", "USER_DETAIL", "");
}

// Moves the frame to its new size with the snapping, inside the work area.
void Resize(CUSkinFrameWnd& frame, CSize size) {
  CRect rect;
  frame.GetWindowRect(&rect);
  frame.MoveWindowSnapped(rect.left, rect.top, size.cx, size.cy);
  frame.KeepInWorkArea();
}
}  // namespace

CSize FirstDetailResize(WPARAM wParam) { return CSize(LOWORD(wParam), HIWORD(wParam) + 30); }

CSize SecondDetailResize(WPARAM wParam, LPARAM lParam, CSize current) {
  const auto bits = static_cast<quint64>(wParam);
  CSize size = (bits & 0x8000u) != 0 || (bits & 0x80000000u) != 0 ? current : FirstDetailResize(wParam);
  const int width = LOWORD(static_cast<DWORD>(lParam)), height = HIWORD(static_cast<DWORD>(lParam));
  if (width > 0 && height > 0) size = CSize(width, height);
  return size;
}

// ---- the interface ----

BEGIN_MESSAGE_MAP(CUserDetailWindowInterface, CUSkinFrameWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CUserDetailWindowInterface::Open(const CRect& rect, const CString& userId, CWnd* parent) {
  userId_ = userId;
  layoutText_ = ReadLayoutText();
  const CSize size = InitialSize();
  const CRect placed(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
  return CreateFrame(&placed, FALSE, TRUE, FRAME_TOPMOST, parent);
}

int CUserDetailWindowInterface::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(WINDOW_KIND_USER_DETAIL);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetTimer(kTopmostTimer, 1000, nullptr);
  return 0;
}

// Topmost only for its first second, so that it comes up over the window it was
// opened from without staying over everything.
void CUserDetailWindowInterface::OnTimer(UINT_PTR id) {
  if (id != kTopmostTimer) return;
  KillTimer(kTopmostTimer);
  SetTopMost(FALSE);
}

// ---- the first look ----

BEGIN_MESSAGE_MAP(CUserDetailWindow, CUserDetailWindowInterface)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(UM_DETAIL_RESIZE, &CUserDetailWindow::OnDetailResize)
  ON_MESSAGE(UM_ALERT_CLOSED, &CUserDetailWindow::OnAlertClosed)
END_MESSAGE_MAP()

CSize CUserDetailWindow::InitialSize() const {
  const bool own = IsSameUserId(userId_);
  const bool webPage = !ReadInstalledClientIni("USERINFO", own ? "MYINFO" : "USERINFO", "").isEmpty();
  return CSize(kDetailWidth, FirstDetailHeight(!layoutText_.isEmpty(), webPage));
}

int CUserDetailWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUserDetailWindowInterface::OnCreate(cs) == -1) return -1;
  if (!view_.Create(this, userId_, layoutText_)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CUserDetailWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

void CUserDetailWindow::ShowUser(const CString& userId) {
  SetUserId(userId);
  view_.ShowUser(userId);
}

LRESULT CUserDetailWindow::OnDetailResize(WPARAM wParam, LPARAM) {
  Resize(*this, FirstDetailResize(wParam));
  return 0;
}

LRESULT CUserDetailWindow::OnAlertClosed(WPARAM wParam, LPARAM lParam) {
  view_.PostMessage(UM_ALERT_CLOSED, wParam, lParam);
  return 0;
}

// ---- the second look ----

BEGIN_MESSAGE_MAP(CUserDetailWindow2, CUserDetailWindowInterface)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(UM_DETAIL_RESIZE, &CUserDetailWindow2::OnDetailResize)
  ON_MESSAGE(UM_ALERT_CLOSED, &CUserDetailWindow2::OnAlertClosed)
END_MESSAGE_MAP()

int CUserDetailWindow2::OnCreate(LPCREATESTRUCT cs) {
  if (CUserDetailWindowInterface::OnCreate(cs) == -1) return -1;
  if (!view_.Create(this, userId_, layoutText_)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CUserDetailWindow2::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

LRESULT CUserDetailWindow2::OnDetailResize(WPARAM wParam, LPARAM lParam) {
  CRect rect;
  GetWindowRect(&rect);
  Resize(*this, SecondDetailResize(wParam, lParam, rect.Size()));
  return 0;
}

LRESULT CUserDetailWindow2::OnAlertClosed(WPARAM wParam, LPARAM lParam) {
  view_.PostMessage(UM_ALERT_CLOSED, wParam, lParam);
  return 0;
}

// ---- the creator ----

void InstallUserDetailWindowCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::UserDetails, [](const WindowRequest& request) -> CWnd* {
    const CString* id = std::any_cast<CString>(&request.args);
    if (id == nullptr) return nullptr;
    CUserDetailWindowInterface* window = nullptr;
    if (request.variant == 2) window = new CUserDetailWindow2();
    else window = new CUserDetailWindow();
    if (!window->Open(request.rect, *id, nullptr)) return nullptr;  // a failed frame deletes itself
    return window;
  });
}
