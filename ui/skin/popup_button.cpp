/*
 * Draws an image button in its own layered pop-up window and turns a press and release into a
 * WM_COMMAND to the owner. The mouse handlers change the state through ChangeState, which renews
 * the window mask and asks for a repaint. The mask and OnPaint cut the same frame out of the
 * image, so the shape and the picture agree.
 */
#include "ui/skin/popup_button.h"

#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

namespace {

CString PopupButtonClassName() {
  // The static initialiser registers the class once, on the first call.
  static const CString name = [] {
    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = QStringLiteral("QvPopupButton");
    RegisterWindowClass(wc);
    return wc.lpszClassName;
  }();
  return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPopupButton, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CPopupButton::~CPopupButton() { DestroyWindow(); }

BOOL CPopupButton::Create(const CString& imageName, int, CWnd* owner, int commandId, BOOL fourState,
                          COLORREF colourKey, BOOL useColourKey, float opacity) {
  // Every setting is stored before CreateEx, because OnCreate runs inside it and already reads the
  // image, the colour key and the opacity.
  image_ = qv::LoadSkinImage(imageName);
  imageName_ = imageName;
  owner_ = owner;
  commandId_ = commandId;
  fourState_ = fourState;
  colourKey_ = colourKey;
  useColourKey_ = useColourKey;
  opacity_ = opacity;
  return CreateEx(WS_EX_TOOLWINDOW, PopupButtonClassName(), QStringLiteral("QuorvexDesk PopupButton"),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), owner, 0);
}

int CPopupButton::OnCreate(LPCREATESTRUCT cs) {
  const int result = CWnd::OnCreate(cs);
  // The layered style has to be on before layered attributes can be set.
  ModifyStyleEx(0, WS_EX_LAYERED);
  if (useColourKey_) layeredFlags_ |= LWA_COLORKEY;
  ApplyLayeredAttributes();
  tooltip_.Create(this);
  tooltip_.SetMaxTipWidth(300);
  tooltip_.SetDelayTime(TTDT_AUTOPOP, 30000);
  return result;
}

// Expects an opacity from 0 to 1; the fraction is cut off, so 0.5 gives 127 and 1.0 gives 255.
BYTE CPopupButton::LayeredAlpha() const { return static_cast<BYTE>(opacity_ * 255); }

void CPopupButton::ApplyLayeredAttributes() {
  SetLayeredWindowAttributes(colourKey_, LayeredAlpha(), layeredFlags_);
  ApplyColourKeyMask();
}

// The desktop has no colour keys: the mask does their work, for the eye and for clicks.
void CPopupButton::ApplyColourKeyMask() {
  if ((layeredFlags_ & LWA_COLORKEY) == 0 || !image_ || image_->GetWidth() == 0) return;
  const QImage* pixels = image_->Pixels();
  if (pixels == nullptr) return;
  const int width = FrameWidth();
  // The state's value is the frame number. In a strip 96 wide each frame is 24, so kPressed starts
  // at x = 24 and kHover at 72; no state selects the frame at 48.
  const int frame = fourState_ ? static_cast<int>(state_) : 0;
  const QImage shown = pixels->copy(frame * width, 0, width, static_cast<int>(image_->GetHeight()));
  const QRegion mask = OpaqueRegionOf(shown, colourKey_);
  // A frame wholly in the key colour gives an empty region, and a single pixel takes its place.
  SetWindowRgn(mask.isEmpty() ? QRegion(0, 0, 1, 1) : mask, TRUE);
}

void CPopupButton::SetTextAndToolTip(const CString& text) {
  tooltip_.AddTool(this, text, nullptr, 0);
  SetWindowText(text);
}

int CPopupButton::FrameWidth() const {
  if (!image_) return 0;
  // Whole-number division: a strip 98 wide has frames of 24, and its last 2 columns are not used.
  return fourState_ ? static_cast<int>(image_->GetWidth()) / 4 : static_cast<int>(image_->GetWidth());
}

int CPopupButton::GetImageWidth() const { return FrameWidth(); }

int CPopupButton::GetImageHeight() const { return image_ ? static_cast<int>(image_->GetHeight()) : 0; }

BOOL CPopupButton::PreTranslateMessage(MSG* msg) {
  // The tooltip has no window until OnCreate has made it.
  if (tooltip_.GetSafeHwnd() != 0) tooltip_.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

void CPopupButton::ChangeState(State state) {
  // Mouse moves arrive in a stream; without this test each would rebuild the mask and repaint.
  if (state_ == state) return;
  state_ = state;
  ApplyColourKeyMask();
  Invalidate(FALSE);
}

void CPopupButton::ShowHandCursor() const { ::SetCursor(LoadCursor(nullptr, IDC_HAND)); }

void CPopupButton::OnMouseMove(UINT flags, CPoint point) {
  ShowHandCursor();
  if (!tracking_) {
    // A leave request is spent once the leave message comes, so tracking_ limits it to one per
    // entry and OnMouseLeave clears the flag for the next.
    TRACKMOUSEEVENT track{};
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    tracking_ = ::TrackMouseEvent(&track);
    ApplyLayeredAttributes();
  }
  // A move with the button held turns kPressed into kHover; the release still counts as a click,
  // since OnLButtonUp turns away only kNormal.
  ChangeState(kHover);
  CWnd::OnMouseMove(flags, point);
}

void CPopupButton::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  ShowHandCursor();
  ChangeState(kPressed);
  SetCapture();
}

void CPopupButton::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  ShowHandCursor();
  // When a leave message came between press and release, the state is already kNormal and no
  // command is sent.
  if (state_ != kNormal) {
    ChangeState(kNormal);
    if (owner_ != nullptr)
      owner_->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(commandId_), 0),
                          static_cast<LPARAM>(GetSafeHwnd()));
  }
  ReleaseCapture();
}

void CPopupButton::OnMouseLeave() {
  TRACKMOUSEEVENT track{};
  track.dwFlags = TME_LEAVE | TME_CANCEL;
  track.hwndTrack = GetSafeHwnd();
  ::TrackMouseEvent(&track);
  tracking_ = FALSE;
  ChangeState(kNormal);
  CWnd::OnMouseLeave();
  ApplyLayeredAttributes();
}

void CPopupButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  // Transparent parts of the image let this fill through, so they take on the key colour.
  mem.FillSolidRect(&client, colourKey_);
  if (image_) {
    Gdiplus::Graphics graphics(&mem);
    const int width = FrameWidth();
    const int height = static_cast<int>(image_->GetHeight());
    const int frame = fourState_ ? static_cast<int>(state_) : 0;
    graphics.DrawImage(image_.get(), Gdiplus::Rect(0, 0, width, height), frame * width, 0, width, height,
                       Gdiplus::UnitPixel);
  }
  mem.CopyToTarget();
}

void CPopupButton::OnDestroy() {
  CWnd::OnDestroy();
  // From here both image sizes read as 0, until another Create loads an image.
  image_.reset();
}
