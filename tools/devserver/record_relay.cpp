/*
 * Passes chat lines, notes and status records between users and keeps them until the receiver
 * acknowledges them. Handle takes a session's split line, picks a relay step by its first word,
 * and puts replies to that session in `lines`, while other sessions are reached through the
 * registry. A relayed record goes into the receiver's waiting list as well as out to the live
 * sessions; "HI" replays that list and "SUCCESS" with the key removes the entry. Rooms, waiting
 * records, reserved notes and cleared events are shared state under one lock, which the public
 * entry points take and the private helpers expect to be held.
 */
#include "tools/devserver/record_relay.h"

#include <json/json.h>

#include <QDateTime>
#include <algorithm>

#include "tools/devserver/json_file.h"
#include "tools/devserver/session_registry.h"

namespace devserver {

namespace {

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one. The result therefore
// has at least one element, which is why callers may take [0] unchecked, and why loops over
// receivers skip empty ids.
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
  // "kim@^^@PC" becomes "kim". An id that begins with the mark is returned whole, so a non-empty
  // id never turns into an empty one.
  const std::size_t at = id.find("@^^@");
  return at == std::string::npos || at == 0 ? id : id.substr(0, at);
}

// A field past the end reads as empty, so the relay steps can name optional fields without
// checking the size first.
std::string At(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// Local time, not UTC. The digits run from year to second, so two texts of equal length compare in
// time order.
std::string LocalDigits(int length) {
  return QDateTime::currentDateTime().toString("yyyyMMddhhmmss").left(length).toStdString();
}

// These words are copied unchanged into the last field of the relayed record, so a word added here
// needs no further mapping.
bool IsStatusWord(const std::string& word) {
  return word == "[DELETE_MESSAGE]" || word == "[DELETE_MESSAGE_ALL]" || word == "[DELETE_ALARM]" ||
         word == "[DELETE_ALARM_ALL]" || word == "[ALARM_READ]";
}

// The empty indentation keeps the JSON on one line, and the writer escapes tabs and line feeds
// inside strings, so the result fits into one TAB-separated field.
std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

}  // namespace

// Fourteen digits of local time, two of the sequence and two of the zone's whole hours: sequence
// 107 at UTC+9 ends in "0709". The sequence part repeats after 100 values, so this is a time stamp
// and not a unique key.
std::string ServerTimeKey(int sequence) {
  char tail[16];
  const int zoneHours = QDateTime::currentDateTime().offsetFromUtc() / 3600;
  std::snprintf(tail, sizeof(tail), "%02d%02d", sequence % 100, zoneHours);
  return LocalDigits(14) + tail;
}

// "a\r\nb" becomes "a<BR>b": the line feed turns into the mark and the carriage return is dropped.
// Tabs pass through.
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

// Keys only have to be unique: the whole sequence follows the time.
std::string CRecordRelay::NextKey(const std::string& prefix) {
  char sequence[16];
  std::snprintf(sequence, sizeof(sequence), "%06d", ++sequence_ % 1000000);
  return prefix + LocalDigits(14) + sequence;
}

size_t CRecordRelay::WaitingCount(const std::string& userId) {
  // Loads the file first, so that the count is right even before the user's first command. It
  // looks up with find, which adds no empty list for an unknown user, and it counts records that a
  // replay would skip for one device.
  std::lock_guard<std::mutex> hold(lock_);
  LoadWaitingFile();
  const auto found = waiting_.find(BareId(userId));
  return found == waiting_.end() ? 0 : found->second.size();
}

void CRecordRelay::Deliver(const std::string& receiver, const std::string& key, const std::string& line,
                           CSessionRegistry& registry) {
  // The record is queued whether or not the user has a session, and stays until a "SUCCESS" with
  // this key. Queue and delivery both use the bare id, so all devices of a user share one list.
  std::vector<WaitingRecord>& list = waiting_[BareId(receiver)];
  list.push_back({key, line, std::string()});
  registry.DeliverToUser(BareId(receiver), line);
}

// Client: NOTIFY key sender label nickname receivers room-field date text.
void CRecordRelay::RelayChatLine(const std::string& sender, const std::vector<std::string>& f,
                                 CSessionRegistry& registry, std::vector<std::string>& lines) {
  // The client's own key is used for the acknowledgement, the relayed line and the kept room line
  // alike.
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
    // Ids and names are replaced together, and only when the line carries ids; a line with just
    // the room id leaves the known members in place.
    if (!At(room, 1).empty()) {
      kept.memberIds = Split(At(room, 1), ',');
      kept.memberNames = Split(At(room, 2), ',');
    }
    // Read receipts are still relayed below but do not enter the room's history. The kept text has
    // its real line feeds, because ChatList sends it as a JSON string, which escapes them.
    if (text.find("[READ_COMPLETE]") == std::string::npos) {
      kept.lines.push_back({key, date, senderField + "\t" + date + "\tCHAT\t" + text + "\t" + roomField});
    }
  }
  for (const std::string& receiver : Split(At(f, 5), ',')) {
    // The comparison ignores the device suffix, so the sender's other devices are left out too.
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
  // A recall gets a new key of its own, so acknowledging it does not also remove the note it
  // recalls. NextKey has already advanced the sequence, so the time stamp takes it as it is.
  if (At(f, 7) == "[COLOECT_UNREAD]") {
    key = NextKey("recall_");
    line = "NOTIFY\t" + key + "\t" + At(f, 2) + "\t" + ServerTimeKey(sequence_) + "\t" + At(f, 5) +
           "\t[COLOECT_UNREAD]\t[MESSAGE]";
  } else {
    const std::string full = At(f, 7);
    // An ordinary note is keyed by the first line of its full text field, the id the sender gave
    // it; the sequence is advanced here because NextKey is not called.
    key = Split(full, '\n')[0];
    line = "NOTIFY\t" + key + "\t" + WithBreakMarks(At(f, 2) + "\n" + At(f, 3) + "\n" + At(f, 4)) + "\t" +
           ServerTimeKey(++sequence_) + "\t" + At(f, 5) + "\t" + WithBreakMarks(full) + "\t[MESSAGE]";
  }
  for (const std::string& receiver : Split(At(f, 1), ',')) {
    if (!receiver.empty() && BareId(receiver) != BareId(sender)) Deliver(receiver, key, line, registry);
  }
}

void CRecordRelay::DeliverToList(const std::string& sender, const std::string& list, const std::string& key,
                                 const std::string& line, CSessionRegistry& registry,
                                 const std::shared_ptr<SessionOutbox>& session) {
  for (const std::string& receiver : Split(list, ',')) {
    if (receiver.empty()) continue;
    // Unlike chat lines and notes, these records also go to the sender's own other sessions when
    // the list names the sender.
    if (BareId(receiver) != BareId(sender)) {
      Deliver(receiver, key, line, registry);
      continue;
    }
    const std::string device = session ? session->device : std::string();
    // The queued copy remembers the sending device, so that a later replay does not hand the
    // record back to it. Without a session the device is empty and nothing is skipped.
    waiting_[BareId(sender)].push_back({key, line, device});
    registry.DeliverToUserExcept(BareId(sender), line, session);
  }
}

// "NOTIFY\tkey\tactor\nname\tdate\t-\tid\tWORD": a note-channel record as receivers see it.
std::string CRecordRelay::NoteChannelRecord(const std::string& key, const std::vector<std::string>& f,
                                            const std::string& word) {
  // The field is an id followed by empty lines: "n42\n\n\n\n" gives "n42". The callers have just
  // made the key with NextKey, so sequence_ is already fresh.
  const std::string id = Split(At(f, 6), '\n')[0];
  return "NOTIFY\t" + key + "\t" + WithBreakMarks(At(f, 2) + "\n" + At(f, 3)) + "\t" + ServerTimeKey(sequence_) +
         "\t-\t" + id + "\t" + word;
}

// Client: MESSAGE_READ delivery-ids reader "name position" department "" "note-id\n\n\n\n".
void CRecordRelay::RelayRead(const std::string& reader, const std::vector<std::string>& f,
                             CSessionRegistry& registry, const std::shared_ptr<SessionOutbox>& session) {
  // The key is made before the record, which reads the sequence that NextKey advances.
  const std::string key = NextKey("read_");
  DeliverToList(reader, At(f, 1), key, NoteChannelRecord(key, f, "[MESSAGE_READ]"), registry, session);
}

// Client: [WORD] own-id own-id "name position" department id-or-empty "id-or-value\n\n\n\n".
void CRecordRelay::RelayStatusRecord(const std::string& userId, const std::vector<std::string>& f,
                                     CSessionRegistry& registry, const std::shared_ptr<SessionOutbox>& session) {
  const std::string key = NextKey("status_");
  DeliverToList(userId, At(f, 1), key, NoteChannelRecord(key, f, f[0]), registry, session);
}

void CRecordRelay::ReplayWaiting(const std::string& userId, const std::shared_ptr<SessionOutbox>& session,
                                 std::vector<std::string>& lines) {
  const std::string device = session ? session->device : std::string();
  std::vector<std::string> batch;
  // Replaying removes nothing: a record comes again at the next "HI" until it is acknowledged. A
  // record with an empty skipDevice goes to every device.
  for (const WaitingRecord& w : waiting_[BareId(userId)]) {
    if (w.skipDevice.empty() || w.skipDevice != device) batch.push_back(w.line);
  }
  // With nothing waiting, the start and end marks are left out as well.
  if (batch.empty()) return;
  lines.push_back("RESERVED_START");
  lines.insert(lines.end(), batch.begin(), batch.end());
  lines.push_back("RESERVED_END");
}

void CRecordRelay::LoadWaitingFile() {
  if (waitingFileLoaded_) return;
  // Set before reading, so a missing or broken file is not tried again, and acknowledged records
  // do not come back from it.
  waitingFileLoaded_ = true;
  Json::Value root;
  if (dataDir_.isEmpty() || !ReadJsonFile(dataDir_ + "/waiting.json", root, nullptr) || !root.isObject()) return;
  for (const std::string& user : root.getMemberNames()) {
    for (const Json::Value& line : root[user]) {
      if (!line.isString()) continue;
      std::string text = line.asString();
      // Five characters are replaced, so the slash after "$HTTP" stays: "$HTTP/a" becomes the web
      // address followed by "/a". The search goes on behind the inserted address, so the address
      // itself is never scanned.
      for (std::size_t at = text.find("$HTTP/"); !webAddress_.empty() && at != std::string::npos;
           at = text.find("$HTTP/", at + webAddress_.size()))
        text.replace(at, 5, webAddress_);
      const std::string key = At(Split(text, '\t'), 1);
      // A line without a key is dropped, since no "SUCCESS" could ever remove it.
      if (!key.empty()) waiting_[BareId(user)].push_back({key, text, std::string()});
    }
  }
}

std::string CRecordRelay::ChannelList(const std::string& userId) {
  Json::Value items(Json::arrayValue);
  for (const auto& [roomId, room] : rooms_) {
    // Membership is compared by bare id, so a room is listed on each of the user's devices.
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
      // Names are matched to ids by position; with fewer names than ids the rest are empty.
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
      // Only lines from a later second are sent: if `after` ends in second 05, a line of 05 is
      // left out and one of 06 is kept. An empty `after` gives the whole history.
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
    // Cleared events are remembered in memory under the bare id, so clearing one on a device hides
    // it on the user's others; the JSON file itself is not changed.
    const std::set<std::string>& cleared = clearedEvents_[BareId(userId)];
    for (const Json::Value& event : root[BareId(userId)]) {
      if (cleared.count(event["invokeId"].asString()) == 0) items.append(event);
    }
  }
  return CompactJson(items);
}

bool CRecordRelay::Handle(const std::string& userId, const std::vector<std::string>& fields,
                          CSessionRegistry& registry, std::vector<std::string>& lines,
                          const std::shared_ptr<SessionOutbox>& session) {
  if (fields.empty()) return false;
  const std::string& word = fields[0];
  // Held for the whole command. The mutex is not recursive, so no helper called from here may lock
  // it again.
  std::lock_guard<std::mutex> hold(lock_);
  LoadWaitingFile();
  if (word == "NOTIFY") {
    // A shorter NOTIFY that has a key is acknowledged but not relayed.
    if (fields.size() >= 9) {
      RelayChatLine(userId, fields, registry, lines);
    } else if (fields.size() > 1) {
      lines.push_back("SUCCESS\t" + fields[1]);
    }
    return true;
  }
  if (word == "SUCCESS" && fields.size() >= 2) {
    std::vector<WaitingRecord>& list = waiting_[BareId(userId)];
    // One device's acknowledgement removes the record for all of the user's devices.
    std::erase_if(list, [&](const WaitingRecord& w) { return w.key == fields[1]; });
    return true;
  }
  if (word == "HI") {
    ReplayWaiting(userId, session, lines);
    return true;
  }
  if (word == "MESSAGEFROMPC" && fields.size() >= 8) {
    RelayNote(userId, fields, registry);
    return true;
  }
  if (word == "RESERVED_MESSAGEFROMPC" && fields.size() >= 9) {
    // Dropping the first word leaves the due time in slot 0, which the plain note word then
    // overwrites, so the other fields sit where RelayNote expects them. The due time itself is
    // saved from the original fields.
    std::vector<std::string> shifted(fields.begin() + 1, fields.end());
    shifted[0] = "MESSAGEFROMPC";
    reserved_.push_back({fields[1], shifted, userId});
    return true;
  }
  if (word == "MESSAGE_READ" && fields.size() >= 7) {
    RelayRead(userId, fields, registry, session);
    return true;
  }
  if (IsStatusWord(word) && fields.size() >= 7) {
    RelayStatusRecord(userId, fields, registry, session);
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
  // False tells the caller that the word, or its number of fields, was not one handled here.
  return false;
}

void CRecordRelay::ReleaseDueNotes(CSessionRegistry& registry) {
  std::lock_guard<std::mutex> hold(lock_);
  ReleaseDueBy(LocalDigits(14), registry);
}

int CRecordRelay::ReleaseNotesDueBy(const std::string& minute, CSessionRegistry& registry) {
  // Anything but exactly twelve digits releases nothing, because the comparison below works on
  // text.
  if (minute.size() != 12 || !std::all_of(minute.begin(), minute.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  std::lock_guard<std::mutex> hold(lock_);
  // The whole of that minute counts: a note due at 14 digits within it goes too.
  return ReleaseDueBy(minute + "59", registry);
}

int CRecordRelay::ReleaseDueBy(const std::string& limit, CSessionRegistry& registry) {
  std::vector<ReservedNote> later;
  int released = 0;
  for (ReservedNote& note : reserved_) {
    // The limit is cut to the length of the due time: a note due at twelve digits ending in "1205"
    // goes out against a limit ending in "120530", as both then end in "1205".
    if (note.due <= limit.substr(0, std::min<std::size_t>(note.due.size(), 14))) {
      // The sender id saved with the reservation is used, so the sender need not be connected any
      // more.
      RelayNote(note.senderId, note.fields, registry);
      ++released;
    } else {
      later.push_back(std::move(note));
    }
  }
  // Notes not yet due stay reserved in their original order.
  reserved_.swap(later);
  return released;
}

}  // namespace devserver
