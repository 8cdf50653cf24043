#include "ui/skin/skin_button.h"

#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr UINT kCaptionAloneFormat = DT_CENTER | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
constexpr BYTE kDisabledCaptionAlpha = 0x32;

// Halves with rounding toward minus infinity, so a taller icon overhangs equally.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

BEGIN_MESSAGE_MAP(CUSkinButton, CButton)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOVE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEHOVER()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(UM_PARENT_BACKGROUND, &CUSkinButton::OnParentBackground)
END_MESSAGE_MAP()

CUSkinButton::CUSkinButton() : gdiText_(ReadDcDrawCaptionMode()) {}

CUSkinButton::~CUSkinButton() { DestroyWindow(); }

BOOL CUSkinButton::Create(const CString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  caption_ = caption;
  // The face is ours in every state: the button never draws its system look.
  return CButton::Create(caption, (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id);
}

void CUSkinButton::SetSkin(const CString& imagePath, COLORREF backColour, COLORREF textColour, int fontSize,
                           BOOL fourState, const CString& iconPath, BOOL bold, const CString& face,
                           BOOL whiteCheck) {
  backColour_ = backColour;
  textColour_ = textColour;
  fontSize_ = fontSize;
  fourState_ = fourState;
  imagePath_ = imagePath;
  font_ = GETSINGLE(CGdiMgr).GetFont(fontSize, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                     0, FF_SWISS, face);
  if (!imagePath.isEmpty()) {
    image_ = qv::LoadSkinImageFile(imagePath);
    if (fourState && GetSafeHwnd() != 0 && image_->GetWidth() > 0) {
      CRect place;
      GetWindowRect(&place);
      if (CWnd* parent = GetParent()) parent->ScreenToClient(&place);
      MoveWindow(place.left, place.top, static_cast<int>(image_->GetWidth()) / 4,
                 static_cast<int>(image_->GetHeight()), TRUE);
    }
  }
  if (!iconPath.isEmpty()) icon_ = qv::LoadSkinImageFile(iconPath);
  if (whiteCheck && !white_.Tried()) white_.Choose(imagePath_, image_, backColour_);
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUSkinButton::SetText(const CString& caption) {
  caption_ = caption;
  DropBackground();
}

void CUSkinButton::SetTextColor(COLORREF colour) {
  textColour_ = colour;
  DropBackground();
}

void CUSkinButton::SetBackColor(COLORREF colour) {
  backColour_ = colour;
  DropBackground();
}

void CUSkinButton::SetColorBar(int left, int top, int right, int bottom, COLORREF colour) {
  colourBar_.SetRect(left, top, right, bottom);
  colourBarColour_ = colour;
  colourBarBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, colour);
  DropBackground();
}

void CUSkinButton::SetSelected(BOOL selected) {
  selected_ = selected;
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUSkinButton::SetDrawState(UINT state) {
  switch (state) {
    case PAINT_STATE_PRESSED: look_.SetMouse(CClickLook::kPressed); break;
    case PAINT_STATE_HOVER: look_.SetMouse(CClickLook::kHover); break;
    default: look_.SetMouse(CClickLook::kNone); break;
  }
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUSkinButton::FlipImage(BOOL) {
  if (image_) image_->RotateFlip(Gdiplus::RotateNoneFlipY);
  if (GetSafeHwnd() != 0) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

int CUSkinButton::FrameWidth() const {
  if (!image_) return 0;
  return fourState_ ? StripFrameWidth(image_.get(), 4) : static_cast<int>(image_->GetWidth());
}

int CUSkinButton::GetImageWidth() const { return image_ ? FrameWidth() : 100; }

int CUSkinButton::GetImageHeight() const { return image_ ? static_cast<int>(image_->GetHeight()) : 30; }

int CUSkinButton::GetFitWidth() {
  if (fitWidth_ > 0) return fitWidth_;
  int captionWidth = 0;
  if (font_ != nullptr) {
    CClientDC dc(this);
    captionWidth = font_->GetTextExtent(&dc, caption_).cx;
  }
  fitWidth_ = image_ ? std::max(captionWidth + 10, FrameWidth()) : captionWidth + 10;
  return fitWidth_;
}

// ---- Input ----

int CUSkinButton::OnCreate(LPCREATESTRUCT cs) { return CButton::OnCreate(cs); }

// Fast second clicks are ordinary clicks here, never a double click: the button
// takes the second press as a press (and the release that follows as a click).
void CUSkinButton::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CUSkinButton::OnDestroy() {
  snapshot_.DeleteDC();
  snapshotTaken_ = false;
  CButton::OnDestroy();
  image_.reset();
  icon_.reset();
}

void CUSkinButton::ChangeMouse(CClickLook::MouseState state) {
  if (look_.SetMouse(state)) Invalidate(FALSE);
}

void CUSkinButton::ShowHandCursor() const {
  if (handCursor_) ::SetCursor(LoadCursor(nullptr, IDC_HAND));
}

void CUSkinButton::OnMouseMove(UINT flags, CPoint point) {
  ShowHandCursor();
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    track.dwHoverTime = 1;
    tracking_ = ::TrackMouseEvent(&track);
  }
  CButton::OnMouseMove(flags, point);
}

void CUSkinButton::OnMouseHover(UINT, CPoint) {
  if (look_.Mouse() != CClickLook::kHover && !hoverSuppressed_) ChangeMouse(CClickLook::kHover);
}

void CUSkinButton::OnMouseLeave() {
  tracking_ = FALSE;
  if (look_.Mouse() != CClickLook::kNone && fourState_) ChangeMouse(CClickLook::kNone);
}

void CUSkinButton::OnLButtonDown(UINT flags, CPoint point) {
  CButton::OnLButtonDown(flags, point);
  ShowHandCursor();
  if (look_.Mouse() != CClickLook::kPressed && fourState_ && !hoverSuppressed_) ChangeMouse(CClickLook::kPressed);
  downPoint_ = point;
}

void CUSkinButton::OnLButtonUp(UINT flags, CPoint point) {
  ShowHandCursor();
  if (look_.Mouse() != CClickLook::kNone && fourState_) ChangeMouse(CClickLook::kNone);
  CButton::OnLButtonUp(flags, point);
}

void CUSkinButton::OnSetFocus(CWnd* previous) {
  CButton::OnSetFocus(previous);
  if (!hoverSuppressed_) ChangeMouse(CClickLook::kHover);
}

void CUSkinButton::OnKillFocus(CWnd* next) {
  CButton::OnKillFocus(next);
  ChangeMouse(CClickLook::kNone);
}

void CUSkinButton::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB) {
    if (CWnd* parent = GetParent()) parent->PostMessage(UM_BUTTON_TAB, reinterpret_cast<WPARAM>(this), 0);
  } else if (key == VK_RETURN || key == VK_SPACE) {
    ChangeMouse(CClickLook::kPressed);
  }
  CButton::OnKeyDown(key, repeat, flags);
}

void CUSkinButton::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (key == VK_RETURN || key == VK_SPACE) ChangeMouse(CClickLook::kNone);
  CButton::OnKeyUp(key, repeat, flags);
}

void CUSkinButton::OnMove(int x, int y) {
  CButton::OnMove(x, y);
  Invalidate(FALSE);
}

LRESULT CUSkinButton::OnParentBackground(WPARAM wParam, LPARAM) {
  background_.Capture(this, reinterpret_cast<CDC*>(wParam));
  backgroundDropped_ = false;
  snapshotTaken_ = false;
  Invalidate(FALSE);
  return 0;
}

// ---- Painting ----

void CUSkinButton::DropBackground() {
  // The captured flag stays: the next paint draws over the parent's current pixels.
  backgroundDropped_ = true;
  snapshotTaken_ = false;
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUSkinButton::TakeFreshSnapshot() {
  snapshotTaken_ = qv::CaptureParentPixels(this, &snapshot_);
  backgroundDropped_ = false;
}

void CUSkinButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  paintState_ = look_.PaintState(IsWindowEnabled() != FALSE, selected_ != FALSE);
  {
    CSMemDC mem(&dc, client, FALSE);
    Gdiplus::Graphics graphics(&mem);
    SelectFittingFont(font_, &mem, client, caption_);
    PaintBackground(&mem, graphics, client);
    PaintFace(graphics, client);
    PaintCaption(&mem, graphics, client);
    if (!colourBar_.IsRectEmpty() && colourBarBrush_ != nullptr) mem.FillRect(&colourBar_, colourBarBrush_);
  }
}

void CUSkinButton::PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  if (background_.IsCaptured() && backgroundDropped_) TakeFreshSnapshot();
  CDC* source = snapshotTaken_ ? static_cast<CDC*>(&snapshot_) : background_.Dc();
  if (background_.IsCaptured() && source != nullptr) {
    // A dark background asks for the white face, tried once in the button's life.
    if (!white_.Tried()) white_.Choose(imagePath_, image_, source->GetPixel(client.Width() / 2, client.Height() / 2));
    dc->BitBlt(0, 0, client.Width(), client.Height(), source, 0, 0, SRCCOPY);
    return;
  }
  Gdiplus::Color back;
  back.SetFromCOLORREF(backColour_);
  Gdiplus::SolidBrush brush(back);
  graphics.FillRectangle(&brush, client.left, client.top, client.Width(), client.Height());
}

void CUSkinButton::PaintFace(Gdiplus::Graphics& graphics, const CRect& client) {
  if (image_ && fourState_) {
    DrawThreeSliceFrame(graphics, image_.get(), FourStateFrameIndex(paintState_), FrameWidth(), client.Width(),
                        client.Height());
    return;
  }
  if (image_) {
    const int width = std::min(client.Width(), static_cast<int>(image_->GetWidth()));
    const int height = std::min(client.Height(), static_cast<int>(image_->GetHeight()));
    graphics.DrawImage(image_.get(), Gdiplus::Rect(0, 0, width, height), 0, 0, width, height, Gdiplus::UnitPixel);
    return;
  }
  Gdiplus::Color back;
  back.SetFromCOLORREF(backColour_);
  Gdiplus::SolidBrush brush(back);
  graphics.FillRectangle(&brush, client.left, client.top, client.Width(), client.Height());
}

COLORREF CUSkinButton::CaptionGdiColour() const {
  return paintState_ == PAINT_STATE_DISABLED ? disabledTextColour_ : textColour_;
}

Gdiplus::Color CUSkinButton::CaptionGdiPlusColour() const {
  const BYTE alpha = paintState_ == PAINT_STATE_DISABLED ? kDisabledCaptionAlpha : 255;
  return Gdiplus::Color(alpha, GetRValue(textColour_), GetGValue(textColour_), GetBValue(textColour_));
}

void CUSkinButton::PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  if (caption_.isEmpty() || font_ == nullptr) return;
  if (icon_ && icon_->GetWidth() > 0)
    PaintCaptionWithIcon(dc, graphics, client);
  else
    PaintCaptionAlone(dc, graphics, client);
}

void CUSkinButton::PaintCaptionWithIcon(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  const int iconWidth = static_cast<int>(icon_->GetWidth());
  const int iconHeight = static_cast<int>(icon_->GetHeight());
  CFont* previous = dc->SelectObject(font_);
  const CSize extent = dc->GetTextExtent(caption_);
  const int x = HalfDown(client.Width() - iconWidth - extent.cx) + client.left;
  const int y = HalfDown(client.Height() - iconHeight) + client.top;
  graphics.DrawImage(icon_.get(), x, y);
  if (gdiText_) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(CaptionGdiColour());
    CRect text(x + iconWidth + 1, (client.Height() - extent.cy) / 2, x + 1 + client.Width(), client.bottom);
    dc->DrawText(caption_, &text, 0);
  } else {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush brush(CaptionGdiPlusColour());
    const Gdiplus::RectF layout(static_cast<float>(x + iconWidth), static_cast<float>(client.top),
                                static_cast<float>(client.Width() - iconWidth), static_cast<float>(client.Height()));
    graphics.DrawString(caption_, -1, font_->GetGdiPlusFont(), layout, &format, &brush);
  }
  dc->SelectObject(previous);
}

void CUSkinButton::PaintCaptionAlone(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  if (gdiText_) {
    // The font SelectFittingFont left selected, so a low button still shows its caption.
    const CSize extent = dc->GetTextExtent(caption_);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(CaptionGdiColour());
    CRect text(client.left + 1, (client.Height() - extent.cy) / 2, client.right, client.bottom);
    dc->DrawText(caption_, &text, kCaptionAloneFormat);
    return;
  }
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
  Gdiplus::SolidBrush brush(CaptionGdiPlusColour());
  const Gdiplus::RectF layout(static_cast<float>(client.left), static_cast<float>(client.top),
                              static_cast<float>(client.Width()), static_cast<float>(client.Height()));
  graphics.DrawString(caption_, -1, font_->GetGdiPlusFont(), layout, &format, &brush);
}
