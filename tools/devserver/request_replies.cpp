// The answers of a signed-in session's requests: organisation, search, presence and
// user information and information barriers (directory_requests.cpp), the
// acknowledgement of relayed records, and the team channels shared by all sessions.
#include "tools/devserver/request_replies.h"
#include <QDir>
#include <chrono>
#include <thread>
#include "tools/devserver/json_file.h"

#include <set>

#include "tools/devserver/client_session.h"
#include "tools/devserver/system_counts.h"

namespace devserver {

namespace {

// Records the server keeps and relays later, and the clients' error reports (kept in
// the received log); the client expects no answer to them.
const std::set<std::string>& RecordedOnly() {
  static const std::set<std::string> words = {
      "MESSAGEFROMPC",  "RESERVED_MESSAGEFROMPC", "MESSAGE_READ",   "[DELETE_MESSAGE]", "[DELETE_MESSAGE_ALL]",
      "[DELETE_ALARM]", "[DELETE_ALARM_ALL]",     "[ALARM_READ]",   "BADGE_COUNT",      "BADGE_TOTAL_COUNT",
      "ReportError",    "AbsentMsg"};
  return words;
}

int IndexValue(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (...) {
    return 0;
  }
}

// "ResultSet" line of a stored team line: a marker, the asked value, the server index,
// the channel, the part kind, sender id and name, time key, line key and content.
std::string ResultSetLine(const TeamLine& line, const std::string& kind, const std::string& asked) {
  return "ResultSet\tTTLINE\t" + asked + "\t" + std::to_string(line.serverIndex) + "\t" + line.channel + "\t" + kind +
         "\t" + line.senderId + "\t" + line.senderName + "\t" + line.timeKey + "\t" + line.lineKey + "\t" +
         line.content;
}

}  // namespace

bool CClientSession::AnswerRequest(const std::vector<std::string>& fields, std::vector<std::string>& lines) {
  if (fields.empty()) return false;
  const std::string& word = fields[0];
  if (context_.relay != nullptr && context_.registry != nullptr &&
      context_.relay->Handle(userId_, fields, *context_.registry, lines, outbox_)) {
    return true;
  }
  if (word == "NOTIFY") {
    if (fields.size() > 1) lines.push_back("SUCCESS\t" + fields[1]);
    return true;
  }
  if (RecordedOnly().count(word) != 0) return true;
  if (context_.conference != nullptr && context_.conference->Answer(fields, userId_, outbox_, lines)) return true;
  if (AnswerSystemCountRequest(fields, context_.options.dataDir, lines)) return true;
  if (AnswerPeerLine(fields, lines)) return true;
  if (context_.registry != nullptr && context_.teams != nullptr) {
    if (word == "TTJoin" && fields.size() >= 2) {
      context_.registry->JoinChannel(fields[1], outbox_);
      return true;
    }
    if (word == "TTOut" && fields.size() >= 2) {
      context_.registry->LeaveChannel(fields[1], outbox_);
      return true;
    }
    if (word == "TTTalk" && fields.size() == 7) {
      const TeamLine line = context_.teams->Append({0, fields[2], fields[1], fields[3], fields[4], fields[5], fields[6], {}});
      context_.registry->DeliverToChannel(line.channel, "TTTalk\t" + line.channel + "\t" + line.senderId + "\t" +
                                                            line.senderName + "\t" + line.content + "\t" +
                                                            line.lineKey + "\t" + line.timeKey);
      return true;
    }
    if (word == "TTRequest" && (fields.size() == 4 || fields.size() == 5)) {
      const std::vector<TeamLine> found =
          context_.teams->LinesAfter(fields[1], IndexValue(fields.size() == 5 ? fields[4] : std::string()));
      for (const TeamLine& line : found) lines.push_back(ResultSetLine(line, fields[2], fields[3]));
      lines.push_back("ResultSet\tTTLIST" + fields[1] + "\t" + std::to_string(found.size()));
      return true;
    }
  }
  CSessionRegistry* registry = context_.registry;
  const RequestContext request{context_.options.dataDir, context_.directory, userId_,
                               [registry](const std::string& id) { return registry != nullptr && registry->IsOnline(id); }};
  if (AnswerTokenRequest(fields, request, lines)) return true;
  if (word == "ChineseWallAvailable" && outbox_ != nullptr) {
    // settings.json "barrier_answer_delay_ms" holds the answer back (the clients'
    // time-out is tested with it); the session goes on meanwhile.
    Json::Value settings;
    const int delay = ReadJsonFile(QDir(context_.options.dataDir).filePath("settings.json"), settings, nullptr)
                          ? settings.get("barrier_answer_delay_ms", 0).asInt()
                          : 0;
    if (delay > 0) {
      std::vector<std::string> held;
      AnswerDirectoryRequest(fields, request, held);
      std::thread([box = outbox_, held, delay] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        for (const std::string& line : held) box->Add(line);
      }).detach();
      return true;
    }
  }
  return AnswerDirectoryRequest(fields, request, lines);
}

}  // namespace devserver
