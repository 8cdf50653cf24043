#pragma once
// Plain TCP helpers shared by the server connection, its reachability probe and the
// time-out socket: the IPv4 name lookup and a connect that can be bounded and aborted.
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <string>

namespace qv::net {

// IPv4 name lookup. Of several addresses the last one listed is used, as the server
// connection always did. Returns false and the resolver's error code on failure.
bool ResolveLastIPv4(const std::string& host, in_addr* address, int* error);

// Called between waits while a connect is pending; returning true gives up the connect.
using ConnectCancelCheck = std::function<bool()>;

// Connects a new TCP socket to address:port. Returns the socket (blocking mode) or -1
// with errno-style `error`. The connect waits in short slices and asks `cancel` after
// each one; without a check it waits as long as the system does.
int ConnectTcp(const in_addr& address, int port, const ConnectCancelCheck& cancel, int* error);
// The same for an address of any family (as a name lookup lists it).
int ConnectTcpTo(const sockaddr* address, socklen_t length, const ConnectCancelCheck& cancel, int* error);

// A cancel check that gives up after `timeoutMs` (never for 0 or less) or when `abort`
// (may be null) becomes true.
ConnectCancelCheck CancelAfter(int timeoutMs, const std::atomic<bool>* abort);

// Sends every byte (no SIGPIPE); false when the connection failed first.
bool SendAll(int fd, const char* data, size_t size);

void CloseSocket(int fd);

}  // namespace qv::net
