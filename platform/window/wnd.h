#pragma once
// CWnd: a window with a handle, a class name, parent/owner relations and a message
// procedure, built on a Qt widget.
//
// Lifetime. Constructing a CWnd makes no window; Create/CreateEx makes the widget,
// registers a fresh handle (never reused during a run) and sends WM_CREATE;
// DestroyWindow sends WM_DESTROY, destroys the child and owned windows, drops the
// handle (IsWindow is false from then on, posted messages still queued are dropped
// and their owned payloads freed, timers stop), deletes the widget and finally calls
// PostNcDestroy, where self-deleting windows `delete this`.
//
// Messages. Qt events are translated into the Windows messages (mouse with client
// points and MK_ flags, keys with virtual-key codes, paint, size, move, focus, show,
// activate, close, timers) and go through PreTranslateMessage (the window and its
// ancestors) and WindowProc, which looks the message up in the message map
// (message_map.h). Unhandled messages reach DefWindowProc; for the standard controls
// that means the control's own Qt behaviour runs.
//
// Painting. WM_PAINT is dispatched inside the widget's paint event: while OnPaint (or
// an owner-draw DrawItem) runs, GetPaintPainter() returns a QPainter active on the
// widget and GetPaintRect() the rectangle to repaint, so a drawing layer's
// `CPaintDC dc(this)` attaches to that painter. WM_ERASEBKGND is sent first, in the
// same paint event. Outside the paint event GetPaintPainter() is null.
//
// Threads. Windows with a widget live on the user-interface thread. A message-only
// window (parent HWND_MESSAGE) has no widget and may be created on any thread that
// runs a Qt event loop. All members are for the window's own thread, except the
// posting and sending functions of window_api.h, which work from any thread.
#include <QPointer>
#include <QRegion>
#include <map>
#include <memory>

#include "platform/geometry.h"
#include "platform/window/cursor.h"
#include "platform/window/message_map.h"
#include "platform/window/messages.h"

class QWidget;
class QPainter;
class QEvent;
class CRgn;
class CFont;

// Parent of a message-only window: no widget, any thread.
constexpr HWND HWND_MESSAGE = 0xFFFFFFFDu;

namespace qv {
class WndBridge;
class MessageSink;
struct WindowAccess;

// The handle of a window pointer that may be null (0 then).
inline HWND SafeHwnd(const CWnd* wnd);

// The drawing layer installs these so that WM_ERASEBKGND and WM_DRAWITEM carry its
// CDC over the active painter; without them those messages carry a null CDC.
using PaintDcAttach = CDC* (*)(QPainter* painter, CWnd* window);
using PaintDcRelease = void (*)(CDC* dc);
void SetPaintDcFactory(PaintDcAttach attach, PaintDcRelease release);

// The application's main window, whose PreTranslateMessage gets the last look at one
// key's WM_KEYDOWN in the program's other top-level windows when their own chain let
// it through (0: none). Other keys stay with their window. User-interface thread.
void SetKeyLastLookWindow(HWND hwnd, UINT virtualKey);
HWND KeyLastLookWindow();
}  // namespace qv

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The handle while the window exists, 0 before Create and after destruction.
  HWND m_hWnd = 0;
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The live window of a handle on the calling thread, or null.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd) { return FromHandle(hwnd); }

  // ---- Creation and destruction ----
  // className may name a class registered with RegisterWindowClass (its class style
  // decides, for example, whether double clicks arrive) or any other name; the
  // window keeps the name so that FindWindow and GetClassName find it.
  virtual BOOL Create(const CString& className, const CString& windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, void* createParams = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, const CString& className, const CString& windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id, void* createParams = nullptr);
  BOOL CreateEx(DWORD exStyle, const CString& className, const CString& windowName, DWORD style, int x, int y,
                int width, int height, HWND parent, UINT_PTR id, void* createParams = nullptr);
  virtual BOOL DestroyWindow();

  // ---- Messages ----
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Sends to every child window (and their children when deep).
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
  // The message being handled on this thread (for handlers that need its raw values).
  static const MSG* GetCurrentMessage();
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // ---- Class, text, ids, relations ----
  CString GetClassName() const { return className_; }
  void SetWindowText(const CString& text);
  void GetWindowText(CString& text) const;
  CString GetWindowText() const;
  int GetWindowTextLength() const;
  UINT GetDlgCtrlID() const { return id_; }
  void SetDlgCtrlID(UINT id) { id_ = id; }
  CWnd* GetDlgItem(UINT id) const;
  // Child windows: the parent. Top-level windows: the owner (Windows semantics).
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner);
  CWnd* GetTopLevelParent() const;
  BOOL IsChild(const CWnd* window) const;
  std::vector<CWnd*> GetChildWindows() const;
  CWnd* SetParent(CWnd* newParent);

  // ---- Styles ----
  DWORD GetStyle() const { return style_; }
  DWORD GetExStyle() const { return exStyle_; }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
  // WS_EX_LAYERED windows: LWA_ALPHA sets the opacity (0..255). Colour keys are
  // not supported by the desktop and are ignored.
  BOOL SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags);
  BYTE GetLayeredAlpha() const { return alpha_; }
  // The window's shape (a mask); an empty region removes it.
  int SetWindowRgn(const QRegion& region, BOOL redraw);
  // The drawing layer's region; null removes the shape. The region is copied.
  int SetWindowRgn(const CRgn* region, BOOL redraw);
  QRegion GetWindowRgn() const;

  // ---- Show, move, size, z-order ----
  BOOL ShowWindow(int cmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void CenterWindow(CWnd* alternateOwner = nullptr);
  BOOL BringWindowToTop();
  BOOL SetForegroundWindow();
  BOOL FlashWindowEx(DWORD flags, UINT count, DWORD timeout);

  // ---- Coordinates (client = the widget's own, screen = global) ----
  void GetWindowRect(RECT* rect) const;
  void GetClientRect(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void ClientToScreen(RECT* rect) const;
  void ScreenToClient(POINT* point) const;
  void ScreenToClient(RECT* rect) const;

  // ---- Input state ----
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();

  // ---- Font (WM_SETFONT / WM_GETFONT carry the drawing layer's CFont*) ----
  // The font stays the caller's (fonts come from a cache that outlives windows).
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;

  // ---- Painting ----
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  void UpdateWindow();
  void RedrawWindow();
  void SetRedraw(BOOL redraw = TRUE);
  QPainter* GetPaintPainter() const { return paintPainter_; }
  CRect GetPaintRect() const { return paintRect_; }

  // ---- Timers (window's thread only; 0 when called from another thread) ----
  UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unusedTimerProc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // ---- Inter-process WM_COPYDATA ----
  // Lets other processes of the same user send WM_COPYDATA with these data codes to
  // this window, found by its class name; other codes are refused. Calling it
  // again replaces the list; an empty list stops listening.
  BOOL AcceptCopyDataCodes(const std::vector<UINT_PTR>& codes);
  // The window messages other processes of the user may post or send to this
  // window (found by its class name); an empty list takes none.
  BOOL AcceptRemoteMessages(const std::vector<UINT>& messages);

  // The Qt widget (null for message-only windows and before Create).
  QWidget* GetWidget() const { return widget_; }
  // The CWnd built on a widget, or null.
  static CWnd* FromWidget(const QWidget* widget);

  // ---- Standard handlers that do the default processing (call them from overrides) ----
  int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnNcDestroy() { Default(); }
  void OnPaint() { Default(); }
  BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
  void OnSize(UINT, int, int) { Default(); }
  void OnMove(int, int) { Default(); }
  void OnShowWindow(BOOL, UINT) { Default(); }
  void OnActivate(UINT, CWnd*, BOOL) { Default(); }
  void OnSetFocus(CWnd*) { Default(); }
  void OnKillFocus(CWnd*) { Default(); }
  void OnEnable(BOOL) { Default(); }
  void OnClose() { Default(); }
  void OnTimer(UINT_PTR) { Default(); }
  void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
  BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
  void OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
  void OnMouseMove(UINT, CPoint) { Default(); }
  void OnLButtonDown(UINT, CPoint) { Default(); }
  void OnLButtonUp(UINT, CPoint) { Default(); }
  void OnLButtonDblClk(UINT, CPoint) { Default(); }
  void OnRButtonDown(UINT, CPoint) { Default(); }
  void OnRButtonUp(UINT, CPoint) { Default(); }
  void OnRButtonDblClk(UINT, CPoint) { Default(); }
  void OnMButtonDown(UINT, CPoint) { Default(); }
  void OnMButtonUp(UINT, CPoint) { Default(); }
  void OnMouseHover(UINT, CPoint) { Default(); }
  void OnMouseLeave() { Default(); }
  BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
  void OnKeyDown(UINT, UINT, UINT) { Default(); }
  void OnKeyUp(UINT, UINT, UINT) { Default(); }
  void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
  void OnSysKeyUp(UINT, UINT, UINT) { Default(); }
  void OnChar(UINT, UINT, UINT) { Default(); }
  void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
  void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

 protected:
  virtual const qv::MessageMap* GetMessageMap() const { return GetThisMessageMap(); }
  static const qv::MessageMap* GetThisMessageMap();

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Called after the window is gone; self-deleting windows delete themselves here.
  virtual void PostNcDestroy() {}
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Finds and runs the map entry; FALSE when no entry handled the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification about this control, offered to its own reflect entries before
  // the parent sees it; TRUE when it was consumed.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Runs the default processing of the message being handled.
  LRESULT Default();

  // Controls make their own Qt widget here; the base makes a plain widget.
  virtual QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs);
  // Called after the widget and handle exist, before WM_CREATE (controls wire their
  // Qt signals to notifications here).
  virtual void OnWidgetCreated() {}
  // Whether WM_PAINT paints the widget (plain windows, controls whose map handles
  // WM_PAINT, owner-drawn controls) rather than the control's own Qt painting.
  virtual bool PaintsItself() const;
  // Controls keep their text in their Qt widget rather than in the title.
  virtual bool SetControlText(const CString&) { return false; }
  virtual bool GetControlText(CString*) const { return false; }
  // Native Qt handling of the event being translated, for DefWindowProc of
  // controls: the event goes on to the widget after the message returns.
  void RequestNativeDefault();
  // Makes this window over a widget that something else owns (a list's header):
  // the widget gets a handle and translation but is not deleted with the window.
  BOOL AttachToWidget(QWidget* widget, const CString& className, CWnd* parent, UINT id);
  // Sends a WM_COMMAND notification (code, this control's id) to the parent.
  void NotifyParent(UINT code);
  // Sends a WM_NOTIFY with this control's id and handle filled into `header`.
  LRESULT NotifyParent(NMHDR* header, UINT code);

 private:
  friend class qv::WndBridge;
  friend class qv::MessageSink;
  friend struct qv::WindowAccess;

  void ApplyStylesToWidget();
  void KeepAboveOwner();
  void DestroyDependents();
  void ReleaseWidget();
  void WidgetLost();
  void FireTimer(int qtTimerId);

  CString className_;
  CString titleCache_;
  UINT classStyle_ = CS_DBLCLKS;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  UINT id_ = 0;
  HWND parent_ = 0;
  HWND owner_ = 0;
  BYTE alpha_ = 255;
  CFont* font_ = nullptr;
  QRegion region_;
  QRegion invalid_;  // invalidated and not painted yet
  QWidget* widget_ = nullptr;
  qv::WndBridge* bridge_ = nullptr;
  qv::MessageSink* sink_ = nullptr;  // deleted (or deferred) by ReleaseWidget
  std::map<UINT_PTR, int> timers_;  // our id -> Qt timer id
  bool destroying_ = false;
  bool ownsWidget_ = true;
  bool redraw_ = true;
  QPainter* paintPainter_ = nullptr;
  CRect paintRect_;
  std::shared_ptr<bool> alive_;
};

// Win32 class registration, kept for the class style and for GetClassInfo.
struct WNDCLASS {
  UINT style = CS_DBLCLKS;
  HCURSOR hCursor = 0;
  const void* hIcon = nullptr;          // the drawing layer's icon, carried unread
  const void* hbrBackground = nullptr;  // the drawing layer's brush, carried unread
  CString lpszClassName;
};
BOOL RegisterWindowClass(const WNDCLASS& wc);
BOOL GetClassInfo(const CString& className, WNDCLASS* wc);
// Registers a class with a generated name and returns the name.
CString AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = 0, const void* background = nullptr,
                            const void* icon = nullptr);

inline HWND qv::SafeHwnd(const CWnd* wnd) { return wnd != nullptr ? wnd->m_hWnd : 0; }
