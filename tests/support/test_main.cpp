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
__attribute__((weak, used, visibility("default"))) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
// Leaks inside system libraries that the tests cannot free (font and GL caches).
__attribute__((weak, used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libdbus\n"
         "leak:libglib\n"
         "leak:libxkbcommon\n";
}
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
