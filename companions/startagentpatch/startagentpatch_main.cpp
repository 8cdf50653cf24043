#include <QCoreApplication>

#include "companions/startagentpatch/startagentpatch_app.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("StartAgentPatch");
  CStartAgentPatchApp app;
  if (app.InitInstance()) QCoreApplication::exec();
  return app.ExitInstance();
}
