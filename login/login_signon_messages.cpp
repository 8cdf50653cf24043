// Sign-on messages of the login view: identities the server, a launch request or the
// passport sign-in hand over, the name sign-in's candidates, and the password change
// that a sign-in can demand.
#include <QTimer>
#include <QWidget>

#include "common/launch_values.h"
#include "common/site_code.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "login/change_password_dialog.h"
#include "login/login_host.h"
#include "login/login_view.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/signin_values.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_combo_box.h"

namespace {


constexpr UINT kCandidateTimeoutMs = 12000;

void SendLoginNow(CWnd* view) {
  if (ILoginHost* mainWindow = LoginHostOf(view)) mainWindow->SendLogin(view->m_hWnd);
}

}  // namespace

void CLoginView::EndWithNoAccount() {
  signInBusy_ = 0;
  EnableLoginForm(true);
  const CString text = GetSiteCode() == "SITE37"
                           ? CResourceMgr::GetInstance().GetString("ST_CHECK_ID_OR_PASSWORD",
                                                                   QStringLiteral(u"아이디 혹은 비밀번호를 확인해주세요."))
                           : QStringLiteral(u"존재하지 않는 아이디 입니다");
  ShowStatusText(text);
  if (GetParent() != nullptr) GetParent()->PostMessage(UM_DISCONNECT);
  HideLoading();
  Invalidate();
}

// Sent by the receive thread: the string is the sender's, valid during the call.
LRESULT CLoginView::OnSignOnId(WPARAM wParam, LPARAM) {
  const auto* id = reinterpret_cast<const CString*>(wParam);
  if (id == nullptr || id->isEmpty()) {
    EndWithNoAccount();
    return 0;
  }
  qv::PostOwned(m_hWnd, UM_SIGNON_ID_LOGIN, std::make_unique<CString>(*id));
  return 0;
}

LRESULT CLoginView::OnSignOnIdLogin(WPARAM wParam, LPARAM) {
  const CString id = qv::TakePostedValue<CString>(wParam);
  SetMyUserId(id);
  lastLoginTab_ = 2;
  if (IsPassportSignInFlag() && ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString()).contains("Palvek")) {
    SetLoginPassword(SignOnMarker());
  }
  SetNameLogin(false);
  if (GetLoginModuleCommand().isEmpty()) SetPassportSignInFlag(false);
  SendLoginNow(this);
  return 0;
}

// Sent by the receive thread: the list is the sender's, valid during the call.
LRESULT CLoginView::OnNameCandidates(WPARAM, LPARAM lParam) {
  EnsureFormFields();
  const auto* candidates = reinterpret_cast<const CStringArray*>(lParam);
  if (candidates == nullptr || candidates->isEmpty()) {
    EndWithNoAccount();
    return 0;
  }
  if (candidates->size() == 1) {
    qv::PostOwned(m_hWnd, UM_COMBO_PICKED, std::make_unique<CString>(candidates->first()));
    return 0;
  }
  const LoginModule& loaded = LoginModule::Instance();
  module_.ShowPopupNameList =
      loaded.IsLoaded() ? loaded.FindAs<qv::login_module::PointerArgFn>("ShowPopupNameList") : nullptr;
  if (module_.ShowPopupNameList) {
    // The module lets the user choose during the call; the list is the sender's.
    module_.ShowPopupNameList(reinterpret_cast<std::uint64_t>(candidates));
    return 0;
  }
  // The menu runs its own loop; it must not run inside the receive thread's send.
  const CStringArray copy = *candidates;
  auto* combo = form_.idField ? dynamic_cast<CUSkinComboBox*>(form_.idField()) : nullptr;
  if (combo == nullptr) {
    qv::PostOwned(m_hWnd, UM_COMBO_PICK_NONE, std::make_unique<CString>(QStringLiteral(u"사용자를 선택해주세요.")));
    return 0;
  }
  QTimer::singleShot(0, GetWidget(), [combo, copy] { combo->ShowUserPickMenu(copy); });
  return 0;
}

LRESULT CLoginView::OnCandidateChosen(WPARAM wParam, LPARAM) {
  const CString entry = qv::TakePostedValue<CString>(wParam);
  const CStringArray pieces = entry.split('/');
  if (!pieces.isEmpty()) SetMyUserId(pieces.first());
  SetNameLogin(false);
  SetTimer(kSignInTimeoutTimer, kCandidateTimeoutMs);
  SendLoginNow(this);
  return 0;
}

LRESULT CLoginView::OnSignInAborted(WPARAM wParam, LPARAM) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  KillTimer(kSignInTimeoutTimer);
  EnableLoginForm(true);
  signInBusy_ = 0;
  if (GetParent() != nullptr) GetParent()->PostMessage(UM_DISCONNECT);
  if (!text.isEmpty()) {
    SetLoginStatus(text);
    ShowLoginStatus(text);
  }
  HideLoading();
  if (ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME") == "EMPCODE") {
    SetLoginEmpCode(CString());
  } else {
    SetMyName(CString());
  }
  Invalidate();
  return 0;
}

LRESULT CLoginView::OnLaunchLogin(WPARAM, LPARAM) {
  SetTimer(kAutoLoginTimer, 1000);
  if (!IsSite11Edition()) ShowStatusText(QStringLiteral(u"로그인 중입니다"));
  ShowLoading();
  return 0;
}

LRESULT CLoginView::OnLaunchPairReady(WPARAM, LPARAM) {
  EnsureFormFields();
  const LaunchValues launch = qv::GetLaunchValues();
  SetField(form_.setIdText, launch.launchLoginId);
  SetField(form_.setPasswordText, launch.launchLoginKey);
  SetTimer(kAutoLoginTimer, 1000);
  return 0;
}

LRESULT CLoginView::OnPassportLogin(WPARAM, LPARAM lParam) {
  auto* heap = reinterpret_cast<char16_t*>(lParam);
  const CString command = heap != nullptr ? CString::fromUtf16(heap) : CString();
  delete[] heap;
  SetPassportSignInFlag(true);
  SetLoginModuleSignIn(true, command);
  const CString text = QStringLiteral(u"로그인 중입니다");
  SetLoginStatus(text);
  qv::SpeakText(text);
  ShowLoading();
  ILoginHost* mainWindow = LoginHostOf(this);
  if (mainWindow != nullptr && mainWindow->IsOnline()) {
    SendLoginNow(this);
  } else {
    SetTimer(kConnectTimer, 1000);
  }
  return 0;
}

LRESULT CLoginView::OnLoginNotice(WPARAM wParam, LPARAM) {
  SetLoginStatus(qv::TakePostedValue<CString>(wParam));
  qv::SpeakText(GetLoginStatus());
  return 0;
}

LRESULT CLoginView::OnPasswordChangeRequired(WPARAM, LPARAM) {
  SetPasswordChangeRequired(true);
  return 0;
}

LRESULT CLoginView::OnChangePasswordFirst(WPARAM, LPARAM) {
  const bool dialogMode = ReadSetting("CLIENT", "USE_CHANGE_PWD_TYPE", "Client.ini", "WEB") != "WEB";
  CString url = ReadIniCached("LOGINVIEW", "CHGPWD_URL", "Client.ini", CString());
  if (url.isEmpty()) url = ReadConfigTable("CHGPWD_URL");
  if (dialogMode) {
    // The dialog needs no address: a forced change always opens it.
    HideLoading();
    Invalidate();
    RunChangePasswordDialog(GetParent(), 1);
    return 0;
  }
  if (GetParent() != nullptr) GetParent()->PostMessage(UM_DISCONNECT);
  HideLoading();
  EnableLoginForm(true);
  Invalidate();
  if (url.isEmpty()) {
    // Not left signed in behind a form that cannot change the password.
    ShowStatusText(QStringLiteral(u"준비중입니다."));
    return 0;
  }
  OpenPasswordChangePage(url);
  return 0;
}

// The answer of a "ChangePassword" request (wParam 1 success, 0 failure): the open
// password dialog shows it with the server's text (an owned CString in lParam, or 0).
LRESULT CLoginView::OnChangePasswordResult(WPARAM wParam, LPARAM lParam) {
  const CString text = qv::TakePostedValue<CString>(lParam);
  if (module_.ChangePasswordResultFnc) module_.ChangePasswordResultFnc(static_cast<int>(wParam));
  if (CChangePwdDialog* dialog = CChangePwdDialog::OpenDialog()) dialog->ShowServerAnswer(static_cast<int>(wParam), text);
  // An answer on the account connection ends it; on the signed-in connection nothing closes.
  if (ILoginHost* main = LoginHostOf(this)) main->CloseAccountConnection();
  return 0;
}
