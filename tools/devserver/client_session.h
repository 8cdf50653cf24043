#pragma once
// One client connection of the development server: the TLS handshake, the frames in
// both directions (enciphered lines ended by a form feed; an unfinished frame past the
// longest line ends the connection, and its buffers go with the connection), the sign-in exchange, the
// keep-alive ("ping" every interval once signed in; a client that has not answered
// the previous ping with "pong" by the next one is disconnected) and "timeRequest".
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/frame_buffer.h"
#include "net/tls_channel.h"
#include "tools/devserver/conference_rooms.h"
#include "tools/devserver/received_log.h"
#include "tools/devserver/record_relay.h"
#include "tools/devserver/server_options.h"
#include "tools/devserver/session_places.h"
#include "tools/devserver/session_registry.h"
#include "tools/devserver/team_channels.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

struct ServerContext {
  const ServerOptions& options;
  CUserDirectory& directory;
  CReceivedLog& log;
  // Lines for sessions other than the receiving one; null in a server without it.
  CSessionRegistry* registry = nullptr;
  CTeamChannels* teams = nullptr;
  // The auth port: only the account requests are answered, without a sign-in.
  bool accountRequestsOnly = false;
  // Records carried between users (chat lines, notes, reads) and the list requests.
  CRecordRelay* relay = nullptr;
  // The open conference rooms; null in a server without them.
  CConferenceRooms* conference = nullptr;
};

// The longest frame a connection that has not signed in may send (a sign-in or an
// account request is far shorter).
inline constexpr std::size_t kLongestLineBeforeSignIn = 64u * 1024u;

class CClientSession {
 public:
  CClientSession(std::unique_ptr<qv::net::CTlsChannel> channel, ServerContext& context);
  ~CClientSession();
  // The handshake and then Serve.
  void Run();
  // The TLS handshake, ended when it does not finish within the server's handshake
  // time-out; false when it failed.
  bool Handshake();
  // Serves the connection after its handshake until the client leaves, breaks the
  // protocol or Stop is called.
  void Serve();
  void Stop() { channel_->Shutdown(); }
  // The session cap's places: a sign-in takes one (and is refused, its connection
  // closed, when none is left) and the end of the session gives it back. Before Run.
  void LimitSignInsTo(CSessionPlaces* places) { places_ = places; }

 private:
  using Clock = std::chrono::steady_clock;

  void HandleLine(const std::string& line);
  // A place under the cap for an accepted sign-in; false (logged) when none is left.
  bool TakeSignInPlace();
  void GiveBackSignInPlace();
  // The answers of the session's requests beyond sign-in and the server database
  // (tools/devserver/request_replies.cpp); false when the word is not one of them.
  bool AnswerRequest(const std::vector<std::string>& fields, std::vector<std::string>& lines);
  // Presence, nicknames, relayed peer lines and room notices
  // (tools/devserver/presence_relay.cpp); false when the word is not one of them.
  bool AnswerPeerLine(const std::vector<std::string>& fields, std::vector<std::string>& lines);
  // The answer to "SetProxyReceiver", after the sender's absent state is kept.
  std::string ProxyReceiverAnswer(const std::vector<std::string>& fields);
  // Tells every session that this user came online or (with its last session) left.
  void AnnouncePresence(bool online);
  // Writes what other sessions and the control socket queued for this one.
  bool FlushOutbox();
  bool SendLines(const std::vector<std::string>& lines);
  bool WriteBytes(const std::string& bytes);
  // False when the client missed the previous ping and the connection should end.
  bool SendPingIfDue();
  // Handles the lines of a read and of what else has arrived; false once the connection ended.
  bool HandleArrivedLines(std::vector<char>& buffer, long read);
  int MillisecondsUntilPing() const;
  // How long the next read may wait: until the ping is due, or until the sign-in time
  // runs out for a client that has not signed in.
  int ReadWaitMs() const;

  std::unique_ptr<qv::net::CTlsChannel> channel_;
  ServerContext& context_;
  // Until sign-in only a short line is taken: a connection that has not signed in
  // holds no long frame. Signed in, the longest line the protocol carries.
  qv::net::CFrameBuffer frames_{kLongestLineBeforeSignIn};
  bool signedIn_ = false;
  std::string userId_;
  bool awaitingPong_ = false;
  Clock::time_point nextPing_{};
  Clock::time_point signInDeadline_{};
  CSessionPlaces* places_ = nullptr;
  bool holdsPlace_ = false;
  bool refused_ = false;  // a sign-in past the cap: the connection ends
  std::shared_ptr<SessionOutbox> outbox_ = std::make_shared<SessionOutbox>();
};

// "nowTime" with the server's local time: 14 digits, two zero digits and the time-zone
// offset in whole hours.
std::string NowTimeLine();

std::vector<std::string> SplitFields(const std::string& line);

}  // namespace devserver
