#pragma once
// What the settings window's host asks of each of its five pages: the host builds
// them, creates them as its hidden children (white, layout values 0 and 0) when it
// opens, moves them into the page area, shows one at a time and calls every page's
// Apply on OK. Apply writes what the page shows and returns 0 (nothing needs a
// restart), 1 (something takes effect after a restart) or 2 (the input was refused;
// the page has said why). A page that needs more room posts UM_ENSURE_FRAME_SIZE to
// the settings frame, the parent of its parent.
#include <functional>
#include <memory>

#include "settings/settings_window_messages.h"
#include "ui/skin/skin_view.h"

// The second generation's pages are laid out for the page of its 400-pixel window,
// boxes at fixed places among them; where a page asks the frame to grow (its tab row,
// its longer labels), the others keep that layout.
inline constexpr int kSecondGenerationPageWidth = 398;

inline constexpr int kApplyNoRestart = 0;
inline constexpr int kApplyRestart = 1;
inline constexpr int kApplyRefused = 2;

class CSettingsPage : public CUSkinView {
 public:
  virtual int Apply() { return kApplyNoRestart; }

 protected:
  // Asks the settings frame to be at least `extent` wide (direction 0) or high (1).
  void AskFrameToGrow(int direction, int extent) {
    CWnd* host = GetParent();
    CWnd* frame = host != nullptr ? host->GetParent() : nullptr;
    if (frame != nullptr && frame->GetSafeHwnd() != 0)
      frame->PostMessage(UM_ENSURE_FRAME_SIZE, static_cast<WPARAM>(direction), extent);
  }
};

// The page of a number (1-5) and generation: the General, Message, Notify, Menu and
// Advanced pages.
std::unique_ptr<CSettingsPage> MakeSettingsPage(int page, int generation);

// Tests put pages of their own in place of the made ones (null restores the made ones).
using SettingsPageMaker = std::function<std::unique_ptr<CSettingsPage>(int page, int generation)>;
void SetSettingsPageMakerForTests(SettingsPageMaker maker);
