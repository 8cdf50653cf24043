// The login module's requests and answers: the module draws its own window and does
// not talk to the server; it posts its account requests here, the main window sends
// them, and the answers go back to the module's entries. The module also changes the
// server addresses and the server-store switches through messages.
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "login/form_choices.h"
#include "login/login_host.h"
#include "login/login_view.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

CString TakeHeapText(std::uintptr_t raw) {
  auto* text = reinterpret_cast<char16_t*>(raw);
  if (text == nullptr) return CString();
  CString copy = CString::fromUtf16(text);
  delete[] text;
  return copy;
}

// The switches USE_SERVERDATABASE names; other words (JSON among them) add nothing.
int ServerDatabaseBits(const CString& value, int current) {
  if (value == "N" || value.isEmpty()) return 0;
  if (value == "Y") return SDB_TALK | SDB_MESSAGE | SDB_CONFERENCE | SDB_TEAMTALK;
  CStringArray words;
  SplitString(value, words, "|");
  int bits = current;
  for (const CString& word : words) {
    if (word == "TALK") bits |= SDB_TALK;
    if (word == "MESSAGE") bits |= SDB_MESSAGE;
    if (word == "CONFERENCE") bits |= SDB_CONFERENCE;
    if (word == "TEAMTALK") bits |= SDB_TEAMTALK;
  }
  return bits;
}

}  // namespace

int ReloadedServerDatabaseSwitches(WPARAM flag, int current) {
  if (flag == 0) return 0;
  CString value;
  // An absent key leaves the switches alone; a present empty value clears them.
  ReadProfileText(GetInstalledClientIniPath(), "CLIENT", "USE_SERVERDATABASE", "[NULL]", value);
  if (value == "[NULL]") return current;
  return ServerDatabaseBits(value, current);
}

void CLoginView::ShowModuleLoading() {
  if (module_.ShowLoadingFnc) {
    module_.ShowLoadingFnc();
    return;
  }
  CRect client;
  GetClientRect(&client);
  const int logoHeight = logoImage_ ? static_cast<int>(logoImage_->GetHeight()) : 0;
  const int t = logoHeight + 100;
  PlayAnimation(GetSkinImagePath("loading_login.gif"), client.Width() / 2, t + (client.Height() / 2 - 50 - t) / 2);
}

void CLoginView::HideModuleLoading() {
  if (module_.HideLoadingFnc) {
    module_.HideLoadingFnc();
    return;
  }
  DeleteAnimation();
}

LRESULT CLoginView::OnOtpRequest(WPARAM wParam, LPARAM lParam) {
  const CString id = TakeHeapText(wParam);
  const CString value = TakeHeapText(static_cast<std::uintptr_t>(lParam));
  if (ILoginHost* main = LoginHostOf(this)) main->SendOtpRequest(id, value);
  return 0;
}

LRESULT CLoginView::OnVerifyRequest(WPARAM wParam, LPARAM lParam) {
  const CString id = TakeHeapText(wParam);
  const CString value = TakeHeapText(static_cast<std::uintptr_t>(lParam));
  ShowModuleLoading();
  if (ILoginHost* main = LoginHostOf(this)) main->SendVerifyRequest(id, value);
  return 0;
}

LRESULT CLoginView::OnVerifyOtpRequest(WPARAM wParam, LPARAM) {
  const CString text = TakeHeapText(wParam);
  CStringArray fields;
  SplitString(text, fields, "\t");
  if (fields.size() < 4) return 0;
  ShowModuleLoading();
  if (ILoginHost* main = LoginHostOf(this)) main->SendVerifyOtpRequest(fields[0], fields[1], fields[2], fields[3]);
  return 0;
}

// The answer texts are freed here after the entry returns: a module keeps a copy
// (a C entry cannot free what the client allocated).
LRESULT CLoginView::OnOtpResult(WPARAM wParam, LPARAM lParam) {
  const std::u16string text = qv::TakePostedValue<CString>(lParam).toStdU16String();
  if (wParam != 0) {
    if (module_.OtpSuccess) module_.OtpSuccess(text.c_str());
  } else if (module_.OtpFail2) {
    module_.OtpFail2();
  }
  if (ILoginHost* main = LoginHostOf(this)) main->CloseAccountConnection();
  return 0;
}

LRESULT CLoginView::OnVerifyResult(WPARAM wParam, LPARAM lParam) {
  const std::u16string text = qv::TakePostedValue<CString>(lParam).toStdU16String();
  HideModuleLoading();
  if (wParam != 0) {
    if (module_.VerifySuccess) module_.VerifySuccess(text.c_str());
  } else if (module_.VerifyFail) {
    module_.VerifyFail();
  }
  if (ILoginHost* main = LoginHostOf(this)) main->CloseAccountConnection();
  return 0;
}

LRESULT CLoginView::OnVerifyOtpResult(WPARAM wParam, LPARAM) {
  HideModuleLoading();
  if (module_.ResultVerifyOtp) module_.ResultVerifyOtp(static_cast<int>(wParam));
  if (ILoginHost* main = LoginHostOf(this)) main->CloseAccountConnection();
  return 0;
}

LRESULT CLoginView::OnShowAuthenticationView(WPARAM, LPARAM) {
  if (module_.ChangeViewAuthentication) module_.ChangeViewAuthentication();
  return 0;
}

LRESULT CLoginView::OnSendServerLine(WPARAM, LPARAM lParam) {
  const auto* text = reinterpret_cast<const char16_t*>(lParam);
  if (text != nullptr) CProcessor::GetInstance().SendString(CString::fromUtf16(text));
  return 0;
}

LRESULT CLoginView::OnSetMessengerServer(WPARAM wParam, LPARAM lParam) {
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.serverHost = TakeHeapText(wParam);
  addresses.serverPort = LeadingInt(TakeHeapText(static_cast<std::uintptr_t>(lParam)));
  qv::SetServerAddresses(addresses);
  return 0;
}

LRESULT CLoginView::OnSetFileServer(WPARAM wParam, LPARAM lParam) {
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.proxyHost = TakeHeapText(wParam);
  addresses.proxyPort = LeadingInt(TakeHeapText(static_cast<std::uintptr_t>(lParam)));
  qv::SetServerAddresses(addresses);
  return 0;
}

LRESULT CLoginView::OnSetCloudServer(WPARAM wParam, LPARAM lParam) {
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.cloudHost = TakeHeapText(wParam);
  addresses.cloudPort = LeadingInt(TakeHeapText(static_cast<std::uintptr_t>(lParam)));
  qv::SetServerAddresses(addresses);
  return 0;
}

LRESULT CLoginView::OnReloadServerDatabase(WPARAM wParam, LPARAM) {
  Switches().useServerDatabase.store(ReloadedServerDatabaseSwitches(wParam, Switches().useServerDatabase.load()));
  return 0;
}

LRESULT CLoginView::OnAddManagedWindow(WPARAM wParam, LPARAM) {
  if (auto* window = reinterpret_cast<CWnd*>(wParam)) AddManagedWindow(window);
  return 0;
}
