#pragma once
// The code a scroll bar or a track bar reports in the low word of WM_HSCROLL /
// WM_VSCROLL for what the user did to its Qt slider.
#include "platform/window/messages.h"

namespace qv {

// action is a QAbstractSlider::SliderAction other than SliderNoAction. The SB_
// and TB_ codes are numbered alike, so the result serves both controls.
UINT SliderScrollCode(int action);

}  // namespace qv
