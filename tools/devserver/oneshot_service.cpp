/*
 * Serves one enciphered command per TLS connection and plays back an answer that a test can
 * script. Serve reads a single frame, deciphers and records it, and asks AnswerFor for the lines
 * and the way to send them. AnswerFor prefers the replies Load took from the data folder, then the
 * meeting rooms, then BuiltInAnswer. Load writes the replies and the mode without a lock, so it
 * has to finish before connections are served on other threads.
 */
#include "tools/devserver/oneshot_service.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <set>
#include <thread>

#include "common/string_cipher.h"
#include "net/frame_buffer.h"
#include "net/tls_channel.h"
#include "tools/devserver/client_session.h"
#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

constexpr int kHandshakeTimeoutMs = 10000;
constexpr int kCommandTimeoutMs = 10000;
constexpr int kChunkPauseMs = 20;

// The fallback applies only when the mode is absent or not a string. A string that is neither of
// the two special words means kReply, even where the fallback is kSilent.
OneShotMode ModeOf(const Json::Value& value, OneShotMode fallback) {
  if (!value.isString()) return fallback;
  const std::string mode = value.asString();
  if (mode == "silent") return OneShotMode::kSilent;
  if (mode == "close-early") return OneShotMode::kCloseEarly;
  return OneShotMode::kReply;
}

bool IsEndLine(const std::string& line) { return line == "OK" || line == "ERROR"; }

OneShotAnswer BuiltInAnswer(const std::vector<std::string>& fields) {
  const std::string& word = fields.front();
  const std::size_t arguments = fields.size() - 1;
  if (word == "TransferCall" || word == "MakeCall" || word == "MakeCallById2Id") {
    // The command word is not counted: "MakeCall" with two arguments has three fields and is
    // complete, while "TransferCall" needs four.
    const bool complete = arguments == (word == "TransferCall" ? 3u : 2u);
    return {{"Response" + word + (complete ? "\tY" : "\tN"), complete ? "OK" : "ERROR"}, OneShotMode::kReply};
  }
  static const std::set<std::string> kResultCommands = {"ReserveCancel", "ConferenceCheckTime", "ReserveConference",
                                                        "ReserveEdit"};
  static const std::set<std::string> kRowCommands = {"ConferenceResource", "ConferenceStatus", "ConferenceDaily",
                                                     "MyConference", "ConferenceSearch"};
  if (kResultCommands.count(word)) return {{"Response" + word + "\tY", "OK"}, OneShotMode::kReply};
  if (kRowCommands.count(word)) return {{"OK"}, OneShotMode::kReply};
  return {{"ERROR"}, OneShotMode::kReply};
}

// Each line is enciphered on its own and the end byte is added afterwards in the clear, so a
// reader can cut the frames before deciphering them.
std::string Frame(const std::string& line) {
  std::string cipher;
  SeedEncryptString(QString::fromUtf8(line.data(), static_cast<int>(line.size())), cipher);
  cipher.push_back(qv::net::kFrameEnd);
  return cipher;
}

}  // namespace

COneShotService::COneShotService(const QString& dataDir, int writeChunkBytes, CReceivedLog& log)
    : dataDir_(dataDir), writeChunkBytes_(writeChunkBytes), log_(log), meetingRooms_(dataDir) {}

bool COneShotService::Load(std::string* error) {
  const QString path = QDir(dataDir_).filePath("reservations.json");
  if (!QFile::exists(path)) return true;
  Json::Value root;
  if (!ReadJsonFile(path, root, error)) return false;
  mode_ = ModeOf(root["mode"], OneShotMode::kReply);
  if (root["replies"].isObject()) replies_ = root["replies"];
  return true;
}

OneShotAnswer COneShotService::AnswerFor(const std::string& command) const {
  const std::vector<std::string> fields = SplitFields(command);
  OneShotAnswer answer;
  // The const lookup gives a null value for an unknown word and inserts nothing. An entry is
  // either the array of lines itself or an object holding "lines" and "mode".
  const Json::Value& entry = replies_[fields.front()];
  const Json::Value& lines = entry.isObject() ? entry["lines"] : entry;
  if (lines.isArray()) {
    for (const Json::Value& line : lines) answer.lines.push_back(line.asString());
    if (answer.lines.empty() || !IsEndLine(answer.lines.back())) answer.lines.push_back("OK");
    answer.mode = entry.isObject() ? ModeOf(entry["mode"], mode_) : mode_;
    return answer;
  }
  if (!meetingRooms_.Answer(fields, answer.lines)) answer = BuiltInAnswer(fields);
  // The mode is set last because BuiltInAnswer replaces the whole answer. An entry with a mode but
  // no array of lines therefore keeps the normal lines and changes only how they are sent.
  answer.mode = entry.isObject() ? ModeOf(entry["mode"], mode_) : mode_;
  return answer;
}

void COneShotService::SetTelephonyRelay(TelephonyRelay relay) {
  std::lock_guard<std::mutex> hold(relayLock_);
  relay_ = std::move(relay);
}

void COneShotService::RingTheCalledUser(const std::string& command) const {
  const std::vector<std::string> fields = SplitFields(command);
  // A scripted reply can end in "OK" for any command, so the word and the field count are tested
  // here again.
  if (fields.size() != 3 || fields[0] != "MakeCallById2Id") return;
  const std::string& caller = fields[1];
  const std::string& called = fields[2];
  const std::string callId = std::to_string(++lastCallId_);
  std::lock_guard<std::mutex> hold(relayLock_);
  // The first call from a to b sends DELIVERED, b, a, 1001, a, b. The relay runs under relayLock_,
  // so it must not call SetTelephonyRelay.
  if (relay_) relay_(called, "DELIVERED\t" + called + "\t" + caller + "\t" + callId + "\t" + caller + "\t" + called);
}

void COneShotService::Serve(SSL_CTX* context, int fd) const {
  // The channel works on a duplicate, so closing that descriptor leaves the caller's open.
  const int own = dup(fd);
  if (own < 0) return;
  qv::net::CTlsChannel channel(context, own);
  std::string error;
  if (!channel.HandshakeAsServer(kHandshakeTimeoutMs, &error)) return;
  qv::net::CFrameBuffer frames;
  std::string frame;
  char buffer[4096];
  while (!frames.TakeFrame(frame)) {
    // The timeout holds for each read, not for the whole command. A client that stops halfway gets
    // no reply and leaves no record.
    const long read = channel.Read(buffer, sizeof(buffer), kCommandTimeoutMs);
    if (read <= 0 || !frames.Append(buffer, static_cast<std::size_t>(read))) return;
  }
  CString text;
  SeedDecryptString(frame, text);
  const std::string command = text.toUtf8().toStdString();
  log_.Record(command);

  const OneShotAnswer answer = AnswerFor(command);
  // The call rings before the mode is looked at, so a silent or cut-off answer still reaches the
  // called user.
  if (!answer.lines.empty() && answer.lines.back() == "OK") RingTheCalledUser(command);
  if (answer.mode == OneShotMode::kSilent) {
    while (channel.Read(buffer, sizeof(buffer), -1) > 0) {
    }
    return;
  }
  std::string bytes;
  for (const std::string& line : answer.lines) {
    if (answer.mode == OneShotMode::kCloseEarly && IsEndLine(line)) break;
    bytes += Frame(line);
  }
  const std::size_t chunk = static_cast<std::size_t>(writeChunkBytes_);
  if (chunk == 0) {
    channel.Write(bytes);
  } else {
    // With a chunk of 10, 25 bytes go out as 10, 10 and 5 with a pause after each, so frames can
    // reach the client in pieces.
    for (std::size_t offset = 0; offset < bytes.size(); offset += chunk) {
      if (!channel.Write(bytes.data() + offset, std::min(chunk, bytes.size() - offset))) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(kChunkPauseMs));
    }
  }
  // The client closes once it has the end line; waiting for that lets the last
  // frames arrive before the connection goes.
  if (answer.mode == OneShotMode::kReply) channel.Read(buffer, sizeof(buffer), kCommandTimeoutMs);
}

}  // namespace devserver
