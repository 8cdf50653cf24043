// Every test program runs inside a Qt application on the offscreen platform, so that
// widgets, fonts and the clipboard behave as in the client without a display.
#include <QApplication>
#include <gtest/gtest.h>

// The sanitizers ask these for their defaults before main runs, so every test program
// carries its options and leak suppressions whoever starts it (ctest, a shell, a debugger).
// They are weak, so a test program with needs of its own defines them again.
extern "C" {
__attribute__((weak, used, visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=0";
}
__attribute__((weak, used, visibility("default"))) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
// intercept_tls_get_addr=0: the runtime's __tls_get_addr hook takes a dynamic TLS block
// that happens to start 16 bytes into a page for an old C library's block with a size
// header in front, records the two words before it as a range, and the leak check at
// exit then dies reading that range ("Tracer caught signal 11", "LeakSanitizer has
// encountered a fatal error") though the test passed and nothing leaked. With a C
// library of 2.25 or later the hook records no other range, so the check loses nothing.
__attribute__((weak, used, visibility("default"))) const char* __lsan_default_options() {
  return "print_suppressions=0:intercept_tls_get_addr=0";
}
// Leaks inside system libraries that the tests cannot free (font and GL caches).
__attribute__((weak, used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libdbus\n"
         "leak:libglib\n"
         "leak:libxkbcommon\n";
}
}

// The programs a test starts (the development server and its subcommands, the peer
// clients, the client program) have no defaults of their own and exit with the same
// leak check: they take the TLS setting above from the environment.
namespace {
void PassTlsHookSettingToChildren() {
  QByteArray options = qgetenv("LSAN_OPTIONS");
  if (options.contains("intercept_tls_get_addr")) return;
  if (!options.isEmpty()) options += ':';
  qputenv("LSAN_OPTIONS", options + "intercept_tls_get_addr=0");
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PassTlsHookSettingToChildren();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
