/*
 * Chooses the font for a transcript line: the stored talk font under the site's switch, else the
 * font in the line's tag, else the default face. LoadTalkFont fills the cached font and colour,
 * and has to run again before a changed setting shows.
 */
#include "chat/transcript/talk_fonts.h"

#include "chat/transcript/talk_font_setting.h"
#include "common/message_markup.h"
#include "common/site_values.h"
#include "common/tag_fonts.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const CString kTalkFontDefaultFace = QStringLiteral(u"맑은 고딕");

CUFont* DefaultFaceFont(int height, int weight) {
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  return GETSINGLE(CGdiMgr).GetFont(-height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 32, face);
}

}  // namespace

void TalkFonts::LoadTalkFont() {
  TALK_FONT_DATA font;
  if (!ReadTalkFontSetting(CDBEmulator::GetInstance(), font)) {
    font.face = kTalkFontDefaultFace;
    // Size 0 makes TalkFontOf hand back defaultSize, built below in this face.
    font.size = 0;
  }
  talkColour_ = font.colour;
  CUFont* defaultSize = GETSINGLE(CGdiMgr).GetFont(-kDefaultSize, 0, 0, 0, font.bold != 0 ? 700 : 400,
                                                   font.italic != 0 ? 1 : 0, 0, 0, 1, 0, 0, 0, 32, font.face);
  talkFont_ = TalkFontOf(font, defaultSize);
}

CUFont* TalkFonts::Regular() const { return DefaultFaceFont(15, 400); }
CUFont* TalkFonts::Bold() const { return DefaultFaceFont(15, 700); }
CUFont* TalkFonts::FileDetail() const { return DefaultFaceFont(14, 400); }

CUFont* TalkFonts::ForLine(const CString& text) const {
  const SiteTalkValues talk = qv::SiteValues().Get(&SiteEditionValues::talk);
  // The switch outranks a line's own tag; until LoadTalkFont has run the pointer is null and the
  // regular font stands in.
  if (talk.useTalkFont) return talkFont_ != nullptr ? talkFont_ : Regular();
  // Only a tag at the very start, in capitals, counts.
  if (!text.startsWith(QLatin1String("<FONT"))) return Regular();
  const CString attributes = GetFontTagAttributes(text);
  return talk.compactTalkLayout ? GetFontFromTag5(attributes, Regular()) : GetFontFromTag(attributes, Regular());
}
