#pragma once
// CUSkinFrameWnd: the base of every top-level window of the client. A borderless
// pop-up that does itself what a system frame would: it moves by its top strip and
// snaps to screen lines within 3 pixels, resizes from an 8-pixel outline that
// follows the pointer, maximises to the monitor holding its centre and restores,
// stays on the virtual screen, cascades over frames opened at the same place, keeps
// windows attached to it in step, and shows a wait overlay while the connection is
// being made again. Every frame is on the open-frame list while its window exists,
// with the window kind by which other code finds or closes it.
//
// Frames live on the heap and delete themselves once their window is destroyed.
// A frame normally holds one skinned view at (1, 1) sized (cx - 2, cy - 2), so the
// frame's dark grey shows as a one-pixel border.
#include <vector>

#include "common/open_window_list.h"
#include "common/toast_notification.h"  // UM_FLASH_WINDOW
#include "platform/draw/icon.h"
#include "ui/skin/tab_focusing_wnd.h"

class CBrush;
class CLockWindow;
class CUSkinFrameWnd;

constexpr UINT UM_SET_OPACITY = WM_USER + 101;    // wParam: opacity in percent
constexpr UINT UM_OWNER_MOVED = WM_USER + 259;    // frame -> attached windows, after a move or size
constexpr UINT UM_SERVER_STATE = WM_USER + 312;   // wParam 1 connected, 0 disconnected
constexpr UINT UM_OWNER_CLOSING = WM_USER + 536;  // frame -> attached windows, when it closes
constexpr UINT UM_FRAME_MAXIMIZE = WM_USER + 578;
constexpr UINT UM_FRAME_RESTORE = WM_USER + 579;
constexpr UINT UM_FRAME_MINIMIZE = WM_USER + 583;
constexpr UINT UM_SNAP_KEY = WM_USER + 1058;      // wParam: the arrow's virtual-key code

// Topmost kinds of CreateFrame.
constexpr int FRAME_NORMAL = 0;
constexpr int FRAME_TOPMOST_TOOL = 1;  // topmost, no task-bar button
constexpr int FRAME_TOPMOST = 2;       // topmost with a task-bar button (any other value)

namespace qv {
// Set by a list scroll bar while its thumb is dragged: frames then start no edge resize.
bool ListThumbDragging();
void SetListThumbDragging(bool dragging);
}  // namespace qv

// The open skinned frames in creation order (the open-window list's skinned members).
std::vector<CUSkinFrameWnd*> OpenFrameList();

// The resize outline: an 8-pixel ring over the frame's edges, shown while the user
// drags an edge or corner. It follows the pointer with the mouse captured and, on
// release, resizes its frame once, widened to the frame's minimum size.
class CBorderWnd : public CWnd {
 public:
  BOOL CreateOutline(CUSkinFrameWnd* owner);
  void SetMinTrackSize(int width, int height) {
    minWidth_ = width;
    minHeight_ = height;
  }
  // Starts following the pointer from a screen point, moving the edges of hitCode.
  void BeginTracking(int hitCode, CPoint screenPoint);
  bool IsTracking() const { return hitCode_ != 0; }
  int HitCode() const { return hitCode_; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  LRESULT OnCaptureChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void TrackTo(CPoint screenPoint);
  void FinishTracking();

  CBrush* brush_ = nullptr;
  int minWidth_ = -1;
  int minHeight_ = -1;
  CUSkinFrameWnd* owner_ = nullptr;
  int hitCode_ = 0;
  CPoint start_;
  CRect startRect_;
};

class CUSkinFrameWnd : public CTabFocusingWnd, public IOpenFrame {
 public:
  CUSkinFrameWnd();
  ~CUSkinFrameWnd() override;

  virtual BOOL CreateFrame(const RECT* rect, BOOL resizable, BOOL movable, int topmostKind, CWnd* parent);
  virtual void OnServerConnected() {}
  virtual void OnServerDisconnected() {}

  // IOpenFrame
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return static_cast<WORD>(windowKind_); }
  CStringArray GetWindowKeys() const override { return CStringArray(); }

  void MoveWindowSnappedRect(const RECT* rect);
  void MoveWindowSnapped(int x, int y, int width, int height);
  void MoveTo(int x, int y);
  void KeepInVirtualScreen();
  // Shifts the frame back inside the work area (less the panel) of the monitor that
  // holds its centre, or of all monitors; a frame larger than the area keeps its left
  // and top edges inside.
  void KeepInWorkArea();
  void SyncBorderAndAttached();
  void AttachWindow(HWND window);
  int DetachWindow(HWND window);
  const std::vector<HWND>& AttachedWindows() const { return attached_; }
  void ShowAttachedWindows(BOOL show);
  void SetTopMost(BOOL topmost);
  BOOL IsTopMost() const { return topmost_; }
  void BringToForeground();
  void SetMinTrackSize(int width, int height);
  void SetCaptionHeight(int height) { captionHeight_ = height; }
  int GetCaptionHeight() const { return captionHeight_; }
  void StopFlashing();
  BOOL SetResizeCursor(int x, int y);
  // Whether a client point lies on the resize border (always false for a fixed frame).
  BOOL IsOnResizeBorder(CPoint clientPoint) const {
    return resizable_ && ResizeHitCode(clientPoint.x, clientPoint.y) != HTNOWHERE;
  }

  void ShowWaitOverlay(const CString& text, const CString& subText);
  void CloseWaitOverlay();
  void SetWaitOverlayTarget(CWnd* target);
  void AddWaitOverlayWindow(CWnd* window);
  CLockWindow* WaitOverlay() const { return waitOverlay_; }
  // The overlay closed itself (its give-up button): the pointer is stale.
  void ForgetWaitOverlay() { waitOverlay_ = nullptr; }

  // The view hands over its title buttons (either may be null).
  void SetMaximizeButtons(CWnd* maximize, CWnd* restore) {
    maximizeButton_ = maximize;
    restoreButton_ = restore;
  }
  BOOL IsMaximizedByFrame() const { return maximizedByFrame_; }
  BOOL IsMinimizedByFrame() const { return minimizedByFrame_; }
  const CRect& SavedRect() const { return savedRect_; }
  BOOL IsDragging() const { return dragging_; }
  CPoint DragAnchor() const { return anchor_; }
  UINT SizeType() const { return sizeType_; }
  BOOL IsResizable() const { return resizable_; }
  CBorderWnd* BorderWindow() const { return border_; }
  int MinTrackWidth() const { return minWidth_; }
  int MinTrackHeight() const { return minHeight_; }

  BOOL PreTranslateMessage(MSG* msg) override;
  // The frame's own handling of a press (also run for presses over its children).
  void OnLButtonDown(UINT flags, CPoint point);

 protected:
  // The class name every frame shares; the main window returns its own.
  virtual CString FrameClassName() const;
  void SetWindowKind(int kind) { windowKind_ = static_cast<short>(kind); }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override { delete this; }
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnShowWindow(BOOL show, UINT status);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnClose();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  LRESULT OnSetOpacity(WPARAM, LPARAM);
  LRESULT OnServerState(WPARAM, LPARAM);
  LRESULT OnFlashWindow(WPARAM, LPARAM);
  LRESULT OnFrameMaximize(WPARAM, LPARAM);
  LRESULT OnFrameRestore(WPARAM, LPARAM);
  LRESULT OnFrameMinimize(WPARAM, LPARAM);
  LRESULT OnSnapKey(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int ResizeHitCode(int x, int y) const;
  void StartResize(int hitCode, CPoint clientPoint);
  void MaximizeToMonitor();
  void RestoreFromMaximized();
  void MinimizeByFrame();
  void ShowRestoreLook(bool maximized);
  BOOL RoutePressToAncestorFrame(MSG* msg);
  static CRect ClampedPlacement(const RECT& requested, int margin);

  CBorderWnd* border_ = nullptr;
  CBrush* backBrush_ = nullptr;
  CString windowClass_;
  HICON icon_ = nullptr;
  UINT sizeType_ = SIZE_RESTORED;
  int captionHeight_ = 50;
  BOOL resizable_ = TRUE;
  BOOL movable_ = TRUE;
  std::vector<HWND> attached_;
  BOOL attachedShown_ = FALSE;
  int minWidth_ = -1;
  int minHeight_ = -1;
  BOOL dragging_ = FALSE;
  CPoint anchor_;
  CLockWindow* waitOverlay_ = nullptr;
  CRect savedRect_;
  CWnd* maximizeButton_ = nullptr;
  CWnd* restoreButton_ = nullptr;
  BOOL maximizedByFrame_ = FALSE;
  BOOL minimizedByFrame_ = FALSE;
  short windowKind_ = 0;
  BOOL topmost_ = FALSE;
};
