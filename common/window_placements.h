#pragma once
// Where the window factory puts the windows it places: pickers centred over their
// anchor, the user details beside the main window, the room collection and the note
// window. Each takes the rectangles it depends on, so the rules hold apart from the
// desktop they run on.
#include "platform/geometry.h"
#include "platform/win_types.h"

// A w × h rectangle centred on the rectangle's centre.
CRect CentredIn(const CRect& over, int width, int height);

// The rule every window that opens follows: the rectangle moved, its size kept, so
// that it lies inside the work area on all four edges. A rectangle past the right or
// bottom edge comes back to it, one before the left or top edge comes forward to it;
// one larger than the work area keeps its left and top edges on the area's.
CRect KeptInsideWorkArea(const CRect& rect, const CRect& work);
// The work area (the monitor less the panel) of the monitor holding the rectangle's
// centre; the union of them all when no monitor holds it.
CRect WorkAreaHolding(const CRect& rect);
// The rectangle kept inside the work area of the monitor it opens on.
CRect KeptOnScreen(const CRect& rect);
// A window glued to one side of a frame (the rectangle beside it): on that side when it
// lies whole on the screen there, else on the frame's other side at the same distance
// when it lies whole there, else kept on screen from its own side.
CRect BesideFrameOnScreen(const CRect& beside, const CRect& frame);
// A w × h rectangle centred over the owner by that real size, then kept on screen.
CRect CentredOverOnScreen(const CRect& owner, int width, int height);
// The user picker: 604 × 500 (first generation) or 400 × 547, centred over the tree
// view's window, never left of or above 0.
CRect PlaceSelectUserWindow(const CRect& treeWindow, int variant);
// The chat-partner picker: 600 × 500 or 400 × 547, centred on the primary screen.
CRect PlaceSelectTalkUserWindow(const CRect& primaryScreen, int variant);
// The font selection: 427 × 404 or 400 × 412, centred in the caller's rectangle.
CRect PlaceFontSelectWindow(const CRect& callerRect, int variant);
// The room collection: 500 and 200 in from the screen's edges, or 450 wide and
// centred from y 150 to y 700.
CRect PlaceSumViewWindow(const CSize& screen, int variant);
// The user details keep a caller's rectangle; an empty one (right = left and bottom =
// top) becomes 330 wide beside the main window: from 391 to 61 left of its left edge.
CRect PlaceUserDetailWindow(const CRect& requested, const CRect& mainWindow);

// The note window's default and largest size (the site customisation may change them).
struct NoteWindowSizes {
  int width = 500;
  int height = 700;
  int maxWidth = 640;
  int maxHeight = 750;
};

struct NotePlacementInput {
  CString lastPosition;   // the per-user MSG_LASTPOS: "left,top,right,bottom"
  CRect mainWindow;
  bool mainWindowShown = true;  // visible and not minimised
  CRect virtualScreen;    // all monitors
  CRect primaryWorkArea;  // the primary screen less the panel
  CRect virtualWorkArea;  // the virtual screen's size at 0, 0 less the panel
  bool reuseOpenWindow = false;  // the request's kind bit 1
  bool site11 = false;
  bool noteSizeSwitch = false;   // the site's note-size switch (SITE11)
  CString sizeText;              // the request's, or its stored note's: "{SIZEINFO:w:h}..."
  NoteWindowSizes sizes;
};
CRect PlaceNoteWindow(const NotePlacementInput& input);
