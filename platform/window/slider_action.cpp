/*
 * Translates Qt slider actions into scroll codes with one switch, after checking at compile time
 * that the SB_ and TB_ numbers agree.
 */
#include "platform/window/slider_action.h"

#include <QAbstractSlider>

static_assert(SB_LINEUP == TB_LINEUP && SB_LINEDOWN == TB_LINEDOWN && SB_PAGEUP == TB_PAGEUP &&
              SB_PAGEDOWN == TB_PAGEDOWN && SB_TOP == TB_TOP && SB_BOTTOM == TB_BOTTOM &&
              SB_THUMBTRACK == TB_THUMBTRACK && SB_ENDSCROLL == TB_ENDTRACK);

namespace qv {

UINT SliderScrollCode(int action) {
  switch (action) {
    // A growing value counts as moving down, so a step add gives SB_LINEDOWN and the minimum is
    // the top end.
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
  }
}

}  // namespace qv
