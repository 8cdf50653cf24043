#include "settings/settings_host_rules.h"

#include "common/text_resources.h"

int SettingsTabAt(int x, int width, bool advancedPageShown) {
  const int tabs = advancedPageShown ? 5 : 4;
  const int w = width / tabs;
  if (w <= 0 || x < 0) return 0;
  if (x < w) return 1;
  for (int k = 2; k <= tabs; ++k)
    if ((k - 1) * w < x && x < k * w) return k;
  return 0;
}

CString TalkNotePageCaption(int mainFunctionBits) {
  const bool chat = (mainFunctionBits & 1) != 0;
  const bool notes = (mainFunctionBits & 2) != 0;
  if (chat && !notes) return QStringLiteral(u"대화");
  if (notes && !chat) return QStringLiteral(u"쪽지");
  return QStringLiteral(u"대화/쪽지");
}

std::array<CString, kSettingsPageCount> SettingsTabCaptions(int mainFunctionBits) {
  return {QStringLiteral(u"기본"), TalkNotePageCaption(mainFunctionBits), QStringLiteral(u"알림/소리"),
          GETSINGLE(CResourceMgr).GetString("ST_CONFIGURATION_MENU", QStringLiteral(u"메뉴/퀵메뉴")),
          QStringLiteral(u"고급")};
}

CString PageKeyAnnouncement(const std::array<CString, kSettingsPageCount>& captions, bool advancedPageShown) {
  CString text;
  const int lines = advancedPageShown ? 5 : 4;
  for (int k = 0; k < lines; ++k) text += QStringLiteral("%1F%2 %3").arg(k == 0 ? "" : "\n").arg(k + 1).arg(captions[k]);
  return text;
}

CRect GrownFrameRect(const CRect& frame, int direction, int need) {
  if (direction != 0 && direction != 1) return frame;
  const int extent = direction == 0 ? frame.Width() : frame.Height();
  if (extent >= need) return frame;
  const int d = (need - extent + 1) / 2;
  CRect grown = frame;
  if (direction == 0) {
    grown.left -= d;
    grown.right += d + 1;
  } else {
    grown.top -= d;
    grown.bottom += d + 1;
  }
  return grown;
}

bool RestartNeeded(int generation, const PageResults& results) {
  for (int page = 1; page <= kSettingsPageCount; ++page) {
    if (generation == 2 && page == 4) continue;
    if (results[page - 1] != 0) return true;
  }
  return false;
}
