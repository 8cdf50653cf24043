#pragma once
// Opening a conference room's chat window: where it goes, and the window itself, for
// a room the server opened for this user (CFRCOPENROOM) and for a stored room opened
// to be read. User-interface thread.
#include "platform/geometry.h"
#include "platform/win_types.h"

struct ConferencePlacementInput {
  CString lastPos;           // TALK_LASTPOS: "left,top,right,bottom" or empty
  bool mainVisible = false;  // the main window is visible and not minimised
  CRect mainRect;
  CRect virtualScreen;
  CRect screenArea;  // the primary screen less the panel
};

// TALK_LASTPOS of four or more parts is the rectangle (all four negative: as large as
// the main window, 65 pixels left of it), kept on the virtual screen; else 400 wide
// ending 10 pixels left of a visible main window; else 400 x 700 in the middle of the
// screen area. A side of 10 pixels or less becomes 300 (width) or 400 (height).
CRect PlaceConferenceWindow(const ConferencePlacementInput& input);
// The input as the desktop and the stored settings give it now.
ConferencePlacementInput CurrentConferencePlacement();

struct ConferenceWindowOpen {
  CString roomId;
  CString memberIds;
  CString memberNames;
  CString subject;
  CString content;
  int memberLimit = 0;
  bool readOnly = false;
};
// Creates, shows and places the window; 0 when no frame could be made.
HWND OpenConferenceWindow(const ConferenceWindowOpen& open);
// The room's window raised (restored and brought to the front), or 0 when none is open.
HWND RaiseConferenceWindow(const CString& roomId);
