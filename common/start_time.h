#pragma once
// The moment the program started, in seconds since 1970: taken once, when the
// program is loaded, and the same for every caller after that.
#include <cstdint>

std::int64_t GetStartTime();
