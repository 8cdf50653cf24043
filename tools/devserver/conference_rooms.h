#pragma once
// The development server's open conference rooms: DIR/conference.json (read at start,
// written whole after every change) holds
//   {"rooms": [{"id", "subject", "content", "secret", "created", "creator", "limit",
//               "password", "members": [ids]}]}.
// A session that sent CFRCCONNECT (until CFRCDISCONNECT or its end) hears every room
// event; a room's members hear its joins, leaves and lines in the sessions they
// entered from. Names are the CFRCMYINFO labels, else "<name> <position>". CFRCCREATE
// makes a room of its creator (the creator's window opens); CFRCMOD changes a title
// and a limit.
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/devserver/session_registry.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

struct ConferenceRoom {
  std::string id;
  std::string subject;
  std::string content;
  bool secret = false;
  std::string created;
  std::string creator;
  int limit = 0;
  std::string password;
  std::string period;  // kept days, of the third form and its changes
  std::vector<std::string> members;
};

class CConferenceRooms {
 public:
  CConferenceRooms(const QString& dataDir, const CUserDirectory& directory);
  // True when the word is a conference command. Every answer, the asking session's
  // too, goes into the sessions' outboxes, so that each session hears the rooms'
  // events in the order they happened; `lines` is left empty.
  bool Answer(const std::vector<std::string>& fields, const std::string& userId,
              const std::shared_ptr<SessionOutbox>& session, std::vector<std::string>& lines);
  // The session ended: it hears no more.
  void Forget(const std::shared_ptr<SessionOutbox>& session);
  std::vector<ConferenceRoom> Rooms() const;

 private:
  struct Listener {
    std::string userId;
    std::weak_ptr<SessionOutbox> outbox;
    bool connected = false;
  };
  void Load();
  void SaveLocked() const;
  std::string NameOfLocked(const std::string& userId) const;
  std::string IdsOf(const ConferenceRoom& room) const;
  std::string NamesOfLocked(const ConferenceRoom& room) const;
  std::string RoomFieldsLocked(const ConferenceRoom& room) const;
  ConferenceRoom* FindLocked(const std::string& roomId);
  // Connected sessions and the sessions the room's members (but `except`) entered from.
  void TellLocked(const ConferenceRoom& room, const std::string& line, const std::string& exceptUser);
  void ListRoomsLocked(const std::vector<const ConferenceRoom*>& rooms, std::vector<std::string>& lines) const;
  void JoinLocked(const std::string& roomId, const std::string& userId, const std::shared_ptr<SessionOutbox>& session,
                  std::vector<std::string>& lines);
  void LeaveLocked(const std::string& roomId, const std::string& userId);
  void ChatLocked(const std::vector<std::string>& fields, const std::string& userId);
  void CreateLocked(const std::vector<std::string>& fields, const std::string& userId,
                    const std::shared_ptr<SessionOutbox>& session, std::vector<std::string>& lines);
  void ModifyLocked(const std::vector<std::string>& fields, const std::string& userId);
  void SearchLocked(const std::string& text, const std::string& userId, std::vector<std::string>& lines) const;

  QString path_;
  const CUserDirectory& directory_;
  mutable std::mutex lock_;
  std::vector<ConferenceRoom> rooms_;
  std::map<std::string, std::string> labels_;  // CFRCMYINFO, by user id
  std::map<SessionOutbox*, Listener> listeners_;
  // room id -> member id -> the session the member entered from
  std::map<std::string, std::map<std::string, std::weak_ptr<SessionOutbox>>> entered_;
};

}  // namespace devserver
