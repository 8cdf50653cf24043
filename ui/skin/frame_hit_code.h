#pragma once
// Where a press in a window that draws its own frame lands: the edge bands and
// corners resize it, its header strip moves it, elsewhere is its content. A maximised
// window has no edges to resize by, only its header.
#include "platform/geometry.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"

// The HT* code of a client point of a window whose client rectangle is `client`.
int FrameHitCode(const CRect& client, CPoint point, int edge, int headerHeight, bool maximised);
// The size arrows over an edge or corner, the arrow anywhere else.
HCURSOR CursorOfFrameHit(int hit);
