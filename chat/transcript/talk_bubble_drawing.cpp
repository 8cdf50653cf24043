// The content of text lines: the bubble cut from the balloon images, the message
// text in its font and colour, the deleted-line marker, the quote box of a reply
// with its jump areas, and a lone emoticon drawn large (its frames advanced by the
// view's timers when it has several).
#include <algorithm>
#include <cmath>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_row_draw.h"
#include "chat/transcript/talk_row_drawing.h"
#include "common/emoticon_table.h"
#include "common/message_markup.h"
#include "common/tag_fonts.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "ui/skin/animated_image.h"

using namespace talkdraw;

namespace {

// One piece of a balloon image drawn into a rectangle.
void Piece(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int x, int y, int width, int height, int srcX,
           int srcY, int srcWidth, int srcHeight) {
  // Callers may pass a stretch size of 0 when the corners already use up the box; such a piece is
  // skipped.
  if (width <= 0 || height <= 0) return;
  graphics->DrawImage(image, Gdiplus::Rect(x, y, width, height), srcX, srcY, srcWidth, srcHeight,
                      Gdiplus::UnitPixel);
}

}  // namespace

// ---- bubbles ----

CRect TalkRowDrawing::DrawBubble(RowDraw& d, int cw, int ch) {
  Gdiplus::Image* image = d.mine ? images_.ownBubble.get() : images_.otherBubble.get();
  // An own bubble is measured leftwards from d.right and starts below the name band. With r = 500
  // and cw = 100 the returned box runs from x 374 to 489, and the stored extents are 382 and 480.
  if (d.mine) {
    const int r = d.right;
    const int t = d.top + d.nameBand;
    if (image != nullptr) {
      const int w = static_cast<int>(image->GetWidth());
      const int h = static_cast<int>(image->GetHeight());
      Piece(d.graphics, image, r - 20, t, 20, 20, w - 20, 0, 20, 20);
      Piece(d.graphics, image, r - cw - 28, t, 10, 10, 0, 0, 10, 10);
      Piece(d.graphics, image, r - cw - 28, t + ch + 10, 10, 10, 0, h - 10, 10, 10);
      Piece(d.graphics, image, r - 20, t + ch + 10, 10, 10, w - 20, h - 10, 10, 10);
      // The two fills cross each other: this one spans the width between the corner rows, the next
      // one the height between the corner columns. Both stretch the same 5 by 5 patch at (12, 10),
      // so that patch of the balloon image needs to be one flat colour.
      Piece(d.graphics, image, r - cw - 26, t + 10, cw + 15, ch, 12, 10, 5, 5);
      Piece(d.graphics, image, r - cw - 18, t + 1, cw + 1, ch + 17, 12, 10, 5, 5);
    }
    // The extents are kept as text in the row's cells and are written even when the balloon image
    // is missing, as is the returned box, so the layout does not depend on the image.
    CellOf(d.cells, kTalkExtentLeft)->text = QString::number(r - cw - 18);
    CellOf(d.cells, kTalkExtentRight)->text = QString::number(r - 20);
    return CRect(r - cw - 26, t + 1, r - 11, t + ch + 18);
  }
  // Another sender's bubble grows rightwards from d.left, and the name band is not added to its
  // top here. With l = 0 and cw = 100 the box runs from x 76 to 190, and the extents are 65 and
  // 185.
  const int l = d.left;
  const int t = d.top;
  if (image != nullptr) {
    const int w = static_cast<int>(image->GetWidth());
    const int h = static_cast<int>(image->GetHeight());
    Piece(d.graphics, image, l + 65, t + 4, 20, 20, 0, 0, 20, 20);
    Piece(d.graphics, image, l + cw + 82, t + 4, 10, 10, w - 10, 0, 10, 10);
    Piece(d.graphics, image, l + 75, t + ch + 14, 10, 10, 10, h - 10, 10, 10);
    Piece(d.graphics, image, l + cw + 82, t + ch + 14, 10, 10, w - 10, h - 10, 10, 10);
    Piece(d.graphics, image, l + 76, t + 14, cw + 14, ch, 12, 10, 5, 5);
    Piece(d.graphics, image, l + 85, t + 5, cw, ch + 17, 12, 10, 5, 5);
  }
  CellOf(d.cells, kTalkExtentLeft)->text = QString::number(l + 65);
  CellOf(d.cells, kTalkExtentRight)->text = QString::number(l + cw + 85);
  return CRect(l + 76, t + 5, l + cw + 90, t + ch + 22);
}

// A nine-slice: the corners as they are, the edges and the centre stretched from
// the one-pixel slices beside the corners.
CRect TalkRowDrawing::DrawBubbleCompact(RowDraw& d, int nameBand, int cw, int ch) {
  const TalkLayoutMetrics m = Talk().metrics;
  // Only another sender's line with groupStart set moves down by m[14] + m[15]; own lines and the
  // rest of a group start right after the name band.
  const int top = d.top + nameBand + (!d.mine && d.groupStart ? m[14] + m[15] : 0);
  int left = 0;
  int right = 0;
  if (d.mine) {
    right = d.right - m[11];
    // The content width gets m[12] on both sides, so m[12] = 10 and cw = 100 give a box 120 wide.
    // Own boxes are fixed at the right edge, the others at the left.
    left = right - 2 * m[12] - cw;
  } else {
    left = d.left + m[5] + m[6] + m[9];
    right = left + cw + 2 * m[12];
  }
  const CRect box(left, top, right, top + ch + 2 * m[13]);
  Gdiplus::Image* image = d.mine ? images_.ownBubble.get() : images_.otherBubble.get();
  if (image != nullptr) {
    const int w = static_cast<int>(image->GetWidth());
    const int h = static_cast<int>(image->GetHeight());
    // Corners are capped at half the box so that opposite ones cannot overlap. With m[3] = 12 and
    // a box 20 wide, cx is 10 and innerW is 0, and Piece() then skips the top, bottom and centre
    // slices. The source corner is cropped to the same size, so corners are never scaled.
    const int cx = std::min(m[3], box.Width() / 2);
    const int cy = std::min(m[4], box.Height() / 2);
    const int innerW = box.Width() - 2 * cx;
    const int innerH = box.Height() - 2 * cy;
    Piece(d.graphics, image, box.left, box.top, cx, cy, 0, 0, cx, cy);
    Piece(d.graphics, image, box.right - cx, box.top, cx, cy, w - cx, 0, cx, cy);
    Piece(d.graphics, image, box.left, box.bottom - cy, cx, cy, 0, h - cy, cx, cy);
    Piece(d.graphics, image, box.right - cx, box.bottom - cy, cx, cy, w - cx, h - cy, cx, cy);
    // Edges and centre start exactly where the corners end. No pixel is painted twice, which would
    // show as darker seams with a half-transparent balloon image.
    Piece(d.graphics, image, box.left + cx, box.top, innerW, cy, cx, 0, 1, cy);
    Piece(d.graphics, image, box.left + cx, box.bottom - cy, innerW, cy, cx, h - cy, 1, cy);
    Piece(d.graphics, image, box.left, box.top + cy, cx, innerH, 0, cy, cx, 1);
    Piece(d.graphics, image, box.right - cx, box.top + cy, cx, innerH, w - cx, cy, cx, 1);
    Piece(d.graphics, image, box.left + cx, box.top + cy, innerW, innerH, cx, cy, 1, 1);
  }
  CellOf(d.cells, kTalkExtentLeft)->text = QString::number(box.left);
  CellOf(d.cells, kTalkExtentRight)->text = QString::number(box.right);
  return box;
}

// ---- text and replies ----

void TalkRowDrawing::DrawTextContent(RowDraw& d, const CRect& textRect, bool reply, bool compact) {
  const SiteTalkValues talk = Talk();
  CUFont* body = Font(15, 400, false);
  CUFont* font = body;
  COLORREF colour = RGB(0, 0, 0);
  // The talk font wins over a font tag in the line, and the tag wins over the plain black body
  // font. The body font also goes to the tag readers as their fallback.
  if (talk.useTalkFont && fonts_.TalkFont() != nullptr) {
    font = fonts_.TalkFont();
    colour = fonts_.TalkColour();
  } else if (d.raw.startsWith(QLatin1String("<FONT"))) {
    const CString attributes = GetFontTagAttributes(d.raw);
    font = compact ? GetFontFromTag5(attributes, body) : GetFontFromTag(attributes, body);
    colour = GetFontColorFromTag(d.raw);
  }
  const COLORREF bubble = d.mine ? talk.ownBubbleColour : talk.otherBubbleColour;
  CRect rect = textRect;
  // A deleted line ends here, before the search match and the reply quote are looked at, so
  // neither is drawn for it.
  if (d.deleted) {
    if (images_.deleteIcon) {
      d.graphics->DrawImage(images_.deleteIcon.get(), rect.left, rect.top);
      // Both edges move by the same amount, so the text keeps its full width: an icon 16 wide
      // shifts the rectangle 21 to the right.
      rect.left += static_cast<int>(images_.deleteIcon->GetWidth()) + 5;
      rect.right += static_cast<int>(images_.deleteIcon->GetWidth()) + 5;
    }
    const CString shown = d.textCell->displayText.isEmpty() ? kDeletedLineText : d.textCell->displayText;
    Text(d.dc, font, shown, rect, RGB(128, 128, 128), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    return;
  }
  const BOOL searchMatch = view_.GetLastMatch() == d.row ? TRUE : FALSE;
  // A plain line uses the given rectangle as it is; the rest of the method serves replies only.
  if (!reply) {
    view_.DrawItemText(d.dc, d.textCell, rect, font, d.selected, colour, bubble, 0, searchMatch);
    return;
  }
  // quotes_ is read here without being filled, so it must already hold this row's quote when the
  // method is called. The fixed word for an emoticon counts as one too, besides a real emoticon
  // token.
  const bool emoticonQuote = IsSingleEmoticonText(quotes_.text) || quotes_.text == QStringLiteral(u"이모티콘");
  COLORREF quoteBack = d.mine ? talk.ownQuoteColour : talk.otherQuoteColour;
  const COLORREF quoteLine = d.mine ? talk.ownQuoteLineColour : talk.otherQuoteLineColour;
  // An emoticon quote is a line in its colour under texts on the bubble.
  if (emoticonQuote) quoteBack = d.mine ? talk.ownEmoticonQuoteColour : talk.otherEmoticonQuoteColour;
  quotes_.bubbleColour = bubble;
  // The rectangle that comes back is the space the quote really took. The icon, the jump areas and
  // the answer below are all placed from it, so the quote has to be drawn first.
  const CRect q = compact ? DrawReplyQuoteCompact(d.graphics, d.dc, rect.left, rect.top, rect.right, 0, quoteBack,
                                                  quoteLine, quoteLine, quotes_.header, quotes_.text)
                          : DrawReplyQuote(d.graphics, d.dc, rect.left, rect.top, rect.right, 0, quoteBack, quoteLine,
                                           quoteLine, quotes_.header, quotes_.text);
  const int iconWidth = images_.replyIcon ? static_cast<int>(images_.replyIcon->GetWidth()) : 0;
  if (images_.replyIcon) d.graphics->DrawImage(images_.replyIcon.get(), q.left, q.top + q.Height() + 9);
  // The quoted block: the jump to a stored line needs its whole reference.
  const CStringArray pieces = ReplyPieces(d.raw);
  CString replyKey = pieces.size() >= 3 ? pieces[2] : CString();
  if (replyKey.contains(QLatin1String("ATTACH://"))) replyKey = replyKey.mid(replyKey.lastIndexOf(QLatin1Char('\\')) + 1);
  // The first piece must split into exactly three parts, as in "line|sender|time"; a shorter
  // reference gets no click area. The compact layout records no click area here, only the
  // replyQuote area that follows.
  if (!compact && !pieces.isEmpty() && pieces[0].split(QLatin1Char('|')).size() == 3) {
    ClickArea& area = areas_.click.PushReuse();
    area.key = d.chatId;
    area.rect = q;
    area.kind = kClickQuotedLine;
  }
  ReplyQuoteArea& quoted = areas_.replyQuote.PushReuse();
  quoted.rect = q;
  quoted.replyKey = replyKey;
  // The answer starts 7 to the right of the reply icon and 11 below the quote. With an icon 10
  // wide that is q.left + 17; without an icon it is q.left + 7.
  const CRect answer(q.left + iconWidth + 7, q.top + q.Height() + 11, q.left + q.Width(), rect.bottom + 12);
  view_.DrawItemText(d.dc, d.textCell, answer, font, d.selected, colour, bubble, 0, searchMatch);
}

// ---- lone emoticons ----

CRect TalkRowDrawing::DrawSingleEmoticon(RowDraw& d, const CRect& box) {
  const CString token = StripFontTag(d.raw);
  // Takes off the slash at each end, so "/smile/" (7 characters) gives the 5 characters "smile".
  // This relies on the line being a lone token once the font tag is gone.
  const CString name = token.mid(1, token.size() - 2);
  // Own lines store only the right extent; the left extent cell is not touched here.
  if (d.mine) {
    CellOf(d.cells, kTalkExtentRight)->text = QString::number(box.right);
  } else {
    CellOf(d.cells, kTalkExtentLeft)->text = QString::number(box.left);
    CellOf(d.cells, kTalkExtentRight)->text = QString::number(box.right);
  }
  Gdiplus::Image* image = images_.Emoticon(name);
  // The extents are already stored at this point, so an unknown emoticon still leaves its box to
  // the row, just with nothing drawn in it.
  if (image == nullptr) return box;
  // A line that already has an animation record stays on this path even if its image has one
  // frame, so its record keeps being marked as drawn. The animatedEmoticons setting decides only
  // whether an EmoticonArea is recorded.
  if (image->GetFrameCount() > 1 || areas_.animationStates.count(d.chatId) != 0) {
    DrawAnimatedFrame(d.graphics, image, d.chatId, box, name);
    if (Talk().animatedEmoticons && image->GetFrameCount() > 1) {
      EmoticonArea& area = areas_.emoticon.PushReuse();
      area.rect = box;
      area.row = d.row;
      area.text = token;
    }
  } else {
    images_.DrawFrameInBox(d.graphics, image, 0, box, name);
  }
  return box;
}

// The frame of an animated picture at this paint: a new record starts at frame 0 with
// its timer; a record stopped out of view starts again; the frame advances when its
// delay has passed, and the last frame ends on frame 0.
void TalkRowDrawing::DrawAnimatedFrame(Gdiplus::Graphics* graphics, Gdiplus::Image* image, const CString& key,
                                       const CRect& box, const CString& emoticon) {
  const auto found = areas_.animationStates.find(key);
  const std::int64_t now = GetTickMilliseconds();
  if (found == areas_.animationStates.end()) {
    AnimationState& state = areas_.animationStates[key];
    state.frameCount = static_cast<int>(image->GetFrameCount());
    state.delays = ReadFrameDelays(*image);
    // The counter is raised before use, so each new record gets its own timer id.
    state.timerId = ++areas_.animationTimerCounter;
    state.lastTick = now;
    state.drawnMark = 1;
    image->SelectActiveFrame(0U);
    images_.DrawFrameInBox(graphics, image, 0, box, emoticon);
    // Delays are in hundredths of a second and the timer takes milliseconds, so a delay of 10
    // becomes 100. Without a window or any delays no timer is started, and frames then move on
    // only when something else causes a paint.
    if (view_.m_hWnd != 0 && !state.delays.empty()) view_.SetTimer(state.timerId, static_cast<UINT>(state.delays[0] * 10));
    return;
  }
  AnimationState& state = found->second;
  if (state.drawnMark == 2) {
    state.frame = 0;
    state.finished = false;
    // Counting restarts now; with the old tick the time spent out of view would count as elapsed
    // and frame 0 would be passed at once.
    state.lastTick = now;
  }
  state.drawnMark = 1;
  // The delay list may be shorter than the frame count, so frames past its end use the default
  // delay.
  const int delay = state.frame < static_cast<int>(state.delays.size()) ? state.delays[state.frame]
                                                                          : kDefaultFrameDelayHundredths;
  // A paint that comes before the delay has passed, for example after a scroll, draws the same
  // frame again. A late paint moves on by one frame only, because lastTick is set to now. Three
  // frames of delay 10 painted every 100 ms show 0, 1, 2 and then 0 again, with finished set.
  if (!state.finished && now - state.lastTick >= static_cast<std::int64_t>(delay) * 10) {
    ++state.frame;
    state.lastTick = now;
    if (state.frame >= state.frameCount) {
      state.frame = 0;
      state.finished = true;
    } else if (view_.m_hWnd != 0) {
      // state.frame was raised above, so this is the delay of the frame about to be drawn. Setting
      // the timer under the same id replaces the previous interval.
      const int next = state.frame < static_cast<int>(state.delays.size()) ? state.delays[state.frame]
                                                                            : kDefaultFrameDelayHundredths;
      view_.SetTimer(state.timerId, static_cast<UINT>(next * 10));
    }
  }
  // The active frame is a state of the image object, not of this record, so it has to be selected
  // before each draw.
  image->SelectActiveFrame(static_cast<UINT>(state.frame));
  images_.DrawFrameInBox(graphics, image, state.frame, box, emoticon);
}
