#include "ui/skin/font_face_combo.h"

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "platform/draw/window_dc.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_rules.h"

namespace {

bool StartsAboveZ(const CString& text) { return !text.isEmpty() && text.at(0).unicode() > u'Z'; }

}  // namespace

bool AcceptFontFace(const CString& face, bool site11Edition, const CString& baseFontList) {
  if (face.contains('@') || face.contains(QStringLiteral(u"확장")) ||
      face.contains(QStringLiteral(u"맑은 고딕 Semilight")))
    return false;
  if (site11Edition)
    return face == QStringLiteral(u"맑은 고딕") || face == QStringLiteral(u"돋움") || face == QStringLiteral(u"굴림");
  if (baseFontList.isEmpty()) return true;
  return baseFontList.split(QStringLiteral("||")).contains(face);
}

int FontFaceInsertIndex(const CStringArray& ordered, const CString& face) {
  const bool faceHigh = StartsAboveZ(face);
  for (int k = 0; k < static_cast<int>(ordered.size()); ++k) {
    const bool entryHigh = StartsAboveZ(ordered[k]);
    if (faceHigh && !entryHigh) return k;
    if (faceHigh == entryHigh && face.compare(ordered[k], Qt::CaseSensitive) < 0) return k;
  }
  return static_cast<int>(ordered.size());
}

CStringArray OrderFontFaces(const CStringArray& enumerated, bool site11Edition, const CString& baseFontList) {
  CStringArray ordered;
  for (const CString& face : enumerated) {
    // The platform may report a family more than once (styles, scripts): list it once.
    if (!AcceptFontFace(face, site11Edition, baseFontList) || ordered.contains(face)) continue;
    ordered.insert(FontFaceInsertIndex(ordered, face), face);
  }
  return ordered;
}

BEGIN_MESSAGE_MAP(CFontPreviewCombo, CComboBox)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CFontPreviewCombo::CFontPreviewCombo() : gdiText_(ReadDcDrawCaptionMode()) {}

CFontPreviewCombo::~CFontPreviewCombo() { DestroyWindow(); }

BOOL CFontPreviewCombo::CreateCombo(CWnd* parent, UINT id, const CString& normalImage, const CString& focusedImage,
                                    const CString& disabledImage) {
  normal_ = qv::LoadSkinImageFile(normalImage);
  focused_ = qv::LoadSkinImageFile(focusedImage);
  disabled_ = qv::LoadSkinImageFile(disabledImage);
  return Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 0, 0), parent, id);
}

int CFontPreviewCombo::OnCreate(LPCREATESTRUCT cs) {
  const int result = CComboBox::OnCreate(cs);
  font_ = GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                                     qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  SetFont(font_);
  return result;
}

void CFontPreviewCombo::FillFaces() { FillFaces(EnumerateFontFaces()); }

void CFontPreviewCombo::FillFaces(const CStringArray& enumerated) {
  ResetContent();
  faces_ = OrderFontFaces(enumerated, IsSite11Edition(),
                          ReadIniCached("BASE", "BASE_FONT", "Setting.ini", CString()));
  for (const CString& face : faces_) AddString(face);
  SetCurSel(0);
}

void CFontPreviewCombo::SetPreviewHeight(int height, BOOL refill) {
  if (height == previewHeight_) return;
  previewHeight_ = height;
  if (refill) FillFaces();
}

void CFontPreviewCombo::SelectFace(const CString& face) {
  for (int k = 0; k < GetCount(); ++k) {
    CString text;
    GetLBText(k, text);
    if (text == face) SetCurSel(k);
  }
}

void CFontPreviewCombo::OnSetFocus(CWnd* previous) {
  CComboBox::OnSetFocus(previous);
  isFocused_ = true;
  Invalidate(TRUE);
}

void CFontPreviewCombo::OnKillFocus(CWnd* next) {
  CComboBox::OnKillFocus(next);
  isFocused_ = false;
  Invalidate(TRUE);
}

void CFontPreviewCombo::OnDestroy() {
  CComboBox::OnDestroy();
  normal_.reset();
  focused_.reset();
  disabled_.reset();
}

Gdiplus::Image* CFontPreviewCombo::CurrentImage() const {
  if (!IsWindowEnabled()) return disabled_.get();
  return isFocused_ ? focused_.get() : normal_.get();
}

void CFontPreviewCombo::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics graphics(&dc);
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255));
  graphics.FillRectangle(&white, client.left, client.top, client.Width(), client.Height());
  if (Gdiplus::Image* image = CurrentImage(); image != nullptr && image->GetWidth() > 0) {
    const int third = static_cast<int>(image->GetWidth()) / 3;
    const int height = static_cast<int>(image->GetHeight());
    const int w = client.Width(), h = client.Height();
    graphics.DrawImage(image, Gdiplus::Rect(0, 0, third, h), 0, 0, third, height, Gdiplus::UnitPixel);
    graphics.DrawImage(image, Gdiplus::Rect(third, 0, w - 2 * third, h), third, 0, third, height, Gdiplus::UnitPixel);
    graphics.DrawImage(image, Gdiplus::Rect(w - third, 0, third, h), 2 * third, 0, third, height, Gdiplus::UnitPixel);
  }
  const int selected = GetCurSel();
  if (selected < 0 || font_ == nullptr) return;
  CString text;
  GetLBText(selected, text);
  if (gdiText_) {
    CFont* previous = dc.SelectObject(font_);
    const CSize extent = dc.GetTextExtent(text);
    const int top = (client.Height() - extent.cy + 1) >> 1;
    CRect box(10, top, client.Width() * 2 / 3 + 10, top + 15);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(text, &box, 0);
    dc.SelectObject(previous);
    return;
  }
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  Gdiplus::SolidBrush black(Gdiplus::Color(0, 0, 0));
  const Gdiplus::RectF layout(10.0f, static_cast<float>(((client.Height() - 15) >> 1) - 1),
                              static_cast<float>(client.Width() * 2 / 3), 15.0f);
  graphics.DrawString(text, -1, font_->GetGdiPlusFont(), layout, &format, &black);
}
