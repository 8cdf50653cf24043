#include "common/site_profile_values.h"

#include "common/user_folders.h"

namespace qv {
CGuardedValue<SiteProfileValues>& SiteProfile() {
  static CGuardedValue<SiteProfileValues> values;
  return values;
}
}  // namespace qv

CString StatusIconName(int status) {
  static const char* const kNames[kStatusCount] = {"icon_status_offline.ico", "icon_status_online.ico",
                                                   "icon_status_away.ico",    "icon_status_other.ico",
                                                   "icon_status_phone.ico",   "icon_status_meeting.ico"};
  return (status >= 0 && status < kStatusCount) ? CString(kNames[status]) : CString();
}

CString PresenceLabelWithIcon(const CString& label, int status, int displayMode) {
  if (displayMode == 1) return GetSkinImagePath(StatusIconName(status)) + "\t" + label;
  if (displayMode == 2) return QStringLiteral("!IMG:%1! ").arg(StatusIconName(status)) + label;
  return label;
}

SiteSettingsWindowValues SettingsWindowSiteValues(const CString& siteCode) {
  SiteSettingsWindowValues v;
  const auto is = [&siteCode](const char* code) { return siteCode == QLatin1String(code); };
  if (is("SITE03")) {
    v.loginModuleStoredPassword = v.resetOnAdvancedPageOnly = v.showsNotifySelect = 1;
    v.showsAlertPosition = 0;
  }
  if (is("SITE03") || is("SITE33") || is("SITE46")) v.siteVariant = 1;
  if (is("SITE11")) v.fileAutoDelete = 1;
  if (is("SITE31")) {
    v.frameWidth = 610;
    v.tabMargin = 10;
  }
  if (is("SITE12")) v.featureMask = 0x1F;
  if (is("SITE23")) v.noQuickMenuSettings = 1;
  if (is("SITE54")) v.featureMask |= 0x20;
  return v;
}
