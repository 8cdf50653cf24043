#pragma once
// The attachment file server's download side: plain TCP on a port of its own, one
// file per connection. "GETA\t<key>\t<name>\tM" (optionally "\tY" after the M) asks for
// DIR/files/<key>/<name>. Past the server's slots the request waits, told by
// "wait\t<place in the queue>\f" whenever its place changes; then
// "ready\t<name>\t<size>\f", and after the client's "ok\t0\f" the file's bytes. A file
// the server does not hold (or a key or name that is not a plain file name) gets no
// answer: the connection is closed. A test stalls a download by laying
// "<name>.stall" beside the file: the request is held unanswered (and named on the
// error output) until the marker goes or the client does.
// Request lines are read in the ANSI code page, as the client writes them (a
// thumbnail's "PUTA\t<key>\tsmall_<name>..." in UTF-8).
// "PUTA\t<key>\t<name>\tM" stores an upload as DIR/files/<key>/<name>: the server
// answers "ready\f", takes the bytes up to the end marker "finish\f" (or, with the
// size before the M, exactly that many) and answers "ok\t<bytes stored>\f". A name that
// is not a plain file name closes the connection; with settings.json "upload_refuse"
// true every upload is closed before its "ok" (and nothing is kept).
//
// "puts\t<id>\t<size>" replaces user id's profile picture: the server answers "ready\f",
// takes exactly size bytes, stores them as DIR/photos/<id>.jpg (the old picture stays
// until the new one is whole) and closes; "putP\t<id>\t0" removes it and closes without
// an answer. These lines have no terminator: a line is whole once no byte follows for
// 100 ms. An id that is not a plain file name closes the connection.
//
// Downloads served at once: the command line's --file-slots, else settings.json
// "file_slots", else 4; settings.json "file_send_bytes_per_second" paces the bytes of a
// download (absent: unpaced). Both are read at each request.
//
// The same port answers an HTTP GET for pictures, as the real file server does:
// "/<id>.jpg" from DIR/photos and "/[w:h]<ids>.jpg" from the room-picture service,
// each request one line of DIR/http.log.
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "tools/devserver/accept_loop.h"
#include "tools/devserver/http_log.h"

namespace devserver {

class CFileServer {
 public:
  static constexpr int kDefaultSlots = 4;
  // commandLineSlots 0: the count is read from settings.json at each request.
  CFileServer(const QString& dataDir, int commandLineSlots) : dataDir_(dataDir), commandLineSlots_(commandLineSlots) {}
  ~CFileServer() { Stop(); }
  bool Start(const std::string& host, int port, std::string* error);
  void Stop();
  std::string BoundAddress() const { return loop_.BoundAddress(); }

  // The stored file of a GETA request; empty when there is none.
  QString StoredFilePath(const QString& key, const QString& name) const;

 private:
  void Serve(int fd);
  void ServeUpload(int fd, const QStringList& fields);
  void ServePictureLine(int fd, const QStringList& fields);
  int SlotCount() const;
  // An HTTP request on the port: a picture, or 404.
  void ServePicture(int fd);
  bool Stopping();
  bool WaitWhileStalled(int fd, const QString& path);
  // Waits for a free slot, telling the client its place; false when it went away.
  bool TakeSlot(int fd);
  void ReleaseSlot();

  QString dataDir_;
  int commandLineSlots_;
  std::mutex lock_;
  std::condition_variable freed_;
  int busy_ = 0;
  long long nextTicket_ = 0;
  std::deque<long long> queue_;
  bool stopping_ = false;
  CAcceptLoop loop_;
  CHttpLog httpLog_;
  bool httpLogOpen_ = false;
};

}  // namespace devserver
