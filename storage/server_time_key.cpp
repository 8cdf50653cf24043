#include "storage/server_time_key.h"

#include "common/time_key.h"

CString ServerTimeKey(int length) { return MakeTimeKey(length); }

CString ServerTimeKeyDaysAgo(int days, int length) {
  return MakeTimeKeyWithOffset(-static_cast<std::int64_t>(days) * 24 * 60 * 60, length);
}
