#include "common/site_code.h"

#include "common/guarded_value.h"
#include "common/settings_reader.h"

namespace {

struct SiteValues {
  CString code;
  bool site11Edition = false;
  SiteDownloadNames downloadNames;
  bool rememberedPasswordMode = false;
};

qv::CGuardedValue<SiteValues>& Site() {
  static qv::CGuardedValue<SiteValues> values;
  return values;
}

}  // namespace

CString GetSiteCode() { return Site().Get(&SiteValues::code); }
void SetSiteCode(const CString& code) { Site().Set(&SiteValues::code, code); }
void LoadSiteCode() { SetSiteCode(ReadSetting("MAINVIEW", "CUSTOMSKIN", "Client.ini", CString())); }
bool IsSite(const char* code) { return GetSiteCode() == QLatin1String(code); }

bool IsSite11Edition() { return Site().Get(&SiteValues::site11Edition); }
void SetSite11Edition(bool on) { Site().Set(&SiteValues::site11Edition, on); }

SiteDownloadNames GetSiteDownloadNames() { return Site().Get(&SiteValues::downloadNames); }
void SetSiteDownloadNames(const SiteDownloadNames& names) { Site().Set(&SiteValues::downloadNames, names); }

bool IsRememberedPasswordMode() { return Site().Get(&SiteValues::rememberedPasswordMode); }
void SetRememberedPasswordMode(bool on) { Site().Set(&SiteValues::rememberedPasswordMode, on); }
