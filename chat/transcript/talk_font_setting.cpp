/*
 * Keeps the talk font as five separate settings and turns a record of it into the text form of a
 * font tag, so that one tag parser makes the drawing font.
 */
#include "chat/transcript/talk_font_setting.h"

#include "common/tag_fonts.h"
#include "storage/db_emulator.h"

bool ReadTalkFontSetting(CDBEmulator& store, TALK_FONT_DATA& font) {
  const CString face = store.GetConfigValue("TALK_FONT_FACE").trimmed();
  if (face.isEmpty()) return false;
  font.face = face;
  // A missing or unreadable number converts to 0, so such a size later selects the default font.
  font.size = store.GetConfigValue("TALK_FONT_SIZE").trimmed().toFloat();
  font.colour = static_cast<COLORREF>(store.GetConfigValue("TALK_FONT_COLOR").trimmed().toULongLong());
  font.italic = store.GetConfigValue("TALK_FONT_ITALIC").trimmed().toInt();
  font.bold = store.GetConfigValue("TALK_FONT_BOLD").trimmed().toInt();
  return true;
}

void StoreTalkFontSetting(CDBEmulator& store, const TALK_FONT_DATA& font) {
  store.SetConfigValue("TALK_FONT_FACE", font.face);
  store.SetConfigValue("TALK_FONT_COLOR", QString::number(static_cast<qulonglong>(font.colour)));
  store.SetConfigValue("TALK_FONT_ITALIC", QString::number(font.italic));
  store.SetConfigValue("TALK_FONT_BOLD", QString::number(font.bold));
  store.SetConfigValue("TALK_FONT_SIZE", QString::asprintf("%f", static_cast<double>(font.size)));
}

// Size 1.5, colour 255, not italic and bold give "1.500000&255&0&1&" with the face after it.
CString TalkFontAttributes(const TALK_FONT_DATA& font) {
  return QString::asprintf("%f&%lu&%d&%d&", static_cast<double>(font.size), static_cast<unsigned long>(font.colour),
                           font.italic, font.bold) +
         font.face;
}

CUFont* TalkFontOf(const TALK_FONT_DATA& font, CUFont* defaultFont) {
  // Written as a negation so that a NaN, which fails the comparison, takes the default font along
  // with 0 and negative sizes.
  if (!(font.size > 0)) return defaultFont;
  return GetFontFromTag(TalkFontAttributes(font), defaultFont);
}
