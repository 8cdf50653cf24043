/*
 * Runs LinkOpener once on its arguments without the program name and returns 0 whatever came of
 * it.
 */
#include <QCoreApplication>

#include "companions/linkopener/linkopener_app.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("LinkOpener");
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  CLinkOpenerApp app(arguments);
  app.InitInstance();
  return 0;
}
