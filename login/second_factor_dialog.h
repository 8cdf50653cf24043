#pragma once
// The second-factor dialog: after the server accepted a sign-in, a site with an
// AUTHENTICATION_URL asks for a one-time password or a fingerprint confirmed on the
// phone before the client goes on. The web service is asked on a worker thread; the
// answer comes back as UM_HTTP_RESULT (wParam the owned message text, lParam 0
// failure, 1 success, 2 retry).
#include "login/change_password_dialog.h"
#include "platform/window/button.h"
#include "ui/skin/skin_button.h"

const CString& SecondFactorDialogTitle();
bool IsSecondFactorDialogOpen();

// The service address with <TYPE> (1 fingerprint, 0 OTP), <USER_ID> and <OTP> filled.
CString SecondFactorUrl(const CString& urlTemplate, bool fingerprint, const CString& userId, const CString& otp);

class CAuthenticationLoginDialog : public CUSkinDialog {
 public:
  CAuthenticationLoginDialog(CWnd* parent, const CString& title, const CString& userId, int standardButtons);
  ~CAuthenticationLoginDialog() override;

  static CAuthenticationLoginDialog* OpenDialog();

  CUSkinEdit& OtpField() { return otpField_; }
  CUSkinEdit& AccountField() { return accountField_; }
  bool IsFingerprintChosen() const { return fingerprint_; }
  bool IsBusy() const { return busy_ != 0; }
  const CString& LastNotice() const { return lastNotice_; }
  CString StatusText() const { return statusLabel_.GetText(); }
  void OnChooseOtp();
  void OnChooseFingerprint();
  void OnAuthenticate();

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  void OnCancel() override;
  void OnClose();
  BOOL PreTranslateMessage(MSG* msg) override;
  void SetInitialFocus() override;
  LRESULT OnHttpResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnFieldNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void EnableInputs(bool enable);
  void Notice(const CString& text);
  void StartAuthentication();
  void EndWithLoginResult(const CString& text);

  CUSkinButton loginButton_;
  CUSkinLabel accountLabel_;
  CUSkinLabel statusLabel_;
  CUSkinEdit accountField_;
  CUSkinLabel otpLabel_;
  CUSkinEdit otpField_;
  CButton otpOption_;
  CButton fingerprintOption_;
  int busy_ = 0;
  bool fingerprint_ = false;
  CString userId_;
  CString title_;
  int standardButtons_;
  CString lastNotice_;
  bool ended_ = false;
};

// Runs the dialog for the user over the main window; on success the held sign-in
// goes on, otherwise the login view hears code 6.
void RunSecondFactor(CWnd* mainWindow, HWND loginView, const CString& userId);
