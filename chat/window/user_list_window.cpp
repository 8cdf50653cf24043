#include "chat/window/user_list_window.h"

BEGIN_MESSAGE_MAP(CUserListWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(UM_MEMBER_PANEL_SHOW, &CUserListWindow::OnPassToView)
  ON_MESSAGE(UM_MEMBER_PANEL_HIDE, &CUserListWindow::OnPassToView)
END_MESSAGE_MAP()

CUserListWindow::CUserListWindow() = default;

CUserListWindow::~CUserListWindow() {
  if (m_hWnd != 0) DestroyWindow();
}

BOOL CUserListWindow::Create(CWnd* chatView, UINT id) {
  chatView_ = chatView;
  return CreateEx(0, QStringLiteral("QvUserListWindow"), QStringLiteral("user list"),
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), chatView, id);
}

int CUserListWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (!view_.Create(this, chatView_)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CUserListWindow::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0) view_.MoveWindow(0, 0, cx, cy);
}

LRESULT CUserListWindow::OnPassToView(WPARAM wParam, LPARAM lParam) {
  const MSG* msg = GetCurrentMessage();
  if (msg == nullptr || view_.GetSafeHwnd() == 0) return 0;
  return view_.SendMessage(msg->message, wParam, lParam);
}
