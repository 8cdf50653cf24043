// A stand-in for the family's outside programs, copied by the tests under each name
// the client starts. Every start appends its arguments and working folder to
// <QV_FAKE_RECORD_DIR>/<own file name>.args as one JSON line. When the file
// <own file name>.listen names a window (first line), the program stays and opens
// a window that listens under that name, and records in <own file name>.messages
// what reaches it: "READY" once it listens, the number of each message from
// another process, "RESTORED" when it is restored from minimised and "TOPMOST"
// when it is made topmost. WM_CLOSE and the telephony agent's stop message end it,
// unless the second line of the .listen file is "stay".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "platform/window/window_api.h"

namespace {

constexpr UINT kAgentStop = WM_USER + 629;

QString g_recordBase;
bool g_quitting = false;

// The window goes first: a window that refuses WM_CLOSE would hold up the end.
void Quit(CWnd* wnd) {
  g_quitting = true;
  QTimer::singleShot(0, [wnd] {
    wnd->DestroyWindow();
    QCoreApplication::quit();
  });
}

void AppendLine(const QString& suffix, const QByteArray& line) {
  QFile file(g_recordBase + suffix);
  if (!file.open(QIODevice::Append)) return;
  file.write(line + '\n');
}

class FakeWnd : public CWnd {
 public:
  explicit FakeWnd(bool stays) : stays_(stays) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (g_quitting) return CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_CLOSE || message == kAgentStop || (message >= WM_USER + 1059 && message <= WM_USER + 1061)) {
      AppendLine(".messages", QByteArray::number(message));
      if ((message == WM_CLOSE || message == kAgentStop) && !stays_) Quit(this);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  // The requests that change the window's state travel as requests of their own;
  // the program sees only their effect.
  void WatchState() {
    const bool minimised = IsIconic() != FALSE;
    if (wasMinimised_ && !minimised) AppendLine(".messages", "RESTORED");
    wasMinimised_ = minimised;
    const bool topmost = (GetExStyle() & WS_EX_TOPMOST) != 0;
    if (topmost && !wasTopmost_) AppendLine(".messages", "TOPMOST");
    wasTopmost_ = topmost;
  }

 private:
  bool stays_;
  bool wasMinimised_ = true;
  bool wasTopmost_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  g_recordBase = qEnvironmentVariable("QV_FAKE_RECORD_DIR") + "/" + name;

  // The orders are read before the start is recorded: a test that saw this start may
  // write the orders of the next one at once, and this one must not take them.
  QFile listen(g_recordBase + ".listen");
  const bool listens = listen.open(QIODevice::ReadOnly);
  const QStringList lines = listens ? QString::fromUtf8(listen.readAll()).split('\n') : QStringList();

  QJsonArray arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  QJsonObject start{{"args", arguments}, {"cwd", QDir::currentPath()}};
  AppendLine(".args", QJsonDocument(start).toJson(QJsonDocument::Compact));
  if (!listens) return 0;
  const QString windowName = lines.value(0).trimmed();
  FakeWnd wnd(lines.value(1).trimmed() == QLatin1String("stay"));
  if (!wnd.CreateEx(0, windowName, windowName, WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0)) return 4;
  wnd.ShowWindow(SW_SHOWMINIMIZED);
  if (!wnd.AcceptRemoteMessages({WM_CLOSE, kAgentStop, WM_USER + 1059, WM_USER + 1060, WM_USER + 1061})) return 5;
  AppendLine(".messages", "READY");
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&wnd] { wnd.WatchState(); });
  watch.start(20);
  QTimer::singleShot(60000, [&wnd] { Quit(&wnd); });  // never outlives a broken test
  return app.exec();
}
