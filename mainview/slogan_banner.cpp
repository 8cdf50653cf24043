/*
 * Keeps the process-wide banner settings behind one lock and draws a page's banner from them.
 * Registering copies the offsets, the gap and the images into the banner, so these stay as they
 * were at registration, while the tab mask, the mode bits, the alignment and the font are read
 * anew at each draw. The text has a lock of its own, because it may be set on one thread and drawn
 * on another. Drawing goes from the background to the image to the text, and the first two decide
 * the rectangle the text gets.
 */
#include "mainview/slogan_banner.h"

#include "common/ufont.h"
#include "platform/draw/dc.h"
#include "platform/draw/draw_text.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

std::mutex g_settingsLock;
// Callers hold g_settingsLock while they use the reference. The object is never deleted, so it
// outlives every static that might still read it at exit.
SloganSettings& Settings() {
  static auto* settings = new SloganSettings();
  return *settings;
}

int WidthOf(const std::unique_ptr<Gdiplus::Image>& image) { return image ? static_cast<int>(image->GetWidth()) : 0; }
int HeightOf(const std::unique_ptr<Gdiplus::Image>& image) { return image ? static_cast<int>(image->GetHeight()) : 0; }

// A file the skin lacks reads 0 x 0: it is no image and takes no room.
std::unique_ptr<Gdiplus::Image> LoadedOrNull(const char* name) {
  std::unique_ptr<Gdiplus::Image> image = qv::LoadSkinImage(name);
  // The move has to be written out: a conditional expression does not move a local by itself, and
  // a unique_ptr cannot be copied.
  return WidthOf(image) > 0 && HeightOf(image) > 0 ? std::move(image) : nullptr;
}

// Single line, vertically centred, with every ellipsis the text may need.
constexpr UINT kSloganTextFormat = 0x4C024;

}  // namespace

namespace qv {
SloganSettings GetSloganSettings() {
  std::lock_guard<std::mutex> hold(g_settingsLock);
  return Settings();
}
void SetSloganSettings(const SloganSettings& settings) {
  std::lock_guard<std::mutex> hold(g_settingsLock);
  Settings() = settings;
}
}  // namespace qv

// The hub was given a plain pointer to this object, so it must be taken out before the members go.
CSloganBanner::~CSloganBanner() { UnregisterSlogan(); }

void CSloganBanner::RegisterSlogan(CWnd* page) {
  const SloganSettings settings = qv::GetSloganSettings();
  // With a mask of 5 the bits 1 and 4 pass and bit 2 does not. A second call while registered
  // changes nothing.
  if ((settings.enabledTabs & tabBit_) == 0 || page == nullptr || IsRegistered()) return;
  GETSINGLE(CBroadCaster).AddSloganObserver(this);
  page_ = page->m_hWnd;
  const auto offsets = settings.pageOffsets.find(tabBit_);
  // A page's pair counts as a whole unless both numbers are 0: {0, 5} gives right 0 and bottom 5,
  // while {0, 0} falls back to the general offsets.
  if (offsets != settings.pageOffsets.end() && (offsets->second.first != 0 || offsets->second.second != 0)) {
    rightOffset_ = offsets->second.first;
    bottomOffset_ = offsets->second.second;
  } else {
    rightOffset_ = settings.rightOffset;
    bottomOffset_ = settings.bottomOffset;
  }
  const auto gap = settings.pageGaps.find(tabBit_);
  gap_ = gap != settings.pageGaps.end() && gap->second != 0 ? gap->second : settings.defaultGap;
  if (settings.background) {
    background_ = LoadedOrNull("img_slogan_bg.png");
    bannerHeight_ = HeightOf(background_);
  }
  if ((settings.modeBits & SLOGAN_MODE_IMAGE) != 0) {
    image_ = LoadedOrNull("img_slogan.png");
    // The background's height wins; the image sets the height only when no background gave one.
    if (bannerHeight_ == 0) bannerHeight_ = HeightOf(image_);
  }
}

void CSloganBanner::UnregisterSlogan() {
  // Makes a second call harmless, so a page may unregister and the destructor may follow.
  if (!IsRegistered()) return;
  GETSINGLE(CBroadCaster).RemoveSloganObserver(this);
  page_ = 0;
}

void CSloganBanner::SetSloganText(const CString& text) {
  {
    std::lock_guard<std::mutex> hold(textLock_);
    text_ = text;
  }
  // Posted after the lock is released. Before registration the text is only stored, and the first
  // draw picks it up.
  if (page_ != 0) ::PostMessage(page_, UM_SLOGAN_CHANGED, 0, 0);
}

CString CSloganBanner::SloganText() const {
  std::lock_guard<std::mutex> hold(textLock_);
  return text_;
}

void CSloganBanner::DrawSlogan(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client) {
  const SloganSettings settings = qv::GetSloganSettings();
  if ((settings.enabledTabs & tabBit_) == 0 || graphics == nullptr) return;
  CRect textRect(0, 0, 0, 0);
  if (background_) {
    const int w = WidthOf(background_);
    const int h = HeightOf(background_);
    // A client bottom of 600, a height of 40 and an offset of 10 put the top at 550.
    const int y = client.bottom - h - bottomOffset_;
    // The outermost column on each side is left out: they are the image's border.
    graphics->DrawImage(background_.get(), Gdiplus::Rect(0, y, client.Width(), h), 1, 0, w - 2, h, Gdiplus::UnitPixel);
    textRect = CRect(0, y, client.Width(), y + h);
  }
  if (image_ && (settings.modeBits & SLOGAN_MODE_IMAGE) != 0) {
    const int w = WidthOf(image_);
    const int h = HeightOf(image_);
    // In a client 400 wide, an image 100 wide stands at 150 when centred and at 282 with a right
    // offset of 18.
    const int x = rightOffset_ < 0 ? (client.right - w - client.left) / 2 : client.right - w - rightOffset_;
    const int y = client.bottom - h - bottomOffset_;
    graphics->DrawImage(image_.get(), x, y, w, h);
    // Only without a background does the image give the text its rectangle, which then reaches
    // down to the client's bottom. With neither, it stays empty and DrawText returns at once.
    if (textRect.IsRectEmpty()) textRect = CRect(0, client.bottom - h - bottomOffset_, client.right, client.bottom);
  }
  if (dc != nullptr && (settings.modeBits & SLOGAN_MODE_TEXT) != 0) DrawText(dc, settings, textRect);
}

void CSloganBanner::DrawText(CDC* dc, const SloganSettings& settings, CRect rect) const {
  const CString text = SloganText();
  if (text.isEmpty() || rect.IsRectEmpty()) return;
  CUFont* font = GETSINGLE(CGdiMgr).GetSizedFont(settings.fontSize, FALSE, FALSE, settings.fontFace, 1);
  CFont* before = font != nullptr ? dc->SelectObject(font) : nullptr;
  dc->SetTextColor(RGB(0, 0, 0));
  dc->SetBkMode(TRANSPARENT);
  UINT alignment = DT_CENTER;
  if (settings.alignment == 0) {
    alignment = DT_LEFT;
    rect.left += settings.textMargin;
  } else if (settings.alignment == 2) {
    alignment = DT_RIGHT;
    rect.right -= settings.textMargin;
    // The left edge is set from the text's width: a right edge of 390 and a text of 80 give 310.
    rect.left = rect.right - dc->GetTextExtent(text).cx;
  } else {
    // A doubled left margin moves the centre by one margin: 0 to 400 with a margin of 10 becomes
    // 20 to 400, centred on 210.
    rect.left += 2 * settings.textMargin;
  }
  dc->DrawText(text, &rect, alignment | kSloganTextFormat);
  // The font selected before goes back, so the caller's device context does not keep this one.
  if (before != nullptr) dc->SelectObject(before);
}
