#include "login/login_view.h"

#include "platform/window/window_api.h"

BEGIN_MESSAGE_MAP(CLoginView, CUSkinView)
  ON_MESSAGE(UM_RESTORE_PASSWORD_FIELD, &CLoginView::OnRestorePasswordField)
  ON_MESSAGE(UM_RESTORE_ID_FIELD, &CLoginView::OnRestoreIdField)
END_MESSAGE_MAP()

BOOL CLoginView::CreateView(CWnd* parent, const RECT& rect, COLORREF backColour) {
  // The whole view drags the frame while the form is shown.
  return CUSkinView::CreateView(rect, parent, backColour, 0, TRUE);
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

LRESULT CLoginView::OnRestorePasswordField(WPARAM wParam, LPARAM) {
  passwordRestore_ = static_cast<int>(wParam);
  return 0;
}

LRESULT CLoginView::OnRestoreIdField(WPARAM wParam, LPARAM) {
  idRestore_ = static_cast<int>(wParam);
  return 0;
}
