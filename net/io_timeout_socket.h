#pragma once
// CIOTimeOutSocket: a blocking TCP socket whose connect can be bounded in time. The
// main window probes each candidate server with it (a connect to port 18000 with a
// 3,000 ms limit) before it connects for real. While a connect waits, the socket's
// pending hook runs between short waits; that is where an armed limit, once passed,
// cancels the connect, unless cancelling has been turned off.
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/win_types.h"

class CIOTimeOutSocket {
 public:
  CIOTimeOutSocket();
  virtual ~CIOTimeOutSocket();
  CIOTimeOutSocket(const CIOTimeOutSocket&) = delete;
  CIOTimeOutSocket& operator=(const CIOTimeOutSocket&) = delete;

  // Arms the limit for the next blocking call; TRUE.
  BOOL ArmTimeout(UINT milliseconds);
  void SetNoCancel(BOOL noCancel);

  // Makes a stream socket (the local port is left to the system).
  BOOL Create();
  // Connects to host:port, waiting until connected, refused, the system gives up or the
  // armed limit passes. FALSE on failure; LastError() then tells why (ETIMEDOUT for the
  // limit).
  BOOL Connect(const CString& host, UINT port);
  // Blocking receive and send on the connected socket, each under the socket's lock.
  int Receive(void* buffer, int size);
  int Send(const void* data, int size);
  void ShutDown();
  void Close();

  int LastError() const { return lastError_; }
  bool IsConnected() const { return fd_ >= 0 && connected_; }

 protected:
  // Runs while a blocking call waits; TRUE asks to keep waiting, FALSE cancels it.
  virtual BOOL OnMessagePending();

 private:
  BOOL noCancel_ = FALSE;
  std::uint64_t lastActivity_ = 0;
  std::uint64_t lastSend_ = 0;
  std::uint64_t startTick_ = 0;
  UINT limitMs_ = 0;
  BOOL armed_ = FALSE;
  std::mutex lock_;
  int fd_ = -1;
  bool connected_ = false;
  int lastError_ = 0;
};
