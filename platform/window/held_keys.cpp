#include "platform/window/held_keys.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace qv {
namespace {

struct HeldKey {
  QPointer<QWidget> window;  // took the press; null for a press no window here took
  bool down = false;
  unsigned long long releasedAt = 0;
};

// Widgets live on the interface thread only.
QHash<unsigned, HeldKey>& Keys() {
  static auto* keys = new QHash<unsigned, HeldKey>();
  return *keys;
}

}  // namespace

void NoteKeyPressIn(unsigned virtualKey, QWidget* window) { Keys()[virtualKey] = HeldKey{window, true, 0}; }

void NoteKeyReleased(unsigned virtualKey, unsigned long long time) {
  HeldKey& key = Keys()[virtualKey];
  // A release with no press here since the last one ends a press another program took.
  if (!key.down) key.window = nullptr;
  key.down = false;
  key.releasedAt = time;
}

bool PressRepeatsItsRelease(unsigned virtualKey, unsigned long long time) {
  const auto key = Keys().find(virtualKey);
  if (key == Keys().end() || key->down || time == 0 || key->releasedAt != time) return false;
  key->down = true;
  return true;
}

bool HeldKeyBelongsTo(unsigned virtualKey, const QWidget* window) {
  const auto key = Keys().constFind(virtualKey);
  return key != Keys().constEnd() && key->down && key->window != nullptr && key->window.data() == window;
}

}  // namespace qv
