#include "common/screen_reader.h"

#include <functional>

#include <QStandardPaths>
#include <atomic>

#include "common/startup_switches.h"
#include "platform/process.h"

namespace qv {
namespace {

std::atomic<bool> g_readerAvailable{false};

QString SpeechProgram() { return QStandardPaths::findExecutable(QStringLiteral("spd-say")); }

}  // namespace

void DetectScreenReader() {
  if (Switches().useFocusWnd.load() == 0) return;
  if (!SpeechProgram().isEmpty()) g_readerAvailable.store(true);
}

bool ScreenReaderAvailable() { return g_readerAvailable.load(); }

namespace {
std::function<void(const CString&)>& SpeechOverride() {
  static std::function<void(const CString&)> speech;
  return speech;
}
}  // namespace

void SetSpeechService(std::function<void(const CString& text)> speak) { SpeechOverride() = std::move(speak); }

void SpeakText(const CString& text) {
  if (SpeechOverride()) {
    SpeechOverride()(text);
    return;
  }
  if (!ScreenReaderAvailable() || text.isEmpty()) return;
  const QString program = SpeechProgram();
  if (program.isEmpty()) return;  // removed since the main window looked
  // "--" ends the options, so a text that starts with "-" is spoken, not parsed.
  StartProgram(program, {QStringLiteral("--"), text});
}

}  // namespace qv
