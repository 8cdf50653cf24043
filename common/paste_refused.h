#pragma once
// The paste-refused flag: a rich edit clears it before every paste and asks its
// parent about pictures; a note view whose recipients may not receive files sets
// it, and the paste then inserts nothing.
#include <atomic>

namespace qv {
std::atomic<bool>& PasteRefused();
}  // namespace qv
