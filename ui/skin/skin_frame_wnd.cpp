/*
 * Runs borderless popup frames that do their own moving, edge resizing, snapping, maximising and
 * minimising. A press on a frame's edge hands the drag to a separate ring-shaped outline window,
 * which follows the pointer and moves the real frame once, at the end; a press on the caption
 * strip drags the frame itself through the snapping code. Moves and size changes of a frame are
 * passed on to its outline, wait overlay and attached windows. Frames enter the open-frame list
 * when created and leave it when destroyed, and that list also drives the cascading of new ones.
 * Values that creation reads, such as the resizable flag and the icon, must be set before the
 * window is made.
 */
#include "ui/skin/skin_frame_wnd.h"

#include <QRegion>
#include <algorithm>

#include "common/screen_geometry.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/window_placements.h"
#include "platform/draw/window_dc.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/lock_window.h"

namespace {

// The wParam values with which WM_SETICON tells the small icon from the big one.
constexpr WPARAM kIconSmall = 0;
constexpr WPARAM kIconBig = 1;
constexpr int kEdge = 8;  // the width of the resize zones and of the outline ring
constexpr int kSnap = 3;  // the snapping distance to a screen line
constexpr UINT VK_LEFT_ARROW = 37;
constexpr UINT VK_UP_ARROW = 38;
constexpr UINT VK_DOWN_ARROW = 40;

// Shared by all frames. While it is set, PreTranslateMessage leaves moves and presses to the child
// windows, so a thumb dragged through an edge zone is not interrupted by resize handling.
bool g_listThumbDragging = false;


// Both bounds are excluded: Between(92, 92, 100) is false and Between(92, 93, 100) is true.
bool Between(int low, int value, int high) { return low < value && value < high; }

}  // namespace

namespace qv {
bool ListThumbDragging() { return g_listThumbDragging; }
void SetListThumbDragging(bool dragging) { g_listThumbDragging = dragging; }
}  // namespace qv

std::vector<CUSkinFrameWnd*> OpenFrameList() {
  std::vector<CUSkinFrameWnd*> frames;
  // The list holds open frames of any kind behind an interface; the cast keeps those that are
  // skinned frames.
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (auto* skinned = dynamic_cast<CUSkinFrameWnd*>(frame)) frames.push_back(skinned);
  }
  return frames;
}

// ---- CBorderWnd ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBorderWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_GETMINMAXINFO()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(WM_CAPTURECHANGED, &CBorderWnd::OnCaptureChanged)
END_MESSAGE_MAP()

BOOL CBorderWnd::CreateOutline(CUSkinFrameWnd* owner) {
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
  // Created empty and hidden, without a parent, so the owner has to destroy it itself. owner_ is
  // set only after success, hence messages during creation find it null.
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, QStringLiteral("USkinFrameWndBorder"), WS_POPUP,
                CRect(0, 0, 0, 0), nullptr, 0)) {
    return FALSE;
  }
  owner_ = owner;
  return TRUE;
}

BOOL CBorderWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Without a caption the client area fills the whole window, so the ring that OnSize builds from
  // client sizes also fits in window coordinates.
  cs.style &= ~static_cast<LONG>(WS_CAPTION | WS_SYSMENU);
  return CWnd::PreCreateWindow(cs);
}

int CBorderWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  brush_ = CGdiMgr::GetInstance().GetBrush(1, RGB(128, 128, 128));
  return 0;
}

void CBorderWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  QRegion ring(0, 0, cx, cy);
  // Cuts the middle out so that only a band 8 pixels wide remains: at 100 by 60 the hole is 84 by
  // 44, starting at (8, 8). At 16 pixels or less in either direction there is no room for a hole
  // and the region stays solid.
  if (cx > 2 * kEdge && cy > 2 * kEdge) ring = ring.subtracted(QRegion(kEdge, kEdge, cx - 2 * kEdge, cy - 2 * kEdge));
  SetWindowRgn(ring, TRUE);
}

void CBorderWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (brush_ != nullptr) dc.FillRect(&client, brush_);
}

void CBorderWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
  // The limit applies only when both minimums are set; otherwise the system's values stand.
  if (info != nullptr && minWidth_ > 0 && minHeight_ > 0) {
    info->ptMinTrackSize.x = minWidth_;
    info->ptMinTrackSize.y = minHeight_;
  }
  CWnd::OnGetMinMaxInfo(info);
}

// The outline must already lie over the frame, because its present rectangle becomes the base for
// the whole drag. The capture keeps moves coming when the pointer leaves the thin ring.
void CBorderWnd::BeginTracking(int hitCode, CPoint screenPoint) {
  hitCode_ = hitCode;
  start_ = screenPoint;
  GetWindowRect(&startRect_);
  SetCapture();
}

void CBorderWnd::TrackTo(CPoint screen) {
  const int dx = screen.x - start_.x;
  const int dy = screen.y - start_.y;
  // Each move is computed from the rectangle at the press, not from the last one, so a clamped
  // step leaves no error behind. A left edge dragged 450 pixels to the right in a rectangle from
  // 100 to 500 stops at 484, and returns with the pointer.
  CRect r = startRect_;
  const bool left = hitCode_ == HTLEFT || hitCode_ == HTTOPLEFT || hitCode_ == HTBOTTOMLEFT;
  const bool right = hitCode_ == HTRIGHT || hitCode_ == HTTOPRIGHT || hitCode_ == HTBOTTOMRIGHT;
  const bool top = hitCode_ == HTTOP || hitCode_ == HTTOPLEFT || hitCode_ == HTTOPRIGHT;
  const bool bottom = hitCode_ == HTBOTTOM || hitCode_ == HTBOTTOMLEFT || hitCode_ == HTBOTTOMRIGHT;
  // The moving edge never crosses the fixed one: the ring keeps at least its own width.
  if (left) r.left = std::min(r.left + dx, r.right - 2 * kEdge);
  if (right) r.right = std::max(r.right + dx, r.left + 2 * kEdge);
  if (top) r.top = std::min(r.top + dy, r.bottom - 2 * kEdge);
  if (bottom) r.bottom = std::max(r.bottom + dy, r.top + 2 * kEdge);
  MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
}

void CBorderWnd::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (!IsTracking()) return;
  ClientToScreen(&point);
  TrackTo(point);
}

void CBorderWnd::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (!IsTracking()) return;
  ClientToScreen(&point);
  // The release point may differ from the last reported move, so it is applied before the resize
  // ends.
  TrackTo(point);
  FinishTracking();
}

LRESULT CBorderWnd::OnCaptureChanged(WPARAM, LPARAM) {
  // Losing the pointer (another window took it) ends the resize where it stands.
  if (IsTracking()) FinishTracking();
  return 0;
}

void CBorderWnd::FinishTracking() {
  // Cleared before the capture is released: the WM_CAPTURECHANGED that follows would otherwise
  // find the resize still running and finish it a second time. It also lets the frame's move below
  // bring the outline along again.
  hitCode_ = 0;
  if (CWnd::GetCapture() == this) ReleaseCapture();
  ShowWindow(SW_HIDE);
  CRect r;
  GetWindowRect(&r);
  // The outline may be drawn smaller than the frame may be, so the minimum is made up here, with
  // the top-left corner kept. An outline 16 wide at 484 with a minimum of 400 gives a frame from
  // 484 to 884.
  if (minWidth_ > 0 && r.Width() < minWidth_) r.right = r.left + minWidth_;
  if (minHeight_ > 0 && r.Height() < minHeight_) r.bottom = r.top + minHeight_;
  if (owner_ != nullptr && owner_->m_hWnd != 0) owner_->MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
}

// ---- CUSkinFrameWnd ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUSkinFrameWnd, CTabFocusingWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SHOWWINDOW()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_GETMINMAXINFO()
  ON_WM_CLOSE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(UM_SET_OPACITY, &CUSkinFrameWnd::OnSetOpacity)
  ON_MESSAGE(UM_SERVER_STATE, &CUSkinFrameWnd::OnServerState)
  ON_MESSAGE(UM_FLASH_WINDOW, &CUSkinFrameWnd::OnFlashWindow)
  ON_MESSAGE(UM_FRAME_MAXIMIZE, &CUSkinFrameWnd::OnFrameMaximize)
  ON_MESSAGE(UM_FRAME_RESTORE, &CUSkinFrameWnd::OnFrameRestore)
  ON_MESSAGE(UM_FRAME_MINIMIZE, &CUSkinFrameWnd::OnFrameMinimize)
  ON_MESSAGE(UM_SNAP_KEY, &CUSkinFrameWnd::OnSnapKey)
END_MESSAGE_MAP()

CUSkinFrameWnd::CUSkinFrameWnd() = default;

CUSkinFrameWnd::~CUSkinFrameWnd() {
  // A frame deleted with its window still up (a member frame in a test, say) leaves
  // the list here at the latest.
  UnregisterFrameWindow(this);
  // OnDestroy has normally deleted the outline and cleared the pointer already; this catches a
  // frame that did not pass through it.
  if (border_ != nullptr) {
    border_->DestroyWindow();
    delete border_;
    border_ = nullptr;
  }
}

// RoutePressToAncestorFrame recognises frames by this same site value. If the two differed, the
// edges would stop working over child windows.
CString CUSkinFrameWnd::FrameClassName() const { return qv::SiteValues().Get(&SiteEditionValues::frameClassName); }

CRect CUSkinFrameWnd::ClampedPlacement(const RECT& requested, int margin) {
  const RECT v = GetVirtualScreenRect();
  int x = requested.left, y = requested.top;
  const int w = requested.right - requested.left, h = requested.bottom - requested.top;
  // At least the margin must stay visible, otherwise the rectangle is brought fully back to that
  // side; its size never changes. On a screen from 0 to 1920 with margin 10 and width 400, an x of
  // 1915 becomes 1520 and an x of -395 becomes 0, while 1905 is kept.
  if (x > v.right - margin) x = v.right - w;
  if (y > v.bottom - margin) y = v.bottom - h;
  if (x + w < v.left + margin) x = v.left;
  if (y + h < v.top + margin) y = v.top;
  return CRect(x, y, x + w, y + h);
}

BOOL CUSkinFrameWnd::CreateFrame(const RECT* rect, BOOL resizable, BOOL movable, int topmostKind, CWnd* parent) {
  // Set before CreateEx, because OnCreate runs inside that call and reads resizable_ to decide on
  // the outline and icon_ to set the window's icons.
  resizable_ = resizable;
  movable_ = movable;
  icon_ = CGdiMgr::GetInstance().GetIcon(QStringLiteral("main.ico"));
  CBrush* white = CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255));
  windowClass_ = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW), white, icon_);
  const CString appName = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                                 qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  DWORD exStyle = 0;
  if (topmostKind != FRAME_NORMAL) {
    topmost_ = TRUE;
    exStyle = topmostKind == FRAME_TOPMOST_TOOL ? (WS_EX_TOOLWINDOW | WS_EX_TOPMOST) : WS_EX_TOPMOST;
  }
  backBrush_ = CGdiMgr::GetInstance().GetBrush(1, RGB(102, 102, 102));
  // A null rectangle counts as an empty one at the origin, so the frame starts without a size.
  const CRect placed = ClampedPlacement(rect != nullptr ? *rect : RECT{}, 10);
  const DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  return CreateEx(exStyle, windowClass_, appName + QStringLiteral(" Frame Window"), style, placed.left, placed.top,
                  placed.Width(), placed.Height(), qv::SafeHwnd(parent), 0);
}

BOOL CUSkinFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  const int step = qv::SiteValues().Get(&SiteEditionValues::style).cascadeStep;
  const std::vector<CUSkinFrameWnd*> frames = OpenFrameList();
  // Steps down and to the left until no open frame has the same corner. After each step the search
  // starts over, since the new spot may be taken too: with step 20 and frames at (100, 100) and
  // (80, 120), a third one asked for at (100, 100) lands at (60, 140). A step of 0 switches
  // cascading off; it would never leave an occupied spot. The new frame is not in the list yet, as
  // it registers in OnCreate.
  for (bool moved = true; moved && step != 0;) {
    moved = false;
    for (CUSkinFrameWnd* frame : frames) {
      CRect r;
      frame->GetWindowRect(&r);
      if (r.left == cs.x && r.top == cs.y) {
        cs.x -= step;
        cs.y += step;
        moved = true;
        break;
      }
    }
  }
  // Clamped again because the cascade may have carried the frame off the screen.
  CRect placed = ClampedPlacement(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy), 10);
  // Every frame opens inside the work area of the screen it opens on, on all four edges.
  if (cs.cx > 0 && cs.cy > 0) placed = KeptOnScreen(placed);
  cs.x = placed.left;
  cs.y = placed.top;
  if (cs.cx == 0 && cs.cy > 0) cs.cx = 300;
  // One class name for every frame: the first registration's cursor, brush and icon hold.
  const CString shared = FrameClassName();
  WNDCLASS wc;
  if (!GetClassInfo(shared, &wc)) {
    // The class that CreateFrame registered serves as the template; only its name is replaced.
    // Later frames find the shared name and skip this.
    GetClassInfo(cs.lpszClass, &wc);
    wc.lpszClassName = shared;
    RegisterWindowClass(wc);
  }
  cs.lpszClass = shared;
  return CTabFocusingWnd::PreCreateWindow(cs);
}

int CUSkinFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CTabFocusingWnd::OnCreate(cs) == -1) return -1;
  if (resizable_) {
    // Only resizable frames get an outline. If it cannot be created the frame still opens, border_
    // stays null and StartResize does nothing.
    auto* border = new CBorderWnd();
    if (border->CreateOutline(this)) {
      border_ = border;
      // A minimum set before the window existed reaches the outline here; later ones go through
      // SetMinTrackSize.
      border_->SetMinTrackSize(minWidth_, minHeight_);
    } else {
      delete border;
    }
  }
  RegisterFrameWindow(this);
  if (icon_ != nullptr) {
    SendMessage(WM_SETICON, kIconBig, reinterpret_cast<LPARAM>(icon_));
    SendMessage(WM_SETICON, kIconSmall, reinterpret_cast<LPARAM>(icon_));
  }
  return 0;
}

void CUSkinFrameWnd::OnDestroy() {
  UnregisterFrameWindow(this);
  // The overlay is an owned window and goes with the frame; only forget it.
  waitOverlay_ = nullptr;
  // Unlike the overlay, the outline was created without an owner window, so nothing else destroys
  // it.
  if (border_ != nullptr) {
    border_->DestroyWindow();
    delete border_;
    border_ = nullptr;
  }
  CTabFocusingWnd::OnDestroy();
}

void CUSkinFrameWnd::OnSize(UINT type, int cx, int cy) {
  CTabFocusingWnd::OnSize(type, cx, cy);
  // Remembered for SetResizeCursor and OnLButtonDown, which refuse to resize or drag while the
  // system has the window maximised. The frame's own maximising is tracked separately in
  // maximizedByFrame_.
  sizeType_ = type;
  SyncBorderAndAttached();
  // Coming back from the frame's own minimising, a frame that was maximised before shows its
  // restore button again.
  if (type == SIZE_RESTORED && minimizedByFrame_) {
    minimizedByFrame_ = FALSE;
    if (maximizedByFrame_) ShowRestoreLook(true);
  }
}

void CUSkinFrameWnd::OnMove(int x, int y) {
  CTabFocusingWnd::OnMove(x, y);
  SyncBorderAndAttached();
  HideFocusFrame();
}

void CUSkinFrameWnd::OnShowWindow(BOOL show, UINT status) {
  CTabFocusingWnd::OnShowWindow(show, status);
  if (show) {
    if (waitOverlay_ != nullptr) waitOverlay_->ShowWindow(SW_SHOWNOACTIVATE);
    // attachedShown_ holds the last choice made in ShowAttachedWindows, so hiding and showing the
    // frame does not bring back windows that were switched off.
    for (HWND h : attached_) ::ShowWindow(h, attachedShown_ ? SW_SHOW : SW_HIDE);
  } else {
    if (waitOverlay_ != nullptr) waitOverlay_->ShowWindow(SW_HIDE);
    for (HWND h : attached_) ::ShowWindow(h, SW_HIDE);
  }
}

void CUSkinFrameWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (backBrush_ != nullptr) dc.FillRect(&client, backBrush_);
}

void CUSkinFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (info != nullptr && minWidth_ > 0 && minHeight_ > 0) {
    info->ptMinTrackSize.x = minWidth_;
    info->ptMinTrackSize.y = minHeight_;
  }
  CTabFocusingWnd::OnGetMinMaxInfo(info);
}

void CUSkinFrameWnd::OnClose() {
  // Works on a copy, because a window may detach itself while it handles the message, which would
  // upset a loop over attached_. They are told before the base class closes the frame.
  const std::vector<HWND> attached = attached_;
  for (HWND h : attached) ::SendMessage(h, UM_OWNER_CLOSING, 0, 0);
  CTabFocusingWnd::OnClose();
}

// ---- placement ----------------------------------------------------------------------

void CUSkinFrameWnd::MoveWindowSnappedRect(const RECT* rect) {
  if (rect == nullptr || m_hWnd == 0) return;
  const RECT v = GetVirtualScreenRect();
  // A rectangle lying wholly beyond one side of the virtual screen is pulled back to that side;
  // one that still touches it passes.
  int x = rect->left, y = rect->top;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (x > v.right) x = v.right - w;
  if (y > v.bottom) y = v.bottom - h;
  if (x + w < v.left) x = v.left;
  if (y + h < v.top) y = v.top;
  CRect current;
  GetWindowRect(&current);
  const int cw = current.Width(), ch = current.Height();

  const int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
  const int xVirtual = GetSystemMetrics(SM_XVIRTUALSCREEN), yVirtual = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int cxVirtual = GetSystemMetrics(SM_CXVIRTUALSCREEN), cyVirtual = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // Collects the lines each side may snap to: the edges of the primary screen and of the whole
  // virtual screen. With a primary screen 1920 wide and a second one of 1280 to its left, the left
  // side gets 0, 1920 and -1280, and the right side 3200, 0 and 1920 twice. A repeated line does
  // no harm, as its second match shifts by zero.
  std::vector<int> lefts{0}, tops{0}, rights{cxVirtual}, bottoms{cyVirtual};
  if (cxVirtual > cxScreen) lefts.push_back(cxScreen);
  lefts.push_back(xVirtual);
  if (cyVirtual > cyScreen) tops.push_back(cyScreen);
  tops.push_back(yVirtual);
  if (xVirtual < 0) rights.push_back(0);
  rights.push_back(cxScreen);
  rights.push_back(xVirtual + cxVirtual);
  if (yVirtual < 0) bottoms.push_back(0);
  bottoms.push_back(cyScreen);
  bottoms.push_back(yVirtual + cyVirtual);

  // Correcting the anchor by the snapped distance measures later pointer moves from
  // the line, so small moves keep the frame on it.
  for (int line : lefts) {
    if (line - kSnap <= x && x <= line + kSnap) {
      anchor_.x += x - line;
      x = line;
    }
  }
  for (int line : tops) {
    if (line - kSnap <= y && y <= line + kSnap) {
      anchor_.y += y - line;
      y = line;
    }
  }
  for (int line : rights) {
    if (line - kSnap <= x + cw && x + cw <= line + kSnap) {
      anchor_.x += x + cw - line;
      x = line - cw;
    }
  }
  for (int line : bottoms) {
    if (line - kSnap <= y + ch && y + ch <= line + kSnap) {
      anchor_.y += y + ch - line;
      y = line - ch;
    }
  }
  MoveWindow(x, y, w, h, TRUE);
  // Paints at once, so the contents keep up with a running drag. The anchor shifted above matters
  // only during a drag, as OnLButtonDown sets it afresh.
  UpdateWindow();
}

void CUSkinFrameWnd::MoveWindowSnapped(int x, int y, int width, int height) {
  const CRect r(x, y, x + width, y + height);
  MoveWindowSnappedRect(&r);
}

void CUSkinFrameWnd::MoveTo(int x, int y) {
  CRect client;
  GetClientRect(&client);
  // The client size can stand for the window size because the style given in CreateFrame has no
  // caption or sizing border.
  MoveWindowSnapped(x, y, client.Width(), client.Height());
}

void CUSkinFrameWnd::KeepInVirtualScreen() {
  CRect w;
  GetWindowRect(&w);
  const RECT v = GetVirtualScreenRect();
  int left = w.left, top = w.top;
  // A frame reaching beyond both sides is aligned to the left one.
  if (w.left < v.left) {
    left = v.left;
  } else if (w.right > v.right) {
    left = v.right - w.Width();
  }
  if (w.bottom > v.bottom) top = v.bottom - w.Height();
  MoveWindowSnapped(left, top, w.Width(), w.Height());
}

void CUSkinFrameWnd::KeepInWorkArea() {
  CRect w;
  GetWindowRect(&w);
  const CRect kept = KeptOnScreen(w);
  // Only the corner is taken over, the size stays. Without a change no move is made, so a frame
  // already inside is not snapped.
  if (kept.TopLeft() != w.TopLeft()) MoveWindowSnapped(kept.left, kept.top, w.Width(), w.Height());
}

void CUSkinFrameWnd::SyncBorderAndAttached() {
  if (m_hWnd == 0) return;
  CRect w;
  GetWindowRect(&w);
  // During a resize the outline belongs to the pointer; putting it back over the frame would undo
  // the drag.
  if (border_ != nullptr && border_->m_hWnd != 0 && !border_->IsTracking()) {
    border_->MoveWindow(w.left, w.top, w.Width(), w.Height(), TRUE);
  }
  if (waitOverlay_ != nullptr && waitOverlay_->m_hWnd != 0) waitOverlay_->FollowOwner();
  // Copied for the same reason as in OnClose: a receiver may detach itself.
  const std::vector<HWND> attached = attached_;
  for (HWND h : attached) ::SendMessage(h, UM_OWNER_MOVED, 0, 0);
}

// ---- attached windows, topmost, flashing ----------------------------------------------

void CUSkinFrameWnd::AttachWindow(HWND window) {
  for (HWND h : attached_) {
    // A second entry would send the window every notice twice and leave one behind after
    // DetachWindow.
    if (h == window) return;
  }
  attached_.push_back(window);
}

int CUSkinFrameWnd::DetachWindow(HWND window) {
  for (size_t i = 0; i < attached_.size(); ++i) {
    if (attached_[i] == window) {
      attached_.erase(attached_.begin() + static_cast<std::ptrdiff_t>(i));
      // Returns the place the window had. With three attached windows, detaching the second gives
      // 1, and an unknown window gives the count, 3.
      return static_cast<int>(i);
    }
  }
  return static_cast<int>(attached_.size());
}

void CUSkinFrameWnd::ShowAttachedWindows(BOOL show) {
  attachedShown_ = show;
  for (HWND h : attached_) ::ShowWindow(h, show ? SW_SHOW : SW_HIDE);
}

void CUSkinFrameWnd::SetTopMost(BOOL topmost) {
  topmost_ = topmost;
  SetWindowPos(topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CUSkinFrameWnd::BringToForeground() { SetForegroundWindow(); }

void CUSkinFrameWnd::SetMinTrackSize(int width, int height) {
  // Kept here as well as in the outline, which may not exist yet; OnCreate hands the values on.
  minWidth_ = width;
  minHeight_ = height;
  if (border_ != nullptr) border_->SetMinTrackSize(width, height);
}

void CUSkinFrameWnd::StopFlashing() {
  FLASHWINFO info;
  info.hwnd = m_hWnd;
  info.dwFlags = FLASHW_STOP;
  ::FlashWindowEx(&info);
}

LRESULT CUSkinFrameWnd::OnSetOpacity(WPARAM percent, LPARAM) {
  // Window transparency takes effect only with the layered style, so that is added first.
  ModifyStyleEx(0, WS_EX_LAYERED);
  // The fraction is cut off: 50 percent gives 127, 100 gives 255, and 150 gives 382, which the
  // clamp below brings to 255.
  const int alpha = static_cast<int>(static_cast<double>(percent) / 100.0 * 255.0);
  SetLayeredWindowAttributes(0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_ALPHA);
  return 0;
}

LRESULT CUSkinFrameWnd::OnServerState(WPARAM connected, LPARAM) {
  // Only exactly 1 means connected; any other value is treated as a lost connection.
  if (connected == 1) {
    OnServerConnected();
  } else {
    OnServerDisconnected();
  }
  return 0;
}

LRESULT CUSkinFrameWnd::OnFlashWindow(WPARAM, LPARAM) {
  // A hidden window has no taskbar button that could flash, so it is shown and minimised first.
  if (!IsWindowVisible()) {
    ShowWindow(SW_SHOW);
    ShowWindow(SW_MINIMIZE);
  }
  FLASHWINFO info;
  info.hwnd = m_hWnd;
  // Flashes without a count until the window comes to the foreground or StopFlashing is called.
  info.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
  ::FlashWindowEx(&info);
  return 0;
}

// ---- maximise, restore, minimise ----------------------------------------------------------

void CUSkinFrameWnd::ShowRestoreLook(bool maximized) {
  // The two buttons take turns, and OnLButtonDblClk reads the frame's state from which one is
  // visible. Either may be missing.
  if (maximizeButton_ != nullptr && maximizeButton_->m_hWnd != 0) maximizeButton_->ShowWindow(maximized ? SW_HIDE : SW_SHOW);
  if (restoreButton_ != nullptr && restoreButton_->m_hWnd != 0) restoreButton_->ShowWindow(maximized ? SW_SHOW : SW_HIDE);
}

void CUSkinFrameWnd::MaximizeToMonitor() {
  // Saved before the move, as RestoreFromMaximized returns to this rectangle.
  GetWindowRect(&savedRect_);
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  // The monitor under the frame's centre is the one filled, even when the frame spans two. A
  // centre on no monitor leaves the frame where it is.
  const CPoint centre(savedRect_.left + (savedRect_.Width() >> 1), savedRect_.top + (savedRect_.Height() >> 1));
  for (const CRect& m : monitors) {
    if (m.PtInRect(centre)) {
      MoveWindowSnappedRect(&m);
      break;
    }
  }
  if (maximizeButton_ != nullptr) {
    maximizedByFrame_ = TRUE;
    ShowRestoreLook(true);
  }
}

void CUSkinFrameWnd::RestoreFromMaximized() {
  // An empty rectangle means there is nothing to go back to, and only the buttons change.
  if (savedRect_.Width() != 0 && savedRect_.Height() != 0) {
    const CRect saved = savedRect_;
    MoveWindowSnappedRect(&saved);
  }
  if (maximizeButton_ != nullptr) {
    maximizedByFrame_ = FALSE;
    ShowRestoreLook(false);
  }
  // Emptied so that the next down arrow in OnSnapKey minimises instead of restoring again.
  savedRect_ = CRect();
}

void CUSkinFrameWnd::MinimizeByFrame() {
  // With a maximise button, savedRect_ may hold the size from before maximising, which must
  // survive the minimising.
  if (maximizeButton_ == nullptr) GetWindowRect(&savedRect_);
  // OnSize checks this flag when the window returns, to tell the frame's own minimising from
  // another.
  minimizedByFrame_ = TRUE;
  ShowWindow(SW_MINIMIZE);
}

LRESULT CUSkinFrameWnd::OnFrameMaximize(WPARAM, LPARAM) {
  MaximizeToMonitor();
  return 0;
}

LRESULT CUSkinFrameWnd::OnFrameRestore(WPARAM, LPARAM) {
  RestoreFromMaximized();
  return 0;
}

LRESULT CUSkinFrameWnd::OnFrameMinimize(WPARAM, LPARAM) {
  MinimizeByFrame();
  return 0;
}

LRESULT CUSkinFrameWnd::OnSnapKey(WPARAM key, LPARAM) {
  if (!resizable_) return 0;
  if (key == VK_UP_ARROW) {
    MaximizeToMonitor();
  } else if (key == VK_DOWN_ARROW) {
    // An all-zero rectangle means not maximised. Two presses therefore take a maximised frame
    // first back to its former size and then to the taskbar.
    if (savedRect_.left == 0 && savedRect_.top == 0 && savedRect_.right == 0 && savedRect_.bottom == 0) {
      MinimizeByFrame();
    } else {
      RestoreFromMaximized();
    }
  }
  static_assert(VK_LEFT_ARROW == 37, "left and right arrows do nothing");
  return 0;
}

// ---- resizing and dragging ----------------------------------------------------------------

BOOL CUSkinFrameWnd::SetResizeCursor(int x, int y) {
  // The result also tells RoutePressToAncestorFrame whether the point lies on an edge at all, so
  // FALSE leaves the mouse message to the child window.
  if (!resizable_ || sizeType_ == SIZE_MAXIMIZED) return FALSE;
  CRect c;
  GetClientRect(&c);
  const int L = c.left, T = c.top, R = c.right, B = c.bottom;
  LPCTSTR_CURSOR cursor = 0;
  // The zones reach almost 8 pixels to both sides of each edge. In a client area of 800 by 600,
  // (795, 595) gets the diagonal cursor of the corner and (795, 300) the horizontal one.
  if (Between(R - kEdge, x, R + kEdge) && Between(B - kEdge, y, B + kEdge)) {
    cursor = IDC_SIZENWSE;
  } else if (Between(L - kEdge, x, L + kEdge) && Between(T - kEdge, y, T + kEdge)) {
    cursor = IDC_SIZENWSE;
  } else if (Between(R - kEdge, x, R + kEdge) && Between(T + kEdge, y, B - kEdge)) {
    cursor = IDC_SIZEWE;
  } else if (Between(L - kEdge, x, L + kEdge) && Between(T + kEdge, y, B - kEdge)) {
    cursor = IDC_SIZEWE;
  } else if (Between(L - kEdge, x, L + kEdge) && Between(B - kEdge, y, B + kEdge)) {
    cursor = IDC_SIZENESW;
  } else if (Between(R - kEdge, x, R + kEdge) && Between(T - kEdge, y, T + kEdge)) {
    cursor = IDC_SIZENESW;
  } else if (Between(B - kEdge, y, B + kEdge) && Between(L + kEdge, x, R - kEdge)) {
    cursor = IDC_SIZENS;
  } else if (Between(T - kEdge, y, T + kEdge) && Between(L + kEdge, x, R - kEdge)) {
    cursor = IDC_SIZENS;
  }
  if (cursor == 0) return FALSE;
  ::SetCursor(LoadCursor(nullptr, cursor));
  return TRUE;
}

int CUSkinFrameWnd::ResizeHitCode(int x, int y) const {
  CRect c;
  GetClientRect(&c);
  const int L = c.left, T = c.top, R = c.right, B = c.bottom;
  // Unlike the cursor zones, these end at the client area's edge. At 800 by 600, (795, 300) gives
  // HTRIGHT, (3, 595) HTBOTTOMLEFT and (400, 300) HTNOWHERE, after which OnLButtonDown tries the
  // caption.
  const bool atRight = Between(R - kEdge, x, R);
  const bool atLeft = 0 <= x && x < L + kEdge;
  const bool midX = Between(L + kEdge, x, R - kEdge);
  const bool atBottom = Between(B - kEdge, y, B);
  const bool midY = Between(T + kEdge, y, B - kEdge);
  if (atRight && atBottom) return HTBOTTOMRIGHT;
  if (atRight && midY) return HTRIGHT;
  if (atLeft && atBottom) return HTBOTTOMLEFT;
  if (atLeft && Between(T, y, T + kEdge)) return HTTOPLEFT;
  if (atRight && Between(T, y, T + kEdge)) return HTTOPRIGHT;
  if (atLeft && midY) return HTLEFT;
  if (midX && atBottom) return HTBOTTOM;
  if (midX && T <= y && y < T + kEdge) return HTTOP;
  return HTNOWHERE;
}

void CUSkinFrameWnd::StartResize(int hitCode, CPoint clientPoint) {
  if (border_ == nullptr || border_->m_hWnd == 0) return;
  // Puts the outline exactly over the frame first, because BeginTracking takes the outline's
  // rectangle as its starting point. The press is then converted to screen coordinates, in which
  // the outline measures.
  SyncBorderAndAttached();
  border_->ShowWindow(SW_SHOW);
  ClientToScreen(&clientPoint);
  border_->BeginTracking(hitCode, clientPoint);
}

void CUSkinFrameWnd::OnLButtonDown(UINT flags, CPoint point) {
  CTabFocusingWnd::OnLButtonDown(flags, point);
  SetResizeCursor(point.x, point.y);
  if (sizeType_ == SIZE_MAXIMIZED) return;
  // Edges come before the caption: the topmost pixels lie in both, and on a resizable frame they
  // resize.
  if (resizable_) {
    const int hit = ResizeHitCode(point.x, point.y);
    if (hit != HTNOWHERE) {
      StartResize(hit, point);
      return;
    }
  }
  CRect c;
  GetClientRect(&c);
  if (movable_ && c.top <= point.y && point.y < c.top + captionHeight_ && Between(c.left + kEdge, point.x, c.right - kEdge)) {
    dragging_ = TRUE;
    // The anchor is the press in client coordinates; the capture keeps the drag alive when the
    // pointer outruns the frame.
    anchor_ = point;
    SetCapture();
  }
}

void CUSkinFrameWnd::OnMouseMove(UINT flags, CPoint point) {
  CTabFocusingWnd::OnMouseMove(flags, point);
  if (!resizable_ && !movable_) return;
  SetResizeCursor(point.x, point.y);
  if (movable_ && dragging_) {
    CRect w;
    GetWindowRect(&w);
    // The frame moves by the pointer's distance from the anchor, which brings the pointer back
    // onto it. With anchor x 50 and the pointer at 57 the frame moves 7 to the right, and the
    // pointer is at 50 again.
    w.OffsetRect(point.x - anchor_.x, point.y - anchor_.y);
    MoveWindowSnappedRect(&w);
  }
}

void CUSkinFrameWnd::OnLButtonUp(UINT flags, CPoint point) {
  CTabFocusingWnd::OnLButtonUp(flags, point);
  // Only a capture taken for a caption drag is released here.
  if (!dragging_) return;
  dragging_ = FALSE;
  ReleaseCapture();
}

void CUSkinFrameWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  CTabFocusingWnd::OnLButtonDblClk(flags, point);
  CRect c;
  GetClientRect(&c);
  if (!(c.left <= point.x && point.x <= c.right && c.top <= point.y && point.y < c.top + captionHeight_)) return;
  if (!resizable_) return;
  // The visible button decides the direction. A frame with neither button on show ignores the
  // double click.
  if (maximizeButton_ != nullptr && maximizeButton_->IsWindowVisible()) {
    MaximizeToMonitor();
  } else if (restoreButton_ != nullptr && restoreButton_->IsWindowVisible()) {
    RestoreFromMaximized();
  }
}

// Edges work over child windows too: a view covers nearly all of the frame.
BOOL CUSkinFrameWnd::RoutePressToAncestorFrame(MSG* msg) {
  const CString frameClass = qv::SiteValues().Get(&SiteEditionValues::frameClassName);
  const CString mainClass = qv::SiteValues().Get(&SiteEditionValues::mainWindowClassName);
  CWnd* source = CWnd::FromHandle(msg->hwnd);
  if (source == nullptr) return FALSE;
  // Climbs from the pressed child to the nearest window with a frame or main window class, and
  // that one decides: if it is no skinned frame, the search ends there.
  for (HWND h = ::GetParent(msg->hwnd); h != 0; h = ::GetParent(h)) {
    const CString cls = ::GetClassName(h);
    if (cls != frameClass && cls != mainClass) continue;
    auto* frame = dynamic_cast<CUSkinFrameWnd*>(CWnd::FromHandle(h));
    if (frame == nullptr) return FALSE;
    CPoint p(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    // The message holds coordinates of the child, so they pass through screen coordinates into
    // those of the frame, which its edge tests expect.
    source->ClientToScreen(&p);
    frame->ScreenToClient(&p);
    if (!frame->SetResizeCursor(p.x, p.y)) return FALSE;
    if (msg->message == WM_LBUTTONDOWN) frame->OnLButtonDown(static_cast<UINT>(msg->wParam), p);
    // TRUE swallows the message. The child then sees neither the press nor the move, and cannot
    // replace the resize cursor with its own.
    return TRUE;
  }
  return FALSE;
}

BOOL CUSkinFrameWnd::PreTranslateMessage(MSG* msg) {
  // Messages for the frame itself are left out, since its own handlers already test the edges.
  if (msg != nullptr && !qv::ListThumbDragging() && (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN) &&
      msg->hwnd != m_hWnd && RoutePressToAncestorFrame(msg)) {
    return TRUE;
  }
  return CTabFocusingWnd::PreTranslateMessage(msg);
}

// ---- wait overlay -------------------------------------------------------------------------

void CUSkinFrameWnd::ShowWaitOverlay(const CString& text, const CString& subText) {
  // One overlay at a time: while it is up, further calls are ignored, even with other texts.
  if (waitOverlay_ != nullptr) return;
  auto* overlay = new CLockWindow(text, subText, qv::SiteValues().Get(&SiteEditionValues::style).waitOverlayColour,
                                  RGB(255, 255, 255));
  if (!overlay->CreateOver(this)) {
    delete overlay;
    return;
  }
  waitOverlay_ = overlay;
  waitOverlay_->ShowWindow(SW_SHOWNOACTIVATE);
  // Paints the overlay immediately instead of with the next paint message.
  waitOverlay_->UpdateWindow();
}

void CUSkinFrameWnd::CloseWaitOverlay() {
  if (waitOverlay_ == nullptr) return;
  // The message is posted, so the overlay closes later on its own. The pointer is dropped at once,
  // which lets ShowWaitOverlay put up a new one straight away.
  waitOverlay_->PostMessage(UM_CLOSE_LOCK_WINDOW, 0, 0);
  waitOverlay_ = nullptr;
}

void CUSkinFrameWnd::SetWaitOverlayTarget(CWnd* target) {
  // Has an effect only between ShowWaitOverlay and CloseWaitOverlay; the target is not remembered
  // for a later overlay.
  if (waitOverlay_ != nullptr) waitOverlay_->SetTargetWindow(target);
}

void CUSkinFrameWnd::AddWaitOverlayWindow(CWnd* window) {
  // As with the target, a window added while no overlay is up is not kept for the next one.
  if (waitOverlay_ != nullptr) waitOverlay_->AddClickableWindow(window);
}
