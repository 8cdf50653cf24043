#include "common/web_link_values.h"

#include <mutex>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/startup_switches.h"

namespace {

struct Values {
  std::mutex lock;
  CString serverAddress;
  CurrentCallValues call;
  CString browserProgram;
};

Values& Shared() {
  static Values values;
  return values;
}

}  // namespace

void SetServerAddress(const CString& address) {
  std::lock_guard<std::mutex> hold(Shared().lock);
  Shared().serverAddress = address;
}

CString GetServerAddress() {
  std::lock_guard<std::mutex> hold(Shared().lock);
  return Shared().serverAddress;
}

void SetCurrentCallValues(const CurrentCallValues& values) {
  std::lock_guard<std::mutex> hold(Shared().lock);
  Shared().call = values;
}

CurrentCallValues GetCurrentCallValues() {
  std::lock_guard<std::mutex> hold(Shared().lock);
  return Shared().call;
}

// The one telephony switch the CONFIG handler stores, which the trees and lists read.
void SetUcSwitch(bool on) { Switches().useUc.store(on ? 1 : 0); }

bool IsUcSwitchOn() { return Switches().useUc.load() != 0; }

void SetSiteBrowserProgram(const CString& program) {
  std::lock_guard<std::mutex> hold(Shared().lock);
  Shared().browserProgram = program;
}

CString GetSiteBrowserProgram() {
  std::lock_guard<std::mutex> hold(Shared().lock);
  return Shared().browserProgram;
}

CString GetApplicationName() {
  const CString fallback = IsSite11Edition() ? CString("Zelmora") : CString("Quorvex7");
  return ReadInstalledClientIni("CLIENT", "APP_NAME", fallback);
}
