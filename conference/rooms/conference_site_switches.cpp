/*
 * Derives a site's conference switches from its code and keeps one set for the whole process,
 * which has to be stored before it is read.
 */
#include "conference/rooms/conference_site_switches.h"

#include "common/guarded_value.h"

namespace {
qv::CGuardedValue<ConferenceSiteSwitches>& Switches() {
  static qv::CGuardedValue<ConferenceSiteSwitches> switches;
  return switches;
}
}  // namespace

ConferenceSiteSwitches ConferenceSwitchesOfSite(const CString& siteCode) {
  ConferenceSiteSwitches switches;
  switches.passwordRooms = siteCode == QLatin1String("SITE11");
  // SITE11 turns both switches on, SITE34 only this one, other codes neither.
  switches.leaveWhenHidden = switches.passwordRooms || siteCode == QLatin1String("SITE34");
  return switches;
}

void SetConferenceSiteSwitches(const ConferenceSiteSwitches& switches) { Switches().Set(switches); }
ConferenceSiteSwitches GetConferenceSiteSwitches() { return Switches().Get(); }
bool ConferencePasswordEnabled() { return Switches().Get().passwordRooms; }
