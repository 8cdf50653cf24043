/*
 * Carries out one POST to a call service away from the calling thread and reports back by window
 * messages alone. Start copies the fields into a detached worker, where Run builds the request,
 * waits for the exchange and turns its status into a message.
 */
#include "net/call_thread.h"

#include "common/debug_log.h"
#include "common/text_convert.h"
#include "net/http_exchange.h"
#include "net/http_request_flags.h"
#include "net/main_window_access.h"
#include "platform/threads.h"
#include "platform/window/window_api.h"

namespace {

}  // namespace

void CCallThread::Start() const {
  // The worker holds its own copy of the fields, so the caller's object may be gone before Run
  // begins.
  qv::StartWorker(QStringLiteral("CallThread"), [fields = *this] { fields.Run(); }).Detach();
}

void CCallThread::Run() const {
  const QByteArray bodyBytes = CStringToMultiByte(body, true);
  qv::net::HttpRequestSpec request =
      qv::net::MakeLegacyPost(BuildRequestUrl(requestFlags, host, port, path), bodyBytes.toStdString(), host.toStdString());
  qv::net::CHttpHeaders& headers = request.headers;
  // The search starts at index 1, so "a=b" is sent as a form, while "=b" or an empty body goes as
  // plain text.
  headers.AddIfAbsent("Content-Type", body.indexOf(QLatin1Char('='), 1) >= 1 ? "application/x-www-form-urlencoded"
                                                                              : "text/plain");
  if (!bearerToken.isEmpty()) headers.AddIfAbsent("Authorization", "Bearer " + bearerToken.toStdString());

  std::string ignored;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, ignored);
  if (resultMessage != 0) {
    // This path returns early, so an owner that asked for the status is not also sent WM_CLOSE.
    PostMessage(owner, resultMessage, outcome.Completed() ? static_cast<WPARAM>(outcome.head.status) : 0, 0);
    return;
  }
  if (!outcome.Completed()) return;  // the request failed on its way: nothing to tell
  if (outcome.head.status == 200 && owner != 0) {
    PostMessage(owner, WM_CLOSE, 0, 0);
  } else {
    BringMainWindowToFront();
  }
}
