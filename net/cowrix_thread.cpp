#include "net/cowrix_thread.h"

#include <QElapsedTimer>
#include <algorithm>
#include <json/json.h>

#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/text_convert.h"
#include "net/http_exchange.h"
#include "net/http_request_flags.h"
#include "net/window_send.h"
#include "platform/threads.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

double Seconds(QElapsedTimer& mark) {
  const double seconds = static_cast<double>(mark.nsecsElapsed()) / 1e9;
  mark.restart();
  return seconds;
}

}  // namespace

CString CowrixErrorText(const CString& errorCode) {
  static const struct {
    const char* code;
    const char16_t* text;
  } kTexts[] = {
      {"Parameter Missing", u"파라미터 정보가 부족합니다."},
      {"Other Dodazo", u"선택한 파일의 문서함이 다릅니다."},
      {"User Not Exist", u"사용자 정보가 존재하지 않습니다."},
      {"Dodazo Not Exist", u"문서함 정보가 존재하지 않습니다."},
      {"File not Exist", u"파일이 존재하지 않습니다."},
      {"Server Error", u"오류가 발생하였습니다."},
  };
  for (const auto& entry : kTexts) {
    if (errorCode == QLatin1String(entry.code)) return QString::fromUtf16(entry.text);
  }
  return errorCode;
}

std::vector<int> CowrixProgressSteps(long long length) {
  std::vector<int> steps;
  if (length <= 0) return steps;
  int previous = 0;
  for (long long k = 1;; ++k) {
    // The last step may pass the length; the owner's bar shows at most 100.
    const int percentage =
        std::min(100, static_cast<int>(static_cast<double>(10 * k) / static_cast<double>(length) * 100.0));
    if (percentage != previous) steps.push_back(percentage);
    previous = percentage;
    if (percentage >= 100) break;
  }
  return steps;
}

void CCowrixThread::Start() const {
  qv::StartWorker(QStringLiteral("CowrixThread"), [fields = *this] { fields.Run(); }).Detach();
}

void CCowrixThread::SendFailedEnd() const {
  if (mode == QLatin1String("CHAT")) {
    SendOwnedRecord(owner, UM_COWRIX_RESULT, CowrixResult{false, key, CString()});
  } else {
    SendPlain(owner, UM_TRANSFER_DONE, 0, 0);
  }
}

void CCowrixThread::Run() const {
  QElapsedTimer mark;
  mark.start();
  DebugLog("CowrixSystem 1\n");
  const bool chat = mode == QLatin1String("CHAT");
  SendOwnedTextInLParam(owner, UM_UPLOAD_STARTED, 0, key);

  const QByteArray bodyBytes = CStringToMultiByte(body, true);
  qv::net::HttpRequestSpec request;
  request.method = "POST";
  request.url = BuildRequestUrl(requestFlags, host, port, path);
  request.body = bodyBytes.toStdString();
  qv::net::CHttpHeaders& headers = request.headers;
  headers.AddIfAbsent("Content-Length", std::to_string(bodyBytes.size()));
  headers.AddIfAbsent("Accept", qv::net::kLegacyAcceptTypes);
  headers.AddIfAbsent("User-Agent", "Mozilla/4.0");
  headers.AddIfAbsent("Host", host.toStdString());
  headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
  std::string reply;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, reply);
  // A failed exchange (no connection, TLS or read error) ends as a refused one does, so
  // an owner that has seen the start is never left waiting.
  if (!outcome.Completed()) {
    SendFailedEnd();
    return;
  }

  if (chat) {
    long long length = outcome.head.ContentLength();
    if (length <= 0) length = static_cast<long long>(reply.size());
    for (const int percentage : CowrixProgressSteps(length)) SendOwnedTextInLParam(owner, UM_UPLOAD_PROGRESS, percentage, key);
  }
  if (outcome.head.status != 200 || owner == 0) {
    SendFailedEnd();
    return;
  }
  const CString text = Utf8ToCString(reply);
  DebugLog("CowrixSystem 2 : %s, %5.5f\n", text, Seconds(mark));
  const CString result = GetJsonString(text, "result");
  const CString errorCode = GetJsonString(text, "errorCode");
  DebugLog("CowrixSystem 3: %s, %5.5f\n", result, Seconds(mark));
  if (result != QLatin1String("success")) {
    const CString message = CowrixErrorText(errorCode);
    if (chat) {
      SendOwnedRecord(owner, UM_COWRIX_RESULT, CowrixResult{false, key, message});
    } else {
      SendOwnedTextInLParam(owner, UM_TRANSFER_DONE, 0, message);
    }
    return;
  }
  Json::Value fileList;
  GetJsonValue(text, "fileList", fileList);
  const int count = fileList.isArray() ? static_cast<int>(fileList.size()) : 0;
  DebugLog("CowrixSystem 4 : %d, %5.5f\n", count, Seconds(mark));
  if (chat) {
    if (count >= 1) {
      SendOwnedRecord(owner, UM_COWRIX_RESULT, CowrixResult{true, key, text});
    } else {
      SendOwnedRecord(owner, UM_COWRIX_RESULT, CowrixResult{true, key, CString()});
    }
  } else if (count >= 1) {
    if (IsWindow(owner)) {
      CStringArray list = extra;
      qv::SendOwned(owner, UM_COWRIX_FILE_LIST, std::make_unique<CString>(text), reinterpret_cast<LPARAM>(&list));
    }
  } else {
    SendPlain(owner, UM_TRANSFER_DONE, 0, 0);
  }
}
