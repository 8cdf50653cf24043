// The transfer pop-ups' card: its region, font, bar images and painting.
#include "ui/skin/transfer_card.h"

#include <QPainterPath>

#include "common/site_values.h"
#include "common/user_folders.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kCorner = 5;
constexpr int kBarLeft = 20;
constexpr int kBarTop = 45;
constexpr int kBarWidth = 340;
constexpr int kBarHeight = 18;
constexpr int kBarCap = 10;
// Width of the stretched middle at 100 percent: the bar's 340 less a 10-pixel cap at each end.
constexpr int kBarFillWidth = 320;

Gdiplus::Color Opaque(int r, int g, int b) { return Gdiplus::Color(255, r, g, b); }

}  // namespace

// Paint places the bar by the same constants, so this rectangle, 20,45 to 360,63, covers the whole
// bar.
CRect CTransferCard::BarRect() { return CRect(kBarLeft, kBarTop, kBarLeft + kBarWidth, kBarTop + kBarHeight); }

void CTransferCard::Open(CWnd& window) {
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kCorner, kCorner);
  window.SetWindowRgn(QRegion(rounded.toFillPolygon().toPolygon()), FALSE);
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  font_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
  emptyBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("msg_addfile_progress_empty.png")));
  fullBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("msg_addfile_progress_full.png")));
}

// Drops the two images only; the font pointer came from CGdiMgr and is left alone. A Paint after
// this still draws the frame and title but no progress.
void CTransferCard::Close() {
  emptyBar_.reset();
  fullBar_.reset();
}

// The frame and title are drawn at every paint: a window's pixels are not kept
// between paints here, so a frame drawn once would be lost at the next one.
void CTransferCard::Paint(CDC& dc, const CRect& client, bool upload, int percent, int outerEdgeInset) const {
  Gdiplus::Graphics graphics(&dc);
  Gdiplus::SolidBrush edge(Opaque(127, 127, 127));
  // The border is what the lighter card, drawn one pixel further in, leaves uncovered of this
  // grey. On a 380 by 85 client an inset of 1 fills 379 by 84, so the last column and row stay
  // untouched.
  graphics.FillRectangle(&edge, 0, 0, client.Width() - outerEdgeInset, client.Height() - outerEdgeInset);
  CBrush fill;
  fill.CreateSolidBrush(RGB(242, 242, 242));
  CPen line;
  line.CreatePen(PS_SOLID, 1, RGB(242, 242, 242));
  CBrush* oldBrush = dc.SelectObject(&fill);
  CPen* oldPen = dc.SelectObject(&line);
  dc.RoundRect(1, 1, client.right - 1, client.bottom - 1, kCorner, kCorner);
  // The old brush and pen go back before fill and line are destroyed at the end of the method,
  // since a GDI object must not be deleted while a DC still has it selected.
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  // Without a usable font only the title is missing; the frame and the bar are still drawn.
  if (font_ != nullptr && font_->GetGdiPlusFont() != nullptr) {
    Gdiplus::SolidBrush text(Opaque(51, 51, 51));
    graphics.DrawString(upload ? QStringLiteral("File Upload") : QStringLiteral("File Download"), -1,
                        font_->GetGdiPlusFont(), Gdiplus::PointF(20, 20), &text);
  }
  // The bar is put together off screen and copied in one step, so its half-drawn states do not
  // show. The inner block ends inBar before the bitmap is used as a source.
  Gdiplus::Bitmap bar(kBarWidth, kBarHeight);
  {
    Gdiplus::Graphics inBar(&bar);
    if (emptyBar_) inBar.DrawImage(emptyBar_.get(), Gdiplus::Rect(0, 0, kBarWidth, kBarHeight));
    if (fullBar_) {
      // Whole-number division: 50 percent gives 160, 33 gives 105. With both caps the fill is 20
      // pixels wide at 0 and exactly 340 at 100. The percent is not clamped here, so the caller
      // keeps it within 0 to 100.
      const int w = percent * kBarFillWidth / 100;
      const int width = static_cast<int>(fullBar_->GetWidth());
      const int height = static_cast<int>(fullBar_->GetHeight());
      inBar.DrawImage(fullBar_.get(), Gdiplus::Rect(0, 0, kBarCap, kBarHeight), 0, 0, kBarCap, height,
                      Gdiplus::UnitPixel);
      // A 30-pixel strip from just after the left cap is stretched to w, so the rounded ends keep
      // their width at any percent.
      inBar.DrawImage(fullBar_.get(), Gdiplus::Rect(kBarCap, 0, w, kBarHeight), kBarCap, 0, 30, height,
                      Gdiplus::UnitPixel);
      // The right cap comes from the image's last 10 pixels and follows the middle directly, at x
      // 170 for 50 percent.
      inBar.DrawImage(fullBar_.get(), Gdiplus::Rect(w + kBarCap, 0, kBarCap, kBarHeight), width - kBarCap, 0, kBarCap,
                      height, Gdiplus::UnitPixel);
    }
  }
  graphics.DrawImage(&bar, kBarLeft, kBarTop);
}
