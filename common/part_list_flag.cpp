#include "common/part_list_flag.h"

#include <atomic>

namespace {
std::atomic<int> flag{0};
}  // namespace

namespace qv {
void SetPartListFlag(int value) { flag.store(value); }
int PartListFlag() { return flag.load(); }
}  // namespace qv
