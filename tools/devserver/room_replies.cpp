/*
 * Answers two room commands from the room list in the data folder. AnswerRoomCommand picks the
 * command, FindRoom reads the file afresh and returns the matching room, and one of two builders
 * turns that room into tab-separated lines. Nothing is kept between calls, so an edited file
 * counts at the next command.
 */
#include "tools/devserver/room_replies.h"

#include <QDir>
#include <QFile>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

const char kListSeparator = '\x0F';

// The room of that id in DIR/rooms.json, or a null value.
Json::Value FindRoom(const QString& dataDir, const std::string& roomId) {
  // A missing file, unreadable JSON and an unknown id all end in the same null value, so callers
  // need only test isObject().
  const QString path = QDir(dataDir).filePath("rooms.json");
  Json::Value rooms;
  if (!QFile::exists(path) || !ReadJsonFile(path, rooms, nullptr) || !rooms.isArray()) return Json::Value();
  for (const Json::Value& room : rooms)
    if (room.isObject() && room["id"].asString() == roomId) return room;
  return Json::Value();
}

std::string DepartmentName(const CUserDirectory& directory, const std::string& id) {
  for (const DevDepartment& d : directory.Departments())
    if (d.id == id) return d.name;
  return std::string();
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, kListSeparator) : "") + parts[i];
  return out;
}

// Both lists grow together, so the nth name belongs to the nth id; a member the directory does not
// know keeps its place with the bare id as its name.
std::vector<std::string> RoomInfoLines(const Json::Value& room, const CUserDirectory& directory) {
  std::vector<std::string> ids, names;
  for (const Json::Value& member : room["members"]) {
    const std::string id = member.asString();
    ids.push_back(id);
    const std::optional<DevUser> user = directory.FindById(id);
    names.push_back(user ? user->name + "#" + user->position + "#" + DepartmentName(directory, user->department)
                         : id);
  }
  return {"RoomInfo\t" + room["id"].asString() + "\t" + Join(ids) + "\t" + Join(names)};
}

std::vector<std::string> ReadCompleteLines(const Json::Value& room) {
  std::vector<std::string> lines;
  const Json::Value& marks = room["marks"];
  if (!marks.isObject()) return lines;
  for (const std::string& member : marks.getMemberNames())
    lines.push_back("ReadComplete\t" + room["id"].asString() + "\t" + member + "\t" + marks[member].asString());
  return lines;
}

}  // namespace

bool AnswerRoomCommand(const std::vector<std::string>& fields, const QString& dataDir,
                       const CUserDirectory& directory, std::vector<std::string>& lines) {
  // The list is emptied even when the word is not handled. A command with too few fields falls
  // through to false, while an unknown room returns true with no lines.
  lines.clear();
  const std::string word = fields.empty() ? std::string() : fields[0];
  if (word == "RoomInfo" && fields.size() >= 2) {
    const Json::Value room = FindRoom(dataDir, fields[1]);
    if (room.isObject()) lines = RoomInfoLines(room, directory);
    return true;
  }
  if (word == "RequestReadComplete" && fields.size() >= 3) {
    const Json::Value room = FindRoom(dataDir, fields[2]);
    if (room.isObject()) lines = ReadCompleteLines(room);
    return true;
  }
  return false;
}

}  // namespace devserver
