#include "mainview/quick_menu_button.h"

#include "common/ufont.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

BEGIN_MESSAGE_MAP(CUQuickMenuButton, CButton)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CUQuickMenuButton::CUQuickMenuButton() = default;
CUQuickMenuButton::~CUQuickMenuButton() = default;

BOOL CUQuickMenuButton::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CButton::Create(CString(), style | BS_OWNERDRAW, rect, parent, id);
}

void CUQuickMenuButton::SetStyle(const CString& iconPath, COLORREF backColour, const CString& fontFace, int fontSize,
                                 int captionHeight, const COLORREF captionColours[3], int captionGap) {
  backColour_ = backColour;
  for (int i = 0; i < 3; ++i) captionColours_[i] = captionColours[i];
  captionHeight_ = captionHeight;
  captionGap_ = captionGap;
  font_ = GETSINGLE(CGdiMgr).GetSizedFont(static_cast<float>(fontSize), FALSE, FALSE, fontFace, 1);
  icon_.reset(Gdiplus::Image::FromFile(iconPath));
  if (icon_ && icon_->GetLastStatus() != Gdiplus::Ok) icon_.reset();
  const CSize strip = IconStripSize();
  if (m_hWnd == 0 || strip.cx == 0) return;
  CRect rect;
  GetWindowRect(&rect);
  GetParent()->ScreenToClient(&rect);
  MoveWindow(rect.left, rect.top, strip.cx / 4, strip.cy, TRUE);
}

CSize CUQuickMenuButton::IconStripSize() const {
  if (!icon_) return CSize(0, 0);
  return CSize(static_cast<int>(icon_->GetWidth()), static_cast<int>(icon_->GetHeight()));
}

void CUQuickMenuButton::SetBadgeCount(int count) {
  badgeCount_ = count;
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUQuickMenuButton::SetMouseState(int state, int frameOffset) {
  mouseState_ = state;
  frameOffset_ = frameOffset;
  Invalidate(FALSE);
}

LRESULT CUQuickMenuButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool mouse = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
                     message == WM_MOUSELEAVE;
  if (!mouse) return CButton::WindowProc(message, wParam, lParam);
  // A placeholder neither highlights nor changes the cursor.
  if (key == QLatin1String("EMPTY")) return 0;
  switch (message) {
    case WM_LBUTTONDOWN:
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      SetMouseState(1, -3);
      break;
    case WM_LBUTTONUP:
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      SetMouseState(0, 0);
      break;
    case WM_MOUSEMOVE:
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      if (mouseState_ == 0) SetMouseState(2, -1);
      break;
    default:
      SetMouseState(0, 0);
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

void CUQuickMenuButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  {
    Gdiplus::Graphics graphics(&mem);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    mem.FillSolidRect(&client, backColour_);
    const CSize strip = IconStripSize();
    const int frameWidth = strip.cx / 4;
    if (icon_ && frameWidth > 0) {
      if (!caption.isEmpty()) {
        const int x = (client.Width() - frameWidth) / 2;
        graphics.DrawImage(icon_.get(), Gdiplus::Rect(x, 0, frameWidth, strip.cy), -frameOffset_ * frameWidth, 0,
                           frameWidth, strip.cy, Gdiplus::UnitPixel);
      } else {
        graphics.DrawImage(icon_.get(), frameOffset_ * frameWidth, 0);
      }
    }
    if (!caption.isEmpty()) {
      const int stateColour = mouseState_ == 1 ? 2 : mouseState_ == 2 ? 1 : 0;
      CRect line(0, captionGap_ + strip.cy, client.Width(), captionGap_ + strip.cy + captionHeight_);
      mem.SetBkMode(TRANSPARENT);
      mem.SetTextColor(captionColours_[stateColour]);
      if (font_ != nullptr) mem.SelectObject(font_);
      mem.DrawText(caption, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  mem.CopyToTarget();
}
