#include "net/record_toast_closers.h"

#include <mutex>

#include "common/upward_hooks.h"

namespace {

std::mutex g_closersLock;
RecordToastClosers g_closers;

bool HasRecordToastClosers() {
  const RecordToastClosers closers = GetRecordToastClosers();
  return closers.closeFirst && closers.closeAll;
}

}  // namespace

void SetRecordToastClosers(RecordToastClosers closers) {
  std::lock_guard<std::mutex> hold(g_closersLock);
  g_closers = std::move(closers);
}

RecordToastClosers GetRecordToastClosers() {
  std::lock_guard<std::mutex> hold(g_closersLock);
  return g_closers;
}

QV_UPWARD_HOOK("RecordToastClosers", HasRecordToastClosers);
