#include "net/user_list_rebuild.h"

#include <atomic>

namespace {
std::atomic<bool> g_rebuilding{false};
}  // namespace

bool IsUserListRebuilding() { return g_rebuilding.load(); }
void SetUserListRebuilding(bool rebuilding) { g_rebuilding.store(rebuilding); }
