#pragma once
// The edition's switches of the chat view, at the values of an unlisted site. The
// site profile may change them at start-up; the view reads a copy.
#include "common/guarded_value.h"
#include "platform/win_types.h"

struct TalkViewOptions {
  bool hidePhotoShift = false;    // a hidden room photo moves the title and tools 50 pixels left
  bool gdiTitle = false;          // the title is drawn with GDI text output
  bool fontReflow = false;        // a font change re-measures the transcripts
  bool pasteKeepsFont = false;    // the plain paste keeps the auxiliary edit's font
  bool roomNotices = false;       // the notice banner and the "RoomNotiInfo" request
  bool hideAddMember = false;     // the edition has no add-member button
  bool offerPrint = true;
  bool offerExport = true;
  bool compositeRoomPictures = false;  // a group picture comes from the room list's item
  bool shortRoomIdsReadOnly = false;   // short GROUP_ ids switch the room to read-only
  float chatFontScale = 1.0f;
  bool fontInPoints = false;      // the edition sizes fonts in points
  float globalFontFactor = 1.0f;
  // The default chat-window size beside the main window (520 x 780 in SITE54).
  int defaultWidth = 400;
  int defaultHeight = 700;
  // Rooms that send no receipts to their members (room-kind bit 2, "GROUP_ZEZO_")
  // send them to the user alone.
  bool selfReadReceipts = false;
};

qv::CGuardedValue<TalkViewOptions>& TalkViewSwitches();
