#pragma once
// Shaped single-line texts kept by (font, text): the widths the measuring asks for
// and the glyph runs the drawing paints. Lists measure and draw the same names,
// times and message lines on every pass; shaping them anew each time was most of a
// pass. A text or font that changes is simply another key, so nothing goes stale;
// each thread keeps its own bounded store (past its bound the oldest entry goes).
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace qv {

// QFontMetrics(font).horizontalAdvance(text), shaped once.
int CachedTextAdvance(const QFont& font, const QString& text);
// Paints the text as QPainter::drawText(QPointF(x, baseline), text) does with the
// font, in the painter's pen, from glyphs shaped once.
void DrawCachedText(QPainter* painter, qreal x, qreal baseline, const QFont& font, const QString& text);
// Shapes the text into the glyph runs DrawCachedText paints from, without painting,
// so that work prepared in idle time spares the next paint its shaping.
void ShapeCachedText(const QFont& font, const QString& text);
// Entries held on this thread (advances, glyph runs), for tests.
int CachedTextAdvanceCount();
int CachedGlyphRunCount();

}  // namespace qv
