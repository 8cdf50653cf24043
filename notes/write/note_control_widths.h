#pragma once
// Widths of the note windows' text buttons: as wide as the caption needs in the
// buttons' font, never narrower than the button's picture. Measured without drawing.
#include "ui/skin/skin_button.h"

int NoteButtonWidth(const CUSkinButton& button, int fontSize);
