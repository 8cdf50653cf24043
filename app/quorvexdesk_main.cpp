#include <cstdio>

int main() {
  std::printf("QuorvexDesk: built the platform layer, the common helpers, the encrypted local\n"
              "database and the server connection with its sign-in exchange.\n");
  std::printf("The client is not runnable yet: it has no login window or main window.\n");
  return 0;
}
