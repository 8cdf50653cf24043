// Requests to sign in as a given account while the client may already be signed in
// as someone else: the sign-on link, launch commands, the site's sign-on agent, a
// user shortcut and the relogin answer. Another account ends the current sign-in
// first; the login view then signs in.
#include <QDateTime>

#include "app/main_window.h"
#include "app/main_window_services.h"
#include "app/signon_requests.h"
#include "common/launch_values.h"
#include "login/login_messages.h"
#include "login/login_module.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/sign_on_token.h"
#include "common/site_profile_values.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "net/net_messages.h"
#include "net/signin_values.h"
#include "platform/text_codec.h"
#include "platform/window/window_api.h"
#include "platform/window/owned_post.h"

namespace {

bool IsOnline() { return GetSessionLive() != 0; }

void PostText(HWND view, UINT message, const CString& text) {
  qv::PostOwned(view, message, std::make_unique<CString>(text));
}

void PostSignIn(HWND view, const CString& id, const CString& password) {
  qv::PostOwned(view, UM_PROCESS_LOGIN, std::make_unique<LoginPair>(LoginPair{id, password}));
}

CString Marker() { return CString(QChar(kSignOnPasswordMarker)); }

void SetSsoLinkId(const CString& id) {
  LaunchValues values = qv::GetLaunchValues();
  values.ssoLinkId = id;
  qv::SetLaunchValues(values);
}

bool HasSignOnModulePrefix(const CString& loginDll) { return NamesParticularSignOnModule(loginDll); }


}  // namespace

namespace signon {

AccountSwitch DecideAccountSwitch(const CString& requested, bool online, const CString& ownId, bool keepCurrent) {
  const bool another = !requested.isEmpty() && online && requested != ownId;
  if (!another) return online ? AccountSwitch::kDrop : AccountSwitch::kHandOff;
  return keepCurrent ? AccountSwitch::kDrop : AccountSwitch::kSwitchThenHandOff;
}

}  // namespace signon

bool CMainWindowServices::SwitchAccountFor(const CString& requested, bool optionApplies) {
  const bool keep = optionApplies && ReadInstalledClientIni("LOGINOPTION", "USE_NONE_ACTIVE_TYPE", "DISCONNECT") ==
                                         "NONE_DISCONNECT";
  const signon::AccountSwitch decision = signon::DecideAccountSwitch(requested, IsOnline(), GetMyUserId(), keep);
  if (decision != signon::AccountSwitch::kSwitchThenHandOff) return decision == signon::AccountSwitch::kHandOff;
  window_.SetDisconnectingFlag();
  ::SendMessage(window_.m_hWnd, UM_DISCONNECT, 0, 0);
  window_.MainView().ResetForLogout();
  return true;
}

void CMainWindowServices::OnLaunchPairRequest(const CString& text) {
  CStringArray pieces;
  TokenizeString(text, "||", pieces);
  if (pieces.size() >= 2) SetLaunchLoginPair(pieces[0], pieces[1]);
  if (window_.LoginView().m_hWnd != 0) ::PostMessage(window_.LoginView().m_hWnd, UM_LAUNCH_PAIR_READY, 0, 0);
}

void CMainWindowServices::OnSignOnRequest(const CString& text) {
  const HWND view = window_.LoginView().m_hWnd;
  const CString loginDll = ReadInstalledClientIni("LOGINVIEW", "LOGIN_DLL", CString());
  const int question = text.indexOf(QLatin1Char('?'));
  if (text.indexOf(QLatin1String("signon")) >= 1 && question >= 0 && HasSignOnModulePrefix(loginDll)) {
    const CString query = text.mid(question + 1);
    const int equals = query.indexOf(QLatin1Char('='));
    if (equals >= 0 && query.left(equals) == "token") {
      const CString token = query.mid(equals + 1);
      if (view == 0) return;
      if (IsOnline()) {
        if (token == GetSignOnToken()) return;
        window_.SetDisconnectingFlag();
        ::SendMessage(window_.m_hWnd, UM_DISCONNECT, 0, 0);
        window_.MainView().ResetForLogout();
      }
      PostText(view, UM_SIGNON_TOKEN, token);
      return;
    }
  }
  SetSsoLinkId(text);
  if (text.contains(QLatin1String("EXE_MESSENGER"))) {
    if (!IsMainViewShownFlag() && view != 0) ::PostMessage(view, UM_MODULE_SIGNON, 0, 0);
    return;
  }
  if (text.contains(QLatin1String("EXIT_MESSENGER"))) {
    window_.OnExitProgram();
    return;
  }
  CString checkId;
  CString linkId = text;
  const int amp = text.indexOf(QLatin1Char('&'));
  if (amp >= 1) {
    SeedDecryptString(qv::ToAnsi(text.mid(amp + 1)).toStdString(), checkId);
    linkId = text.left(amp);
    SetSsoLinkId(linkId);
  }
  if (!SwitchAccountFor(checkId, false) && IsOnline()) return;
  SetLaunchLoginPair(linkId, Marker());
  if (view != 0) ::PostMessage(view, UM_LAUNCH_LOGIN, 0, 0);
}

void CMainWindowServices::OnLaunchCommand(const CString& received) {
  const HWND view = window_.LoginView().m_hWnd;
  const int flags = qv::SiteProfile().Get(&SiteProfileValues::launchPayloadFlags);
  CString payload = received;
  if ((flags & LAUNCH_PAYLOAD_SEED) != 0) {
    CString plain;
    SeedDecryptString(qv::ToAnsi(payload).toStdString(), plain);
    payload = plain;
  }
  if (payload.contains(QLatin1String("EXE_MESSENGER"))) {
    if (!IsMainViewShownFlag() && view != 0) ::PostMessage(view, UM_MODULE_SIGNON, 0, 0);
    return;
  }
  if (payload.contains(QLatin1String("EXIT_MESSENGER"))) {
    window_.OnExitProgram();
    return;
  }
  payload = payload.trimmed();
  CString id = payload;
  CString key = Marker();
  CString stamp;
  if (payload.contains(QLatin1Char(':'))) {
    CStringArray pieces;
    SplitByChar(payload, pieces, QLatin1Char(':'));
    if (pieces.size() >= 2) {
      id = pieces[0];
      key = pieces[1];
    }
  }
  if ((flags & LAUNCH_PAYLOAD_BASE64_ID) != 0) {
    id = DecodeStoredValue(id);
  } else if (payload.contains(QLatin1Char('|'))) {
    CStringArray pieces;
    SplitByChar(payload, pieces, QLatin1Char('|'));
    if (pieces.size() >= 2) {
      id = pieces[0];
      key = Marker();
      stamp = pieces[1];
    }
  }
  if (!SwitchAccountFor(id, true)) return;
  if (view == 0) return;
  if (flags > 1 && !stamp.isEmpty()) {
    LaunchValues values = qv::GetLaunchValues();
    values.markerLaunch = 1;
    qv::SetLaunchValues(values);
    const std::int64_t age = QDateTime::currentMSecsSinceEpoch() - stamp.toLongLong();
    if (age <= -300000 || age >= 300000) {
      PostText(view, UM_LOGIN_NOTICE, QStringLiteral(u"세션이 만료되어 로그인 할 수 없습니다."));
      return;
    }
  }
  SetLaunchLoginPair(id, key);
  const CString storedKey = GetLaunchLoginKey();
  PostSignIn(view, GetLaunchLoginId(), storedKey);
}

void CMainWindowServices::OnSiteSignOn() {
  const CString loginDll = ReadInstalledClientIni("LOGINVIEW", "LOGIN_DLL", CString());
  if (!HasSignOnModulePrefix(loginDll)) return;
  // The login view's module: one handle per process, whichever side loads it first.
  LoginModule& module = LoginModule::Instance();
  if (!module.IsLoaded() && !module.Load(loginDll.mid(loginDll.indexOf(QLatin1String(kParticularPrefix)) + 10))) return;
  // The entry is called as the login view calls it: one module, one argument list.
  const auto query = module.FindAs<qv::login_module::AnsiUserInfoFn>("API_GetLoginUserInfoFnc");
  const CString accessKey = ReadInstalledClientIni("LOGINVIEW", "SITE_SSO_ACCESS_KEY", CString());
  if (query == nullptr || accessKey.isEmpty()) return;
  char buffers[6][260] = {};
  const QByteArray key = qv::ToAnsi(accessKey);
  const int result = query(key.constData(), buffers[0], 260, buffers[1], 260, buffers[2], 260, buffers[3], 260,
                           buffers[4], 260, buffers[5], 260);
  const HWND view = window_.LoginView().m_hWnd;
  if (result == 1) {
    buffers[0][259] = 0;
    const CString id = QString::fromUtf8(buffers[0]);
    if (!SwitchAccountFor(id, true)) return;
    SetLaunchLoginPair(id, Marker());
    const CString storedKey = GetLaunchLoginKey();
    if (view != 0) PostSignIn(view, GetLaunchLoginId(), storedKey);
    return;
  }
  if (IsOnline() || view == 0) return;
  if (result == 2001 || result == 2002) {
    const CString fallback = CResourceMgr::GetInstance().GetString(
        "ST_PLEASE_LOGIN", QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요"));
    PostText(view, UM_LOGIN_NOTICE, ReadInstalledClientIni("LOGINVIEW", "PLEASE_LOGIN_MESSAGE", fallback));
    return;
  }
  CString notice = QStringLiteral(u"관리자에게 문의하세요. ([ERROR])");
  notice.replace(QLatin1String("[ERROR]"), QString::number(result));
  PostText(view, UM_LOGIN_NOTICE, notice);
}

// A shortcut that names this very user brings the client forward. Another id is
// signed in as asked; while signed in the current session is ended first, so that
// the sign-in does not go out over the old account's connection.
void CMainWindowServices::OnUserShortcut(const CString& id) {
  if (IsMainViewShownFlag() && id == GetMyUserId()) {
    window_.ShowWindow(SW_RESTORE);
    window_.SetForegroundWindow();
    return;
  }
  if (IsOnline() && !id.isEmpty() && id != GetMyUserId()) {
    window_.SetDisconnectingFlag();
    ::SendMessage(window_.m_hWnd, UM_DISCONNECT, 0, 0);
    window_.MainView().ResetForLogout();
  }
  SetLaunchLoginPair(id, Marker());
  const CString marker = Marker();
  PostSignIn(window_.LoginView().m_hWnd, id, marker);
}

void CMainWindowServices::OnRelogin(const CStringArray& fields) {
  if (!SwitchAccountFor(fields[1], true)) return;
  const HWND view = window_.LoginView().m_hWnd;
  if (view == 0) return;
  LaunchValues values = qv::GetLaunchValues();
  values.markerLaunch = 1;
  qv::SetLaunchValues(values);
  SetLaunchLoginPair(fields[1], Marker());
  const CString storedKey = GetLaunchLoginKey();
  PostSignIn(view, GetLaunchLoginId(), storedKey);
}
