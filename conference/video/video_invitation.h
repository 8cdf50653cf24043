#pragma once
// The video-room invitation: a note through the messenger server whose fields carry
// the room (code, name, type code, record flag) to the invited users, who store it
// and ask the video server for the room. The video tab sends it when the video
// program asks, the create-room form when a room is started.
#include "platform/win_types.h"

struct VideoRoomInvitation {
  CString roomCode;
  CString roomName;  // with its "{P:<code>}" mark for a protected room
  CString typeCode;
  CString record;    // "Y" or "N"
  CStringArray ids;
  CStringArray names;  // one per id
};

// The note's body: the room code, a new line and "화상 회의실 초대".
CString VideoInvitationBody(const CString& roomCode);
void SendVideoRoomInvitation(const VideoRoomInvitation& invitation);
