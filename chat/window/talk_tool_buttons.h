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
};
