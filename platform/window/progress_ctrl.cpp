/*
 * Wraps a QProgressBar as a window control. The range and position are kept in the widget alone,
 * and without a widget the calls do nothing or give 0.
 */
#include "platform/window/progress_ctrl.h"

#include <QProgressBar>
#include <algorithm>

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("msctls_progress32"), QString(), style, rect, parent, id);
}

QWidget* CProgressCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
  auto* bar = new QProgressBar(parentWidget);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

QProgressBar* CProgressCtrl::Bar() const { return qobject_cast<QProgressBar*>(GetWidget()); }

void CProgressCtrl::SetRange32(int lower, int upper) {
  if (QProgressBar* bar = Bar()) bar->setRange(lower, upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  const QProgressBar* bar = Bar();
  lower = bar != nullptr ? bar->minimum() : 0;
  upper = bar != nullptr ? bar->maximum() : 0;
}

int CProgressCtrl::SetPos(int position) {
  QProgressBar* bar = Bar();
  if (bar == nullptr) return 0;
  // After a reset, which Qt also does when a new range excludes the value, QProgressBar holds
  // minimum - 1. For the range 0..100 that is -1, reported here as 0.
  const int previous = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
  bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
  return previous;
}

int CProgressCtrl::GetPos() const {
  const QProgressBar* bar = Bar();
  return bar != nullptr ? bar->value() : 0;
}
