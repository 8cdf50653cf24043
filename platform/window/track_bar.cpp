/*
 * Wraps a QSlider as a track bar. User actions on the slider become scroll codes sent to the
 * parent, while the setters and getters forward to the slider and the numeric getters give 0 when
 * there is no widget. WM_PAINT is handled here: the parent is notified first, then the parts are
 * drawn in turn unless the parent's answer for a part skips it.
 */
#include "platform/window/track_bar.h"

#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/draw/qt_convert.h"
#include "platform/window/slider_action.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd_access.h"

namespace {

// initStyleOption is protected in QSlider, so a subclass is needed to ask the style where the
// parts lie. CreateWidget must keep making this type: GetThumbRect and GetChannelRect cast to it
// unchecked.
class TrackBar : public QSlider {
 public:
  using QSlider::QSlider;
  QRect SubControl(QStyle::SubControl sc) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, sc, this);
  }
};

}  // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("msctls_trackbar32"), QString(), style, rect, parent, id);
}

QWidget* CSliderCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  auto* slider = new TrackBar((static_cast<DWORD>(cs.style) & TBS_VERT) != 0 ? Qt::Vertical : Qt::Horizontal,
                              parentWidget);
  slider->setRange(0, 100);  // the system control's initial range
  slider->setPageStep(20);
  slider->setSingleStep(1);
  slider->setFocusPolicy(Qt::StrongFocus);
  return slider;
}

void CSliderCtrl::OnWidgetCreated() {
  QSlider* slider = Slider();
  // The slider is also the context object, so both connections end when it is destroyed.
  QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [this](int action) {
    if (action != QAbstractSlider::SliderNoAction) Report(qv::SliderScrollCode(action));
  });
  // The parent gets the final position first, then the end of tracking.
  QObject::connect(slider, &QAbstractSlider::sliderReleased, slider, [this] {
    Report(TB_THUMBPOSITION);
    Report(TB_ENDTRACK);
  });
}

QSlider* CSliderCtrl::Slider() const { return static_cast<QSlider*>(GetWidget()); }

void CSliderCtrl::Report(UINT code) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  qv::DispatchScope scope;
  // Only the two thumb codes carry a position: a drag to 40 sends 40 in the high word, a page step
  // sends 0. The word has 16 bits, so a parent with a larger range reads GetPos instead.
  const WORD position = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? static_cast<WORD>(GetPos()) : 0;
  parent->SendMessage((GetStyle() & TBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), position),
                      static_cast<LPARAM>(m_hWnd));
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
  if (QSlider* s = Slider()) s->setRange(minimum, maximum);
  if (redraw) Invalidate();
}
// The other end is read back and kept. Qt raises a maximum that lies below the minimum: with a
// range of 0 to 100, SetRangeMin(150) gives 150 to 150.
void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SetRange(minimum, GetRangeMax(), redraw); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SetRange(GetRangeMin(), maximum, redraw); }
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
  minimum = GetRangeMin();
  maximum = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return Slider() != nullptr ? Slider()->minimum() : 0; }
int CSliderCtrl::GetRangeMax() const { return Slider() != nullptr ? Slider()->maximum() : 0; }
// Not value(): Qt emits actionTriggered before it takes the new position over into the value, so
// value() would still be the old one while the parent handles the move.
int CSliderCtrl::GetPos() const { return Slider() != nullptr ? Slider()->sliderPosition() : 0; }
void CSliderCtrl::SetPos(int position) {
  if (QSlider* s = Slider()) s->setValue(position);  // no notification, as on Windows
}
int CSliderCtrl::SetPageSize(int size) {
  const int old = GetPageSize();
  if (QSlider* s = Slider()) s->setPageStep(size);
  return old;
}
int CSliderCtrl::GetPageSize() const { return Slider() != nullptr ? Slider()->pageStep() : 0; }
int CSliderCtrl::SetLineSize(int size) {
  const int old = GetLineSize();
  if (QSlider* s = Slider()) s->setSingleStep(size);
  return old;
}
int CSliderCtrl::GetLineSize() const { return Slider() != nullptr ? Slider()->singleStep() : 0; }
void CSliderCtrl::SetTicFreq(int frequency) {
  if (QSlider* s = Slider()) {
    s->setTickInterval(frequency);
    s->setTickPosition((GetStyle() & TBS_NOTICKS) != 0 ? QSlider::NoTicks : QSlider::TicksBelow);
  }
}

void CSliderCtrl::GetThumbRect(RECT* rect) const {
  *rect = Slider() != nullptr ? qv::FromQRect(static_cast<TrackBar*>(Slider())->SubControl(QStyle::SC_SliderHandle)) : RECT{};
}

void CSliderCtrl::GetChannelRect(RECT* rect) const {
  *rect = Slider() != nullptr ? qv::FromQRect(static_cast<TrackBar*>(Slider())->SubControl(QStyle::SC_SliderGroove)) : RECT{};
}

LRESULT CSliderCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PaintWithCustomDraw();
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CSliderCtrl::PaintWithCustomDraw() {
  QPainter* painter = GetPaintPainter();
  QSlider* slider = Slider();
  if (painter == nullptr || slider == nullptr) return;
  const HWND self = m_hWnd;
  NMCUSTOMDRAW nm;
  nm.painter = painter;
  // Paired with ReleasePaintDc at the end. The loop is left with break, not return, so that the
  // release is still reached.
  nm.hdc = qv::AttachPaintDc(painter, this);
  nm.dwDrawStage = CDDS_PREPAINT;
  GetClientRect(&nm.rc);
  const LRESULT answer = NotifyParent(&nm.hdr, NM_CUSTOMDRAW);
  struct Item {
    UINT_PTR spec;
    CRect rect;
  };
  CRect channel, thumb;
  GetChannelRect(&channel);
  GetThumbRect(&thumb);
  // The order is the drawing order: the thumb comes last and covers the channel. The client
  // rectangle is copied here because the loop overwrites nm.rc.
  const Item items[] = {{TBCD_TICS, CRect(nm.rc)}, {TBCD_CHANNEL, channel}, {TBCD_THUMB, thumb}};
  for (const Item& item : items) {
    if (!IsWindow(self)) break;
    LRESULT itemAnswer = CDRF_DODEFAULT;
    // When the pre-paint answer did not ask for items, the parent hears of none and each keeps
    // CDRF_DODEFAULT, so it is drawn here.
    if ((answer & CDRF_NOTIFYITEMDRAW) != 0) {
      nm.dwDrawStage = CDDS_ITEMPREPAINT;
      nm.dwItemSpec = item.spec;
      nm.rc = item.rect;
      nm.uItemState = item.spec == TBCD_THUMB && slider->isSliderDown() ? CDIS_SELECTED : 0;
      if (slider->hasFocus()) nm.uItemState |= CDIS_FOCUS;
      itemAnswer = NotifyParent(&nm.hdr, NM_CUSTOMDRAW);
    }
    if ((itemAnswer & CDRF_SKIPDEFAULT) == 0) DrawDefaultItem(*painter, item.spec, item.rect);
  }
  qv::ReleasePaintDc(nm.hdc);
}

void CSliderCtrl::DrawDefaultItem(QPainter& painter, UINT_PTR item, const CRect& rect) {
  const QRect r(rect.left, rect.top, rect.Width(), rect.Height());
  const QPalette& palette = Slider()->palette();
  if (item == TBCD_CHANNEL) {
    const bool vertical = Slider()->orientation() == Qt::Vertical;
    // The bar is 4 pixels thick, centred in the style's groove. A groove 20 high from y 0 has its
    // centre at 9, so the bar covers rows 7 to 10.
    const QRect groove = vertical ? QRect(r.center().x() - 2, r.top(), 4, r.height())
                                  : QRect(r.left(), r.center().y() - 2, r.width(), 4);
    painter.fillRect(groove, palette.mid());
  } else if (item == TBCD_THUMB) {
    painter.fillRect(r, Slider()->isSliderDown() ? palette.dark() : palette.button());
    painter.setPen(palette.shadow().color());
    // A one-pixel outline from drawRect reaches one pixel past the given width and height, so the
    // rectangle is shrunk by one to keep it inside the thumb.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
}
