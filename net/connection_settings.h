#pragma once
// The server connection's settings, read from the installed Client.ini [SETTING] at
// each connect:
//   CA_FILE           a PEM file of extra trusted roots (relative to the program folder
//                     unless absolute), beside the system store
//   MAX_FRAME_BYTES   the longest frame accepted (16 MiB by default); a longer one
//                     drops the connection
//   CONNECT_TIMEOUT_MS how long a TCP connect may wait for the server's answer
//                     (10,000 ms by default), so that an address that never answers
//                     fails in bounded time
//   SEED_KEY          the line cipher key as 32 hexadecimal digits (the built-in key
//                     when absent)
// and from Server.ini [SERVER] DEFAULT_HOST, the host used when none was given.
#include <cstddef>
#include <string>

#include "platform/win_types.h"

inline constexpr int kDefaultConnectTimeoutMs = 10000;

struct ConnectionSettings {
  std::string caFile;
  std::size_t maxFrameBytes = 0;
  int handshakeTimeoutMs = 15000;
  int connectTimeoutMs = kDefaultConnectTimeoutMs;
};

ConnectionSettings ReadConnectionSettings();

// Applies SEED_KEY to the line cipher (the built-in key when the setting is absent). A
// value that is not 32 hexadecimal digits is reported in the debug log and the key
// stays as it is.
void ApplySeedKeySetting();

// The server host of an installation that names none, with its port 18000.
CString DefaultServerHost();
constexpr int kDefaultServerPort = 18000;
