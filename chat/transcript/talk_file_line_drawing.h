#pragma once
// TalkFileLineDrawing: how a file line is drawn. It owns the look of the line: the
// type icon (with the cloud mark of cloud links), the name or the line's file state,
// the size and the validity, then either the progress bar of a running transfer with
// its cancel button, or the buttons of the file's state: run and show in folder once
// it is on disk, co-editing run, or save, save as, run. It reads the percent of the
// line's transfer from the transfers it is handed, draws with the pictures it is
// handed and records every element a click acts on in the paint areas, for the
// pointer input.
#include "chat/transcript/talk_drawing_images.h"
#include "chat/transcript/talk_line_transfers.h"
#include "chat/transcript/talk_paint_areas.h"

struct TalkRowDraw;

// The link's file is on disk with the link's size (a folder counts 1024 bytes).
// Another user's link names the sender's path: it counts only inside the download
// folder or as a target this client saved to.
bool IsAttachmentComplete(const CString& text, const CString& senderId = CString());

class TalkFileLineDrawing {
 public:
  TalkFileLineDrawing(TalkDrawingImages& images, TalkPaintAreas& areas, const TalkLineTransfers& transfers)
      : images_(images), areas_(areas), transfers_(transfers) {}

  // The file line's content in its box (content width cw).
  CRect DrawContent(TalkRowDraw& d, int cw, int ch, const CRect& box);

 private:
  void DrawValidity(TalkRowDraw& d, const CString& validity, const CString& sizeText, const CRect& sizeRect);
  void DrawTransferBar(TalkRowDraw& d, int x, int y, int percent, bool coedit);
  void DrawButtons(TalkRowDraw& d, int x, int y, bool compact);

  TalkDrawingImages& images_;
  TalkPaintAreas& areas_;
  const TalkLineTransfers& transfers_;
};
