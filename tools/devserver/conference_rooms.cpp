/*
 * Holds the conference rooms in memory and answers the CFRC commands of all sessions under one
 * mutex. Answer is the way in: it records the asking session, picks a helper by the first field
 * and puts the helper's lines in that session's outbox. The helpers ending in Locked expect lock_
 * to be held and do not take it, since std::mutex cannot be taken twice by one thread. A change to
 * a room goes through in a fixed order: rooms_ is updated, the file is rewritten, then events go
 * to the outboxes. Sessions are held by weak pointers, so an ended session is simply passed over.
 */
#include "tools/devserver/conference_rooms.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <set>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

// The separator stands between parts only: "kim" and "lee" with ',' give "kim,lee", one part
// stands alone and no parts give an empty text.
std::string Joined(const std::vector<std::string>& parts, char separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

// Compares bytes, so case matters, and an empty part is found in every text.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Loads without the lock, as no other thread can know the object yet; path_ has to be set before
// Load reads it.
CConferenceRooms::CConferenceRooms(const QString& dataDir, const CUserDirectory& directory)
    : path_(QDir(dataDir).filePath("conference.json")), directory_(directory) {
  Load();
}

// A missing or unreadable file leaves the list empty, and absent fields take the defaults given
// here. Only rooms and members come back after a restart; labels, listeners and entered sessions
// start empty.
void CConferenceRooms::Load() {
  Json::Value root;
  if (!QFile::exists(path_) || !ReadJsonFile(path_, root, nullptr)) return;
  for (const Json::Value& item : root["rooms"]) {
    ConferenceRoom room;
    room.id = item.get("id", "").asString();
    room.subject = item.get("subject", "").asString();
    room.content = item.get("content", "").asString();
    room.secret = item.get("secret", false).asBool();
    room.created = item.get("created", "").asString();
    room.creator = item.get("creator", "").asString();
    room.limit = item.get("limit", 0).asInt();
    room.password = item.get("password", "").asString();
    room.period = item.get("period", "").asString();
    for (const Json::Value& member : item["members"]) room.members.push_back(member.asString());
    // The id is the key of every lookup, so a room without one is dropped, and the next save
    // writes the file without it.
    if (!room.id.empty()) rooms_.push_back(room);
  }
}

// Writes all rooms, not just the changed one, so the caller must have finished its change and
// still hold lock_. When the file cannot be opened the change lives on in memory only, and the
// caller is not told.
void CConferenceRooms::SaveLocked() const {
  Json::Value root;
  // Set before the loop so that having no rooms is written as an empty array rather than as a
  // missing key; the members below are treated alike.
  root["rooms"] = Json::Value(Json::arrayValue);
  for (const ConferenceRoom& room : rooms_) {
    Json::Value item;
    item["id"] = room.id;
    item["subject"] = room.subject;
    item["content"] = room.content;
    item["secret"] = room.secret;
    item["created"] = room.created;
    item["creator"] = room.creator;
    item["limit"] = room.limit;
    item["password"] = room.password;
    item["period"] = room.period;
    item["members"] = Json::Value(Json::arrayValue);
    for (const std::string& member : room.members) item["members"].append(member);
    root["rooms"].append(item);
  }
  QFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  const std::string text = Json::StyledWriter().write(root);
  file.write(text.data(), static_cast<qint64>(text.size()));
}

// Returns a copy made under the lock, which the caller can read while other sessions change the
// rooms.
std::vector<ConferenceRoom> CConferenceRooms::Rooms() const {
  std::lock_guard<std::mutex> hold(lock_);
  return rooms_;
}

// Looks for the label first, then the directory's name and position, and falls back to the id
// itself, so the result is never missing for an unknown user. Labels are keyed by the lower-case
// id, so "Kim" finds the label of "kim".
std::string CConferenceRooms::NameOfLocked(const std::string& userId) const {
  const auto label = labels_.find(LowerAscii(userId));
  if (label != labels_.end()) return label->second;
  const std::optional<DevUser> user = directory_.FindById(userId);
  return user ? user->name + " " + user->position : userId;
}

std::string CConferenceRooms::IdsOf(const ConferenceRoom& room) const { return Joined(room.members, ','); }

std::string CConferenceRooms::NamesOfLocked(const ConferenceRoom& room) const {
  std::vector<std::string> names;
  for (const std::string& member : room.members) names.push_back(NameOfLocked(member));
  return Joined(names, ',');
}

// Fields 1-11 as CFRCLIST and CFRCOPENROOM carry them.
std::string CConferenceRooms::RoomFieldsLocked(const ConferenceRoom& room) const {
  // The position of each field is the protocol: the eighth is a constant 0, the limit is the
  // ninth, and the ids and names in ten and eleven follow the same member order, so they can be
  // paired by index.
  return room.id + "\t" + room.subject + "\t" + room.content + "\t" + (room.secret ? "S" : "N") + "\t" + room.created +
         "\t" + room.creator + "\t" + NameOfLocked(room.creator) + "\t0\t" + std::to_string(room.limit) + "\t" +
         IdsOf(room) + "\t" + NamesOfLocked(room);
}

// The pointer leads into rooms_ and is good only while the lock is held and no room is added,
// since a push_back may move the elements.
ConferenceRoom* CConferenceRooms::FindLocked(const std::string& roomId) {
  const auto found = std::find_if(rooms_.begin(), rooms_.end(), [&](const ConferenceRoom& r) { return r.id == roomId; });
  return found != rooms_.end() ? &*found : nullptr;
}

// Reaches two groups: connected sessions, then those that entered the room. exceptUser is left out
// of the second group only, so a user whose session is connected still hears of its own join or
// leave.
void CConferenceRooms::TellLocked(const ConferenceRoom& room, const std::string& line, const std::string& exceptUser) {
  // A session may be both connected and in the room; remembering each outbox told keeps it from
  // getting the line twice.
  std::set<SessionOutbox*> told;
  auto tell = [&](const std::shared_ptr<SessionOutbox>& box) {
    if (box && told.insert(box.get()).second) box->Add(line);
  };
  for (const auto& [key, listener] : listeners_)
    if (listener.connected) tell(listener.outbox.lock());
  const auto entered = entered_.find(room.id);
  if (entered == entered_.end()) return;
  for (const auto& [member, box] : entered->second)
    if (LowerAscii(member) != LowerAscii(exceptUser)) tell(box.lock());
}

// Rows carry the password as a twelfth field after the eleven common ones. An empty list is
// answered by CFRCNOROOM alone, with no CFRCLISTEND after it.
void CConferenceRooms::ListRoomsLocked(const std::vector<const ConferenceRoom*>& rooms,
                                       std::vector<std::string>& lines) const {
  if (rooms.empty()) {
    lines.push_back("CFRCNOROOM");
    return;
  }
  for (const ConferenceRoom* room : rooms) lines.push_back("CFRCLIST\t" + RoomFieldsLocked(*room) + "\t" + room->password);
  lines.push_back("CFRCLISTEND");
}

void CConferenceRooms::JoinLocked(const std::string& roomId, const std::string& userId,
                                  const std::shared_ptr<SessionOutbox>& session, std::vector<std::string>& lines) {
  ConferenceRoom* room = FindLocked(roomId);
  if (room == nullptr) {
    lines.push_back("CFRCROOMCLOSE\t" + roomId);
    return;
  }
  // A member who comes back is not listed twice, but the line below replaces its session, so room
  // lines then go to the session it entered from last.
  if (std::find(room->members.begin(), room->members.end(), userId) == room->members.end()) room->members.push_back(userId);
  entered_[roomId][userId] = session;
  SaveLocked();
  // Built after the member was added, so the newcomer is in the lists: "kim,lee" joined by park is
  // sent as "kim,lee,park".
  lines.push_back("CFRCOPENROOM\t" + RoomFieldsLocked(*room));
  TellLocked(*room, "CFRCJOIN\t" + roomId + "\t" + userId + "\t" + NameOfLocked(userId) + "\t" + IdsOf(*room) + "\t" +
                        NamesOfLocked(*room), userId);
}

// The room stays even when its last member leaves, and then keeps its creator. Taking the member
// out comes before the handover, or the first member could be the leaver: when creator kim leaves
// kim, lee and park, lee becomes creator.
void CConferenceRooms::LeaveLocked(const std::string& roomId, const std::string& userId) {
  ConferenceRoom* room = FindLocked(roomId);
  if (room == nullptr) return;
  const auto member = std::find(room->members.begin(), room->members.end(), userId);
  if (member != room->members.end()) room->members.erase(member);
  // A leaving creator hands the room to the first member left.
  if (room->creator == userId && !room->members.empty()) room->creator = room->members.front();
  entered_[roomId].erase(userId);
  SaveLocked();
  // Sent after the handover, so the line names the creator and members as they are now.
  TellLocked(*room, "CFRCOUT\t" + roomId + "\t" + userId + "\t" + NameOfLocked(userId) + "\t" + room->creator + "\t" +
                        NameOfLocked(room->creator) + "\t" + IdsOf(*room) + "\t" + NamesOfLocked(*room), userId);
}

// Lines go on to the other members only.
void CConferenceRooms::ChatLocked(const std::vector<std::string>& fields, const std::string& userId) {
  // Field 2 is the room and field 3 the text; field 1 is passed on unread. Unlike TellLocked, this
  // skips sessions that are merely connected, and nothing is stored.
  const ConferenceRoom* room = FindLocked(fields[2]);
  if (room == nullptr) return;
  const std::string line =
      "CFRCCHAT\t" + fields[1] + "\t" + userId + "\t" + NameOfLocked(userId) + "\t" + room->id + "\t" + fields[3];
  const auto entered = entered_.find(room->id);
  if (entered == entered_.end()) return;
  for (const auto& [member, box] : entered->second) {
    if (LowerAscii(member) == LowerAscii(userId)) continue;
    if (const std::shared_ptr<SessionOutbox> outbox = box.lock()) outbox->Add(line);
  }
}

// "%ALL%" lists every room, the asker's own id the rooms it created, any other text
// the rooms whose subject or creator name holds it.
void CConferenceRooms::SearchLocked(const std::string& text, const std::string& userId,
                                    std::vector<std::string>& lines) const {
  // The pointers into rooms_ stay good because the lock is held and nothing is added before the
  // list is written.
  std::vector<const ConferenceRoom*> found;
  for (const ConferenceRoom& room : rooms_) {
    // The asker's id is compared without case and comes before the text search: user kim searching
    // "KIM" gets the rooms kim created, not those with KIM in the subject.
    const bool match = text == "%ALL%" ||
                       (LowerAscii(text) == LowerAscii(userId) ? LowerAscii(room.creator) == LowerAscii(userId)
                                                               : Contains(room.subject, text) ||
                                                                     Contains(NameOfLocked(room.creator), text));
    if (match) found.push_back(&room);
  }
  ListRoomsLocked(found, lines);
}

// A new room of the creator alone: its id as the client made it, the password of the
// forms that carry one (field 8) and the keep period of the third (field 9). The
// creator's window opens (CFRCOPENROOM); every connected session lists it.
void CConferenceRooms::CreateLocked(const std::vector<std::string>& fields, const std::string& userId,
                                    const std::shared_ptr<SessionOutbox>& session, std::vector<std::string>& lines) {
  const std::string& roomId = fields[1];
  // An empty or already used id is dropped without an answer, which keeps ids unique for
  // FindLocked.
  if (roomId.empty() || FindLocked(roomId) != nullptr) return;
  ConferenceRoom room;
  room.id = roomId;
  room.subject = fields[2];
  room.content = fields[3];
  try {
    // stoi takes the leading number, so "10x" gives 10; text without a number or beyond the range
    // of int throws and gives 0.
    room.limit = std::stoi(fields[4]);
  } catch (...) {
    room.limit = 0;
  }
  room.secret = fields[5] == "Y";
  room.creator = userId;
  // Cuts the creator's id and one more character off the front by length, without comparing them:
  // "kim_0930" from kim gives "0930". An id no longer than that prefix gives an empty text.
  room.created = roomId.size() > userId.size() + 1 ? roomId.substr(userId.size() + 1) : std::string();
  if (fields.size() >= 9) room.password = fields[8];
  if (fields.size() >= 10) room.period = fields[9];
  room.members.push_back(userId);
  rooms_.push_back(room);
  entered_[roomId][userId] = session;
  SaveLocked();
  lines.push_back("CFRCOPENROOM\t" + RoomFieldsLocked(rooms_.back()));
  const std::string row = "CFRCLIST\t" + RoomFieldsLocked(rooms_.back()) + "\t" + room.password;
  // These rows go straight to the outboxes while the creator's CFRCOPENROOM waits in lines, so a
  // connected creator gets the row first.
  for (const auto& [key, listener] : listeners_)
    if (listener.connected)
      if (const std::shared_ptr<SessionOutbox> box = listener.outbox.lock()) box->Add(row);
}

// The third generation's settings change: title, limit and keep period, only of a
// room the sender created (anyone else's change is ignored).
void CConferenceRooms::ModifyLocked(const std::vector<std::string>& fields, const std::string& userId) {
  // No event is sent; other sessions see the new values when they next get the room's fields.
  ConferenceRoom* room = FindLocked(fields[1]);
  if (room == nullptr || room->creator != userId) return;
  room->subject = fields[2];
  try {
    // A limit that cannot be read throws before the assignment, so the old one stays while subject
    // and period still change.
    room->limit = std::stoi(fields[3]);
  } catch (...) {
  }
  room->period = fields[4];
  SaveLocked();
}

bool CConferenceRooms::Answer(const std::vector<std::string>& fields, const std::string& userId,
                              const std::shared_ptr<SessionOutbox>& session, std::vector<std::string>& lines) {
  // Decided before the lock is taken. Any other word starting with CFRC returns true, even an
  // unknown one or one with too few fields, which simply gets no answer.
  if (fields.empty() || fields[0].rfind("CFRC", 0) != 0) return false;
  const std::string& word = fields[0];
  std::lock_guard<std::mutex> hold(lock_);
  // Every command registers its session, but only CFRCCONNECT makes it hear all rooms. The key is
  // the bare address, so Forget has to run when a session ends, or a later outbox at that address
  // would inherit the connected flag.
  Listener& listener = listeners_[session.get()];
  listener.userId = userId;
  listener.outbox = session;
  if (word == "CFRCMYINFO" && fields.size() >= 3) {
    labels_[LowerAscii(userId)] = fields[2];
  } else if (word == "CFRCCONNECT") {
    listener.connected = true;
    std::vector<const ConferenceRoom*> all;
    for (const ConferenceRoom& room : rooms_) all.push_back(&room);
    ListRoomsLocked(all, lines);
  } else if (word == "CFRCDISCONNECT") {
    listener.connected = false;
  } else if (word == "CFRCJOIN" && fields.size() >= 2) {
    JoinLocked(fields[1], userId, session, lines);
  } else if (word == "CFRCOUT" && fields.size() >= 2) {
    LeaveLocked(fields[1], userId);
  } else if (word == "CFRCCHAT" && fields.size() >= 4) {
    ChatLocked(fields, userId);
  } else if (word == "CFRCSRCH" && fields.size() >= 2) {
    SearchLocked(fields[1], userId, lines);
  } else if (word == "CFRCCREATE" && fields.size() >= 8) {
    CreateLocked(fields, userId, session, lines);
  } else if (word == "CFRCMOD" && fields.size() >= 5) {
    ModifyLocked(fields, userId);
  }
  // CFRCNOOP, CFRCCONTENT and CFRCCONTENTJOIN are only recorded.
  // The answers join what other sessions queued for this one, behind it: a join told
  // to this session earlier must not arrive after this session's own answer.
  for (const std::string& line : lines) session->Add(line);
  lines.clear();
  return true;
}

void CConferenceRooms::Forget(const std::shared_ptr<SessionOutbox>& session) {
  std::lock_guard<std::mutex> hold(lock_);
  // Membership outlasts the session: the user stays in its rooms until CFRCOUT, and the weak
  // pointers in entered_ expire by themselves.
  listeners_.erase(session.get());
}

}  // namespace devserver
