#include "common/user_directory.h"

#include "common/upward_hooks.h"

#include "common/guarded_value.h"

namespace {
qv::CGuardedValue<DirectoryUserLookup> g_lookup;
}  // namespace

void SetDirectoryUserLookup(DirectoryUserLookup lookup) { g_lookup.Set(std::move(lookup)); }
bool HasDirectoryUserLookup() { return static_cast<bool>(g_lookup.Get()); }

std::optional<DirectoryUser> FindDirectoryUser(const CString& userId) {
  const DirectoryUserLookup lookup = g_lookup.Get();
  return lookup ? lookup(userId) : std::nullopt;
}

CString GetDirectoryUserName(const CString& userId, const CString& fallback) {
  const std::optional<DirectoryUser> user = FindDirectoryUser(userId);
  if (!user) return fallback;
  return user->info.section('#', 0, 0);
}

QV_UPWARD_HOOK("DirectoryUserLookup", HasDirectoryUserLookup);
