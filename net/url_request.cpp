#include "net/url_request.h"

#include <memory>
#include <utility>

#include "common/json_helpers.h"
#include "common/text_convert.h"
#include "common/web_link_values.h"
#include "net/main_window_access.h"
#include "platform/threads.h"
#include "platform/window/deliver_on_window_thread.h"
#include "platform/window/modal.h"

namespace {

constexpr std::size_t kReadPieceBytes = 4096;
constexpr int kMinimumSchemeLength = 8;

CString WithoutHttpScheme(const CString& address) {
  if (address.size() < kMinimumSchemeLength) return address;
  for (const char* scheme : {"http://", "HTTP://"}) {
    if (address.startsWith(QLatin1String(scheme))) return address.mid(7);
  }
  return address;
}

bool IsFormText(const CString& formText) { return formText.indexOf(QLatin1Char('='), 1) > 0; }

void ShowAnswerOverMainWindow(const CString& text) {
  const HWND main = MainWindowHandle();
  const CString caption = GetApplicationName();
  DeliverOnWindowThread(main, [main, text, caption] { MessageBox(main, text, caption, MB_OK); });
}

}  // namespace

UrlRequestTarget SplitUrlRequestAddress(const CString& address) {
  const CString rest = WithoutHttpScheme(address);
  const int slash = rest.indexOf(QLatin1Char('/'));
  UrlRequestTarget target;
  target.host = slash >= 0 ? rest.left(slash) : rest;
  target.path = slash >= 0 ? rest.mid(slash) : CString();
  target.port = QStringLiteral("80");
  const int colon = target.host.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    target.port = target.host.mid(colon + 1);
    target.host = target.host.left(colon);
  }
  return target;
}

qv::net::HttpRequestSpec BuildUrlRequest(const UrlRequestRecord& record) {
  const UrlRequestTarget target = SplitUrlRequestAddress(record.address);
  const std::string body = record.formText.toUtf8().toStdString();
  const std::string url =
      "http://" + target.host.toStdString() + ":" + target.port.toStdString() + target.path.toStdString();
  qv::net::HttpRequestSpec request = qv::net::MakeLegacyPost(url, body, target.host.toStdString());
  request.headers.AddIfAbsent("Content-Type",
                              IsFormText(record.formText) ? "application/x-www-form-urlencoded" : "text/plain");
  return request;
}

CString RunUrlRequest(const UrlRequestRecord& record) {
  std::string answer;
  qv::net::CFixedChunks pieces(kReadPieceBytes, [&answer](const char* data, std::size_t size) {
    answer.append(data, size);
    return true;
  });
  qv::net::HttpRequestSpec request = BuildUrlRequest(record);
  request.maxReplyBytes = qv::net::kCollectedReplyMaxBytes;  // the answer is held whole
  const qv::net::HttpOutcome outcome =
      qv::net::PerformHttp(request, [](const qv::net::HttpReplyHead&) { return true; },
                           [&pieces](const char* data, std::size_t size) { return pieces.Add(data, size); });
  if (!outcome.error.empty()) return QString::fromStdString(outcome.error).left(static_cast<int>(kReadPieceBytes));
  pieces.Finish();
  return GetJsonString(QString::fromUtf8(answer.data(), static_cast<int>(answer.size())), "RESULTMESSAGE");
}

void StartUrlRequestThread(const CString& address, const CString& formText, HWND window) {
  auto record = std::make_shared<const UrlRequestRecord>(UrlRequestRecord{address, formText, window});
  qv::StartWorker(QStringLiteral("UrlRequestThread"), [record] { ShowAnswerOverMainWindow(RunUrlRequest(*record)); })
      .Detach();
}

UrlRequestRecord SplitUrlRequest(const CString& url, HWND window) {
  const int question = url.indexOf(QLatin1Char('?'));
  if (question >= 1) return {url.left(question), url.mid(question + 1), window};
  return {url, CString(), window};
}

void StartUrlRequest(const CString& url, HWND window) {
  const UrlRequestRecord record = SplitUrlRequest(url, window);
  StartUrlRequestThread(record.address, record.formText, record.window);
}
