/*
 * Implements CWnd, a Win32-style window on top of a QWidget, with a registry handle, a MessageSink
 * for posted messages and timers, and a WndBridge to the widget. Messages go through
 * WindowAccess::Dispatch to WindowProc, which tries the message map in OnWndMsg and then
 * DefWindowProc; posted messages and timers pass PreTranslateMessage in PumpMessage first. A
 * handler may destroy the window or delete the object, so code that goes on after a dispatch has
 * to check a copy of alive_ or look the handle up again. Windows refer to their parent and owner
 * by handle, resolved through FromHandle.
 */
#include "platform/window/wnd.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/draw/gdi_objects.h"
#include "platform/draw/qt_convert.h"
#include "platform/draw/region.h"
#include "platform/draw/window_dc.h"
#include "platform/window/activation_handoff.h"
#include "platform/window/copy_data.h"
#include "platform/window/message_sink.h"
#include "platform/window/tray_icon.h"
#include "platform/window/window_api.h"
#include "platform/window/window_registry.h"
#include "platform/window/wnd_access.h"
#include "platform/window/wnd_bridge.h"

namespace qv {
namespace {

// Only a window shows a title (its frame, the task bar, what a screen reader names it
// by); a child's Qt title is read by nothing, and setting it costs an event per child.
void ShowTitleOnWidget(QWidget* widget, const CString& title) {
  if (widget != nullptr && widget->isWindow()) widget->setWindowTitle(title);
}

// Above zero while a DispatchScope lives on this thread; ReleaseWidget then puts off deleting the
// widget and the sink.
thread_local int t_dispatchDepth = 0;
// A stack, since a handler may send further messages: the innermost one is at the back, and
// GetCurrentMessage reads it there.
thread_local std::vector<MSG> t_messages;
// Set by DefWindowProc for messages it leaves to Qt, and read and cleared by TakeNativeDefault.
thread_local bool t_nativeDefault = false;
thread_local int t_paintDepth = 0;
// Kept as a handle rather than a pointer, so a window that is gone resolves to null. It is shared
// by the whole process, not kept per thread.
HWND g_capture = 0;

PaintDcAttach g_dcAttach = nullptr;
PaintDcRelease g_dcRelease = nullptr;

// Class names match without regard to case, as on Windows; compared as they stand
// rather than lowered first, since every window's making looks its class up.
struct ClassNameLess {
  bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// Guards the map returned by Classes(), which does no locking itself; hold it for as long as an
// iterator or reference into the map is in use.
std::mutex g_classesMutex;
std::map<QString, WNDCLASS, ClassNameLess>& Classes() {
  static auto* classes = new std::map<QString, WNDCLASS, ClassNameLess>();
  return *classes;
}

bool OnUiThread() {
  // False as well while no application object exists, so a window with a widget cannot be made
  // before it.
  return QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A plain window's widget: paints nothing by itself, so the window's WM_PAINT
// handler owns every pixel.
class PlainWidget : public QWidget {
 public:
  explicit PlainWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground, false); }
};

// Maps a rectangle through its top-left and bottom-right corners.
template <class MapPoint>
void MapCorners(RECT* rect, MapPoint map) {
  // Both corners are copied out first, so `map` can work on a point in place while *rect is still
  // unchanged.
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  map(&topLeft);
  map(&bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// A window's owned windows (those whose transient parent it is) stay above it, as
// the desktop keeps them: a display without a window manager raises only the
// window asked, and an owner raised again would cover its floating buttons and
// pop-ups. Each is raised after its owner, its own owned ones after it.
void RaiseOwnedWindows(QWidget* owner) {
  const QWindow* ownerWindow = owner->windowHandle();
  if (ownerWindow == nullptr) return;
  for (QWidget* owned : QApplication::topLevelWidgets()) {
    if (owned == owner || !owned->isVisible() || owned->windowHandle() == nullptr) continue;
    if (owned->windowHandle()->transientParent() != ownerWindow) continue;
    owned->raise();
    RaiseOwnedWindows(owned);
  }
}

}  // namespace

// Until a factory is set AttachPaintDc gives null, so its callers must cope with having no DC.
// CreateEx installs the factory once, before it makes its first widget.
void SetPaintDcFactory(PaintDcAttach attach, PaintDcRelease release) {
  g_dcAttach = attach;
  g_dcRelease = release;
}

CDC* AttachPaintDc(QPainter* painter, CWnd* wnd) { return g_dcAttach != nullptr ? g_dcAttach(painter, wnd) : nullptr; }
void ReleasePaintDc(CDC* dc) {
  if (dc != nullptr && g_dcRelease != nullptr) g_dcRelease(dc);
}

// Forgets the capturing window only; a mouse grab held by its widget is not released here.
void ClearCapture() { g_capture = 0; }

DispatchScope::DispatchScope() { ++t_dispatchDepth; }
DispatchScope::~DispatchScope() { --t_dispatchDepth; }
bool DispatchScope::Active() { return t_dispatchDepth > 0; }

// The message stays on the stack for the length of WindowProc, which is what lets Default() repeat
// it with its original parameters. The window may be deleted by the time WindowProc returns, so
// `wnd` is not touched after the call.
LRESULT WindowAccess::Dispatch(CWnd* wnd, const MSG& msg) {
  t_messages.push_back(msg);
  const LRESULT result = wnd->WindowProc(msg.message, msg.wParam, msg.lParam);
  t_messages.pop_back();
  return result;
}

namespace {

HWND g_keyLastLook = 0;
UINT g_keyLastLookKey = 0;

}  // namespace

// Names the window that gets a last chance at one key in PumpMessage. Just the handle is stored,
// so a window destroyed later simply fails its lookup there.
void SetKeyLastLookWindow(HWND hwnd, UINT virtualKey) {
  g_keyLastLook = hwnd;
  g_keyLastLookKey = virtualKey;
}
HWND KeyLastLookWindow() { return g_keyLastLook; }

// Offers the message to PreTranslateMessage of the target, then of its parents up to and including
// the first window without WS_CHILD, and dispatches it if none takes it. True means it went no
// further, and *result is then left unset; false means it was dispatched and *result holds the
// answer. PreTranslateMessage works on a copy, so its edits reach the later windows and the
// dispatch but not the caller's message.
bool WindowAccess::PumpMessage(CWnd* wnd, const MSG& msg, LRESULT* result) {
  MSG copy = msg;
  const HWND target = wnd->m_hWnd;
  bool lastLookSeen = false;
  for (HWND h = target; h != 0;) {
    CWnd* w = WindowRegistry::Instance().LocalWindow(h);
    if (w == nullptr) break;
    lastLookSeen = lastLookSeen || h == g_keyLastLook;
    // Read before the call below, because PreTranslateMessage may destroy this window.
    const HWND next = (w->GetStyle() & WS_CHILD) != 0 ? w->parent_ : 0;
    if (w->PreTranslateMessage(&copy)) return true;
    h = next;
  }
  // As an application object would: the main window looks at that key where others let it pass.
  if (!lastLookSeen && g_keyLastLook != 0 && copy.message == WM_KEYDOWN && copy.wParam == g_keyLastLookKey) {
    CWnd* last = WindowRegistry::Instance().LocalWindow(g_keyLastLook);
    if (last != nullptr && last->PreTranslateMessage(&copy)) return true;
  }
  CWnd* still = WindowRegistry::Instance().LocalWindow(target);
  if (still == nullptr) return true;  // a PreTranslateMessage destroyed it
  *result = Dispatch(still, copy);
  return false;
}

// Turns a queued event back into an MSG, with the time and cursor position of its delivery rather
// than of its posting, and runs it through PumpMessage.
void WindowAccess::DeliverPosted(MessageSink* sink, PostedMessageEvent& event, CarriedPayload payload) {
  CWnd* wnd = sink->Window();
  MSG msg;
  msg.hwnd = wnd->m_hWnd;
  msg.message = event.message;
  msg.wParam = event.wParam;
  msg.lParam = event.lParam;
  msg.time = MessageTimeNow();
  const QPoint p = QCursor::pos();
  msg.pt = POINT{p.x(), p.y()};
  // Qt is still delivering an event to the sink at this point. The scope makes ReleaseWidget use
  // deleteLater if the handler destroys the window, so the sink outlives the event.
  DispatchScope scope;
  const PayloadDeliveryScope delivery(msg.hwnd, msg.message, std::move(payload));
  LRESULT ignored = 0;
  PumpMessage(wnd, msg, &ignored);
}

void WindowAccess::FireTimer(MessageSink* sink, int qtTimerId) { sink->Window()->FireTimer(qtTimerId); }

// Reading also resets the flag, so one request is answered once and does not leak into the next
// message.
bool WindowAccess::TakeNativeDefault() {
  const bool wanted = t_nativeDefault;
  t_nativeDefault = false;
  return wanted;
}
void WindowAccess::ClearNativeDefault() { t_nativeDefault = false; }
void WindowAccess::RestoreNativeDefault(bool wanted) { t_nativeDefault = wanted; }

void WindowAccess::SetPainting(CWnd* wnd, QPainter* painter, const CRect& rect) {
  wnd->paintPainter_ = painter;
  wnd->paintRect_ = rect;
  // What is about to be painted is no longer invalid, so a later UpdateWindow does not paint it
  // again. The call with a null painter ends the painting and leaves invalid_ alone, which keeps
  // what the handler invalidated meanwhile.
  if (painter != nullptr) wnd->invalid_ -= qv::ToQRect(rect);
}

PaintScope::PaintScope() { ++t_paintDepth; }
PaintScope::~PaintScope() { --t_paintDepth; }

// Lets UpdateWindow see that a paint is already running on this thread, in whichever window.
bool WindowAccess::Painting() { return t_paintDepth > 0; }

bool WindowAccess::IsControl(const CWnd* wnd) { return wnd->bridge_ != nullptr && wnd->bridge_->IsNativeControl(); }

// Milliseconds since the first call, from a clock that does not jump when the system time is set.
// Values are good for measuring differences, not as a time of day.
DWORD MessageTimeNow() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace qv

using qv::WindowAccess;
using qv::WindowRegistry;

// ---- Message map of CWnd: empty, the end of every chain ----
const qv::MessageMap* CWnd::GetThisMessageMap() {
  // The null base ends the search of a message through the chain of class maps.
  static const qv::MessageMap map{nullptr, {}};
  return &map;
}

// The flag is shared, so a copy taken before a dispatch outlives the object: the destructor sets
// it to false, and the caller can test it without touching a deleted CWnd.
CWnd::CWnd() : alive_(std::make_shared<bool>(true)) {}

CWnd::~CWnd() {
  // Derived parts are already gone here, so virtual calls made during this destruction reach
  // CWnd's own versions. A class that needs its overrides to run must destroy the window before
  // its destructor ends.
  if (m_hWnd != 0) DestroyWindow();
  *alive_ = false;
}

CWnd* CWnd::FromHandle(HWND hwnd) { return WindowRegistry::Instance().LocalWindow(hwnd); }

// Climbs from the widget to the nearest one that carries a handle, so an inner widget of a control
// leads to the control's window. The search stops at that first handle even if it does not resolve
// on this thread.
CWnd* CWnd::FromWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const HWND hwnd = qv::WidgetHandle(w);
    if (hwnd != 0) return FromHandle(hwnd);
  }
  return nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(const CString& className, const CString& windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* createParams) {
  return CreateEx(0, className, windowName, style, rect, parent, id, createParams);
}

BOOL CWnd::CreateEx(DWORD exStyle, const CString& className, const CString& windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* createParams) {
  // Turns edges into sizes: left 10, top 20, right 110, bottom 70 becomes position 10,20 with
  // width 100 and height 50.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, qv::SafeHwnd(parent), id, createParams);
}

// Does the real work of creation. The window is registered and has its widget before WM_CREATE is
// dispatched, so a handler can use the handle and create children; it is shown only after
// WM_CREATE has succeeded. On failure the result is FALSE and, if the object still exists, it
// holds no window.
BOOL CWnd::CreateEx(DWORD exStyle, const CString& className, const CString& windowName, DWORD style, int x, int y,
                    int width, int height, HWND parentHwnd, UINT_PTR id, void* createParams) {
  if (m_hWnd != 0) return FALSE;
  CREATESTRUCT cs;
  cs.lpCreateParams = createParams;
  cs.hwndParent = parentHwnd;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  cs.hMenu = id;
  // PreCreateWindow may change any field, so the code below reads `cs` and not the parameters.
  if (!PreCreateWindow(cs)) return FALSE;
  // WM_ERASEBKGND and WM_DRAWITEM carry the drawing layer's DC from the first paint on.
  static const bool dcFactoryInstalled = (qv::InstallPaintDcFactory(), true);
  (void)dcFactoryInstalled;

  // A message-only window gets no widget and no bridge, which is why it may be made off the UI
  // thread; methods that need a widget then return early or give empty results.
  const bool messageOnly = cs.hwndParent == HWND_MESSAGE;
  CWnd* parentWnd = messageOnly ? nullptr : FromHandle(cs.hwndParent);
  const bool child = (static_cast<DWORD>(cs.style) & WS_CHILD) != 0;
  if (child && parentWnd == nullptr) return FALSE;  // a child needs a live parent on this thread
  if (!messageOnly && !qv::OnUiThread()) return FALSE;
  if (child && parentWnd->widget_ == nullptr) return FALSE;

  className_ = cs.lpszClass.isEmpty() ? QStringLiteral("QvWnd") : cs.lpszClass;
  WNDCLASS wc;
  // An unregistered class name is no error; the window then behaves as if its class had asked for
  // double clicks.
  classStyle_ = GetClassInfo(className_, &wc) ? wc.style : CS_DBLCLKS;
  style_ = static_cast<DWORD>(cs.style);
  exStyle_ = cs.dwExStyle;
  id_ = static_cast<UINT>(cs.hMenu);
  parent_ = child ? parentWnd->m_hWnd : 0;
  // An owner is a top-level window: if the given parent is itself a child, the window it sits in
  // becomes the owner. A child has a parent_ and no owner_ at this point, and other windows the
  // reverse.
  owner_ = child || parentWnd == nullptr ? 0 : parentWnd->GetTopLevelParent()->m_hWnd;

  sink_ = new qv::MessageSink(this);
  if (!messageOnly) {
    // Owned windows are not Qt children of their owner: disabling an owner (a modal
    // loop) must leave them enabled. The owner is their transient parent instead.
    QWidget* parentWidget = child ? parentWnd->widget_ : nullptr;
    widget_ = CreateWidget(parentWidget, cs);
    widget_->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
  }
  m_hWnd = WindowRegistry::Instance().Add(this, sink_, className_, cs.lpszName);
  titleCache_ = cs.lpszName;  // GetWindowText reads the creation title too
  if (widget_ != nullptr) {
    qv::SetWidgetHandle(widget_, m_hWnd);
    qv::ShowTitleOnWidget(widget_, titleCache_);
    // The last argument is true when CreateWidget was overridden to return something other than a
    // PlainWidget, such as a Qt control that paints itself.
    bridge_ = new qv::WndBridge(this, widget_, dynamic_cast<qv::PlainWidget*>(widget_) == nullptr);
    ApplyStylesToWidget();
  }
  OnWidgetCreated();

  MSG msg;
  msg.hwnd = m_hWnd;
  msg.message = WM_CREATE;
  msg.lParam = reinterpret_cast<LPARAM>(&cs);
  const std::shared_ptr<bool> alive = alive_;
  if (WindowAccess::Dispatch(this, msg) == -1) {
    // A handler that refuses with -1 may already have destroyed the window or deleted the object,
    // so both are checked before cleaning up.
    if (*alive && m_hWnd != 0) DestroyWindow();
    return FALSE;
  }
  // The handler may also have ended the window and still returned success.
  if (!*alive || m_hWnd == 0) return FALSE;
  if (bridge_ != nullptr) bridge_->SendInitialGeometry();
  if ((style_ & WS_VISIBLE) != 0 && widget_ != nullptr) {
    ShowWindow(SW_SHOW);
  } else if (widget_ != nullptr && (style_ & WS_CHILD) != 0) {
    // A child made without WS_VISIBLE stays hidden when its parent is shown later,
    // as on Windows (Qt would otherwise show every child with its parent).
    widget_->hide();
  }
  return TRUE;
}

// Gives a handle and message handling to a widget that already exists. The widget stays its
// maker's: ownsWidget_ is false, so ReleaseWidget neither hides nor deletes it. Neither
// PreCreateWindow nor WM_CREATE runs on this path.
BOOL CWnd::AttachToWidget(QWidget* widget, const CString& className, CWnd* parent, UINT id) {
  if (m_hWnd != 0 || widget == nullptr || !qv::OnUiThread()) return FALSE;
  className_ = className;
  // Asks whether the widget would show once its parent does, so a widget in a dialog that is not
  // open yet still counts as WS_VISIBLE.
  style_ = WS_CHILD | (widget->isVisibleTo(widget->parentWidget()) ? WS_VISIBLE : 0);
  id_ = id;
  parent_ = qv::SafeHwnd(parent);
  widget_ = widget;
  ownsWidget_ = false;
  sink_ = new qv::MessageSink(this);
  m_hWnd = WindowRegistry::Instance().Add(this, sink_, className_, QString());
  qv::SetWidgetHandle(widget_, m_hWnd);
  bridge_ = new qv::WndBridge(this, widget_, dynamic_cast<qv::PlainWidget*>(widget_) == nullptr);
  OnWidgetCreated();
  return TRUE;
}

QWidget* CWnd::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
  return new qv::PlainWidget(parentWidget);
}

// A plain window paints itself. One built on a native control does so only if its message map
// handles WM_PAINT or WM_ERASEBKGND.
bool CWnd::PaintsItself() const {
  if (bridge_ == nullptr || !bridge_->IsNativeControl()) return true;
  return qv::FindMessageEntry(GetMessageMap(), WM_PAINT, 0, 0) != nullptr ||
         qv::FindMessageEntry(GetMessageMap(), WM_ERASEBKGND, 0, 0) != nullptr;
}

// Carries the style bits over to Qt, and runs again after each change of them. Window flags and
// opacity apply to windows that are not children; the enabled state and the mask apply to both
// kinds.
void CWnd::ApplyStylesToWidget() {
  if (widget_ == nullptr) return;
  const bool wasVisible = widget_->isVisible();
  if ((style_ & WS_CHILD) == 0) {
    Qt::WindowFlags flags = Qt::Window;
    if ((exStyle_ & WS_EX_TOOLWINDOW) != 0) flags = Qt::Tool;
    // WS_CAPTION is made of two bits, one of which is WS_BORDER, so the whole mask is compared: a
    // border alone does not give a title bar.
    if ((style_ & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
    if ((exStyle_ & WS_EX_TOPMOST) != 0) flags |= Qt::WindowStaysOnTopHint;
    if ((exStyle_ & WS_EX_NOACTIVATE) != 0) flags |= Qt::WindowDoesNotAcceptFocus;
    // setWindowFlags hides the widget even when nothing differs, so it is called only for a real
    // change, and a visible window is shown again after it.
    if (widget_->windowFlags() != flags) {
      widget_->setWindowFlags(flags);
      qv::ShowTitleOnWidget(widget_, titleCache_);
      if (wasVisible) widget_->show();
    }
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, (exStyle_ & WS_EX_NOACTIVATE) != 0);
    // An alpha of 51 gives an opacity of 0.2. Without WS_EX_LAYERED the window is opaque, but
    // alpha_ is remembered for when the style comes back.
    widget_->setWindowOpacity((exStyle_ & WS_EX_LAYERED) != 0 ? alpha_ / 255.0 : 1.0);
  }
  // A widget is enabled and unmasked when made: asking Qt again for either would cost
  // every window's making an enabled-state pass and an extra record for the mask.
  const bool disabled = (style_ & WS_DISABLED) != 0;
  // WA_ForceDisabled is the widget's own setting; isEnabled() would also be false merely because a
  // parent is disabled.
  if (widget_->testAttribute(Qt::WA_ForceDisabled) != disabled) widget_->setEnabled(!disabled);
  if (!region_.isEmpty()) widget_->setMask(region_);
  else if (!widget_->mask().isEmpty()) widget_->clearMask();
}

// Ends the window but not necessarily the object: WM_DESTROY goes out while the handle, children
// and widget still exist, WM_NCDESTROY after they are gone. A nested call made by a handler meets
// destroying_ and returns FALSE.
BOOL CWnd::DestroyWindow() {
  if (m_hWnd == 0 || destroying_) return FALSE;
  destroying_ = true;
  const std::shared_ptr<bool> alive = alive_;
  const HWND hwnd = m_hWnd;
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = WM_DESTROY;
  WindowAccess::Dispatch(this, msg);
  if (!*alive) return TRUE;
  // Must come before this window leaves the registry: a child's ReleaseWidget looks its parent up
  // by handle to learn whether the parent is being destroyed too.
  DestroyDependents();
  qv::StopCopyDataListener(hwnd);
  qv::RemoveTrayIconsOf(hwnd);
  // From here on FromHandle gives null for this handle, so whatever runs during the remaining
  // steps can no longer reach the window by it.
  WindowRegistry::Instance().Remove(hwnd);
  qv::CancelSendsTo(hwnd);
  if (qv::g_capture == hwnd) qv::g_capture = 0;
  ReleaseWidget();
  // Cleared before the last message, so a PostNcDestroy that deletes the object does not start
  // another destruction from the destructor.
  m_hWnd = 0;
  destroying_ = false;
  msg.message = WM_NCDESTROY;
  WindowAccess::Dispatch(this, msg);
  if (*alive) PostNcDestroy();  // may delete this: nothing after it
  return TRUE;
}

void CWnd::DestroyDependents() {
  // The dependents are picked in one pass over the live windows; each is looked up
  // again before it goes, since ending one may already have ended a later one.
  std::vector<HWND> dependents;
  for (const auto& [h, w] : WindowRegistry::Instance().LocalWindows()) {
    if (w != this && (w->parent_ == m_hWnd || w->owner_ == m_hWnd)) dependents.push_back(h);
  }
  for (HWND h : dependents) {
    CWnd* w = FromHandle(h);
    // The links are compared again too, since a handler may have given the window another parent
    // or owner in the meantime.
    if (w != nullptr && w != this && (w->parent_ == m_hWnd || w->owner_ == m_hWnd)) w->DestroyWindow();
  }
}

void CWnd::ReleaseWidget() {
  // The Qt timers belong to the sink and end with it, so emptying the id table is enough.
  timers_.clear();
  if (bridge_ != nullptr) {
    bridge_->Detach();
    bridge_ = nullptr;
  }
  qv::MessageSink* sink = sink_;
  // The members are cleared before anything is hidden or deleted, so code called back from those
  // steps finds a window without a widget instead of one half gone.
  sink_ = nullptr;
  QWidget* widget = widget_;
  widget_ = nullptr;
  if (sink != nullptr) sink->Detach();
  // Qt may still be delivering an event to these objects (this destruction runs
  // inside a handler), so they go once control is back in the event loop.
  const bool deferred = qv::DispatchScope::Active();
  // A child ending with its parent leaves the screen with the parent's widget, which
  // is hidden once its children are gone: hiding each child first would only make the
  // parent work out what each one uncovered. A widget the parent only borrowed stays,
  // so its children are hidden as before.
  const CWnd* parentWnd = (style_ & WS_CHILD) != 0 ? FromHandle(parent_) : nullptr;
  const bool goesWithParent = parentWnd != nullptr && parentWnd->destroying_ && parentWnd->ownsWidget_;
  if (widget != nullptr) {
    qv::ForgetWidgetHandle(widget);
    if (ownsWidget_) {
      // A window destroyed while active hands the keyboard back as a hidden one does.
      const bool wasActive = widget->isWindow() && QApplication::activeWindow() == widget;
      if (!goesWithParent) widget->hide();
      qv::NoteWindowHidden(widget, wasActive);
      if (deferred) widget->deleteLater();
      else delete widget;
    }
  }
  // Back to the default, so that the object can be used for a new window whose widget it does own.
  ownsWidget_ = true;
  if (sink != nullptr) {
    if (deferred) sink->deleteLater();
    else delete sink;
  }
}

void CWnd::WidgetLost() {
  // Someone deleted the widget under us (its Qt parent went away): forget it.
  widget_ = nullptr;
  // With both pointers cleared first, ReleaseWidget has no widget or bridge left to touch, while
  // the handlers still get their WM_DESTROY and WM_NCDESTROY.
  bridge_ = nullptr;
  if (m_hWnd != 0) DestroyWindow();
}

// ---- Messages ----
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  for (CWnd* child : GetChildWindows()) {
    const HWND h = child->m_hWnd;
    ::SendMessage(h, message, wParam, lParam);
    // The handle was saved before the send because the handler may have destroyed the child; it is
    // looked up again before going deeper.
    CWnd* still = FromHandle(h);
    if (deep && still != nullptr) still->SendMessageToDescendants(message, wParam, lParam, deep);
  }
}

// The pointer leads into the message stack, so it holds only until the next dispatch begins or
// this one ends. Outside a dispatch the result is null.
const MSG* CWnd::GetCurrentMessage() { return qv::t_messages.empty() ? nullptr : &qv::t_messages.back(); }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// Looks for a handler in three places in order: the control that sent a command or notification,
// this window's own message map, and, for owner-draw and scroll messages, the control named in the
// message. FALSE sends the message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT code = 0;
  UINT id = 0;
  CWnd* control = nullptr;
  if (message == WM_COMMAND) {
    // A wParam of 0x00030065 splits into code 3 and id 0x65, which is 101. lParam holds the
    // control's handle, or 0 for a menu command, which leaves `control` null.
    code = HIWORD(wParam);
    id = LOWORD(wParam);
    control = FromHandle(static_cast<HWND>(lParam));
  } else if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) return FALSE;
    code = header->code;
    id = static_cast<UINT>(header->idFrom);
    control = FromHandle(header->hwndFrom);
  }
  // Commands and notifications go to the control that sent them first.
  if (control != nullptr && control != this && control->OnChildNotify(message, wParam, lParam, result)) return TRUE;

  if (const qv::MessageMapEntry* entry = qv::FindMessageEntry(GetMessageMap(), message, code, id)) {
    BOOL handled = TRUE;
    const LRESULT r = entry->thunk(this, wParam, lParam, &handled);
    // A handler can decline by clearing `handled`; its result is dropped and the search goes on as
    // if there had been no entry.
    if (handled) {
      *result = r;
      return TRUE;
    }
  }

  // Owner-draw and scroll messages the parent does not handle go to the control.
  if (message == WM_DRAWITEM) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    CWnd* item = dis != nullptr ? FromHandle(dis->hwndItem) : nullptr;
    if (item != nullptr && item != this) return item->OnChildNotify(message, wParam, lParam, result);
  }
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0) {
    CWnd* bar = FromHandle(static_cast<HWND>(lParam));
    if (bar != nullptr && bar != this) return bar->OnChildNotify(message, wParam, lParam, result);
  }
  return FALSE;
}

// Runs the control's own handler for a message meant for its parent. Such entries are stored under
// the message number plus kReflectBase, which keeps them apart from handlers for messages sent to
// the control itself. The id is passed as 0, since the control needs no telling which one it is.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT code = 0;
  if (message == WM_COMMAND) code = HIWORD(wParam);
  else if (message == WM_NOTIFY) code = reinterpret_cast<const NMHDR*>(lParam)->code;
  const qv::MessageMapEntry* entry = qv::FindMessageEntry(GetMessageMap(), qv::kReflectBase + message, code, 0);
  if (entry == nullptr) return FALSE;
  BOOL handled = TRUE;
  const LRESULT r = entry->thunk(this, wParam, lParam, &handled);
  if (handled) *result = r;
  return handled;
}

// Repeats the message being handled with the parameters it arrived with, so changes a handler made
// to its own arguments have no effect here.
LRESULT CWnd::Default() {
  const MSG* msg = GetCurrentMessage();
  if (msg == nullptr) return 0;
  return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

void CWnd::RequestNativeDefault() { qv::t_nativeDefault = true; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Nobody took what the message carries: it is freed once its delivery is over.
  qv::NoteDefaultReached(m_hWnd, message, wParam, lParam);
  switch (message) {
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_ERASEBKGND:
      // Zero says the background was not erased.
      return 0;
    case WM_SETFONT:
      // Only the pointer is kept and later returned by WM_GETFONT, so the CFont must outlive its
      // use here. The widget gets a converted QFont, or the default one for null.
      font_ = reinterpret_cast<CFont*>(wParam);
      if (widget_ != nullptr) {
        if (font_ != nullptr) widget_->setFont(font_->ToQFont());
        else widget_->setFont(QFont());
        if (lParam != 0) widget_->update();
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETCURSOR:
      if (bridge_ != nullptr) bridge_->ApplyClassCursor();
      return FALSE;
    case WM_NCLBUTTONDOWN:
      if (bridge_ != nullptr) bridge_->StartSystemMoveOrResize(static_cast<int>(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Unhandled wheel messages go up to the parent, as on Windows; controls scroll.
      if (bridge_ != nullptr && bridge_->IsNativeControl()) {
        RequestNativeDefault();
        return 0;
      }
      // The parent's own default does the same, so the message climbs until a window handles it, a
      // native control takes it, or the first window that is not a child ends it with 0.
      if ((style_ & WS_CHILD) != 0 && parent_ != 0) return ::SendMessage(parent_, message, wParam, lParam);
      return 0;
    default:
      // The message has no default of its own here, so the flag asks for the widget's native
      // handling of it.
      RequestNativeDefault();
      return 0;
  }
}

void CWnd::NotifyParent(UINT code) {
  // A child reports to its parent; a window without one, such as a pop-up, reports to its owner.
  const HWND target = parent_ != 0 ? parent_ : owner_;
  if (target == 0) return;
  ::SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), static_cast<WORD>(code)),
                static_cast<LPARAM>(m_hWnd));
}

LRESULT CWnd::NotifyParent(NMHDR* header, UINT code) {
  const HWND target = parent_ != 0 ? parent_ : owner_;
  // The header is filled in even when there is nobody to tell. It travels as a pointer in lParam,
  // so the caller must keep it alive until the call returns.
  header->hwndFrom = m_hWnd;
  header->idFrom = id_;
  header->code = code;
  if (target == 0) return 0;
  return ::SendMessage(target, WM_NOTIFY, id_, reinterpret_cast<LPARAM>(header));
}

// ---- Class, text, relations ----
void CWnd::SetWindowText(const CString& text) {
  // The cache is filled with or without a widget, so a message-only window has a title too. The
  // registry gets its own copy, which FindLocal searches.
  titleCache_ = text;
  if (widget_ != nullptr) {
    qv::ShowTitleOnWidget(widget_, titleCache_);
    SetControlText(text);
  }
  WindowRegistry::Instance().SetTitle(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const { text = GetWindowText(); }

CString CWnd::GetWindowText() const {
  CString text;
  // A control with text of its own answers first, since the user may have edited it after the
  // title was set; the cache is the fallback.
  if (widget_ != nullptr && GetControlText(&text)) return text;
  return titleCache_;
}

int CWnd::GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }

// Searches direct children only. If two share an id, the one created first wins.
CWnd* CWnd::GetDlgItem(UINT id) const {
  for (CWnd* child : GetChildWindows()) {
    if (child->id_ == id) return child;
  }
  return nullptr;
}

// GetParent and GetOwner consult the same two handles in opposite order, so they differ only for a
// window that has both, such as a child given an owner through SetOwner.
CWnd* CWnd::GetParent() const { return FromHandle(parent_ != 0 ? parent_ : owner_); }
CWnd* CWnd::GetOwner() const { return FromHandle(owner_ != 0 ? owner_ : parent_); }
void CWnd::SetOwner(CWnd* owner) { owner_ = qv::SafeHwnd(owner); }

// Climbs as long as the window is a child with a parent that can be found. A window that is not a
// child is its own answer, so the result is not null.
CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  while ((w->style_ & WS_CHILD) != 0) {
    CWnd* p = FromHandle(w->parent_);
    if (p == nullptr) break;
    w = p;
  }
  return const_cast<CWnd*>(w);
}

// Climbs from `window` through its parents. A window is not its own child, and an owned pop-up
// does not count, because the climb stops at a window without WS_CHILD.
BOOL CWnd::IsChild(const CWnd* window) const {
  for (const CWnd* w = window; w != nullptr && (w->style_ & WS_CHILD) != 0; w = FromHandle(w->parent_)) {
    if (w->parent_ == m_hWnd) return TRUE;
  }
  return FALSE;
}

std::vector<CWnd*> CWnd::GetChildWindows() const {
  std::vector<CWnd*> out;
  // Without a handle this would match children whose parent_ is 0, such as attached widgets given
  // no parent.
  if (m_hWnd == 0) return out;
  for (const auto& [h, w] : WindowRegistry::Instance().LocalWindows()) {
    if (w->parent_ == m_hWnd && (w->style_ & WS_CHILD) != 0) out.push_back(w);
  }
  return out;
}

CWnd* CWnd::SetParent(CWnd* newParent) {
  CWnd* old = GetParent();
  if (newParent == nullptr || newParent->widget_ == nullptr || widget_ == nullptr) return old;
  // Qt hides a widget when its parent changes, so position and visibility are saved here and put
  // back below.
  const QRect geometry = widget_->geometry();
  const bool visible = widget_->isVisible();
  if ((style_ & WS_CHILD) != 0) {
    parent_ = newParent->m_hWnd;
    widget_->setParent(newParent->widget_);
  } else {
    owner_ = newParent->m_hWnd;
    KeepAboveOwner();
  }
  widget_->setGeometry(geometry);
  if (visible) widget_->show();
  return old;
}

// ---- Styles ----
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD before = style_;
  // Additions come last, so a bit named in both masks ends up set: style 5 with remove 1 and add 3
  // becomes 7.
  style_ = (style_ & ~remove) | add;
  if (style_ != before) ApplyStylesToWidget();
  return style_ != before;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  const DWORD before = exStyle_;
  exStyle_ = (exStyle_ & ~remove) | add;
  if (exStyle_ != before) ApplyStylesToWidget();
  return exStyle_ != before;
}

BOOL CWnd::SetLayeredWindowAttributes(COLORREF, BYTE alpha, DWORD flags) {
  if ((exStyle_ & WS_EX_LAYERED) == 0) return FALSE;
  // Without LWA_ALPHA the earlier alpha stays in force; the colour key is not used.
  if ((flags & LWA_ALPHA) != 0) alpha_ = alpha;
  ApplyStylesToWidget();
  return TRUE;
}

int CWnd::SetWindowRgn(const QRegion& region, BOOL redraw) {
  // An empty region lifts the mask and gives the full rectangle back; a null CRgn arrives here as
  // one.
  region_ = region;
  ApplyStylesToWidget();
  if (redraw && widget_ != nullptr) widget_->update();
  return 1;
}

int CWnd::SetWindowRgn(const CRgn* region, BOOL redraw) {
  return SetWindowRgn(region != nullptr ? region->Region() : QRegion(), redraw);
}

QRegion CWnd::GetWindowRgn() const { return region_; }

// ---- Show, move, size ----
BOOL CWnd::ShowWindow(int cmdShow) {
  if (widget_ == nullptr) return FALSE;
  const BOOL wasVisible = widget_->isVisible() ? TRUE : FALSE;
  const bool topLevel = widget_->isWindow();
  const bool show = cmdShow != SW_HIDE;
  // True when the call would change the state: showing a hidden widget, or hiding one that is not.
  // isHidden() is the widget's own setting, so a child shown inside a hidden parent counts as
  // shown already.
  if (show == widget_->isHidden()) {
    const std::shared_ptr<bool> alive = alive_;
    MSG msg;
    msg.hwnd = m_hWnd;
    msg.message = WM_SHOWWINDOW;
    msg.wParam = show ? TRUE : FALSE;
    WindowAccess::Dispatch(this, msg);
    // The WM_SHOWWINDOW handler may have destroyed the window.
    if (!*alive || widget_ == nullptr) return wasVisible;
  }
  // Tied to its owner before it appears, so the desktop can place it above the owner from the
  // start.
  if (show && topLevel) KeepAboveOwner();
  switch (cmdShow) {
    case SW_HIDE: {
      const bool wasActive = topLevel && QApplication::activeWindow() == widget_;
      widget_->hide();
      style_ &= ~WS_VISIBLE;
      qv::NoteWindowHidden(widget_, wasActive);
      return wasVisible;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      if (topLevel) widget_->showMinimized();
      else widget_->show();
      break;
    case SW_SHOWMAXIMIZED:
      if (topLevel) widget_->showMaximized();
      else widget_->show();
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // showNormal() is kept for windows that are minimized or maximized.
      if (topLevel && (widget_->isMinimized() || widget_->isMaximized())) widget_->showNormal();
      else widget_->show();
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: {
      // The attribute is raised for this one show and put back, so that a later ordinary show
      // activates the window as its styles say.
      const bool before = widget_->testAttribute(Qt::WA_ShowWithoutActivating);
      widget_->setAttribute(Qt::WA_ShowWithoutActivating, true);
      widget_->show();
      widget_->setAttribute(Qt::WA_ShowWithoutActivating, before);
      break;
    }
    default:
      widget_->show();
      break;
  }
  style_ |= WS_VISIBLE;
  return wasVisible;
}

void CWnd::KeepAboveOwner() {
  CWnd* owner = FromHandle(owner_);
  if (owner == nullptr || owner->widget_ == nullptr) return;
  QWidget* ownerTop = owner->widget_->window();
  // windowHandle() is null until a native window exists, so both are created before they are
  // linked.
  ownerTop->createWinId();
  widget_->createWinId();
  if (widget_->windowHandle() != nullptr) widget_->windowHandle()->setTransientParent(ownerTop->windowHandle());
}

BOOL CWnd::IsWindowVisible() const { return widget_ != nullptr && widget_->isVisible() ? TRUE : FALSE; }
BOOL CWnd::IsIconic() const { return widget_ != nullptr && widget_->isMinimized() ? TRUE : FALSE; }
BOOL CWnd::IsZoomed() const { return widget_ != nullptr && widget_->isMaximized() ? TRUE : FALSE; }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  if (widget_ == nullptr) return;
  widget_->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
  // Qt holds back the move and resize events of a hidden widget until it is shown, so the bridge
  // is called directly.
  if (bridge_ != nullptr) bridge_->SendGeometryChanges();
  if (repaint) widget_->update();
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (widget_ == nullptr) return FALSE;
  if ((flags & SWP_NOZORDER) == 0 && widget_->isWindow()) {
    // Done before the move, because the style change may reset the window flags and show the
    // window again.
    if (insertAfter == HWND_TOPMOST) ModifyStyleEx(0, WS_EX_TOPMOST);
    else if (insertAfter == HWND_NOTOPMOST) ModifyStyleEx(WS_EX_TOPMOST, 0);
  }
  const QRect g = widget_->geometry();
  const int nx = (flags & SWP_NOMOVE) != 0 ? g.x() : x;
  const int ny = (flags & SWP_NOMOVE) != 0 ? g.y() : y;
  const int nw = (flags & SWP_NOSIZE) != 0 ? g.width() : std::max(cx, 0);
  const int nh = (flags & SWP_NOSIZE) != 0 ? g.height() : std::max(cy, 0);
  // An unchanged rectangle sends no geometry messages.
  if (QRect(nx, ny, nw, nh) != g) {
    widget_->setGeometry(nx, ny, nw, nh);
    if (bridge_ != nullptr) bridge_->SendGeometryChanges();
  }
  if ((flags & SWP_NOZORDER) == 0) {
    if (insertAfter == HWND_BOTTOM) widget_->lower();
    else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) widget_->raise();
    else if (CWnd* after = FromHandle(insertAfter); after != nullptr && after->widget_ != nullptr)
      widget_->stackUnder(after->widget_);
  }
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow((flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNOACTIVATE : SW_SHOW);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // No window to insert after means leaving the stacking order alone; without the added flag the
  // handle value would be read as a position such as HWND_TOP.
  return SetWindowPos(qv::SafeHwnd(insertAfter), x, y, cx, cy, flags | (insertAfter == nullptr ? SWP_NOZORDER : 0));
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  if (widget_ == nullptr) return;
  CWnd* over = alternateOwner != nullptr ? alternateOwner : GetOwner();
  QRect area;
  if (over != nullptr && over->widget_ != nullptr) {
    area = QRect(over->widget_->mapToGlobal(QPoint(0, 0)), over->widget_->size());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  QRect mine(QPoint(0, 0), widget_->size());
  // For an area at 100,100 of 400 by 300, a window of 200 by 100 lands at 200,200 on the screen. A
  // child's corner is then converted to its parent's coordinates below.
  mine.moveCenter(area.center());
  if (widget_->isWindow()) {
    MoveWindow(mine.x(), mine.y(), mine.width(), mine.height(), TRUE);
  } else if (widget_->parentWidget() != nullptr) {
    const QPoint local = widget_->parentWidget()->mapFromGlobal(mine.topLeft());
    MoveWindow(local.x(), local.y(), mine.width(), mine.height(), TRUE);
  }
}

BOOL CWnd::BringWindowToTop() {
  if (widget_ == nullptr) return FALSE;
  widget_->raise();
  return TRUE;
}

BOOL CWnd::SetForegroundWindow() {
  if (widget_ == nullptr) return FALSE;
  QWidget* top = widget_->window();
  top->raise();
  qv::RaiseOwnedWindows(top);
  top->activateWindow();
  return TRUE;
}

BOOL CWnd::FlashWindowEx(DWORD flags, UINT, DWORD) {
  if (widget_ == nullptr) return FALSE;
  // Stopping has no counterpart: the desktop ends the alert when the window is activated.
  if (flags != 0) QApplication::alert(widget_->window(), 0);
  return TRUE;
}

// ---- Coordinates ----
void CWnd::GetWindowRect(RECT* rect) const {
  if (widget_ == nullptr) {
    *rect = RECT{};
    return;
  }
  // A top-level window is measured with its frame and title bar, a child by its widget alone. Both
  // are in screen coordinates.
  if (widget_->isWindow()) {
    *rect = qv::FromQRect(widget_->frameGeometry());
  } else {
    const QPoint origin = widget_->mapToGlobal(QPoint(0, 0));
    *rect = qv::FromQRect(QRect(origin, widget_->size()));
  }
}

void CWnd::GetClientRect(RECT* rect) const {
  if (widget_ == nullptr) {
    *rect = RECT{};
    return;
  }
  *rect = RECT{0, 0, widget_->width(), widget_->height()};
}

void CWnd::ClientToScreen(POINT* point) const {
  if (widget_ == nullptr) return;
  const QPoint p = widget_->mapToGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(RECT* rect) const {
  // For a child whose corner is at 50,60 on the screen, the rectangle 0,0,10,20 becomes
  // 50,60,60,80.
  qv::MapCorners(rect, [this](POINT* corner) { ClientToScreen(corner); });
}

void CWnd::ScreenToClient(POINT* point) const {
  if (widget_ == nullptr) return;
  const QPoint p = widget_->mapFromGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(RECT* rect) const {
  qv::MapCorners(rect, [this](POINT* corner) { ScreenToClient(corner); });
}

// ---- Input state ----
BOOL CWnd::EnableWindow(BOOL enable) {
  // The result tells whether the window was disabled before, so a caller can restore that state.
  // style_ holds the window's own setting, and IsWindowEnabled reads it without regard to a
  // disabled parent.
  const BOOL wasDisabled = (style_ & WS_DISABLED) != 0 ? TRUE : FALSE;
  if (enable) style_ &= ~WS_DISABLED;
  else style_ |= WS_DISABLED;
  if (widget_ != nullptr) widget_->setEnabled(enable != FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return (style_ & WS_DISABLED) == 0 ? TRUE : FALSE; }

CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  if (widget_ != nullptr) {
    QWidget* target = widget_;
    if (target->focusPolicy() == Qt::NoFocus) target->setFocusPolicy(Qt::ClickFocus);
    target->setFocus(Qt::OtherFocusReason);
  }
  return old;
}

CWnd* CWnd::GetFocus() { return FromWidget(QApplication::focusWidget()); }

CWnd* CWnd::SetCapture() {
  CWnd* old = FromHandle(qv::g_capture);
  if (widget_ == nullptr) return old;
  if (old != nullptr && old != this && old->widget_ != nullptr && old->widget_->isVisible()) old->widget_->releaseMouse();
  qv::g_capture = m_hWnd;
  // Qt can grab the mouse only for a visible widget; for a hidden one the capture is just recorded
  // in g_capture.
  if (widget_->isVisible()) widget_->grabMouse();
  return old;
}

CWnd* CWnd::GetCapture() { return FromHandle(qv::g_capture); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // Goes through a message so that a handler for WM_SETFONT sees the change; GetFont asks in the
  // same way.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

CFont* CWnd::GetFont() const {
  return reinterpret_cast<CFont*>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT, 0, 0));
}

// ---- Painting ----
void CWnd::Invalidate(BOOL) {
  // While redrawing is off, the request is dropped and not saved up; invalidate again after
  // turning it back on.
  if (widget_ == nullptr || !redraw_) return;
  invalid_ = QRegion(widget_->rect());
  widget_->update();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
  if (widget_ == nullptr || !redraw_) return;
  if (rect == nullptr) {
    Invalidate(erase);
    return;
  }
  const QRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  invalid_ += r;
  widget_->update(r);
}

void CWnd::UpdateWindow() {
  // Paints what is invalid now, as Windows does; a repaint from inside a paint would
  // recurse, and the pending update comes anyway.
  if (widget_ == nullptr || !widget_->isVisible() || qv::WindowAccess::Painting() || invalid_.isEmpty()) return;
  const QRegion region = invalid_;
  // Cleared before painting, so an area invalidated by the paint handler itself stays recorded for
  // the next update.
  invalid_ = QRegion();
  widget_->repaint(region);
}

void CWnd::RedrawWindow() {
  Invalidate(TRUE);
  UpdateWindow();
}

void CWnd::SetRedraw(BOOL redraw) {
  redraw_ = redraw != FALSE;
  if (widget_ != nullptr) widget_->setUpdatesEnabled(redraw_);
}

// ---- Timers ----
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
  // Qt starts a timer only from the thread its object lives on.
  if (sink_ == nullptr || sink_->thread() != QThread::currentThread()) return 0;
  // Setting a timer that is already running replaces it, so an id has one Qt timer at a time.
  KillTimer(id);
  constexpr UINT kMinimumMs = 10;  // shorter periods are raised to this, as on Windows
  // Precise: a coarse timer may fire up to a twentieth of its period early, and callers
  // take the period as the least wait (the delay before a sign-in, a time-out).
  const int qtId = sink_->startTimer(static_cast<int>(std::max<UINT>(elapseMs, kMinimumMs)), Qt::PreciseTimer);
  if (qtId == 0) return 0;
  timers_[id] = qtId;
  return id == 0 ? 1 : id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return FALSE;
  if (sink_ != nullptr) sink_->killTimer(it->second);
  timers_.erase(it);
  return TRUE;
}

void CWnd::FireTimer(int qtTimerId) {
  for (const auto& [id, qtId] : timers_) {
    if (qtId != qtTimerId) continue;
    MSG msg;
    msg.hwnd = m_hWnd;
    msg.message = WM_TIMER;
    msg.wParam = id;
    msg.time = qv::MessageTimeNow();
    LRESULT ignored = 0;
    WindowAccess::PumpMessage(this, msg, &ignored);
    // Leaves the loop at once: the handler may have set or killed timers, or ended the window, and
    // the iterator can no longer be trusted.
    return;
  }
}

BOOL CWnd::AcceptCopyDataCodes(const std::vector<UINT_PTR>& codes) {
  if (m_hWnd == 0) return FALSE;
  return qv::ListenForCopyData(m_hWnd, className_, codes) ? TRUE : FALSE;
}

BOOL CWnd::AcceptRemoteMessages(const std::vector<UINT>& messages) {
  if (m_hWnd == 0) return FALSE;
  return qv::AcceptRemoteMessages(m_hWnd, className_, messages) ? TRUE : FALSE;
}

// ---- Class registration ----
BOOL RegisterWindowClass(const WNDCLASS& wc) {
  if (wc.lpszClassName.isEmpty()) return FALSE;
  std::lock_guard<std::mutex> lock(qv::g_classesMutex);
  // Registering a name again, in whatever case, replaces the earlier class. Windows already made
  // keep the style they copied in CreateEx.
  qv::Classes()[wc.lpszClassName] = wc;
  return TRUE;
}

BOOL GetClassInfo(const CString& className, WNDCLASS* wc) {
  std::lock_guard<std::mutex> lock(qv::g_classesMutex);
  auto it = qv::Classes().find(className);
  if (it == qv::Classes().end()) return FALSE;
  // The class is copied out under the lock, so the caller holds no reference into the map. A null
  // `wc` just asks whether the name is registered.
  if (wc != nullptr) *wc = it->second;
  return TRUE;
}

CString AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, const void* background, const void* icon) {
  WNDCLASS wc;
  wc.style = classStyle;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  // The name is built from the style and cursor in hexadecimal: style 8 with cursor 26 gives
  // "Afx:8:1a".
  wc.lpszClassName = QStringLiteral("Afx:%1:%2").arg(classStyle, 0, 16).arg(cursor, 0, 16);
  RegisterWindowClass(wc);
  return wc.lpszClassName;
}
