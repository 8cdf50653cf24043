#pragma once
// The buttons of the chat view's header tool row and of its search row, and the one a
// command id names.
#include "ui/skin/skin_button.h"

struct TalkToolButtons {
  CUSkinButton folder;
  CUSkinButton search;
  CUSkinButton font;
  CUSkinButton print;
  CUSkinButton exportText;
  CUSkinButton addMember;
  CUSkinButton searchGo;
  CUSkinButton searchClose;
  CUSkinButton searchUp;
  CUSkinButton searchDown;

  // The made button with that control id, or null.
  CUSkinButton* Find(UINT id);
  // The separators between the header's tools: one for each tool the room shows but
  // the first, less those the edition did not make.
  int SeparatorCount(bool conferenceVariant3, bool mayInvite, bool roomWithOneself, bool readOnly) const;
  // Hides the folder button the settings leave out, and the search of the third
  // conference variant.
  void HideWhatTheSettingsLeaveOut(bool conferenceVariant3);
};

// USE_ADD_FILE of the settings table, else Client.ini: the tool row's folder button
// only when it is not "N".
bool TalkFolderButtonWanted();
