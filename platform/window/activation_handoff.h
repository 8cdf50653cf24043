#pragma once

class QWidget;

namespace qv {

// A hidden window is never the active one: a pop-up hidden while active (a list's busy
// indicator) would otherwise leave the keyboard with no window, as no window manager
// hands the activation on here. It goes back to the window that had it before.
void NoteWindowActivated(QWidget* window);
void NoteWindowHidden(QWidget* window, bool wasActive);

}  // namespace qv
