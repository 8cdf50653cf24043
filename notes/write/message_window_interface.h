#pragma once
// The note-window frame as the rest of the client sees it, whatever its generation:
// it opens from the open record and tells its view's mode.
#include <cstdint>

#include "common/window_openers.h"
#include "ui/skin/skin_frame_wnd.h"

class CMessageWindowInterface : public CUSkinFrameWnd {
 public:
  static constexpr int kWindowKind = 5;
  virtual BOOL OpenMessage(const RECT& rect, const OPEN_MESSAGE_PARAM& request) = 0;
  virtual std::int16_t GetViewMode() const = 0;
};
