#include "users/remote_authorize_dialog.h"

#include "common/alert_box.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/gdi_mgr.h"

namespace {
constexpr int kWidth = 380;
constexpr int kHeight = 185;
constexpr UINT kIdLimit = 16;
}  // namespace

CEditRemoteAuthorizeDialog::CEditRemoteAuthorizeDialog(CWnd* parent, const CString& title, const CString& expectedId,
                                                       const CString&)
    : CUSkinDialog(kWidth, kHeight, parent, RGB(255, 255, 255), title, FALSE), expectedId_(expectedId) {}

BOOL CEditRemoteAuthorizeDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  font_ = CGdiMgr::GetInstance().GetSizedFont(15, FALSE, TRUE, CString(), 1);
  CRect client;
  GetClientRect(&client);
  edit_.Create(WS_CHILD | WS_VISIBLE, CRect(10, 92, client.Width() - 10, 118), this, IDC_REMOTE_AUTH_ID);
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
  if (rect == nullptr) return;
  const int top = rect->top;
  Gdiplus::SolidBrush band(Gdiplus::Color(255, 0xF2, 0xF2, 0xF2));
  graphics->FillRectangle(&band, rect->left, top, rect->Width(), 42);
  Gdiplus::SolidBrush line(Gdiplus::Color(255, 0xDB, 0xDB, 0xDB));
  graphics->FillRectangle(&line, rect->left, top + 42, rect->Width(), 1);
  if (font_ == nullptr || font_->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush text(Gdiplus::Color(255, 0x33, 0x33, 0x33));
  graphics->DrawString(QStringLiteral(u"원격 요청자의 아이디를 입력해주세요."), -1, font_->GetGdiPlusFont(),
                       Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect->left + 10), static_cast<Gdiplus::REAL>(top),
                                      static_cast<Gdiplus::REAL>(rect->Width() - 20), 42),
                       &format, &text);
}

bool ConfirmRemoteRequesterWithDialog(HWND parent, const CString& peerId, const CString& ownId) {
  CEditRemoteAuthorizeDialog dialog(parent != 0 ? CWnd::FromHandle(parent) : nullptr, QStringLiteral(u"원격요청"), peerId,
                                    ownId);
  dialog.SetConfirmText(CResourceMgr::GetInstance().GetString("ST_CONNECTION", QStringLiteral(u"연결")));
  return dialog.DoModal() == IDOK;
}
