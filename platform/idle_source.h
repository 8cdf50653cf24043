#pragma once
// Where the user's idle time comes from: the X11 screen-saver extension of the
// display when the display has it (the desktop's own measure, over every program),
// else the last keyboard or mouse input the client's own windows saw. The libraries
// of the extension are looked up at run time, so a machine without them still runs.
#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

class IIdleSource {
 public:
  virtual ~IIdleSource() = default;
  // Milliseconds since the last input.
  virtual std::uint32_t IdleMilliseconds() = 0;
};

// Idle time as the difference of two readings of one millisecond clock: now and the
// last input. The difference is taken unsigned, so a clock that wrapped between the
// two still gives the true idle time.
class TickIdleSource : public IIdleSource {
 public:
  using Clock = std::function<std::uint32_t()>;
  TickIdleSource(Clock now, Clock lastInput) : now_(std::move(now)), lastInput_(std::move(lastInput)) {}
  std::uint32_t IdleMilliseconds() override { return now_() - lastInput_(); }

 private:
  Clock now_;
  Clock lastInput_;
};

// The screen-saver extension of $DISPLAY; null when there is no display, no library
// or no extension.
std::unique_ptr<IIdleSource> OpenScreenSaverIdleSource();
// The last input of the client's windows (GetLastInputInfo of the window layer).
std::unique_ptr<IIdleSource> OpenLastInputIdleSource();

// Tests replace the choice: the factory's answer (may be null) is the source.
using IdleSourceFactory = std::function<std::unique_ptr<IIdleSource>()>;
void SetIdleSourceFactory(IdleSourceFactory factory);
// The factory's answer when one is set; else the extension, else the last input.
std::unique_ptr<IIdleSource> OpenIdleSource();

}  // namespace qv
