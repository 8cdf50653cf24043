#pragma once
// Which top-level window took the press of each key that is held down. The window
// system sends a held key's repeats to whichever window has the keyboard: when the
// window that took the press closes on it (Escape closing a chat window), the repeats
// would reach the window that gets the keyboard next (the main window, which Escape
// hides). Those repeats were meant for the closed window and go nowhere; a fresh press
// belongs to the window it reaches, and the release is delivered as it comes.
class QWidget;

namespace qv {

// A press of the key (not a repeat) reached the top-level window.
void NoteKeyPressIn(unsigned virtualKey, QWidget* window);
void NoteKeyReleased(unsigned virtualKey);
// True for a repeat of a key whose press another window took (that window may be gone).
bool IsRepeatOfAnotherWindowsKey(unsigned virtualKey, const QWidget* window);

}  // namespace qv
