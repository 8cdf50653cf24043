#pragma once
// CUserListWindow: the frame that holds a chat room's member panel view inside the
// SITE11 chat view. The chat view owns the view (it receives the view's commands and
// layout requests); the frame only carries it and passes the show and hide requests on.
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
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnPassToView(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* chatView_ = nullptr;
  CUserListView view_;
};
