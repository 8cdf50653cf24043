#pragma once
// Speech for blind users. On the other platform the client drove an installed
// screen reader's automation object; the desktop here has no such object for a
// program to call (its screen readers follow the widgets' accessible names), so
// DetectScreenReader finds none and SpeakText says nothing. The calls stay so the
// places that speak keep their one line each.
#include <QString>
#include <utility>

#include "platform/win_types.h"

namespace qv {

// Run by the main window while it is created, only when Client.ini [CLIENT]
// USE_FOCUS_WND is "Y"; sets the availability flag when a reader can be driven.
void DetectScreenReader();
bool ScreenReaderAvailable();
// Speaks the text when a reader is available; silent otherwise.
void SpeakText(const CString& text);

// printf-style formatting, then SpeakText.
template <typename... Args>
void SpeakFormat(const char* format, Args&&... args) {
  if (!ScreenReaderAvailable()) return;
  SpeakText(QString::asprintf(format, std::forward<Args>(args)...));
}

}  // namespace qv
