// The co-worker web workers (coworker_requests.h).
#include "users/buddies/coworker_requests.h"

#include <QSaveFile>
#include <memory>
#include <string>

#include "common/browser_open.h"
#include "common/url_template.h"
#include "net/http_exchange.h"
#include "net/http_request_flags.h"
#include "platform/threads.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "users/buddies/coworker_messages.h"

namespace {

std::string RequestUrlOf(const UrlTemplateAddress& target) {
  return BuildRequestUrl(target.secure ? kRequestFlagSecure : 0, target.host, target.port, target.path);
}

void RunCoworkerRequest(const CString& address, HWND window, int kind) {
  const UrlTemplateAddress target = SplitUrlTemplateAddress(address, true);
  const std::string body = target.body.toUtf8().toStdString();
  qv::net::HttpRequestSpec request = qv::net::MakeLegacyPost(RequestUrlOf(target), body, target.host.toStdString());
  request.headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
  std::string reply;
  qv::net::PerformHttpCollect(request, reply);  // a failure answers with what came, usually nothing
  // The reply is built and posted whatever the outcome was, so a window waiting for its answer
  // gets one. The unique_ptr is moved into the post, and this thread must not touch the reply
  // afterwards.
  auto posted = std::make_unique<CoworkerReply>();
  posted->kind = kind;
  posted->text = QString::fromUtf8(reply.data(), static_cast<qsizetype>(reply.size()));
  qv::PostOwned(window, UM_DODAZO_REPLY, std::move(posted));
}

}  // namespace

void DodazoPostThread(const CString& address, HWND window, int kind) {
  // The worker is detached and can outlive this call, so address, window and kind are captured by
  // value; the result travels back only as a message.
  qv::StartWorker(QStringLiteral("CoworkerRequest"), [address, window, kind] {
    RunCoworkerRequest(address, window, kind);
  }).Detach();
}

bool DownloadCoworkerForm(const CString& address, const CString& savePath) {
  // Written aside and put in place only whole: an error page or a broken transfer
  // never takes the chosen name.
  QSaveFile file(savePath);
  // A path that cannot be written ends here, before a request is made.
  if (!file.open(QIODevice::WriteOnly)) return false;
  qv::net::HttpRequestSpec request;
  request.url = RequestUrlOf(SplitUrlTemplateAddress(address, false));
  bool written = true;
  // The first callback lets only a 200 reply's body through. The second returns false on a short
  // write, such as on a full disk, which stops the transfer.
  const qv::net::HttpOutcome outcome = qv::net::PerformHttp(
      request, [](const qv::net::HttpReplyHead& head) { return head.status == 200; },
      [&](const char* data, std::size_t size) {
        written = file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
        return written;
      });
  // Each condition covers a different end: a broken transfer, a stop by a callback, another
  // status, or a failed write.
  if (!outcome.Completed() || outcome.stoppedByCaller || outcome.head.status != 200 || !written) {
    file.cancelWriting();
    return false;
  }
  // QSaveFile replaces savePath only at this point, and a failed commit also counts as a failed
  // download.
  return file.commit();
}

void DodazoDownloadThread(const CString& address, const CString& savePath, HWND window) {
  qv::StartWorker(QStringLiteral("CoworkerFormDownload"), [address, savePath, window] {
    // Opened only after the commit, when the file is complete under its final name.
    if (DownloadCoworkerForm(address, savePath)) ShellOpenPathAsync(savePath);
    else ::PostMessage(window, UM_FORM_DOWNLOAD_FAILED, 0, 0);
  }).Detach();
}
