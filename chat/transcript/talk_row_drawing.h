#pragma once
// TalkRowDrawing: how one row of the transcript is drawn, once the transcript has
// measured it and placed it on the canvas. It owns the frame of a chat line in the
// standard and the compact layout (the sender's photo and name, the bubble cut from
// the balloon images, the time and the read count, the hover reply button), the
// content of text, emoticon and picture lines (with the previews they ask for), the
// quote box of a reply, and the centred date and system rows. It records the areas
// it drew in the paint areas it is handed, asks for the senders' photos and keeps
// them and the pictures in the drawing images, reads the quotes, fonts and measures,
// hands a file line's content to the file-line drawing and a new preview to the
// file states, and reads the rows through the transcript.
#include "chat/transcript/talk_drawing_images.h"
#include "chat/transcript/talk_file_line_drawing.h"
#include "chat/transcript/talk_file_states.h"
#include "chat/transcript/talk_fonts.h"
#include "chat/transcript/talk_measures.h"
#include "chat/transcript/talk_paint_areas.h"
#include "chat/transcript/talk_preview_queue.h"
#include "chat/transcript/talk_quote_state.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;
struct TalkRowDraw;

class TalkRowDrawing {
 public:
  TalkRowDrawing(CUTalkView& view, const TalkRoomState& room, TalkPaintAreas& areas, TalkDrawingImages& images,
                 TalkQuoteState& quotes, const TalkFonts& fonts, const TalkMeasures& measures,
                 TalkPreviewQueue& previews, TalkFileLineDrawing& fileLines, TalkFileStates& fileStates)
      : view_(view),
        room_(room),
        areas_(areas),
        images_(images),
        quotes_(quotes),
        fonts_(fonts),
        measures_(measures),
        previews_(previews),
        fileLines_(fileLines),
        fileStates_(fileStates) {}

  // The row placed in d (its box, cells and drawing surfaces): its texts are read
  // from its cells and it is drawn in the site's layout.
  void Draw(TalkRowDraw& d);

  // The quote box of a reply in either layout; the box drawn.
  CRect DrawReplyQuote(Gdiplus::Graphics* graphics, CDC* dc, int left, int top, int right, int textHeight,
                       COLORREF boxColour, COLORREF headerColour, COLORREF textColour, const CString& header,
                       const CString& text);
  CRect DrawReplyQuoteCompact(Gdiplus::Graphics* graphics, CDC* dc, int left, int top, int right, int textHeight,
                              COLORREF boxColour, COLORREF headerColour, COLORREF textColour, const CString& header,
                              const CString& text);

 private:
  using RowDraw = TalkRowDraw;
  // the frame (talk_row_drawing.cpp)
  void BeginLineRow(RowDraw& d, bool fillOpaque);
  void DrawStandardRow(RowDraw& d);
  void DrawCompactRow(RowDraw& d);
  void DrawCentredRow(RowDraw& d);
  void DrawCentredRowCompact(RowDraw& d);
  Gdiplus::Image* PhotoOf(const CString& senderId);
  void DrawSenderPhoto(RowDraw& d, int x, int y, int width, int height);
  int DrawSenderName(RowDraw& d, int x, int y, bool compact);
  void DrawTimeLabel(RowDraw& d, const CRect& box, int y);
  void DrawReadCount(RowDraw& d, const CRect& box, int y, COLORREF colour, int gap);
  void DrawReplyButton(RowDraw& d, const CRect& box, int bottom);
  // bubbles and texts (talk_bubble_drawing.cpp)
  CRect DrawBubble(RowDraw& d, int cw, int ch);
  CRect DrawBubbleCompact(RowDraw& d, int nameBand, int cw, int ch);
  void DrawTextContent(RowDraw& d, const CRect& textRect, bool reply, bool compact);
  CRect DrawSingleEmoticon(RowDraw& d, const CRect& box);
  // An emoticon's frames are drawn through its scaled pictures (emoticon names it);
  // a picture line's frames (no emoticon) are drawn scaled as they come.
  void DrawAnimatedFrame(Gdiplus::Graphics* graphics, Gdiplus::Image* image, const CString& key, const CRect& box,
                         const CString& emoticon = CString());
  // pictures (talk_picture_drawing.cpp)
  CRect DrawPictureContent(RowDraw& d, int width, int height, bool compact);
  void RequestPreview(RowDraw& d, const CString& prefixAndSize, const CString& path);

  CUTalkView& view_;
  const TalkRoomState& room_;
  TalkPaintAreas& areas_;
  TalkDrawingImages& images_;
  TalkQuoteState& quotes_;
  const TalkFonts& fonts_;
  const TalkMeasures& measures_;
  TalkPreviewQueue& previews_;
  TalkFileLineDrawing& fileLines_;
  TalkFileStates& fileStates_;
};
