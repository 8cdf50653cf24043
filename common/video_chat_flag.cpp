#include "common/video_chat_flag.h"

#include <atomic>

namespace {
std::atomic<int> flag{0};
}  // namespace

namespace qv {
void SetVideoChatFlag(int value) { flag.store(value); }
int VideoChatFlag() { return flag.load(); }
}  // namespace qv
