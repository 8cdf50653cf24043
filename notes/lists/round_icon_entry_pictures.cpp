#include "notes/lists/round_icon_entry_pictures.h"

#include <QPainter>
#include <algorithm>

namespace {

// Pictures kept beyond those a paint uses: a list scrolled back and forth, or an
// entry going back to an earlier state, finds them again.
constexpr int kKeptAtLeast = 200;

}  // namespace

RoundIconEntryPictures::Key& RoundIconEntryPictures::Key::Int(std::int64_t value) {
  bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  return *this;
}

// The length first, so that two texts side by side cannot read as two others.
RoundIconEntryPictures::Key& RoundIconEntryPictures::Key::Text(const QString& text) {
  Int(text.size());
  bytes_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * static_cast<qsizetype>(sizeof(char16_t)));
  return *this;
}

RoundIconEntryPictures::Key& RoundIconEntryPictures::Key::Raw(const QByteArray& bytes) {
  bytes_.append(bytes);
  return *this;
}

void RoundIconEntryPictures::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_) Clear();
}

void RoundIconEntryPictures::BeginPaint(const QByteArray& paintKey, bool usable) {
  ++paint_;
  usable_ = enabled_ && usable;
  if (paintKey != paintKey_) {
    // Another font, skin or background: no kept picture can match any more.
    pictures_.clear();
    paintKey_ = paintKey;
  }
  placed_.clear();
  copied_ = 0;
  drawn_ = 0;
}

// The part of the footprint inside the image, the entry's own look, then each
// earlier entry of this paint whose footprint meets this one, in drawing order, with
// its place relative to this footprint: together they decide every pixel of that
// part after the entry is drawn (drawing clipped by the image's edge leaves the
// pixels inside as they would be unclipped).
QByteArray RoundIconEntryPictures::FullKey(const CRect& footprint, const QRect& area, const QByteArray& look) const {
  Key key;
  key.Reserve(look.size() + 96);
  key.Int(footprint.Width()).Int(footprint.Height());
  key.Int(area.left() - footprint.left).Int(area.top() - footprint.top).Int(area.width()).Int(area.height());
  key.Int(look.size()).Raw(look);
  for (const Placed& earlier : placed_) {
    CRect overlap;
    if (!overlap.IntersectRect(&earlier.footprint, &footprint)) continue;
    key.Int(earlier.footprint.left - footprint.left)
        .Int(earlier.footprint.top - footprint.top)
        .Int(earlier.footprint.Width())
        .Int(earlier.footprint.Height())
        .Int(earlier.look.size())
        .Raw(earlier.look);
  }
  return key.Bytes();
}

void RoundIconEntryPictures::DrawEntry(CDC* dc, const CRect& footprint, const QByteArray& look,
                                       const std::function<void()>& draw) {
  QImage* surface = dc != nullptr ? dc->Surface() : nullptr;
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  const QRect area =
      surface != nullptr ? QRect(footprint.left, footprint.top, footprint.Width(), footprint.Height()) & surface->rect()
                         : QRect();
  if (!usable_ || painter == nullptr || area.isEmpty()) {
    ++drawn_;
    draw();
    if (usable_) placed_.push_back({footprint, look});
    return;
  }
  const QByteArray key = FullKey(footprint, area, look);
  placed_.push_back({footprint, look});
  const auto found = pictures_.find(key);
  if (found != pictures_.end()) {
    found->lastUsed = paint_;
    // A straight copy; only the mode changes, so nothing else of the painter's
    // state needs saving.
    const QPainter::CompositionMode mode = painter->compositionMode();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(area.topLeft(), found->pixels);
    painter->setCompositionMode(mode);
    ++copied_;
    return;
  }
  ++drawn_;
  draw();
  pictures_.insert(key, {surface->copy(area), paint_});
}

void RoundIconEntryPictures::EndPaint() {
  const int bound = std::max(kKeptAtLeast, 3 * static_cast<int>(placed_.size()));
  if (pictures_.size() > bound) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
      it = it->lastUsed == paint_ ? std::next(it) : pictures_.erase(it);
    }
  }
  placed_.clear();
}

void RoundIconEntryPictures::Clear() {
  pictures_.clear();
  placed_.clear();
  paintKey_.clear();
}
