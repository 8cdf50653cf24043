// The user's talk font: built from the per-user settings when the site measures and
// draws message texts in it, and rebuilt when the user picks another one.
#include "chat/transcript/talk_view.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const CString kTalkFontDefaultFace = QStringLiteral(u"맑은 고딕");

int ConfigNumber(CDBEmulator& store, const char* key) { return store.GetConfigValue(key, false).trimmed().toInt(); }

}  // namespace

void CUTalkView::LoadTalkFont() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CString face = store.GetConfigValue("TALK_FONT_FACE", false).trimmed();
  if (face.isEmpty()) face = kTalkFontDefaultFace;
  int size = ConfigNumber(store, "TALK_FONT_SIZE");
  if (size <= 0) size = kTalkFontDefaultSize;
  const int weight = ConfigNumber(store, "TALK_FONT_BOLD") != 0 ? 700 : 400;
  const int italic = ConfigNumber(store, "TALK_FONT_ITALIC") != 0 ? 1 : 0;
  talkFontColour_ = static_cast<COLORREF>(store.GetConfigValue("TALK_FONT_COLOR", false).trimmed().toUInt());
  talkFont_ = GETSINGLE(CGdiMgr).GetFont(-size, 0, 0, 0, weight, italic, 0, 0, 1, 0, 0, 0, 32, face);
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
