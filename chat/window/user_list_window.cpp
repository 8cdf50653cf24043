// The member panel's frame: the hub's presence changes and the show and hide requests
// go on to the view while it exists; the focus entering or leaving the panel is told
// to the chat view.
#include "chat/window/user_list_window.h"

#include <QApplication>
#include <QWidget>

#include "chat/window/talk_view.h"
#include "common/broadcaster.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

BEGIN_MESSAGE_MAP(CUserListWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUserListWindow::OnPresence)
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
  CBroadCaster::GetInstance().RegisterWindow(this);
  if (!view_.Create(this, chatView_)) return -1;
  view_.ShowWindow(SW_SHOW);
  WatchFocus();
  return 0;
}

void CUserListWindow::OnDestroy() {
  QObject::disconnect(focusWatch_);
  CBroadCaster::GetInstance().UnregisterWindow(this);
  CWnd::OnDestroy();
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

// The hub's heap texts are the view's to free; before the view exists they are freed
// here and the change is dropped.
// The view takes the change over; without a view it is freed here.
LRESULT CUserListWindow::OnPresence(WPARAM wParam, LPARAM) {
  return qv::SendOwned(view_.GetSafeHwnd(), UM_PRESENCE_CHANGED, qv::TakePosted<UserChange>(wParam));
}

bool CUserListWindow::HoldsWidget(const QWidget* widget) const {
  const QWidget* own = GetWidget();
  return widget != nullptr && own != nullptr && (widget == own || own->isAncestorOf(widget));
}

void CUserListWindow::WatchFocus() {
  const HWND self = m_hWnd;
  focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, GetWidget(), [this, self](QWidget* before,
                                                                                             QWidget* now) {
    if (!::IsWindow(self)) return;
    const bool was = HoldsWidget(before);
    const bool is = HoldsWidget(now);
    if (was != is) TellChatViewActive(is);
  });
}

void CUserListWindow::TellChatViewActive(bool active) {
  if (chatView_ != nullptr && chatView_->GetSafeHwnd() != 0)
    chatView_->PostMessage(UM_TALK_TITLE_ACTIVE, active ? 1 : 0, 0);
}
