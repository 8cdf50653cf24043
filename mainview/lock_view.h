#pragma once
// The lock page: in lock mode it covers the main view's tabs and lets the user back
// in only with the sign-in password. Two generations: the first can have the server
// check the password, the second checks it here only. The password never leaves the
// edit except for that check and is not kept by the page.
#include <memory>

#include "mainview/slogan_banner.h"
#include "platform/draw/graphics.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_edit2.h"
#include "ui/skin/drawn_texts.h"
#include "ui/skin/navi_tab.h"

class CUFont;

inline constexpr UINT IDC_LOCK_PASSWORD = 1000;
inline constexpr UINT IDC_LOCK_CONFIRM = 1001;

// The tab-page base of both lock pages.
class CSubLockInterface : public CNaviTabView {
 public:
  // The unlock check of the typed password.
  virtual void TryUnlock() = 0;
  // The server's answer to a password check (first generation).
  virtual void OnUnlockChecked(bool accepted) { (void)accepted; }
  virtual CString TypedPassword() const = 0;
  virtual void SetTypedPassword(const CString& text) = 0;

 protected:
  // The wrong-password notice over the page; the edit is emptied.
  void ShowWrongPassword();
  void PostUnlock();
  // Asks for the user's photo; the answer comes as the profile picture message.
  void RequestPhoto();
};

class CSubLockView : public CSubLockInterface, public IDrawnTexts {
 public:
  // The locked-mode line under the photo, centred across the page.
  std::vector<DrawnText> DrawnTexts() const override;
  CSubLockView();
  ~CSubLockView() override;
  void TryUnlock() override;
  void OnUnlockChecked(bool accepted) override;
  CString TypedPassword() const override { return edit_.GetText(); }
  void SetTypedPassword(const CString& text) override { const_cast<CUSkinEdit&>(edit_).SetText(text); }
  CUSkinEdit& PasswordEdit() { return edit_; }
  CUSkinButton& ConfirmButton() { return button_; }

 protected:
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  void OnConfirm();
  LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CUSkinEdit edit_;
  CUSkinButton button_;
  std::unique_ptr<Gdiplus::Image> form_;
  std::unique_ptr<Gdiplus::Image> photo_;
  CUFont* font_ = nullptr;
};

class CSubLockView2 : public CSubLockInterface {
 public:
  CSubLockView2();
  ~CSubLockView2() override;
  void TryUnlock() override;
  CString TypedPassword() const override { return edit_.GetText(); }
  void SetTypedPassword(const CString& text) override;
  CUSkinEdit2& PasswordEdit() { return edit_; }
  CUSkinButton& DoneButton() { return button_; }
  CSloganBanner& Slogan() { return slogan_; }

 protected:
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  void OnConfirm();
  LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnSloganChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateDoneButton();
  CUSkinEdit2 edit_;
  CUSkinButton button_;
  std::unique_ptr<Gdiplus::Image> background_;
  std::unique_ptr<Gdiplus::Image> logo_;
  std::unique_ptr<Gdiplus::Image> photo_;
  CSloganBanner slogan_{SLOGAN_TAB_LOCK};
};

// The lock page of the factory's configured generation (2: the second), created as
// a hidden child of the parent; null when creation failed.
CSubLockInterface* CreateLockView(CWnd* parent, const RECT& rect);
