#include "common/start_time.h"

#include <ctime>

namespace {

// Initialised with the program's static data, before main runs.
const std::int64_t kStartTime = static_cast<std::int64_t>(std::time(nullptr));

}  // namespace

std::int64_t GetStartTime() { return kStartTime; }
