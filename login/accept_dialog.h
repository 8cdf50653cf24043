#pragma once
// The terms acceptance dialog: the site's notice text (AcceptText.txt) and the choice
// to agree, reported to the site's service (ACCEPT_URL of the server's configuration)
// and followed by the password prompt, or to decline, which ends the program.
#include "platform/window/button.h"
#include "ui/skin/skin_dialog.h"

// The notice text: each line of AcceptText.txt followed by CR LF; "" without the file.
CString ReadAcceptText();

class CAcceptDialog : public CUSkinDialog {
 public:
  CAcceptDialog(CWnd* parent, const CString& title, const CString& text);
  ~CAcceptDialog() override;
  // The dialog that is open, or null.
  static CAcceptDialog* OpenDialog();

  void OnAgree();
  void OnDecline();
  bool IsAgreeChecked() const { return agree_; }
  bool IsDeclineChecked() const { return decline_; }
  const CString& NoticeText() const { return notice_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  void OnOK() override;
  void DrawDialogContent(CDC* dc, Gdiplus::Graphics* graphics, const CRect* rect) override;
  DECLARE_MESSAGE_MAP()

 private:
  CButton agreeBox_;
  CButton declineBox_;
  CString title_;
  CString notice_;
  bool agree_ = false;
  bool decline_ = false;
};

// The acceptance request: 200 posts UM_PASSWORD_PROMPT to the main window.
void SendAcceptance(HWND mainWindow, const CString& urlTemplate, const CString& userId);
