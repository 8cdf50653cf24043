/*
 * Keeps one atomic flag, false at start, that threads share without a lock.
 */
#include "common/app_exit_flag.h"

#include <atomic>

namespace {
std::atomic<bool> exiting{false};
}  // namespace

namespace qv {
void SetAppExiting(bool value) { exiting.store(value); }
bool IsAppExiting() { return exiting.load(); }
}  // namespace qv
