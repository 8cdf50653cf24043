#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/qt_translation.h"
#include "app/quorvexdesk_app.h"
#include "app/startup_services.h"
#include "platform/heap_release.h"

namespace {

// The command line as the client reads it: everything after the program path.
CString RawCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments.join(' ');
}

QtMessageHandler g_qtMessages = nullptr;

// Qt ends the process with abort() when it cannot open the window system (a display not
// yet accepting connections, or gone, or no platform plugin): to the user and to crash
// reporting a crash, with a core dump, though nothing of the client has run. While the
// application object is being made, such an end says why and exits with status 1.
void EndStartWithoutWindowSystem(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  g_qtMessages(type, context, text);
  if (type != QtFatalMsg) return;
  std::fputs("QuorvexDesk: the window system could not be opened; the client did not start\n", stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  qv::SetUpHeapForFewThreads();
  g_qtMessages = qInstallMessageHandler(EndStartWithoutWindowSystem);
  QApplication application(argc, argv);
  qInstallMessageHandler(g_qtMessages);
  QApplication::setApplicationName("QuorvexDesk");
  InstallQtTranslation(application);
  // The main window hidden to the tray is no reason to end.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every upward service is in place before any layer can call one; what is missing
  // or a stand-in is logged once the log's switch is read (InitInstance).
  InstallStartupServices();
  CQuorvexDeskApp app;
  app.SetCommandLine(RawCommandLine(argc, argv));
  if (!app.InitInstance()) return app.ExitInstance();
  QApplication::exec();
  return app.ExitInstance();
}
