/*
 * Remembers the visible window activated last and the one before it, so that activation taken by
 * or lost with a hidden window goes back to one of them.
 */
#include "platform/window/activation_handoff.h"

#include <QPointer>
#include <QWidget>

namespace qv {
namespace {

// The visible window activated last and the one before it.
QPointer<QWidget> g_current;
QPointer<QWidget> g_previous;

void ActivateInstead(QWidget* next, const QWidget* hidden) {
  if (next == nullptr || next == hidden || !next->isVisible() || next->isMinimized()) return;
  next->activateWindow();
}

}  // namespace

void NoteWindowActivated(QWidget* window) {
  if (window == nullptr) return;
  if (!window->isVisible()) {
    ActivateInstead(g_current.data(), window);
    return;
  }
  // A repeated activation must not shift the pair, or both would name the same window.
  if (g_current == window) return;
  g_previous = g_current;
  g_current = window;
}

void NoteWindowHidden(QWidget* window, bool wasActive) {
  if (!wasActive) return;
  ActivateInstead(g_current == window ? g_previous.data() : g_current.data(), window);
}

}  // namespace qv
