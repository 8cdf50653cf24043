#include "platform/draw/draw_text.h"

#include <algorithm>

namespace qv {
namespace {

const QString kEllipsis = QStringLiteral("...");

struct Paragraph {
  QString text;
  int underline = -1;
};

bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

// Full-width characters (Hangul, CJK ideographs, kana, full-width forms) may break
// anywhere, as DrawText breaks double-width text; DT_NOFULLWIDTHCHARBREAK keeps
// them whole words that break at spaces only, like Latin text.
bool IsFullWidth(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7A3) ||
         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool BreaksAnywhere(QChar c, bool fullWidthBreaks) { return fullWidthBreaks && IsFullWidth(c); }

// Removes mnemonic marks: "&&" is a literal "&", "&x" underlines x, a trailing
// "&" disappears.
Paragraph StripPrefix(const QString& text, int* underline) {
  Paragraph p;
  p.text.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i) != u'&') { p.text += text.at(i); continue; }
    if (i + 1 >= text.size()) break;
    if (text.at(i + 1) == u'&') { p.text += u'&'; ++i; continue; }
    if (*underline < 0) *underline = static_cast<int>(p.text.size());
  }
  return p;
}

std::vector<Paragraph> SplitParagraphs(const QString& text, UINT format) {
  std::vector<Paragraph> out;
  if (format & DT_SINGLELINE) {
    QString one = text;
    one.remove(u'\r');
    one.remove(u'\n');
    out.push_back({one, -1});
    return out;
  }
  QString current;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      out.push_back({current, -1});
      current.clear();
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
      continue;
    }
    current += c;
  }
  // A text that ends with a line break has no empty line after it.
  if (!current.isEmpty() || out.empty()) out.push_back({current, -1});
  return out;
}

QString TrimTrailingSpaces(const QString& s) {
  int n = static_cast<int>(s.size());
  while (n > 0 && IsSpace(s.at(n - 1))) --n;
  return s.left(n);
}

// The end (exclusive) of the longest run from start that fits in width and ends at
// a break opportunity; start when even the first word does not fit.
int LastFittingBreak(const QString& s, int start, int width, bool fw, const TextMeasure& measure) {
  int best = start;
  for (int i = start + 1; i <= s.size(); ++i) {
    const bool atEnd = i == s.size();
    const bool breakHere = atEnd || (IsSpace(s.at(i)) && !IsSpace(s.at(i - 1))) || BreaksAnywhere(s.at(i - 1), fw) ||
                           BreaksAnywhere(s.at(i), fw);
    if (!breakHere) continue;
    if (measure(TrimTrailingSpaces(s.mid(start, i - start))) > width) break;
    best = i;
  }
  return best;
}

int WordEnd(const QString& s, int start, bool fw) {
  int i = start;
  while (i < s.size() && IsSpace(s.at(i))) ++i;  // leading spaces stay with the word
  const int wordStart = i;
  while (i < s.size() && !IsSpace(s.at(i)) && !(i > wordStart && BreaksAnywhere(s.at(i), fw))) {
    if (BreaksAnywhere(s.at(i), fw)) { ++i; break; }
    ++i;
  }
  return std::max(i, start + 1);
}

int CharsThatFit(const QString& s, int start, int end, int width, const TextMeasure& measure) {
  int n = start;
  while (n < end && measure(s.mid(start, n + 1 - start)) <= width) ++n;
  return std::max(n, start + 1);  // at least one character per line, or no progress
}

struct Piece {
  QString text;
  int start;  // offset in the paragraph
};

std::vector<Piece> WrapParagraph(const QString& s, int width, UINT format, const TextMeasure& measure) {
  std::vector<Piece> lines;
  const bool fw = !(format & DT_NOFULLWIDTHCHARBREAK);
  int start = 0;
  if (s.isEmpty()) return {{QString(), 0}};
  while (start < s.size()) {
    int end = LastFittingBreak(s, start, width, fw, measure);
    if (end == start) {
      // The first word alone is too wide: an edit control breaks it between
      // characters; otherwise the whole word stays on its line (and is clipped or
      // cut with an ellipsis later).
      const int wordEnd = WordEnd(s, start, fw);
      end = (format & DT_EDITCONTROL) ? CharsThatFit(s, start, wordEnd, width, measure) : wordEnd;
    }
    lines.push_back({TrimTrailingSpaces(s.mid(start, end - start)), start});
    start = end;
    while (start < s.size() && IsSpace(s.at(start))) ++start;  // the break eats the spaces
  }
  return lines;
}

bool WantsEllipsis(UINT format) { return format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS); }

QString Ellipsize(const QString& text, int width, UINT format, const TextMeasure& measure) {
  if (measure(text) <= width) return text;
  if (format & DT_PATH_ELLIPSIS) {
    return PathEllipsis(text, width, measure, (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0);
  }
  return EndEllipsis(text, width, measure);
}

int AlignedX(const CRect& rect, int width, UINT format) {
  if (format & DT_CENTER) return (rect.left + rect.right - width) / 2;
  if (format & DT_RIGHT) return rect.right - width;
  return rect.left;
}

}  // namespace

QString CutWithEllipsis(const QString& text, int width, const TextMeasure& measure) {
  int keep = static_cast<int>(text.size());
  while (keep > 0 && measure(text.left(keep) + kEllipsis) > width) --keep;
  // Never split a surrogate pair.
  if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
  return text.left(keep) + kEllipsis;
}

QString EndEllipsis(const QString& text, int width, const TextMeasure& measure) {
  if (measure(text) <= width) return text;
  return CutWithEllipsis(text, width, measure);
}

QString PathEllipsis(const QString& text, int width, const TextMeasure& measure, bool thenEnd) {
  if (measure(text) <= width) return text;
  const int sep = static_cast<int>(std::max(text.lastIndexOf(u'\\'), text.lastIndexOf(u'/')));
  if (sep < 0) return EndEllipsis(text, width, measure);
  const QString last = text.mid(sep);
  int keep = sep;
  while (keep > 0 && measure(text.left(keep) + kEllipsis + last) > width) --keep;
  const QString out = text.left(keep) + kEllipsis + last;
  if (thenEnd && measure(out) > width) return EndEllipsis(out, width, measure);
  return out;
}

DrawTextLayout LayoutDrawText(const QString& text, const CRect& rect, UINT format, int lineHeight,
                              const TextMeasure& measure) {
  DrawTextLayout layout;
  layout.lineHeight = lineHeight;
  const int width = rect.Width();
  const bool calc = format & DT_CALCRECT;
  const bool single = format & DT_SINGLELINE;
  const bool wrap = (format & DT_WORDBREAK) && !single;

  std::vector<Paragraph> paragraphs = SplitParagraphs(text, format);
  if (!(format & DT_NOPREFIX)) {
    for (Paragraph& p : paragraphs) {
      int underline = -1;
      p = StripPrefix(p.text, &underline);
      p.underline = (format & DT_HIDEPREFIX) ? -1 : underline;
    }
  }

  std::vector<DrawTextLine> lines;
  for (const Paragraph& p : paragraphs) {
    if (!wrap) {
      lines.push_back({p.text, 0, 0, 0, p.underline});
      continue;
    }
    for (const Piece& piece : WrapParagraph(p.text, width, format, measure)) {
      const int u = p.underline - piece.start;
      lines.push_back({piece.text, 0, 0, 0, (u >= 0 && u < piece.text.size()) ? u : -1});
    }
  }

  if (!calc) {
    // Lines below the rectangle: an edit control does not show a partly visible
    // line, and an end ellipsis marks the last line that is shown.
    const int fullLines = lineHeight > 0 ? std::max(1, rect.Height() / lineHeight) : 1;
    if (wrap && static_cast<int>(lines.size()) > fullLines &&
        ((format & DT_END_ELLIPSIS) || (format & DT_EDITCONTROL))) {
      lines.resize(fullLines);
      if (format & DT_END_ELLIPSIS) {
        DrawTextLine& last = lines.back();
        last.text = CutWithEllipsis(last.text, width, measure);
        if (last.underline >= last.text.size() - kEllipsis.size()) last.underline = -1;
      }
    }
    if (WantsEllipsis(format)) {
      for (DrawTextLine& line : lines) {
        const QString cut = Ellipsize(line.text, width, format, measure);
        if (cut != line.text) { line.text = cut; line.underline = -1; }
      }
    }
  }

  int maxWidth = 0;
  int y = rect.top;
  for (DrawTextLine& line : lines) {
    line.width = measure(line.text);
    maxWidth = std::max(maxWidth, line.width);
    line.y = y;
    y += lineHeight;
  }
  const int total = lineHeight * static_cast<int>(lines.size());

  if (single && (format & (DT_VCENTER | DT_BOTTOM)) && !lines.empty()) {
    const int top = (format & DT_BOTTOM) ? rect.bottom - lineHeight : (rect.top + rect.bottom - lineHeight) / 2;
    lines.front().y = top;
    layout.result = top - rect.top + lineHeight;
  } else {
    layout.result = total;
  }
  for (DrawTextLine& line : lines) line.x = AlignedX(rect, line.width, format);

  layout.calcRect = rect;
  layout.calcRect.right = rect.left + maxWidth;
  layout.calcRect.bottom = rect.top + total;
  if (calc) layout.result = total;
  layout.lines = std::move(lines);
  return layout;
}

}  // namespace qv
