#pragma once
// PasswordCheckDialog: asks for a protected video room's secret code before the room
// is entered. OK compares the typed text with the room's code exactly (case and whole
// text); a wrong one shows the error box "비밀번호가 올바르지 않습니다" and ends the
// dialog with Cancel: one attempt per dialog.
#include "ui/skin/skin_dialog.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

class PasswordCheckDialog : public CUSkinDialog {
 public:
  static constexpr UINT kEditId = 1003;
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 180;

  PasswordCheckDialog(CWnd* parent, const CString& expectedCode);

  void OnOK() override;
  void SetInitialFocus() override;
  CUSkinEdit& CodeEdit() { return edit_; }
  // The caption of the client's message boxes.
  static CString BoxCaption();

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CString expectedCode_;
  CUSkinLabel label_;
  CUSkinEdit edit_;
};
