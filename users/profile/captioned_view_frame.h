#pragma once
// How the profile frames (CProfileEditFrame's generations, CModUserInfoWindow) hold
// their one view: under a 34-pixel caption the view can be dragged by, inside a
// pixel of frame border. The frame keeps its kind, size and opening rules.
#include "platform/win_types.h"

class CUSkinFrameWnd;
class CUSkinView;

inline constexpr int kProfileFrameCaption = 34;

// After the frame's WM_CREATE and its kind: the open-window list is told the kind,
// the caption set and the view made and shown.
void ShowViewUnderCaption(CUSkinFrameWnd& frame, CUSkinView& view);
// On the frame's WM_SIZE (its lParam): the view fills the frame inside its border.
void FitViewInsideFrame(CUSkinView& view, LPARAM sizeParam);
