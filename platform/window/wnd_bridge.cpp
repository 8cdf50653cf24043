/*
 * Sits as an event filter on a widget and turns its Qt events into messages for the CWnd behind
 * it. eventFilter picks a handler by event type. Input goes through PumpForNative and FinishInput,
 * which decide whether Qt may still act on the event; paint, geometry, focus, activation and close
 * go straight to WindowAccess::Dispatch. A handler can end the window during any dispatch, which
 * leaves wnd_ null, so code that needs wnd_ afterwards checks it again. Mouse handling leaves its
 * point, flags and inside state for hover and leave tracking.
 */
#include "platform/window/wnd_bridge.h"

#include <QCloseEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPaintEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "platform/window/activation_handoff.h"
#include "platform/window/cursor_target.h"
#include "platform/window/held_keys.h"
#include "platform/window/keyboard_hook.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "platform/window/wnd_access.h"

namespace qv {
namespace {

constexpr int kDefaultHoverMs = 400;

// Keys and characters, the mouse's buttons, moves and wheel, and the pointer's own
// messages.
bool CarriesPointer(UINT message) {
  constexpr UINT kKeyFirst = 0x0100, kKeyLast = 0x0109, kMouseFirst = 0x0200, kMouseLast = 0x020E;
  return (message >= kKeyFirst && message <= kKeyLast) || (message >= kMouseFirst && message <= kMouseLast) ||
         message == WM_SETCURSOR || message == WM_MOUSEHOVER || message == WM_MOUSELEAVE;
}

QWidget* t_mouseWidget = nullptr;

// Control and Alt have one virtual key for both sides, so the side decides: right Ctrl is
// extended, left Ctrl is not. The other keys listed are extended by their code alone.
bool IsExtendedKey(UINT vk, KeySide side) {
  switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE: case VK_LWIN: case VK_RWIN:
    case VK_APPS:
      return true;
    case VK_CONTROL: case VK_MENU:
      return side == KeySide::kRight;
    default:
      return false;
  }
}

// A type that is neither press nor double-click counts as a release, so callers must keep moves
// out. A button without a case, such as Back, gives 0, and HandleMouse then leaves the event to
// Qt.
UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button) {
  const bool down = type == QEvent::MouseButtonPress;
  const bool dbl = type == QEvent::MouseButtonDblClick;
  switch (button) {
    case Qt::LeftButton: return dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return dbl ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
  }
}

// For window classes without CS_DBLCLKS: a double-click reaches them as down, up, down, up.
UINT DoubleClickAsDown(UINT message) {
  switch (message) {
    case WM_LBUTTONDBLCLK: return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK: return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK: return WM_MBUTTONDOWN;
    default: return message;
  }
}

UINT VirtualKeyOfButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return VK_LBUTTON;
    case Qt::RightButton: return VK_RBUTTON;
    case Qt::MiddleButton: return VK_MBUTTON;
    default: return 0;
  }
}

// Keys whose Linux input code differs from the PC scan code Windows reports (the
// extended keys); for the others the input code is the scan code.
DWORD ScanCodeOf(quint32 x11KeyCode) {
  // X11 key codes lie 8 above the Linux input codes. Right arrow: 114 - 8 = 106, which the table
  // turns into 0x4D. Left Ctrl: 37 - 8 = 29 = 0x1D, not in the table and returned as it is. The
  // early return keeps the unsigned subtraction from wrapping.
  if (x11KeyCode <= 8) return 0;
  const quint32 input = x11KeyCode - 8;
  struct Pair { quint32 input; DWORD scan; };
  static constexpr Pair kExtended[] = {
      {96, 0x1C}, {97, 0x1D}, {98, 0x35}, {100, 0x38}, {102, 0x47}, {103, 0x48}, {104, 0x49},
      {105, 0x4B}, {106, 0x4D}, {107, 0x4F}, {108, 0x50}, {109, 0x51}, {110, 0x52}, {111, 0x53},
      {125, 0x5B}, {126, 0x5C}, {127, 0x5D},
  };
  for (const Pair& p : kExtended) {
    if (p.input == input) return p.scan;
  }
  return input & 0xFF;
}

// One pointer event is one message to one window, as on Windows. When a native
// control's widget ignores a mouse event (a button ignores a move, a label every
// event), Qt hands a copy of it on to the parent widgets; a window that was given the
// event's message keeps it, so its parents' windows do not get it a second time (a
// parent's tooltip would take the second move for the pointer leaving the child).
// A static text without SS_NOTIFY lets the pointer through to its parent. Only events
// from the platform are marked: the copies Qt hands on are not spontaneous, and an
// event a program sends itself starts a new delivery.
struct TakenMouseEvent {
  // A handler may delete the widget before Qt hands the copy on; the QPointer then reads null
  // instead of dangling.
  QPointer<const QWidget> taker;
  QEvent::Type type = QEvent::None;
  quint64 timestamp = 0;
  QPointF global;
};
TakenMouseEvent g_takenMouse;  // widgets live on the interface thread only

bool TakesThePointer(const CWnd* wnd) {
  return wnd->GetClassName().compare(QLatin1String("Static"), Qt::CaseInsensitive) != 0 ||
         (wnd->GetStyle() & SS_NOTIFY) != 0;
}

void NoteMouseEventTaken(const QWidget* taker, const QMouseEvent& event) {
  g_takenMouse = {taker, event.type(), event.timestamp(), event.globalPosition()};
}

bool IsHandedOnFromATaker(const QWidget* source, const QMouseEvent& event) {
  const TakenMouseEvent& taken = g_takenMouse;
  return !event.spontaneous() && taken.type == event.type() && taken.timestamp == event.timestamp() &&
         taken.global == event.globalPosition() && !taken.taker.isNull() && source->isAncestorOf(taken.taker.data());
}

// The casts through short keep negative coordinates, which occur left of or above the widget: (-5,
// 10) packs to 0x000AFFFB, and reading the low word as a short gives -5 back.
LPARAM PointParam(const QPoint& p) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x())), static_cast<WORD>(static_cast<short>(p.y())));
}

}  // namespace

// The capture holder comes first, since it gets the mouse wherever the pointer is. Otherwise this
// is the widget last set by SetMouseMessageWidget, which may be null.
QWidget* CursorTargetWidget() {
  if (CWnd* capture = CWnd::GetCapture(); capture != nullptr && capture->GetWidget() != nullptr) {
    return capture->GetWidget();
  }
  return t_mouseWidget;
}

void SetMouseMessageWidget(QWidget* widget) { t_mouseWidget = widget; }

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons.testFlag(Qt::LeftButton)) flags |= MK_LBUTTON;
  if (buttons.testFlag(Qt::RightButton)) flags |= MK_RBUTTON;
  if (buttons.testFlag(Qt::MiddleButton)) flags |= MK_MBUTTON;
  if (modifiers.testFlag(Qt::ShiftModifier)) flags |= MK_SHIFT;
  if (modifiers.testFlag(Qt::ControlModifier)) flags |= MK_CONTROL;
  return flags;
}

// Right arrow pressed once: count 1, scan code 0x4D in bits 16-23 and the extended bit 24 give
// 0x014D0001. Its release adds bit 30 (was down) and bit 31 (going up): 0xC14D0001.
LPARAM KeyMessageLParam(const QKeyEvent& event, UINT vk, bool keyUp) {
  const DWORD repeat = static_cast<DWORD>(std::max(event.count(), 1)) & 0xFFFF;
  const DWORD scan = ScanCodeOf(event.nativeScanCode());
  DWORD bits = repeat | (scan << 16);
  if (IsExtendedKey(vk, KeySideFromEvent(event))) bits |= 1u << 24;
  if (event.modifiers().testFlag(Qt::AltModifier)) bits |= 1u << 29;
  if (keyUp || event.isAutoRepeat()) bits |= 1u << 30;
  if (keyUp) bits |= 1u << 31;
  return static_cast<LPARAM>(bits);
}

namespace {

// Widgets live on the interface thread only.
QHash<const QWidget*, HWND>& WidgetHandles() {
  // Allocated once and never deleted, so a widget destroyed while the program's statics go down
  // can still remove its entry.
  static auto* handles = new QHash<const QWidget*, HWND>();
  return *handles;
}

}  // namespace

void SetWidgetHandle(const QWidget* widget, HWND hwnd) { WidgetHandles().insert(widget, hwnd); }
void ForgetWidgetHandle(const QWidget* widget) { WidgetHandles().remove(widget); }
HWND WidgetHandle(const QWidget* widget) { return WidgetHandles().value(widget, 0); }

WndBridge::WndBridge(CWnd* wnd, QWidget* widget, bool native)
    : QObject(widget), wnd_(wnd), widget_(widget), native_(native) {
  // Without mouse tracking Qt reports moves only while a button is held, and the cursor, hover and
  // move messages depend on the moves in between.
  widget->installEventFilter(this);
  widget->setMouseTracking(true);
}

WndBridge::~WndBridge() {
  // The bridge goes with its widget (a Qt child of it), or after its window let go.
  ForgetWidgetHandle(widget_);
  if (wnd_ != nullptr) {
    CWnd* wnd = wnd_;
    // Cleared before WidgetLost runs, so anything that comes back into this bridge from there
    // finds no window to send to.
    wnd_ = nullptr;
    WindowAccess::WidgetLost(wnd);
  }
}

void WndBridge::Watch(QWidget* inner) {
  inner->installEventFilter(this);
  inner->setMouseTracking(true);
}

MSG WndBridge::Message(UINT message, WPARAM wParam, LPARAM lParam) const {
  MSG msg;
  msg.hwnd = wnd_ != nullptr ? wnd_->m_hWnd : 0;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = MessageTimeNow();
  // Only the input messages carry the pointer's place (what the pump's
  // PreTranslateMessage reads); geometry, paint, focus and the like are sent, as on
  // Windows, and asking the screen for the cursor at every control's making costs.
  if (CarriesPointer(message)) {
    const QPoint p = QCursor::pos();
    msg.pt = POINT{p.x(), p.y()};
  }
  return msg;
}

// True when the pump did not consume the message and its handling asked for the default, so a
// native control should act on it. The flag is cleared first because one left by an earlier
// message would be read as the answer to this one.
bool WndBridge::PumpForNative(const MSG& msg) {
  WindowAccess::ClearNativeDefault();
  LRESULT ignored = 0;
  const bool consumed = WindowAccess::PumpMessage(wnd_, msg, &ignored);
  return !consumed && WindowAccess::TakeNativeDefault();
}

bool WndBridge::DeliverInput(const MSG& msg, QObject* source, QEvent* event) {
  const bool native = PumpForNative(msg);
  return FinishInput(native, source, event);
}

// A control's own handling runs when the message reached its default: the event
// goes on through Qt's delivery (other filters, then the widget). Otherwise the
// window handled it and the event ends here, accepted.
bool WndBridge::FinishInput(bool native, QObject*, QEvent* event) {
  // Input for a plain window ends here whether or not it reached its default, and so does input
  // whose handler ended the window. Both steps below are needed: returning true keeps the event
  // from the widget, and accepting it keeps Qt from offering it to the parent.
  if (native && native_ && wnd_ != nullptr) return false;
  event->accept();
  return true;
}

bool WndBridge::eventFilter(QObject* watched, QEvent* event) {
  if (wnd_ == nullptr || !watched->isWidgetType()) return false;
  auto* source = static_cast<QWidget*>(watched);
  DispatchScope scope;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return HandleMouse(source, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
      return HandleWheel(source, static_cast<QWheelEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return HandleKey(source, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
      return HandleInputMethod(source, static_cast<QInputMethodEvent*>(event));
    case QEvent::Paint:
      return source == widget_ && HandlePaint(event);
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::WindowStateChange:
      if (source == widget_) SendGeometryChanges();
      return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (source == widget_) SendFocus(event->type() == QEvent::FocusIn);
      return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      // Qt sends activation events to child widgets too; WM_ACTIVATE is for the top-level window
      // only.
      if (source == widget_ && widget_->isWindow()) {
        const bool active = event->type() == QEvent::WindowActivate;
        SendActivate(active);
        if (active) NoteWindowActivated(widget_);
      }
      return false;
    case QEvent::Close:
      return source == widget_ && HandleClose(event);
    case QEvent::Leave:
      if (source == widget_) HandleLeave();
      return false;
    case QEvent::EnabledChange:
      if (source == widget_) WindowAccess::Dispatch(wnd_, Message(WM_ENABLE, widget_->isEnabled() ? TRUE : FALSE, 0));
      return false;
    default:
      return false;
  }
}

bool WndBridge::HandleMouse(QWidget* source, QMouseEvent* event) {
  if (IsHandedOnFromATaker(source, *event)) return false;
  const QPoint local = event->position().toPoint();
  // Events of a watched inner widget are moved to the window's coordinates: (10, 10) in a viewport
  // placed at (2, 2) becomes (12, 12).
  const QPoint point = source == widget_ ? local : source->mapTo(widget_, local);
  UINT message = WM_MOUSEMOVE;
  if (event->type() != QEvent::MouseMove) {
    message = ButtonMessage(event->type(), event->button());
    if (message == 0) return false;
    if ((WindowAccess::ClassStyle(wnd_) & CS_DBLCLKS) == 0) message = DoubleClickAsDown(message);
    const UINT vk = VirtualKeyOfButton(event->button());
    if (event->type() == QEvent::MouseButtonRelease) NoteKeyUp(vk, KeySide::kNone);
    else NoteKeyDown(vk, KeySide::kNone);
  }
  // Qt's buttons() already includes a button just pressed and no longer includes one just
  // released, so a left press carries MK_LBUTTON and its release does not.
  const UINT flags = MouseKeyFlags(event->buttons(), event->modifiers());
  NoteUserInput();
  lastPoint_ = point;
  lastFlags_ = flags;
  const HWND hwnd = wnd_->m_hWnd;
  SetMouseMessageWidget(widget_);
  if (message == WM_MOUSEMOVE) {
    mouseInside_ = true;
    // Each move restarts the single-shot timer, so the hover comes only after the pointer has
    // rested for the whole interval. Track makes the timer before it sets trackHover_, so the
    // pointer is not null here.
    if (trackHover_) hoverTimer_->start();
    // The cursor message goes ahead of the move, and is left out during a capture. Its handler may
    // end the window, and then no move follows.
    if (CWnd::GetCapture() == nullptr) {
      WindowAccess::Dispatch(wnd_, Message(WM_SETCURSOR, hwnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
      if (wnd_ == nullptr) return true;
    }
  }
  const bool spontaneous = event->spontaneous();
  const bool done = DeliverInput(Message(message, flags, PointParam(point)), source, event);
  SetMouseMessageWidget(nullptr);
  // Only an event that goes on to the native control is noted; one that ended here is not handed
  // to the parents.
  if (!done && spontaneous && wnd_ != nullptr && TakesThePointer(wnd_)) NoteMouseEventTaken(source, *event);
  return done;
}

bool WndBridge::HandleWheel(QWidget* source, QWheelEvent* event) {
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  const UINT flags = MouseKeyFlags(event->buttons(), event->modifiers());
  // The wheel message carries the screen position, not the client position used by the other mouse
  // messages. One notch down (-120) with Ctrl held gives wParam 0xFF880008: -120 as 16 bits in the
  // high word, MK_CONTROL in the low word.
  const QPoint global = event->globalPosition().toPoint();
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(static_cast<short>(delta)));
  return DeliverInput(Message(WM_MOUSEWHEEL, wParam, PointParam(global)), source, event);
}

bool WndBridge::HandleKey(QWidget* source, QKeyEvent* event) {
  const bool up = event->type() == QEvent::KeyRelease;
  // The window system reports each repeat of a held key as a release and a press. That
  // release is no key-up: the key stays down, and a window gets no key-up between the
  // repeats of a held key.
  if (up && event->isAutoRepeat()) {
    event->accept();
    return true;
  }
  const UINT vk = VirtualKeyFromEvent(*event);
  const KeySide side = KeySideFromEvent(*event);
  if (up) NoteKeyUp(vk, side);
  else NoteKeyDown(vk, side);
  if (vk != 0) {
    QWidget* window = widget_->window();
    const bool repeat = event->isAutoRepeat() || (!up && PressRepeatsItsRelease(vk, event->timestamp()));
    // A held key stays with the window it was pressed in. If a press opens a dialog that takes the
    // focus, the key's repeats arrive there and are dropped below; otherwise a held Enter could go
    // on to press the dialog's button.
    if (up) {
      NoteKeyReleased(vk, event->timestamp());
    } else if (!repeat) {
      NoteKeyPressIn(vk, window);
    } else if (!HeldKeyBelongsTo(vk, window)) {
      event->accept();
      return true;
    }
  }
  // Characters come from presses only. A press without a virtual key can still bring text, which
  // then goes out as character messages alone; with neither, the event is left to Qt.
  const QString text = up ? QString() : event->text();
  if (vk == 0 && text.isEmpty()) return false;
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  // F10 is a system key even without Alt, as on Windows. Characters become WM_SYSCHAR with Alt
  // only.
  const bool sys = alt || vk == VK_F(10);
  const LPARAM lParam = KeyMessageLParam(*event, vk, up);
  NoteUserInput();
  if (vk != 0) {
    KBDLLHOOKSTRUCT hooked;
    hooked.vkCode = vk;
    hooked.scanCode = (static_cast<DWORD>(lParam) >> 16) & 0xFF;
    hooked.flags = ((static_cast<DWORD>(lParam) & (1u << 24)) != 0 ? LLKHF_EXTENDED : 0) | (alt ? LLKHF_ALTDOWN : 0) |
                   (up ? LLKHF_UP : 0);
    hooked.time = MessageTimeNow();
    const UINT hookMessage = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    // Hooks run before the window sees the key, and one that takes it stops its characters as
    // well. A hook may also end the window, hence the check that follows.
    if (RunKeyboardHooks(hookMessage, hooked)) {
      event->accept();
      return true;
    }
    if (wnd_ == nullptr) return true;
  }
  bool native = true;
  if (vk != 0) {
    const UINT message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    native = PumpForNative(Message(message, vk, lParam)) && native;
  }
  // One message goes out per UTF-16 unit, so a character outside the basic plane sends two.
  // PumpForNative must stand left of &&: the other way round, the first handled message would keep
  // the remaining ones from being sent.
  for (const QChar ch : text) {
    if (wnd_ == nullptr) break;
    native = PumpForNative(Message(alt ? WM_SYSCHAR : WM_CHAR, ch.unicode(), lParam)) && native;
  }
  return FinishInput(native, source, event);
}

bool WndBridge::HandleInputMethod(QWidget* source, QInputMethodEvent* event) {
  const QString text = event->commitString();
  // Text still being composed has no commit string and stays with Qt. Finished text becomes
  // WM_CHAR with a repeat count of 1 and no scan code.
  if (text.isEmpty()) return false;
  bool native = true;
  for (const QChar ch : text) {
    if (wnd_ == nullptr) break;
    native = PumpForNative(Message(WM_CHAR, ch.unicode(), 1)) && native;
  }
  return FinishInput(native, source, event);
}

bool WndBridge::HandlePaint(QEvent* event) {
  if (!WindowAccess::PaintsItself(wnd_)) return false;
  const QRect area = static_cast<QPaintEvent*>(event)->rect();
  bool native = false;
  {
    PaintScope painting;
    QPainter painter(widget_);
    // QRect's right and bottom are the last pixels inside, CRect's lie one past them: an area 10
    // wide at 0 has right() 9 and becomes 0 to 10.
    WindowAccess::SetPainting(wnd_, &painter, CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1));
    CDC* dc = AttachPaintDc(&painter, wnd_);
    CWnd* wnd = wnd_;
    WindowAccess::Dispatch(wnd, Message(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    if (wnd_ != nullptr) {
      // Cleared after the erase, so that only WM_PAINT's own default lets the control draw.
      WindowAccess::ClearNativeDefault();
      WindowAccess::Dispatch(wnd, Message(WM_PAINT, 0, 0));
      native = WindowAccess::TakeNativeDefault() && native_;
    }
    ReleasePaintDc(dc);
    if (wnd_ != nullptr) WindowAccess::SetPainting(wnd, nullptr, CRect());
  }
  return !(native && wnd_ != nullptr);  // the control paints itself after our painter ended
}

void WndBridge::HandleLeave() {
  mouseInside_ = false;
  if (hoverTimer_ != nullptr) hoverTimer_->stop();
  trackHover_ = false;
  // One request brings one leave message; for another, the window must call Track again.
  if (!trackLeave_) return;
  trackLeave_ = false;
  WindowAccess::Dispatch(wnd_, Message(WM_MOUSELEAVE, 0, 0));
}

void WndBridge::HoverElapsed() {
  if (wnd_ == nullptr || !trackHover_) return;
  // Dropped before the dispatch, so a handler that calls Track for the next hover keeps its new
  // request.
  trackHover_ = false;
  DispatchScope scope;
  WindowAccess::Dispatch(wnd_, Message(WM_MOUSEHOVER, lastFlags_, PointParam(lastPoint_)));
}

// TME_CANCEL withdraws only the kinds named with it. A hover asked for while the pointer is
// outside waits: the timer is made and set, but starts with the first move in HandleMouse.
bool WndBridge::Track(DWORD flags, DWORD hoverMs) {
  if ((flags & TME_CANCEL) != 0) {
    if ((flags & TME_LEAVE) != 0) trackLeave_ = false;
    if ((flags & TME_HOVER) != 0) {
      trackHover_ = false;
      if (hoverTimer_ != nullptr) hoverTimer_->stop();
    }
    return true;
  }
  if ((flags & TME_HOVER) != 0) {
    if (hoverTimer_ == nullptr) {
      hoverTimer_ = new QTimer(this);
      hoverTimer_->setSingleShot(true);
      connect(hoverTimer_, &QTimer::timeout, this, [this] { HoverElapsed(); });
    }
    trackHover_ = true;
    hoverTimer_->setInterval(hoverMs == HOVER_DEFAULT ? kDefaultHoverMs : static_cast<int>(hoverMs));
    if (mouseInside_) hoverTimer_->start();
  }
  if ((flags & TME_LEAVE) != 0) {
    if (mouseInside_) {
      trackLeave_ = true;
    } else {
      // The pointer is not over the window: the leave is due at once.
      PostMessage(wnd_->m_hWnd, WM_MOUSELEAVE, 0, 0);
    }
  }
  return true;
}

void WndBridge::SendFocus(bool gained) {
  const HWND other = SafeHwnd(CWnd::GetFocus());
  // Focus moves while other messages are handled (a key handler that calls
  // SetFocus); the default the focus handler asks for is not that message's.
  const bool outer = WindowAccess::TakeNativeDefault();
  WindowAccess::Dispatch(wnd_, Message(gained ? WM_SETFOCUS : WM_KILLFOCUS, gained ? 0 : other, 0));
  WindowAccess::RestoreNativeDefault(outer);
}

void WndBridge::SendActivate(bool active) {
  const WPARAM state = MAKEWPARAM(static_cast<WORD>(active ? WA_ACTIVE : WA_INACTIVE),
                                  static_cast<WORD>(widget_->isMinimized() ? 1 : 0));
  WindowAccess::Dispatch(wnd_, Message(WM_ACTIVATE, state, 0));
}

bool WndBridge::HandleClose(QEvent* event) {
  // Whether the window goes is the window's decision (WM_CLOSE's default destroys it).
  event->ignore();
  WindowAccess::Dispatch(wnd_, Message(WM_CLOSE, 0, 0));
  return true;
}

void WndBridge::SendInitialGeometry() {
  // No real widget has these values, so WM_SIZE goes out even for a 0 by 0 window, and WM_MOVE
  // even at (0, 0) unless it is minimized.
  lastSize_ = QSize(-1, -1);
  lastPos_ = QPoint(-100000, -100000);
  SendGeometryChanges();
}

void WndBridge::SendGeometryChanges() {
  if (wnd_ == nullptr) return;
  UINT type = SIZE_RESTORED;
  if (widget_->isWindow() && widget_->isMinimized()) type = SIZE_MINIMIZED;
  else if (widget_->isWindow() && widget_->isMaximized()) type = SIZE_MAXIMIZED;
  const QSize size = widget_->size();
  // For a top-level window geometry() leaves out the frame, so WM_MOVE carries the client area's
  // corner; a child's pos() is relative to its parent.
  const QPoint pos = widget_->isWindow() ? widget_->geometry().topLeft() : widget_->pos();
  CWnd* wnd = wnd_;
  if (pos != lastPos_ && type != SIZE_MINIMIZED) {
    // Stored before the dispatch, because a handler that moves the window comes back here through
    // a nested event, which must compare with the new position. While minimized the position is
    // neither sent nor stored, so restoring to the same place sends no WM_MOVE.
    lastPos_ = pos;
    WindowAccess::Dispatch(wnd, Message(WM_MOVE, 0, PointParam(pos)));
    if (wnd_ == nullptr) return;
  }
  // A new type is a change by itself: minimizing and restoring at an unchanged 640 by 480 still
  // sends both messages.
  if (size != lastSize_ || type != lastSizeType_) {
    lastSize_ = size;
    lastSizeType_ = type;
    WindowAccess::Dispatch(wnd, Message(WM_SIZE, type, MAKELPARAM(static_cast<WORD>(size.width()),
                                                                   static_cast<WORD>(size.height()))));
  }
}

void WndBridge::ApplyClassCursor() {
  if (wnd_ == nullptr) return;
  WNDCLASS wc;
  // Without a class cursor a plain window falls back to its parent's, while a native control keeps
  // its own, such as a text field's beam.
  if (GetClassInfo(wnd_->GetClassName(), &wc) && wc.hCursor != 0) {
    widget_->setCursor(static_cast<Qt::CursorShape>(CursorShapeOf(wc.hCursor)));
  } else if (!native_) {
    widget_->unsetCursor();
  }
}

void WndBridge::StartSystemMoveOrResize(int hitTest) {
  // A hit on a child acts on the top-level window around it. That window has no handle until it is
  // created natively, and the call then does nothing.
  QWindow* window = widget_->window()->windowHandle();
  if (window == nullptr) return;
  Qt::Edges edges;
  switch (hitTest) {
    case HTCAPTION: window->startSystemMove(); return;
    case HTLEFT: edges = Qt::LeftEdge; break;
    case HTRIGHT: edges = Qt::RightEdge; break;
    case HTTOP: edges = Qt::TopEdge; break;
    case HTBOTTOM: edges = Qt::BottomEdge; break;
    case HTTOPLEFT: edges = Qt::TopEdge | Qt::LeftEdge; break;
    case HTTOPRIGHT: edges = Qt::TopEdge | Qt::RightEdge; break;
    case HTBOTTOMLEFT: edges = Qt::BottomEdge | Qt::LeftEdge; break;
    case HTBOTTOMRIGHT: edges = Qt::BottomEdge | Qt::RightEdge; break;
    default: return;
  }
  window->startSystemResize(edges);
}

}  // namespace qv
