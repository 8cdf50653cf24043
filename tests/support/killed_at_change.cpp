/*
 * Runs a program under a seccomp filter that halts it at watched file-changing calls, so the
 * parent can record a change and kill the program before that change happens. The child installs
 * the filter on itself, passes the notification descriptor over a socket pair and then executes
 * the program. For each halted call the parent reads the paths from the thread's memory, counts
 * the call if it touches the given folder, and either lets it continue or kills the child. The
 * list of watched calls serves both sides: the filter takes the numbers from it, the parent the
 * positions of the paths.
 */
#include "support/killed_at_change.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace qvtest {
namespace {

// Which arguments of a watched call are paths: (folder descriptor, path) pairs, a
// path alone (the current folder's), or a descriptor alone.
struct WatchedCall {
  long number;
  const char* name;
  // For renameat, {1, 3} with folders {0, 2} means that the path in argument 1 is relative to the
  // descriptor in argument 0, and 3 to 2.
  int pathArgs[2];      // argument index of each path, -1 for none
  int folderArgs[2];    // argument index of the folder descriptor of each path, -1: the current folder
  int descriptorArg;    // a call on an open descriptor, -1 for none
  // WatchFilter skips entries with this flag and tests the open flags in code written for openat
  // alone; another call marked so would need its own test there.
  bool onlyCreating;    // an open that counts only when it makes or truncates the file
};

// The calls under #ifdef are missing on some architectures, which offer only the forms that take a
// folder descriptor.
const std::vector<WatchedCall>& WatchedCalls() {
  static const std::vector<WatchedCall> calls = {
#ifdef SYS_rename
      {SYS_rename, "rename", {0, 1}, {-1, -1}, -1, false},
#endif
      {SYS_renameat, "renameat", {1, 3}, {0, 2}, -1, false},
      {SYS_renameat2, "renameat2", {1, 3}, {0, 2}, -1, false},
#ifdef SYS_link
      {SYS_link, "link", {0, 1}, {-1, -1}, -1, false},
#endif
      {SYS_linkat, "linkat", {1, 3}, {0, 2}, -1, false},
#ifdef SYS_unlink
      {SYS_unlink, "unlink", {0, -1}, {-1, -1}, -1, false},
#endif
      {SYS_unlinkat, "unlinkat", {1, -1}, {0, -1}, -1, false},
#ifdef SYS_mkdir
      {SYS_mkdir, "mkdir", {0, -1}, {-1, -1}, -1, false},
#endif
      {SYS_mkdirat, "mkdirat", {1, -1}, {0, -1}, -1, false},
#ifdef SYS_rmdir
      {SYS_rmdir, "rmdir", {0, -1}, {-1, -1}, -1, false},
#endif
      {SYS_fsync, "fsync", {-1, -1}, {-1, -1}, 0, false},
      {SYS_fdatasync, "fdatasync", {-1, -1}, {-1, -1}, 0, false},
      {SYS_syncfs, "syncfs", {-1, -1}, {-1, -1}, 0, false},
      {SYS_openat, "openat", {1, -1}, {0, -1}, -1, true},
  };
  return calls;
}

// Stops every watched call (an open only with O_CREAT or O_TRUNC); lets the rest run.
std::vector<sock_filter> WatchFilter() {
  std::vector<sock_filter> program;
  program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  // Call numbers differ between architectures, so this is compared before the number is read; a
  // match jumps over the allow that follows.
  program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
  // Indexes of the jumps that lead to the stop instruction, whose position is known only once the
  // program is complete.
  std::vector<std::size_t> toStop;
  for (const WatchedCall& call : WatchedCalls()) {
    if (call.onlyCreating) continue;
    toStop.push_back(program.size());
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call.number), 0, 0));
  }
  // openat: its flags, the low word of the third argument.
  program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 2));
  // Any call other than openat has jumped over this load and the test after it, straight to the
  // allow. The third argument lies 2 * 8 = 16 bytes into args.
  program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args) + 2 * sizeof(__u64)));
  toStop.push_back(program.size());
  program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT | O_TRUNC, 0, 0));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const std::size_t stop = program.size();
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
  // Jumps count from the following instruction: with the stop at index 21, the jump at 4 gets 16
  // and the openat test at 19 gets 1. The field has 8 bits, so the list must stay short enough for
  // a distance of at most 255.
  for (std::size_t at : toStop) program[at].jt = static_cast<__u8>(stop - at - 1);
  return program;
}

// A zero-ended text in the stopped thread's memory.
QByteArray RemoteText(pid_t thread, __u64 address) {
  QFile memory(QStringLiteral("/proc/%1/mem").arg(thread));
  if (address == 0 || !memory.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
  QByteArray text;
  constexpr qint64 kPage = 4096;
  qint64 at = static_cast<qint64>(address);
  while (text.size() < 8192 && memory.seek(at)) {
    // Reads no further than the end of the page, since the next one may not be mapped: from offset
    // 4090 it takes 6 bytes, then goes on with the next page.
    const QByteArray piece = memory.read(kPage - at % kPage);
    if (piece.isEmpty()) break;
    const qsizetype end = piece.indexOf('\0');
    if (end >= 0) return text + piece.left(end);
    text += piece;
    at += piece.size();
  }
  return text;
}

QString FolderOfDescriptor(pid_t thread, __u64 descriptor) {
  // The argument arrives as 64 bits but the descriptor is an int. Cutting it to the low 32 bits
  // first makes the negative AT_FDCWD compare equal however the upper half was filled.
  const int fd = static_cast<int>(static_cast<__u32>(descriptor));
  if (fd == AT_FDCWD) return QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(thread));
  return QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(thread).arg(fd));
}

// The paths the stopped call changes, made absolute.
QStringList PathsOf(const WatchedCall& call, const seccomp_notif& stop) {
  const pid_t thread = static_cast<pid_t>(stop.pid);
  QStringList paths;
  if (call.descriptorArg >= 0) paths << FolderOfDescriptor(thread, stop.data.args[call.descriptorArg]);
  for (int i = 0; i < 2; ++i) {
    if (call.pathArgs[i] < 0) continue;
    const QString path = QFile::decodeName(RemoteText(thread, stop.data.args[call.pathArgs[i]]));
    if (path.startsWith('/')) {
      // Cleaning removes "." and ".." parts and doubled slashes, because Below compares plain
      // text.
      paths << QDir::cleanPath(path);
    } else {
      const QString folder = call.folderArgs[i] < 0 ? FolderOfDescriptor(thread, static_cast<__u64>(AT_FDCWD))
                                                    : FolderOfDescriptor(thread, stop.data.args[call.folderArgs[i]]);
      paths << QDir::cleanPath(folder + "/" + path);
    }
  }
  return paths;
}

bool Below(const QStringList& paths, const QStringList& roots) {
  for (const QString& path : paths) {
    for (const QString& root : roots) {
      // The added slash keeps neighbours apart: /tmp/a covers /tmp/a/b but not /tmp/ab. One path
      // inside is enough, so a rename into or out of the folder counts.
      if (path == root || path.startsWith(root + "/")) return true;
    }
  }
  return false;
}

// One byte carrying room for one descriptor: what both ends of the hand-over pass.
struct DescriptorMessage {
  char byte = 0;
  iovec io{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};

  DescriptorMessage() {
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
  }
  // message points at io and control of this same object, so a copy would still refer to the
  // original's buffers.
  DescriptorMessage(const DescriptorMessage&) = delete;
  DescriptorMessage& operator=(const DescriptorMessage&) = delete;
};

void SendDescriptor(int socket, int descriptor) {
  DescriptorMessage sent;
  cmsghdr* header = CMSG_FIRSTHDR(&sent.message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
  ::sendmsg(socket, &sent.message, 0);
}

// The result is a new descriptor of this process, which the caller must close; -1 means that the
// child ended without sending one.
int ReceiveDescriptor(int socket) {
  DescriptorMessage received;
  if (::recvmsg(socket, &received.message, 0) <= 0) return -1;
  cmsghdr* header = CMSG_FIRSTHDR(&received.message);
  if (header == nullptr || header->cmsg_type != SCM_RIGHTS) return -1;
  int descriptor = -1;
  std::memcpy(&descriptor, CMSG_DATA(header), sizeof(int));
  return descriptor;
}

// The pointers lead into the given texts, which must outlive them unchanged. The null at the end
// is what execve expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChangeKilledRun RunKilledAtChange(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment, const QString& under, int allowed,
                                  int timeoutMs) {
  ChangeKilledRun run;
  // The folder is kept as given and with links resolved, because the program may name it through a
  // link while /proc reports the real path.
  const QStringList roots = {QDir::cleanPath(under), QFileInfo(under).canonicalFilePath()};
  // Everything the child needs is made before it forks: it only execs.
  std::vector<std::string> argumentTexts{QFile::encodeName(program).toStdString()};
  for (const QString& argument : arguments) argumentTexts.push_back(argument.toStdString());
  std::vector<std::string> environmentTexts;
  for (const QString& entry : environment.toStringList()) environmentTexts.push_back(entry.toStdString());
  std::vector<char*> argv = Pointers(argumentTexts);
  std::vector<char*> envp = Pointers(environmentTexts);
  std::vector<sock_filter> filter = WatchFilter();
  sock_fprog filterProgram{static_cast<unsigned short>(filter.size()), filter.data()};
  int sockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return run;

  const pid_t child = ::fork();
  if (child == 0) {
    ::close(sockets[0]);
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    // An unprivileged process may do this only after giving up new privileges, as the line before
    // does. The filter survives execve, so the program is watched from its first instruction.
    // Nothing between here and execve may be a watched call: it would halt while the parent still
    // waits for the descriptor needed to answer it.
    const long listener = ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filterProgram);
    if (listener < 0) ::_exit(126);
    SendDescriptor(sockets[1], static_cast<int>(listener));
    ::close(static_cast<int>(listener));
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(sockets[1]);
  if (child < 0) {
    ::close(sockets[0]);
    return run;
  }
  // The parent has already closed its copy of the child's end, so a child that exits early ends
  // this read instead of leaving it waiting.
  const int listener = ReceiveDescriptor(sockets[0]);
  ::close(sockets[0]);
  // This tells that the filter was handed over, not that execve succeeded.
  run.started = listener >= 0;

  seccomp_notif_sizes sizes{};
  ::syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes);
  // The running kernel's structures may be larger than those of the headers, so the larger size is
  // taken; if the query fails, the sizes stay 0 and the header's apply.
  std::vector<char> stopBuffer(std::max<std::size_t>(sizes.seccomp_notif, sizeof(seccomp_notif)));
  std::vector<char> answerBuffer(std::max<std::size_t>(sizes.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
  QDeadlineTimer deadline(timeoutMs);
  int status = 0;
  bool ended = false;
  while (run.started && !ended) {
    if (deadline.hasExpired()) {
      ::kill(child, SIGKILL);
      break;
    }
    pollfd watch{listener, POLLIN, 0};
    // The wait is short so that the deadline and the child's end are looked at even when no call
    // is halted.
    if (::poll(&watch, 1, 100) > 0 && (watch.revents & POLLIN) != 0) {
      // The kernel refuses a receive buffer that is not zeroed.
      std::memset(stopBuffer.data(), 0, stopBuffer.size());
      auto* stop = reinterpret_cast<seccomp_notif*>(stopBuffer.data());
      if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, stop) == 0) {
        for (const WatchedCall& call : WatchedCalls()) {
          if (call.number != stop->data.nr) continue;
          const QStringList paths = PathsOf(call, *stop);
          // A change elsewhere is not recorded and is allowed to continue below.
          if (!Below(paths, roots)) break;
          run.changes << QString::fromLatin1(call.name) + " " + paths.join(" -> ");
          break;
        }
        // With allowed at 2, the third change makes the size 3 and the child dies while that call
        // is still halted: the last entry was attempted, not carried out. 0 kills at the first
        // change, a negative number at none.
        if (allowed >= 0 && run.changes.size() > allowed) {
          ::kill(child, SIGKILL);
          run.killed = true;
          break;
        }
        std::memset(answerBuffer.data(), 0, answerBuffer.size());
        auto* answer = reinterpret_cast<seccomp_notif_resp*>(answerBuffer.data());
        answer->id = stop->id;
        // The kernel now carries out the halted call itself, with the arguments the program gave.
        answer->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, answer);
      }
    }
    if (::waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      run.exited = true;
    }
  }
  // A child killed above, or one that never handed over a descriptor, is collected here so that no
  // zombie remains.
  if (!ended) ::waitpid(child, &status, 0);
  if (listener >= 0) ::close(listener);
  return run;
}

}  // namespace qvtest
