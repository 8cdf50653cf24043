#include "platform/window/scroll_bar.h"

#include <QScrollBar>

#include "platform/window/slider_action.h"
#include "platform/window/wnd_access.h"

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("ScrollBar"), QString(), style, rect, parent, id);
}

QWidget* CScrollBar::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  auto* bar = new QScrollBar((static_cast<DWORD>(cs.style) & SBS_VERT) != 0 ? Qt::Vertical : Qt::Horizontal, parentWidget);
  bar->setRange(0, 100);
  return bar;
}

void CScrollBar::OnWidgetCreated() {
  QScrollBar* bar = Bar();
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this](int action) {
    if (action != QAbstractSlider::SliderNoAction) Report(qv::SliderScrollCode(action), Bar()->sliderPosition());
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this] {
    Report(SB_THUMBPOSITION, Bar()->sliderPosition());
    Report(SB_ENDSCROLL, 0);
  });
}

QScrollBar* CScrollBar::Bar() const { return static_cast<QScrollBar*>(GetWidget()); }

void CScrollBar::Report(UINT code, int position) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  qv::DispatchScope scope;
  const WORD pos = code == SB_THUMBTRACK || code == SB_THUMBPOSITION ? static_cast<WORD>(position) : 0;
  parent->SendMessage((GetStyle() & SBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), pos),
                      static_cast<LPARAM>(m_hWnd));
}

void CScrollBar::ApplyRange() {
  QScrollBar* bar = Bar();
  if (bar == nullptr) return;
  const int top = page_ > 0 ? std::max(min_, max_ - static_cast<int>(page_) + 1) : max_;
  bar->setRange(min_, top);
  bar->setPageStep(page_ > 0 ? static_cast<int>(page_) : 1);
}

int CScrollBar::GetScrollPos() const { return Bar() != nullptr ? Bar()->value() : 0; }

int CScrollBar::SetScrollPos(int position, BOOL) {
  const int old = GetScrollPos();
  if (QScrollBar* bar = Bar()) bar->setValue(position);
  return old;
}

void CScrollBar::GetScrollRange(int* minimum, int* maximum) const {
  *minimum = min_;
  *maximum = max_;
}

void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL) {
  min_ = minimum;
  max_ = maximum;
  ApplyRange();
}

BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL) {
  if (info == nullptr) return FALSE;
  if ((info->fMask & SIF_RANGE) != 0) {
    min_ = info->nMin;
    max_ = info->nMax;
  }
  if ((info->fMask & SIF_PAGE) != 0) page_ = info->nPage;
  ApplyRange();
  if ((info->fMask & SIF_POS) != 0) SetScrollPos(info->nPos);
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
  if (info == nullptr || Bar() == nullptr) return FALSE;
  info->fMask = mask;
  if ((mask & SIF_RANGE) != 0) {
    info->nMin = min_;
    info->nMax = max_;
  }
  if ((mask & SIF_PAGE) != 0) info->nPage = page_;
  if ((mask & SIF_POS) != 0) info->nPos = Bar()->value();
  if ((mask & SIF_TRACKPOS) != 0) info->nTrackPos = Bar()->sliderPosition();
  return TRUE;
}
