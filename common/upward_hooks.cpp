#include "common/upward_hooks.h"

#include <algorithm>
#include <mutex>

namespace {

struct Registry {
  std::mutex lock;
  std::vector<UpwardHook> hooks;
};

// Built on first use: declarations run during static initialisation, in any order.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

namespace qv {

bool DeclareUpwardHook(const char* name, std::function<bool()> installed) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.hooks.push_back({CString(name), std::move(installed)});
  return true;
}

std::vector<UpwardHook> UpwardHooks() {
  Registry& registry = TheRegistry();
  std::vector<UpwardHook> hooks;
  {
    std::lock_guard<std::mutex> hold(registry.lock);
    hooks = registry.hooks;
  }
  std::sort(hooks.begin(), hooks.end(), [](const UpwardHook& a, const UpwardHook& b) { return a.name < b.name; });
  return hooks;
}

}  // namespace qv
