#include "tools/devserver/meeting_room_service.h"

#include <json/json.h>

#include <QDir>
#include <QFile>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

// Tabs and line ends would cut a reply line: they become blanks.
std::string Field(const Json::Value& value) {
  std::string text = value.isString() ? value.asString() : value.isNumeric() ? std::to_string(value.asInt()) : "";
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f') c = ' ';
  }
  return text;
}

std::string YesNo(const Json::Value& value, bool fallback) {
  const bool yes = value.isBool() ? value.asBool() : value.isString() ? value.asString() == "Y" : fallback;
  return yes ? "Y" : "N";
}

}  // namespace

bool CMeetingRoomService::Answer(const std::vector<std::string>& fields, std::vector<std::string>& lines) const {
  if (fields.empty() || fields[0] != "ConferenceResource") return false;
  if (fields.size() != 3) {
    lines = {"ERROR"};
    return true;
  }
  AnswerResources(lines);
  return true;
}

void CMeetingRoomService::AnswerResources(std::vector<std::string>& lines) const {
  Json::Value root;
  const QString path = QDir(dataDir_).filePath("meeting_rooms.json");
  if (QFile::exists(path) && ReadJsonFile(path, root, nullptr)) {
    for (const Json::Value& room : root["rooms"]) {
      if (!room.isObject()) continue;
      lines.push_back("ConferenceResource\t" + Field(room["id"]) + "\t" + Field(room["location"]) + "\t" +
                      Field(room["name"]) + "\t" + YesNo(room["projector"], false) + "\t" + Field(room["capacity"]) +
                      "\t" + Field(room["note"]) + "\t" + YesNo(room["bookable"], true) + "\t" + Field(room["reason"]));
    }
  }
  lines.push_back("OK");
}

}  // namespace devserver
