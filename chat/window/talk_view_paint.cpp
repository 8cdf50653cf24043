// The chat view's own painting over the skinned base's title bar: the coloured
// header with the room picture, the title and the tool separators, the search-row
// line and the names of the members who have the room open (standard style), or the
// title line of the title bar and the bottom bands (SITE11 style).
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_view_layout.h"
#include "chat/window/talk_view_options.h"
#include "common/id_list.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/ufont.h"
#include "common/window_factory.h"
#include "platform/draw/draw_text.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/search_box.h"

namespace {

constexpr int kTextHeightCap = 25;
constexpr UINT kSite11TitleFlags = DT_VCENTER | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;  // 0x4C004

Gdiplus::Color Opaque(COLORREF c) { return Gdiplus::Color(GetRValue(c), GetGValue(c), GetBValue(c)); }
Gdiplus::Color WithAlpha(BYTE alpha, COLORREF c) {
  return Gdiplus::Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}

int WidthOf(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetWidth()) : 0; }
int HeightOf(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetHeight()) : 0; }

// The caption font the skinned base gives its views.
CUFont* CaptionFont() {
  return CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

SIZE TextExtent(CDC* dc, CUFont* font, const CString& text) {
  CFont* old = dc->SelectObject(static_cast<CFont*>(font));
  SIZE extent{};
  dc->GetTextExtentPoint32(text, static_cast<int>(text.size()), &extent);
  dc->SelectObject(old);
  return extent;
}

}  // namespace

void CTalkView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  DrawTitleBar(dc, graphics);
  CRect client;
  GetClientRect(&client);
  if (IsSite11Edition()) {
    arrangement_.PaintSite11(dc, graphics, client);
  } else {
    arrangement_.PaintStandard(dc, graphics, client);
  }
}

void TalkViewLayout::PaintStandard(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client) {
  const int width = client.Width();
  const int band = layout_.fullHeader ? 72 : 34;
  const int shift = looks_.PhotoShift();
  if (looks_.colours.title != 0) dc->FillSolidRect(0, 0, width, band, looks_.colours.title);
  if (looks_.colours.background != 0)
    dc->FillSolidRect(0, band, width, client.Height() - band, looks_.colours.background);

  if (layout_.fullHeader && shift == 0) {
    Gdiplus::Image* picture = looks_.roomPicture.get();
    if (IsLargeGroupRoomId(room_.id) && looks_.defaultPicture) picture = looks_.defaultPicture.get();
    if (picture != nullptr) graphics->DrawImage(picture, 10, 10, 50, 50);
  }
  if (looks_.topLineImage) graphics->DrawImage(looks_.topLineImage.get(), width - 70, 10, 9, 17);
  Gdiplus::Pen line(WithAlpha(0x32, looks_.colours.third), 1);
  graphics->DrawLine(&line, 0, 72, width, 72);

  // The title.
  CUFont* caption = CaptionFont();
  if (caption != nullptr && caption->GetGdiPlusFont() != nullptr) {
    const SIZE extent = TextExtent(dc, caption, room_.title.isEmpty() ? CString(" ") : room_.title);
    const int textHeight = std::min<int>(extent.cy, kTextHeightCap);
    CRect rect;
    if (layout_.fullHeader) {
      const int top = extent.cy < 21 ? 15 : 3;
      rect = CRect(70 - shift, top, 70 - shift + width - 200, top + textHeight);
    } else {
      rect = CRect(10, 17 - textHeight / 2, 10 + width - 200, 17 - textHeight / 2 + textHeight);
    }
    if (TalkViewSwitches().Get(&TalkViewOptions::gdiTitle)) {
      CFont* old = dc->SelectObject(static_cast<CFont*>(caption));
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(RGB(0x33, 0x33, 0x33));
      CRect drawn = rect;
      dc->DrawText(room_.title, &drawn, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      dc->SelectObject(old);
    } else {
      Gdiplus::StringFormat format;
      format.SetAlignment(Gdiplus::StringAlignmentNear);
      format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
      format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
      Gdiplus::SolidBrush text{Gdiplus::Color(0xFF333333)};
      graphics->DrawString(room_.title, -1, caption->GetGdiPlusFont(),
                           Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                                          static_cast<Gdiplus::REAL>(rect.Width()),
                                          static_cast<Gdiplus::REAL>(rect.Height())),
                           &format, &text);
    }
    layout_.titleTextRect = rect;
  }

  if (layout_.fullHeader && looks_.sectionLineImage) {
    const bool conferenceVariant3 =
        room_.conference && GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == 3;
    const int separators = tools_.SeparatorCount(conferenceVariant3, room_.mayInvite != FALSE,
                                                 room_.IsRoomWithOneself(), room_.readOnly != FALSE);
    for (int i = 0; i < separators; ++i) graphics->DrawImage(looks_.sectionLineImage.get(), 88 - shift + 30 * i, 40);
  }
  if (search_.barShown) graphics->DrawLine(&line, 0, 114, width, 114);

  if (!ready_.names.isEmpty() && looks_.titleFont != nullptr && looks_.titleFont->GetGdiPlusFont() != nullptr) {
    dc->FillSolidRect(0, 72, width, ready_.stripHeight + 28, RGB(255, 255, 255));
    graphics->DrawLine(&line, 0, ready_.stripHeight + 101, width, ready_.stripHeight + 101);
    Gdiplus::SolidBrush text{Gdiplus::Color(0xFF333333)};
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const int step = ready_.stripHeight / static_cast<int>(ready_.names.size());
    for (int i = 0; i < ready_.names.size(); ++i) {
      graphics->DrawString(ready_.names[i], -1, looks_.titleFont->GetGdiPlusFont(),
                           Gdiplus::PointF(10.0f, static_cast<Gdiplus::REAL>(92 + i * step)), &format, &text);
    }
    Gdiplus::Pen dark(Gdiplus::Color(0x32000000), 1);
    int bottom = ready_.stripHeight + 142;
    if (layout_.roomNameBarShown) bottom += (search_.barShown ? 116 : 73) + 115;
    if (!search_.barShown) bottom -= 43;
    graphics->DrawLine(&dark, 0, 72, width, 72);
    graphics->DrawLine(&dark, 0, bottom - 1, width, bottom - 1);
  }
}

void TalkViewLayout::PaintSite11(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client) {
  const int width = client.Width();
  const int bottom = client.bottom;
  const int logoWidth = WidthOf(looks_.site11LogoImage.get());
  const int logoHeight = HeightOf(looks_.site11LogoImage.get());
  const int bandHeight = HeightOf(looks_.site11TitleBackImage.get());
  CUFont* caption = CaptionFont();
  CFont* old = dc->SelectObject(static_cast<CFont*>(caption));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));

  int titleRight = logoWidth + 5 - 16;  // no title: the member text starts at logo + 5
  if (!room_.title.isEmpty()) {
    const SIZE extent = TextExtent(dc, caption, room_.title);
    const int h = std::min<int>(extent.cy, kTextHeightCap);
    CRect rect(logoWidth + 5, (logoHeight - h) / 2 + 1, logoWidth + extent.cx + 16, (logoHeight + h) / 2 + 1);
    if (width - logoWidth - 115 < extent.cx + 11) {
      rect.right = width - 110;
    } else if (looks_.site11TitleLineImage) {
      const int lh = HeightOf(looks_.site11TitleLineImage.get());
      graphics->DrawImage(looks_.site11TitleLineImage.get(), rect.right, (bandHeight - lh) / 2,
                          WidthOf(looks_.site11TitleLineImage.get()), lh);
    }
    CRect drawn = rect;
    dc->DrawText(room_.title, &drawn, kSite11TitleFlags);
    layout_.titleTextRect = rect;
    titleRight = rect.right;
  }
  const SIZE count = TextExtent(dc, caption, room_.countText);
  const int countHeight = std::min<int>(count.cy, kTextHeightCap);
  const int top = (bandHeight - countHeight) / 2;
  const int memberLeft = titleRight + 16;
  const int used = memberLeft - (logoWidth + 5);
  const int remaining = width - logoWidth - 112 - used;
  const SIZE members = TextExtent(dc, caption, room_.memberText);
  const int memberWidth = std::max(0, std::min<int>(members.cx, remaining - count.cx - 5));
  CRect memberRect(memberLeft, top, memberLeft + memberWidth, top + countHeight);
  CRect drawnMembers = memberRect;
  dc->DrawText(room_.memberText, &drawnMembers, kSite11TitleFlags);
  if (memberRect.Width() > 1) {
    CRect countRect(memberRect.right, top, memberRect.right + count.cx, top + countHeight);
    dc->DrawText(room_.countText, &countRect, kSite11TitleFlags);
  }
  dc->SelectObject(old);

  if (search_.barShown) {
    const COLORREF fill = room_.readOnly ? RGB(0xE7, 0xEB, 0xEE) : RGB(0xF5, 0xF5, 0xF5);
    const COLORREF edge = room_.readOnly ? RGB(0xE7, 0xEB, 0xEE) : RGB(0xF1, 0xF1, 0xF1);
    dc->FillSolidRect(0, bottom - 58, width, 58, fill);
    dc->FillSolidRect(0, bottom - 58, width, 1, edge);
    Gdiplus::Pen frame(Gdiplus::Color(0xFFDDDDDD), 1);
    graphics->DrawLine(&frame, width - 37, bottom - 44, width - 37, bottom - 15);
  }
  const int separator = room_.readOnly ? bottom - 72 : bottom - layout_.InputHeight();
  Gdiplus::Pen line(Gdiplus::Color(0xFFBDC7CD), 1);
  graphics->DrawLine(&line, 0, separator, width, separator);
  const int stripTop = ready_.names.isEmpty() ? 32 : ready_.stripHeight + 58;
  Gdiplus::Pen light(Opaque(RGB(0xEE, 0xEB, 0xE7)), 1);
  graphics->DrawLine(&light, 0, stripTop, width, stripTop);
}
