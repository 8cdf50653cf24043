#include "net/record_toast_closers.h"

#include "common/guarded_value.h"
#include "common/upward_hooks.h"

namespace {

qv::CGuardedValue<RecordToastClosers>& Closers() {
  static qv::CGuardedValue<RecordToastClosers> closers;
  return closers;
}

}  // namespace

void SetRecordToastClosers(RecordToastClosers closers) { Closers().Set(std::move(closers)); }
RecordToastClosers GetRecordToastClosers() { return Closers().Get(); }

QV_UPWARD_HOOK("RecordToastClosers", [] {
  const RecordToastClosers closers = GetRecordToastClosers();
  return closers.closeFirst && closers.closeAll;
});
