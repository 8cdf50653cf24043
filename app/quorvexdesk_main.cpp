#include <cstdio>

#include "app/startup_services.h"

int main() {
  // Every upward service is in place before any layer can call one.
  InstallStartupServices();
  ReportEmptyStartupServices();
  std::printf("QuorvexDesk: built the platform layer, the common helpers, the encrypted local\n"
              "database and the server connection with its sign-in exchange.\n");
  std::printf("The client is not runnable yet: it has no login window or main window.\n");
  return 0;
}
