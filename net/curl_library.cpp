#include "net/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#include "common/debug_log.h"

namespace qv::net {
namespace {

constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename Function>
bool Resolve(void* handle, const char* name, Function& entry) {
  entry = reinterpret_cast<Function>(::dlsym(handle, name));
  return entry != nullptr;
}

bool ResolveAll(void* handle, CurlLibrary& curl) {
  return Resolve(handle, "curl_easy_init", curl.easyInit) && Resolve(handle, "curl_easy_setopt", curl.easySetopt) &&
         Resolve(handle, "curl_easy_perform", curl.easyPerform) &&
         Resolve(handle, "curl_easy_getinfo", curl.easyGetinfo) &&
         Resolve(handle, "curl_easy_cleanup", curl.easyCleanup) &&
         Resolve(handle, "curl_easy_strerror", curl.easyStrerror) &&
         Resolve(handle, "curl_slist_append", curl.slistAppend) &&
         Resolve(handle, "curl_slist_free_all", curl.slistFreeAll);
}

// The library stays loaded for the rest of the process, as a linked one would.
const CurlLibrary* Load() {
  void* handle = ::dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    DebugLog("HTTP: %s cannot be loaded (%s)\n", kCurlSoname, ::dlerror());
    return nullptr;
  }
  static CurlLibrary curl{};
  CURLcode (*globalInit)(long) = nullptr;
  if (!ResolveAll(handle, curl) || !Resolve(handle, "curl_global_init", globalInit)) {
    DebugLog("HTTP: %s lacks an entry the client uses\n", kCurlSoname);
    return nullptr;
  }
  globalInit(CURL_GLOBAL_DEFAULT);
  return &curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* const curl = Load();
  return curl;
}

}  // namespace qv::net
