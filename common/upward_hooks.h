#pragma once
// The services a lower layer calls upward, each declared beside the setter that
// fills it (QV_UPWARD_HOOK at namespace scope of the defining file). The start-up
// (app/startup_services) fills every one; walking this registry is how it, its debug
// log and its test find an empty hook without a hand-kept list.
#include <functional>
#include <vector>

#include "platform/win_types.h"

struct UpwardHook {
  CString name;
  std::function<bool()> installed;  // true while the hook holds a service
};

namespace qv {
// Adds a hook to the registry (through QV_UPWARD_HOOK); always true.
bool DeclareUpwardHook(const char* name, std::function<bool()> installed);
// Every declared hook, ordered by name.
std::vector<UpwardHook> UpwardHooks();
}  // namespace qv

#define QV_UPWARD_HOOK_JOIN2(a, b) a##b
#define QV_UPWARD_HOOK_JOIN(a, b) QV_UPWARD_HOOK_JOIN2(a, b)
#define QV_UPWARD_HOOK(name, installed)                                      \
  [[maybe_unused]] static const bool QV_UPWARD_HOOK_JOIN(qvUpwardHook, __LINE__) = \
      ::qv::DeclareUpwardHook(name, installed)
