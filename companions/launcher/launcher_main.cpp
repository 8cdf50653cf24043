/*
 * Runs Launcher once on its arguments without the program name and returns 0 whatever came of it.
 */
#include <QCoreApplication>

#include "companions/launcher/launcher_app.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("Launcher");
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  CQuorvexRunnerApp app(arguments);
  app.InitInstance();
  return 0;
}
