/*
 * Draws a push button and a check box from skin image strips and keeps their mouse and keyboard
 * look. Input handlers feed look_, and a change of look asks for a repaint. On the button, OnPaint
 * first turns that look, the enabled state and the selection into paintState_, which the face and
 * caption steps then read. The parent hands over its pixels through UM_PARENT_BACKGROUND; until it
 * does, both controls fill with their own back colour. On the button, DropBackground makes the
 * next paint take those pixels afresh.
 */
#include "ui/skin/skin_button.h"

#include <cmath>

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
// 50 of 255, so a disabled caption keeps about a fifth of its opacity.
constexpr BYTE kDisabledCaptionAlpha = 0x32;

// Halves with rounding toward minus infinity, so a taller icon overhangs equally.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// A caption's width in the font it is drawn in: the GDI+ twin is the larger, and a
// control fitted to the GDI text would cut it.
int DrawnCaptionWidth(CWnd* control, CUFont* font, const CString& caption, bool gdiText) {
  // Measures with the control's own DC, so the window must exist. Without a font the width is 0,
  // and the callers then add just their own padding.
  if (font == nullptr) return 0;
  CClientDC dc(control);
  int width = font->GetTextExtent(&dc, caption).cx;
  if (!gdiText && font->GetGdiPlusFont() != nullptr) {
    Gdiplus::Graphics graphics(&dc);
    Gdiplus::RectF bounds;
    graphics.MeasureString(caption, -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
    // Rounded up so the last fraction of a pixel is not cut: 50 from GDI and 52.3 from GDI+ give
    // 53.
    width = std::max(width, static_cast<int>(std::ceil(bounds.Width)));
  }
  return width;
}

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

// Destroying the window here lets this class's OnDestroy run while its members are still alive; in
// a base destructor it would no longer be reached.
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
  // An empty image or icon path keeps the picture loaded before, so a call can change colours and
  // font alone.
  if (!imagePath.isEmpty()) {
    image_ = qv::LoadSkinImageFile(imagePath);
    // A four-state button takes the size of one frame: a strip of 320 by 30 makes it 80 by 30 with
    // its top left corner unmoved. Before Create there is no window to resize, and the rectangle
    // given to Create stands.
    if (fourState && GetSafeHwnd() != 0 && image_->GetWidth() > 0) {
      CRect place;
      GetWindowRect(&place);
      // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its
      // parent's, hence the conversion.
      if (CWnd* parent = GetParent()) parent->ScreenToClient(&place);
      MoveWindow(place.left, place.top, static_cast<int>(image_->GetWidth()) / 4,
                 static_cast<int>(image_->GetHeight()), TRUE);
    }
  }
  if (!iconPath.isEmpty()) icon_ = qv::LoadSkinImageFile(iconPath);
  // Choose runs once per button. If it does not run here with the back colour, PaintBackground
  // does it with a pixel of the parent's background.
  if (whiteCheck && !white_.Tried()) white_.Choose(imagePath_, image_, backColour_);
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

// The setters that end in DropBackground make the next paint fetch the parent's pixels anew; a
// plain Invalidate would reuse the old copy.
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
  // In client coordinates. The bar is painted last, over face and caption, and an empty rectangle
  // turns it off.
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
    // A disabled state also lands here: the disabled look comes from the window's enabled state at
    // paint time, not from look_.
    default: look_.SetMouse(CClickLook::kNone); break;
  }
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUSkinButton::FlipImage(BOOL) {
  // The loaded image itself is mirrored top to bottom, so a second call turns it back.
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

// Until an image is loaded the button reports 100 by 30.
int CUSkinButton::GetImageWidth() const { return image_ ? FrameWidth() : 100; }

int CUSkinButton::GetImageHeight() const { return image_ ? static_cast<int>(image_->GetHeight()) : 30; }

int CUSkinButton::GetFitWidth() {
  // The first result is kept, so font, caption and image have to be set before the first call. A
  // caption of 62 needs 72, and an 80 pixel frame raises that to 80.
  if (fitWidth_ > 0) return fitWidth_;
  const int captionWidth = DrawnCaptionWidth(this, font_, caption_, gdiText_);
  fitWidth_ = image_ ? std::max(captionWidth + 10, FrameWidth()) : captionWidth + 10;
  return fitWidth_;
}

// ---- Input ----

int CUSkinButton::OnCreate(LPCREATESTRUCT cs) { return CButton::OnCreate(cs); }

// Fast second clicks are ordinary clicks here, never a double click: the button
// takes the second press as a press (and the release that follows as a click).
void CUSkinButton::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CUSkinButton::OnDestroy() {
  // The flag goes with the DC, so PaintBackground cannot pick a snapshot that no longer exists.
  snapshot_.DeleteDC();
  snapshotTaken_ = false;
  CButton::OnDestroy();
  image_.reset();
  icon_.reset();
}

void CUSkinButton::ChangeMouse(CClickLook::MouseState state) {
  // SetMouse reports whether the look changed, so repeated events do not repaint.
  if (look_.SetMouse(state)) Invalidate(FALSE);
}

void CUSkinButton::ShowHandCursor() const {
  if (handCursor_) ::SetCursor(LoadCursor(nullptr, IDC_HAND));
}

void CUSkinButton::OnMouseMove(UINT flags, CPoint point) {
  ShowHandCursor();
  // A tracking request ends when the leave message comes, so it is renewed once per visit. If the
  // request fails, tracking_ stays FALSE and the next move tries again.
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    // One millisecond, so the hover message, which sets the hover look, follows almost at once.
    track.dwHoverTime = 1;
    tracking_ = ::TrackMouseEvent(&track);
  }
  CButton::OnMouseMove(flags, point);
}

void CUSkinButton::OnMouseHover(UINT, CPoint) {
  if (look_.Mouse() != CClickLook::kHover && !hoverSuppressed_) ChangeMouse(CClickLook::kHover);
}

void CUSkinButton::OnMouseLeave() {
  // Cleared whatever the look, or the next visit would start no tracking.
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
  // The look goes back before the base handler, because that is where the click is reported, and
  // the parent's work would otherwise run with the button still drawn pressed.
  if (look_.Mouse() != CClickLook::kNone && fourState_) ChangeMouse(CClickLook::kNone);
  CButton::OnLButtonUp(flags, point);
}

void CUSkinButton::OnSetFocus(CWnd* previous) {
  CButton::OnSetFocus(previous);
  // Focus borrows the hover look, so keyboard users see which button is active. OnKillFocus takes
  // it away even if the pointer is still over the button.
  if (!hoverSuppressed_) ChangeMouse(CClickLook::kHover);
}

void CUSkinButton::OnKillFocus(CWnd* next) {
  CButton::OnKillFocus(next);
  ChangeMouse(CClickLook::kNone);
}

void CUSkinButton::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB) {
    // The parent is told which button Tab was pressed on, so it can move the focus; the key still
    // goes on to the base class.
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
  // wParam is the parent's CDC pointer. If the pixels are the same and nothing was dropped there
  // is no repaint, so a parent can send this often at little cost.
  const bool changed = background_.Capture(this, reinterpret_cast<CDC*>(wParam));
  if (!changed && !backgroundDropped_) return 0;
  backgroundDropped_ = false;
  // The new capture replaces the snapshot; with the flag false PaintBackground reads from
  // background_ again.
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
  // If the capture fails the flag is false and painting falls back to the pixels the parent sent.
  // The request counts as done either way, so it is not repeated on each paint.
  snapshotTaken_ = qv::CaptureParentPixels(this, &snapshot_);
  backgroundDropped_ = false;
}

void CUSkinButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Set before any painting step, since face and caption both choose their frame and colour by it.
  paintState_ = look_.PaintState(IsWindowEnabled() != FALSE, selected_ != FALSE);
  {
    CSMemDC mem(&dc, client, FALSE);
    Gdiplus::Graphics graphics(&mem);
    // Leaves the chosen font selected in the memory DC, where PaintCaptionAlone relies on it, so
    // it must come before the caption step.
    SelectFittingFont(font_, &mem, client, caption_);
    PaintBackground(&mem, graphics, client);
    PaintFace(graphics, client);
    PaintCaption(&mem, graphics, client);
    if (!colourBar_.IsRectEmpty() && colourBarBrush_ != nullptr) mem.FillRect(&colourBar_, colourBarBrush_);
  }
}

void CUSkinButton::PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  if (background_.IsCaptured() && backgroundDropped_) TakeFreshSnapshot();
  // The snapshot comes first, then the parent's capture; with neither, the solid back colour below
  // is used. Both sources hold the button's own area, so they are copied from (0, 0).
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

void CUSkinButton::SetDimmed(BOOL dimmed) {
  if (dimmed_ == dimmed) return;
  dimmed_ = dimmed;
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUSkinButton::PaintFace(Gdiplus::Graphics& graphics, const CRect& client) {
  // A four-state strip brings its own disabled frame, so a disabled button is greyed here only if
  // its image is a single picture. An explicit dim applies to any face.
  const bool dim = dimmed_ || (paintState_ == PAINT_STATE_DISABLED && image_ && !fourState_);
  if (!dim || client.Width() <= 0 || client.Height() <= 0) {
    PaintPlainFace(graphics, client);
    return;
  }
  // The face is drawn alone on a transparent bitmap, so the grey matrix leaves the background
  // already painted under it untouched.
  QImage clear(client.Width(), client.Height(), QImage::Format_ARGB32_Premultiplied);
  clear.fill(Qt::transparent);
  Gdiplus::Bitmap face(clear);
  {
    Gdiplus::Graphics faceGraphics(&face);
    PaintPlainFace(faceGraphics, client);
  }
  // Grey from the luminance, at half the opacity.
  Gdiplus::ColorMatrix grey;
  // Rows are the input channels and columns the output, so each output gets the same weighted sum:
  // pure red of 255 becomes 76 in all three. The weights add up to 1, so white stays white.
  for (int column = 0; column < 3; ++column) {
    grey.m[0][column] = 0.299F;
    grey.m[1][column] = 0.587F;
    grey.m[2][column] = 0.114F;
  }
  grey.m[3][3] = 0.5F;
  grey.m[4][4] = 1.0F;
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&grey);
  graphics.DrawImage(&face, Gdiplus::Rect(0, 0, client.Width(), client.Height()), 0, 0, client.Width(),
                     client.Height(), Gdiplus::UnitPixel, &attributes);
}

void CUSkinButton::PaintPlainFace(Gdiplus::Graphics& graphics, const CRect& client) {
  if (image_ && fourState_) {
    // FrameWidth gives the source width of one frame and the client size the target, so a button
    // wider than its frame is still covered.
    DrawThreeSliceFrame(graphics, image_.get(), FourStateFrameIndex(paintState_), FrameWidth(), client.Width(),
                        client.Height());
    return;
  }
  if (image_) {
    // A single picture is cropped, not scaled: 100 by 40 in a client of 80 by 30 shows its top
    // left 80 by 30.
    const int width = std::min(client.Width(), static_cast<int>(image_->GetWidth()));
    const int height = std::min(client.Height(), static_cast<int>(image_->GetHeight()));
    graphics.DrawImage(image_.get(), Gdiplus::Rect(0, 0, width, height), 0, 0, width, height, Gdiplus::UnitPixel);
    return;
  }
  // Without an image the face is a solid fill, which covers any parent pixels PaintBackground has
  // just copied.
  Gdiplus::Color back;
  back.SetFromCOLORREF(backColour_);
  Gdiplus::SolidBrush brush(back);
  graphics.FillRectangle(&brush, client.left, client.top, client.Width(), client.Height());
}

COLORREF CUSkinButton::CaptionGdiColour() const {
  // The GDI text colour has no alpha, so the disabled caption needs a colour of its own here; the
  // GDI+ version fades the normal one.
  return paintState_ == PAINT_STATE_DISABLED ? disabledTextColour_ : textColour_;
}

Gdiplus::Color CUSkinButton::CaptionGdiPlusColour() const {
  const BYTE alpha = paintState_ == PAINT_STATE_DISABLED ? kDisabledCaptionAlpha : 255;
  return Gdiplus::Color(alpha, GetRValue(textColour_), GetGValue(textColour_), GetBValue(textColour_));
}

void CUSkinButton::PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  // The icon belongs to the caption step, so with an empty caption no icon is drawn either.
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
  // Icon and text are centred as one group. In a client 60 wide, an icon of 20 and a text of 51
  // leave -11, which HalfDown turns into -6, so the overhang is shared by both sides.
  const int x = HalfDown(client.Width() - iconWidth - extent.cx) + client.left;
  const int y = HalfDown(client.Height() - iconHeight) + client.top;
  graphics.DrawImage(icon_.get(), x, y);
  if (gdiText_) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(CaptionGdiColour());
    // The format passed below is 0, so the rectangle's top does the vertical centring: a text 14
    // high in a client of 30 starts at 8.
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
  // Together with NoWrap this keeps a long caption on one line and ends it with an ellipsis
  // instead of wrapping it.
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
  Gdiplus::SolidBrush brush(CaptionGdiPlusColour());
  const Gdiplus::RectF layout(static_cast<float>(client.left), static_cast<float>(client.top),
                              static_cast<float>(client.Width()), static_cast<float>(client.Height()));
  graphics.DrawString(caption_, -1, font_->GetGdiPlusFont(), layout, &format, &brush);
}

// ---- Check box ----

namespace {
constexpr COLORREF kDisabledCheckCaption = RGB(51, 51, 51);
// The same grey as above, 0x33 being 51, with an alpha of 100 that only the GDI+ path can use.
constexpr Gdiplus::ARGB kDisabledCheckCaptionArgb = 0x64333333u;
}  // namespace

BEGIN_MESSAGE_MAP(CUSkinCheckBox, CButton)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_ENABLE()
  ON_WM_DESTROY()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_KEYUP()
  ON_MESSAGE(UM_PARENT_BACKGROUND, &CUSkinCheckBox::OnParentBackground)
END_MESSAGE_MAP()

CUSkinCheckBox::CUSkinCheckBox() : gdiText_(ReadDcDrawCaptionMode()) {}

// As with the button, the window is destroyed while image_ and the captured background still
// exist.
CUSkinCheckBox::~CUSkinCheckBox() { DestroyWindow(); }

void CUSkinCheckBox::SetSkin(const CString& imagePath, const CString& caption, int ownerNumber, COLORREF backColour,
                             int fontSize, COLORREF textColour, const CString& face) {
  image_ = qv::LoadSkinImageFile(imagePath);
  caption_ = caption;
  ownerNumber_ = ownerNumber;
  backColour_ = backColour;
  fontSize_ = fontSize;
  textColour_ = textColour;
  // An empty face takes the site's default. The forced face on the next line is applied last, so
  // it replaces even a face the caller named.
  CString chosen = face.isEmpty() ? qv::SiteValues().Get(&SiteEditionValues::defaultFontFace) : face;
  if (qv::SiteValues().Get(&SiteEditionValues::forceMalgunGothicFace) != 0) chosen = QStringLiteral(u"맑은 고딕");
  font_ = GETSINGLE(CGdiMgr).GetFont(fontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, chosen);
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

int CUSkinCheckBox::GetFitWidth() {
  // Kept after the first call, so caption, font, image and textGap must be set before it. A
  // caption of 50, a mark of 13 and a gap of 5 give 68.
  if (fitWidth_ > 0) return fitWidth_;
  fitWidth_ = DrawnCaptionWidth(this, font_, caption_, gdiText_) + MarkWidthWithGap();
  return fitWidth_;
}

// The strip holds eight frames. Without an image only the gap counts.
int CUSkinCheckBox::MarkWidthWithGap() const { return (image_ ? StripFrameWidth(image_.get(), 8) : 0) + textGap; }

void CUSkinCheckBox::ChangeMouse(CClickLook::MouseState state) {
  if (look_.SetMouse(state)) Invalidate(FALSE);
}

void CUSkinCheckBox::ToggleCheck() {
  // Any state other than checked turns into checked.
  SetCheck(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  Invalidate(FALSE);
}

void CUSkinCheckBox::OnLButtonDown(UINT flags, CPoint point) {
  CButton::OnLButtonDown(flags, point);
  CRect client;
  GetClientRect(&client);
  // Remembered for the release: a press that did not start inside the box must not toggle it.
  pressedInside_ = client.PtInRect(point);
  ChangeMouse(CClickLook::kPressed);
}

void CUSkinCheckBox::OnLButtonUp(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  // Press and release must both fall inside, so dragging off the box cancels the click. The toggle
  // comes before the base handler, so whoever is told of the click there already reads the new
  // state.
  if (client.PtInRect(point) && pressedInside_) ToggleCheck();
  pressedInside_ = FALSE;
  ChangeMouse(CClickLook::kNone);
  CButton::OnLButtonUp(flags, point);
}

void CUSkinCheckBox::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  // Toggling on release rather than on key down means that holding Space, with its repeated key
  // downs, changes the box once.
  if (key == VK_SPACE) {
    ToggleCheck();
    // The pressed look stays until the pointer moves over the box or leaves it.
    ChangeMouse(CClickLook::kPressed);
  }
  CButton::OnKeyUp(key, repeat, flags);
}

void CUSkinCheckBox::OnMouseMove(UINT flags, CPoint point) {
  CButton::OnMouseMove(flags, point);
  // Called for each move; ChangeMouse drops the repeats, so only the first one repaints.
  ChangeMouse(CClickLook::kHover);
}

void CUSkinCheckBox::OnMouseLeave() {
  CButton::OnMouseLeave();
  ChangeMouse(CClickLook::kNone);
}

void CUSkinCheckBox::OnEnable(BOOL enable) {
  CButton::OnEnable(enable);
  // The mark's frame and the caption's colour depend on the enabled state.
  Invalidate(FALSE);
}

void CUSkinCheckBox::OnDestroy() {
  CButton::OnDestroy();
  // After this OnPaint finds no image and returns early.
  image_.reset();
}

LRESULT CUSkinCheckBox::OnParentBackground(WPARAM wParam, LPARAM) {
  // Repaints only if the parent's pixels behind the box have changed.
  if (background_.Capture(this, reinterpret_cast<CDC*>(wParam))) Invalidate(FALSE);
  return 0;
}

bool CUSkinCheckBox::ShowsDisabled() const {
  // keepEnabledLook takes effect in GDI text mode alone; otherwise a disabled box looks disabled.
  return !IsWindowEnabled() && !(gdiText_ && keepEnabledLook);
}

void CUSkinCheckBox::OnPaint() {
  CPaintDC dc(this);
  // The return comes after CPaintDC is made: its construction marks the area as painted, and
  // without that the system would keep asking for a paint.
  if (!image_) return;
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  {
    Gdiplus::Graphics graphics(&mem);
    PaintBackground(&mem, graphics, client);
    const int markWidth = PaintMark(graphics, client);
    PaintCaption(&mem, graphics, client, markWidth);
  }
  // The copy waits until the block above has ended the Graphics object, so all its drawing is in
  // the buffer.
  mem.CopyToTarget();
}

void CUSkinCheckBox::PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  Gdiplus::Color back;
  back.SetFromCOLORREF(backColour_);
  // The gradient wins over the parent's pixels, and those win over the solid colour. It needs GDI
  // text mode as well as the flag.
  if (gdiText_ && gradient) {
    Gdiplus::Color to;
    to.SetFromCOLORREF(gradientColour);
    Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(client.left, client.top, client.Width(), client.Height()), back,
                                       to, Gdiplus::LinearGradientModeVertical);
    brush.SetWrapMode(Gdiplus::WrapModeTile);
    graphics.FillRectangle(&brush, client.left, client.top, client.Width(), client.Height());
    return;
  }
  if (background_.IsCaptured()) {
    background_.PaintInto(dc);
    return;
  }
  Gdiplus::SolidBrush brush(back);
  graphics.FillRectangle(&brush, client.left, client.top, client.Width(), client.Height());
}

int CUSkinCheckBox::PaintMark(Gdiplus::Graphics& graphics, const CRect& client) {
  const int frameWidth = StripFrameWidth(image_.get(), 8);
  const int height = static_cast<int>(image_->GetHeight());
  const int x = gdiText_ && markOnRight ? client.right - frameWidth : client.left;
  const int y = (client.Height() - height) / 2;
  // Disabled outranks pressed, and pressed outranks hover. The check state joins in below, where
  // EightFrameIndex picks one of the eight frames from both.
  UINT state = PAINT_STATE_NORMAL;
  if (ShowsDisabled()) state = PAINT_STATE_DISABLED;
  else if (look_.Mouse() == CClickLook::kPressed) state = PAINT_STATE_PRESSED;
  else if (look_.Mouse() == CClickLook::kHover) state = PAINT_STATE_HOVER;
  lastFrame_ = EightFrameIndex(GetCheck() == BST_CHECKED, state);
  // Frames lie side by side, so frame 5 of a strip with 13 pixel frames is read from x 65.
  graphics.DrawImage(image_.get(), Gdiplus::Rect(x, y, frameWidth, height), lastFrame_ * frameWidth, 0, frameWidth,
                     height, Gdiplus::UnitPixel);
  return frameWidth;
}

void CUSkinCheckBox::PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client, int markWidth) {
  if (font_ == nullptr || caption_.isEmpty()) return;
  // Saved before SelectFittingFont changes the selection; both ways out below put it back.
  CFont* previous = dc->GetCurrentFont();
  // The fitted font only measures: the caption is drawn with the box's own font.
  SelectFittingFont(font_, dc, client, caption_);
  if (!gdiText_) {
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::Color colour;
    colour.SetFromCOLORREF(textColour_);
    // Testing the window directly agrees with ShowsDisabled here, because keepEnabledLook has no
    // effect outside GDI text mode.
    if (!IsWindowEnabled()) colour.SetValue(kDisabledCheckCaptionArgb);
    Gdiplus::SolidBrush brush(colour);
    // The caption starts 5 pixels after the mark, at 18 for a mark of 13. The layout ends 15
    // pixels beyond the client's right edge, which gives a caption that nearly fills the box room
    // before it wraps.
    const Gdiplus::RectF layout(static_cast<float>(client.left + 5 + markWidth), static_cast<float>(client.top),
                                static_cast<float>(client.Width() - markWidth + 10),
                                static_cast<float>(client.Height()));
    graphics.DrawString(caption_, -1, font_->GetGdiPlusFont(), layout, &format, &brush);
    dc->SelectObject(previous);
    return;
  }
  // Measured with the fitted font still selected; the box's own font is selected only after the
  // text rectangle is known.
  const CSize extent = dc->GetTextExtent(caption_);
  // With the mark on the right the text starts at the client's left edge; otherwise it follows the
  // mark and textGap.
  CRect text(markOnRight ? client.left : client.left + textGap + markWidth, (client.Height() - extent.cy) / 2,
             client.right, client.bottom);
  dc->SelectObject(font_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(ShowsDisabled() ? kDisabledCheckCaption : textColour_);
  dc->DrawText(caption_, &text, DT_VCENTER);
  dc->SelectObject(previous);
}
