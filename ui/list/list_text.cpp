// The cell text helpers derived lists call from DrawRow: drawing a cell's text
// through its cached layer, drawing a text once, and wrapping a chat text to a width.
#include <algorithm>

#include "common/emoticon_table.h"
#include "common/site_values.h"
#include "ui/list/list_ctrl.h"

namespace {

const QString kEmoticonMeasure = QStringLiteral("..........");
// The longest rest of a line (in characters) tried whole before it is wrapped piece
// by piece.
constexpr int kWholeRestCheckLimit = 200;

struct WrappedLine {
  QString shown;
  QString measured;
};

// The emoticon token at a slash ("/name/") when the name is a known emoticon.
QString EmoticonTokenAt(const QString& text, int slash) {
  const int close = text.indexOf(QLatin1Char('/'), slash + 1);
  if (close < 0) return QString();
  const QString name = text.mid(slash + 1, close - slash - 1);
  return HasCachedImage(name) ? text.mid(slash, close - slash + 1) : QString();
}

// A plain piece: up to and including the next space or slash within nine characters
// (a line feed ends it before itself); one character when neither comes.
QString PlainPieceAt(const QString& text, int start) {
  const int limit = std::min<int>(static_cast<int>(text.size()), start + 9);
  for (int j = start; j < limit; ++j) {
    const QChar ch = text[j];
    if (ch == QLatin1Char('\n')) return j > start ? text.mid(start, j - start) : text.mid(start, 1);
    if (ch == QLatin1Char(' ') || ch == QLatin1Char('/')) return text.mid(start, j - start + 1);
  }
  return text.mid(start, 1);
}

bool StartsWithEmoticonPair(const QString& line) {
  const int open = line.indexOf(QLatin1Char('/'));
  if (open < 0) return false;
  const int close = line.indexOf(QLatin1Char('/'), open + 1);
  return close >= 0 && HasCachedImage(line.mid(open + 1, close - open - 1));
}

}  // namespace

void CUListCtrl::FeedLayer(UTextLayer* layer, CDC* dc, const CString& text, const RECT& rect, CUFont* font,
                           COLORREF textColour, COLORREF backColour, UINT flags, BOOL useSecondKeywordColour) {
  CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
  layer->m_bUseSecondKeywordColour = useSecondKeywordColour;
  layer->SetRawText(text);
  // Settings the marks depend on are given before the text that rebuilds them.
  layer->SetKeyword(keyword_);
  layer->EnableLinkDetection(detectLinks_);
  layer->EnableKeywordHighlight(highlight_);
  layer->SetText(text);
  layer->SetRect(rect);
  layer->SetFont(font);
  layer->SetTextColor(textColour);
  layer->SetBkColor(backColour);
  dc->SetBkMode(TRANSPARENT);
  layer->LayoutAndDraw(dc, flags);
  if (previous != nullptr) dc->SelectObject(previous);
}

void CUListCtrl::DrawItemText(CDC* dc, ULItem* cell, const RECT& rect, CUFont* font, BOOL, COLORREF textColour,
                              COLORREF backColour, UINT flags, BOOL useSecondKeywordColour) {
  if (cell == nullptr) return;
  if (!cell->layer) cell->layer = std::make_unique<UTextLayer>(backColour, FALSE);
  cell->layer->SetEmoticonSize(emoticonSize_);
  FeedLayer(cell->layer.get(), dc, cell->displayText, rect, font, textColour, backColour, flags,
            useSecondKeywordColour);
}

void CUListCtrl::DrawTextLayer(CDC* dc, const CString& text, const RECT& rect, CUFont* font, BOOL,
                               COLORREF textColour, COLORREF backColour, int emoticonSize, BOOL compact, UINT flags,
                               BOOL useSecondKeywordColour) {
  UTextLayer layer(backColour, compact);
  layer.SetEmoticonSize(emoticonSize < 0 ? emoticonSize_ : emoticonSize);
  FeedLayer(&layer, dc, text, rect, font, textColour, backColour, flags, useSecondKeywordColour);
}

void CUListCtrl::DrawTextAt(CDC* dc, const CString& text, CPoint point, CUFont* font, BOOL selected,
                            COLORREF textColour, COLORREF backColour, BOOL compact, UINT flags,
                            BOOL useSecondKeywordColour) {
  const CSize extent = font != nullptr ? font->GetTextExtent(dc, text) : dc->GetTextExtent(text);
  const RECT rect{point.x, point.y, point.x + extent.cx, point.y + extent.cy};
  DrawTextLayer(dc, text, rect, font, selected, textColour, backColour, -1, compact, flags, useSecondKeywordColour);
}

SIZE CUListCtrl::MeasureMessageText(CDC* dc, CUFont* font, const CString& text, int width, int maxLines,
                                    CString* wrapped, int emoticonSize) {
  return MeasureText(dc, font, text, width, maxLines, wrapped, emoticonSize, true);
}

SIZE CUListCtrl::MeasureChatText(CDC* dc, CUFont* font, const CString& text, int width, int maxLines,
                                 CString* wrapped, int emoticonSize) {
  return MeasureText(dc, font, text, width, maxLines, wrapped, emoticonSize, false);
}

SIZE CUListCtrl::MeasureText(CDC* dc, CUFont* font, const CString& source, int width, int maxLines,
                             CString* wrapped, int emoticonSize, bool popupLastLineRule) {
  const int e = emoticonSize < 0 ? emoticonSize_ : emoticonSize;
  QString text = source;
  if (text.startsWith(QLatin1String("<FONT ")) && text.indexOf(QLatin1Char('>'), 1) >= 0) {
    text = text.mid(text.indexOf(QLatin1Char('>')) + 1);
  }
  if (text.startsWith(QLatin1String("<REPLY"))) {
    const int close = text.indexOf(QLatin1String("!#%>"));
    if (close >= 0) text = text.mid(close + 4);
  }
  // A limit of no lines asks for nothing: an empty result, not an error.
  if (width == 0 || maxLines == 0) {
    if (maxLines == 0 && wrapped != nullptr) wrapped->clear();
    return SIZE{0, 0};
  }
  CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
  auto widthOf = [dc](const QString& s) { return dc->GetTextExtent(s).cx; };

  std::vector<WrappedLine> lines;
  WrappedLine current;
  int emoticonsSinceLineFeed = 0;
  int endedLines = 0;
  const int length = static_cast<int>(text.size());
  bool lineStart = true;
  for (int i = 0; i < length;) {
    if (text[i] == QLatin1Char('\n')) {
      lines.push_back(current);
      current = WrappedLine();
      emoticonsSinceLineFeed = 0;
      ++endedLines;
      ++i;
      lineStart = true;
      continue;
    }
    // A short rest of the line that fits whole goes on at once: a longer text is no
    // narrower than its beginning, so no piece of it would have wrapped.
    if (lineStart) {
      lineStart = false;
      const int runEnd = [&] {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), i);
        return feed < 0 ? length : static_cast<int>(feed);
      }();
      if (runEnd - i <= kWholeRestCheckLimit) {
        WrappedLine whole = current;
        // Room for the whole rest at once: it is put together piece by piece.
        whole.shown.reserve(current.shown.size() + (runEnd - i));
        whole.measured.reserve(current.measured.size() + 2 * (runEnd - i));
        int emoticons = emoticonsSinceLineFeed;
        for (int j = i; j < runEnd;) {
          const QString token = text[j] == QLatin1Char('/') ? EmoticonTokenAt(text, j) : QString();
          const QString piece = token.isEmpty() ? PlainPieceAt(text, j) : token;
          if (!token.isEmpty()) ++emoticons;
          whole.shown += piece;
          whole.measured += token.isEmpty() ? piece : kEmoticonMeasure;
          j += static_cast<int>(piece.size());
        }
        if (widthOf(whole.shown) + e * emoticons <= width) {
          current = whole;
          emoticonsSinceLineFeed = emoticons;
          i = runEnd;
          continue;
        }
      }
    }
    const QString token = text[i] == QLatin1Char('/') ? EmoticonTokenAt(text, i) : QString();
    const bool emoticon = !token.isEmpty();
    const QString piece = emoticon ? token : PlainPieceAt(text, i);
    const QString measuredPiece = emoticon ? kEmoticonMeasure : piece;
    if (emoticon) ++emoticonsSinceLineFeed;
    const QString shownWith = current.shown + piece;
    const bool overflows = widthOf(shownWith) + e * emoticonsSinceLineFeed > width;
    // A piece wider than the whole width on an empty line stays: an empty line helps nobody.
    if (overflows && !current.shown.isEmpty()) {
      lines.push_back(current);
      ++endedLines;
      current = WrappedLine{piece, measuredPiece};
      lineStart = true;
    } else {
      current.shown = shownWith;
      current.measured += measuredPiece;
    }
    i += static_cast<int>(piece.size());
  }
  const int spacing = endedLines > 1 ? 3 * endedLines : 0;
  if (!current.shown.isEmpty()) lines.push_back(current);

  bool dropped = false;
  if (maxLines > 0 && maxLines < static_cast<int>(lines.size())) {
    lines.resize(static_cast<size_t>(maxLines));
    dropped = true;
    QString& last = lines.back().shown;
    while (!last.isEmpty() && widthOf(last + QStringLiteral("...")) > width) last.chop(1);
    last += QStringLiteral("...");
    lines.back().measured = last;
  }

  int resultWidth = -1;
  int resultHeight = -1;
  QStringList shown;
  for (const WrappedLine& line : lines) {
    const QString measured = line.measured.isEmpty() ? QStringLiteral(" ") : line.measured;
    const CSize extent = dc->GetTextExtent(measured);
    resultWidth = std::max<int>(resultWidth, extent.cx);
    int height = extent.cy;
    if (StartsWithEmoticonPair(line.shown)) height = std::max(height, e);
    resultHeight += height;
    shown << line.shown;
  }
  resultHeight += spacing;
  if (popupLastLineRule && dropped && qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0) {
    resultWidth = widthOf(lines.back().shown);
  }
  if (wrapped != nullptr) *wrapped = shown.join(QLatin1Char('\n'));
  if (previous != nullptr) dc->SelectObject(previous);
  return SIZE{resultWidth, resultHeight};
}
