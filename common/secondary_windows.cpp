#include "common/secondary_windows.h"

#include <array>
#include <mutex>

namespace {

std::mutex& CreatorLock() {
  static std::mutex lock;
  return lock;
}

std::array<SecondaryWindowCreator, static_cast<std::size_t>(SecondaryWindow::kCount)>& Creators() {
  static auto* creators = new std::array<SecondaryWindowCreator, static_cast<std::size_t>(SecondaryWindow::kCount)>();
  return *creators;
}

SecondaryWindowCreator CreatorOf(SecondaryWindow which) {
  std::lock_guard<std::mutex> hold(CreatorLock());
  return Creators()[static_cast<std::size_t>(which)];
}

}  // namespace

void SetSecondaryWindowCreator(SecondaryWindow which, SecondaryWindowCreator creator) {
  std::lock_guard<std::mutex> hold(CreatorLock());
  Creators()[static_cast<std::size_t>(which)] = std::move(creator);
}

bool HasSecondaryWindowCreator(SecondaryWindow which) { return static_cast<bool>(CreatorOf(which)); }

CWnd* CreateSecondaryWindow(SecondaryWindow which, const SecondaryWindowRequest& request) {
  const SecondaryWindowCreator creator = CreatorOf(which);
  return creator ? creator(request) : nullptr;
}
