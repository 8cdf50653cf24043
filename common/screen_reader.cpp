#include "common/screen_reader.h"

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

void SpeakText(const CString& text) {
  if (!ScreenReaderAvailable() || text.isEmpty()) return;
  const QString program = SpeechProgram();
  if (program.isEmpty()) return;  // removed since the main window looked
  // "--" ends the options, so a text that starts with "-" is spoken, not parsed.
  StartProgram(program, {QStringLiteral("--"), text});
}

}  // namespace qv
