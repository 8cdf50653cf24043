#include "tools/devserver/client_session.h"

#include "tools/devserver/account_replies.h"

#include <QDateTime>
#include <cstdio>
#include <thread>

#include "common/string_cipher.h"
#include "net/frame_buffer.h"
#include "net/write_chunks.h"
#include "tools/devserver/room_replies.h"
#include "tools/devserver/server_database.h"
#include "tools/devserver/signin_replies.h"
#include "tools/devserver/peer_relay.h"

namespace devserver {

namespace {

constexpr int kChunkPauseMs = 20;
constexpr std::size_t kReadBufferBytes = 16384;
// How long a signed-in session waits on its connection before it looks at its outbox.
constexpr int kOutboxPollMs = 50;
constexpr int kMostReadsPerBurst = 512;

std::string Decipher(const std::string& frame) {
  CString text;
  SeedDecryptString(frame, text);
  return text.toUtf8().toStdString();
}

std::string Encipher(const std::string& line) {
  std::string cipher;
  SeedEncryptString(QString::fromUtf8(line.data(), static_cast<int>(line.size())), cipher);
  return cipher;
}

// The keep-alive answer ends in its own form feed, which is part of the line.
std::string WordOf(const std::vector<std::string>& fields) {
  std::string word = fields.empty() ? std::string() : fields.front();
  while (!word.empty() && word.back() == '\f') word.pop_back();
  return word;
}

// "Login\tid\tpassword\t[PC]\tPC\t..." names its device in field 4; other sign-ins
// are the PC's.
std::string SignInDevice(const std::vector<std::string>& fields) {
  if (fields.size() > 4 && fields[0] == "Login" && !fields[4].empty()) return fields[4];
  return "PC";
}

}  // namespace

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

std::string NowTimeLine() {
  const QDateTime now = QDateTime::currentDateTime();
  return "nowTime\t" + now.toString("yyyyMMddhhmmss").toStdString() + "00" +
         std::to_string(now.offsetFromUtc() / 3600);
}

CClientSession::CClientSession(std::unique_ptr<qv::net::CTlsChannel> channel, ServerContext& context)
    : channel_(std::move(channel)), context_(context) {}

CClientSession::~CClientSession() {
  GiveBackSignInPlace();  // also when serving ended by an exception
  if (context_.registry != nullptr) context_.registry->Remove(outbox_);
  if (context_.conference != nullptr) context_.conference->Forget(outbox_);
  if (signedIn_) AnnouncePresence(false);
}

bool CClientSession::FlushOutbox() {
  if (context_.relay != nullptr && context_.registry != nullptr) context_.relay->ReleaseDueNotes(*context_.registry);
  const std::vector<std::string> lines = outbox_->Take();
  if (!lines.empty() && !SendLines(lines)) return false;
  // A newer sign-in of this user took over: what was queued went out, the session ends.
  return !outbox_->closeAfterFlush.load();
}

void CClientSession::Run() {
  if (Handshake()) Serve();
}

bool CClientSession::Handshake() {
  std::string error;
  if (channel_->HandshakeAsServer(context_.options.handshakeTimeoutMs, &error)) return true;
  if (!channel_->IsShutDown()) fprintf(stderr, "devserver: handshake failed: %s\n", error.c_str());
  channel_->Shutdown();
  return false;
}

void CClientSession::Serve() {
  std::vector<char> buffer(kReadBufferBytes);
  signInDeadline_ = Clock::now() + std::chrono::milliseconds(context_.options.signInTimeoutMs);
  for (;;) {
    const long read = channel_->Read(buffer.data(), buffer.size(), ReadWaitMs());
    if (read == qv::net::CTlsChannel::kTimedOut) {
      if (!signedIn_ && Clock::now() >= signInDeadline_) {
        fprintf(stderr, "devserver: no sign-in within %d ms; closing the connection\n",
                context_.options.signInTimeoutMs);
        break;
      }
      if (!SendPingIfDue() || !FlushOutbox()) break;
      continue;
    }
    if (read <= 0) break;
    if (!HandleArrivedLines(buffer, read) || refused_) break;
    if (!FlushOutbox()) break;
    if (!signedIn_ && Clock::now() >= signInDeadline_) {
      fprintf(stderr, "devserver: no sign-in within %d ms; closing the connection\n", context_.options.signInTimeoutMs);
      break;
    }
  }
  channel_->Shutdown();
  frames_.Clear();
  GiveBackSignInPlace();
}

bool CClientSession::TakeSignInPlace() {
  if (places_ == nullptr) return true;
  holdsPlace_ = places_->TryTake();
  if (!holdsPlace_) {
    fprintf(stderr, "devserver: refusing a connection: %d sessions already (the cap)\n", places_->Cap());
  }
  return holdsPlace_;
}

void CClientSession::GiveBackSignInPlace() {
  if (!holdsPlace_) return;
  holdsPlace_ = false;
  places_->GiveBack();
}

bool CClientSession::HandleArrivedLines(std::vector<char>& buffer, long read) {
  // Lines that have arrived by the time one is handled are one burst: a run of server
  // database changes among them is written in one transaction. A read takes one TLS record, so
  // what is already there is read without waiting, up to a bound.
  BeginServerDatabaseBurst();
  bool open = true;
  for (int reads = 0; read > 0; ++reads) {
    if (!frames_.Append(buffer.data(), static_cast<std::size_t>(read))) {
      fprintf(stderr, "devserver: a frame past the size limit; closing the connection\n");
      open = false;
      break;
    }
    std::string frame;
    while (frames_.TakeFrame(frame)) {
      const std::string line = Decipher(frame);
      // Only a run of changes shares a transaction: any other line, and whatever it
      // answers or logs, comes after the changes before it are written.
      if (line.rfind("SDBUPDATEC", 0) != 0) {
        EndServerDatabaseBurst();
        BeginServerDatabaseBurst();
      }
      HandleLine(line);
    }
    if (reads + 1 >= kMostReadsPerBurst) break;
    read = channel_->Read(buffer.data(), buffer.size(), 0);
    if (read != qv::net::CTlsChannel::kTimedOut && read <= 0) open = false;
  }
  EndServerDatabaseBurst();
  return open;
}

int CClientSession::MillisecondsUntilPing() const {
  if (!signedIn_) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextPing_ - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

int CClientSession::ReadWaitMs() const {
  if (signedIn_) return std::min(MillisecondsUntilPing(), kOutboxPollMs);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(signInDeadline_ - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool CClientSession::SendPingIfDue() {
  if (!signedIn_ || Clock::now() < nextPing_) return true;
  if (awaitingPong_) {
    fprintf(stderr, "devserver: no answer to the keep-alive; closing the connection\n");
    return false;
  }
  awaitingPong_ = true;
  nextPing_ = Clock::now() + std::chrono::milliseconds(context_.options.pingIntervalMs);
  return SendLines({"ping"});
}

void CClientSession::HandleLine(const std::string& line) {
  if (refused_) return;  // what followed a refused sign-in goes unanswered
  context_.log.Record(line);
  const std::vector<std::string> fields = SplitFields(line);
  const std::string word = WordOf(fields);
  if (word == "pong") {
    awaitingPong_ = false;
    return;
  }
  if (word == "timeRequest") {
    SendLines({NowTimeLine()});
    return;
  }
  if (context_.accountRequestsOnly) {
    std::vector<std::string> accountLines;
    if (AnswerAccountRequest(fields, context_.directory, accountLines)) SendLines(accountLines);
    return;
  }
  std::vector<std::string> requestLines;
  if (signedIn_ && AnswerRequest(fields, requestLines)) {
    if (!requestLines.empty()) SendLines(requestLines);
    return;
  }
  std::vector<std::string> peerLines;
  if (signedIn_ && AnswerPeerCommand(fields, {context_.options.dataDir, context_.directory, userId_, context_.registry},
                                     peerLines)) {
    if (!peerLines.empty()) SendLines(peerLines);
    return;
  }
  std::vector<std::string> roomLines;
  if (AnswerRoomCommand(fields, context_.options.dataDir, context_.directory, roomLines)) {
    SendLines(roomLines);
    return;
  }
  std::vector<std::string> serverDatabaseReply;
  if (AnswerServerDatabase(context_.options.dataDir, fields, userId_, serverDatabaseReply)) {
    if (!serverDatabaseReply.empty()) SendLines(serverDatabaseReply);
    return;
  }
  const SignInAnswer answer = AnswerSignIn(fields, context_.directory, context_.options.config);
  if (!answer.handled) return;
  if (answer.signedIn && !signedIn_) {
    if (!TakeSignInPlace()) {
      refused_ = true;
      return;
    }
    signedIn_ = true;
    frames_.SetMaxFrameBytes(qv::net::kDefaultMaxFrameBytes);
    userId_ = answer.userId;
    if (context_.registry != nullptr) {
      outbox_->device = SignInDevice(fields);
      context_.registry->SupersedeUser(userId_, "DUALCONNECTION\t" + context_.options.host, outbox_->device);
      context_.registry->Add(userId_, outbox_);
    }
    AnnouncePresence(true);
    nextPing_ = Clock::now() + std::chrono::milliseconds(context_.options.pingIntervalMs);
  }
  SendLines(answer.lines);
}

bool CClientSession::SendLines(const std::vector<std::string>& lines) {
  // All lines of one answer go out together, so that a client reads several frames at once.
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += qv::net::WholeFrame(Encipher(line));
  }
  return WriteBytes(bytes);
}

bool CClientSession::WriteBytes(const std::string& bytes) {
  const std::size_t chunk = static_cast<std::size_t>(context_.options.writeChunkBytes);
  if (chunk == 0) return channel_->Write(bytes);
  // Cut into small pieces with a pause between them, so that the client has to put
  // frames together across reads.
  for (std::size_t offset = 0; offset < bytes.size(); offset += chunk) {
    if (!channel_->Write(bytes.data() + offset, std::min(chunk, bytes.size() - offset))) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kChunkPauseMs));
  }
  return true;
}

}  // namespace devserver
