#pragma once
// The world of the outside-program tests: a program folder with the fake program
// copied under the names the client starts, the folder the fakes record into, a
// private runtime folder (so the windows the fakes open are this test's alone) and
// the settings stores.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/settings_sandbox.h"
#include "platform/path_util.h"
#include "platform/process.h"
#include "support/event_pump.h"

namespace outsidetest {

struct ProgramStart {
  QStringList args;
  QString cwd;
};

inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) { return qvtest::PumpUntil(done, timeoutMs); }

// Held while a test runs a program that the client finds or ends by its file name:
// that name is shared by every run of the test on the machine (other work trees
// included), so one run at a time may have such a program running. Waits for the
// run that holds it to end.
class ProgramNameLock {
 public:
  explicit ProgramNameLock(const QString& fileName)
      : fd_(::open(QFile::encodeName(QDir::tempPath() + "/qv-test-program-" + fileName + ".lock").constData(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~ProgramNameLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ProgramNameLock(const ProgramNameLock&) = delete;
  ProgramNameLock& operator=(const ProgramNameLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

class OutsideProgramWorld {
 public:
  OutsideProgramWorld() {
    QDir().mkpath(RecordDir());
    QDir().mkpath(RuntimeDir());
    ::chmod(QFile::encodeName(RuntimeDir()).constData(), 0700);
    qputenv("QV_FAKE_RECORD_DIR", RecordDir().toUtf8());
    qputenv("XDG_RUNTIME_DIR", RuntimeDir().toUtf8());
  }

  qvtest::SettingsSandbox& Sandbox() { return sandbox_; }
  QString ProgramDir() const { return sandbox_.ProgramDir(); }
  QString RecordDir() const { return sandbox_.Path("records"); }
  QString RuntimeDir() const { return sandbox_.Path("run"); }

  // Copies the fake to the path (relative to the program folder unless absolute).
  QString Install(const QString& path) const {
    const QString target = QDir::isAbsolutePath(path) ? path : ProgramDir() + qv::NativePath(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(QV_OUTSIDE_FAKE_PATH), target)) return QString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return target;
  }

  // The next start of the program file of that name stays and listens under the name.
  void ListenAs(const QString& fileName, const QString& windowName, bool stays = false) const {
    QFile file(RecordDir() + "/" + fileName + ".listen");
    file.open(QIODevice::WriteOnly);
    file.write((windowName + (stays ? "\nstay\n" : "\n")).toUtf8());
  }

  // Installs and starts the program so that its window is there, ready; `pid` (when
  // given) receives the started process.
  void RunListening(const QString& path, const QString& windowName, bool stays = false, qint64* pid = nullptr) {
    const QString fileName = QFileInfo(qv::NativePath(path)).fileName();
    ListenAs(fileName, windowName, stays);
    const QString program = Install(path);
    ASSERT_TRUE(qv::StartProgram(program, {}, {}, pid));
    ASSERT_TRUE(WaitFor([&] { return Messages(fileName).contains("READY"); })) << fileName.toStdString();
  }

  std::vector<ProgramStart> Starts(const QString& fileName) const {
    std::vector<ProgramStart> starts;
    for (const QString& line : Lines(fileName + ".args")) {
      const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
      QStringList args;
      for (const auto& value : object["args"].toArray()) args << value.toString();
      starts.push_back({args, object["cwd"].toString()});
    }
    return starts;
  }
  // Waits until the program has started `count` times.
  std::vector<ProgramStart> WaitForStarts(const QString& fileName, size_t count = 1) const {
    WaitFor([&] { return Starts(fileName).size() >= count; });
    return Starts(fileName);
  }
  QStringList Messages(const QString& fileName) const { return Lines(fileName + ".messages"); }

 private:
  QStringList Lines(const QString& name) const {
    QFile file(RecordDir() + "/" + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  qvtest::SettingsSandbox sandbox_;
};

}  // namespace outsidetest
