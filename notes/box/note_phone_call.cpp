#include "notes/box/note_phone_call.h"

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/session_state.h"
#include "login/login_module.h"
#include "net/extension_numbers.h"
#include "net/phone_actions.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

bool DirectoryText(const CString& userId, CString& text) {
  CDBEmulator& store = ServerDatabaseStore();
  const User* user = store.FindUser(userId);
  if (user == nullptr) return false;
  auto read = store.Directory().ReadLock();
  text = user->info;
  return true;
}

// The module's entry, when LOGIN_DLL names a module (no file extension) outside SITE11.
qv::login_module::TextFn ModuleCallEntry() {
  const CString module = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString());
  if (module.isEmpty() || module.contains(QLatin1Char('.')) || IsSite11Edition()) return nullptr;
  LoginModule& loaded = LoginModule::Instance();
  if (!loaded.IsLoaded() && !loaded.Load(module)) return nullptr;
  return loaded.FindAs<qv::login_module::TextFn>("CallPhone");
}

}  // namespace

CString CallServiceExtension(const CString& number) {
  if (IsSite11Edition()) return number;
  if (ReadSetting("CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Client.ini", "N") != QLatin1String("Y")) return number;
  const qsizetype slash = number.indexOf(QLatin1Char('/'));
  return slash < 0 ? number.right(4) : number.mid(slash + 1);
}

void CallUserExtension(const CString& userId) {
  CString target;
  const bool known = DirectoryText(userId, target);
  if (const auto callPhone = ModuleCallEntry()) {
    callPhone(PhoneNumberPart(target).toStdU16String().c_str());
    return;
  }
  CString own;
  if (!known || !DirectoryText(GetMyUserId(), own)) return;
  MakePhoneCall(CallServiceExtension(PhoneNumberPart(target)), CallServiceExtension(PhoneNumberPart(own)), true);
}
