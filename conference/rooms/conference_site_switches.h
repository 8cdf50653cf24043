#pragma once
// The site edition's conference switches, set once at start-up and read by the
// conference tabs, lists and dialogs from then on: whether secret rooms take a
// password (SITE11), and whether the later tabs leave the service as soon as they
// are hidden (SITE11, SITE34).
#include "platform/win_types.h"

struct ConferenceSiteSwitches {
  bool passwordRooms = false;
  bool leaveWhenHidden = false;
};

// The switches of a site code.
ConferenceSiteSwitches ConferenceSwitchesOfSite(const CString& siteCode);
void SetConferenceSiteSwitches(const ConferenceSiteSwitches& switches);
ConferenceSiteSwitches GetConferenceSiteSwitches();

// Whether secret rooms take a password.
bool ConferencePasswordEnabled();
