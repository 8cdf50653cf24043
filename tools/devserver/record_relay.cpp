#include "tools/devserver/record_relay.h"

#include <json/json.h>

#include <QDateTime>
#include <algorithm>

#include "tools/devserver/json_file.h"
#include "tools/devserver/session_registry.h"

namespace devserver {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// An id without its device suffix.
std::string BareId(const std::string& id) {
  const std::size_t at = id.find("@^^@");
  return at == std::string::npos || at == 0 ? id : id.substr(0, at);
}

std::string At(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

std::string LocalDigits(int length) {
  return QDateTime::currentDateTime().toString("yyyyMMddhhmmss").left(length).toStdString();
}

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

}  // namespace

std::string ServerTimeKey(int sequence) {
  char suffix[8];
  std::snprintf(suffix, sizeof(suffix), "%04d", sequence % 10000);
  return LocalDigits(14) + suffix;
}

std::string WithBreakMarks(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "<BR>";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

std::string CRecordRelay::NextKey(const std::string& prefix) { return prefix + ServerTimeKey(++sequence_); }

size_t CRecordRelay::WaitingCount(const std::string& userId) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = waiting_.find(BareId(userId));
  return found == waiting_.end() ? 0 : found->second.size();
}

void CRecordRelay::Deliver(const std::string& receiver, const std::string& key, const std::string& line,
                           CSessionRegistry& registry) {
  std::vector<WaitingRecord>& list = waiting_[BareId(receiver)];
  list.push_back({key, line});
  registry.DeliverToUser(BareId(receiver), line);
}

// Client: NOTIFY key sender label nickname receivers room-field date text.
void CRecordRelay::RelayChatLine(const std::string& sender, const std::vector<std::string>& f,
                                 CSessionRegistry& registry, std::vector<std::string>& lines) {
  const std::string key = At(f, 1);
  lines.push_back("SUCCESS\t" + key);
  const std::string senderField = At(f, 2) + "\n" + At(f, 3) + "\n" + At(f, 4);
  const std::string roomField = At(f, 6);
  const std::string date = At(f, 7);
  const std::string text = At(f, 8);
  const std::string line = "NOTIFY\t" + key + "\t" + WithBreakMarks(senderField) + "\t" + date + "\tCHAT\t" +
                           WithBreakMarks(text) + "\t" + WithBreakMarks(roomField);
  const std::vector<std::string> room = Split(roomField, '\n');
  const std::string roomId = At(room, 0);
  if (!roomId.empty()) {
    Room& kept = rooms_[roomId];
    if (!At(room, 1).empty()) {
      kept.memberIds = Split(At(room, 1), ',');
      kept.memberNames = Split(At(room, 2), ',');
    }
    if (text.find("[READ_COMPLETE]") == std::string::npos) {
      kept.lines.push_back({key, date, senderField + "\t" + date + "\tCHAT\t" + text + "\t" + roomField});
    }
  }
  for (const std::string& receiver : Split(At(f, 5), ',')) {
    if (receiver.empty() || BareId(receiver) == BareId(sender)) continue;
    Deliver(receiver, key, line, registry);
  }
}

// Client: MESSAGEFROMPC delivery-ids sender "name position" department subject lines full-lines
// (a recall: ... note-id note-time "[COLOECT_UNREAD]").
void CRecordRelay::RelayNote(const std::string& sender, const std::vector<std::string>& f,
                             CSessionRegistry& registry) {
  std::string line;
  std::string key;
  if (At(f, 7) == "[COLOECT_UNREAD]") {
    key = NextKey("recall_");
    line = "NOTIFY\t" + key + "\t" + At(f, 2) + "\t" + ServerTimeKey(sequence_) + "\t" + At(f, 5) +
           "\t[COLOECT_UNREAD]\t[MESSAGE]";
  } else {
    const std::string full = At(f, 7);
    key = Split(full, '\n')[0];
    line = "NOTIFY\t" + key + "\t" + WithBreakMarks(At(f, 2) + "\n" + At(f, 3) + "\n" + At(f, 4)) + "\t" +
           ServerTimeKey(++sequence_) + "\t" + At(f, 5) + "\t" + WithBreakMarks(full) + "\t[MESSAGE]";
  }
  for (const std::string& receiver : Split(At(f, 1), ',')) {
    if (!receiver.empty() && BareId(receiver) != BareId(sender)) Deliver(receiver, key, line, registry);
  }
}

// Client: MESSAGE_READ delivery-ids reader "name position" department "" "note-id\n\n\n\n".
void CRecordRelay::RelayRead(const std::string& reader, const std::vector<std::string>& f,
                             CSessionRegistry& registry) {
  const std::string noteId = Split(At(f, 6), '\n')[0];
  const std::string key = NextKey("read_");
  const std::string line = "NOTIFY\t" + key + "\t" + WithBreakMarks(At(f, 2) + "\n" + At(f, 3)) + "\t" +
                           ServerTimeKey(sequence_) + "\t-\t" + noteId + "\t[MESSAGE_READ]";
  for (const std::string& receiver : Split(At(f, 1), ',')) {
    if (!receiver.empty() && BareId(receiver) != BareId(reader)) Deliver(receiver, key, line, registry);
  }
}

std::string CRecordRelay::ChannelList(const std::string& userId) {
  Json::Value items(Json::arrayValue);
  for (const auto& [roomId, room] : rooms_) {
    const bool member = std::any_of(room.memberIds.begin(), room.memberIds.end(),
                                    [&](const std::string& id) { return BareId(id) == BareId(userId); });
    if (!member) continue;
    Json::Value item;
    item["channelCode"] = roomId;
    item["channelName"] = room.name;
    item["channelType"] = 0;
    item["channelMemberList"] = Json::Value(Json::arrayValue);
    for (std::size_t i = 0; i < room.memberIds.size(); ++i) {
      Json::Value entry;
      entry["userId"] = room.memberIds[i];
      entry["userInfo"] = At(room.memberNames, i);
      item["channelMemberList"].append(entry);
    }
    items.append(item);
  }
  return CompactJson(items);
}

std::string CRecordRelay::ChatList(const std::string& roomId, const std::string& after) {
  Json::Value items(Json::arrayValue);
  const auto found = rooms_.find(roomId);
  if (found != rooms_.end()) {
    for (const RoomLine& line : found->second.lines) {
      if (!after.empty() && line.date.substr(0, 14) <= after.substr(0, 14)) continue;
      Json::Value item;
      item["channelCode"] = roomId;
      item["chatCode"] = line.chatKey;
      item["message"] = line.message;
      items.append(item);
    }
  }
  return CompactJson(items);
}

std::string CRecordRelay::NotificationList(const std::string& userId) {
  Json::Value items(Json::arrayValue);
  Json::Value root;
  if (!dataDir_.isEmpty() && ReadJsonFile(dataDir_ + "/notifications.json", root, nullptr) && root.isObject()) {
    const std::set<std::string>& cleared = clearedEvents_[BareId(userId)];
    for (const Json::Value& event : root[BareId(userId)]) {
      if (cleared.count(event["invokeId"].asString()) == 0) items.append(event);
    }
  }
  return CompactJson(items);
}

bool CRecordRelay::Handle(const std::string& userId, const std::vector<std::string>& fields,
                          CSessionRegistry& registry, std::vector<std::string>& lines) {
  if (fields.empty()) return false;
  const std::string& word = fields[0];
  std::lock_guard<std::mutex> hold(lock_);
  if (word == "NOTIFY") {
    if (fields.size() >= 9) {
      RelayChatLine(userId, fields, registry, lines);
    } else if (fields.size() > 1) {
      lines.push_back("SUCCESS\t" + fields[1]);
    }
    return true;
  }
  if (word == "SUCCESS" && fields.size() >= 2) {
    std::vector<WaitingRecord>& list = waiting_[BareId(userId)];
    std::erase_if(list, [&](const WaitingRecord& w) { return w.key == fields[1]; });
    return true;
  }
  if (word == "HI") {
    const std::vector<WaitingRecord>& list = waiting_[BareId(userId)];
    if (!list.empty()) {
      lines.push_back("RESERVED_START");
      for (const WaitingRecord& w : list) lines.push_back(w.line);
      lines.push_back("RESERVED_END");
    }
    return true;
  }
  if (word == "MESSAGEFROMPC" && fields.size() >= 8) {
    RelayNote(userId, fields, registry);
    return true;
  }
  if (word == "RESERVED_MESSAGEFROMPC" && fields.size() >= 9) {
    std::vector<std::string> shifted(fields.begin() + 1, fields.end());
    shifted[0] = "MESSAGEFROMPC";
    reserved_.push_back({fields[1], shifted, userId});
    return true;
  }
  if (word == "MESSAGE_READ" && fields.size() >= 7) {
    RelayRead(userId, fields, registry);
    return true;
  }
  if (word == "GetChannelList" && fields.size() >= 2) {
    lines.push_back("GetChannelListResponse\t" + fields[1] + "\t" + ChannelList(userId) + "\t0");
    return true;
  }
  if (word == "GetChatList" && fields.size() >= 3) {
    lines.push_back("GetChatListResponse\t" + fields[1] + "\t" + ChatList(fields[2], std::string()) + "\t0");
    return true;
  }
  if (word == "GetUnReadChatList" && fields.size() >= 4) {
    lines.push_back("GetUnReadChatListResponse\t" + fields[1] + "\t" + ChatList(fields[2], fields[3]) + "\t0");
    return true;
  }
  if (word == "GetNotiList" && fields.size() >= 2) {
    lines.push_back("GetNotiListResponse\t" + fields[1] + "\t" + NotificationList(userId) + "\t0");
    return true;
  }
  if (word == "EventSuccess" && fields.size() >= 2) {
    clearedEvents_[BareId(userId)].insert(fields[1]);
    return true;
  }
  return false;
}

void CRecordRelay::ReleaseDueNotes(CSessionRegistry& registry) {
  std::lock_guard<std::mutex> hold(lock_);
  const std::string now = LocalDigits(14);
  std::vector<ReservedNote> later;
  for (ReservedNote& note : reserved_) {
    if (note.due <= now.substr(0, std::min<std::size_t>(note.due.size(), 14))) {
      RelayNote(note.senderId, note.fields, registry);
    } else {
      later.push_back(std::move(note));
    }
  }
  reserved_.swap(later);
}

}  // namespace devserver
