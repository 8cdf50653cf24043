#pragma once
// Which top-level window took the press of each key that is held down. The window
// system sends a held key's repeats to whichever window has the keyboard: when the
// window that took the press closes on it (Escape closing a chat window), the repeats
// would reach the window that gets the keyboard next (the main window, which Escape
// hides, then each window opened while the key is still down, this program's or
// another's). Those repeats were meant for the closed window and go nowhere; so do
// the repeats of a press no window here took (another program's). A fresh press
// belongs to the window it reaches, and the release is delivered as it comes.
//
// The window system gives each repeat as a release and a press of one time, and does
// not always mark the pair as a repeat (the press may not have arrived yet when the
// release is looked at): a press at the very time of the key's last release is the
// repeat's second half.
class QWidget;

namespace qv {

// A press of the key (not a repeat) reached the top-level window.
void NoteKeyPressIn(unsigned virtualKey, QWidget* window);
// The key was released at `time`, the window system's time of the event (0: unknown).
void NoteKeyReleased(unsigned virtualKey, unsigned long long time);
// True for a press at the time of the key's last release: a repeat, the key held on.
bool PressRepeatsItsRelease(unsigned virtualKey, unsigned long long time);
// True when the key's press, still held, reached this top-level window: its repeats
// are the window's. False for a key another window took (that window may be gone)
// and for one whose press reached no window of this program.
bool HeldKeyBelongsTo(unsigned virtualKey, const QWidget* window);

}  // namespace qv
