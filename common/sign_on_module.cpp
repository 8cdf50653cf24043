#include "common/sign_on_module.h"

#include "common/settings_reader.h"

bool NamesParticularSignOnModule(const CString& loginDll) { return loginDll.contains(QLatin1String(kParticularPrefix)); }

bool ParticularSignOnModuleIsSetUp() {
  return NamesParticularSignOnModule(ReadInstalledClientIni("LOGINVIEW", "LOGIN_DLL", CString())) &&
         !ReadInstalledClientIni("LOGINVIEW", "SITE_SSO_ACCESS_KEY", CString()).isEmpty();
}
