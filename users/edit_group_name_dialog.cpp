#include "users/edit_group_name_dialog.h"

#include "common/alert_box.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "ui/skin/gdi_mgr.h"
#include "users/dialog_prompt_band.h"

namespace {
constexpr UINT kNameLimit = 16;

// The pop-up look has no prompt band: a wider, lower dialog with the edit right
// under the title.
bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }
int DialogWidth() { return PopupStyle() ? 400 : 380; }
int DialogHeight() { return PopupStyle() ? 163 : 185; }
}  // namespace

BEGIN_MESSAGE_MAP(CEditGroupNameDialog, CUSkinDialog)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CEditGroupNameDialog::CEditGroupNameDialog(CWnd* parent, const CString& title, const CStringArray& takenNames,
                                           const CString& initialText)
    : CUSkinDialog(DialogWidth(), DialogHeight(), parent, RGB(255, 255, 255), title, FALSE),
      takenNames_(takenNames),
      name_(initialText) {}

BOOL CEditGroupNameDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  font_ = CGdiMgr::GetInstance().GetSizedFont(15, FALSE, TRUE, CString(), 1);
  CRect client;
  GetClientRect(&client);
  edit_.Create(WS_CHILD | WS_VISIBLE, NameEditRect(client.Width()), this, IDC_GROUP_NAME_EDIT);
  edit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, FALSE,
                   QStringLiteral(u"그룹명 입력"), RGB(0xBA, 0xBA, 0xBA), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  // The frame images give the edit their own height; the layout's comes after them.
  const CRect place = NameEditRect(client.Width());
  edit_.MoveWindow(place.left, place.top, place.Width(), place.Height());
  edit_.SetLimitText(kNameLimit);
  edit_.SetText(name_);
  if (!confirmText_.isEmpty()) OkButton().SetText(confirmText_);
  SetInitialFocus();
  return FALSE;
}

CRect CEditGroupNameDialog::NameEditRect(int clientWidth) {
  if (PopupStyle()) return CRect(20, 52, clientWidth - 20, 52 + 30);
  return CRect(10, 92, clientWidth - 10, 92 + 26);
}

void CEditGroupNameDialog::OnSize(UINT type, int cx, int cy) {
  CUSkinDialog::OnSize(type, cx, cy);
  if (edit_.GetSafeHwnd() == 0) return;
  const CRect place = NameEditRect(cx);
  edit_.MoveWindow(place.left, place.top, place.Width(), place.Height());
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
  if (rect != nullptr && !PopupStyle()) DrawDialogPromptBand(graphics, *rect, font_, QStringLiteral(u"새 그룹명을 입력해주세요."));
}

bool AskGroupNameWithDialog(const GroupNameQuestion& question, CString& name) {
  CEditGroupNameDialog dialog(question.parent != 0 ? CWnd::FromHandle(question.parent) : nullptr, question.title,
                              question.takenNames, question.initialText);
  dialog.SetConfirmText(question.okCaption);
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.GetName();
  return true;
}
