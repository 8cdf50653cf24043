/*
 * Runs StartAgent in Qt's event loop and calls ExitInstance even when InitInstance returns false,
 * so the exit work still happens.
 */
#include <QApplication>

#include "companions/startagent/startagent_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("StartAgent");
  QApplication::setQuitOnLastWindowClosed(false);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  CStartAgentApp app(arguments);
  if (app.InitInstance()) QApplication::exec();
  return app.ExitInstance();
}
