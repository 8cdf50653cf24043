/*
 * Runs a small pop-up label through a show, wait and hide cycle. ShowTip stores the text, places
 * the window and restarts the hide timer, and OnTimer ends the cycle through HideTip. Painting
 * goes through a memory DC and takes its colours from brushes and a pen that come from CGdiMgr and
 * are not deleted here. The pill shape is made twice, as a window region and as a drawing, and the
 * two have to use the same geometry.
 */
#include "ui/skin/date_tip.h"

#include <QRegion>

#include "common/ufont.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {
constexpr COLORREF kKeyColour = RGB(255, 0, 255);
constexpr int kTextInset = 5;
constexpr int kAnchorGap = 10;
}  // namespace

BEGIN_MESSAGE_MAP(CDateTip, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

BOOL CDateTip::Create(CWnd* parentView) {
  parent_ = parentView;
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  font_ = CGdiMgr::GetInstance().GetFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                                         QStringLiteral(u"맑은 고딕"));
  return CreateEx(WS_EX_TOOLWINDOW, cls, QStringLiteral("QuorvexDesk Datetip"),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parentView, 0);
}

int CDateTip::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // Built from tipColour_, so a colour set before the window exists is kept.
  fillBrush_ = CGdiMgr::GetInstance().GetBrush(1, tipColour_);
  outlinePen_ = CGdiMgr::GetInstance().GetPen(PS_SOLID, 1, tipColour_);
  keyBrush_ = CGdiMgr::GetInstance().GetBrush(1, kKeyColour);
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(kKeyColour, 255, LWA_COLORKEY | LWA_ALPHA);
  return 0;
}

// Replaces the brush and pen together, since the pill is filled with one and outlined with the
// other. No repaint is requested here, so a visible tip takes the new colour at its next paint.
void CDateTip::SetTipColor(COLORREF colour) {
  tipColour_ = colour;
  fillBrush_ = CGdiMgr::GetInstance().GetBrush(1, colour);
  outlinePen_ = CGdiMgr::GetInstance().GetPen(PS_SOLID, 1, colour);
}

void CDateTip::ShowTip(const CString& text, const RECT& anchor) {
  if (text.isEmpty() || m_hWnd == 0) return;
  // Only a changed text asks for a repaint. While the user scrolls through lines of the same date,
  // the tip just moves.
  if (text != text_) {
    text_ = text;
    Invalidate(FALSE);
  }
  const int anchorHeight = anchor.bottom - anchor.top;
  // Centres the tip on the anchor: with a top of 100 and a bottom of 300, y is 100 + (200 - 30) /
  // 2 = 185.
  MoveWindow(anchor.right + kAnchorGap, anchor.top + (anchorHeight - kHeight) / 2, kWidth, kHeight, FALSE);
  // The desktop honours no colour key, so the pill's corners are cut away by the
  // window's shape instead.
  if (shape_ == kPillShape) ApplyPillShape();
  if (!shown_) {
    ShowWindow(SW_SHOWNOACTIVATE);
    shown_ = TRUE;
  }
  // Setting a timer with the same id replaces the running one, so the delay counts from the latest
  // call.
  SetTimer(kHideTimer, kHideDelayMs);
}

void CDateTip::HideTip() {
  if (m_hWnd != 0) ShowWindow(SW_HIDE);
  // With the stored text gone, the next ShowTip sees its text as changed and repaints, even if it
  // is the same date as before.
  text_.clear();
  shown_ = FALSE;
}

void CDateTip::OnTimer(UINT_PTR id) {
  if (id != kHideTimer) {
    CWnd::OnTimer(id);
    return;
  }
  // Window timers repeat, so this one is stopped by hand to fire only once per show.
  KillTimer(kHideTimer);
  HideTip();
}

// Joins a rectangle and two circles. At 90 x 30 the circles start at x = 0 and x = 60, and the
// rectangle covers 15 to 75, from one circle's centre to the other's.
void CDateTip::ApplyPillShape() {
  const int h = kHeight, w = kWidth;
  QRegion pill(h / 2, 0, w - h, h);
  pill += QRegion(0, 0, h, h, QRegion::Ellipse);
  pill += QRegion(w - h, 0, h, h, QRegion::Ellipse);
  SetWindowRgn(pill, FALSE);
}

void CDateTip::OnPaint() {
  CPaintDC dc(this);
  ++paintCount_;
  CRect client;
  GetClientRect(&client);
  // Everything is drawn off screen and reaches the window only with CopyToTarget at the end, which
  // avoids flicker.
  CUMemDC mem(&dc, &client);
  if (shape_ == kPillShape) {
    PaintPill(&mem, client);
  } else if (fillBrush_ != nullptr) {
    mem.FillRect(&client, fillBrush_);
  }
  CFont* previous = font_ != nullptr ? mem.SelectObject(static_cast<CFont*>(font_)) : nullptr;
  mem.SetBkMode(TRANSPARENT);
  mem.SetTextColor(textColour_);
  CRect box = client;
  box.DeflateRect(kTextInset, kTextInset);
  // Vertical centring in DrawText works only together with DT_SINGLELINE, so the two flags belong
  // together.
  mem.DrawText(text_, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (previous != nullptr) mem.SelectObject(previous);
  mem.CopyToTarget();
}

void CDateTip::PaintPill(CDC* dc, const CRect& client) {
  // The corners get the key colour first, and the shapes then cover the rest.
  if (keyBrush_ != nullptr) dc->FillRect(&client, keyBrush_);
  const int h = client.Height(), w = client.Width();
  CBrush* oldBrush = dc->SelectObject(fillBrush_);
  CPen* oldPen = dc->SelectObject(outlinePen_);
  dc->Ellipse(0, 0, h, h);
  dc->Ellipse(w - h, 0, w, h);
  // Overlaps both circles up to their centres. The pen has the same colour as the brush, so the
  // outlines inside the pill do not show as seams.
  dc->Rectangle(h / 2, 0, w - h / 2, h);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

BOOL CDateTip::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd == m_hWnd && msg->message == WM_MOUSEMOVE && parent_ != nullptr && parent_->m_hWnd != 0) {
    // The coordinates are signed 16-bit values. Without the cast to short, a position left of or
    // above the origin, as on a second monitor, would turn into a large positive number.
    CPoint point(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
    ClientToScreen(&point);
    parent_->ScreenToClient(&point);
    // The parent gets the move in its own client coordinates, as if the tip were not in the way.
    // The tip's normal handling still follows.
    parent_->SendMessage(WM_MOUSEMOVE, msg->wParam,
                         MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  }
  // Returning TRUE ends the message here, before it is dispatched. A focus message delivered
  // straight to the window goes to OnSetFocus instead.
  if (msg->hwnd == m_hWnd && msg->message == WM_SETFOCUS) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

void CDateTip::OnSetFocus(CWnd* previous) {
  // The tip never keeps the focus: it goes back to the window that had it.
  if (previous != nullptr && previous != this && previous->m_hWnd != 0) previous->SetFocus();
}
