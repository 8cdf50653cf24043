#pragma once
// CSSLSocket: the client's one connection to the messenger server, a TLS session over
// TCP carrying enciphered command lines, each ended by a form feed, both ways.
//
// Threads: Connect runs the address lookup and the TLS connect on a connect thread;
// a receive thread per connection cuts and deciphers frames and hands them to the
// command processor; after sign-in a send thread writes the queued commands. The
// session is shared by them under one lock (see CTlsChannel), and the pieces of one
// frame are never interleaved with another frame's.
//
// The outcome of a connect and the end of a connection reach the owner window as
// UM_SOCKET_CONNECTED and UM_SOCKET_CLOSED (both posted, wParam 0, lParam 0).
//
// Commands queued before sign-in wait for the send thread; while there is no
// connection QueueSend refuses them (FALSE) so that the caller knows they were not
// taken. Commands still queued when a connection ends go out after the next sign-in of
// the same account only: another account's sign-in, or a logout, drops them.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>
#include <string>
#include <thread>

#include "net/frame_buffer.h"
#include "net/tls_channel.h"
#include "platform/win_types.h"

class CSSLSocket {
 public:
  CSSLSocket();
  virtual ~CSSLSocket();
  CSSLSocket(const CSSLSocket&) = delete;
  CSSLSocket& operator=(const CSSLSocket&) = delete;

  // Notifications of the connection's own threads. Derived classes that override them
  // must call Shutdown() in their destructor, before their part is gone.
  virtual void OnConnect(int error);
  virtual void OnClose(int error);

  // Stores host, port and owner and starts the connect thread; always TRUE.
  BOOL Connect(const CString& host, int port, HWND owner);
  // The connect on the caller's thread: TRUE when the session is up.
  BOOL ConnectSync();
  // TRUE when a plain TCP connection to the server can be opened (closed again at once).
  BOOL ProbeReachable();

  BOOL QueueSend(const CString& text);
  BOOL SendImmediate(const CString& text);
  void StartSendThread();
  // The sign-in of userId is going out: queued commands of another account's session
  // are dropped (each written to the debug log with its secrets blanked).
  void KeepQueueFor(const CString& userId);
  // The logout: every queued command is dropped.
  void DropQueuedCommands();
  // Ends the connection: the receive thread sees the end and reports it.
  void Close();
  // Ends the socket for good (the destructor does it): closes, unbinds it from the
  // processor and waits for every thread of the connection.
  void Shutdown();

  bool IsConnected() const { return connected_.load() != 0; }
  std::size_t QueuedCount() const;
  CString Host() const;
  int Port() const;

 protected:
  // The send thread's write of one command: the cipher text in 1,024-byte chunks, the
  // last chunk with the form feed.
  BOOL WriteEnciphered(const CString& text);

 private:
  // One frame as a single write (the sign-in commands), or in 1,024-byte chunks (the
  // send thread, which counts the command as taken once the frame is started).
  enum class FrameWrites { kWhole, kChunks };
  BOOL WriteFrame(const CString& text, FrameWrites writes);
  // Several queued commands, each a whole frame, in one write.
  BOOL WriteFrames(const std::vector<CString>& texts);
  void WriteQueuedBurst(std::unique_lock<std::mutex>& hold);
  bool TlsConnect();
  void ConnectThread();
  void LookUpAddress();
  void ReceiveThread(std::shared_ptr<qv::net::CTlsChannel> channel, std::size_t maxFrameBytes);
  void SendThread();
  void DeliverFrames(qv::net::CFrameBuffer& frames);
  std::shared_ptr<qv::net::CTlsChannel> Channel() const;
  std::thread TakeThread(std::thread& thread);

  mutable std::mutex addressLock_;
  CString host_;
  int port_ = 0;
  std::atomic<HWND> owner_{0};

  mutable std::mutex channelLock_;
  std::shared_ptr<qv::net::CTlsChannel> channel_;
  std::mutex writeLock_;  // one frame's chunks go out together

  std::mutex threadsLock_;
  std::thread connectThread_;
  bool connectRunning_ = false;  // under threadsLock_
  bool connectAgain_ = false;    // under threadsLock_
  std::thread receiveThread_;
  std::thread sendThread_;
  std::atomic<bool> sendThreadRunning_{false};
  std::atomic<bool> receiveEnded_{true};

  mutable std::mutex queueLock_;
  std::condition_variable queueWake_;
  struct QueuedCommand {
    CString text;
    CString account;  // whose session queued it; empty before the first sign-in
  };
  std::deque<QueuedCommand> queue_;
  CString queueAccount_;

  std::atomic<int> connected_{0};
  std::atomic<bool> abortConnect_{false};
  std::atomic<bool> shutDown_{false};
};
