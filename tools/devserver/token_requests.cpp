// The tokens the quick menu asks for on the main connection: a web service's
// sign-on token and the portal linkage token. Tokens are random per request.
#include <json/json.h>

#include <QDir>
#include <QFile>
#include <QUuid>
#include <sstream>

#include "tools/devserver/json_file.h"
#include "tools/devserver/request_replies.h"

namespace devserver {

namespace {

std::string NewToken() { return QUuid::createUuid().toString(QUuid::Id128).left(24).toStdString(); }

bool Listed(const Json::Value& list, const std::string& value) {
  if (!list.isArray()) return false;
  for (const Json::Value& entry : list) {
    if (entry.isString() && entry.asString() == value) return true;
  }
  return false;
}

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

void AnswerSignOnToken(const std::vector<std::string>& fields, const RequestContext& context,
                       std::vector<std::string>& lines) {
  Json::Value request;
  Json::CharReaderBuilder reader;
  std::string errors;
  const std::string text = fields.size() > 1 ? fields[1] : std::string();
  std::istringstream stream(text);
  if (!Json::parseFromStream(reader, stream, &request, &errors) || !request.isObject()) return;
  const std::string key = request["key"].asString();
  Json::Value settings;
  const QString settingsPath = QDir(context.dataDir).filePath("settings.json");
  if (QFile::exists(settingsPath)) ReadJsonFile(settingsPath, settings, nullptr);
  const Json::Value& keys = settings["token_keys"];
  if (Listed(keys["silent"], key)) return;
  Json::Value answer(Json::objectValue);
  answer["key"] = key;
  if (Listed(keys["refused"], key)) {
    answer["result"] = "fail";
  } else {
    answer["result"] = "success";
    answer["token"] = NewToken();
  }
  lines.push_back("ResponseToken\t" + Compact(answer));
}

void AnswerPortalToken(const RequestContext& context, std::vector<std::string>& lines) {
  const auto user = context.directory.FindById(context.userId);
  if (user && user->portalTokenError) {
    lines.push_back("PORTAL_LINKAGE_TOKEN\tERROR: no portal account");
    return;
  }
  lines.push_back("PORTAL_LINKAGE_TOKEN\t" + NewToken());
}

}  // namespace

bool AnswerTokenRequest(const std::vector<std::string>& fields, const RequestContext& context,
                        std::vector<std::string>& lines) {
  if (fields.empty()) return false;
  if (fields[0] == "RequestToken") {
    AnswerSignOnToken(fields, context, lines);
    return true;
  }
  if (fields[0] == "PORTAL_LINKAGE_TOKEN") {
    AnswerPortalToken(context, lines);
    return true;
  }
  // The call-out is the server's to carry out; it is recorded, as every line is.
  return fields[0] == "EMERGENCY";
}

}  // namespace devserver
