// Identities that sign-on sources hand to the login view: the web sign-on page or its
// request, the outside login module, a sign-on token of another program, and the
// module's messages after a sign-in (the user token, the logout, its result and close).
#include <QCoreApplication>
#include <QMetaObject>
#include <thread>

#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/sign_on_token.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/web_layer.h"
#include "common/web_tokens.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "login/module_texts.h"
#include "net/http_post.h"
#include "platform/window/window_api.h"
#include "platform/window/owned_post.h"

namespace {

constexpr int kWebSignOnTimeoutMs = 10000;

CString Marker() { return CString(QChar(kSignOnPasswordMarker)); }



CString UserInfoFailureText(int result) {
  if (result == 1033) return QStringLiteral(u"SSO 통합로그인 포털에서\r\n 시스템 접근권한을 신청하세요.");
  return QStringLiteral(u"메신저 로그인에 실패하였습니다. \r\n( 사용자 정보 조회 오류 : ") + IntToString(result) + " )";
}

CString PleaseLoginText() {
  return CResourceMgr::GetInstance().GetString("ST_PLEASE_LOGIN", QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요"));
}

// The page's answer is a JSON object wrapped in a quoted string.
CString UnwrapQuotedJson(CString text) {
  text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
  text.replace(QStringLiteral("\"{"), QStringLiteral("{"));
  text.replace(QStringLiteral("}\""), QStringLiteral("}"));
  return text;
}

void LogPageMember(const char* name, const CString& value) {
  WriteDebugLog(QStringLiteral("SITE72 EAM Response \"%1\" : %2").arg(QLatin1String(name), value));
}

// The sign-on service's answer: the real ID when "result" is "success".
struct WebSignOnAnswer {
  bool completed = false;
  CString result;
  CString message;
  CString realId;
};

WebSignOnAnswer RequestWebSignOn(const CString& url) {
  const qsizetype question = url.indexOf('?');
  const CString address = question >= 0 ? url.left(question) : url;
  const CString body = question >= 0 ? url.mid(question + 1) : CString();
  WebSignOnAnswer answer;
  CString reply;
  answer.completed = SendHttpPost(address, body, reply, kWebSignOnTimeoutMs);
  if (!answer.completed) return answer;  // the reply holds the failure's reason, no JSON
  reply.remove(QStringLiteral("\r\n"));
  reply = reply.trimmed();
  answer.message = GetJsonString(reply, "message");
  answer.result = GetJsonString(reply, "result");
  answer.realId = GetJsonString(reply, "realId");
  return answer;
}

// The web sign-on request on its own thread; it reaches the view only through
// posted messages and the user-interface thread's queue.
void WebSignOnThreadProc(CString url, HWND view) {
  const WebSignOnAnswer answer = RequestWebSignOn(url);
  if (answer.completed) {
    if (answer.result != "success") return;
    qv::PostOwned(view, UM_PROCESS_LOGIN, std::make_unique<LoginPair>(LoginPair{answer.realId, Marker()}));
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  QMetaObject::invokeMethod(
      app,
      [view, message = answer.message] {
        if (!::IsWindow(view)) return;
        if (auto* loginView = dynamic_cast<CLoginView*>(CWnd::FromHandle(view))) loginView->OnWebSignOnFailed(message);
      },
      Qt::QueuedConnection);
}

}  // namespace

void CLoginView::OnWebSignOnFailed(const CString& message) {
  SetStatusText(message);
  loading_ = false;
  DeleteAnimation();
}

LRESULT CLoginView::OnWebSignOn(WPARAM, LPARAM) {
  const CString url = ReadSetting("LOGINVIEW", "SSO_LOGIN_URL", "Client.ini", CString());
  if (qv::LoginAppearance().Get(&LoginAppearanceValues::webViewSwitch)) {
    RunEmbeddedWebSignOn();
    return 0;
  }
  std::thread(WebSignOnThreadProc, url, m_hWnd).detach();
  return 0;
}

// The page is (re)loaded; once it is there its getId() answers as the page's reply.
void CLoginView::RunEmbeddedWebSignOn() {
  OpenWebSignOnPage();
  if (webView_ == nullptr) return;
  const HWND self = m_hWnd;
  webView_->RunScriptWhenLoaded(QStringLiteral("getId()"), [self](bool loaded, const QVariant& result) {
    if (!loaded) {
      ::SendMessage(self, UM_SITE_WEB_LOGIN_REPLY, 1, 0);
      return;
    }
    if (!::IsWindow(self)) return;
    if (!result.canConvert<QString>() || result.isNull()) {
      ::SendMessage(self, UM_SITE_WEB_LOGIN_REPLY, 1, 0);
      return;
    }
    const std::u16string text = result.toString().toStdU16String();
    ::SendMessage(self, UM_SITE_WEB_LOGIN_REPLY, 0, reinterpret_cast<LPARAM>(text.c_str()));
  });
}

LRESULT CLoginView::OnSiteWebLoginReply(WPARAM wParam, LPARAM lParam) {
  const auto* answer = reinterpret_cast<const char16_t*>(lParam);
  if (wParam == 0 && answer != nullptr) {
    WriteDebugLog(QStringLiteral("SITE72 EAM Response GetId() : ") + CString::fromUtf16(answer));
    const CString text = UnwrapQuotedJson(CString::fromUtf16(answer));
    if (!text.isEmpty()) {
      const CString status = GetJsonString(text, "status");
      LogPageMember("status", status);
      if (status == "SUCC") {
        const CString message = GetJsonMemberText(text, "msg").trimmed();
        LogPageMember("msg", message);
        if (!message.isEmpty()) {
          const CString id = GetJsonString(message, "SYSTEM_USER_ID");
          LogPageMember("SYSTEM_USER_ID", id);
          if (!id.isEmpty()) {
            PostProcessLogin(id, Marker());
            return 0;
          }
        }
      }
    }
  }
  SetStatusText(PleaseLoginText());
  qv::SpeakText(GetLoginStatus());
  return 0;
}

LRESULT CLoginView::OnModuleSignOn(WPARAM, LPARAM) {
  if (module_.SoldenAPI_GetLoginUserInfoFnc) {
    std::u16string buffer(2048, u'\0');
    checkResult_ = module_.SoldenAPI_GetLoginUserInfoFnc(buffer.data());
    if (checkResult_ == 151) return 0;  // nobody signed on
    if (checkResult_ != 0) {
      SetStatusText(AskAdministratorText(checkResult_));
      ShowLoginStatus(CString());
      return 0;
    }
    SetIdFieldText(ModuleBufferText(buffer));
  } else if (module_.API_GetLoginTokenFnc) {
    std::string buffer(260, '\0');
    checkResult_ = module_.API_GetLoginTokenFnc(buffer.data(), 260);
    if (checkResult_ != 1) {
      SetStatusText(AskAdministratorText(checkResult_));
      ShowLoginStatus(CString());
      return 0;
    }
    SetIdFieldText(Utf8ToCString(std::string(buffer.c_str())));
  } else {
    return 0;
  }
  const CString id = HasControl(idField_) ? idField_.GetText() : CString();
  StoreLaunchPairForNameLogin(id);
  PostProcessLogin(id, Marker());
  return 0;
}

LRESULT CLoginView::OnSignOnToken(WPARAM wParam, LPARAM) {
  const CString token = qv::TakePostedValue<CString>(wParam);
  module_.Site70GetUserInfo = LoginModule::Instance().FindAs<qv::login_module::TokenInfoFn>(kSite70GetUserInfo);
  if (!module_.Site70GetUserInfo) return 0;
  const std::u16string tokenText = token.toStdU16String();
  std::u16string id(1024, u'\0');
  const int result = module_.Site70GetUserInfo(tokenText.c_str(), id.data());
  if (result == 1) {
    SetWebAccessToken(token);
    SetIdFieldText(ModuleBufferText(id));
    PostProcessLogin(HasControl(idField_) ? idField_.GetText() : ModuleBufferText(id), Marker());
    return 0;
  }
  SetWebAccessToken(CString());
  SetStatusText(UserInfoFailureText(result));
  ShowLoginStatus(CString());
  return 0;
}

LRESULT CLoginView::OnCreateUserToken(WPARAM, LPARAM) {
  if (!module_.ParticularCreateUserToken || !GetWebAccessToken().isEmpty() || PasswordFieldText() == Marker()) return 0;
  // The entry's input holds 128 UTF-16 units with the terminator; a longer ID is refused.
  const std::u16string userId = GetMyUserId().toStdU16String();
  if (userId.size() > 127) return 0;
  std::u16string input(128, u'\0');
  std::copy(userId.begin(), userId.end(), input.begin());
  std::u16string output(1024, u'\0');
  checkResult_ = module_.ParticularCreateUserToken(input.data(), output.data());
  SetWebAccessToken(ModuleBufferText(output));
  return 0;
}

LRESULT CLoginView::OnModuleLogout(WPARAM wParam, LPARAM) {
  const CString id = qv::TakePostedValue<CString>(wParam);
  if (module_.Site70CallSignOn) {
    // The module owns the sign-on: leaving it ends the program.
    if (auto* main = GetParent()) main->SendMessage(UM_EXIT_PROGRAM, 0, 0);
    return 0;
  }
  const CString applicationId = ReadSetting("LOGINVIEW", "SITE_SSO_APP_ID", "Client.ini", CString());
  if (!module_.ParticularLogout || applicationId.isEmpty()) return 0;
  const QByteArray app = CStringToMultiByte(applicationId, true);
  const QByteArray user = CStringToMultiByte(id, true);
  const QByteArray token = CStringToMultiByte(GetSignOnToken(), true);
  module_.ParticularLogout(app.constData(), user.constData(), token.constData());
  return 0;
}

LRESULT CLoginView::OnLoginModuleResult(WPARAM wParam, LPARAM) {
  const std::u16string text = qv::TakePostedValue<CString>(wParam).toStdU16String();
  if (moduleWindow_ != 0 && module_.LoginResult) module_.LoginResult(text.c_str());
  return 0;
}

LRESULT CLoginView::OnLoginModuleClose(WPARAM, LPARAM) {
  if (moduleWindow_ != 0 && module_.CloseSSOLoginFnc) module_.CloseSSOLoginFnc();
  return 0;
}
