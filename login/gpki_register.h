#pragma once
// The certificate registration window: the user picks one of the certificates the
// site's login module finds on the PC, types its password, and the certificate, its
// private key and the password go to the organisation's registration service
// (Client.ini [AUTHORIZATION] GPKI_REGIST). The service's answer, or the server's
// "GPKIRegistComplete" / "GPKIRegistFail" lines, are shown in the notice box; after a
// confirmed registration the window closes with the notice. At most one is open.
#include <vector>

#include "login/gpki_request.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"

class CUFont;

// The main view menu's command that opens the window.
constexpr UINT ID_MENU_GPKI_REGIST = 40001;

class CGpkiRegister : public CWnd {
 public:
  static constexpr UINT kCloseButtonId = 1000;
  static constexpr UINT kRegisterButtonId = 1001;
  static constexpr UINT kCancelButtonId = 1002;
  static constexpr UINT kCertificateListId = 1003;
  static constexpr UINT kPasswordEditId = 1005;
  static constexpr int kWidth = 380;
  static constexpr int kHeight = 175;

  CGpkiRegister() = default;
  ~CGpkiRegister() override;

  // Closes an open registration window, then creates this one centred on the
  // screen's free area (hidden: the caller shows it).
  virtual BOOL Create();

  // The registration window that is open, or null.
  static CGpkiRegister* OpenWindow();

  CUDropDownList& CertificateList() { return list_; }
  CUSkinEdit& PasswordEdit() { return password_; }
  CUSkinButton& RegisterButton() { return register_; }
  CUSkinButton& CancelButton() { return cancel_; }
  bool IsRegistered() const { return registered_; }
  // What the last notice said (the notice box shows it).
  const CString& LastNotice() const { return lastNotice_; }
  int CertificateCount() const { return static_cast<int>(certificates_.size()); }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void PostNcDestroy() override { delete this; }
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnCloseCommand();
  void OnRegister();
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
  LRESULT OnTabKey(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnHttpResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnRegistComplete(WPARAM wParam, LPARAM lParam);
  LRESULT OnRegistFail(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void CreateControls();
  void FillCertificateList();
  void FreeCertificates();
  void Notice(const CString& text);
  void DrawBackground(CDC& dc, const CRect& client);

  CUFont* titleFont_ = nullptr;
  CUFont* labelFont_ = nullptr;
  CUSkinButton close_;
  CUSkinButton register_;
  CUSkinButton cancel_;
  CUDropDownList list_;
  CUSkinEdit password_;
  std::vector<GPKIData*> certificates_;
  GpkiModuleEntries module_;
  bool registered_ = false;
  CString lastNotice_;
};

// The main view's menu command: a new registration window, shown.
CGpkiRegister* OpenGpkiRegisterWindow();
