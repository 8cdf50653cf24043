// A client under test for the requests of other programs: the real main window with
// its local store, whose note opener is a stand-in that reports each note request on
// stdout and registers a file list, which reports the files added to it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "storage/local_database_startup.h"
#include "ui/skinned_test.h"

namespace {

constexpr UINT kAddFile = WM_USER + 912;

class CFileList : public CWnd {
 public:
  CFileList() { CreateEx(0, "QvTestFileList", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CFileList() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kAddFile) return CWnd::WindowProc(message, wParam, lParam);
    const CString path = qv::TakePostedValue<CString>(lParam);
    std::printf("ADD %s\n", path.toUtf8().constData());
    std::fflush(stdout);
    return 0;
  }
};

// The other end of a connection is a process of this user, as the client checks on
// both ends of each request.
bool PeerIsSameUser(int fd) {
  struct ucred cred {};
  socklen_t length = sizeof(cred);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.uid == ::getuid();
}

// The benchmark's floor: a bare local-socket echo of one 24-byte request per
// connection, in a process of its own like the client. Like the client's listener it
// takes requests only from this user's processes and keeps the connection until the
// sender ends it (a sender may put more requests on it).
int RunEcho(const char* path) {
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof(address.sun_path) - 1);
  ::unlink(path);
  if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(server, 16) != 0) return 4;
  std::printf("READY\n");
  std::fflush(stdout);
  for (;;) {
    const int client = ::accept(server, nullptr, nullptr);
    if (client < 0) break;
    if (!PeerIsSameUser(client)) {
      ::close(client);
      continue;
    }
    char buffer[24];
    std::size_t got = 0;
    while (got < sizeof(buffer)) {
      const ssize_t n = ::read(client, buffer + got, sizeof(buffer) - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == sizeof(buffer)) (void)!::write(client, buffer, sizeof(buffer));
    while (::read(client, buffer, sizeof(buffer)) > 0) {
    }
    ::close(client);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--echo") == 0) return RunEcho(argv[2]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  qvtest::SkinProgramFolder folders;
  // A class name of its own, so that no other client of a parallel test answers.
  qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, QString::fromUtf8(argv[1]));
  CString error;
  if (!OpenLocalDatabase(&error)) {
    std::printf("FAILED %s\n", error.toUtf8().constData());
    return 4;
  }
  CFileList fileList;
  WindowOpeners openers;
  openers.openNoteWindow = [&fileList](const OPEN_MESSAGE_PARAM& param) {
    std::printf("NOTE %s\n", param.attachPaths.join(",").toUtf8().constData());
    std::fflush(stdout);
    if (param.flags & NOTE_OPEN_SHELL_FILES) RegisterWindowHandle(RegisteredWindow::kNoteFileList, fileList.GetSafeHwnd());
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  CMainWindow window;
  if (!window.CreateMainFrame(CRect(100, 100, 450, 700))) {
    std::printf("FAILED window\n");
    return 4;
  }
  std::printf("READY\n");
  std::fflush(stdout);
  QTimer::singleShot(60000, [] { QCoreApplication::quit(); });  // never outlives a broken test
  // The test ends the client by closing its input.
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&input] {
    char byte = 0;
    if (::read(0, &byte, 1) <= 0) {
      input.setEnabled(false);
      QCoreApplication::quit();
    }
  });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&window] { window.DestroyWindow(); });
  return app.exec();
}
