#include "app/chat_site_rules.h"

#include "chat/window/talk_openers.h"
#include "chat/window/talk_view_options.h"
#include "common/site_values.h"

void ApplyChatWindowSiteRules(const CString& siteCode, bool site11) {
  auto is = [&siteCode](const char* code) { return siteCode == QLatin1String(code); };
  TalkViewSwitches().With([&](TalkViewOptions& o) {
    if (is("SITE54")) {
      o.defaultWidth = 520;
      o.defaultHeight = 780;
    }
  });
  TalkOpenerRules rules;
  rules.site13RoomLimits = is("SITE13");
  rules.site54CachedNames = is("SITE54");
  rules.maxUserTalkCheck = is("SITE05") || is("SITE23") || is("SITE40");
  rules.site11Minimised = site11;
  rules.site11NoNewRoomBar = site11;
  rules.noticeRoomId = is("SITE34") ? QStringLiteral("NOTICE") : CString();
  SetTalkOpenerRules(rules);
}

SiteMemberListValues MemberListSiteValues(const CString& siteCode, bool site11) {
  auto is = [&siteCode](const char* code) { return siteCode == QLatin1String(code); };
  SiteMemberListValues m;
  m.hidePhotoSwitch = is("SITE03") || is("SITE32") || is("SITE42") || is("SITE56");
  m.compactRowsB = is("SITE30");
  m.compactRowsC = is("SITE34") || is("SITE36");
  m.twoLineRows = is("SITE03");
  if (is("SITE30")) m.statusOptions |= 4;
  m.dockLeft = is("SITE03") || site11 ? 0 : 1;
  m.absenceTab = site11;
  return m;
}
