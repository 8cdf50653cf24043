#pragma once
// A video room's name as it is stored and announced: a leading "{P:<code>}" marks a
// protected room and carries the code that lets a user in. Whatever shows the name to
// a person shows only the part after the mark.
#include "platform/win_types.h"

struct VideoRoomName {
  CString secretCode;
  CString name;
};
VideoRoomName SplitVideoRoomName(const CString& name);
