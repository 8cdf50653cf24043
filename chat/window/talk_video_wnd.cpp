/*
 * Shows a popup panel at the right edge of a chat frame, with two video areas that the video
 * library draws into, and runs that library's service for as long as the panel lives. CreatePanel
 * loads the skin images first, since their sizes place the panel and its areas. OnCreate makes the
 * areas and starts a timer, whose ticks show the window and then start the service with the areas'
 * handles. OnDestroy stops the service and resets the state for another creation. UM_OWNER_MOVED
 * lets the panel follow its frame.
 */
#include "chat/window/talk_video_wnd.h"

#include <algorithm>

#include "chat/window/video_chat_library.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "common/video_chat_flag.h"
#include "platform/draw/graphics.h"
#include "platform/draw/window_dc.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

// The layered window leaves pixels of exactly this colour transparent.
constexpr COLORREF kColourKey = RGB(0xFA, 0x00, 0xFA);
constexpr int kAreaLeft = 13;

std::unique_ptr<Gdiplus::Image> SkinImage(const char* name) {
  return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromFile(GetSkinImagePath(QString::fromLatin1(name))));
}

// A null image counts as 0 wide, so the layout still works before loading and after OnDestroy.
int ImageWidth(const std::unique_ptr<Gdiplus::Image>& image) {
  return image != nullptr ? static_cast<int>(image->GetWidth()) : 0;
}

int ImageHeight(const std::unique_ptr<Gdiplus::Image>& image) {
  return image != nullptr ? static_cast<int>(image->GetHeight()) : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CUTalkVideoWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
  ON_MESSAGE(UM_OWNER_MOVED, &CUTalkVideoWnd::OnOwnerMoved)
  ON_MESSAGE(UM_SET_OPACITY, &CUTalkVideoWnd::OnSetOpacity)
END_MESSAGE_MAP()

CUTalkVideoWnd::CUTalkVideoWnd() = default;

CUTalkVideoWnd::~CUTalkVideoWnd() {
  // Destroyed here while the members still exist, because OnDestroy uses them; in the base class
  // destructor they would already be gone.
  if (m_hWnd != 0) DestroyWindow();
}

BOOL CUTalkVideoWnd::CreatePanel(CWnd* frame, const CString& peerId) {
  if (frame == nullptr || frame->GetSafeHwnd() == 0) return FALSE;
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  // The images, the peer and the frame must be set before CreateEx, which runs OnCreate, and
  // through it OnSize, before it returns.
  topImage_ = SkinImage("chatuser_video_bg_right_top.png");
  middleImage_ = SkinImage("chatuser_video_bg_right_middle.png");
  bottomImage_ = SkinImage("chatuser_video_bg_right_bottom.png");
  noCameraImage_ = SkinImage("img_nocam.png");
  peerId_ = peerId;
  frame_ = frame;
  CRect owner;
  frame->GetWindowRect(&owner);
  // The panel's left edge is the frame's right edge: a frame ending at 500 and a top image 200
  // wide give 500 to 700. The style lacks WS_VISIBLE, so the panel stays hidden until the timer
  // shows it.
  const CRect placed(owner.right, owner.top, owner.right + ImageWidth(topImage_), owner.bottom);
  return CreateEx(0, cls, QStringLiteral("Quorvex7 Talk Video Window"), WS_POPUP, placed, frame, 0);
}

int CUTalkVideoWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  qv::SetVideoChatFlag(1);
  ModifyStyleEx(0, WS_EX_LAYERED);
  // A layered window does not appear until its attributes are set.
  SetLayeredWindowAttributes(kColourKey, 255, LWA_COLORKEY);
  firstArea_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kVideoFirstAreaId);
  secondArea_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kVideoSecondAreaId);
  CRect client;
  GetClientRect(&client);
  // The areas were made as empty rectangles; this call gives them their places at once.
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
  SetTimer(kVideoStartTimer, 1000);
  return 0;
}

void CUTalkVideoWnd::OnDestroy() {
  // Stopped whenever the library is there, started or not.
  if (IVideoChatLibrary* library = LoadedVideoChatLibrary()) library->StopService();
  // Cleared so that StartServiceOnce works again for a window created later.
  started_ = false;
  CWnd::OnDestroy();
  topImage_.reset();
  middleImage_.reset();
  bottomImage_.reset();
  noCameraImage_.reset();
  pressed_ = 0;
  firstFocus_ = 1;
  qv::SetVideoChatFlag(0);
}

int CUTalkVideoWnd::TopImageHeight() const { return ImageHeight(topImage_); }

void CUTalkVideoWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  const int top = TopImageHeight();
  // The margin is taken off both sides: 200 wide leaves 200 - 26 = 174, and a window narrower than
  // 26 gives 0 instead of a negative width.
  const int width = std::max(0, cx - 2 * kAreaLeft);
  if (firstArea_.m_hWnd != 0) firstArea_.MoveWindow(kAreaLeft, top, width, kVideoAreaHeight);
  // The gap counts from the top of the first area, not from its bottom.
  if (secondArea_.m_hWnd != 0) secondArea_.MoveWindow(kAreaLeft, top + kVideoAreaGap, width, kVideoAreaHeight);
}

// Each tick shows the panel until it is visible; the tick that finds it visible starts
// the service and ends the timer.
void CUTalkVideoWnd::OnTimer(UINT_PTR id) {
  if (id == kVideoStartTimer) {
    if (!IsWindowVisible()) {
      ShowWindow(SW_SHOW);
      UpdateWindow();
      SetForegroundWindow();
    } else {
      // Ending the timer first keeps further ticks from coming back here.
      KillTimer(kVideoStartTimer);
      StartServiceOnce();
    }
  }
  CWnd::OnTimer(id);
}

void CUTalkVideoWnd::StartServiceOnce() {
  if (started_) return;
  const CString address = ReadConfigTable("VIDEOCHAT_IP");
  const CString port = ReadConfigTable("VIDEOCHAT_PORT");
  if (address.isEmpty() || port.isEmpty()) return;
  IVideoChatLibrary* library = LoadedVideoChatLibrary();
  if (library == nullptr) return;
  // Set only when the address, the port and the library are all there, so OnDestroy's reset is
  // what allows a second start.
  started_ = true;
  library->StartService(address, port.toInt(), peerId_, GetMyUserId(), firstArea_.GetSafeHwnd(),
                        secondArea_.GetSafeHwnd());
}

void CUTalkVideoWnd::OnSetFocus(CWnd*) { firstFocus_ = 0; }

LRESULT CUTalkVideoWnd::OnOwnerMoved(WPARAM, LPARAM) {
  if (frame_ == nullptr || frame_->GetSafeHwnd() == 0) return 0;
  CRect owner;
  frame_->GetWindowRect(&owner);
  // After a move the width is the fixed constant, no longer that of the top image.
  MoveWindow(owner.right, owner.top, kVideoPanelMovedWidth, owner.Height());
  return 0;
}

LRESULT CUTalkVideoWnd::OnSetOpacity(WPARAM percent, LPARAM) {
  ModifyStyleEx(0, WS_EX_LAYERED);
  // The fraction is cut off: 50 percent gives 127.5 and so 127. Values over 100 are clamped to 255
  // below. The colour key is passed again with the alpha so that it stays in force.
  const int alpha = static_cast<int>(static_cast<double>(percent) / 100.0 * 255.0);
  SetLayeredWindowAttributes(kColourKey, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_COLORKEY | LWA_ALPHA);
  return 0;
}

CRect CUTalkVideoWnd::AreaRect(CWnd& area) const {
  CRect r;
  // An area without a window gives an empty rectangle, which PaintPanel skips.
  if (area.m_hWnd == 0) return r;
  area.GetWindowRect(&r);
  ScreenToClient(&r);
  return r;
}

void CUTalkVideoWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Everything is painted in memory and copied in one go, which avoids flicker.
  CUMemDC memory(&dc, &client);
  PaintPanel(&memory, client);
  memory.CopyToTarget();
}

void CUTalkVideoWnd::PaintPanel(CDC* dc, const CRect& client) {
  Gdiplus::Graphics graphics(dc);
  // The middle image is stretched over the whole client and 1000 pixels beyond, where it is
  // clipped. It must come first, as the top and bottom images are drawn over it.
  if (middleImage_ != nullptr)
    graphics.DrawImage(middleImage_.get(), Gdiplus::Rect(0, 0, client.Width(), client.Height() + 1000), 0, 0,
                       ImageWidth(middleImage_), ImageHeight(middleImage_), Gdiplus::UnitPixel);
  if (topImage_ != nullptr) graphics.DrawImage(topImage_.get(), 0, 0);
  if (bottomImage_ != nullptr) graphics.DrawImage(bottomImage_.get(), 0, client.Height() - ImageHeight(bottomImage_));
  Gdiplus::Pen black(Gdiplus::Color(0xFF, 0, 0, 0), 1.0f);
  for (CWnd* area : {static_cast<CWnd*>(&firstArea_), static_cast<CWnd*>(&secondArea_)}) {
    const CRect r = AreaRect(*area);
    if (r.IsRectEmpty()) continue;
    if (noCameraImage_ != nullptr)
      graphics.DrawImage(noCameraImage_.get(), Gdiplus::Rect(r.left, r.top, r.Width(), r.Height()), 0, 0,
                         ImageWidth(noCameraImage_), ImageHeight(noCameraImage_), Gdiplus::UnitPixel);
    // The lines lie just outside the area, where its child window does not cover them. An area
    // from x = 13 to 187 gets its sides at 12 and 187, since the right edge is already the first
    // pixel outside.
    graphics.DrawLine(&black, r.left - 1, r.top - 1, r.right, r.top - 1);
    graphics.DrawLine(&black, r.left - 1, r.bottom, r.right, r.bottom);
    graphics.DrawLine(&black, r.left - 1, r.top - 1, r.left - 1, r.bottom);
    graphics.DrawLine(&black, r.right, r.top - 1, r.right, r.bottom);
  }
}

BOOL CUTalkVideoWnd::PreTranslateMessage(MSG* msg) {
  // Only clicks on the panel itself count, not those on the two areas. A press inside the close
  // box sets pressed_, and a release inside it then posts the close.
  if (msg->hwnd == m_hWnd && (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP)) {
    const CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    const bool inside = CloseBoxRect().PtInRect(point) != FALSE;
    if (msg->message == WM_LBUTTONDOWN) {
      if (inside) pressed_ = 1;
    } else if (inside && pressed_ != 0) {
      PostMessage(WM_CLOSE);
    }
  }
  // Alt+F4 is swallowed here, so it does not close the panel.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F(4)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}
