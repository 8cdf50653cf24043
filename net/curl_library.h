#pragma once
// libcurl, loaded with the first web request rather than linked: it brings two dozen
// libraries (TLS, LDAP, Kerberos, SSH and more) that the start-up and the login view
// never use. The entries are libcurl's own functions, called as they would be.
#include <curl/curl.h>

namespace qv::net {

struct CurlLibrary {
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  const char* (*easyStrerror)(CURLcode);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

// Loaded and initialised (curl_global_init) at the first call, from any thread; null
// when libcurl cannot be loaded, which makes every web request fail as unreachable.
const CurlLibrary* Curl();

}  // namespace qv::net
