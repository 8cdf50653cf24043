#include "net/http_exchange.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "net/connection_settings.h"
#include "net/curl_library.h"

namespace qv::net {

namespace {

constexpr int kDefaultConnectTimeoutMs = 10000;

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int ConnectTimeoutSetting() {
  bool ok = false;
  const int value = ReadSetting("SETTING", "HTTP_CONNECT_TIMEOUT_MS", "Client.ini", "").toInt(&ok);
  return ok && value > 0 ? value : kDefaultConnectTimeoutMs;
}

// The extra roots of the CA file join the ones libcurl loaded from the system.
CURLcode AddConfiguredRoots(CURL*, void* sslContext, void* caFile) {
  const auto* file = static_cast<const std::string*>(caFile);
  if (file->empty()) return CURLE_OK;
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  if (X509_STORE_load_file(store, file->c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

struct Transfer {
  const HttpHeadSink* onHead = nullptr;
  const HttpBodySink* onBody = nullptr;
  CURL* curl = nullptr;
  HttpReplyHead head;
  bool headDelivered = false;
  bool stopped = false;

  bool DeliverHead() {
    if (headDelivered) return !stopped;
    headDelivered = true;
    Curl()->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &head.status);
    if (*onHead && !(*onHead)(head)) stopped = true;
    return !stopped;
  }
};

std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    transfer->head.headers.Clear();  // an interim reply's headers do not count
    return size * count;
  }
  const std::size_t colon = line.find(':');
  if (colon != std::string::npos) {
    transfer->head.headers.AddIfAbsent(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

size_t OnBodyBytes(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  if (!transfer->DeliverHead()) return 0;
  if (*transfer->onBody && !(*transfer->onBody)(data, size * count)) {
    transfer->stopped = true;
    return 0;
  }
  return size * count;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { Curl()->easyCleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { Curl()->slistFreeAll(list); }
};

// libcurl asks this at least once a second, also while it connects.
int StopWhenAsked(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

}  // namespace

void AddLegacyPostHeaders(CHttpHeaders& headers, std::size_t bodyBytes, const std::string& host) {
  headers.AddIfAbsent("Accept", kLegacyAcceptTypes);
  headers.AddIfAbsent("Accept-Language", "en-us");
  headers.AddIfAbsent("Accept-Encoding", "gzip, deflate");
  headers.AddIfAbsent("User-Agent", "Mozilla/4.0");
  headers.AddIfAbsent("Content-Length", std::to_string(bodyBytes));
  headers.AddIfAbsent("Host", host);
}

HttpRequestSpec MakeLegacyPost(const std::string& url, const std::string& body, const std::string& host) {
  HttpRequestSpec request;
  request.method = "POST";
  request.url = url;
  request.body = body;
  request.acceptCompressed = true;
  AddLegacyPostHeaders(request.headers, body.size(), host);
  return request;
}

void CHttpHeaders::AddIfAbsent(const std::string& name, const std::string& value) {
  if (!Has(name)) lines_.push_back({name, value});
}

bool CHttpHeaders::Has(const std::string& name) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const HttpHeaderLine& l) { return SameName(l.name, name); });
}

std::string CHttpHeaders::Find(const std::string& name) const {
  for (const HttpHeaderLine& line : lines_) {
    if (SameName(line.name, name)) return line.value;
  }
  return std::string();
}

long long HttpReplyHead::ContentLength() const {
  const std::string text = headers.Find("Content-Length");
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::strtoll(text.c_str(), nullptr, 10);
}

std::string UrlForLog(const std::string& url) {
  std::string shown = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = shown.find("://");
  const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const std::size_t at = shown.find('@', hostStart);
  const std::size_t slash = shown.find('/', hostStart);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) shown.erase(hostStart, at + 1 - hostStart);
  return shown;
}

HttpOutcome PerformHttp(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody) {
  HttpOutcome outcome;
  if (Curl() == nullptr) {
    outcome.error = "the HTTP library cannot be loaded";
    return outcome;
  }
  std::unique_ptr<CURL, CurlDeleter> curl(Curl()->easyInit());
  if (!curl) {
    outcome.error = "cannot create an HTTP exchange";
    return outcome;
  }
  const std::string caFile = ReadConnectionSettings().caFile;
  std::unique_ptr<curl_slist, SlistDeleter> headerList;
  curl_slist* list = nullptr;
  for (const HttpHeaderLine& line : request.headers.Lines()) {
    list = Curl()->slistAppend(list, (line.name + ": " + line.value).c_str());
  }
  // libcurl would otherwise ask for a 100-continue pause before larger bodies.
  if (!request.headers.Has("Expect")) list = Curl()->slistAppend(list, "Expect:");
  headerList.reset(list);

  Transfer transfer;
  transfer.onHead = &onHead;
  transfer.onBody = &onBody;
  transfer.curl = curl.get();
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  Curl()->easySetopt(h, CURLOPT_URL, request.url.c_str());
  Curl()->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl()->easySetopt(h, CURLOPT_NOSIGNAL, 1L);
  Curl()->easySetopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  Curl()->easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl()->easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  Curl()->easySetopt(h, CURLOPT_SSL_CTX_FUNCTION, AddConfiguredRoots);
  Curl()->easySetopt(h, CURLOPT_SSL_CTX_DATA, &caFile);
  Curl()->easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(request.connectTimeoutMs > 0 ? request.connectTimeoutMs : ConnectTimeoutSetting()));
  if (request.totalTimeoutMs > 0) Curl()->easySetopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
  if (request.stallTimeoutMs > 0) {
    Curl()->easySetopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Curl()->easySetopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>((request.stallTimeoutMs + 999) / 1000));
  }
  Curl()->easySetopt(h, CURLOPT_HTTPHEADER, headerList.get());
  Curl()->easySetopt(h, CURLOPT_ERRORBUFFER, errorText);
  Curl()->easySetopt(h, CURLOPT_HEADERFUNCTION, OnHeaderLine);
  Curl()->easySetopt(h, CURLOPT_HEADERDATA, &transfer);
  Curl()->easySetopt(h, CURLOPT_WRITEFUNCTION, OnBodyBytes);
  Curl()->easySetopt(h, CURLOPT_WRITEDATA, &transfer);
  if (request.acceptCompressed) Curl()->easySetopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  if (request.stop != nullptr) {
    Curl()->easySetopt(h, CURLOPT_NOPROGRESS, 0L);
    Curl()->easySetopt(h, CURLOPT_XFERINFOFUNCTION, StopWhenAsked);
    Curl()->easySetopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.stop));
  }
  if (request.method == "POST") {
    Curl()->easySetopt(h, CURLOPT_POST, 1L);
    Curl()->easySetopt(h, CURLOPT_POSTFIELDS, request.body.data());
    Curl()->easySetopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    Curl()->easySetopt(h, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode result = Curl()->easyPerform(h);
  long status = 0;
  Curl()->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
  outcome.answered = status > 0;
  if (outcome.answered && result == CURLE_OK) transfer.DeliverHead();
  outcome.stoppedByCaller = transfer.stopped;
  transfer.head.status = status;
  outcome.head = transfer.head;
  if (result != CURLE_OK && !transfer.stopped) {
    outcome.error = errorText[0] != '\0' ? std::string(errorText) : std::string(Curl()->easyStrerror(result));
  }
  DebugLog("HTTP %s %s: %s\n", request.method, UrlForLog(request.url),
           outcome.error.empty() ? std::string("status ") + std::to_string(status) : outcome.error);
  return outcome;
}

HttpOutcome PerformHttpCollect(const HttpRequestSpec& request, std::string& body) {
  return PerformHttp(request, HttpHeadSink(), [&body](const char* data, std::size_t size) {
    body.append(data, size);
    return true;
  });
}

bool CFixedChunks::Add(const char* data, std::size_t length) {
  while (length > 0 && !stopped_) {
    const std::size_t take = std::min(length, size_ - pending_.size());
    pending_.append(data, take);
    data += take;
    length -= take;
    if (pending_.size() == size_) {
      stopped_ = !sink_(pending_.data(), pending_.size());
      pending_.clear();
    }
  }
  return !stopped_;
}

bool CFixedChunks::Finish() {
  if (!stopped_ && !pending_.empty()) stopped_ = !sink_(pending_.data(), pending_.size());
  pending_.clear();
  return !stopped_;
}

}  // namespace qv::net
