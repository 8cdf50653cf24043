#include "login/login_module.h"

#include <dlfcn.h>

#include <mutex>

#include "common/debug_log.h"
#include "common/user_folders.h"

namespace {
std::mutex g_moduleLock;
}  // namespace

CString LoginModuleFilePath(const CString& name) {
  if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == "." || name == "..") return CString();
  CString file = name;
  // As the system loader does, a name without an extension is the library's name.
  if (file.endsWith(".dll", Qt::CaseInsensitive)) {
    file = file.left(file.size() - 4) + ".so";
  } else if (!file.contains('.')) {
    file += ".so";
  }
  return GetProgramFolder() + file;
}

LoginModule& LoginModule::Instance() {
  static LoginModule module;
  return module;
}

BOOL LoginModule::Load(const CString& name) {
  std::lock_guard<std::mutex> hold(g_moduleLock);
  if (handle_ != nullptr) return TRUE;
  const CString path = LoginModuleFilePath(name);
  if (path.isEmpty()) {
    DebugLog("login module: refused the name %s (a file of the program folder is expected)\n", name);
    return FALSE;
  }
  // An absolute path: the dynamic loader searches nothing.
  handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* error = dlerror();
    DebugLog("login module: %s not loaded (%s)\n", path, CString::fromLocal8Bit(error != nullptr ? error : ""));
    return FALSE;
  }
  path_ = path;
  return TRUE;
}

void* LoginModule::Find(const char* name) const {
  std::lock_guard<std::mutex> hold(g_moduleLock);
  if (handle_ == nullptr || name == nullptr) return nullptr;
  return dlsym(handle_, name);
}

void LoginModule::ForgetForTests() {
  std::lock_guard<std::mutex> hold(g_moduleLock);
  handle_ = nullptr;
  path_.clear();
}

void ProcessCustom(const CString& line) {
  const auto entry = LoginModule::Instance().FindAs<qv::login_module::TextFn>("ProcessCustom");
  if (entry == nullptr) return;
  const std::u16string text = line.toStdU16String();
  entry(text.c_str());
}
