/*
 * Keeps a process-wide, mutex-guarded table from image cache keys to PNG bytes. The RTF writer
 * asks it before encoding, and encodes the picture itself when the answer is empty. Lookups do not
 * renew an entry's age.
 */
#include "platform/rich/picture_sources.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace qv {
namespace {

// About a hundred large note pictures; emoticons take a few kilobytes each.
constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

struct Sources {
  std::mutex lock;
  std::unordered_map<qint64, QByteArray> byKey;
  std::deque<qint64> order;  // oldest first
  qsizetype bytes = 0;
};

Sources& TheSources() {
  static Sources sources;
  return sources;
}

}  // namespace

void RememberPictureSource(const QImage& image, const QByteArray& png) {
  // A PNG larger than the whole budget would make the loop below evict everything, itself
  // included.
  if (image.isNull() || png.isEmpty() || png.size() > kMaxBytes) return;
  Sources& s = TheSources();
  std::lock_guard<std::mutex> guard(s.lock);
  // A key already held keeps its first PNG, so its bytes are counted once.
  auto [at, added] = s.byKey.try_emplace(image.cacheKey(), png);
  if (!added) return;
  s.order.push_back(image.cacheKey());
  s.bytes += png.size();
  // With 10 MiB held, adding 8 MiB makes 18, so the oldest go until at most 16 remain.
  while (s.bytes > kMaxBytes && !s.order.empty()) {
    auto oldest = s.byKey.find(s.order.front());
    s.order.pop_front();
    if (oldest == s.byKey.end()) continue;
    s.bytes -= oldest->second.size();
    s.byKey.erase(oldest);
  }
}

QByteArray PictureSourceOf(const QImage& image) {
  if (image.isNull()) return {};
  Sources& s = TheSources();
  std::lock_guard<std::mutex> guard(s.lock);
  const auto found = s.byKey.find(image.cacheKey());
  // Returned by value, since the entry may be evicted once the lock is released.
  return found == s.byKey.end() ? QByteArray() : found->second;
}

}  // namespace qv
