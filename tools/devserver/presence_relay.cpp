// The lines one session hands to others: presence ("ICN" out as "Icon" to every
// session; a sign-in is "Icon" 1, the end of a user's last session "Icon" 0),
// nicknames (the client's own "Nick\t<text>" goes out with the session's id), the
// own contact details ("MODMYINFO" changes the directory for the run and every
// session hears "SetUserInfo" with the new record), relayed peer lines ("RELAY_COMMAND\t<inner>" goes to the sessions of the
// user in the inner line's first field after its word) and the room notices, which
// the server keeps in memory per room. "SetProxyReceiver" keeps the sender's absent
// state in the directory for the run and answers with the sender's new record.
#include <json/json.h>

#include <map>
#include <mutex>

#include "tools/devserver/client_session.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

namespace {

std::mutex& NoticeLock() {
  static std::mutex lock;
  return lock;
}

// Room id -> the notice's JSON as registered.
std::map<std::string, Json::Value>& RoomNotices() {
  static std::map<std::string, Json::Value> notices;
  return notices;
}

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, value);
}

bool ParseObject(const std::string& text, Json::Value& out) {
  Json::CharReaderBuilder reader;
  std::string errors;
  std::unique_ptr<Json::CharReader> parser(reader.newCharReader());
  return parser->parse(text.data(), text.data() + text.size(), &out, &errors) && out.isObject();
}

std::string JoinFrom(const std::vector<std::string>& fields, std::size_t first) {
  std::string line;
  for (std::size_t i = first; i < fields.size(); ++i) line += (i > first ? "\t" : "") + fields[i];
  return line;
}

// "RoomNotiRegist\t{json with roomId}", "RoomNotiDel\t{...}", "RoomNotiInfo\t{...}".
std::string RoomNoticeResult(const std::string& word, const std::string& json) {
  Json::Value request;
  Json::Value answer(Json::objectValue);
  const bool ok = ParseObject(json, request) && request["roomId"].isString();
  const std::string roomId = ok ? request["roomId"].asString() : std::string();
  answer["roomId"] = roomId;
  answer["result"] = ok ? "true" : "false";
  std::lock_guard<std::mutex> hold(NoticeLock());
  if (ok && word == "RoomNotiRegist") RoomNotices()[roomId] = request;
  if (ok && word == "RoomNotiDel") answer["result"] = RoomNotices().erase(roomId) != 0 ? "true" : "false";
  if (word == "RoomNotiInfo") {
    const auto found = RoomNotices().find(roomId);
    answer["result"] = found != RoomNotices().end() ? "true" : "false";
    if (found != RoomNotices().end()) answer["notice"] = found->second;
  }
  // The notice's own members ride along at the top, as the chat windows read them:
  // the registered notice, the deleted notice's id, the room's stored notice.
  const Json::Value notice = word == "RoomNotiInfo" ? answer.get("notice", Json::Value()) : request;
  if (notice.isObject()) {
    for (const std::string& key : notice.getMemberNames()) {
      if (key != "result" && !answer.isMember(key)) answer[key] = notice[key];
    }
  }
  return word + "Result\t" + Compact(answer);
}

}  // namespace

std::string CClientSession::ProxyReceiverAnswer(const std::vector<std::string>& fields) {
  if (fields.size() != 4 || userId_.empty()) return "SetProxyReceiver\tFAIL";
  CUserDirectory& directory = context_.directory;
  if (fields[3] == "1" && !directory.FindById(fields[1])) return "SetProxyReceiver\tFAIL\t" + fields[1] + "\t";
  if (!directory.SetAbsentFields(userId_, fields[1], fields[2], fields[3])) return "SetProxyReceiver\tFAIL";
  const std::optional<DevUser> user = directory.FindById(userId_);
  return "SetProxyReceiver\tSUCCESS\t" + user->id + "\t" +
         InformationRecord(*user, directory.DepartmentNameOf(user->department));
}

void CClientSession::AnnouncePresence(bool online) {
  CSessionRegistry* registry = context_.registry;
  if (registry == nullptr || userId_.empty()) return;
  if (!online && registry->IsOnline(userId_)) return;  // another session of the user stays
  // The session that signs in knows its own presence; the others are told.
  registry->DeliverToAll("Icon\t" + userId_ + "\t" + (online ? "1" : "0"), outbox_);
}

bool CClientSession::AnswerPeerLine(const std::vector<std::string>& fields, std::vector<std::string>& lines) {
  if (fields.empty()) return false;
  const std::string& word = fields[0];
  CSessionRegistry* registry = context_.registry;
  if (word == "RoomNotiRegist" || word == "RoomNotiDel" || word == "RoomNotiInfo") {
    lines.push_back(RoomNoticeResult(word, fields.size() > 1 ? fields[1] : std::string()));
    return true;
  }
  if (registry == nullptr) return false;
  // A session changes only its own presence: another user's id is ignored.
  if (word == "ICN" && fields.size() >= 3) {
    if (LowerAscii(fields[1]) == LowerAscii(userId_)) registry->DeliverToAll("Icon\t" + fields[1] + "\t" + fields[2]);
    return true;
  }
  if (word == "Nick" && fields.size() >= 3) {
    registry->DeliverToAll("Nick\t" + fields[1] + "\t" + fields[2]);
    return true;
  }
  if (word == "Nick" && fields.size() == 2 && !userId_.empty()) {
    registry->DeliverToAll("Nick\t" + userId_ + "\t" + fields[1]);
    return true;
  }
  // "SetProxyReceiver\t<proxy>\t<message>\t<flag>" sets the sender's absent state;
  // only switching it on names a proxy who must exist.
  if (word == "SetProxyReceiver") {
    lines.push_back(ProxyReceiverAnswer(fields));
    return true;
  }
  // Only the session's own record changes; another user's id is ignored.
  if (word == "MODMYINFO" && fields.size() >= 5) {
    if (LowerAscii(fields[1]) != LowerAscii(userId_)) return true;
    CUserDirectory& directory = context_.directory;
    if (!directory.SetOwnContactParts(userId_, fields[2], fields[3], fields[4])) return true;
    if (const std::optional<DevUser> user = directory.FindById(userId_))
      registry->DeliverToAll("SetUserInfo\t" + user->id + "\t" +
                             InformationRecord(*user, directory.DepartmentNameOf(user->department)));
    return true;
  }
  if (word == "RELAY_COMMAND" && fields.size() >= 3) {
    // The addressee field may name several users, separated by commas: each gets
    // the inner line (as one probe to all the other members of a room).
    std::string rest = fields[2];
    std::size_t start = 0;
    while (start <= rest.size()) {
      const std::size_t comma = rest.find(',', start);
      const std::string id = rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!id.empty()) registry->DeliverToUser(id, JoinFrom(fields, 1));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return true;
  }
  return false;
}

}  // namespace devserver
