#include "login/login_view.h"

#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"

BEGIN_MESSAGE_MAP(CLoginView, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(UM_RESTORE_PASSWORD_FIELD, &CLoginView::OnRestorePasswordField)
  ON_MESSAGE(UM_RESTORE_ID_FIELD, &CLoginView::OnRestoreIdField)
END_MESSAGE_MAP()

BOOL CLoginView::CreateView(CWnd* parent, const RECT& rect, COLORREF backColour) {
  backColour_ = backColour;
  return Create(QStringLiteral("QvLoginView"), CString(), WS_CHILD | WS_CLIPCHILDREN, rect, parent, 0);
}

void CLoginView::CallResetHook() {
  if (resetHook_) resetHook_();
}

void CLoginView::CallCallbackHook() {
  if (callbackHook_) callbackHook_();
}

void CLoginView::EnableLoginForm(bool enable) {
  formEnabled_ = enable;
  for (CWnd* child : GetChildWindows()) child->EnableWindow(enable ? TRUE : FALSE);
}

void CLoginView::SetLoginStatus(const CString& text) {
  status_ = text;
  if (m_hWnd != 0) Invalidate();
}

CString CLoginView::GetPasswordText() const { return passwordSource_ ? passwordSource_() : CString(); }

void CLoginView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, backColour_);
}

LRESULT CLoginView::OnRestorePasswordField(WPARAM wParam, LPARAM) {
  passwordRestore_ = static_cast<int>(wParam);
  return 0;
}

LRESULT CLoginView::OnRestoreIdField(WPARAM wParam, LPARAM) {
  idRestore_ = static_cast<int>(wParam);
  return 0;
}
