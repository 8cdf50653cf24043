// The phone dialogs' shared face: buttons, number edit and title.
#include "users/phone/phone_dialog_face.h"

#include "common/text_resources.h"
#include "common/ufont.h"
#include "common/user_folders.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_view.h"

void MakePhoneDialogButton(CUSkinButton& button, CUSkinView* parent, const char16_t* text, UINT id, int textSize) {
  button.Create(QString::fromUtf16(text), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  button.SetSkin(GetSkinImagePath("btn_fontsetting_4letter.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), textSize,
                 TRUE);
}

void MakePhoneDialogCloseButton(CUSkinButton& button, CUSkinView* parent, UINT id) {
  button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  button.SetSkin(GetSkinImagePath("btn_top_close.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  parent->SetToolTipText(&button, Text("ST_TOOLTIP_CLOSE", u"닫기"));
}

void MakePhoneNumberEdit(CUSkinEdit& edit, CUSkinView* parent, UINT id, int textSize, const CString& hint) {
  edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  edit.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                  GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), textSize, 0, FALSE,
                  hint, RGB(0x99, 0x99, 0x99), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  edit.AddStyle(ES_NUMBER);
}

void DrawPhoneDialogTitle(Gdiplus::Graphics* graphics, CUFont* font, const CString& title, int width) {
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush black{Gdiplus::Color(0xFF000000)};
  graphics->DrawString(title, -1, font->GetGdiPlusFont(),
                       Gdiplus::RectF(0, 0, static_cast<float>(width), kPhoneDialogTitleBand), &format, &black);
}
