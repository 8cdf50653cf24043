#pragma once
// The stacking of the program's top-level windows as the display would keep it
// without a window manager: a window goes on top when it is shown or raised (the
// tests using it lower nothing, so every z-order change counts as a raise).
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace qvtest {

class RaiseOrder : public QObject {
 public:
  RaiseOrder() { qApp->installEventFilter(this); }
  ~RaiseOrder() override { qApp->removeEventFilter(this); }

  // Whether the window a is stacked above b (both seen shown or raised).
  bool IsAbove(const QWidget* a, const QWidget* b) const {
    int ia = -1, ib = -1;
    for (int i = 0; i < static_cast<int>(stack_.size()); ++i) {
      if (stack_[i] == a) ia = i;
      if (stack_[i] == b) ib = i;
    }
    return ia >= 0 && ib >= 0 && ia > ib;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::ZOrderChange) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow()) return false;
    std::erase_if(stack_, [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
    stack_.emplace_back(widget);
    return false;
  }

 private:
  std::vector<QPointer<QWidget>> stack_;
};

}  // namespace qvtest
