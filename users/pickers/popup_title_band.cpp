#include "users/pickers/popup_title_band.h"

#include "common/site_values.h"
#include "platform/draw/dc.h"
#include "ui/skin/gdi_mgr.h"

namespace {
constexpr COLORREF kNotSet = RGB(255, 0, 255);
}

COLORREF PopupTitleBandColour() {
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  return style.popupTitleColour == kNotSet ? style.buttonTextColour : style.popupTitleColour;
}

void DrawPopupTitleBand(CDC* dc, int width, const CString& title, CUFont* font) {
  if (dc == nullptr) return;
  CRect band(0, 0, width, kPopupTitleBandHeight);
  dc->FillSolidRect(&band, PopupTitleBandColour());
  CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));
  dc->DrawText(title, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (previous != nullptr) dc->SelectObject(previous);
}
