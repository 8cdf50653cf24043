#include "tools/devserver/system_counts.h"

#include <json/json.h>

#include <QDir>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

std::string CountText(const Json::Value& value) {
  if (value.isString()) return value.asString();
  if (value.isIntegral()) return std::to_string(value.asLargestInt());
  return "0";
}

}  // namespace

bool AnswerSystemCountRequest(const std::vector<std::string>& fields, const QString& dataDir,
                              std::vector<std::string>& lines) {
  if (fields.empty() || fields[0] != "RequestSystemCount") return false;
  Json::Value counts;
  if (!ReadJsonFile(QDir(dataDir).filePath("counts.json"), counts, nullptr) || !counts.isObject()) return true;
  for (const std::string& name : counts.getMemberNames()) {
    lines.push_back("EXTENAL_SYSTEM_COUNT\t" + name + "\t" + CountText(counts[name]));
  }
  return true;
}

}  // namespace devserver
