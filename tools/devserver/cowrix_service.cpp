// The co-editing document service: takes the posted file list ("info" field of the
// form, JSON {"userId", "fileList"}) and answers with the download information.
#include <json/json.h>

#include <memory>

#include "tools/devserver/link_services.h"

namespace devserver {

namespace {

// A refusal is an ordinary 200 answer; the client tells it by "result" and "errorCode".
HttpResponse Refusal(const std::string& code) {
  Json::Value answer(Json::objectValue);
  answer["result"] = "fail";
  answer["errorCode"] = code;
  return LinkJsonAnswer(200, answer);
}

}  // namespace

HttpResponse AnswerCowrixRequest(const HttpRequest& request, const CUserDirectory& directory) {
  const std::string info = LinkField(request, "info");
  Json::Value document;
  Json::CharReaderBuilder builder;
  std::string error;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // The object test keeps the member look-ups below from running on an array or a plain value.
  if (info.empty() || !reader->parse(info.data(), info.data() + info.size(), &document, &error) ||
      !document.isObject()) {
    return Refusal("Parameter Missing");
  }
  if (!directory.FindById(document["userId"].asString())) return Refusal("User Not Exist");
  Json::Value files(Json::arrayValue);
  // A missing list loops zero times and still ends in "success" with no files.
  for (const Json::Value& file : document["fileList"]) {
    // One empty file refuses the whole request, whatever was collected before it. asString() makes
    // the number 0 and the text "0" alike.
    if (file["fileSize"].asString() == "0") return Refusal("File not Exist");
    Json::Value entry(Json::objectValue);
    const std::string path = file["filePath"].asString();
    // "C:\docs\a.txt" gives "a.txt". Without a separator npos + 1 wraps to 0 and the whole path is
    // kept.
    entry["fileName"] = path.substr(path.find_last_of("/\\") + 1);
    entry["fileSize"] = file["fileSize"];
    files.append(entry);
  }
  Json::Value answer(Json::objectValue);
  answer["result"] = "success";
  answer["downUrl"] = "https://cowrix.example/down/" + document["userId"].asString();
  answer["endDate"] = "20991231";
  answer["fileList"] = files;
  return LinkJsonAnswer(200, answer);
}

}  // namespace devserver
