/*
 * Shows one text box and turns its content into the dialog's result. OnCreate builds the label and
 * the edit, OnSize stretches them, and OnOK ends the dialog with IDOK or IDCANCEL, so the caller
 * learns the outcome from that result alone.
 */
#include "conference/video/password_check_dialog.h"

#include "common/site_code.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "platform/window/modal.h"

BEGIN_MESSAGE_MAP(PasswordCheckDialog, CUSkinDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

PasswordCheckDialog::PasswordCheckDialog(CWnd* parent, const CString& expectedCode)
    : CUSkinDialog(kWidth, kHeight, parent, RGB(255, 255, 255), QStringLiteral(u"비밀번호 입력"), FALSE),
      expectedCode_(expectedCode) {}

CString PasswordCheckDialog::BoxCaption() {
  return ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? "Zelmora" : "Quorvex7");
}

int PasswordCheckDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinDialog::OnCreate(cs) == -1) return -1;
  label_.CreateLabel(CRect(28, 50, kWidth - 28, 76), this, 0xFFFFFFFF, 0xFF333333, 15, 0, FALSE, CString());
  label_.SetText(QStringLiteral(u"현재 비밀번호"));
  edit_.Create(WS_CHILD | WS_VISIBLE, CRect(28, 80, kWidth - 28, 106), this, kEditId);
  edit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0, TRUE,
                   CString(), RGB(153, 153, 153), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  return 0;
}

void PasswordCheckDialog::OnSize(UINT type, int cx, int cy) {
  CUSkinDialog::OnSize(type, cx, cy);
  // A size message may come before OnCreate has made the controls. The edit is made last, so its
  // handle shows that the label was created too. With cx 300 both are 244 wide, from 28 to 272, as
  // in OnCreate.
  if (edit_.GetSafeHwnd() == 0) return;
  label_.MoveWindow(28, 50, cx - 56, 26);
  edit_.MoveWindow(28, 80, cx - 56, 26);
}

void PasswordCheckDialog::SetInitialFocus() {
  if (edit_.GetSafeHwnd() != 0) edit_.SetFocus();
}

void PasswordCheckDialog::OnOK() {
  if (edit_.GetText() == expectedCode_) {
    EndDialog(IDOK);
    return;
  }
  ::MessageBox(m_hWnd, QStringLiteral(u"비밀번호가 올바르지 않습니다"), BoxCaption(), MB_OK | MB_ICONERROR);
  // The caller can't tell a wrong code from a cancelled dialog.
  EndDialog(IDCANCEL);
}
