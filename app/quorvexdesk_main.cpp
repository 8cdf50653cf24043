#include <QApplication>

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

}  // namespace

int main(int argc, char** argv) {
  qv::SetUpHeapForFewThreads();
  QApplication application(argc, argv);
  QApplication::setApplicationName("QuorvexDesk");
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
