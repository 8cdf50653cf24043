#include "users/remote_authorize_dialog.h"

#include "common/alert_box.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/gdi_mgr.h"
#include "users/dialog_prompt_band.h"

namespace {
constexpr UINT kIdLimit = 16;

// The site's pop-up look: a smaller dialog, a larger edit and no prompt band.
bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }
int DialogWidth() { return PopupStyle() ? 400 : 380; }
int DialogHeight() { return PopupStyle() ? 163 : 185; }
CRect EditRect(int clientWidth) {
  return PopupStyle() ? CRect(20, 52, clientWidth - 20, 82) : CRect(10, 92, clientWidth - 10, 118);
}
}  // namespace

CEditRemoteAuthorizeDialog::CEditRemoteAuthorizeDialog(CWnd* parent, const CString& title, const CString& expectedId,
                                                       const CString&)
    : CUSkinDialog(DialogWidth(), DialogHeight(), parent, RGB(255, 255, 255), title, FALSE), expectedId_(expectedId) {}

BOOL CEditRemoteAuthorizeDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  font_ = CGdiMgr::GetInstance().GetSizedFont(15, FALSE, TRUE, CString(), 1);
  CRect client;
  GetClientRect(&client);
  edit_.Create(WS_CHILD | WS_VISIBLE, EditRect(client.Width()), this, IDC_REMOTE_AUTH_ID);
  edit_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, FALSE,
                   QStringLiteral(u"원격 요청자 아이디"), RGB(0xBA, 0xBA, 0xBA), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  edit_.SetLimitText(kIdLimit);
  if (!confirmText_.isEmpty()) OkButton().SetText(confirmText_);
  edit_.SetFocus();
  return FALSE;
}

void CEditRemoteAuthorizeDialog::OnOK() {
  const CString typed = edit_.GetText();
  if (typed.isEmpty() || typed != expectedId_) {
    ShowAlertBox(CResourceMgr::GetInstance().GetString("ST_REMOTE_AUTH_FAIL",
                                                       QStringLiteral(u"원격 요청자의 아이디를 다시 확인하여 입력해주세요.")),
                 m_hWnd);
    return;
  }
  EndDialog(IDOK);
}

BOOL CEditRemoteAuthorizeDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
  return CUSkinDialog::PreTranslateMessage(msg);
}

void CEditRemoteAuthorizeDialog::DrawDialogContent(CDC*, Gdiplus::Graphics* graphics, const CRect* rect) {
  if (rect != nullptr && !PopupStyle()) DrawDialogPromptBand(graphics, *rect, font_, QStringLiteral(u"원격 요청자의 아이디를 입력해주세요."));
}

bool ConfirmRemoteRequesterWithDialog(HWND parent, const CString& peerId, const CString& ownId) {
  CEditRemoteAuthorizeDialog dialog(parent != 0 ? CWnd::FromHandle(parent) : nullptr, QStringLiteral(u"원격요청"), peerId,
                                    ownId);
  dialog.SetConfirmText(CResourceMgr::GetInstance().GetString("ST_CONNECTION", QStringLiteral(u"연결")));
  return dialog.DoModal() == IDOK;
}
