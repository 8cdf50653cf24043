#include "common/video_room_name.h"

VideoRoomName SplitVideoRoomName(const CString& name) {
  if (!name.startsWith(QLatin1String("{P:"))) return {CString(), name};
  const qsizetype close = name.indexOf(QLatin1Char('}'), 3);
  if (close < 0) return {CString(), name};
  return {name.mid(3, close - 3), name.mid(close + 1)};
}
