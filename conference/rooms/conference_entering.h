#pragma once
// Entering a conference room from a room list. In server mode the client checks on
// its side (an open window, a secret room, a password, the member limit) and asks the
// server to join; the window opens when the server answers. In local mode the stored
// room opens read-only at once, a further window each time. Every refusal is one
// alert over the list and ends the procedure. User-interface thread.
#include "platform/win_types.h"

// The cells of a row the procedure reads, copied before any prompt (rows may change
// while one is open).
struct ConferenceEntry {
  CString title;
  CString memberNames;
  CString secret;  // "Y" for a secret room
  CString roomId;
  CString memberIds;
  CString content;
  CString limit;     // "0": no limit
  CString password;  // only where the row has a password cell
};

enum class ConferenceEnterForm {
  kFirstGeneration,      // double-click and hot key: an open window is raised first
  kFirstGenerationMenu,  // "들어가기": no look for an open window
  kPasswordRooms,        // later generations with password rooms switched on
  kClosedSecretRooms,    // later generations with password rooms switched off
};

// The members count of a member-id cell: pieces at ",", empty ones included; none
// for an empty cell.
int ConferenceMemberCount(const CString& memberIds);
bool IsOverConferenceLimit(const ConferenceEntry& entry);

// Server mode; false when the procedure ended (a raised window or a refusal), so that
// a caller walking several rows stops.
bool EnterConferenceRoom(const ConferenceEntry& entry, ConferenceEnterForm form, HWND parent);
// Local mode: a read-only window of the stored room.
void OpenStoredConferenceRoom(const ConferenceEntry& entry);
