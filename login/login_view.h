#pragma once
// The login view: the main window's child until the server has accepted a sign-in.
// The sign-in form is built into it by the login form; what the main window calls
// of it is here: the reset hook (run when the main window returns to it), enabling
// the form, the status line, the password text, the callback hook and the two
// field restores that follow a logout.
#include <functional>

#include "ui/skin/skin_view.h"

// To the login view, sent by the main window after a logout: wParam 1 fills the
// field from the kept value, 0 empties it.
constexpr UINT UM_RESTORE_PASSWORD_FIELD = WM_USER + 336;
constexpr UINT UM_RESTORE_ID_FIELD = WM_USER + 512;
// The main window passes its message 1814 on as the login view's callback.
constexpr UINT UM_LOGIN_VIEW_1814 = WM_USER + 790;

class CLoginView : public CUSkinView {
 public:
  BOOL CreateView(CWnd* parent, const RECT& rect, COLORREF backColour);

  // The login form installs what a reset of the view does.
  void SetResetHook(std::function<void()> hook) { resetHook_ = std::move(hook); }
  void CallResetHook();
  void SetCallbackHook(std::function<void()> hook) { callbackHook_ = std::move(hook); }
  void CallCallbackHook();

  void EnableLoginForm(bool enable);
  bool IsLoginFormEnabled() const { return formEnabled_; }
  void SetLoginStatus(const CString& text);
  CString GetLoginStatus() const { return status_; }
  // The form's password field reads through this; empty until the form exists.
  void SetPasswordSource(std::function<CString()> source) { passwordSource_ = std::move(source); }
  CString GetPasswordText() const;

  // The answers of the last two restores (-1 before any): what the form applies.
  int LastPasswordRestore() const { return passwordRestore_; }
  int LastIdRestore() const { return idRestore_; }
  void OnMaximizedChanged(BOOL maximized) override { maximized_ = maximized != FALSE; }

 protected:
  LRESULT OnRestorePasswordField(WPARAM wParam, LPARAM lParam);
  LRESULT OnRestoreIdField(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void()> resetHook_;
  std::function<void()> callbackHook_;
  std::function<CString()> passwordSource_;
  CString status_;
  bool formEnabled_ = true;
  bool maximized_ = false;
  int passwordRestore_ = -1;
  int idRestore_ = -1;
};
