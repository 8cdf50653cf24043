#include "net/http_file_thread.h"

#include "common/json_helpers.h"
#include "common/text_resources.h"
#include "common/text_convert.h"
#include "net/http_exchange.h"
#include "net/main_window_access.h"
#include "net/net_messages.h"
#include "net/reply_link.h"
#include "net/window_post.h"
#include "platform/threads.h"

namespace {

constexpr std::size_t kReadChunkBytes = 512;
const char kNotFoundPage[] = "Error 404--Not Found";

// The reply body as the quick-menu reader keeps it: 512-byte chunks up to the
// announced length (to the end when there is none), a chunk of a "not found" page
// and everything after it left out.
class CQuickMenuBody {
 public:
  void Expect(long long contentLength) { contentLength_ = contentLength; }
  bool TakeChunk(const char* data, std::size_t size) {
    const std::string chunk(data, size);
    if (chunk.find(kNotFoundPage) != std::string::npos) return false;
    kept_ += chunk;
    return contentLength_ < 0 || static_cast<long long>(kept_.size()) < contentLength_;
  }
  const std::string& Kept() const { return kept_; }

 private:
  long long contentLength_ = -1;
  std::string kept_;
};

}  // namespace

CString FailConnectNoticeText() {
  return CResourceMgr::GetInstance().GetString("ST_FAIL_CONNECT_LOGIN", QStringLiteral("서버와의 연결에 실패하였습니다."));
}

void CHttpFileThread::Start() const {
  qv::StartWorker(QStringLiteral("HttpFileThread"), [fields = *this] { fields.Run(); }).Detach();
}

void CHttpFileThread::Run() const {
  qv::net::HttpRequestSpec request;
  request.method = "GET";
  request.url = CStringToUtf8(url).toStdString();
  // The reply is a link to open or a message to show: a short answer, whatever
  // Content-Length a server announces (and without one it is read to its end).
  request.maxReplyBytes = qv::net::kTokenReplyMaxBytes;
  CQuickMenuBody body;
  qv::net::CFixedChunks chunks(kReadChunkBytes, [&body](const char* data, std::size_t size) {
    return body.TakeChunk(data, size);
  });
  const qv::net::HttpOutcome outcome = qv::net::PerformHttp(
      request,
      [&body](const qv::net::HttpReplyHead& head) {
        body.Expect(head.ContentLength());
        return true;
      },
      [&chunks](const char* data, std::size_t size) { return chunks.Add(data, size); });
  if (outcome.error.empty()) chunks.Finish();
  // A failure while reading keeps what was read and the status decides, but a reply
  // past the bound is never a link or a message to show: a cut one would mislead.
  if (!outcome.answered || outcome.head.status != 200 || outcome.pastBound) {
    PostOwnedText(owner, UM_NOTICE_TEXT, FailConnectNoticeText());
    return;
  }
  const CString text = MultiByteToCString(QByteArray::fromStdString(body.Kept()), false);
  if (IsJsonText(text)) {
    PostOwnedText(MainWindowHandle(), UM_NOTICE_TEXT, GetJsonString(text, "message"));
  } else {
    OpenReplyLink(text);
  }
}
