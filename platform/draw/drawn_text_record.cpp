/*
 * Collects text calls from drawing threads into one mutex-guarded list while an atomic flag is up.
 * The recording object raises the flag for its lifetime, empties the list at both ends of it, and
 * hands the calls over through Take.
 */
#include "platform/draw/drawn_text_record.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace qv {
namespace {

std::atomic<bool> g_recording{false};
std::atomic<quint64> g_lastSurface{0};

struct Kept {
  std::mutex lock;
  std::vector<DrawnTextCall> calls;
};

Kept& Records() {
  static Kept kept;
  return kept;
}

}  // namespace

bool RecordingDrawnTexts() { return g_recording.load(std::memory_order_relaxed); }

void RecordDrawnText(DrawnTextCall call) {
  if (!RecordingDrawnTexts()) return;
  Kept& kept = Records();
  const std::lock_guard<std::mutex> hold(kept.lock);
  kept.calls.push_back(std::move(call));
}

// fetch_add returns the old value, so the first surface is 1 and 0 stays free.
quint64 NewDrawnTextSurface() { return RecordingDrawnTexts() ? g_lastSurface.fetch_add(1) + 1 : 0; }

DrawnTextRecording::DrawnTextRecording() {
  Take();
  g_recording = true;
}

DrawnTextRecording::~DrawnTextRecording() {
  g_recording = false;
  Take();
}

std::vector<DrawnTextCall> DrawnTextRecording::Take() {
  Kept& kept = Records();
  const std::lock_guard<std::mutex> hold(kept.lock);
  return std::exchange(kept.calls, {});
}

}  // namespace qv
