#include "login/sign_on_sources.h"

#include <pwd.h>
#include <unistd.h>

#include "common/text_helpers.h"
#include "platform/registry.h"

CString ReadDesktopAccountName() {
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) {
    return CString::fromLocal8Bit(entry->pw_name);
  }
  const char* name = getlogin();
  return name != nullptr ? CString::fromLocal8Bit(name) : CString();
}

CString ReadComputerName() {
  char name[257] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return CString();
  return CString::fromLocal8Bit(name);
}

CString ReadSignOnAgentId() { return ReadRegistryText(HKEY_LOCAL_MACHINE, "SOFTWARE\\HESTRA\\ESSO", "LoginId"); }
