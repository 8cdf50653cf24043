#pragma once
// The texts a paint drew, as the drawing layer recorded them (drawn_text_record.h),
// checked as a person reads them: a text that its rectangle cuts (wider than it
// without an ellipsis, letters above or below it, lines left out without an
// ellipsis) and two texts of one paint whose letters stand over each other. A text
// takes its advance across and its letters' ink upright, placed where the drawing
// put it; rectangles may overlap by design, letters may not.
#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/draw/drawn_text_record.h"
#include "platform/win_types.h"

namespace qvtest {

inline std::string DescribeDrawn(const qv::DrawnTextCall& call) {
  const QRect& r = call.rect;
  std::string where = r.isNull() ? "at a point"
                                 : "in (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                                       std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
  const int px = call.font.pixelSize() > 0 ? call.font.pixelSize() : QFontMetrics(call.font).height();
  // A text the drawer broke into lines itself reads on one line of the report.
  const std::string text = CString(call.text).replace(QLatin1Char('\n'), QStringLiteral(" / ")).toStdString();
  return "\"" + text + "\" (" + call.call + " " + where + ", " +
         call.font.family().toStdString() + " " + std::to_string(px) + " px" + (call.font.bold() ? " bold" : "") + ")";
}

// Where a line's letters stand: its advance across, its glyphs' ink upright; empty for
// a line of blanks.
inline QRect InkOf(const QFont& font, const qv::DrawnTextLine& line) {
  const QRect tight = QFontMetrics(font).tightBoundingRect(line.text);
  if (tight.isEmpty() || line.width <= 0) return QRect();
  return QRect(line.left, line.baseline + tight.top(), line.width, tight.height());
}

// The part of a line a person sees: what the rectangle cuts away is not there.
inline QRect SeenInkOf(const qv::DrawnTextCall& call, const qv::DrawnTextLine& line) {
  QRect ink = InkOf(call.font, line);
  if (ink.isEmpty() || call.rect.isNull()) return ink;
  if (call.cutsWidth) {
    ink.setLeft(std::max(ink.left(), call.rect.left()));
    ink.setRight(std::min(ink.right(), call.rect.right()));
  }
  if (call.cutsHeight) {
    ink.setTop(std::max(ink.top(), call.rect.top()));
    ink.setBottom(std::min(ink.bottom(), call.rect.bottom()));
  }
  return ink.isValid() ? ink : QRect();
}

inline bool ShowsText(const qv::DrawnTextCall& call) { return !call.text.trimmed().isEmpty(); }

// What a person meets as cut in one drawn text; elidedAllowed names the texts that
// end short by design although their drawing has no ellipsis flag.
inline std::vector<std::string> CutFaults(const qv::DrawnTextCall& call, const std::vector<CString>& elidedAllowed) {
  std::vector<std::string> faults;
  if (!ShowsText(call) || call.rect.isNull()) return faults;
  const bool allowed = std::find(elidedAllowed.begin(), elidedAllowed.end(), call.text) != elidedAllowed.end();
  if (call.cutsWidth && !call.ellipsis && !allowed && call.neededWidth > call.rect.width())
    faults.push_back(DescribeDrawn(call) + " needs " + std::to_string(call.neededWidth) + " px, has " +
                     std::to_string(call.rect.width()));
  if (call.cutsHeight && call.linesLeftOut > 0 && !call.ellipsis && !allowed)
    faults.push_back(DescribeDrawn(call) + " loses " + std::to_string(call.linesLeftOut) + " line(s) below its rectangle");
  if (!call.cutsHeight) return faults;
  for (const qv::DrawnTextLine& line : call.lines) {
    const QRect ink = InkOf(call.font, line);
    if (ink.isEmpty() || (ink.top() >= call.rect.top() && ink.bottom() <= call.rect.bottom())) continue;
    faults.push_back(DescribeDrawn(call) + " is cut upright: the letters of \"" + line.text.toStdString() +
                     "\" take y " + std::to_string(ink.top()) + ".." + std::to_string(ink.bottom()) +
                     ", the rectangle y " + std::to_string(call.rect.top()) + ".." +
                     std::to_string(call.rect.bottom()));
    break;
  }
  return faults;
}

// One text drawn twice a pixel apart (a shadow under it, a state drawn over the
// last) is one text to the eye.
inline bool SameTextNearby(const qv::DrawnTextCall& a, const qv::DrawnTextCall& b) {
  if (a.text != b.text || a.lines.empty() || b.lines.empty()) return false;
  return std::abs(a.lines.front().left - b.lines.front().left) <= 1 &&
         std::abs(a.lines.front().baseline - b.lines.front().baseline) <= 1;
}

inline bool LettersMeet(const qv::DrawnTextCall& a, const qv::DrawnTextCall& b) {
  for (const qv::DrawnTextLine& la : a.lines) {
    const QRect inkA = SeenInkOf(a, la);
    if (inkA.isEmpty()) continue;
    for (const qv::DrawnTextLine& lb : b.lines)
      if (inkA.intersects(SeenInkOf(b, lb))) return true;
  }
  return false;
}

// Every fault of the texts recorded, each once (a window painted twice reports once).
inline std::vector<std::string> DrawnTextFaults(const std::vector<qv::DrawnTextCall>& calls,
                                                const std::vector<CString>& elidedAllowed) {
  std::vector<std::string> faults;
  std::set<std::string> told;
  auto tell = [&](const std::string& fault) {
    if (told.insert(fault).second) faults.push_back(fault);
  };
  for (const qv::DrawnTextCall& call : calls)
    for (const std::string& fault : CutFaults(call, elidedAllowed)) tell(fault);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (!ShowsText(calls[i])) continue;
    for (std::size_t j = i + 1; j < calls.size(); ++j) {
      if (calls[j].surface != calls[i].surface || !ShowsText(calls[j]) || SameTextNearby(calls[i], calls[j])) continue;
      if (LettersMeet(calls[i], calls[j])) tell(DescribeDrawn(calls[i]) + " overlaps " + DescribeDrawn(calls[j]));
    }
  }
  return faults;
}

}  // namespace qvtest
