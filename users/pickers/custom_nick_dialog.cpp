#include "users/pickers/custom_nick_dialog.h"

#include "common/site_values.h"
#include "common/user_folders.h"
#include "ui/skin/gdi_mgr.h"

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 163;
constexpr UINT kTextLimit = 10;
constexpr UINT kPasswordLimit = 16;  // as long as a conference room's password may be
constexpr int kEditLeft = 20;
constexpr int kEditTop = 52;
constexpr int kEditHeight = 30;
// The hint's two colours: while the field waits for a click, and once it has one.
constexpr COLORREF kHintColour = 0x7F7F7F;
constexpr COLORREF kSecondHintColour = 0xDEDEDE;

CUFont* DialogFont() {
  return CGdiMgr::GetInstance().GetFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}
}  // namespace

CCustomNickDialog::CCustomNickDialog(CWnd* parent, const CString& title, const CString& initialText,
                                     const CString& hint)
    : CUSkinDialog(kWidth, kHeight, parent, RGB(255, 255, 255), title, FALSE), value_(initialText), hint_(hint) {}

BOOL CCustomNickDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  if (CUFont* font = DialogFont()) SetFont(font, FALSE);
  edit_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, IDC_CUSTOM_NICK_EDIT);
  edit_.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 16, 0, masked != 0 ? TRUE : FALSE, 255, 1, FALSE,
                   RGB(255, 255, 255), FALSE);
  edit_.m_borderSides = 15;
  edit_.m_borderColours[0] = 0xDEDEDE;
  edit_.m_borderColours[1] = 0xC07000;
  edit_.m_borderColours[2] = 0x888888;
  edit_.m_borderColours[3] = 0x5A08F5;
  edit_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 10);
  edit_.SetHint(hint_, kHintColour, kSecondHintColour);
  edit_.SetLeftMargin(5);
  edit_.SetRightMargin(10);
  edit_.SetLimitText(masked != 0 ? kPasswordLimit : kTextLimit);
  edit_.SetTextScrollEnd(value_);
  LayOutEdit();
  if (!confirmText_.isEmpty()) OkButton().SetText(confirmText_);
  SetInitialFocus();
  return FALSE;
}

void CCustomNickDialog::LayOutEdit() {
  CRect client;
  GetClientRect(&client);
  edit_.MoveWindow(kEditLeft, kEditTop, client.Width() - 2 * kEditLeft, kEditHeight);
}

void CCustomNickDialog::SetInitialFocus() {
  if (edit_.GetSafeHwnd() != 0) edit_.SetFocus();
}

void CCustomNickDialog::OnOK() {
  value_ = edit_.GetText();
  EndDialog(IDOK);
}

bool AskCustomNicknameWithDialog(const CustomNickQuestion& question, CString& text) {
  CCustomNickDialog dialog(question.parent != 0 ? CWnd::FromHandle(question.parent) : nullptr, question.title,
                           question.initialText, question.hint);
  dialog.SetConfirmText(question.okCaption);
  dialog.masked = question.masked ? 1 : 0;
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.GetValue();
  return true;
}
