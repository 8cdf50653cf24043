#include "tools/devserver/peer_relay.h"

#include <QDir>
#include <QSaveFile>
#include <mutex>

#include "tools/devserver/json_file.h"

namespace devserver {
namespace {

std::mutex g_foldersLock;

bool WriteFolders(const QString& dataDir, const Json::Value& root) {
  QSaveFile file(QDir(dataDir).filePath("folders.json"));
  if (!file.open(QIODevice::WriteOnly)) return false;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = " ";
  const std::string text = Json::writeString(builder, root);
  file.write(text.data(), static_cast<qint64>(text.size()));
  return file.commit();
}

// Changes the user's folder list under the lock; the change sees the user's array.
template <typename Change>
void ChangeFolders(const QString& dataDir, const std::string& userId, Change change) {
  std::lock_guard<std::mutex> hold(g_foldersLock);
  Json::Value root(Json::objectValue);
  const QString path = QDir(dataDir).filePath("folders.json");
  if (QFile::exists(path) && !ReadJsonFile(path, root, nullptr)) return;  // never overwrite a file we cannot read
  if (!root.isObject()) return;
  Json::Value& folders = root[LowerAscii(userId)];
  if (!folders.isArray()) folders = Json::Value(Json::arrayValue);
  change(folders);
  WriteFolders(dataDir, root);
}

void AddGroup(const PeerCommandContext& c, const std::vector<std::string>& fields) {
  ChangeFolders(c.dataDir, c.userId, [&fields](Json::Value& folders) {
    Json::Value folder(Json::objectValue);
    folder["id"] = fields[2];
    folder["parent"] = fields[3];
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
        if (member.asString() == fields[2]) return;
      }
      folder["members"].append(fields[2]);
      return;
    }
  });
}

}  // namespace

bool AnswerPeerCommand(const std::vector<std::string>& fields, const PeerCommandContext& c,
                       std::vector<std::string>& lines) {
  if (fields.empty()) return false;
  const std::string& word = fields[0];
  if (word == "UNLOCK_AUTHENTICATION") {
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
  return false;
}

}  // namespace devserver
