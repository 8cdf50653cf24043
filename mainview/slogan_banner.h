#pragma once
// The slogan banner along the bottom of a tab page: an image and a text the server
// sets, drawn only on the pages whose bit the site's enabled-tab mask holds. A page
// owns one banner, registers it at the end of its creation and unregisters it when
// its window goes; the server's text arrives on the receive thread, so the banner
// only stores it there and posts the page a repaint.
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "common/broadcaster.h"
#include "platform/draw/graphics.h"
#include "platform/win_types.h"

class CDC;
class CWnd;

// The pages' banner bits.
inline constexpr int SLOGAN_TAB_USERS = 1;
inline constexpr int SLOGAN_TAB_TALK = 2;
inline constexpr int SLOGAN_TAB_MESSAGE = 4;
inline constexpr int SLOGAN_TAB_CONFERENCE = 8;
inline constexpr int SLOGAN_TAB_POP_MENU = 16;
inline constexpr int SLOGAN_TAB_TEAM = 32;
inline constexpr int SLOGAN_TAB_LOCK = 64;
inline constexpr int SLOGAN_TAB_RESERVATION = 128;
inline constexpr int SLOGAN_TAB_MESSAGE_BOX = 256;
inline constexpr int SLOGAN_TAB_OTHER = 512;
inline constexpr int SLOGAN_TAB_ALARM = 1024;

// Posted to a registered page when the banner's text changed; the page repaints.
inline constexpr UINT UM_SLOGAN_CHANGED = WM_USER + 1403;

inline constexpr int SLOGAN_MODE_IMAGE = 1;
inline constexpr int SLOGAN_MODE_TEXT = 2;

// The site's banner settings (process-wide); the defaults show no banner anywhere.
struct SloganSettings {
  int enabledTabs = 0;
  int modeBits = SLOGAN_MODE_IMAGE;
  int alignment = 1;  // 0 left, 1 centre, 2 right
  int textMargin = 0;
  int rightOffset = 18;  // negative: the image is centred
  int bottomOffset = 0;
  std::map<int, std::pair<int, int>> pageOffsets;  // bit -> right, bottom
  std::map<int, int> pageGaps;                      // bit -> gap
  int defaultGap = 0;
  bool background = false;
  float fontSize = 12;
  CString fontFace;
};

namespace qv {
SloganSettings GetSloganSettings();
void SetSloganSettings(const SloganSettings& settings);
}  // namespace qv

class CSloganBanner : public CSloganInterface {
 public:
  explicit CSloganBanner(int tabBit) : tabBit_(tabBit) {}
  ~CSloganBanner() override;
  CSloganBanner(const CSloganBanner&) = delete;
  CSloganBanner& operator=(const CSloganBanner&) = delete;

  // Joins the hub's slogan observers when the mask enables the page's bit, and takes
  // the offsets, the gap and the images for the bit. Nothing otherwise.
  void RegisterSlogan(CWnd* page);
  void UnregisterSlogan();
  bool IsRegistered() const { return page_ != 0; }

  void SetSloganText(const CString& text) override;
  CString SloganText() const;

  using CSloganInterface::DrawSlogan;
  // Draws the banner inside the page's client rectangle (the pages call it last).
  void DrawSlogan(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);

  // The height the page keeps free at its bottom: 0 unless registered.
  int ReservedHeight() const { return IsRegistered() ? bottomOffset_ + bannerHeight_ + gap_ : 0; }
  int RightOffset() const { return rightOffset_; }
  int BottomOffset() const { return bottomOffset_; }

 private:
  void DrawText(CDC* dc, const SloganSettings& settings, CRect rect) const;

  int tabBit_ = 0;
  HWND page_ = 0;
  std::unique_ptr<Gdiplus::Image> image_;
  std::unique_ptr<Gdiplus::Image> background_;
  int rightOffset_ = 0;
  int bottomOffset_ = 0;
  int gap_ = 0;
  int bannerHeight_ = 0;
  mutable std::mutex textLock_;
  CString text_;
};
