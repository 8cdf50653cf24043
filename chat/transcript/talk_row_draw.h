#pragma once
// What the drawers of one transcript row share while the row is drawn, and the
// small drawing helpers of the transcript's drawing files.
#include "chat/transcript/talk_view.h"
#include "platform/draw/draw_text.h"
#include "ui/skin/gdi_mgr.h"

struct TalkRowDraw {
  Gdiplus::Graphics* graphics = nullptr;
  CDC* dc = nullptr;
  int row = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int height = 0;
  bool selected = false;
  bool hover = false;
  bool opaque = false;
  ULRow* cells = nullptr;
  ULItem* textCell = nullptr;
  CString raw;    // column 2 as stored
  CString text;   // the shown text: the measured display text, else the raw one
  CString plain;  // the shown text without its font tag
  CString sender;
  CString name;
  CString readCount;
  CString timeText;
  CString chatId;
  CString fileState;
  CString kind;
  bool deleted = false;
  bool mine = false;
  bool groupStart = true;
  int nameBand = 0;
  int quoteHeight = 0;
};

namespace talkdraw {

// A font of the default face from the font cache.
CUFont* Font(int height, int weight, bool underline);
CSize Extent(CDC* dc, CUFont* font, const CString& text);
// Transparent text in the rectangle with DrawText's flags.
void Text(CDC* dc, CUFont* font, const CString& text, CRect rect, COLORREF colour, UINT flags);
SiteTalkValues Talk();
// The three pieces of a reply block (reference, quoted name, quoted text), "" for
// the missing ones.
CStringArray ReplyPieces(const CString& raw);

}  // namespace talkdraw
