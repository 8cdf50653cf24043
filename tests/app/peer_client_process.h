#pragma once
// One user's whole client in a process of its own (the peer client program), for tests
// that drive several users at once: its report lines are read as they come, the LINE
// reports of its chat windows kept per chat id, and its commands written to it.
#include <signal.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qvtest {

// A row of a chat window's transcript as the client reported it last.
struct ReportedLine {
  QString room;
  QString chatId;
  QString sender;
  QString kind;
  QString readCount;
  QString text;
};

class PeerClientProcess {
 public:
  ~PeerClientProcess() { Stop(); }

  // Starts the client signed in as `id` with the program's further arguments; true once
  // it reported READY.
  bool Start(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    lines_.clear();
    pending_.clear();
    unread_.clear();
    taken_ = 0;
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(QV_PEER_CLIENT_PATH), arguments);
    if (!process_.waitForStarted(10000)) return false;
    std::string ready;
    Next(&ready, 40000, [](const std::string& line) { return line.rfind("READY ", 0) == 0 || line.rfind("FAILED", 0) == 0; });
    readyLine_ = ready;
    return ready.rfind("READY ", 0) == 0;
  }
  const std::string& ReadyLine() const { return readyLine_; }
  // Ends the client as a crash would: SIGKILL to its process id.
  void Kill() {
    if (process_.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(10000);
  }
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(15000)) Kill();
  }
  void Tell(const QString& command) {
    process_.write(command.toUtf8() + "\n");
    process_.waitForBytesWritten(1000);
  }
  // Reads what the client has written so far, without waiting.
  void Take() {
    pending_ += process_.readAllStandardOutput();
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
      const std::string line = pending_.left(end).trimmed().toStdString();
      pending_.remove(0, end + 1);
      Keep(line);
    }
  }
  // The first line from now on that `wanted` accepts (LINE reports are kept meanwhile);
  // false when none came in time.
  bool Next(std::string* out, int timeoutMs, const std::function<bool(const std::string&)>& wanted) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
      while (taken_ < unread_.size()) {
        const std::string line = unread_[taken_++];
        if (wanted(line)) {
          if (out != nullptr) *out = line;
          return true;
        }
      }
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
      process_.waitForReadyRead(50);
      QCoreApplication::processEvents();
      Take();
    }
  }
  // The next answer that starts with `word` (the client's own answer to a command).
  std::string Answer(const std::string& word, int timeoutMs = 15000) {
    std::string line;
    Next(&line, timeoutMs, [&word](const std::string& l) { return l.rfind(word, 0) == 0; });
    return line;
  }
  // How many times the client's store holds the line (-1 without an answer).
  int StoredLines(const QString& chatId) {
    Tell("LINES " + chatId);
    const std::string answer = Answer("LINES ");
    return answer.empty() ? -1 : std::stoi(answer.substr(6));
  }

  // The reported rows of the room, by chat id.
  const std::map<QString, ReportedLine>& Lines(const QString& room) { return lines_[room]; }
  // Waits until the room has a reported row that `wanted` accepts; that row, or an empty one.
  ReportedLine WaitForLine(const QString& room, const std::function<bool(const ReportedLine&)>& wanted,
                           int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
      for (const auto& [id, line] : lines_[room])
        if (wanted(line)) return line;
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return {};
      process_.waitForReadyRead(50);
      QCoreApplication::processEvents();
      Take();
    }
  }
  qint64 Pid() const { return process_.processId(); }
  // Everything the client reported, one line each (for a failure's message).
  std::string Transcript() const {
    std::string all;
    for (const std::string& line : unread_) all += line + "\n";
    return all;
  }

 private:
  void Keep(const std::string& line) {
    unread_.push_back(line);
    if (line.rfind("LINE ", 0) != 0) return;
    const QStringList parts = QString::fromStdString(line.substr(5)).split(' ');
    if (parts.size() < 5) return;
    ReportedLine reported{parts[0], parts[1], parts[2], parts[3], parts[4], parts.mid(5).join(' ')};
    reported.text.replace("\\n", "\n");
    lines_[reported.room][reported.chatId] = reported;
  }

  QProcess process_;
  QByteArray pending_;
  std::vector<std::string> unread_;
  std::size_t taken_ = 0;
  std::map<QString, std::map<QString, ReportedLine>> lines_;
  std::string readyLine_;
};

}  // namespace qvtest
