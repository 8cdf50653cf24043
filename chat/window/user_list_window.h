#pragma once
// CUserListWindow: the frame that holds a chat room's member panel view inside the
// SITE11 chat view. The chat view owns the view (it receives the view's commands and
// layout requests); the frame carries it, takes the observer hub's presence changes
// and the show and hide requests for it, and tells the chat view when the focus
// enters or leaves the panel, so that its title shows the room as active.
//
// The panel is a child of the chat view, never a window of its own, so it is never
// activated itself: the focus moving into and out of it stands for its activation.
#include <QMetaObject>

#include "chat/transcript/user_list_view.h"
#include "platform/window/wnd.h"

class CUserListWindow : public CWnd {
 public:
  CUserListWindow();
  ~CUserListWindow() override;

  // A child of the chat view; the view inside it has the chat view as its owner.
  BOOL Create(CWnd* chatView, UINT id);
  CUserListView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnPassToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnPresence(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool HoldsWidget(const QWidget* widget) const;
  void WatchFocus();
  void TellChatViewActive(bool active);

  CWnd* chatView_ = nullptr;
  CUserListView view_;
  QMetaObject::Connection focusWatch_;
};
