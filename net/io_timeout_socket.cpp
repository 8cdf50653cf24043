#include "net/io_timeout_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "net/tcp_connect.h"
#include "platform/text_codec.h"
#include "platform/threads.h"

CIOTimeOutSocket::CIOTimeOutSocket() = default;

CIOTimeOutSocket::~CIOTimeOutSocket() { Close(); }

BOOL CIOTimeOutSocket::ArmTimeout(UINT milliseconds) {
  startTick_ = GetTickCount64();
  limitMs_ = milliseconds;
  armed_ = TRUE;
  return TRUE;
}

void CIOTimeOutSocket::SetNoCancel(BOOL noCancel) { noCancel_ = noCancel; }

BOOL CIOTimeOutSocket::OnMessagePending() {
  if (!armed_) return TRUE;
  if (GetTickCount64() - startTick_ < limitMs_) return TRUE;
  startTick_ = 0;
  limitMs_ = 0;
  armed_ = FALSE;
  return noCancel_ ? TRUE : FALSE;
}

BOOL CIOTimeOutSocket::Create() {
  Close();
  lastError_ = 0;
  return TRUE;
}

BOOL CIOTimeOutSocket::Connect(const CString& host, UINT port) {
  Close();
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(qv::ToAnsi(host).toStdString(), &address, &error)) {
    lastError_ = EHOSTUNREACH;
    return FALSE;
  }
  fd_ = qv::net::ConnectTcp(address, static_cast<int>(port), [this] { return !OnMessagePending(); }, &error);
  lastError_ = error;
  connected_ = fd_ >= 0;
  return connected_ ? TRUE : FALSE;
}

int CIOTimeOutSocket::Receive(void* buffer, int size) {
  std::lock_guard<std::mutex> hold(lock_);
  const ssize_t read = recv(fd_, buffer, static_cast<size_t>(size), 0);
  if (read < 0) lastError_ = errno;
  lastActivity_ = GetTickCount64();
  return static_cast<int>(read);
}

int CIOTimeOutSocket::Send(const void* data, int size) {
  std::lock_guard<std::mutex> hold(lock_);
  const ssize_t sent = send(fd_, data, static_cast<size_t>(size), MSG_NOSIGNAL);
  if (sent < 0) lastError_ = errno;
  lastSend_ = GetTickCount64();
  return static_cast<int>(sent);
}

void CIOTimeOutSocket::ShutDown() {
  if (fd_ >= 0) shutdown(fd_, SHUT_WR);
}

void CIOTimeOutSocket::Close() {
  qv::net::CloseSocket(fd_);
  fd_ = -1;
  connected_ = false;
}
