#include "app/restart.h"

#include <QFileInfo>

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/user_folders.h"
#include "platform/process.h"
#include "platform/whole_file_write.h"
#include "platform/window/runtime_folder.h"

namespace {

CString ReloginArgument(const char* keyword, const RestartState& state, CString& handed) {
  if (!state.signedIn || state.passportSignIn) return CString();
  handed = state.password;
  return CString(keyword) + ":" + state.userId + ":";
}

// The file holds three lines: the time written, the id and the password, each
// Base64 so that no character of them can end a line.
QByteArray HandoffBytes(const CString& userId, const CString& password, std::int64_t nowMs) {
  return QByteArray::number(static_cast<qlonglong>(nowMs)) + "\n" + userId.toUtf8().toBase64() + "\n" +
         password.toUtf8().toBase64() + "\n";
}

bool WriteOwnerOnly(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  ::unlink(name.constData());
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool whole = qv::WriteAllToDescriptor(fd, bytes);
  ::close(fd);
  if (!whole) ::unlink(name.constData());
  return whole;
}

}  // namespace

std::vector<RestartStart> BuildRestartStarts(const RestartState& state) {
  std::vector<RestartStart> starts;
  if (state.flags.relogin) {
    RestartStart start;
    start.argument = ReloginArgument("PASSPORT_AUTOLOGIN", state, start.handedPassword);
    starts.push_back(start);
  }
  if (state.flags.storeRelogin) {
    RestartStart start;
    start.argument = ReloginArgument("SDB_PASSPORT_AUTOLOGIN", state, start.handedPassword);
    starts.push_back(start);
  }
  if (state.flags.storeReset) starts.push_back({state.signedIn ? CString("SDB_RESET:") : CString(), CString()});
  return starts;
}

CString PasswordHandoffPath(const CString& lockName) { return qv::RuntimePathFor("restart-", lockName); }

bool WritePasswordHandoff(const CString& lockName, const CString& userId, const CString& password,
                          std::int64_t nowMs) {
  if (qv::PrivateRuntimeFolder().isEmpty()) return false;
  return WriteOwnerOnly(PasswordHandoffPath(lockName), HandoffBytes(userId, password, nowMs));
}

CString TakePasswordHandoff(const CString& lockName, const CString& userId, std::int64_t nowMs) {
  if (qv::PrivateRuntimeFolder().isEmpty()) return CString();
  const QString path = PasswordHandoffPath(lockName);
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return CString();
  struct stat st {};
  QByteArray bytes;
  // Only a file of this user that nobody else could read is believed.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0 &&
      st.st_size < 4096) {
    bytes.resize(static_cast<qsizetype>(st.st_size));
    const ssize_t n = ::read(fd, bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.resize(n < 0 ? 0 : n);
  }
  ::close(fd);
  ::unlink(name.constData());
  const QList<QByteArray> lines = bytes.split('\n');
  if (lines.size() < 3) return CString();
  bool ok = false;
  const std::int64_t written = lines[0].toLongLong(&ok);
  if (!ok || nowMs - written < 0 || nowMs - written > kPasswordHandoffMaxAgeMs) return CString();
  if (CString::fromUtf8(QByteArray::fromBase64(lines[1])) != userId) return CString();
  return CString::fromUtf8(QByteArray::fromBase64(lines[2]));
}

bool StartSuccessor(const CString& argument) {
  QStringList arguments;
  if (!argument.isEmpty()) arguments << argument;
  // The start chain's door when it is installed: it lets StartAgent update the folder
  // first, then starts the client with the same argument.
  const CString launcher = GetProgramFolder() + "Launcher";
  if (QFileInfo(launcher).isFile()) return qv::StartProgram(launcher, arguments, GetProgramFolder());
  return qv::StartProgram(GetProgramFolder() + "QuorvexDesk", arguments, GetProgramFolder());
}
