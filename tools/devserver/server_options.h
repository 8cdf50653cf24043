#pragma once
// What the development server is told at start: the command line
//   quorvex-devserver --data DIR [--port N] [--host 127.0.0.1] [--seed-key HEX]
//                     [--ping-interval-ms N] [--write-chunk-bytes N]
//                     [--signin-timeout-ms N] [--max-sessions N]
//                     [--received-log-max-bytes N] [--auth-port N] [--probe-port N]
//                     [--file-port N] [--file-slots N] [--cloud-port N] [--mcu-port N]
//                     [--snapshot-port N] [--handshake-timeout-ms N]
//                     [--request-head-timeout-ms N] [--max-connections N]
// (the last three only on the command line)
// over the data folder's settings.json (same names with underscores: "seed_key",
// "ping_interval_ms", "write_chunk_bytes", "signin_timeout_ms", "max_sessions",
// "received_log_max_bytes", and "config", the CONFIG pairs a signed-in client
// receives). The command line wins.
#include <QString>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct ServerOptions {
  QString dataDir;
  std::string host = "127.0.0.1";
  int port = 0;
  int authPort = -1;                // the account-request port; -1 none, 0 picks one
  int probePort = -1;               // --probe-port: plain connections accepted and closed
  int filePort = -1;                // the attachment file server; -1 none, 0 picks one
  int fileSlots = 4;                // downloads served at once; later ones are told to wait
  int cloudPort = -1;               // the cloud box server; -1 none, 0 picks one
  int mcuPort = -1;                 // the video (MCU) server; -1 none, 0 picks one
  int snapshotPort = -1;            // the video rooms' snapshot server; -1 none, 0 picks one
  QString seedKeyHex;               // empty: the built-in key
  int pingIntervalMs = 30000;
  int writeChunkBytes = 0;          // 0: each reply in one write; else cut into pieces
  int signInTimeoutMs = 10000;      // a connection not signed in by then is closed
  int maxSessions = 64;             // signed-in sessions; a sign-in past them is refused
  int handshakeTimeoutMs = 5000;    // a TLS handshake not done by then is ended
  int requestHeadTimeoutMs = 10000; // a web request whose head has not all come by then is dropped
  int maxConnections = 64;          // each side service's connections served at once
  long long receivedLogMaxBytes = 8LL * 1024 * 1024;  // then received.log rolls to .1
  std::vector<std::pair<std::string, std::string>> config;
  std::set<std::string> givenOnCommandLine;  // option names, so that settings.json leaves them
};

// False with `error` (a usage text for a bad command line).
bool ParseCommandLine(int argc, char** argv, ServerOptions& options, std::string* error);
// Reads DIR/settings.json when present; values the command line set stay.
bool ApplyDataFolderSettings(ServerOptions& options, std::string* error);

}  // namespace devserver
