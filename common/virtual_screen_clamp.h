#pragma once
// Keeps a window rectangle on the virtual screen (all monitors together).
#include "platform/geometry.h"

// Raises left and top to the screen's; a right or bottom edge past the screen's is
// pulled back to it with the rectangle moved by the same amount, so a rectangle
// larger than the screen ends with its far edge on the screen's far edge.
void ClampRectToVirtualScreen(RECT* rect);
// The same against a given screen rectangle.
void ClampRectToScreen(RECT* rect, const RECT& screen);
