// The sign-in exchange: the command that signs the client in on a fresh connection and
// the server's replies about sign-in and account requests.
#include <json/json.h>


#include "common/command_field.h"
#include "common/identifiers.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/quick_menu_tokens.h"
#include "net/signin_values.h"
#include "net/ssl_socket.h"
#include "net/window_post.h"
#include "platform/window/window_api.h"

namespace {

constexpr char16_t kPasswordPlaceholder = u'\b';

CString LoginCommand(const CString& password, bool withExtraField) {
  CString command = "Login\t" + GetMyUserId() + "\t" + password + "\t[PC]\tPC\t0\t\t";
  if (withExtraField) command += CommandFieldText(GetLoginExtraField()) + "\t";
  return command;
}

// An id or password with a field or line separator would sign in with other fields
// than the user typed; it is refused before anything is sent.
bool RefuseUnsendableCredentials(CProcessor& p, const CString& password) {
  if (!HasCommandSeparator(GetMyUserId()) && !HasCommandSeparator(password)) return false;
  DebugLog("sign-in refused: the id or password holds a TAB, line break or form feed\n");
  PostOwnedTextInLParam(p.LoginView(), UM_LOGIN_RESULT, SIGNIN_SERVER_TEXT, QString::fromUtf8(kUnsendableCredentialsText));
  PostPlain(p.MainWindow(), UM_DISCONNECT, 0, 0);
  return true;
}

// Ids of sites that sign in with a company prefix carry three leading characters that
// must match the company of the last sign-in; the prefix is cut off. An id of another
// company gives no id.
bool ApplyCompanyPrefixRule(CString& id) {
  if (!GetSignInSiteOptions().companyPrefix) return true;
  const CString company = ReadConfigTable("LAST_COMPANY");
  if (id.left(3) != company) return false;
  id = id.mid(3);
  return true;
}

bool IsSuccessReply(const CString& result) { return result == "Success"; }

void SendLoginId(HWND loginView, const CString& id) {
  if (loginView == 0) return;
  CString copy = id;
  SendMessage(loginView, UM_LOGIN_ID, reinterpret_cast<WPARAM>(&copy), 0);
}

// A reply that answers an account request ends the connection opened for it.
void PostResultThenDisconnect(CProcessor& p, UINT message, WPARAM result) {
  PostPlain(p.LoginView(), message, result, 0);
  PostPlain(p.MainWindow(), UM_DISCONNECT, 0, 0);
}

void PostResultWithTextThenDisconnect(CProcessor& p, UINT message, WPARAM result, const CString& text) {
  PostOwnedTextInLParam(p.LoginView(), message, result, text);
  PostPlain(p.MainWindow(), UM_DISCONNECT, 0, 0);
}

}  // namespace

void CProcessor::SendLogin(CSSLSocket* socket, HWND loginView, HWND mainView) {
  {
    std::lock_guard<std::recursive_mutex> hold(socketLock_);
    if (socket != nullptr) socket_ = socket;
    if (socket_ != nullptr) socket_->KeepQueueFor(GetMyUserId());
  }
  postLoginStarted_.store(false);
  if (loginView != 0) loginView_.store(loginView);
  if (mainView != 0) mainView_.store(mainView);
  SendSignInCommand();
  ArmSignInWatchdog();
}

void CProcessor::SendSignInCommand() {
  const CString ssoToken = TakeSsoToken();
  if (!ssoToken.isEmpty()) {
    SendNow("SSOLogin\t" + ssoToken);
    return;
  }
  const CString moduleCommand = GetLoginModuleCommand();
  if (IsLoginModuleSignIn() && !moduleCommand.isEmpty()) {
    SendNow(moduleCommand);
    return;
  }
  const CString loginDll = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", "");
  const CString checkUrl = ReadSetting("LOGINVIEW", "LOGIN_CHECK_URL", "Client.ini", "");
  const SignInSiteOptions site = GetSignInSiteOptions();
  const bool ownPasswordCheck = !loginDll.startsWith("SIMPLE.") && !IsLoginModuleSignIn() && checkUrl.isEmpty();
  if (!ownPasswordCheck) {
    // Someone else checked the password: the server only learns who signs in.
    if (RefuseUnsendableCredentials(*this, CString())) return;
    SendNow(LoginCommand(QString(QChar(kPasswordPlaceholder)), false));
    return;
  }
  if (IsNameLogin()) {
    const bool byEmpCode = ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME") == "EMPCODE";
    SendNow("NameList\t" + CommandFieldText(byEmpCode ? GetLoginEmpCode() : GetMyName()));
    return;
  }
  const CString password = site.passwordFree ? QString(QChar(kPasswordPlaceholder)) : GetLoginPassword();
  if (RefuseUnsendableCredentials(*this, password)) return;
  SendNow(LoginCommand(password, site.extraField));
}

void CProcessor::RegisterSignInHandlers() {
  RegisterHandler("Passport", [](CProcessor& p, const CStringArray&) {
    const SignInSiteOptions site = GetSignInSiteOptions();
    if (site.addressReport) p.SendMyInfo();
    const ProcessorServices services = p.Services();
    const bool secondFactor = !ReadSetting("LOGINVIEW", "AUTHENTICATION_URL", "Client.ini", "").isEmpty() &&
                              IsSecondFactorRequired();
    if (secondFactor) {
      // The dialog runs on the user-interface thread; the receive thread goes on, but
      // what the server sends after "Passport" waits for the dialog's outcome.
      p.HoldIncomingLines();
      if (services.startSecondFactor) services.startSecondFactor(GetMyUserId());
      return;
    }
    if (site.channelSync) {
      const CString talkMark = services.talkSyncMark ? services.talkSyncMark() : CString();
      if (talkMark.isEmpty()) {
        p.firstSync = TRUE;
      } else {
        p.talkSyncMark = talkMark;
      }
      p.SendNow("GetChannelList\t" + NewUuidString() + "\t" + GetMyUserId() + "\t" + p.talkSyncMark);
      const CString notiMark = services.notiSyncMark ? services.notiSyncMark() : CString();
      if (!notiMark.isEmpty()) p.notiSyncMark = notiMark;
      p.SendString("GetNotiList\t" + NewUuidString() + "\t" + p.notiSyncMark);
    }
    if (services.collectOwnerIds) services.collectOwnerIds();
    PostPlain(p.LoginView(), UM_LOGIN_RESULT, SIGNIN_ACCEPTED, 0);
    if (site.noteFolders && services.loadNoteFolders) services.loadNoteFolders();

    const int mirror = Switches().useServerDatabase.load();
    const CString hello = "HI\t" + GetMyUserId() + "\tPC\tNoC2dm";
    if (mirror == 0 || site.alternateSync) {
      if (mirror == 0 && !site.alternateSync && services.purgeExpiredHistory) services.purgeExpiredHistory();
      p.SendNow(hello);
      if (services.resetRoomInfo) services.resetRoomInfo(1);
    } else if (mirror & SDB_JSON) {
      if (services.resetRoomInfo) services.resetRoomInfo(0);
      p.SendNow(hello);
    } else if (site.hiFirst) {
      p.SendNow(hello);
      if (services.resetRoomInfo) services.resetRoomInfo(1);
    } else if (services.requestServerDatabase) {
      services.requestServerDatabase();
    }
    if (CSSLSocket* socket = p.BoundSocket()) socket->StartSendThread();
  });

  RegisterHandler("NoPassword", [](CProcessor& p, const CStringArray&) {
    PostPlain(p.LoginView(), UM_LOGIN_RESULT, SIGNIN_WRONG_PASSWORD, 0);
  });
  RegisterHandler("LoginMessage", [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 1) PostOwnedTextInLParam(p.LoginView(), UM_LOGIN_RESULT, SIGNIN_SERVER_TEXT, args[0]);
  });
  RegisterHandler("LockPassword", [](CProcessor& p, const CStringArray& args) {
    if (args.isEmpty()) {
      PostPlain(p.LoginView(), UM_LOGIN_RESULT, SIGNIN_LOCKED, 0);
    } else {
      PostOwnedTextInLParam(p.LoginView(), UM_LOGIN_RESULT, SIGNIN_LOCKED, args[0]);
    }
  });

  RegisterHandler("Login", [](CProcessor& p, const CStringArray& args) {
    CString id = ArgAt(args, 0);
    if (!ApplyCompanyPrefixRule(id)) {
      SendLoginId(p.LoginView(), CString());
      return;
    }
    const CString loginDll = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", "");
    if (loginDll.contains("KSign") || loginDll.contains("Accembly")) ClearLoginModuleCommand();
    if (args.size() >= 2) SetLoginPassword(args[1]);
    SendLoginId(p.LoginView(), id);
  });
  RegisterHandler("MultiUser", [](CProcessor& p, const CStringArray& args) {
    CStringArray ids;
    for (CString id : args) {
      if (!id.isEmpty() && ApplyCompanyPrefixRule(id)) ids.append(id);
    }
    if (p.LoginView() != 0) SendMessage(p.LoginView(), UM_MULTI_USER, 0, reinterpret_cast<LPARAM>(&ids));
  });
  RegisterHandler("DUALCONNECTION", [](CProcessor& p, const CStringArray& args) {
    if (args.isEmpty()) {
      PostPlain(p.MainWindow(), UM_DUAL_LOGIN, 0, 0);
    } else {
      PostOwnedText(p.MainWindow(), UM_DUAL_LOGIN, args[0]);
    }
  });

  RegisterHandler("ShaPassword", [](CProcessor&, const CStringArray& args) { SetSharedPassHash(ArgAt(args, 0)); });
  RegisterHandler("ShaPhone", [](CProcessor&, const CStringArray& args) { SetSharedPhoneHash(ArgAt(args, 0)); });
  RegisterHandler("SetID", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) SetMyUserId(args[0]);
  });
  RegisterHandler("SetEmpCode", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) SetLoginEmpCode(args[0]);
  });
  RegisterHandler("MyPassword", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 2 && args[0] == GetMyUserId()) SetLoginPassword(args[1].toUpper());
  });
  RegisterHandler("PORTAL_LINKAGE_TOKEN", [](CProcessor&, const CStringArray& args) {
    OnPortalTokenReply(ArgAt(args, 0));
  });
  RegisterHandler("ENCPASSWORD", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) SetEncPassword(args[0]);
  });
  RegisterHandler("ENC_EMAIL", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) SetEncEmail(args[0]);
  });
  RegisterHandler("ENC_USERID", [](CProcessor&, const CStringArray& args) {
    if (args.size() == 1) SetEncUserId(args[0]);
  });

  RegisterHandler("ChangePasswordResult", [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 2) PostOwnedTextInLParam(p.LoginView(), UM_PASSWORD_CHANGE_RESULT, IsSuccessReply(args[0]), args[1]);
  });
  RegisterHandler("ChangePasswordSuccess", [](CProcessor& p, const CStringArray& args) {
    if (!args.isEmpty()) PostResultThenDisconnect(p, UM_PASSWORD_CHANGE_RESULT, 1);
  });
  RegisterHandler("ChangePasswordFail", [](CProcessor& p, const CStringArray& args) {
    if (!args.isEmpty()) PostResultThenDisconnect(p, UM_PASSWORD_CHANGE_RESULT, 0);
  });
  const Handler unlockResult = [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 1) PostPlain(p.MainView(), UM_UNLOCK_RESULT, IsSuccessReply(args[0]), 0);
  };
  RegisterHandler("UNLOCK_AUTHENTICATION", unlockResult);
  RegisterHandler("CheckPassword", unlockResult);
  RegisterHandler("VerifyNoUser", [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 1) PostResultThenDisconnect(p, UM_VERIFY_RESULT, 0);
  });
  RegisterHandler("VerifySuccess", [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 2) PostResultWithTextThenDisconnect(p, UM_VERIFY_RESULT, 1, args[1]);
  });
  RegisterHandler("OtpRequestFail", [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 1) PostResultThenDisconnect(p, UM_OTP_REQUEST_RESULT, 0);
  });
  RegisterHandler("OtpResponse", [](CProcessor& p, const CStringArray& args) {
    if (args.size() == 2) PostResultWithTextThenDisconnect(p, UM_OTP_REQUEST_RESULT, 1, args[1]);
  });
  RegisterHandler("VerifyOtpFail", [](CProcessor& p, const CStringArray& args) {
    if (!args.isEmpty()) PostResultThenDisconnect(p, UM_OTP_VERIFY_RESULT, 0);
  });
  RegisterHandler("VerifyOtpSuccess", [](CProcessor& p, const CStringArray& args) {
    if (!args.isEmpty()) PostResultThenDisconnect(p, UM_OTP_VERIFY_RESULT, 1);
  });

  RegisterHandler("GPKIRegistComplete", [](CProcessor& p, const CStringArray&) {
    PostPlain(p.gpkiWindow_.load(), UM_GPKI_REGISTERED, 0, 0);
  });
  RegisterHandler("GPKIRegistFail", [](CProcessor& p, const CStringArray& args) {
    const CString text = ArgAt(args, 0);
    PostOwnedTextInLParam(p.gpkiWindow_.load(), UM_GPKI_REGISTER_FAILED, 0, text);
  });
  RegisterHandler("ResponseToken", [](CProcessor& p, const CStringArray& args) { p.HandleResponseToken(ArgAt(args, 0)); });
}

void CProcessor::HandleResponseToken(const CString& json) {
  // Any answer ends the outstanding request, even one that cannot be read.
  const bool portalMode = EndSignOnTokenRequest();
  if (!postLoginStarted_.load()) return;
  const QByteArray bytes = json.toUtf8();
  Json::Value root;
  if (!ParseJsonBytes(std::string_view(bytes.constData(), bytes.size()), root) || !root.isObject()) return;
  const auto member = [&root](const char* name) {
    return root[name].isString() ? QString::fromStdString(root[name].asString()) : CString();
  };
  const CString failed = QString::fromUtf8("인증 토큰 생성에 실패하였습니다.\r\n잠시후 다시 시도해주세요.");
  if (member("result") != "success") {
    PostOwnedText(MainWindow(), UM_NOTICE_TEXT, member("message").isEmpty() ? failed : member("message"));
    return;
  }
  if (member("token").isEmpty()) {
    PostOwnedText(MainWindow(), UM_NOTICE_TEXT, failed);
    return;
  }
  const ProcessorServices services = Services();
  if (services.openTokenService) services.openTokenService("SP_" + member("key"), portalMode);
}
