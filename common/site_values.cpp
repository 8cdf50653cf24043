#include "common/site_values.h"

#include "common/settings_reader.h"
#include "platform/draw/font_map.h"

namespace qv {

CGuardedValue<SiteEditionValues>& SiteValues() {
  static CGuardedValue<SiteEditionValues> values;
  // An empty face name anywhere in the drawing layer means the skin's default face.
  static const bool faceSourceInstalled = [] {
    SetDefaultFaceSource([] { return values.Get(&SiteEditionValues::defaultFontFace); });
    return true;
  }();
  (void)faceSourceInstalled;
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
