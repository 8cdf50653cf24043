// The quote box inside a reply's bubble: the quoted sender's header, then the
// thumbnail with "사진", the emoticon with "이모티콘", or the quoted text.
#include "chat/transcript/talk_row_drawing.h"
#include "chat/transcript/talk_view.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const QString kThumbnailMark = QStringLiteral("[THUMBNAIL]");
const QString kEmoticonWord = QStringLiteral(u"이모티콘");
const QString kPictureWord = QStringLiteral(u"사진");

// Where the quote's parts go, in the box's own numbers.
struct QuoteBoxPlan {
  // These defaults serve the roomier layout; the compact one replaces the first four, while
  // emoticonTop stays -3 in both, so the emoticon rises 3 above the box.
  int headerX = 10;
  int headerY = 10;
  int textGap = 6;
  int emoticonRight = 50;
  int emoticonTop = -3;
};

// Measures the first character only, or "A" for an empty text, so an empty header still takes up a
// line. The font selected before is put back, leaving the caller's dc as it was.
int LineHeightIn(CDC* dc, CUFont* font, const CString& text) {
  CFont* previous = dc->SelectObject(font);
  const int height = dc->GetTextExtent(text.isEmpty() ? CString("A") : text.left(1)).cy;
  dc->SelectObject(previous);
  return height;
}

// The box of either layout, its texts drawn as the list draws texts; the quote's
// emoticon, thumbnails and bubble colour come from the quotes.
CRect DrawQuoteBox(CUListCtrl& list, const TalkQuoteState& quotes, Gdiplus::Graphics* graphics, CDC* dc,
                   const QuoteBoxFrame& frame, const CString& header, const CString& text, bool compact) {
  const TalkLayoutMetrics m = qv::SiteValues().Get(&SiteEditionValues::talk).metrics;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  CUFont* regular = GETSINGLE(CGdiMgr).GetFont(-15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, face);
  CUFont* bold = GETSINGLE(CGdiMgr).GetFont(-15, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 32, face);
  const bool emoticon = text == kEmoticonWord;
  const int headerHeight = LineHeightIn(dc, bold, header);
  // A textHeight of zero or less means the caller measured nothing, and the text then gets the
  // height of one line.
  const int textHeight = frame.textHeight > 0 ? frame.textHeight : LineHeightIn(dc, regular, text);
  QuoteBoxPlan plan;
  // The 23 holds headerY (10), textGap (6) and 7 below the text: a header and a text of 20 each
  // give 63, or 71 for an emoticon quote. Change the plan's defaults and this sum together.
  int height = textHeight + headerHeight + 23 + (emoticon ? 8 : 0);
  if (compact) {
    plan.headerX = m[20];
    plan.headerY = m[21];
    plan.textGap = m[22];
    // The emoticon is drawn 50 wide, so m[19] is the gap left between it and the box's right edge;
    // the default of 50 leaves none.
    plan.emoticonRight = 50 + m[19];
    // m[21] counts twice, as the margin above the header and again below the text.
    height = headerHeight + 2 * m[21] + textHeight + m[22] + (emoticon ? m[23] : 0);
  }
  const CRect box(frame.left, frame.top, frame.right, frame.top + height);
  Gdiplus::Color colour;
  colour.SetFromCOLORREF(frame.boxColour);
  if (emoticon) {
    Gdiplus::Pen line(colour, 1);
    graphics->DrawLine(&line, box.left, box.bottom - 1, box.right, box.bottom - 1);
  } else {
    Gdiplus::SolidBrush fill(colour);
    graphics->FillRectangle(&fill, box.left, box.top, box.Width(), box.Height());
  }
  // An emoticon quote is not filled: its texts stand on the bubble.
  const COLORREF textBack = emoticon ? quotes.bubbleColour : frame.boxColour;
  const int headerTop = box.top + plan.headerY;
  list.DrawTextLayer(dc, header, CRect(box.left + plan.headerX, headerTop, box.right, headerTop + headerHeight), bold,
                     FALSE, frame.headerColour, textBack, -1, compact, 0, FALSE);
  const int textTop = headerTop + headerHeight + plan.textGap;
  CString shown = text;
  // Looks only among the thumbnails already kept, so drawing a picture quote reads and scales no
  // file here.
  const QImage* thumbnail =
      text.startsWith(kThumbnailMark) ? quotes.CachedThumbnail(text.mid(kThumbnailMark.size())) : nullptr;
  if (thumbnail != nullptr) {
    Gdiplus::Bitmap picture(*thumbnail);
    // A thumbnail 40 wide starts 50 left of the box's right edge, which leaves a margin of 10.
    graphics->DrawImage(&picture, box.right - thumbnail->width() - 10, box.top + 10);
    shown = kPictureWord;
  } else if (emoticon && !quotes.emoticon.isEmpty()) {
    const QImage face50(qv::NativePath(FindImageFileIfExists(quotes.emoticon)));
    // When the image cannot be loaded, the quote still shows its word without a picture.
    if (!face50.isNull()) {
      Gdiplus::Bitmap picture(face50);
      graphics->DrawImage(&picture, box.right - plan.emoticonRight, box.top + plan.emoticonTop, 50, 50);
    }
  }
  list.DrawTextLayer(dc, shown, CRect(box.left + plan.headerX, textTop, box.right, textTop + textHeight), regular,
                     FALSE, frame.textColour, textBack, -1, compact, 0, FALSE);
  // The returned rectangle reaches 6 further right than the box painted, so its right edge is not
  // the box's.
  return CRect(box.left, box.top, box.right + 6, box.bottom);
}

}  // namespace

// Passing false keeps the plan's default positions; the site's metrics do not move anything in
// this layout.
CRect TalkRowDrawing::DrawReplyQuote(Gdiplus::Graphics* graphics, CDC* dc, int left, int top, int right,
                                     int textHeight, COLORREF boxColour, COLORREF headerColour, COLORREF textColour,
                                     const CString& header, const CString& text) {
  return DrawQuoteBox(view_, quotes_, graphics, dc, {left, top, right, textHeight, boxColour, headerColour, textColour},
                      header, text, false);
}

// Same drawing, but spacing comes from the site's metrics m[19] to m[23], and the texts are drawn
// with the compact flag set.
CRect TalkRowDrawing::DrawReplyQuoteCompact(Gdiplus::Graphics* graphics, CDC* dc, int left, int top, int right,
                                            int textHeight, COLORREF boxColour, COLORREF headerColour,
                                            COLORREF textColour, const CString& header, const CString& text) {
  return DrawQuoteBox(view_, quotes_, graphics, dc, {left, top, right, textHeight, boxColour, headerColour, textColour},
                      header, text, true);
}
