#pragma once
// The main view: the main window's child while a user is signed in. Its tabs, quick
// menus and navigation bar come with the main view itself; what the main window calls
// of it is here: the logout reset, the visibility notice, the maximised state, modal
// on and off, the quick-menu state, and the messages the main window passes on.
#include <functional>
#include <memory>
#include <vector>

#include "ui/skin/skin_view.h"

class CSubLockInterface;

// From the main window's start after sign-in: the post-login set-up starts (wParam the
// lock-mode flag).
constexpr UINT UM_PROCESS_LOGIN_MAINVIEW = WM_USER + 41;

class CMainView : public CUSkinView {
 public:
  CMainView();
  ~CMainView() override;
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

  // ---- lock mode (main_view_lock.cpp) ----
  // On: every other skinned frame is hidden and the lock page covers the view until
  // the password is given again; off: what was hidden comes back.
  void SetLockMode(bool on);
  bool IsLockMode() const { return lockMode_; }
  CSubLockInterface* LockPage() const { return lockPage_.get(); }
  // After sign-in: the idle thresholds from the settings and the one-second idle poll.
  void StartIdleWatch();
  void StopIdleWatch();
  static constexpr UINT_PTR kIdleTimerId = 2002;

  // The selection of the visible tree or list (departments and users); empty until
  // the tabs exist.
  void GetSelectedItems(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                        CStringArray& userNames) const;
  // The confirmed reset of the local database (main_view_database_reset.cpp): logs
  // out, writes what is still queued, closes the file and moves it aside under a
  // dated backup name (nothing is deleted), then restarts into a fresh file.
  void ResetLocalDatabase();

  // ---- after sign-in (main_view_after_login.cpp) ----
  // The connection came back: the tab pages read their lists again.
  void RefreshTabs() { ++tabRefreshes_; }
  int TabRefreshes() const { return tabRefreshes_; }
  // The buttons the reconnect notice leaves usable (none until the tabs exist).
  std::vector<CWnd*> PassThroughButtons() const { return {}; }
  int AfterLoginRuns() const { return afterLoginRuns_; }
  // What the page shows of the signed-in user.
  CString SignedInCaption() const;

 protected:
  LRESULT OnRoomListChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnUnlock(WPARAM wParam, LPARAM lParam);
  LRESULT OnUnlockChecked(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnAfterLogin(WPARAM wParam, LPARAM lParam);
  void OnGpkiRegisterCommand();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void()> restoreLoginFields_;
  int visibleNotices_ = 0;
  bool maximized_ = false;
  int quickMenuState_ = 0;
  WPARAM lastRequest_ = 0;
  // lock mode
  void EnsureLockPage();
  void PollIdleState();
  bool lockMode_ = false;
  bool autoAway_ = false;
  std::unique_ptr<CSubLockInterface> lockPage_;
  std::vector<HWND> hiddenFrames_;
  int tabRefreshes_ = 0;
  int afterLoginRuns_ = 0;
};
