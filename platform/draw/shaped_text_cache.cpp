#include "platform/draw/shaped_text_cache.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <mutex>

namespace {

// Enough for every text a few screens of every open list show; past it the store
// starts again empty, which costs one more shaping of what is on screen.
constexpr qsizetype kAdvanceBound = 32768;
constexpr qsizetype kGlyphRunBound = 8192;

struct TextKey {
  QFont font;
  QString text;
  bool operator==(const TextKey& other) const { return text == other.text && font == other.font; }
};

size_t qHash(const TextKey& key, size_t seed = 0) noexcept {
  return qHashMulti(seed, key.text, key.font);
}

struct ShapedLine {
  QList<QGlyphRun> runs;
  qreal ascent = 0;
};

QHash<TextKey, int>& Advances();
QHash<TextKey, ShapedLine>& GlyphRuns();

// The fonts and glyphs of the main thread's store go before the application's font
// engines do, not after them at the program's exit.
void ForgetMainThreadStore() {
  Advances().clear();
  GlyphRuns().clear();
}

void ForgetWithTheApplication() {
  static std::once_flag registered;
  const QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  std::call_once(registered, [] { qAddPostRoutine(ForgetMainThreadStore); });
}

QHash<TextKey, int>& Advances() {
  thread_local QHash<TextKey, int> advances;
  return advances;
}

QHash<TextKey, ShapedLine>& GlyphRuns() {
  thread_local QHash<TextKey, ShapedLine> runs;
  return runs;
}

ShapedLine Shape(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout.endLayout();
  // The line is laid out (its ascent known) only once the layout has ended.
  ShapedLine shaped;
  if (line.isValid()) {
    shaped.ascent = line.ascent();
    shaped.runs = line.glyphRuns();
  }
  return shaped;
}

}  // namespace

namespace qv {

int CachedTextAdvance(const QFont& font, const QString& text) {
  if (text.isEmpty()) return 0;
  QHash<TextKey, int>& advances = Advances();
  TextKey key{font, text};
  const auto found = advances.constFind(key);
  if (found != advances.constEnd()) return *found;
  const int advance = QFontMetrics(font).horizontalAdvance(text);
  if (advances.isEmpty()) ForgetWithTheApplication();
  if (advances.size() >= kAdvanceBound) advances.clear();
  advances.insert(std::move(key), advance);
  return advance;
}

void DrawCachedText(QPainter* painter, qreal x, qreal baseline, const QFont& font, const QString& text) {
  if (painter == nullptr || text.isEmpty()) return;
  QHash<TextKey, ShapedLine>& store = GlyphRuns();
  TextKey key{font, text};
  auto found = store.constFind(key);
  if (found == store.constEnd()) {
    if (store.isEmpty()) ForgetWithTheApplication();
    if (store.size() >= kGlyphRunBound) store.clear();
    found = store.insert(std::move(key), Shape(font, text));
  }
  const QPointF origin(x, baseline - found->ascent);
  for (const QGlyphRun& run : found->runs) painter->drawGlyphRun(origin, run);
}

int CachedTextAdvanceCount() { return static_cast<int>(Advances().size()); }
int CachedGlyphRunCount() { return static_cast<int>(GlyphRuns().size()); }

}  // namespace qv
