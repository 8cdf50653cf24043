#include "platform/window/held_keys.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace qv {
namespace {

// Widgets live on the interface thread only.
QHash<unsigned, QPointer<QWidget>>& PressWindows() {
  static auto* windows = new QHash<unsigned, QPointer<QWidget>>();
  return *windows;
}

}  // namespace

void NoteKeyPressIn(unsigned virtualKey, QWidget* window) { PressWindows().insert(virtualKey, window); }

void NoteKeyReleased(unsigned virtualKey) { PressWindows().remove(virtualKey); }

bool IsRepeatOfAnotherWindowsKey(unsigned virtualKey, const QWidget* window) {
  const auto press = PressWindows().constFind(virtualKey);
  return press != PressWindows().constEnd() && press->data() != window;
}

}  // namespace qv
