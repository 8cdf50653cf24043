#pragma once
// Turns the Qt events of a window's widget into the window's messages: mouse, wheel,
// keys and characters, paint, size, move, focus, activation, close, hover and leave.
#include <QObject>
#include <QPoint>
#include <QSize>

#include "platform/window/messages.h"

class QTimer;
class QWidget;
class QMouseEvent;
class QWheelEvent;
class QKeyEvent;
class QInputMethodEvent;

namespace qv {

// The window a widget stands for, kept beside the widgets instead of as a Qt dynamic
// property (a property costs a name search through the widget's whole class at every
// window's making and ending). A widget's entry goes when its window lets go of it or
// when the widget itself goes.
void SetWidgetHandle(const QWidget* widget, HWND hwnd);
void ForgetWidgetHandle(const QWidget* widget);
// 0 when the widget stands for no window.
HWND WidgetHandle(const QWidget* widget);

class WndBridge : public QObject {
 public:
  // native: the widget is a Qt control with its own behaviour (not a plain window's).
  WndBridge(CWnd* wnd, QWidget* widget, bool native);
  ~WndBridge() override;

  // The window has let go of its widget: no more translation.
  void Detach() { wnd_ = nullptr; }
  // Another widget inside the window (a scroll area's viewport) whose input counts
  // as the window's, in the window's client coordinates.
  void Watch(QWidget* inner);
  bool IsNativeControl() const { return native_; }

  void SendInitialGeometry();
  void SendGeometryChanges();
  void ApplyClassCursor();
  void StartSystemMoveOrResize(int hitTest);
  bool Track(DWORD flags, DWORD hoverMs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HandleMouse(QWidget* source, QMouseEvent* event);
  bool HandleWheel(QWidget* source, QWheelEvent* event);
  bool HandleKey(QWidget* source, QKeyEvent* event);
  bool HandleInputMethod(QWidget* source, QInputMethodEvent* event);
  bool HandlePaint(QEvent* event);
  void HandleLeave();
  void HoverElapsed();
  void SendFocus(bool gained);
  void SendActivate(bool active);
  bool HandleClose(QEvent* event);
  // Sends the message through the pump; false when the control's own handling is
  // to run (the event continues), true when the window handled it.
  bool DeliverInput(const MSG& msg, QObject* source, QEvent* event);
  bool PumpForNative(const MSG& msg);
  bool FinishInput(bool native, QObject* source, QEvent* event);
  MSG Message(UINT message, WPARAM wParam, LPARAM lParam) const;

  CWnd* wnd_;
  QWidget* widget_;
  bool native_;
  bool mouseInside_ = false;
  bool trackLeave_ = false;
  bool trackHover_ = false;
  QPoint lastPoint_;
  UINT lastFlags_ = 0;
  // Made on the first hover tracking: most windows never ask, and a timer is an
  // object and a connection more for every control made.
  QTimer* hoverTimer_ = nullptr;
  UINT lastSizeType_ = 0xFFFF;
  QSize lastSize_{-1, -1};
  QPoint lastPos_{-100000, -100000};
};

// MK_ flags of Qt buttons and modifiers.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The lParam of a key message (repeat count, scan code, extended, context, previous
// state, transition).
LPARAM KeyMessageLParam(const QKeyEvent& event, UINT vk, bool keyUp);

}  // namespace qv
