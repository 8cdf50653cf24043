#include "common/paste_refused.h"

namespace qv {

std::atomic<bool>& PasteRefused() {
  static std::atomic<bool> refused{false};
  return refused;
}

}  // namespace qv
