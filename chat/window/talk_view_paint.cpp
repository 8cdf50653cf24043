// The chat view's own painting over the skinned base's title bar: the coloured
// header with the room picture, the title and the tool separators, the search-row
// line and the names of the members who have the room open (standard style), or the
// title line of the title bar and the bottom bands (SITE11 style).
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_view.h"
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
    PaintSite11(dc, graphics, client);
  } else {
    PaintStandard(dc, graphics, client);
  }
}

// How many separators the tool row shows between its buttons.
int CTalkView::SeparatorCount() const {
  const bool conferenceVariant3 =
      conference_ && GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == 3;
  int k = conferenceVariant3 ? 1 : 2;
  if (!mayInvite_) --k;
  if (FolderButtonWanted()) ++k;
  if (!AddMemberHiddenByMembers()) ++k;
  if (readOnly_) --k;
  for (const CUSkinButton* button : {&folderButton_, &printButton_, &exportButton_})
    if (button->m_hWnd == 0) --k;
  return k;
}

void CTalkView::PaintStandard(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client) {
  const int width = client.Width();
  const int band = fullHeader_ ? 72 : 34;
  const int shift = PhotoShift();
  if (colours_.title != 0) dc->FillSolidRect(0, 0, width, band, colours_.title);
  if (colours_.background != 0) dc->FillSolidRect(0, band, width, client.Height() - band, colours_.background);

  if (fullHeader_ && shift == 0) {
    Gdiplus::Image* picture = roomPicture_.get();
    if (IsLargeGroupRoomId(roomId_) && defaultPicture_) picture = defaultPicture_.get();
    if (picture != nullptr) graphics->DrawImage(picture, 10, 10, 50, 50);
  }
  if (topLineImage_) graphics->DrawImage(topLineImage_.get(), width - 70, 10, 9, 17);
  Gdiplus::Pen line(WithAlpha(0x32, colours_.third), 1);
  graphics->DrawLine(&line, 0, 72, width, 72);

  // The title.
  CUFont* caption = CaptionFont();
  if (caption != nullptr && caption->GetGdiPlusFont() != nullptr) {
    const SIZE extent = TextExtent(dc, caption, roomTitle_.isEmpty() ? CString(" ") : roomTitle_);
    const int textHeight = std::min<int>(extent.cy, kTextHeightCap);
    CRect rect;
    if (fullHeader_) {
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
      dc->DrawText(roomTitle_, &drawn, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
      dc->SelectObject(old);
    } else {
      Gdiplus::StringFormat format;
      format.SetAlignment(Gdiplus::StringAlignmentNear);
      format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
      format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
      Gdiplus::SolidBrush text{Gdiplus::Color(0xFF333333)};
      graphics->DrawString(roomTitle_, -1, caption->GetGdiPlusFont(),
                           Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                                          static_cast<Gdiplus::REAL>(rect.Width()),
                                          static_cast<Gdiplus::REAL>(rect.Height())),
                           &format, &text);
    }
    titleTextRect_ = rect;
  }

  if (fullHeader_ && sectionLineImage_) {
    const int separators = SeparatorCount();
    for (int i = 0; i < separators; ++i) graphics->DrawImage(sectionLineImage_.get(), 88 - shift + 30 * i, 40);
  }
  if (searchBarShown_) graphics->DrawLine(&line, 0, 114, width, 114);

  if (!readyNames_.isEmpty() && titleFont_ != nullptr && titleFont_->GetGdiPlusFont() != nullptr) {
    dc->FillSolidRect(0, 72, width, readyStripHeight_ + 28, RGB(255, 255, 255));
    graphics->DrawLine(&line, 0, readyStripHeight_ + 101, width, readyStripHeight_ + 101);
    Gdiplus::SolidBrush text{Gdiplus::Color(0xFF333333)};
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const int step = readyStripHeight_ / static_cast<int>(readyNames_.size());
    for (int i = 0; i < readyNames_.size(); ++i) {
      graphics->DrawString(readyNames_[i], -1, titleFont_->GetGdiPlusFont(),
                           Gdiplus::PointF(10.0f, static_cast<Gdiplus::REAL>(92 + i * step)), &format, &text);
    }
    Gdiplus::Pen dark(Gdiplus::Color(0x32000000), 1);
    int bottom = readyStripHeight_ + 142;
    if (roomNameBarShown_) bottom += (searchBarShown_ ? 116 : 73) + 115;
    if (!searchBarShown_) bottom -= 43;
    graphics->DrawLine(&dark, 0, 72, width, 72);
    graphics->DrawLine(&dark, 0, bottom - 1, width, bottom - 1);
  }
}

void CTalkView::PaintSite11(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client) {
  const int width = client.Width();
  const int bottom = client.bottom;
  const int logoWidth = WidthOf(site11LogoImage_.get());
  const int logoHeight = HeightOf(site11LogoImage_.get());
  const int bandHeight = HeightOf(site11TitleBackImage_.get());
  CUFont* caption = CaptionFont();
  CFont* old = dc->SelectObject(static_cast<CFont*>(caption));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(255, 255, 255));

  int titleRight = logoWidth + 5 - 16;  // no title: the member text starts at logo + 5
  if (!roomTitle_.isEmpty()) {
    const SIZE extent = TextExtent(dc, caption, roomTitle_);
    const int h = std::min<int>(extent.cy, kTextHeightCap);
    CRect rect(logoWidth + 5, (logoHeight - h) / 2 + 1, logoWidth + extent.cx + 16, (logoHeight + h) / 2 + 1);
    if (width - logoWidth - 115 < extent.cx + 11) {
      rect.right = width - 110;
    } else if (site11TitleLineImage_) {
      const int lh = HeightOf(site11TitleLineImage_.get());
      graphics->DrawImage(site11TitleLineImage_.get(), rect.right, (bandHeight - lh) / 2,
                          WidthOf(site11TitleLineImage_.get()), lh);
    }
    CRect drawn = rect;
    dc->DrawText(roomTitle_, &drawn, kSite11TitleFlags);
    titleTextRect_ = rect;
    titleRight = rect.right;
  }
  const SIZE count = TextExtent(dc, caption, countText_);
  const int countHeight = std::min<int>(count.cy, kTextHeightCap);
  const int top = (bandHeight - countHeight) / 2;
  const int memberLeft = titleRight + 16;
  const int used = memberLeft - (logoWidth + 5);
  const int remaining = width - logoWidth - 112 - used;
  const SIZE members = TextExtent(dc, caption, memberText_);
  const int memberWidth = std::max(0, std::min<int>(members.cx, remaining - count.cx - 5));
  CRect memberRect(memberLeft, top, memberLeft + memberWidth, top + countHeight);
  CRect drawnMembers = memberRect;
  dc->DrawText(memberText_, &drawnMembers, kSite11TitleFlags);
  if (memberRect.Width() > 1) {
    CRect countRect(memberRect.right, top, memberRect.right + count.cx, top + countHeight);
    dc->DrawText(countText_, &countRect, kSite11TitleFlags);
  }
  dc->SelectObject(old);

  if (searchBarShown_) {
    const COLORREF fill = readOnly_ ? RGB(0xE7, 0xEB, 0xEE) : RGB(0xF5, 0xF5, 0xF5);
    const COLORREF edge = readOnly_ ? RGB(0xE7, 0xEB, 0xEE) : RGB(0xF1, 0xF1, 0xF1);
    dc->FillSolidRect(0, bottom - 58, width, 58, fill);
    dc->FillSolidRect(0, bottom - 58, width, 1, edge);
    Gdiplus::Pen frame(Gdiplus::Color(0xFFDDDDDD), 1);
    graphics->DrawLine(&frame, width - 37, bottom - 44, width - 37, bottom - 15);
  }
  const int separator = readOnly_ ? bottom - 72 : bottom - InputHeight();
  Gdiplus::Pen line(Gdiplus::Color(0xFFBDC7CD), 1);
  graphics->DrawLine(&line, 0, separator, width, separator);
  const int stripTop = readyNames_.isEmpty() ? 32 : readyStripHeight_ + 58;
  Gdiplus::Pen light(Opaque(RGB(0xEE, 0xEB, 0xE7)), 1);
  graphics->DrawLine(&light, 0, stripTop, width, stripTop);
}
