#pragma once
// The main view: the main window's child while a user is signed in. Its tabs, quick
// menus and navigation bar come with the main view itself; what the main window calls
// of it is here: the logout reset, the visibility notice, the maximised state, modal
// on and off, the quick-menu state, and the messages the main window passes on.
#include <functional>

#include "ui/skin/skin_view.h"

class CMainView : public CUSkinView {
 public:
  BOOL CreateView(CWnd* parent, const RECT& rect, COLORREF backColour);

  // The logout: stops the view's timers, closes its dialogs, resets the tabs and asks
  // the main window to restore the login fields.
  void ResetForLogout();
  void SetLoginFieldRestore(std::function<void()> restore) { restoreLoginFields_ = std::move(restore); }

  // The main window tells the view when it became the visible view.
  void OnBecameVisible() { ++visibleNotices_; }
  int VisibleNotices() const { return visibleNotices_; }
  void OnMaximizedChanged(BOOL maximized) override { maximized_ = maximized != FALSE; }
  bool IsMaximizedLayout() const { return maximized_; }
  // Modal state: the view takes no input while another window runs modally over it.
  void EnterModal() { EnterModalState(); }
  void LeaveModal() { LeaveModalState(); }
  void SetQuickMenuState(int state) { quickMenuState_ = state; }
  int QuickMenuState() const { return quickMenuState_; }
  void OnMainViewRequest(WPARAM value) { lastRequest_ = value; }

 protected:
  LRESULT OnRoomListChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void()> restoreLoginFields_;
  int visibleNotices_ = 0;
  bool maximized_ = false;
  int quickMenuState_ = 0;
  WPARAM lastRequest_ = 0;
};
