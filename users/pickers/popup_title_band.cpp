/*
 * Gives the small pop-up pickers their common look: title band, font, view and button pair.
 * CreatePopupPickerView reserves the band's height in the view, and the view paints the band later
 * with DrawPopupTitleBand. The buttons are made without a size and get one from
 * PlacePopupPickerButtons, which therefore has to run on each resize.
 */
#include "users/pickers/popup_title_band.h"

#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

namespace {
// Magenta stands for "no colour set", so a site that chooses exactly this colour gets its button
// text colour instead.
constexpr COLORREF kNotSet = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
}

COLORREF PopupTitleBandColour() {
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  return style.popupTitleColour == kNotSet ? style.buttonTextColour : style.popupTitleColour;
}

void DrawPopupTitleBand(CDC* dc, int width, const CString& title, CUFont* font) {
  if (dc == nullptr) return;
  CRect band(0, 0, width, kPopupTitleBandHeight);
  dc->FillSolidRect(&band, PopupTitleBandColour());
  // With no font given, the title is drawn in whatever font the DC holds. Otherwise the old one is
  // put back at the end, so the caller's DC does not keep this font selected.
  CFont* previous = font != nullptr ? dc->SelectObject(font) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));
  dc->DrawText(title, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (previous != nullptr) dc->SelectObject(previous);
}

CUFont* PopupPickerFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

BOOL CreatePopupPickerView(CUSkinView& view, CWnd* frame, const CString& title) {
  view.SetTitleText(title);
  view.SetTitleTextColour(kWhite);
  view.SetTitleBackColour(PopupTitleBandColour());
  view.SetTitleHeight(kPopupTitleBandHeight);
  view.SetTitleButtonsWanted(TRUE);
  view.SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  view.SetTitleButtonImages(CString(), CString(), CString(), CString("pop_btn_top_close.png"));
  CRect client;
  frame->GetClientRect(&client);
  client.DeflateRect(1, 1);
  return view.CreateView(client, frame, kWhite, 0, TRUE);
}

void CreatePopupPickerButtons(CWnd* parent, CUSkinButton& blue, const CString& blueText, UINT blueId,
                              CUSkinButton& grey, const CString& greyText, UINT greyId, int textSize) {
  const SiteStyleValues style = qv::SiteValues().Get(&SiteEditionValues::style);
  blue.Create(blueText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, blueId);
  blue.SetSkin(GetSkinImagePath("pop_btn_blue.png"), kWhite, style.buttonTextColour, textSize, TRUE);
  grey.Create(greyText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, greyId);
  grey.SetSkin(GetSkinImagePath("pop_btn_gray.png"), kWhite, style.buttonTextColour, textSize, TRUE);
}

void PlacePopupPickerButtons(CUSkinButton& blue, CUSkinButton& grey, int cx, int cy, int bottomGap) {
  const int blueWidth = blue.GetImageWidth(), blueHeight = blue.GetImageHeight();
  // The pair leaves five pixels around the middle: in a view 275 wide the middle is 137, so the
  // blue button ends at 135 and the grey one starts at 140.
  blue.MoveWindow(cx / 2 - 2 - blueWidth, cy - bottomGap - blueHeight, blueWidth, blueHeight);
  const int greyWidth = grey.GetImageWidth(), greyHeight = grey.GetImageHeight();
  grey.MoveWindow(cx / 2 + 3, cy - bottomGap - greyHeight, greyWidth, greyHeight);
}

void ClosePopupPickerFrame(CWnd& view) {
  // Posted, not sent, so that the button handler calling this finishes before the frame handles
  // the close.
  if (CWnd* frame = view.GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}
