#include "net/file_server_connection.h"

#include <sys/socket.h>
#include <sys/time.h>

#include "common/server_addresses.h"
#include "common/text_convert.h"

namespace {
constexpr int kReadTimeoutSeconds = 60;
}  // namespace

FileServerConnection::~FileServerConnection() { qv::net::CloseSocket(fd_); }

bool FileServerConnection::Open(const qv::net::ConnectCancelCheck& cancel) {
  const ServerAddresses addresses = qv::GetServerAddresses();
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(CStringToUtf8(addresses.proxyHost).toStdString(), &address, &error)) return false;
  fd_ = qv::net::ConnectTcp(address, addresses.proxyPort, cancel, &error);
  if (fd_ < 0) return false;
  timeval limit{kReadTimeoutSeconds, 0};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  return true;
}

bool FileServerConnection::Send(const char* data, qint64 size) {
  return qv::net::SendAll(fd_, data, static_cast<size_t>(size));
}

int FileServerConnection::Read(QByteArray& buffer) {
  return static_cast<int>(recv(fd_, buffer.data(), static_cast<size_t>(buffer.size()), 0));
}
