#include "ui/skin/skin_rules.h"

#include <QFileInfo>

#include "common/skin_lookup_batch.h"
#include "common/user_folders.h"
#include "platform/profile_file.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

int FourStateFrameIndex(UINT paintState) {
  switch (paintState) {
    case PAINT_STATE_HOVER: return 1;
    case PAINT_STATE_DISABLED: return 2;
    case PAINT_STATE_PRESSED: return 3;
    default: return 0;
  }
}

int EightFrameIndex(bool checked, UINT paintState) { return (checked ? 4 : 0) + FourStateFrameIndex(paintState); }

int StripFrameWidth(const Gdiplus::Image* image, int frameCount) {
  if (!image || frameCount <= 0) return 0;
  return static_cast<int>(image->GetWidth()) / frameCount;
}

void DrawThreeSliceFrame(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int frameIndex, int frameWidth,
                         int width, int height) {
  if (!image || frameWidth <= 0) return;
  const int imageHeight = static_cast<int>(image->GetHeight());
  const int x = frameIndex * frameWidth;
  auto draw = [&](int destX, int destWidth, int srcX, int srcWidth) {
    graphics.DrawImage(image, Gdiplus::Rect(destX, 0, destWidth, height), srcX, 0, srcWidth, imageHeight,
                       Gdiplus::UnitPixel);
  };
  if (frameWidth == width) {
    draw(0, width, x, frameWidth);
    return;
  }
  const int cap = frameWidth / 3;
  const int extra = frameWidth % 3 != 0 ? 1 : 0;
  draw(0, cap, x, cap);
  draw(cap, width - cap, x + cap + extra, cap + extra);
  draw(width - cap, cap, x + frameWidth - cap, cap);
}

BOOL MatchesColorCondition(int value, int threshold, int mode) {
  switch (mode) {
    case 1: return value < threshold;
    case 2: return value > threshold;
    case 3: return value <= threshold;
    case 4: return value >= threshold;
    default: return FALSE;
  }
}

bool MatchesWhiteButtonCondition(const WHITE_BTN_CONDITION& c, COLORREF colour) {
  return MatchesColorCondition(GetRValue(colour), c.redThreshold, c.redMode) &&
         MatchesColorCondition(GetGValue(colour), c.greenThreshold, c.greenMode) &&
         MatchesColorCondition(GetBValue(colour), c.blueThreshold, c.blueMode);
}

CString WhiteVariantPath(const CString& imagePath) {
  if (imagePath.size() <= 4) return imagePath;
  return imagePath.left(imagePath.size() - 4) + "_white.png";
}

bool CWhiteVariantChooser::Choose(CString& imagePath, std::unique_ptr<Gdiplus::Image>& image, COLORREF colour) {
  if (tried_) return false;
  tried_ = true;
  const auto conditions = qv::SiteValues().Get(&SiteEditionValues::whiteButtonConditions);
  for (const WHITE_BTN_CONDITION& condition : conditions) {
    if (!MatchesWhiteButtonCondition(condition, colour)) continue;
    if (imagePath.isEmpty()) return false;
    const CString candidate = WhiteVariantPath(imagePath);
    // The variant is optional: a skin without it keeps the image it has.
    if (!QFileInfo(candidate).isFile()) return false;
    image = qv::LoadSkinImageFile(candidate);
    imagePath = candidate;
    return true;
  }
  return false;
}

CString ReadProgramIni(const CString& section, const CString& key, const CString& fileName,
                       const CString& defaultValue) {
  CString value;
  GetPrivateProfileString(section, key, CString(), value, 4096, GetProgramFolder() + fileName);
  return value.isEmpty() ? defaultValue : value;
}

// Every skinned control asks this as it is made: within a look-up batch (a window
// building its controls) the file is read once.
bool ReadDcDrawCaptionMode() {
  thread_local qv::BatchMemo<bool> mode;
  return mode.Get([] { return ReadProgramIni("CLIENT", "USE_DCDRAW", "Client.ini", "N") == "Y"; });
}

namespace {

int BaseHeightOf(const CUFont* font) {
  return font->RequestedHeight() != 0 ? font->RequestedHeight() : font->ScaledHeight();
}

}  // namespace

CUFont* SelectFittingFont(CUFont* font, CDC* dc, const CRect& rect, const CString& text) {
  if (!font || !dc) return font;
  dc->SelectObject(font);
  const int limit = rect.bottom - rect.top;
  auto& gdi = GETSINGLE(CGdiMgr);
  for (;;) {
    SIZE size{};
    dc->GetTextExtentPoint32(text, static_cast<int>(text.size()), &size);
    if (size.cy <= limit || BaseHeightOf(font) <= 1) break;
    font = gdi.GetFont(BaseHeightOf(font) - 1, 0, font->Escapement(), font->Orientation(), font->Weight(),
                       font->Italic(), font->Underline(), font->StrikeOut(), font->CharSet(), font->OutPrecision(),
                       font->ClipPrecision(), 0, font->PitchAndFamily(), font->Face());
    dc->SelectObject(font);
  }
  return font;
}
