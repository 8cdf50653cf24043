#include "net/http_request_thread.h"

#include <QFile>
#include <json/json.h>

#include <vector>

#include "common/debug_log.h"
#include "common/document_kind.h"
#include "common/identifiers.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/text_helpers.h"
#include "common/text_convert.h"
#include "common/web_tokens.h"
#include "net/http_exchange.h"
#include "net/http_messages.h"
#include "net/http_request_flags.h"
#include "net/main_window_access.h"
#include "net/net_messages.h"
#include "net/reply_link.h"
#include "net/window_post.h"
#include "net/window_send.h"
#include "platform/threads.h"

namespace {

constexpr int kMaxExceptionTextChars = 4096;
const char kCoEditFailedText[] = "공동편집 파일 생성에 실패하였습니다.\r\n\r\n파일명 : %s";

CString FileNameOf(const CString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

CString FilePartContentType(const CString& fileName) {
  switch (GetDocumentKind(fileName)) {
    case DOCUMENT_XLSX:
      return "Content-Type: application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\r\n\r\n";
    case DOCUMENT_DOCX:
      return "Content-Type: application/vnd.openxmlformats-officedocument.wordprocessingml.document\r\n\r\n";
    case DOCUMENT_PPTX:
      return "Content-Type: application/vnd.openxmlformats-officedocument.presentationml.presentation\r\n\r\n";
    case DOCUMENT_HWP:
      return "Content-Type: application/octet-stream\r\n\r\n";
    default:
      return CString();
  }
}

CString AttendeesArrayJson(const CString& attendeesJson) {
  CStringArray ids;
  TokenizeString(GetJsonString(attendeesJson, "sUserIds"), ",", ids);
  Json::Value attendees(Json::arrayValue);
  for (const CString& id : ids) {
    Json::Value person(Json::objectValue);
    SetJsonString(person, "email", id);
    SetJsonInt(person, "authority", 2);
    attendees.append(person);
  }
  return WriteJsonCompact(attendees);
}

// The file an upload sends, read whole.
struct UploadFile {
  CString path;
  CString name;
  QByteArray bytes;
};

bool ReadUploadFile(const CString& path, UploadFile& file, CString& error) {
  file.path = path;
  file.name = FileNameOf(path);
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("cannot open the file to upload: ") + in.errorString();
    return false;
  }
  file.bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) {
    error = QStringLiteral("cannot read the file to upload: ") + in.errorString();
    return false;
  }
  return true;
}

// What a failed exchange tells the owner: the service's own message and code when
// its reply says them.
struct FailureDetails {
  int errorCode = -1;
  CString errorMessage;
};

FailureDetails FailureDetailsOf(const CString& reply) {
  FailureDetails details;
  if (IsJsonText(reply)) details.errorMessage = GetJsonString(reply, "message");
  if (IsCoEditSwitchOn() && !details.errorMessage.isEmpty()) details.errorCode = GetJsonInt(reply, "status");
  return details;
}

class CHttpExchangeRun {
 public:
  explicit CHttpExchangeRun(const CHttpThread& fields) : f_(fields) {}

  void Run() {
    const CString boundary = NewMultipartBoundary();
    const bool upload = !f_.files.isEmpty();
    if (upload) {
      SendOwnedTextInLParam(f_.owner, UM_TRANSFER_STARTED, 0, f_.itemKey);
      CString error;
      if (!ReadUploadFile(f_.files.front(), file_, error)) return ReportException(error);
    }
    qv::net::HttpRequestSpec request;
    request.method = f_.isPost ? "POST" : "GET";
    request.url = BuildRequestUrl(f_.requestFlags, f_.host, f_.port, f_.path);
    ComposeHeaders(request.headers, upload, boundary);
    if (f_.isPost) {
      request.body = CStringToMultiByte(f_.body, false).toStdString();
      if (upload) {
        request.body += UploadPartsBeforeFile(boundary, f_.attendeesJson, file_.name).toStdString();
        ReportUploadProgress();
        request.body.append(file_.bytes.constData(), static_cast<std::size_t>(file_.bytes.size()));
        request.body += CStringToMultiByte(MultipartClosingBoundary(boundary), false).toStdString();
      }
    }
    std::string replyBytes;
    const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, replyBytes);
    if (!outcome.Completed()) return ReportException(QString::fromStdString(outcome.error));
    HandleReply(outcome.head.status, MultiByteToCString(QByteArray::fromStdString(replyBytes), false));
  }

 private:
  void ComposeHeaders(qv::net::CHttpHeaders& headers, bool upload, const CString& boundary) const {
    headers.AddIfAbsent("Accept", "*/*");
    headers.AddIfAbsent("User-Agent", "VORNEL/PC");
    headers.AddIfAbsent("Host", f_.host.toStdString() + ":" + std::to_string(f_.port));
    if (!upload) headers.AddIfAbsent("Content-Type", ContentTypeForBody(f_.body).toStdString());
    if (!f_.bearerToken.isEmpty()) headers.AddIfAbsent("Authorization", "Bearer " + f_.bearerToken.toStdString());
    if (upload) headers.AddIfAbsent("Content-Type", "multipart/form-data; boundary=" + boundary.toStdString());
  }

  void ReportUploadProgress() const {
    for (const int percent : UploadProgressSteps(file_.bytes.size())) {
      SendOwnedTextInLParam(f_.owner, UM_TRANSFER_PROGRESS, static_cast<WPARAM>(percent), f_.itemKey);
    }
  }

  void HandleReply(long status, const CString& reply) {
    if (status == 200 && f_.owner != 0) return HandleSuccess(reply.trimmed());
    if (f_.reportCoEditFailure && f_.owner != 0) {
      const FailureDetails details = FailureDetailsOf(reply);
      CString notice = FormatDebugText(kCoEditFailedText, {file_.name});
      if (details.errorCode != -1) notice += FormatDebugText("\r\n\r\nErrorCode : %d", {details.errorCode});
      if (!details.errorMessage.isEmpty()) notice += "\r\nErrorMessage : " + details.errorMessage;
      SendOwnedText(f_.owner, UM_COEDIT_FAILED, f_.itemKey);
      PostOwnedText(f_.owner, UM_NOTICE_TEXT, notice);
    }
    BringMainWindowToFront();
  }

  void HandleSuccess(const CString& text) {
    if (IsJsonText(text)) return HandleJsonReply(text);
    if (text.contains(QLatin1String("vd-coedit://")) || text.startsWith(QLatin1String("http"))) {
      OpenReplyLink(text);
    } else if (IsCoEditSwitchOn()) {
      SetCoEditAccessToken(text);
    } else {
      SetWebAccessToken(text);
    }
  }

  void HandleJsonReply(const CString& text) {
    const CString fileId = GetJsonString(text, "fileId");
    if (!fileId.isEmpty()) {
      Json::Value record(Json::objectValue);
      SetJsonString(record, "filename", file_.name, true);
      SetJsonString(record, "filePath", file_.path, true);
      record["fileLength"] = Json::Value(static_cast<Json::Int64>(file_.bytes.size()));
      SetJsonString(record, "fileID", fileId, true);
      SendOwnedRecord(f_.owner, UM_TRANSFER_DONE, TransferEnd{"P_ATTACH://" + WriteJsonCompact(record), f_.itemKey});
      return;
    }
    const CString uri = GetJsonString(text, "uri");
    if (!uri.isEmpty()) {
      if (uri.contains(QLatin1String("vd-coedit://"))) OpenReplyLink(uri);
      return;
    }
    const CString message = GetJsonString(text, "message");
    const CString token = GetJsonString(text, "token");
    const CString userId = GetJsonString(text, "userId");
    if (!userId.isEmpty() && userId == GetMyEmpCode() && !token.isEmpty()) SetWebAccessToken(token);
    if (!message.isEmpty()) PostOwnedText(MainWindowHandle(), UM_NOTICE_TEXT, message);
  }

  void ReportException(const CString& error) const {
    DebugLog("HTTP request to %s failed: %s\n", f_.host, error);
    if (!f_.reportCoEditFailure || f_.owner == 0) return;
    const CString notice = FormatDebugText(kCoEditFailedText, {file_.name}) + "\r\nExceptionError : " +
                           error.left(kMaxExceptionTextChars);
    SendOwnedText(f_.owner, UM_COEDIT_FAILED, f_.itemKey);
    PostOwnedText(f_.owner, UM_NOTICE_TEXT, notice);
  }

  const CHttpThread& f_;
  UploadFile file_;
};

}  // namespace

CString ContentTypeForBody(const CString& body) {
  if (body.indexOf(QLatin1Char('='), 1) >= 1) return "application/x-www-form-urlencoded";
  if (IsJsonText(body)) return "application/json";
  return "text/plain";
}

CString NewMultipartBoundary() { return CString(27, QLatin1Char('-')) + NewUuidString(); }

QByteArray UploadPartsBeforeFile(const CString& boundary, const CString& attendeesJson, const CString& fileName) {
  CString parts;
  if (!attendeesJson.isEmpty()) parts += MultipartJsonPart(boundary, AttendeesArrayJson(attendeesJson));
  parts += "--" + boundary + "\r\n";
  parts += "Content-Disposition: form-data; name=\"multipartFile\"; filename=\"" + fileName + "\"\r\n";
  parts += FilePartContentType(fileName);
  return CStringToMultiByte(parts, false);
}

std::vector<int> UploadProgressSteps(qint64 fileLength) {
  // An empty file is done at once; the percentage of its steps would be undefined.
  if (fileLength <= 0) return {100};
  std::vector<int> steps;
  int last = 0;
  for (qint64 counter = 10;; counter += 10) {
    const int percent = std::min(100, static_cast<int>(static_cast<double>(counter) * 100.0 / static_cast<double>(fileLength)));
    if (percent != last) {
      steps.push_back(percent);
      last = percent;
    }
    if (percent >= 100) break;
  }
  return steps;
}

void CHttpThread::Start() const {
  qv::StartWorker(QStringLiteral("HttpThread"), [fields = *this] { fields.Run(); }).Detach();
}

void CHttpThread::Run() const { CHttpExchangeRun(*this).Run(); }
