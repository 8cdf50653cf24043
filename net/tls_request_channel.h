#pragma once
// The one-shot TLS request channel to the auxiliary server (meeting-room
// reservations, call transfer and dialling): one verified TLS connection per
// command, the command enciphered and ended by a form feed like a line of the
// server connection, and reply frames of the same form until a line that is exactly
// "OK" or "ERROR".
//
// The reply may take at most Client.ini [SETTING] TLS_CHANNEL_REPLY_TIMEOUT_MS
// (15,000 ms unless set) from the moment the command is written; a server that says
// nothing for that long ends the exchange with the lines received so far.
#include "common/debug_log.h"
#include "platform/win_types.h"

// Set once after sign-in (Client.ini [CLIENT] CALLLOG_IP and CALLLOG_PORT).
void SetTlsChannelAddress(const CString& host, int port);
void GetTlsChannelAddress(CString& host, int& port);

int TlsChannelReplyTimeoutMs();

// Sends the command and appends every reply line, the final "OK" or "ERROR"
// included, to `lines`. True when the TLS session was set up and the command
// written, whatever the reply; false when the name lookup, the TCP connect or the
// TLS handshake (with the server's certificate checked) failed.
bool SendTlsCommandText(CStringArray& lines, const CString& command);

template <typename... Args>
bool SendTlsCommand(CStringArray& lines, const char* format, const Args&... args) {
  return SendTlsCommandText(lines, FormatDebugText(format, std::vector<DebugLogArg>{DebugLogArg(args)...}));
}

// Sends the command from a worker thread of its own, which reads the reply once and
// discards it. Returns 1 at once.
int SendTlsCommandTextAsync(const CString& command);

template <typename... Args>
int SendTlsCommandAsync(const char* format, const Args&... args) {
  return SendTlsCommandTextAsync(FormatDebugText(format, std::vector<DebugLogArg>{DebugLogArg(args)...}));
}
