#pragma once
// What the note windows give the rest of the client at start-up: the note opener
// of WindowOpeners and the note-window creator of the window factory (the second
// generation's frame; the first generation logs the request until it is built).
#include "common/window_openers.h"

void FillNoteWindowOpeners(WindowOpeners& openers);
void InstallNoteWindowCreator();
