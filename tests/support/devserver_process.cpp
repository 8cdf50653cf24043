/*
 * Runs the development server as a child process and talks to it in three ways: its standard
 * output announces the ports, a log in its data folder shows what it received, and short extra
 * runs of the same program carry control commands. Start comes first, because it sets the data
 * folder that the other calls use. Output is collected in one buffer that is cleared only by
 * Start, so a port line read during one wait can still be found by a later ServicePort.
 */
#include "support/devserver_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "tools/devserver/received_line_escape.h"

namespace qvtest {

namespace {

// Start applies this twice, once to launching the process and once to its listening line, so a
// failing start can take about 40 seconds.
constexpr int kStartTimeoutMs = 20000;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace

QString DevServerPath() {
  const QString fromEnv = qEnvironmentVariable("QV_DEVSERVER");
  return fromEnv.isEmpty() ? QStringLiteral(QV_DEVSERVER_PATH) : fromEnv;
}

DevServerProcess::~DevServerProcess() { Stop(); }

bool DevServerProcess::Start(const QString& dataDir, const QStringList& extraArgs) {
  dataDir_ = dataDir;
  // Keeping the channels apart leaves only standard output in output_ and only error text for
  // TakeErrorOutput.
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  // Port 0 lets the system choose a free port, so the real number has to be read from the output.
  process_.start(DevServerPath(), QStringList{"--data", dataDir, "--port", "0"} + extraArgs);
  if (!process_.waitForStarted(kStartTimeoutMs)) {
    error_ = "cannot start " + DevServerPath() + ": " + process_.errorString();
    return false;
  }
  const QRegularExpression listening(R"(listening on ([0-9.]+):(\d+))");
  output_.clear();
  QDeadlineTimer deadline(kStartTimeoutMs);
  while (!deadline.hasExpired()) {
    // A wait without output ends the loop only when the process is gone; a server that is merely
    // slow gets more turns until the deadline.
    if (!process_.waitForReadyRead(200) && process_.state() != QProcess::Running) break;
    output_ += process_.readAllStandardOutput();
    const auto match = listening.match(QString::fromUtf8(output_));
    if (match.hasMatch()) {
      host_ = match.captured(1);
      port_ = match.captured(2).toInt();
      return true;
    }
  }
  error_ = "no listening line; stderr: " + QString::fromUtf8(process_.readAllStandardError());
  return false;
}

int DevServerProcess::ServicePort(const QString& name, int timeoutMs) {
  // The name is escaped and has to begin a line, directly followed by " listening": "http" does
  // not match the line of "https".
  const QRegularExpression line("(?:^|\\n)" + QRegularExpression::escape(name) + R"( listening on [0-9.]+:(\d+))");
  QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    output_ += process_.readAllStandardOutput();
    const auto match = line.match(QString::fromUtf8(output_));
    if (match.hasMatch()) return match.captured(1).toInt();
    // Checked after the match, so a line that has already arrived counts even with a timeout of 0
    // or a server that has just ended.
    if (deadline.hasExpired() || process_.state() != QProcess::Running) return 0;
    process_.waitForReadyRead(100);
  }
}

// Asks with SIGTERM and kills only after 10 seconds without an end. A second call returns at once,
// so a test may stop the server before the destructor does.
void DevServerProcess::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(10000)) {
    process_.kill();
    process_.waitForFinished(2000);
  }
}

QString DevServerProcess::TakeErrorOutput() {
  // QProcess takes in pipe data during its wait calls when no event loop runs, so this short wait
  // lets recent output arrive.
  process_.waitForReadyRead(50);
  return QString::fromUtf8(process_.readAllStandardError());
}

QString DevServerProcess::CaFile() const { return QDir(dataDir_).filePath("ca.pem"); }

// Reads the log afresh on each call. A log that does not exist yet gives an empty list, and the
// empty piece after the last newline is dropped.
std::vector<std::string> DevServerProcess::ReceivedLines() const {
  std::vector<std::string> lines;
  QFile file(QDir(dataDir_).filePath("received.log"));
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (QByteArray line : file.readAll().split('\n')) {
    if (!line.isEmpty()) lines.push_back(devserver::UnescapeReceivedLine(line.toStdString()));
  }
  return lines;
}

bool DevServerProcess::WaitForReceived(const std::string& prefix, int timeoutMs) const {
  return WaitForReceivedCount(prefix, 1, timeoutMs);
}

size_t DevServerProcess::CountReceived(const std::string& prefix) const {
  size_t n = 0;
  for (const std::string& line : ReceivedLines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

bool DevServerProcess::WaitForReceivedCount(const std::string& prefix, size_t count, int timeoutMs) const {
  QDeadlineTimer deadline(timeoutMs);
  // The first look comes before any waiting, so lines already there succeed with a timeout of 0.
  // Events are processed between looks because client code on this thread may still have to send
  // the awaited line.
  do {
    if (CountReceived(prefix) >= count) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  } while (!deadline.hasExpired());
  return false;
}

// The second process is given the same data folder as the running server, and its exit code is the
// answer.
bool DevServerProcess::Push(const QString& user, const QString& line) const {
  QProcess push;
  push.start(DevServerPath(), QStringList{"push", "--data", dataDir_, "--to", user, line});
  if (!push.waitForFinished(10000)) return false;
  return push.exitStatus() == QProcess::NormalExit && push.exitCode() == 0;
}

int DevServerProcess::ReleaseReservedNotes(const QString& minute) const {
  QProcess release;
  release.start(DevServerPath(), QStringList{"release", "--data", dataDir_, "--until", minute});
  if (!release.waitForFinished(10000) || release.exitStatus() != QProcess::NormalExit || release.exitCode() != 0)
    return -1;
  // Output that is not a number reads as 0; -1 is kept for a run that did not end cleanly.
  return QString::fromLatin1(release.readAllStandardOutput()).trimmed().toInt();
}

void DevServerProcess::WriteSampleData(const QString& dataDir) {
  // WriteFile creates files but no folders, so the folder comes first.
  QDir().mkpath(dataDir);
  WriteFile(QDir(dataDir).filePath("departments.json"), R"({"departments": [
  {"id": "D100", "name": "경영지원팀", "parent": ""},
  {"id": "D200", "name": "개발팀", "parent": ""}
]})");
  WriteFile(QDir(dataDir).filePath("users.json"), R"({"users": [
  {"id": "kim", "name": "김민수", "department": "D100", "position": "과장", "password": "pass1234", "empcode": "1001"},
  {"id": "lee", "name": "이서연", "department": "D200", "position": "대리", "password": "pass5678", "empcode": "1002",
   "sso_token": "sso-lee-token"},
  {"id": "park", "name": "박지훈", "department": "D200", "position": "사원", "password": "pw", "empcode": "1003"},
  {"id": "choi", "name": "박지훈", "department": "D100", "position": "사원", "password": "pw", "empcode": "1004"}
]})");
}

}  // namespace qvtest
