#pragma once
// The outside login module: an optional site library named by Client.ini [LOGINVIEW]
// LOGIN_DLL (after any branch prefix). One handle per process, loaded at first use
// from the program folder only; entries are found by name and use the C calling
// convention. Wide texts are zero-terminated UTF-16 (char16_t: wchar_t is 32 bits
// here) valid during the call, and buffers are counted in UTF-16 units. A text the
// client hands over is freed by the client after the call: a module keeps a copy.
#include <cstdint>

#include "common/sign_on_module.h"
#include "platform/win_types.h"

namespace qv::login_module {
// The entry types, by their roles.
using VoidFn = void (*)();
using IntFn = int (*)();
using IntArgFn = void (*)(int);
using IntArgResultFn = int (*)(int);
using TextFn = void (*)(const char16_t*);
using TwoTextFn = void (*)(const char16_t*, const char16_t*);
using ShowLoginFn = HWND (*)(HWND view, int left, int top, int right, int bottom, const char16_t* background,
                             COLORREF colour, const char16_t* logoPath);
using FourBufferFn = int (*)(char16_t*, char16_t*, char16_t*, char16_t*);
using LoginWithBuffersFn = int (*)(const char16_t* id, const char16_t* password, char16_t* bufferA, char16_t* bufferB);
using LoginWithResultFn = int (*)(const char16_t* id, const char16_t* password, char16_t* bufferB);
using OneBufferFn = int (*)(char16_t*);
using TwoBufferFn = int (*)(char16_t*, char16_t*);
using ThreeBufferFn = int (*)(char16_t*, char16_t*, char16_t*);
using TokenInfoFn = int (*)(const char16_t* token, char16_t* out);
using CheckLoginFn = int (*)(const char16_t* id, const char16_t* password);
using AnsiUserInfoFn = int (*)(const char* key, char*, int, char*, int, char*, int, char*, int, char*, int, char*, int);
using AnsiBufferFn = int (*)(char* buffer, int size);
using SiteLoginFn = int (*)(const char* host, int port, const char* checkAddress, const char* applicationId,
                            const char* id, const char* password, char* buffer, int size);
using ChangePasswordFn = void (*)(const char16_t* id, const char16_t* oldPassword, const char16_t* newPassword,
                                  HWND owner);
using PointerArgFn = void (*)(std::uint64_t);
using AnsiLogoutFn = void (*)(const char* applicationId, const char* id, const char* token);
// The main view's entries: the action after sign-in (user id and department code,
// heap texts the module keeps) and the SITE69 session check (token, message out).
using LoginActionFn = void (*)(char16_t* userId, char16_t* departmentCode);
using Site69SessionFn = int (*)(const char16_t* token, char16_t* message);
// The module's own view inside a tab page: the page's native window (an X11 window
// id) as the parent; the native window the module made in it, or 0.
using CustomViewFn = std::uint64_t (*)(std::uint64_t parentWindow);
}  // namespace qv::login_module

// The entry names of the particular sign-on modules, chosen by this client.
inline constexpr char kSite70InitWithMessage[] = "Site70SSO_InitializeWithMessage";
inline constexpr char kSite70IsInstalled[] = "Site70SSO_IsInstalled";
inline constexpr char kSite70GetToken[] = "Site70SSO_GetToken";
inline constexpr char kSite70CallSignOn[] = "Site70SSO_CallSignOn";
inline constexpr char kSite70GetUserInfo[] = "Site70SSO_GetUserInfo";
inline constexpr char kParticularInitialize[] = "VelSignOn_Initialize";
inline constexpr char kParticularCreateUserToken[] = "VelSignOn_CreateUserToken";
inline constexpr char kParticularLogin[] = "VelSignOn_Login";
inline constexpr char kParticularLogout[] = "VelSignOn_Logout";

// Every entry the client calls, null until looked up (and when the module lacks it).
struct LoginModuleEntries {
  qv::login_module::ShowLoginFn ShowLogin = nullptr;
  qv::login_module::TextFn SetLoginStatus = nullptr;
  qv::login_module::VoidFn ShowLoadingFnc = nullptr;
  qv::login_module::VoidFn HideLoadingFnc = nullptr;
  qv::login_module::TextFn LoginResult = nullptr;
  qv::login_module::IntArgFn SetLoginEnableControl = nullptr;
  qv::login_module::VoidFn CloseSSOLoginFnc = nullptr;
  qv::login_module::VoidFn CheckTotalSSOFnc = nullptr;
  qv::login_module::VoidFn ResetPassword = nullptr;
  qv::login_module::VoidFn LoginAnotherAccount = nullptr;
  qv::login_module::TextFn ChangeViewPassword = nullptr;
  qv::login_module::VoidFn ChangeViewAuthentication = nullptr;
  qv::login_module::VoidFn ChangeViewLogin = nullptr;
  qv::login_module::TextFn SetLastLoginID = nullptr;
  qv::login_module::TextFn SetLastLoginPki = nullptr;
  qv::login_module::TwoTextFn SetUserId = nullptr;
  qv::login_module::VoidFn Remove6VerMsgerStartupFnc = nullptr;
  qv::login_module::IntArgFn ChangePasswordResultFnc = nullptr;
  qv::login_module::TextFn VerifySuccess = nullptr;
  qv::login_module::VoidFn VerifyFail = nullptr;
  qv::login_module::TextFn OtpSuccess = nullptr;
  qv::login_module::VoidFn OtpFail2 = nullptr;
  qv::login_module::IntArgFn ResultVerifyOtp = nullptr;
  qv::login_module::TextFn SetLastLoginId = nullptr;
  qv::login_module::FourBufferFn GetSSOLoginId = nullptr;
  qv::login_module::LoginWithBuffersFn ProcessSSOLogin = nullptr;
  qv::login_module::LoginWithBuffersFn GetSite69SSOLogin = nullptr;
  qv::login_module::IntFn SSO_InitializeFnc = nullptr;
  qv::login_module::LoginWithResultFn GetMorvetSSOLogin_Site16 = nullptr;
  qv::login_module::LoginWithResultFn GetMorvetSSOLogin = nullptr;
  qv::login_module::OneBufferFn CheckMorvetSSO = nullptr;
  qv::login_module::TwoBufferFn CheckTotalSSOLoginFnc = nullptr;
  qv::login_module::OneBufferFn Site70InitWithMessage = nullptr;
  qv::login_module::IntFn Site70IsInstalled = nullptr;
  qv::login_module::OneBufferFn Site70GetToken = nullptr;
  qv::login_module::IntFn Site70CallSignOn = nullptr;
  qv::login_module::TokenInfoFn Site70GetUserInfo = nullptr;
  qv::login_module::OneBufferFn ParticularInitialize = nullptr;
  qv::login_module::TwoBufferFn ParticularCreateUserToken = nullptr;
  qv::login_module::SiteLoginFn ParticularLogin = nullptr;
  qv::login_module::AnsiLogoutFn ParticularLogout = nullptr;
  qv::login_module::AnsiUserInfoFn API_GetLoginUserInfoFnc = nullptr;
  qv::login_module::AnsiBufferFn API_GetLoginTokenFnc = nullptr;
  qv::login_module::OneBufferFn SoldenAPI_GetLoginUserInfoFnc = nullptr;
  qv::login_module::ThreeBufferFn BravikAPI_CheckSSOFnc = nullptr;
  qv::login_module::CheckLoginFn BravikAPI_CheckSSOLoginFnc = nullptr;
  qv::login_module::IntArgFn SetSavePassword = nullptr;
  qv::login_module::TwoTextFn SetIdAndPassword = nullptr;
  qv::login_module::IntArgFn SetAutoLogin = nullptr;
  qv::login_module::IntArgFn SetLockLogin = nullptr;
  // Looked up where the sign-in needs them.
  qv::login_module::IntArgFn SetNoCardLoginResult = nullptr;
  qv::login_module::IntFn GetAutoLogin = nullptr;
  qv::login_module::TextFn BeginAutoLogin = nullptr;
  qv::login_module::PointerArgFn ShowPopupNameList = nullptr;
};

class LoginModule {
 public:
  // The process's one module.
  static LoginModule& Instance();

  // Loads the named module once per process: the name is a file of the program
  // folder (a ".dll" ending is read as ".so"); any other path is refused, so that no
  // library search path can hand over a planted library. FALSE when it is not loaded.
  BOOL Load(const CString& name);
  bool IsLoaded() const { return handle_ != nullptr; }
  // The entry by name, null when the module is not loaded or lacks it.
  void* Find(const char* name) const;
  template <typename Fn>
  Fn FindAs(const char* name) const {
    return reinterpret_cast<Fn>(Find(name));
  }
  // The file the module was loaded from (empty when none).
  CString LoadedPath() const { return path_; }
  // Tests only: forgets the handle (the library stays mapped), so another module
  // can be loaded.
  void ForgetForTests();

 private:
  void* handle_ = nullptr;
  CString path_;
};

// The module file a name stands for: the program folder's file, ".dll" read as ".so"
// and ".so" added to a name without an extension; empty when the name holds a folder
// part or is empty.
CString LoginModuleFilePath(const CString& name);

// Hands the module's "ProcessCustom" entry a server command line that no handler
// knows (the word and its arguments joined by TAB); dropped when the module is not
// loaded or lacks the entry.
void ProcessCustom(const CString& line);
