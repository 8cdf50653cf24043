#include "app/font_warm_up.h"

#include "platform/draw/font_map.h"

// The substitutions are installed once per process; whoever comes first does it and the
// other waits for it to finish.
FontWarmUp::FontWarmUp() : thread_([] { qv::InstallFaceSubstitutions(); }) {}

FontWarmUp::~FontWarmUp() {
  if (thread_.joinable()) thread_.join();
}
