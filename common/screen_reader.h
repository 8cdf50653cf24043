#pragma once
// Speech for blind users through the desktop's speech service: the status texts the
// client speaks (a login result, the focused list item, a new message) go to
// speech-dispatcher's `spd-say`. The reader counts as available when Client.ini
// [CLIENT] USE_FOCUS_WND is "Y" and `spd-say` is installed (on the PATH) when the
// main window is created; without it nothing is spoken and nothing is reported.
#include <QString>
#include <functional>
#include <utility>

#include "platform/win_types.h"

namespace qv {

// Run by the main window while it is created; sets the availability flag (never
// cleared afterwards) when the switch is on and the speech program is there.
void DetectScreenReader();
bool ScreenReaderAvailable();
// Speaks the text when a reader is available; silent otherwise. Any thread.
void SpeakText(const CString& text);
// A speech service in place of the desktop's (empty: the desktop's again); set on the
// user-interface thread before any speech.
void SetSpeechService(std::function<void(const CString& text)> speak);

// printf-style formatting, then SpeakText.
template <typename... Args>
void SpeakFormat(const char* format, Args&&... args) {
  if (!ScreenReaderAvailable()) return;
  SpeakText(QString::asprintf(format, std::forward<Args>(args)...));
}

}  // namespace qv
