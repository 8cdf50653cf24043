#pragma once
// What the development server carries between users, as a real server does: chat
// lines ("NOTIFY"), notes ("MESSAGEFROMPC", reserved ones at their time), recalls and
// read records. Each record waits per receiver until the receiver answers
// "SUCCESS\t<key>": a receiver online gets it at once; whatever still waits goes out
// after the receiver's "HI", inside "RESERVED_START" ... "RESERVED_END", and so once
// more at every sign-in until it is acknowledged. Rooms and their lines are kept in
// memory for the list requests ("GetChannelList", "GetChatList", "GetUnReadChatList");
// "GetNotiList" answers from DIR/notifications.json ({"<user>": [event, ...]}), less
// the events the user cleared with "EventSuccess\t<invokeId>". Line breaks inside a
// relayed field travel as "<BR>". DIR/waiting.json ({"<user>": ["NOTIFY\t<key>\t...", ...]})
// holds records that were already waiting when the server started, as a server that
// kept its queue over a restart has them; each waits until acknowledged like the rest.
//
// The records a client sends about its own reads and deletes ("[DELETE_MESSAGE]",
// "[DELETE_MESSAGE_ALL]", "[DELETE_ALARM]", "[DELETE_ALARM_ALL]", "[ALARM_READ]", and
// "MESSAGE_READ" where its delivery list names the reader) go to the user's other
// sessions as note-channel records; the sending device does not get them back.
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace devserver {

class CSessionRegistry;
struct SessionOutbox;

class CRecordRelay {
 public:
  explicit CRecordRelay(QString dataDir = QString()) : dataDir_(std::move(dataDir)) {}

  // A signed-in session's line (fields[0] the word); true when it was one of the
  // relay's words. `lines` receives the answers to the session itself; `session` is
  // its outbox (null: a session of no device of its own).
  bool Handle(const std::string& userId, const std::vector<std::string>& fields, CSessionRegistry& registry,
              std::vector<std::string>& lines, const std::shared_ptr<SessionOutbox>& session = nullptr);
  // Reserved notes whose time has come go out.
  void ReleaseDueNotes(CSessionRegistry& registry);
  // Reserved notes due by that minute (12 digits) go out now, whatever the clock
  // says; returns how many went.
  int ReleaseNotesDueBy(const std::string& minute, CSessionRegistry& registry);

  // The address "$HTTP" stands for in the waiting file's records (the alarms' links).
  void SetWebAddress(std::string address) { webAddress_ = std::move(address); }

  // Records still waiting for the user (for the tests of the server itself).
  size_t WaitingCount(const std::string& userId);

 private:
  struct WaitingRecord {
    std::string key;
    std::string line;
    std::string skipDevice;  // the device that sent a status record does not get it back
  };
  struct RoomLine {
    std::string chatKey;
    std::string date;
    std::string message;
  };
  struct Room {
    std::vector<std::string> memberIds;
    std::vector<std::string> memberNames;
    std::string name;
    std::vector<RoomLine> lines;
  };
  struct ReservedNote {
    std::string due;  // 12 or 14 digits
    std::vector<std::string> fields;  // MESSAGEFROMPC fields
    std::string senderId;
  };

  void Deliver(const std::string& receiver, const std::string& key, const std::string& line,
               CSessionRegistry& registry);
  void RelayChatLine(const std::string& sender, const std::vector<std::string>& f, CSessionRegistry& registry,
                     std::vector<std::string>& lines);
  void RelayNote(const std::string& sender, const std::vector<std::string>& f, CSessionRegistry& registry);
  // To each id of the delivery list; the sender's own id means the sender's other sessions.
  void DeliverToList(const std::string& sender, const std::string& list, const std::string& key,
                     const std::string& line, CSessionRegistry& registry,
                     const std::shared_ptr<SessionOutbox>& session);
  std::string NoteChannelRecord(const std::string& key, const std::vector<std::string>& f, const std::string& word);
  void RelayRead(const std::string& reader, const std::vector<std::string>& f, CSessionRegistry& registry,
                 const std::shared_ptr<SessionOutbox>& session);
  void RelayStatusRecord(const std::string& userId, const std::vector<std::string>& f, CSessionRegistry& registry,
                         const std::shared_ptr<SessionOutbox>& session);
  void ReplayWaiting(const std::string& userId, const std::shared_ptr<SessionOutbox>& session,
                     std::vector<std::string>& lines);
  // DIR/waiting.json once per run: records that waited for users before the server started.
  void LoadWaitingFile();
  std::string ChannelList(const std::string& userId);
  std::string ChatList(const std::string& roomId, const std::string& after);
  std::string NotificationList(const std::string& userId);
  std::string NextKey(const std::string& prefix);
  // Relays the reserved notes whose due time, cut to the limit's length, is not later.
  int ReleaseDueBy(const std::string& limit, CSessionRegistry& registry);

  QString dataDir_;
  std::string webAddress_;
  std::mutex lock_;
  std::map<std::string, std::vector<WaitingRecord>> waiting_;
  std::map<std::string, Room> rooms_;
  std::vector<ReservedNote> reserved_;
  std::map<std::string, std::set<std::string>> clearedEvents_;
  int sequence_ = 0;
  bool waitingFileLoaded_ = false;
};

// 18-character server time key as clients write theirs: 14 digits of the local time,
// a two-digit sequence and the local time zone's hours (two digits), which receivers
// read to shift a time into their own zone.
std::string ServerTimeKey(int sequence);
// A field's line feeds as "<BR>".
std::string WithBreakMarks(std::string text);

}  // namespace devserver
