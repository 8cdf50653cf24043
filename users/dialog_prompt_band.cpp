#include "users/dialog_prompt_band.h"

#include "common/ufont.h"
#include "platform/draw/graphics.h"

namespace {
constexpr int kBandHeight = 42;
}

void DrawDialogPromptBand(Gdiplus::Graphics* graphics, const CRect& rect, CUFont* font, const CString& prompt) {
  const int top = rect.top;
  Gdiplus::SolidBrush band(Gdiplus::Color(255, 0xF2, 0xF2, 0xF2));
  graphics->FillRectangle(&band, rect.left, top, rect.Width(), kBandHeight);
  Gdiplus::SolidBrush line(Gdiplus::Color(255, 0xDB, 0xDB, 0xDB));
  graphics->FillRectangle(&line, rect.left, top + kBandHeight, rect.Width(), 1);
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush text(Gdiplus::Color(255, 0x33, 0x33, 0x33));
  graphics->DrawString(prompt, -1, font->GetGdiPlusFont(),
                       Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left + 10), static_cast<Gdiplus::REAL>(top),
                                      static_cast<Gdiplus::REAL>(rect.Width() - 20), kBandHeight),
                       &format, &text);
}
