#pragma once
// The way of a received chat line to the main window's worker, in two typed steps:
// a line just received goes to be stored with its room's name, and a line just
// stored goes on, with its delivery marker, to its room's chat window or a toast.
// The start-up installs the worker's service. Until then, and once the worker has
// stopped, a step is refused and its line freed: a received line was not
// acknowledged, so the server sends it again; a stored line stays stored.
#include <functional>
#include <memory>

#include "platform/win_types.h"
#include "storage/talk_record.h"

struct LineDeliveryService {
  // Takes a line just received; roomName is the room's name its header carried.
  std::function<bool(std::unique_ptr<TALK_RECORD> line, const CString& roomName)> storeReceivedLine;
  // Takes a line just stored; marker is the permission letter followed by the room id.
  std::function<bool(std::unique_ptr<TALK_RECORD> line, const CString& marker)> showStoredLine;
};
void InstallLineDeliveryService(LineDeliveryService service);

// False when no service took the line (it is freed).
bool DeliverReceivedLine(std::unique_ptr<TALK_RECORD> line, const CString& roomName);
bool DeliverStoredLine(std::unique_ptr<TALK_RECORD> line, const CString& marker);
