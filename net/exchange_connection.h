#pragma once
// The TCP connection of one web exchange, found among the process's open sockets, so
// that an exchange that gives up can end its connection itself.
//
// Aborting a reply is not enough: the toolkit's HTTP thread reads a reply's status
// line and head one byte a call from an unbuffered socket, and for as long as a
// server keeps sending a head that never ends that loop never returns to the thread's
// event loop. The abort is never heard, the thread cannot be ended (deleting the
// manager waits five seconds for it, then leaves it), and it goes on using a core and
// holding every byte of the head. Shutting the socket down makes the read fail; the
// toolkit then winds the connection down its own way.
//
// The toolkit does not tell which socket is an exchange's, so it is found from the
// outside: a TCP socket opened after the exchange began, connected to the port the
// exchange asked for (or its proxy's), held by no other exchange and not opened by
// this program's own code (a file transfer to a file server that also serves the
// photos over http has the same peer). Each exchange claims its socket once its
// request went out; a socket that cannot be told apart from another one is left
// alone, and an exchange that claimed none ends as the toolkit lets it, so that no
// other connection is ever cut. An object is used on its exchange's thread only; the
// claims are shared.
#include <sys/types.h>

#include <vector>

namespace qv::net {

// Notes a socket this program opened itself, which no exchange may take for its own.
void NoteOwnSocket(int fd);

class CExchangeConnection {
 public:
  // Notes the sockets already open, none of which can be the exchange's.
  CExchangeConnection();
  ~CExchangeConnection();
  CExchangeConnection(const CExchangeConnection&) = delete;
  CExchangeConnection& operator=(const CExchangeConnection&) = delete;

  // A port the exchange's connection may go to (the server's, a proxy's).
  void AddPeerPort(int port);
  // Takes the one new connection to those ports as the exchange's own (none when
  // there is more than one, or when another exchange holds it).
  void Claim();
  // Ends the claimed connection at once: shut down and reset, so that a thread reading
  // it sees the end at its next read and the bytes still queued are dropped. True when
  // there was one to end.
  bool Reset();

 private:
  ino_t Candidate() const;

  std::vector<ino_t> before_;  // sorted
  std::vector<int> ports_;
  ino_t claimed_ = 0;
};

}  // namespace qv::net
