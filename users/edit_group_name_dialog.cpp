#include "users/edit_group_name_dialog.h"

#include "common/alert_box.h"
#include "common/user_folders.h"
#include "ui/skin/gdi_mgr.h"
#include "users/dialog_prompt_band.h"

namespace {
constexpr int kWidth = 380;
constexpr int kHeight = 185;
constexpr UINT kNameLimit = 16;
}  // namespace

CEditGroupNameDialog::CEditGroupNameDialog(CWnd* parent, const CString& title, const CStringArray& takenNames,
                                           const CString& initialText)
    : CUSkinDialog(kWidth, kHeight, parent, RGB(255, 255, 255), title, FALSE),
      takenNames_(takenNames),
      name_(initialText) {}

BOOL CEditGroupNameDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  font_ = CGdiMgr::GetInstance().GetSizedFont(15, FALSE, TRUE, CString(), 1);
  CRect client;
  GetClientRect(&client);
  edit_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 92, client.Width() - 10, 118), this, IDC_GROUP_NAME_EDIT);
  edit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, FALSE,
                   QStringLiteral(u"그룹명 입력"), RGB(0xBA, 0xBA, 0xBA), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  edit_.SetLimitText(kNameLimit);
  edit_.SetText(name_);
  if (!confirmText_.isEmpty()) OkButton().SetText(confirmText_);
  SetInitialFocus();
  return FALSE;
}

void CEditGroupNameDialog::SetInitialFocus() {
  if (edit_.GetSafeHwnd() != 0) edit_.SetFocus();
}

void CEditGroupNameDialog::OnOK() {
  const CString typed = edit_.GetText();
  if (takenNames_.contains(typed)) {
    ShowAlertBox(QStringLiteral(u"동일한 이름이 존재합니다."), m_hWnd);
    return;
  }
  name_ = typed;
  EndDialog(IDOK);
}

void CEditGroupNameDialog::DrawDialogContent(CDC*, Gdiplus::Graphics* graphics, const CRect* rect) {
  if (rect != nullptr) DrawDialogPromptBand(graphics, *rect, font_, QStringLiteral(u"새 그룹명을 입력해주세요."));
}

bool AskGroupNameWithDialog(const GroupNameQuestion& question, CString& name) {
  CEditGroupNameDialog dialog(question.parent != 0 ? CWnd::FromHandle(question.parent) : nullptr, question.title,
                              question.takenNames, question.initialText);
  dialog.SetConfirmText(question.okCaption);
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.GetName();
  return true;
}
