#include "common/site_values.h"

#include "common/settings_reader.h"

namespace qv {

CGuardedValue<SiteEditionValues>& SiteValues() {
  static CGuardedValue<SiteEditionValues> values;
  return values;
}

}  // namespace qv

void LoadUserFontSettings() {
  const CString face = ReadIniCached("BASE", "FONT", "Setting.ini", CString());
  const CString size = ReadIniCached("BASE", "FONT_SIZE", "Setting.ini", CString());
  qv::SiteValues().With([&](SiteEditionValues& v) {
    if (!face.isEmpty()) v.defaultFontFace = face;
    if (!size.isEmpty()) v.fontScale = size.trimmed().toFloat() / 10.0f;
  });
}
