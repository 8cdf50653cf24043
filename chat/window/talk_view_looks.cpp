/*
 * Fills a chat view's looks from the stored font setting, the room's skin path and the edition's
 * values. LoadFont writes its result back through StoreFont, so a default worked out once becomes
 * the stored setting. ResolveBackground replaces colours, picture path and mode together, then
 * lays the SITE11 colours over them.
 */
#include "chat/window/talk_view_looks.h"

#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

int TalkViewLooks::PhotoShift() const {
  return hidePhoto && TalkViewSwitches().Get(&TalkViewOptions::hidePhotoShift) ? 50 : 0;
}

void TalkViewLooks::LoadFont() {
  if (!ReadTalkFontSetting(CDBEmulator::GetInstance(), font)) {
    const TalkViewOptions options = TalkViewSwitches().Get();
    font.face = TalkDefaultFontFace();
    font.colour = 0;
    font.italic = font.bold = 0;
    font.size = options.chatFontScale;
    if (options.fontInPoints) {
      // A scale of 0.9 becomes 0.9 * 1000 / 900 + 0.000005 = 1.000005. SITE11 with a global factor
      // of 0.8 uses that 0.9 in place of its own scale.
      const float s = IsSite11Edition() && options.globalFontFactor == 0.8f ? 0.9f : options.chatFontScale;
      font.size = static_cast<float>(s * 1000.0 / 900.0 + 0.000005);
    }
  }
  StoreFont();
}

void TalkViewLooks::StoreFont() const { StoreTalkFontSetting(CDBEmulator::GetInstance(), font); }

void TalkViewLooks::ResolveBackground(const CString& roomId) {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  const CString setting = ReadConfigThenIni("MESSAGE/TALK_BACKGROUND", "Setting.ini", "MESSAGE", "TALK_BACKGROUND", "");
  // An unknown room passes an empty skin path, which leaves the user's setting as the only source
  // given.
  const TalkBackground background = ResolveTalkBackground(room != nullptr ? room->GetSkinPath() : CString(), setting);
  colours = background.colours;
  backgroundPath = background.imagePath;
  backgroundMode = background.drawMode;
  // Must follow the assignment of colours above, which would otherwise overwrite these two; the
  // background colour stays as resolved.
  if (IsSite11Edition()) {
    colours.title = RGB(0x01, 0x75, 0xC7);
    colours.third = RGB(0xBD, 0xC7, 0xCD);
  }
}

CString TalkDefaultFontFace() { return qv::SiteValues().Get(&SiteEditionValues::defaultFontFace); }
