#include "common/site_code.h"

#include <mutex>

#include "common/settings_reader.h"

namespace {

struct SiteValues {
  std::mutex lock;
  CString code;
  bool site11Edition = false;
  SiteDownloadNames downloadNames;
  bool rememberedPasswordMode = false;
};

SiteValues& Site() {
  static SiteValues values;
  return values;
}

template <typename T>
T Get(T SiteValues::*field) {
  SiteValues& s = Site();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.*field;
}

template <typename T>
void Set(T SiteValues::*field, const T& value) {
  SiteValues& s = Site();
  std::lock_guard<std::mutex> guard(s.lock);
  s.*field = value;
}

}  // namespace

CString GetSiteCode() { return Get(&SiteValues::code); }
void SetSiteCode(const CString& code) { Set(&SiteValues::code, code); }
void LoadSiteCode() { SetSiteCode(ReadSetting("MAINVIEW", "CUSTOMSKIN", "Client.ini", CString())); }

bool IsSite11Edition() { return Get(&SiteValues::site11Edition); }
void SetSite11Edition(bool on) { Set(&SiteValues::site11Edition, on); }

SiteDownloadNames GetSiteDownloadNames() { return Get(&SiteValues::downloadNames); }
void SetSiteDownloadNames(const SiteDownloadNames& names) { Set(&SiteValues::downloadNames, names); }

bool IsRememberedPasswordMode() { return Get(&SiteValues::rememberedPasswordMode); }
void SetRememberedPasswordMode(bool on) { Set(&SiteValues::rememberedPasswordMode, on); }
