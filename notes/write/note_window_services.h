#pragma once
// What the note windows give the rest of the client at start-up: the note opener
// of WindowOpeners and the note-window creator of the window factory (the frame of
// the configured generation).
#include "common/window_openers.h"

void FillNoteWindowOpeners(WindowOpeners& openers);
void InstallNoteWindowCreator();
