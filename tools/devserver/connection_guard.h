#pragma once
// No request may end the development server: whatever a connection's service throws
// ends that connection alone, with a line on the error output.
#include <cstdio>
#include <exception>

namespace devserver {

template <typename Serve>
void ServeGuarded(const char* what, Serve&& serve) {
  try {
    serve();
  } catch (const std::exception& e) {
    fprintf(stderr, "devserver: %s ended by an error: %s\n", what, e.what());
  } catch (...) {
    fprintf(stderr, "devserver: %s ended by an error\n", what);
  }
}

}  // namespace devserver
