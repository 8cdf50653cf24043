// A stand-in for a site's outside login module, built as a shared object the login
// form loads like the real one. It exports every entry the client calls. What an entry
// returns and writes into its buffers, and the messages it posts to the login view,
// come from the JSON file named by the environment variable QV_FAKE_LOGIN_MODULE, read
// at every call:
//   {"results": {"GetSSOLoginId": 1, ...},
//    "buffers": {"GetSSOLoginId": ["id", "", "", "message"], ...},
//    "posts": {"ShowLogin": [{"message": 1686, "wParam": "10.0.0.5", "lParam": "21000"}], ...},
//    "record": false}
// (an entry without a result returns 0, a buffer without text stays zeroed). A post
// goes to the view window that ShowLogin was given, as the module posts its requests:
// a text parameter as a heap UTF-16 copy that the view frees, a number as itself. Every
// call is appended to the file's name + ".calls", one line per call: the entry name
// and its text and number arguments, TAB-separated; "record": false keeps no calls.
#include <dlfcn.h>
#include <json/json.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::mutex g_lock;

std::string ConfigPath() {
  const char* path = std::getenv("QV_FAKE_LOGIN_MODULE");
  return path != nullptr ? path : "";
}

Json::Value Config() {
  Json::Value root;
  std::ifstream in(ConfigPath());
  if (!in) return root;
  Json::CharReaderBuilder builder;
  std::string errors;
  Json::parseFromStream(builder, in, &root, &errors);
  return root;
}

std::string Utf16ToUtf8(const char16_t* text) {
  std::string out;
  if (text == nullptr) return out;
  for (const char16_t* p = text; *p != 0; ++p) {
    std::uint32_t c = *p;
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    std::uint32_t c = b;
    int extra = 0;
    if (b >= 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

struct Arg {
  std::string text;
};

Arg A(const char16_t* text) { return {Utf16ToUtf8(text)}; }
Arg A(const char* text) { return {text != nullptr ? text : ""}; }
Arg A(long long number) { return {std::to_string(number)}; }

// The view window ShowLogin was given: where the module's requests go.
std::uint32_t g_view = 0;

// A message parameter of the configuration: a text as a heap copy the receiver frees.
std::uintptr_t Parameter(const Json::Value& value) {
  if (value.isString()) {
    const std::u16string text = Utf8ToUtf16(value.asString());
    auto* copy = new char16_t[text.size() + 1];
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return reinterpret_cast<std::uintptr_t>(copy);
  }
  return value.isIntegral() ? static_cast<std::uintptr_t>(value.asLargestInt()) : 0;
}

// The messages configured for the entry, posted through the window system of the
// process the module is loaded into.
void PostConfigured(const char* entry, const Json::Value& config) {
  using PostFn = int (*)(std::uint32_t, unsigned, std::uintptr_t, std::intptr_t);
  const auto post = reinterpret_cast<PostFn>(dlsym(RTLD_DEFAULT, "PostMessageW"));
  const Json::Value& posts = config["posts"][entry];
  if (post == nullptr || g_view == 0 || !posts.isArray()) return;
  for (const Json::Value& message : posts) {
    post(g_view, message["message"].asUInt(), Parameter(message["wParam"]),
         static_cast<std::intptr_t>(Parameter(message["lParam"])));
  }
}

void Record(const char* entry, const std::vector<Arg>& args = {}) {
  const Json::Value config = Config();
  if (!config.isMember("record") || config["record"].asBool()) {
    std::lock_guard<std::mutex> hold(g_lock);
    std::ofstream out(ConfigPath() + ".calls", std::ios::app);
    out << entry;
    for (const Arg& arg : args) out << '\t' << arg.text;
    out << '\n';
  }
  PostConfigured(entry, config);
}

int Result(const char* entry) {
  const Json::Value value = Config()["results"][entry];
  return value.isInt() ? value.asInt() : 0;
}

std::string BufferText(const char* entry, int index) {
  const Json::Value value = Config()["buffers"][entry][index];
  return value.isString() ? value.asString() : std::string();
}

void Fill(const char* entry, int index, char16_t* buffer, std::size_t chars) {
  if (buffer == nullptr || chars == 0) return;
  const std::u16string text = Utf8ToUtf16(BufferText(entry, index));
  const std::size_t n = std::min(text.size(), chars - 1);
  std::memcpy(buffer, text.data(), n * sizeof(char16_t));
  buffer[n] = 0;
}

void FillAnsi(const char* entry, int index, char* buffer, int bytes) {
  if (buffer == nullptr || bytes <= 0) return;
  const std::string text = BufferText(entry, index);
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(bytes - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

}  // namespace

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

// ---- the module form ----
QV_EXPORT std::uint32_t ShowLogin(std::uint32_t view, int left, int top, int right, int bottom,
                                  const char16_t* background, std::uint32_t colour, const char16_t* logo) {
  g_view = view;
  Record("ShowLogin", {A(view != 0 ? 1LL : 0LL), A(left), A(top), A(right), A(bottom), A(background),
                       A(static_cast<long long>(colour)), A(logo)});
  return static_cast<std::uint32_t>(Result("ShowLogin"));
}
#define QV_TEXT_ENTRY(name) \
  QV_EXPORT void name(const char16_t* text) { Record(#name, {A(text)}); }
#define QV_VOID_ENTRY(name) \
  QV_EXPORT void name() { Record(#name); }
#define QV_INT_ARG_ENTRY(name) \
  QV_EXPORT void name(int value) { Record(#name, {A(value)}); }
QV_TEXT_ENTRY(SetLoginStatus)
QV_VOID_ENTRY(ShowLoadingFnc)
QV_VOID_ENTRY(HideLoadingFnc)
QV_TEXT_ENTRY(LoginResult)
QV_INT_ARG_ENTRY(SetLoginEnableControl)
QV_VOID_ENTRY(CloseSSOLoginFnc)
QV_VOID_ENTRY(CheckTotalSSOFnc)
QV_VOID_ENTRY(ResetPassword)
QV_VOID_ENTRY(LoginAnotherAccount)
QV_TEXT_ENTRY(ChangeViewPassword)
QV_VOID_ENTRY(ChangeViewAuthentication)
QV_VOID_ENTRY(ChangeViewLogin)
QV_TEXT_ENTRY(SetLastLoginID)
QV_TEXT_ENTRY(SetLastLoginPki)
QV_TEXT_ENTRY(ProcessCustom)
QV_TEXT_ENTRY(CallPhone)
QV_VOID_ENTRY(RunAgentActionFnc)
QV_EXPORT void SetUserId(const char16_t* name, const char16_t* id) { Record("SetUserId", {A(name), A(id)}); }
QV_VOID_ENTRY(Remove6VerMsgerStartupFnc)
QV_INT_ARG_ENTRY(ChangePasswordResultFnc)
QV_TEXT_ENTRY(VerifySuccess)
QV_VOID_ENTRY(VerifyFail)
QV_TEXT_ENTRY(OtpSuccess)
QV_VOID_ENTRY(OtpFail2)
QV_INT_ARG_ENTRY(ResultVerifyOtp)
QV_TEXT_ENTRY(SetLastLoginId)
QV_INT_ARG_ENTRY(SetSavePassword)
QV_EXPORT void SetIdAndPassword(const char16_t* id, const char16_t* password) {
  Record("SetIdAndPassword", {A(id), A(password)});
}
QV_INT_ARG_ENTRY(SetAutoLogin)
QV_INT_ARG_ENTRY(SetLockLogin)
QV_INT_ARG_ENTRY(SetNoCardLoginResult)
QV_EXPORT int GetAutoLogin() {
  Record("GetAutoLogin");
  return Result("GetAutoLogin");
}
QV_TEXT_ENTRY(BeginAutoLogin)
QV_VOID_ENTRY(LogoutActionFnc)
QV_EXPORT void ShowPopupNameList(std::uint64_t list) { Record("ShowPopupNameList", {A(list != 0 ? 1LL : 0LL)}); }
QV_EXPORT void ChangePassword(const char16_t* id, const char16_t* oldPassword, const char16_t* newPassword,
                              std::uint32_t owner) {
  Record("ChangePassword", {A(id), A(oldPassword), A(newPassword), A(owner != 0 ? 1LL : 0LL)});
}
// The certificates are the texts of "buffers"."GetGpkiList"; a certificate's file
// paths are the texts at its index in "GetGpkiCertPath" and "GetGpkiKeyPath".
struct GpkiRecord {
  char16_t* displayText;
};
struct GpkiRecordList {
  void* (*allocate)(std::size_t bytes);
  void (*append)(GpkiRecordList* list, GpkiRecord* record);
  void* owner;
};
QV_EXPORT void GetGpkiList(GpkiRecordList* list) {
  Record("GetGpkiList", {A(list != nullptr ? 1LL : 0LL)});
  if (list == nullptr || list->allocate == nullptr || list->append == nullptr) return;
  const Json::Value names = Config()["buffers"]["GetGpkiList"];
  for (Json::ArrayIndex i = 0; names.isArray() && i < names.size(); ++i) {
    const std::u16string name = Utf8ToUtf16(names[i].asString());
    auto* record = static_cast<GpkiRecord*>(list->allocate(sizeof(GpkiRecord) + 16));
    record->displayText = static_cast<char16_t*>(list->allocate((name.size() + 1) * sizeof(char16_t)));
    std::memcpy(record->displayText, name.c_str(), (name.size() + 1) * sizeof(char16_t));
    list->append(list, record);
  }
}
static int GpkiIndex(const char16_t* name) {
  const Json::Value names = Config()["buffers"]["GetGpkiList"];
  const std::string wanted = Utf16ToUtf8(name);
  for (Json::ArrayIndex i = 0; names.isArray() && i < names.size(); ++i) {
    if (names[i].asString() == wanted) return static_cast<int>(i);
  }
  return 0;
}
QV_EXPORT void GetGpkiCertPath(const char16_t* name, char16_t* path) {
  Record("GetGpkiCertPath", {A(name)});
  Fill("GetGpkiCertPath", GpkiIndex(name), path, 260);
}
QV_EXPORT void GetGpkiKeyPath(const char16_t* name, char16_t* path) {
  Record("GetGpkiKeyPath", {A(name)});
  Fill("GetGpkiKeyPath", GpkiIndex(name), path, 260);
}

// ---- sign-on modules ----
QV_EXPORT int GetSSOLoginId(char16_t* a, char16_t* b, char16_t* c, char16_t* d) {
  Record("GetSSOLoginId");
  Fill("GetSSOLoginId", 0, a, 128);
  Fill("GetSSOLoginId", 1, b, 128);
  Fill("GetSSOLoginId", 2, c, 1024);
  Fill("GetSSOLoginId", 3, d, 2048);
  return Result("GetSSOLoginId");
}
#define QV_LOGIN_WITH_BUFFERS(name)                                                                      \
  QV_EXPORT int name(const char16_t* id, const char16_t* password, char16_t* bufferA, char16_t* bufferB) { \
    Record(#name, {A(id), A(password)});                                                                  \
    Fill(#name, 0, bufferA, 1024);                                                                        \
    Fill(#name, 1, bufferB, 2048);                                                                        \
    return Result(#name);                                                                                 \
  }
QV_LOGIN_WITH_BUFFERS(ProcessSSOLogin)
QV_LOGIN_WITH_BUFFERS(GetSite69SSOLogin)
#define QV_LOGIN_WITH_RESULT(name)                                                       \
  QV_EXPORT int name(const char16_t* id, const char16_t* password, char16_t* bufferB) { \
    Record(#name, {A(id), A(password)});                                                 \
    Fill(#name, 0, bufferB, 2048);                                                       \
    return Result(#name);                                                                \
  }
QV_LOGIN_WITH_RESULT(GetMorvetSSOLogin)
// The main view's entries: the action after sign-in keeps its two heap texts, as a
// module does (the caller never frees them); this one frees them when done.
QV_EXPORT void LoginActionFnc(char16_t* userId, char16_t* departmentCode) {
  Record("LoginActionFnc", {A(userId), A(departmentCode)});
  delete[] userId;
  delete[] departmentCode;
}
QV_EXPORT int GetSite69UnregUserSession(const char16_t* token, char16_t* message) {
  Record("GetSite69UnregUserSession", {A(token)});
  Fill("GetSite69UnregUserSession", 0, message, 2048);
  return Result("GetSite69UnregUserSession");
}
QV_LOGIN_WITH_RESULT(GetMorvetSSOLogin_Site16)
QV_EXPORT int SSO_InitializeFnc() {
  Record("SSO_InitializeFnc");
  return Result("SSO_InitializeFnc");
}
#define QV_ONE_BUFFER(name, chars)     \
  QV_EXPORT int name(char16_t* buffer) { \
    Record(#name);                       \
    Fill(#name, 0, buffer, chars);       \
    return Result(#name);                \
  }
QV_ONE_BUFFER(CheckMorvetSSO, 128)
QV_ONE_BUFFER(SoldenAPI_GetLoginUserInfoFnc, 2048)
QV_ONE_BUFFER(Site70SSO_InitializeWithMessage, 2048)
QV_ONE_BUFFER(Site70SSO_GetToken, 1024)
QV_ONE_BUFFER(VelSignOn_Initialize, 2048)
QV_EXPORT int CheckTotalSSOLoginFnc(char16_t* id, char16_t* message) {
  Record("CheckTotalSSOLoginFnc");
  Fill("CheckTotalSSOLoginFnc", 0, id, 1024);
  Fill("CheckTotalSSOLoginFnc", 1, message, 2048);
  return Result("CheckTotalSSOLoginFnc");
}
QV_EXPORT int Site70SSO_IsInstalled() {
  Record("Site70SSO_IsInstalled");
  return Result("Site70SSO_IsInstalled");
}
QV_EXPORT int Site70SSO_CallSignOn() {
  Record("Site70SSO_CallSignOn");
  return Result("Site70SSO_CallSignOn");
}
QV_EXPORT int Site70SSO_GetUserInfo(const char16_t* token, char16_t* out) {
  Record("Site70SSO_GetUserInfo", {A(token)});
  Fill("Site70SSO_GetUserInfo", 0, out, 1024);
  return Result("Site70SSO_GetUserInfo");
}
QV_EXPORT int VelSignOn_CreateUserToken(char16_t* id, char16_t* token) {
  Record("VelSignOn_CreateUserToken", {A(id)});
  Fill("VelSignOn_CreateUserToken", 0, token, 1024);
  return Result("VelSignOn_CreateUserToken");
}
QV_EXPORT int VelSignOn_Login(const char* host, int port, const char* check, const char* app, const char* id,
                              const char* password, char* buffer, int size) {
  Record("VelSignOn_Login", {A(host), A(port), A(check), A(app), A(id), A(password)});
  FillAnsi("VelSignOn_Login", 0, buffer, size);
  return Result("VelSignOn_Login");
}
QV_EXPORT void VelSignOn_Logout(const char* app, const char* id, const char* token) {
  Record("VelSignOn_Logout", {A(app), A(id), A(token)});
}
QV_EXPORT int API_GetLoginUserInfoFnc(const char* key, char* b1, int n1, char* b2, int n2, char* b3, int n3, char* b4,
                                      int n4, char* b5, int n5, char* b6, int n6) {
  Record("API_GetLoginUserInfoFnc", {A(key)});
  char* buffers[6] = {b1, b2, b3, b4, b5, b6};
  const int sizes[6] = {n1, n2, n3, n4, n5, n6};
  for (int i = 0; i < 6; ++i) FillAnsi("API_GetLoginUserInfoFnc", i, buffers[i], sizes[i]);
  return Result("API_GetLoginUserInfoFnc");
}
QV_EXPORT int API_GetLoginTokenFnc(char* buffer, int size) {
  Record("API_GetLoginTokenFnc");
  FillAnsi("API_GetLoginTokenFnc", 0, buffer, size);
  return Result("API_GetLoginTokenFnc");
}
QV_EXPORT int BravikAPI_CheckSSOFnc(char16_t* id, char16_t* password, char16_t* message) {
  Record("BravikAPI_CheckSSOFnc");
  Fill("BravikAPI_CheckSSOFnc", 0, id, 2048);
  Fill("BravikAPI_CheckSSOFnc", 1, password, 2048);
  Fill("BravikAPI_CheckSSOFnc", 2, message, 2048);
  return Result("BravikAPI_CheckSSOFnc");
}
QV_EXPORT int BravikAPI_CheckSSOLoginFnc(const char16_t* id, const char16_t* password) {
  Record("BravikAPI_CheckSSOLoginFnc", {A(id), A(password)});
  return Result("BravikAPI_CheckSSOLoginFnc");
}

// ---- the module's own view ----
// With the result 1 it makes a native child window of the page on the X display (a
// blue rectangle, so that a picture shows it) and returns its id; without a display,
// or with another result, it makes nothing and returns 0.
QV_EXPORT std::uint64_t CustomView(std::uint64_t parent) {
  Record("CustomView", {A(parent != 0 ? 1LL : 0LL)});
  if (Result("CustomView") != 1 || parent == 0 || std::getenv("DISPLAY") == nullptr) return 0;
  static xcb_connection_t* connection = nullptr;  // kept open: the window lives with it
  if (connection == nullptr) connection = xcb_connect(nullptr, nullptr);
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) return 0;
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t values[] = {0x3366CCu};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, static_cast<xcb_window_t>(parent), 0, 0, 100, 80, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  return window;
}
