// One tab button of the navigation bar: icon, caption, counter badge, mark image.
#include "mainview/navigation_button.h"

#include <algorithm>

#include "common/site_code.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

namespace {

// Paints one tab into a memory DC, back to front: background, icon, caption, and then either the
// counter badge or the mark. Setters load the images and store colours and offsets; the pointer
// handlers only change state_ and ask for a repaint. Selection is kept apart from the pointer
// state and takes precedence over it for icon and caption. A missing image is a null pointer that
// measures 0 by 0, so layout and drawing go on without it.
int WidthOf(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetWidth()) : 0;
}
int HeightOf(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetHeight()) : 0;
}
// Guards against a missing image as well as one that loaded without a size; callers use the raw
// pointer only after this test.
bool Drawable(const std::unique_ptr<Gdiplus::Image>& image) { return WidthOf(image) > 0 && HeightOf(image) > 0; }

// A path that is empty or names no file gives no image at all.
std::unique_ptr<Gdiplus::Image> LoadPath(const CString& path) {
  if (path.isEmpty()) return nullptr;
  return qv::LoadSkinImageFile(path);
}

// The size is passed explicitly so that GDI+ draws pixel for pixel instead of scaling by the
// resolution stored in the image.
void DrawWhole(Gdiplus::Graphics& graphics, const std::unique_ptr<Gdiplus::Image>& image, int x, int y) {
  if (!Drawable(image)) return;
  graphics.DrawImage(image.get(), x, y, WidthOf(image), HeightOf(image));
}

// A COLORREF carries no alpha, so full opacity is added here.
Gdiplus::Color Opaque(COLORREF colour) { return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

}  // namespace

BEGIN_MESSAGE_MAP(CUNavigationButton, CButton)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUNavigationButton::CUNavigationButton(const CString& caption, int commandId, bool sharedBackground)
    : caption_(caption), commandId_(commandId), sharedBackground_(sharedBackground) {}

CUNavigationButton::~CUNavigationButton() = default;

// The command id serves as the control id, so a click reaches the bar as WM_COMMAND with that id.
// The rectangle stays empty until the bar lays its buttons out.
BOOL CUNavigationButton::CreateButton(CWnd* bar) {
  return CButton::Create(caption_, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), bar,
                         static_cast<UINT>(commandId_));
}

// The fonts come from the GDI manager and are not released here. captionHeight_ serves both the
// vertical centring in PaintIcon and the caption's box, so the two agree.
void CUNavigationButton::ApplyStyle(const drawStyleMainView& style) {
  captionFont_ = GETSINGLE(CGdiMgr).GetDefaultFont(style.captionFont.ToFontData());
  badgeFont_ = GETSINGLE(CGdiMgr).GetDefaultFont(style.badgeFont.ToFontData());
  normalColour_ = style.captionColour;
  hoverColour_ = style.captionHoverColour;
  selectedColour_ = style.captionSelectedColour;
  badgeTextColour_ = style.badgeFont.colour;
  captionHeight_ = IsSite11Edition() ? 16 : style.captionFont.size;
  gap_ = style.captionGap;
}

// Switches to whole-image badges; of this and SetBadgeSlices the one called last decides how the
// badge is drawn.
void CUNavigationButton::SetBadgeImages(const CString& below10, const CString& from10, int xOffset, int yOffset,
                                        bool rightAligned) {
  badgeSmall_ = LoadPath(below10);
  badgeLarge_ = LoadPath(from10);
  slices_ = false;
  badgeX_ = xOffset;
  badgeY_ = yOffset;
  badgeRight_ = rightAligned;
}

void CUNavigationButton::SetBadgeSlices(const CString& left, const CString& middle, const CString& right, int xOffset,
                                        int yOffset, bool rightAligned) {
  capLeft_ = LoadPath(left);
  capMiddle_ = LoadPath(middle);
  capRight_ = LoadPath(right);
  slices_ = true;
  badgeX_ = xOffset;
  badgeY_ = yOffset;
  badgeRight_ = rightAligned;
}

// The normal image sets the icon's size: PaintIcon draws the others scaled to it, and without it
// no icon appears in any state. No repaint is asked for here.
void CUNavigationButton::SetImages(const CString& normal, const CString& hover, const CString& pushed,
                                   const CString& selected, COLORREF backColour, bool handCursor) {
  normal_ = LoadPath(normal);
  hover_ = LoadPath(hover);
  pushed_ = LoadPath(pushed);
  selectedImage_ = LoadPath(selected);
  backColour_ = backColour;
  handCursor_ = handCursor;
}

// An empty path removes the mark. A new mark stays hidden while the count is 1 or more.
void CUNavigationButton::SetMarkImage(const CString& path) {
  mark_ = LoadPath(path);
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUNavigationButton::SetCount(int count) {
  count_ = count;
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUNavigationButton::SetSelected(bool selected) {
  // The bar calls this for every button at each highlight; the test spares those that do not
  // change a repaint.
  if (selected_ == selected) return;
  selected_ = selected;
  if (m_hWnd != 0) Invalidate(FALSE);
}

// 999 is shown as it is, 1000 becomes "999+". Zero and negative counts give an empty text, which
// BadgeLayout reads as no badge.
CString CUNavigationButton::BadgeText(int count) {
  if (count < 1) return CString();
  return count > 999 ? QStringLiteral("999+") : QString::number(count);
}

// Grows with the number of digits up to three; "999+" gets the same 12 pixels as 999.
int CUNavigationButton::MiddleSliceWidth(int count) {
  if (count <= 9) return 4;
  if (count <= 99) return 8;
  return 12;
}

NaviBadgeLayout CUNavigationButton::BadgeLayout(int buttonWidth) const {
  NaviBadgeLayout layout;
  layout.text = BadgeText(count_);
  if (layout.text.isEmpty()) return layout;
  int left = 0, right = 0, height = 0;
  if (slices_) {
    const int middle = MiddleSliceWidth(count_);
    const int lw = WidthOf(capLeft_), rw = WidthOf(capRight_);
    height = HeightOf(capLeft_);
    // When right-aligned, badgeX_ is the distance from the button's right edge to the badge's
    // right end. Width 77, offset 10, caps of 6 and a count of 25 (middle 8) give 77 - 10 - 6 - 8
    // - 6 = 47, and the badge ends at 67.
    left = badgeRight_ ? buttonWidth - badgeX_ - rw - middle - lw : badgeX_;
    layout.leftCap = CRect(left, 0, left + lw, HeightOf(capLeft_));
    layout.middle = CRect(left + lw, 0, left + lw + middle, HeightOf(capMiddle_));
    layout.rightCap = CRect(left + lw + middle, 0, left + lw + middle + rw, HeightOf(capRight_));
    right = layout.rightCap.right;
  } else {
    const std::unique_ptr<Gdiplus::Image>& image = count_ <= 9 ? badgeSmall_ : badgeLarge_;
    const int w = WidthOf(image);
    height = HeightOf(image);
    left = badgeRight_ ? buttonWidth - badgeX_ - w : badgeX_;
    layout.image = CRect(left, 0, left + w, height);
    right = left + w;
  }
  // The vertical offset moves the text only, as the images are drawn at the top edge. The bottom
  // stays fixed, so the centred text sinks by half the offset: height 18 and offset 4 move its
  // centre from 9 to 11.
  layout.textRect = CRect(left, badgeY_, right, height);
  return layout;
}

// ---- painting ----

void CUNavigationButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The order of declaration matters: the locals are destroyed in reverse, so the Graphics goes
  // before the memory DC it draws on, and that one before the paint DC.
  CSMemDC mem(&dc, client, FALSE);
  Gdiplus::Graphics graphics(&mem);
  PaintFace(&mem, graphics, client.Width(), client.Height());
}

void CUNavigationButton::PaintFace(CDC* dc, Gdiplus::Graphics& graphics, int width, int height) {
  PaintBackground(dc, graphics, width, height);
  const int captionTop = PaintIcon(graphics, width, height);
  PaintCaption(dc, graphics, width, captionTop);
  // The badge and the mark exclude each other; the mark shows again once the count falls to 0.
  if (count_ >= 1) PaintBadge(dc, graphics, width);
  else PaintMark(graphics, width);
}

void CUNavigationButton::PaintBackground(CDC*, Gdiplus::Graphics& graphics, int width, int height) {
  if (sharedBackground_ && sharedImage_ != nullptr && sharedImage_->GetWidth() > 0) {
    // Source and target have the same size, so the piece of the shared image is not scaled. The
    // target starts one pixel outside the button and still reaches its right and bottom edges.
    graphics.DrawImage(sharedImage_, Gdiplus::Rect(-1, -1, width + 1, height + 1), source_.x, source_.y, width + 1,
                       height + 1, Gdiplus::UnitPixel);
    return;
  }
  Gdiplus::SolidBrush brush(Opaque(backColour_));
  graphics.FillRectangle(&brush, 0, 0, width, height);
}

// Selection beats hover and press. A state whose image is missing falls back to the normal one,
// which may itself be null, so the caller has to test the result.
Gdiplus::Image* CUNavigationButton::IconForState() const {
  if (selected_ && Drawable(selectedImage_)) return selectedImage_.get();
  if (state_ == kHover && Drawable(hover_)) return hover_.get();
  if (state_ == kPressed && Drawable(pushed_)) return pushed_.get();
  return normal_.get();
}

// Returns the caption's top: below the icon by the gap.
int CUNavigationButton::PaintIcon(Gdiplus::Graphics& graphics, int width, int height) {
  const int iconWidth = WidthOf(normal_), iconHeight = HeightOf(normal_);
  const int x = (width - iconWidth) / 2;
  // Icon, gap and caption are centred as one block. Height 60, gap 4, icon 24 and caption 12 give
  // y = 10 and a caption top of 38, with 10 pixels left below.
  const int y = (height - gap_ - iconHeight - captionHeight_) / 2;
  Gdiplus::Image* icon = IconForState();
  if (icon != nullptr && iconWidth > 0 && iconHeight > 0) graphics.DrawImage(icon, x, y, iconWidth, iconHeight);
  return y + iconHeight + gap_;
}

// A pressed tab already takes the selected colour, before the main view has answered with the
// highlight.
COLORREF CUNavigationButton::CaptionColour() const {
  if (selected_ || state_ == kPressed) return selectedColour_;
  if (state_ == kHover) return hoverColour_;
  return normalColour_;
}

void CUNavigationButton::PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, int width, int top) {
  if (caption_.isEmpty() || captionFont_ == nullptr) return;
  // This edition draws through GDI, the others through GDI+. DT_NOPREFIX keeps an ampersand in the
  // caption as a character, and the old font is put back because the DC should not keep a borrowed
  // one selected.
  if (IsSite11Edition()) {
    CFont* previous = dc->SelectObject(captionFont_);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(CaptionColour());
    CRect rect(0, top, width, top + captionHeight_);
    dc->DrawText(caption_, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
    return;
  }
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  Gdiplus::SolidBrush brush(Opaque(CaptionColour()));
  const Gdiplus::RectF layout(0.0F, static_cast<float>(top), static_cast<float>(width),
                              static_cast<float>(captionHeight_));
  graphics.DrawString(caption_, -1, captionFont_->GetGdiPlusFont(), layout, &format, &brush);
}

void CUNavigationButton::PaintBadge(CDC* dc, Gdiplus::Graphics& graphics, int width) {
  const NaviBadgeLayout layout = BadgeLayout(width);
  if (slices_) {
    DrawWhole(graphics, capLeft_, layout.leftCap.left, 0);
    if (Drawable(capMiddle_)) {
      // The middle slice is fitted to the digit width: for a width of 8, a 4 pixel image is
      // stretched, while of a 12 pixel image only the first 8 columns are used.
      graphics.DrawImage(capMiddle_.get(), Gdiplus::Rect(layout.middle.left, 0, layout.middle.Width(), HeightOf(capMiddle_)),
                         0, 0, std::min(layout.middle.Width(), WidthOf(capMiddle_)), HeightOf(capMiddle_),
                         Gdiplus::UnitPixel);
    }
    DrawWhole(graphics, capRight_, layout.rightCap.left, 0);
  } else {
    DrawWhole(graphics, count_ <= 9 ? badgeSmall_ : badgeLarge_, layout.image.left, 0);
  }
  if (badgeFont_ == nullptr) return;
  if (IsSite11Edition()) {
    CFont* previous = dc->SelectObject(badgeFont_);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(badgeTextColour_);
    CRect rect = layout.textRect;
    rect.OffsetRect(0, 5);
    dc->DrawText(layout.text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
    return;
  }
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  // A count wider than its badge stays on one line rather than losing digits.
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
  Gdiplus::SolidBrush brush(Opaque(badgeTextColour_));
  const CRect& r = layout.textRect;
  const Gdiplus::RectF box(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.Width()),
                           static_cast<float>(r.Height()));
  graphics.DrawString(layout.text, -1, badgeFont_->GetGdiPlusFont(), box, &format, &brush);
}

// The mark stands 20 pixels from the right edge: width 77 and a mark of 12 put it at x 45.
void CUNavigationButton::PaintMark(Gdiplus::Graphics& graphics, int width) {
  if (!Drawable(mark_)) return;
  DrawWhole(graphics, mark_, width - WidthOf(mark_) - 20, 0);
}

// ---- pointer ----

void CUNavigationButton::ShowHandCursor() const {
  // A cursor set this way lasts only until the system sets the next one, so the move, press and
  // release handlers each call this again.
  if (handCursor_) ::SetCursor(LoadCursor(nullptr, IDC_HAND));
}

// Mouse moves arrive in quick succession; the test keeps those that change nothing from repainting
// the button.
void CUNavigationButton::ChangeState(PointerState state) {
  if (state_ == state) return;
  state_ = state;
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUNavigationButton::OnMouseMove(UINT flags, CPoint point) {
  ShowHandCursor();
  // A move must not undo the pressed look while the button is held down.
  if (state_ != kPressed) ChangeState(kHover);
  // One request brings one leave message, so OnMouseLeave clears the flag and the next move asks
  // again. A failed request leaves it false and is retried too.
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    tracking_ = ::TrackMouseEvent(&track) != FALSE;
  }
  CButton::OnMouseMove(flags, point);
}

// Leaving also ends the pressed look.
void CUNavigationButton::OnMouseLeave() {
  tracking_ = false;
  ChangeState(kNormal);
  CButton::OnMouseLeave();
}

void CUNavigationButton::OnLButtonDown(UINT flags, CPoint point) {
  ShowHandCursor();
  ChangeState(kPressed);
  CButton::OnLButtonDown(flags, point);
}

// The state goes to normal, not hover; the next move brings hover back. The base class comes last
// because its handling of the release reports the click.
void CUNavigationButton::OnLButtonUp(UINT flags, CPoint point) {
  ShowHandCursor();
  ChangeState(kNormal);
  CButton::OnLButtonUp(flags, point);
}

// The images go with the window, not only with the object. The reset pointers are null, so later
// drawing finds nothing to draw. Fonts and the shared image are borrowed and left alone.
void CUNavigationButton::OnDestroy() {
  CButton::OnDestroy();
  normal_.reset();
  hover_.reset();
  pushed_.reset();
  selectedImage_.reset();
  badgeSmall_.reset();
  badgeLarge_.reset();
  capLeft_.reset();
  capMiddle_.reset();
  capRight_.reset();
  mark_.reset();
}
