/*
 * Carries out the session commands that edit folders and common group members in the JSON files of
 * the data folder, and answers the password check for unlocking. AnswerPeerCommand tests the field
 * count and the user, then calls one function per kind of edit. That function passes its edit as a
 * lambda to ChangeDataFile, the folder edits by way of ChangeFolders, which reads the file,
 * applies the edit and saves it whole under one lock. The edit functions index the fields without
 * testing the count, so a new command has to test it first.
 */
#include "tools/devserver/peer_relay.h"

#include <QDir>
#include <functional>
#include <memory>
#include <mutex>

#include "tools/devserver/json_file.h"

namespace devserver {
namespace {

// Guards folders.json and groups.json alike, from the read to the save, so that two sessions
// cannot overwrite each other's change. It is not recursive: an edit must not call ChangeDataFile
// or ChangeFolders itself.
std::mutex g_foldersLock;

bool WriteDataFile(const QString& dataDir, const char* name, const Json::Value& root) {
  return WriteJsonFile(QDir(dataDir).filePath(QString::fromLatin1(name)), root);
}

// Changes the user's folder list under the lock; the change sees the user's array.
template <typename Change>
void ChangeDataFile(const QString& dataDir, const char* name, Change change) {
  std::lock_guard<std::mutex> hold(g_foldersLock);
  Json::Value root(Json::objectValue);
  const QString path = QDir(dataDir).filePath(QString::fromLatin1(name));
  // A missing file is no error: the edit starts from an empty object and the save creates the
  // file.
  if (QFile::exists(path) && !ReadJsonFile(path, root, nullptr)) return;  // never overwrite a file we cannot read
  if (!root.isObject()) return;
  change(root);
  WriteDataFile(dataDir, name, root);
}

template <typename Change>
void ChangeFolders(const QString& dataDir, const std::string& userId, Change change) {
  ChangeDataFile(dataDir, "folders.json", [&](Json::Value& root) {
    // The key goes through LowerAscii, as do the ids compared in AnswerPeerCommand, so the
    // spelling of the id in the session does not start a second list. A user without an array gets
    // an empty one here, so the edits can loop and append without testing for it.
    Json::Value& folders = root[LowerAscii(userId)];
    if (!folders.isArray()) folders = Json::Value(Json::arrayValue);
    change(folders);
  });
}

// Keeps the elements the test refuses.
void RemoveWhere(Json::Value& array, const std::function<bool(const Json::Value&)>& drop) {
  // A folder without "members" yields null here and is left alone.
  if (!array.isArray()) return;
  Json::Value kept(Json::arrayValue);
  for (const Json::Value& element : array) {
    if (!drop(element)) kept.append(element);
  }
  array = kept;
}

// Field 2 is the folder's id and field 4 its new name; field 3 is not read.
void ModGroup(const PeerCommandContext& c, const std::vector<std::string>& f) {
  ChangeFolders(c.dataDir, c.userId, [&f](Json::Value& folders) {
    for (Json::Value& folder : folders) {
      if (folder["id"].asString() == f[2]) folder["name"] = f[4];
    }
  });
}

void DeleteGroup(const PeerCommandContext& c, const std::vector<std::string>& f) {
  ChangeFolders(c.dataDir, c.userId, [&f](Json::Value& folders) {
    // The members are stored inside the folder and go with it.
    RemoveWhere(folders, [&f](const Json::Value& folder) { return folder["id"].asString() == f[2]; });
  });
}

void DeleteMember(const PeerCommandContext& c, const std::vector<std::string>& f) {
  ChangeFolders(c.dataDir, c.userId, [&f](Json::Value& folders) {
    for (Json::Value& folder : folders) {
      // Field 3 names the folder and field 2 the member, the same order AddMember reads.
      if (folder["id"].asString() != f[3]) continue;
      RemoveWhere(folder["members"], [&f](const Json::Value& member) { return member.asString() == f[2]; });
    }
  });
}

void MoveGroup(const PeerCommandContext& c, const std::vector<std::string>& f) {
  ChangeFolders(c.dataDir, c.userId, [&f](Json::Value& folders) {
    for (Json::Value& folder : folders) {
      // The move happens only if the folder still has the parent the command names. For a folder 5
      // under 1, the fields 5, 1, 2 put it under 2; the same command sent again finds the parent 2
      // instead of 1 and changes nothing.
      if (folder["id"].asString() == f[2] && folder["parent"].asString() == f[3]) folder["parent"] = f[4];
    }
  });
}

// "AddCommonGroupMember\t{"groupId","userId"}": the member list of that common group.
void ChangeCommonMember(const PeerCommandContext& c, const std::string& json, bool add) {
  Json::Value request;
  Json::CharReaderBuilder reader;
  std::string error;
  std::unique_ptr<Json::CharReader> parse(reader.newCharReader());
  // Text that does not parse, or parses to something other than an object, ends the command before
  // the file is touched.
  if (!parse->parse(json.data(), json.data() + json.size(), &request, &error) || !request.isObject()) return;
  const std::string groupId = request["groupId"].asString();
  const std::string userId = request["userId"].asString();
  if (groupId.empty() || userId.empty()) return;
  ChangeDataFile(c.dataDir, "groups.json", [&](Json::Value& root) {
    // The lookup creates the group when it is not there yet, for a removal as well as for an
    // addition.
    Json::Value& group = root["common"][groupId];
    if (!group["group_list"].isArray()) group["group_list"] = Json::Value(Json::arrayValue);
    Json::Value& members = group["member_list"];
    if (!members.isArray()) members = Json::Value(Json::arrayValue);
    // The removal runs for both commands. Adding a member who is already listed thus leaves one
    // entry, now at the end, instead of two.
    RemoveWhere(members, [&](const Json::Value& m) { return m["id"].asString() == userId; });
    if (!add) return;
    Json::Value member(Json::objectValue);
    member["id"] = userId;
    member["groupCode"] = groupId;
    members.append(member);
  });
}

void AddGroup(const PeerCommandContext& c, const std::vector<std::string>& fields) {
  ChangeFolders(c.dataDir, c.userId, [&fields](Json::Value& folders) {
    Json::Value folder(Json::objectValue);
    folder["id"] = fields[2];
    folder["parent"] = fields[3];
    // The sixth field is optional; without it the code is "6".
    folder["code"] = fields.size() > 5 ? fields[5] : std::string("6");
    folder["name"] = fields[4];
    folder["order"] = fields[2];
    folder["members"] = Json::Value(Json::arrayValue);
    folders.append(folder);
  });
}

void AddMember(const PeerCommandContext& c, const std::vector<std::string>& fields) {
  ChangeFolders(c.dataDir, c.userId, [&fields](Json::Value& folders) {
    for (Json::Value& folder : folders) {
      if (folder["id"].asString() != fields[3]) continue;
      for (const Json::Value& member : folder["members"]) {
        // A member already in the folder is not added twice. This return leaves only the lambda,
        // so ChangeDataFile still saves the file, unchanged.
        if (member.asString() == fields[2]) return;
      }
      folder["members"].append(fields[2]);
      return;
    }
  });
}

}  // namespace

// True means that the word belongs to this function, not that anything changed: a command with too
// few fields or another user's id also gives true. Only UNLOCK_AUTHENTICATION adds a line to the
// answer.
bool AnswerPeerCommand(const std::vector<std::string>& fields, const PeerCommandContext& c,
                       std::vector<std::string>& lines) {
  if (fields.empty()) return false;
  const std::string& word = fields[0];
  if (word == "UNLOCK_AUTHENTICATION") {
    // The tests run from left to right, so the fields are read only when all three exist, and the
    // password is checked only for the session's own user.
    const bool ok = fields.size() == 3 && LowerAscii(fields[1]) == LowerAscii(c.userId) &&
                    c.directory.CheckPassword(fields[1], fields[2]) == PasswordCheck::kAccepted;
    lines.push_back(std::string("UNLOCK_AUTHENTICATION\t") + (ok ? "Success" : "Fail"));
    return true;
  }
  // Only the session's own folders change; another user's id in the command is ignored.
  if (word == "GroupAdd") {
    if (fields.size() >= 5 && LowerAscii(fields[1]) == LowerAscii(c.userId)) AddGroup(c, fields);
    return true;
  }
  if (word == "UserAdd") {
    if (fields.size() >= 5 && LowerAscii(fields[1]) == LowerAscii(c.userId)) AddMember(c, fields);
    return true;
  }
  // The commands below share this test. Those that also read field 4 ask for five fields
  // themselves.
  const bool own = fields.size() >= 4 && LowerAscii(fields[1]) == LowerAscii(c.userId);
  if (word == "GroupMod") {
    if (own && fields.size() >= 5) ModGroup(c, fields);
    return true;
  }
  if (word == "GroupDel" || word == "DelLink") {
    if (own) DeleteGroup(c, fields);
    return true;
  }
  if (word == "UserDel") {
    if (own) DeleteMember(c, fields);
    return true;
  }
  // This word changes the parent of a folder; it does not move a member between folders.
  if (word == "UserMove") {
    if (own && fields.size() >= 5) MoveGroup(c, fields);
    return true;
  }
  if (word == "AddCommonGroupMember" || word == "DelCommonGroupMember") {
    if (fields.size() >= 2) ChangeCommonMember(c, fields[1], word == "AddCommonGroupMember");
    return true;
  }
  return false;
}

}  // namespace devserver
