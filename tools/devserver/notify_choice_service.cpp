// "/notify/list" and "/notify/submit": the web service behind the choice of system
// notifications. A POST to the list answers {"list":[{"key","name","value"}]} from
// DIR/notify_choices.json (the demo's three kinds when the file is absent); a POST
// to the submit takes "data" as "key:value" pairs joined by "," (each key and value
// form-encoded), keeps the values of the known keys in that file and answers
// {"result":"success","message":"저장되었습니다."}. Answers are gzipped for a client
// that accepts it; other methods are refused.
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <mutex>

#include "tools/devserver/json_file.h"
#include "tools/devserver/link_services.h"

namespace devserver {

namespace {

std::mutex g_choicesLock;

Json::Value DemoChoices() {
  Json::Value list(Json::arrayValue);
  const char* const kinds[][3] = {{"APPR", "결재", "Y"}, {"MAIL", "메일", "N"}, {"SCHED", "일정", "Y"}};
  for (const auto& kind : kinds) {
    Json::Value item(Json::objectValue);
    item["key"] = kind[0];
    item["name"] = kind[1];
    item["value"] = kind[2];
    list.append(item);
  }
  return list;
}

QString ChoicesPath(const QString& dataDir) { return QDir(dataDir).filePath("notify_choices.json"); }

Json::Value ReadChoices(const QString& dataDir) {
  Json::Value root;
  std::string ignored;
  const QString path = ChoicesPath(dataDir);
  if (!dataDir.isEmpty() && QFile::exists(path) && ReadJsonFile(path, root, &ignored)) {
    if (root.isObject() && root["list"].isArray()) return root["list"];
    if (root.isArray()) return root;
  }
  return DemoChoices();
}

void WriteChoices(const QString& dataDir, const Json::Value& list) {
  if (dataDir.isEmpty()) return;
  Json::Value root(Json::objectValue);
  root["list"] = list;
  Json::StreamWriterBuilder builder;
  builder["emitUTF8"] = true;
  QSaveFile file(ChoicesPath(dataDir));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(Json::writeString(builder, root)));
  file.commit();
}

std::string FormDecoded(const std::string& text) {
  QByteArray bytes = QByteArray::fromStdString(text);
  bytes.replace('+', ' ');
  return QByteArray::fromPercentEncoding(bytes).toStdString();
}

// The known keys take the submitted values; unknown keys are left out.
void ApplySubmitted(Json::Value& list, const std::string& data) {
  std::size_t start = 0;
  while (start <= data.size()) {
    const std::size_t comma = data.find(',', start);
    const std::string pair = data.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t colon = pair.find(':');
    if (colon != std::string::npos) {
      const std::string key = FormDecoded(pair.substr(0, colon));
      const std::string value = FormDecoded(pair.substr(colon + 1));
      for (Json::Value& item : list)
        if (item["key"].asString() == key) item["value"] = value;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

// The "data" field as sent: its pairs are split before each key and value is decoded.
std::string RawDataField(const HttpRequest& request) {
  for (const std::string& source : {request.body, request.query}) {
    std::size_t start = 0;
    while (start < source.size()) {
      const std::size_t amp = source.find('&', start);
      const std::string field = source.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      if (field.rfind("data=", 0) == 0) return field.substr(5);
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
  }
  return std::string();
}

HttpResponse Compressed(const HttpRequest& request, HttpResponse response) {
  if (request.Header("Accept-Encoding").find("gzip") != std::string::npos) {
    response.body = GzipBytes(response.body);
    response.headers.emplace_back("Content-Encoding", "gzip");
  }
  return response;
}

}  // namespace

HttpResponse AnswerNotifyChoices(const HttpRequest& request, const QString& dataDir) {
  if (request.method != "POST") return LinkTextAnswer(405, "POST only", "text/plain");
  std::lock_guard<std::mutex> hold(g_choicesLock);
  Json::Value answer(Json::objectValue);
  if (request.path == "/notify/list") {
    answer["list"] = ReadChoices(dataDir);
  } else {
    Json::Value list = ReadChoices(dataDir);
    ApplySubmitted(list, RawDataField(request));
    WriteChoices(dataDir, list);
    answer["result"] = "success";
    answer["message"] = "저장되었습니다.";
  }
  return Compressed(request, LinkJsonAnswer(200, answer));
}

}  // namespace devserver
