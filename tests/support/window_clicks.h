#pragma once
// Mouse buttons as the desktop delivers them: the press and the release go to the
// top-level window at a point, so that Qt finds the widget under it and gives the focus
// by its policy, and the window layer turns both into the messages its handlers take.
// A test that calls a handler or posts a list message skips all of that. Header only.
// User-interface thread; the window must be shown.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace qvtest {

// Presses and releases the button at the point of `widget` (its own coordinates).
// False when the widget's window has no native window to deliver to.
inline bool ClickThroughWindow(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
  if (widget == nullptr) return false;
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  if (window == nullptr) return false;
  const QPointF at(widget->mapTo(top, point));
  const QPointF global(widget->mapToGlobal(point));
  QMouseEvent press(QEvent::MouseButtonPress, at, at, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window, &release);
  return true;
}

}  // namespace qvtest
