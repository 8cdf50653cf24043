#pragma once
// A user or a group added to the note being written, on sites that add a double-clicked
// row of the users tab to it (installed as a window opener at start).
#include "common/window_openers.h"

// The most recently activated second-generation note window, when it is a writing one
// that collects recipients, takes the addition; false when none does or the site
// does not add to an open note.
bool AddToOpenWritingNote(const OpenNoteAddition& addition);
