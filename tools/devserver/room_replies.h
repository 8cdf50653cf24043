#pragma once
// The group rooms of the development server (DIR/rooms.json, read at each request):
//   [{"id": "GROUP_x", "members": ["lee", "park"],
//     "marks": {"lee": "20261219093000000"}}, ...]
// "RoomInfo\t<room>" is answered with the room's members and their names
// ("RoomInfo\t<room>\t<ids>\t<name#position#department entries>", both lists joined
// by 0x0F); "RequestReadComplete\t<user>\t<room>" with one
// "ReadComplete\t<room>\t<member>\t<time key>" per member mark. A room the file does
// not list gets no answer.
#include <QString>
#include <string>
#include <vector>

#include "tools/devserver/user_directory.h"

namespace devserver {

// True when the word is one of the two; `lines` then holds the answer (maybe none).
bool AnswerRoomCommand(const std::vector<std::string>& fields, const QString& dataDir,
                       const CUserDirectory& directory, std::vector<std::string>& lines);

}  // namespace devserver
