#include "platform/draw/shaped_text_cache.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <deque>
#include <mutex>

namespace {

// Enough for every text a few screens of every open list show; past it the oldest
// entry goes for each new one. (Emptying the whole store at once freed thousands of
// glyph runs inside one frame: 50-100 ms while scrolling a long transcript.)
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

// A store of at most `bound` entries that lets its oldest entry go for a new one.
template <typename Value, qsizetype Bound>
class BoundedStore {
 public:
  const Value* Find(const TextKey& key) const {
    const auto found = entries_.constFind(key);
    return found == entries_.constEnd() ? nullptr : &*found;
  }
  const Value& Insert(TextKey key, Value value) {
    while (entries_.size() >= Bound && !order_.empty()) {
      entries_.remove(order_.front());
      order_.pop_front();
    }
    order_.push_back(key);
    return *entries_.insert(std::move(key), std::move(value));
  }
  bool IsEmpty() const { return entries_.isEmpty(); }
  qsizetype Size() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    order_.clear();
  }

 private:
  QHash<TextKey, Value> entries_;
  std::deque<TextKey> order_;  // oldest first
};

using AdvanceStore = BoundedStore<int, kAdvanceBound>;
using GlyphRunStore = BoundedStore<ShapedLine, kGlyphRunBound>;

AdvanceStore& Advances();
GlyphRunStore& GlyphRuns();

// The fonts and glyphs of the main thread's store go before the application's font
// engines do, not after them at the program's exit.
void ForgetMainThreadStore() {
  Advances().Clear();
  GlyphRuns().Clear();
}

void ForgetWithTheApplication() {
  static std::once_flag registered;
  const QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  std::call_once(registered, [] { qAddPostRoutine(ForgetMainThreadStore); });
}

AdvanceStore& Advances() {
  thread_local AdvanceStore advances;
  return advances;
}

GlyphRunStore& GlyphRuns() {
  thread_local GlyphRunStore runs;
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

const ShapedLine& ShapedOnce(const QFont& font, const QString& text) {
  GlyphRunStore& store = GlyphRuns();
  TextKey key{font, text};
  if (const ShapedLine* found = store.Find(key)) return *found;
  if (store.IsEmpty()) ForgetWithTheApplication();
  ShapedLine shaped = Shape(font, text);
  return store.Insert(std::move(key), std::move(shaped));
}

}  // namespace

namespace qv {

int CachedTextAdvance(const QFont& font, const QString& text) {
  if (text.isEmpty()) return 0;
  AdvanceStore& advances = Advances();
  TextKey key{font, text};
  if (const int* found = advances.Find(key)) return *found;
  const int advance = QFontMetrics(font).horizontalAdvance(text);
  if (advances.IsEmpty()) ForgetWithTheApplication();
  advances.Insert(std::move(key), advance);
  return advance;
}

void ShapeCachedText(const QFont& font, const QString& text) {
  if (!text.isEmpty()) ShapedOnce(font, text);
}

void DrawCachedText(QPainter* painter, qreal x, qreal baseline, const QFont& font, const QString& text) {
  if (painter == nullptr || text.isEmpty()) return;
  const ShapedLine* found = &ShapedOnce(font, text);
  const QPointF origin(x, baseline - found->ascent);
  for (const QGlyphRun& run : found->runs) painter->drawGlyphRun(origin, run);
}

int CachedTextAdvanceCount() { return static_cast<int>(Advances().Size()); }
int CachedGlyphRunCount() { return static_cast<int>(GlyphRuns().Size()); }

}  // namespace qv
