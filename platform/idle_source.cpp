/*
 * Measures how long the user has been idle, choosing a source when asked to open one. A factory
 * that has been set decides alone; otherwise the screen-saver source is tried, and the last-input
 * clock stands in when it cannot be opened. The screen-saver source loads its libraries and makes
 * a trial query in Open, which must succeed before IdleMilliseconds is called.
 */
#include "platform/idle_source.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "platform/window/keyboard_hook.h"

namespace qv {
namespace {

// The few X11 declarations the query needs, so that no X11 header is required.
struct XScreenSaverInfoRecord {
  // The library writes into this record, so field order and types must match its own structure.
  unsigned long window;
  int state;
  int kind;
  unsigned long tilOrSince;
  unsigned long idle;
  unsigned long eventMask;
};
using OpenDisplayFn = void* (*)(const char*);
using CloseDisplayFn = int (*)(void*);
using DefaultRootFn = unsigned long (*)(void*);
using FreeFn = int (*)(void*);
using QueryExtensionFn = int (*)(void*, int*, int*);
using AllocInfoFn = XScreenSaverInfoRecord* (*)();
using QueryInfoFn = int (*)(void*, unsigned long, XScreenSaverInfoRecord*);

class ScreenSaverSource : public IIdleSource {
 public:
  // Also runs after an Open that stopped halfway, hence the null checks. The record and display go
  // first, because the functions that release them live in the libraries closed after them.
  ~ScreenSaverSource() override {
    if (info_ != nullptr && free_ != nullptr) free_(info_);
    if (display_ != nullptr && closeDisplay_ != nullptr) closeDisplay_(display_);
    if (xss_ != nullptr) dlclose(xss_);
    if (x11_ != nullptr) dlclose(x11_);
  }

  bool Open() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    xss_ = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
    if (x11_ == nullptr || xss_ == nullptr) return false;
    auto openDisplay = reinterpret_cast<OpenDisplayFn>(dlsym(x11_, "XOpenDisplay"));
    closeDisplay_ = reinterpret_cast<CloseDisplayFn>(dlsym(x11_, "XCloseDisplay"));
    defaultRoot_ = reinterpret_cast<DefaultRootFn>(dlsym(x11_, "XDefaultRootWindow"));
    free_ = reinterpret_cast<FreeFn>(dlsym(x11_, "XFree"));
    auto queryExtension = reinterpret_cast<QueryExtensionFn>(dlsym(xss_, "XScreenSaverQueryExtension"));
    auto allocInfo = reinterpret_cast<AllocInfoFn>(dlsym(xss_, "XScreenSaverAllocInfo"));
    queryInfo_ = reinterpret_cast<QueryInfoFn>(dlsym(xss_, "XScreenSaverQueryInfo"));
    if (!openDisplay || !closeDisplay_ || !defaultRoot_ || !free_ || !queryExtension || !allocInfo || !queryInfo_)
      return false;
    display_ = openDisplay(name);
    if (display_ == nullptr) return false;
    int event = 0;
    int error = 0;
    if (queryExtension(display_, &event, &error) == 0) return false;
    info_ = allocInfo();
    if (info_ == nullptr) return false;
    // A trial query, so a display that refuses it is turned down here and the caller can fall
    // back.
    return queryInfo_(display_, defaultRoot_(display_), info_) != 0;
  }

  std::uint32_t IdleMilliseconds() override {
    // The display connection and the one info_ record are shared by all callers, so queries take
    // turns.
    std::lock_guard<std::mutex> lock(mutex_);
    // A failed query reads as no idle time, as if the user were active.
    if (queryInfo_(display_, defaultRoot_(display_), info_) == 0) return 0;
    return static_cast<std::uint32_t>(info_->idle);
  }

 private:
  std::mutex mutex_;
  void* x11_ = nullptr;
  void* xss_ = nullptr;
  void* display_ = nullptr;
  XScreenSaverInfoRecord* info_ = nullptr;
  CloseDisplayFn closeDisplay_ = nullptr;
  DefaultRootFn defaultRoot_ = nullptr;
  FreeFn free_ = nullptr;
  QueryInfoFn queryInfo_ = nullptr;
};

std::mutex g_factoryMutex;
IdleSourceFactory& Factory() {
  // Never destroyed, so it can still be used while other statics are being torn down.
  static auto* factory = new IdleSourceFactory();
  return *factory;
}

}  // namespace

std::unique_ptr<IIdleSource> OpenScreenSaverIdleSource() {
  auto source = std::make_unique<ScreenSaverSource>();
  if (!source->Open()) return nullptr;
  return source;
}

std::unique_ptr<IIdleSource> OpenLastInputIdleSource() {
  // Both readings are cut to 32 bits alike, so the difference survives a wrap: now 5 and last
  // input 0xFFFFFFFB give 10.
  return std::make_unique<TickIdleSource>([] { return static_cast<std::uint32_t>(InputClockNow()); },
                                          [] {
                                            LASTINPUTINFO info;
                                            GetLastInputInfo(&info);
                                            return static_cast<std::uint32_t>(info.dwTime);
                                          });
}

void SetIdleSourceFactory(IdleSourceFactory factory) {
  std::lock_guard<std::mutex> lock(g_factoryMutex);
  Factory() = std::move(factory);
}

std::unique_ptr<IIdleSource> OpenIdleSource() {
  {
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    // The factory runs with the lock held, so it must not call SetIdleSourceFactory or
    // OpenIdleSource itself.
    if (Factory()) return Factory()();
  }
  if (auto source = OpenScreenSaverIdleSource()) return source;
  return OpenLastInputIdleSource();
}

}  // namespace qv
