#pragma once
// The development server as a real process for a test: started on a free loopback
// port with a data folder the test fills, stopped with SIGTERM when the object goes.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace qvtest {

class DevServerProcess {
 public:
  ~DevServerProcess();

  // Starts the server on `dataDir` with the extra arguments and waits for its
  // "listening on HOST:PORT" line. False (with the reason in Error()) otherwise.
  bool Start(const QString& dataDir, const QStringList& extraArgs = {});
  void Stop();

  QString Host() const { return host_; }
  int Port() const { return port_; }
  QString CaFile() const;
  QString Error() const { return error_; }
  qint64 Pid() const { return process_.processId(); }
  // What the server has written to its error output since the last call.
  QString TakeErrorOutput();
  // The port of a side service from its "NAME listening on HOST:PORT" line ("http",
  // "https", "oneshot"); 0 when the line does not come within timeoutMs.
  int ServicePort(const QString& name, int timeoutMs = 10000);

  // The lines the server has received so far, in order, unescaped.
  std::vector<std::string> ReceivedLines() const;
  // Waits up to timeoutMs for a received line that starts with `prefix`.
  bool WaitForReceived(const std::string& prefix, int timeoutMs) const;
  // Waits up to timeoutMs until at least `count` received lines start with `prefix`.
  bool WaitForReceivedCount(const std::string& prefix, size_t count, int timeoutMs) const;
  size_t CountReceived(const std::string& prefix) const;

  // Hands the running server a line for every session of the user (the "push"
  // control command; "\t" in the line stands for TAB). True when a session got it.
  bool Push(const QString& user, const QString& line) const;
  // Sends at once the reserved notes due by that minute (12 digits, the "release"
  // control command); how many went, -1 without an answer.
  int ReleaseReservedNotes(const QString& minute) const;

  // Writes departments.json and users.json: a few users of two departments
  // ("kim"/"pass1234", "lee"/"pass5678", "park" named 박지훈 twice over with "choi").
  static void WriteSampleData(const QString& dataDir);

 private:
  QProcess process_;
  QString dataDir_;
  QString host_;
  int port_ = 0;
  QString error_;
  QByteArray output_;
};

// The path of the quorvex-devserver program (env QV_DEVSERVER first).
QString DevServerPath();

}  // namespace qvtest
