#include <cstdio>

int main() {
  std::printf("QuorvexDesk: the platform layer and the common core are built.\n");
  std::printf("The client is not runnable yet: it cannot sign in to a server.\n");
  return 0;
}
