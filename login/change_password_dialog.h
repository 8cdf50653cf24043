#pragma once
// The password change dialog: the signed-in user replaces the password, after a
// forced change at sign-in, from the login view or from the menus. The local checks
// come first; the change itself goes to the site's web service (CHG_PWD_URL of the
// server's configuration), whose answer comes back as UM_HTTP_RESULT.
#include <atomic>

#include "ui/skin/skin_dialog.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

constexpr UINT UM_HTTP_RESULT = WM_USER + 515;

// The process-wide password-change-required flag (the login module asks for it; the
// dialog's creation clears it).
void SetPasswordChangeRequired(bool on);
bool IsPasswordChangeRequired();

// The local checks of a new password, in their order; "" when it may be sent.
// withServiceChecks: the kept password, the initial password and the composition
// (the login module's own change skips them).
CString CheckNewPassword(const CString& current, const CString& next, const CString& confirm,
                         const CString& keptPassword, const CString& initialPassword, bool withServiceChecks);
// 9 to 12 characters holding a digit, a letter and another character.
bool IsWellComposedPassword(const CString& password);
// The service address: <NEW_PASSWORD> as URL-encoded UTF-8, <USER_ID> likewise.
CString ChangePasswordUrl(const CString& urlTemplate, const CString& userId, const CString& newPassword);

class CChangePwdDialog : public CUSkinDialog {
 public:
  // mode 0 forced (no cancel or close), 1 optional.
  CChangePwdDialog(CWnd* parent, const CString& title, const CString& idText, int mode);
  ~CChangePwdDialog() override;

  // The dialog that is open, or null.
  static CChangePwdDialog* OpenDialog();
  // The protocol's change-password answer (wParam, the heap text already taken).
  void ShowServerAnswer(int result, const CString& text);

  CUSkinEdit& CurrentEdit() { return current_; }
  CUSkinEdit& NewEdit() { return next_; }
  CUSkinEdit& ConfirmEdit() { return confirm_; }
  // The last notice shown (tests read it; the notice box shows it).
  const CString& LastNotice() const { return lastNotice_; }
  bool IsDone() const { return done_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnOK() override;
  void SetInitialFocus() override;
  LRESULT OnHttpResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Notice(const CString& text);
  void StartServiceRequest(const CString& newPassword);

  CUSkinLabel currentLabel_;
  CUSkinEdit current_;
  CUSkinLabel nextLabel_;
  CUSkinEdit next_;
  CUSkinLabel confirmLabel_;
  CUSkinEdit confirm_;
  CUSkinLabel messageLabel_;
  CString idText_;
  int mode_;
  bool done_ = false;
  CString lastNotice_;
  CString pendingPassword_;
};

// Opens the dialog modally over the parent, under its own title, after closing another
// window of that title.
void RunChangePasswordDialog(CWnd* parent, int mode);
// The web page of the password change (USE_CHANGE_PWD_TYPE "WEB"): "<TOKEN>" and
// "<USER_ID>" filled, sized by [LOGINVIEW] CHGPWD_SIZE, with OtherList.ini [CHG_PWD]'s
// window switches.
void OpenPasswordChangePage(const CString& urlTemplate);
// The page's token: the compact JSON of the server address, the server time, the
// user's ID and the system code (empty members left out), enciphered with the
// process's string-cipher key, in Base64, URL-encoded.
CString PasswordChangePageToken(const CString& serverAddress, const CString& timeKey, const CString& userId,
                                const CString& systemCode);
