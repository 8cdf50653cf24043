#pragma once
// The maker's video-conference program Meetcast: where it lies, the room kinds it
// knows, the mcu:// argument it is started with, and starting it. The program is not
// part of this client; where it is missing the start is only logged, and the callers
// report the room to the video server all the same.
//
// Values go into the argument percent-encoded (UTF-8) where they would otherwise be
// read as the argument's own marks: "%", "&", "=", "?", "#", "+" and control
// characters. Everything else, Hangul and blanks among it, goes as it is. Without
// this a room or user name holding "&userId=" could rewrite the argument.
#include "platform/win_types.h"

namespace meetcast {

// Under the program folder ('\' as the client writes paths).
inline constexpr char kProgramFile[] = "MCU\\Meetcast.exe";
inline constexpr char kProgramFolder[] = "MCU";

// The kind word of a room type code ("1" unicast, "2" multicast2, "4" multicast4,
// "6" multicast6, "30" talkingclub); empty for any other code.
CString KindWordOfType(const CString& typeCode);
// The type code of a kind word; empty for an unknown word.
CString TypeOfKindWord(const CString& kindWord);

CString EncodeValue(const CString& value);
CString DecodeValue(const CString& value);

struct RoomArgument {
  CString typeCode;
  CString roomCode;
  CString roomName;
  CString userId;
  CString userName;
  CString record;  // "Y", "N", or "P" to replay a finished room's recording
};
// Entering a listed room: "...&record=<record>&presenter=N".
CString EnterRoomArgument(const RoomArgument& room);
// Creating a room: "...&record=<flag>&public=Y|N", then "&presenter=Y" for type "1".
CString CreateRoomArgument(const RoomArgument& room, bool isPublic);

// Reads an mcu:// argument back (the values decoded; the type code from the kind
// word); false when it is not an mcu:// text.
bool ParseRoomArgument(const CString& argument, RoomArgument& room);

// The invitation request the program sends the client's main window (copy data
// 2048, UTF-16): room code, name, type code, record flag, then one "id/name" entry
// per user already chosen, joined by TAB.
inline constexpr UINT_PTR kInviteCopyDataCode = 2048;
CString InvitationPayload(const RoomArgument& room, const CStringArray& invitees);

// The program's path and working folder under the program folder.
CString ProgramPath();
CString WorkingFolder();
// Starts the program with the argument; false (and a debug-log line) when it could
// not be started, a missing program among them.
bool StartMeetcast(const CString& argument);

}  // namespace meetcast
