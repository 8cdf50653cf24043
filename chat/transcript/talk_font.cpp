// The user's talk font: built from the per-user settings when the site measures and
// draws message texts in it, and rebuilt when the user picks another one.
#include "chat/transcript/talk_view.h"
#include "chat/transcript/talk_font_setting.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const CString kTalkFontDefaultFace = QStringLiteral(u"맑은 고딕");

}  // namespace

// A stored size of 0 (or none) is the default text size in the stored face.
void CUTalkView::LoadTalkFont() {
  TALK_FONT_DATA font;
  if (!ReadTalkFontSetting(CDBEmulator::GetInstance(), font)) {
    font.face = kTalkFontDefaultFace;
    font.size = 0;
  }
  talkFontColour_ = font.colour;
  CUFont* defaultSize = GETSINGLE(CGdiMgr).GetFont(-kTalkFontDefaultSize, 0, 0, 0, font.bold != 0 ? 700 : 400,
                                                   font.italic != 0 ? 1 : 0, 0, 0, 1, 0, 0, 0, 32, font.face);
  talkFont_ = TalkFontOf(font, defaultSize);
}

void CUTalkView::ReloadTalkFont() {
  LoadTalkFont();
  InvalidateRowLayouts();
}

// Every row is measured again at the next pass.
void CUTalkView::InvalidateRowLayouts() {
  std::lock_guard<std::recursive_mutex> inserting(measureLock_);
  for (int i = 0; i < rows_.GetSize(); ++i) {
    ULRow* cells = rows_.GetAt(i);
    for (int column : {kTalkSenderName, kTalkContent}) {
      CellOf(cells, column)->value1 = 0;
      CellOf(cells, column)->value2 = 0;
    }
  }
  ++fontGeneration_;
  ForgetMeasuredHeights();
}
