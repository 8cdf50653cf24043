#pragma once
// The auxiliary server behind the client's one-shot TLS request channel: each
// connection brings one enciphered command ended by a form feed and gets its reply
// lines, each its own frame, the last one "OK" or "ERROR".
//
// Answers come from DIR/reservations.json when it names the command word:
//   {"mode": "reply",                      // or "silent" / "close-early", for all
//    "replies": {"ConferenceResource": ["ROOM\t...", "OK"],
//                "MakeCall": {"lines": ["ResponseMakeCall\tY", "OK"], "mode": "silent"}}}
// Lines that do not end with "OK" or "ERROR" get an "OK". "silent" answers nothing
// and keeps the connection open until the client leaves; "close-early" sends the
// lines before the end line and closes. Without an entry the meeting rooms answer
// their commands (meeting_room_service.h); then "TransferCall" (three
// fields), "MakeCall" and "MakeCallById2Id" (two fields) answer "Response<word>\tY"
// and "OK" (with another field count "Response<word>\tN" and "ERROR"); the
// reservation commands answer "OK" ("ReserveCancel", "ConferenceCheckTime",
// "ReserveConference" and "ReserveEdit" first "Response<word>\tY"); any other word
// "ERROR".
//
// As a telephone system linked to the messenger server would, a call placed with
// "MakeCallById2Id\t<caller>\t<called>" rings the called user: the telephony relay
// gets "DELIVERED\t<called>\t<caller>\t<call id>\t<caller>\t<called>" for the
// called user's sessions (line values, call id, calling and called device).
#include <openssl/ssl.h>

#include <QString>
#include <json/json.h>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tools/devserver/meeting_room_service.h"
#include "tools/devserver/received_log.h"

namespace devserver {

enum class OneShotMode { kReply, kSilent, kCloseEarly };

struct OneShotAnswer {
  std::vector<std::string> lines;
  OneShotMode mode = OneShotMode::kReply;
};

class COneShotService {
 public:
  COneShotService(const QString& dataDir, int writeChunkBytes, CReceivedLog& log);
  bool Load(std::string* error);
  OneShotAnswer AnswerFor(const std::string& command) const;
  // Serves one connection (the socket stays the caller's).
  void Serve(SSL_CTX* context, int fd) const;
  // Where the telephony events of placed calls go: (user id, line) for that user's sessions.
  using TelephonyRelay = std::function<void(const std::string& userId, const std::string& line)>;
  void SetTelephonyRelay(TelephonyRelay relay);

 private:
  void RingTheCalledUser(const std::string& command) const;

  mutable std::mutex relayLock_;
  TelephonyRelay relay_;
  mutable std::atomic<int> lastCallId_{1000};
  QString dataDir_;
  int writeChunkBytes_ = 0;
  CReceivedLog& log_;
  CMeetingRoomService meetingRooms_;
  Json::Value replies_{Json::objectValue};
  OneShotMode mode_ = OneShotMode::kReply;
};

}  // namespace devserver
