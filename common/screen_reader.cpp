#include "common/screen_reader.h"

#include <atomic>

#include "common/startup_switches.h"

namespace qv {
namespace {
std::atomic<bool> g_readerAvailable{false};

// No automation object of a screen reader exists on this desktop.
bool CanDriveScreenReader() { return false; }
}  // namespace

void DetectScreenReader() {
  if (Switches().useFocusWnd.load() == 0) return;
  if (CanDriveScreenReader()) g_readerAvailable.store(true);
}

bool ScreenReaderAvailable() { return g_readerAvailable.load(); }

void SpeakText(const CString& text) {
  if (!ScreenReaderAvailable() || text.isEmpty()) return;
  // Nothing to hand the text to: CanDriveScreenReader never succeeds here.
}

}  // namespace qv
