#include "common/group_name_asker.h"

#include <mutex>

#include "common/upward_hooks.h"

namespace {
std::mutex g_lock;
GroupNameAsker g_asker;
}  // namespace

void InstallGroupNameAsker(GroupNameAsker asker) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_asker = std::move(asker);
}

bool IsGroupNameAskerInstalled() {
  std::lock_guard<std::mutex> hold(g_lock);
  return static_cast<bool>(g_asker);
}

QV_UPWARD_HOOK("GroupNameAsker", IsGroupNameAskerInstalled);

bool AskGroupName(const GroupNameQuestion& question, CString& name) {
  GroupNameAsker asker;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    asker = g_asker;
  }
  return asker && asker(question, name);
}
