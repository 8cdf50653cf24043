#pragma once
// A write killed midway, by fault injection rather than timing: the write runs in a
// child process whose file-size limit is `limit` bytes, so that the kernel kills it
// (SIGXFSZ) at the first write that would pass the limit, wherever that falls.
#include <functional>

namespace qvtest {

enum class KilledWriteEnd { Finished, Killed, Other };

// Runs write in a child allowed to write files of at most limit bytes.
KilledWriteEnd RunWriteKilledPast(long long limit, const std::function<void()>& write);

}  // namespace qvtest
