// One source, four programs: the build names the forwarder (QV_FORWARDER_APP).
#include <QApplication>

#include "companions/forwarders/forwarder_app.h"

#ifndef QV_FORWARDER_APP
#error "the build names the forwarder's application class"
#endif

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  QV_FORWARDER_APP app(arguments);
  app.InitInstance();
  return 0;
}
