#pragma once
// What a tree keeps of its last right-click menu for the commands chosen in it: the
// row it opened on, the name its rules were looked up by, the group menu's custom
// links, the group whose buddy list is being sent and the own-presence icons the
// painter drew (where a right click opens the status menu instead), and whether the
// next menu comes from the keyboard.
#include <array>
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

struct TreeGroupLink {
  CString text;
  CString address;
  CString confirmation;
};

struct TreeMenuState {
  int row = -1;
  CString menuName;
  std::array<TreeGroupLink, 3> groupLinks;
  CString transferGroupId;
  CString transferGroupName;
  // The next menu comes from the keyboard; taken by the menu that opens.
  bool fromKeyboard = false;
};
