/*
 * Collects the shared drawing helpers: filled boxes with chosen edges in GDI and GDI+, shadowed,
 * wrapped and letter-spaced text, text mixed with pictures, and a menu search. The text calls that
 * take a GDI+ graphics object but draw with GDI go through CGdiTextScope, which sets up the DC and
 * restores it on leaving. DrawStringWithGdi in notice mode also keeps its last wrapped text in a
 * static string, and the next notice reads it for its own layout. The result of such a call thus
 * depends on the one before it, until ResetLastNoticeText clears the string.
 */
#include "ui/skin/draw_routines.h"

#include <algorithm>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "ui/skin/skin_image.h"

namespace {

// Holds the last notice as it was wrapped. It is one string for the whole process and has no lock
// around it.
CString& LastNotice() {
  static CString text;
  return text;
}

// The GDI side of a GDI+ text call: text colour, font and transparent background
// on the graphics' DC, restored when done.
class CGdiTextScope {
 public:
  // Without a graphics object or a DC the scope stays inert, and the destructor then restores
  // nothing. Users have to test dc() before drawing.
  CGdiTextScope(Gdiplus::Graphics* graphics, CUFont* font, const Gdiplus::SolidBrush* brush)
      : dc_(graphics ? graphics->GetHDC() : nullptr) {
    if (!dc_) return;
    Gdiplus::Color colour;
    if (brush) brush->GetColor(&colour);
    old_colour_ = dc_->SetTextColor(colour.ToCOLORREF());
    // With no font given, the DC keeps its current one. old_font_ then stays null, which tells the
    // destructor to leave the font alone.
    old_font_ = font ? dc_->SelectObject(font) : nullptr;
    old_mode_ = dc_->SetBkMode(TRANSPARENT);
  }
  ~CGdiTextScope() {
    if (!dc_) return;
    if (old_font_) dc_->SelectObject(old_font_);
    dc_->SetTextColor(old_colour_);
    dc_->SetBkMode(old_mode_);
  }
  CDC* dc() const { return dc_; }

 private:
  CDC* dc_;
  COLORREF old_colour_ = 0;
  CFont* old_font_ = nullptr;
  int old_mode_ = OPAQUE;
};

UINT HorizontalFlags(const Gdiplus::StringFormat* format) {
  if (!format) return 0;
  switch (format->GetAlignment()) {
    case Gdiplus::StringAlignmentCenter: return DT_CENTER;
    case Gdiplus::StringAlignmentFar: return DT_RIGHT;
    // Near alignment needs no flag, because DT_LEFT is 0.
    default: return 0;
  }
}

UINT TrimmingFlags(const Gdiplus::StringFormat* format) {
  return format && format->GetTrimming() == Gdiplus::StringTrimmingEllipsisCharacter ? DT_END_ELLIPSIS : 0;
}

int TextWidth(CDC* dc, const CString& text) {
  SIZE size{};
  dc->GetTextExtentPoint32(text, static_cast<int>(text.size()), &size);
  return size.cx;
}

// Breaks the text into lines no wider than the available width (plus extra counted
// on every measure); line feeds end lines. A character wider than the whole width
// still gets a line of its own, never an empty one before it.
CString WrapText(CDC* dc, const CString& text, int available, int extra) {
  CString result;
  CString line;
  for (const QChar ch : text) {
    if (ch == '\n') {
      result += line + '\n';
      line.clear();
      continue;
    }
    const CString longer = line + ch;
    // A line that fits exactly is kept, and breaks fall between characters, not words. With
    // characters 20 wide, a width of 50 and no extra, "abcd" becomes "ab" and "cd"; an extra of 20
    // puts each character on its own line.
    if (!line.isEmpty() && available < TextWidth(dc, longer) + extra) {
      result += line + '\n';
      line = ch;
    } else {
      line = longer;
    }
  }
  return result + line;
}

// The call notice: whether the user's photo is shown, and the width its text gets.
struct NoticeLayout {
  bool photoShown = false;
  bool photoHidden = false;  // the edition lays out as if there were no photo
  int available = 0;
};

NoticeLayout MeasureNotice() {
  const SitePhoneSwitches phone = qv::SiteValues().Get(&SiteEditionValues::phone);
  NoticeLayout layout;
  layout.photoShown = phone.forceUserPhoto || ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") != "Y";
  layout.photoHidden = phone.hidePhoto;
  const int gap = layout.photoShown && !phone.dropPhotoGap ? 5 : 0;
  // A configured width of 300 with the photo gap leaves 300 - 5 - 15 = 280. A missing or
  // non-numeric entry reads as 0 and ends up at -20 or -15, which selects the built-in width
  // below.
  layout.available = ReadConfigTable("CALL_NOTICE_WIDTH").trimmed().toInt() - gap - 15;
  if (layout.available <= 0) layout.available = (phone.smallCallNotice ? 250 : 280) - gap - 15;
  return layout;
}

}  // namespace

// Returns the bottom in every case, even when nothing could be drawn, so that a caller can use it
// as the top of the next box.
int FillRectWithEdges(CDC* dc, int left, int top, int right, int bottom, CBrush* brush, int edges, CPen* pen) {
  if (!dc) return bottom;
  const CRect rect(left, top, right, bottom);
  if (edges == 0 || !pen) {
    if (brush) dc->FillRect(&rect, brush);
    return bottom;
  }
  if (edges == EDGE_ALL) {
    // Rectangle fills and outlines in one call. With no brush given, the inside is filled with
    // whatever brush the DC holds at that moment.
    CBrush* oldBrush = brush ? dc->SelectObject(brush) : nullptr;
    CPen* oldPen = dc->SelectObject(pen);
    dc->Rectangle(left, top, right, bottom);
    dc->SelectObject(oldPen);
    if (oldBrush) dc->SelectObject(oldBrush);
    return bottom;
  }
  CPen* oldPen = dc->SelectObject(pen);
  // The fill comes before the lines, or it would paint over them.
  if (brush) dc->FillRect(&rect, brush);
  auto line = [dc](int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  };
  if (edges & EDGE_TOP) line(left, top, right, top);
  // The right and bottom coordinates lie just outside the box, and LineTo leaves out its end
  // point. For a box from 0,0 to 10,5 the bottom line lies at y = 4 and covers x = 0 to 9.
  if (edges & EDGE_BOTTOM) line(left, bottom - 1, right, bottom - 1);
  if (edges & EDGE_LEFT) line(left, top, left, bottom);
  if (edges & EDGE_RIGHT) line(right - 1, top, right - 1, bottom);
  dc->SelectObject(oldPen);
  return bottom;
}

int FillRectWithEdgesPlus(Gdiplus::Graphics* graphics, int x, int y, int width, int height,
                          const Gdiplus::Brush* brush, int edges, const Gdiplus::Pen* pen) {
  if (!graphics) return y + height;
  // The fill does not depend on the pen or the edges, so a box without a border is complete after
  // this line.
  if (brush) graphics->FillRectangle(brush, x, y, width, height);
  if (edges == 0 || !pen) return y + height;
  if (edges == EDGE_ALL) {
    // GDI+ draws the far edges at x + width and y + height, so 1 is taken off each to keep the
    // outline inside the filled area.
    graphics->DrawRectangle(pen, x, y, width - 1, height - 1);
    return y + height;
  }
  // GDI+ lines include their end point, so they run to the last pixel inside the box: x = 0 and a
  // width of 10 give 9.
  const int r = x + width - 1;
  const int b = y + height - 1;
  if (edges & EDGE_TOP) graphics->DrawLine(pen, x, y, r, y);
  if (edges & EDGE_BOTTOM) graphics->DrawLine(pen, x, b, r, b);
  if (edges & EDGE_LEFT) graphics->DrawLine(pen, x, y, x, b);
  if (edges & EDGE_RIGHT) graphics->DrawLine(pen, r, y, r, b);
  return y + height;
}

int FillRectWithEdgesPlusLTRB(Gdiplus::Graphics* graphics, int left, int top, int right, int bottom,
                              const Gdiplus::Brush* brush, int edges, const Gdiplus::Pen* pen) {
  return FillRectWithEdgesPlus(graphics, left, top, right - left, bottom - top, brush, edges, pen);
}

void DrawShadowedString(Gdiplus::Graphics* graphics, const CString& text, const Gdiplus::Font* font,
                        const Gdiplus::PointF& origin, const Gdiplus::StringFormat* format,
                        const Gdiplus::Brush* brush) {
  if (!graphics) return;
  const Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
  // The white copy, one pixel right and down, has to be drawn first so that the real text lies on
  // top of it.
  graphics->DrawString(text, -1, font, Gdiplus::PointF(origin.X + 1, origin.Y + 1), format, &white);
  graphics->DrawString(text, -1, font, origin, format, brush);
}

void DrawShadowedStringInRect(Gdiplus::Graphics* graphics, const CString& text, const Gdiplus::Font* font,
                              const Gdiplus::RectF& layout, const Gdiplus::StringFormat* format,
                              const Gdiplus::Brush* brush) {
  if (!graphics) return;
  const Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
  // The shadow's rectangle is moved but keeps its size, so both copies wrap at the same places.
  Gdiplus::RectF shadow = layout;
  shadow.X += 1;
  shadow.Y += 1;
  graphics->DrawString(text, -1, font, shadow, format, &white);
  graphics->DrawString(text, -1, font, layout, format, brush);
}

// Measures the text, wraps it itself, places the block by the format's line alignment and then
// draws it with GDI. The singleLine pointer is only tested for null and never read through.
void DrawStringWithGdi(Gdiplus::Graphics* graphics, const CString& text, CUFont* font, const Gdiplus::RectF& layout,
                       const Gdiplus::StringFormat* format, const Gdiplus::SolidBrush* brush, const void* singleLine,
                       bool verticalCentre, bool noticeMode) {
  CGdiTextScope scope(graphics, font, brush);
  CDC* dc = scope.dc();
  if (!dc) return;
  UINT flags = DT_NOPREFIX | HorizontalFlags(format) | TrimmingFlags(format);
  if (singleLine) flags |= DT_SINGLELINE;
  if (verticalCentre) flags |= DT_VCENTER;

  CRect rect(static_cast<int>(layout.X), static_cast<int>(layout.Y),
             static_cast<int>(layout.X) + static_cast<int>(layout.Width),
             static_cast<int>(layout.Y) + static_cast<int>(layout.Height));
  SIZE whole{};
  dc->GetTextExtentPoint32(text, static_cast<int>(text.size()), &whole);
  const int lineHeight = whole.cy;

  // A box with room for less than two lines skips the wrapping: at a line height of 16, a height
  // of 31 draws one line and 32 goes on to wrap. Notices always take the long way.
  if (!noticeMode && rect.Height() < 2 * lineHeight) {
    dc->DrawText(text, &rect, flags | DT_SINGLELINE);
    return;
  }

  int available = rect.Width();
  int extra = 0;
  if (noticeMode) {
    const NoticeLayout notice = MeasureNotice();
    // A notice ignores the width of its rectangle and wraps to the configured one.
    available = notice.available;
    const bool photoDrawn = notice.photoShown && !notice.photoHidden;
    if (!photoDrawn) {
      rect.bottom += 11;
      // This looks at the previous notice, since the current text has not been wrapped yet. The
      // stored string must therefore not be replaced before this point.
      if (LastNotice().contains('\n')) rect.top += 10;
      // The extra counts on every measured line, so an available width of 260 holds text of up to
      // 180.
      extra = 80;
    }
  }

  CString wrapped = WrapText(dc, text, available, extra);
  // With singleLine set, the block is placed as one line, even if the wrapping put line feeds into
  // it.
  const int lines = singleLine ? 1 : static_cast<int>(wrapped.count('\n')) + 1;
  const Gdiplus::StringAlignment lineAlignment = format ? format->GetLineAlignment() : Gdiplus::StringAlignmentNear;
  if (lineAlignment == Gdiplus::StringAlignmentFar) {
    // Puts the last line on the bottom edge: with a bottom of 100 and three lines of 16, the text
    // starts at 52. A block taller than the box starts above it.
    rect.top = rect.bottom - lines * lineHeight;
  } else if (lineAlignment == Gdiplus::StringAlignmentCenter) {
    // Centres the whole block: in a box from 0 to 100, three lines of 16 start at 50 - 24 = 26.
    rect.top = rect.top + (rect.bottom - rect.top) / 2 - lines * lineHeight / 2;
    // The nine-character marker is removed only under centre alignment and only after wrapping, so
    // its width has already counted in the first line. Text that carried it starts no higher than
    // y = 45.
    if (wrapped.startsWith("[CONTENT]")) {
      wrapped.remove(0, 9);
      rect.top = std::max(rect.top, 45);
    }
  }
  dc->DrawText(wrapped, &rect, flags);
  // Stored without the marker and with its line feeds, which the next notice looks for.
  if (noticeMode) LastNotice() = wrapped;
}

void DrawStringWithGdiInRect(Gdiplus::Graphics* graphics, const CString& text, CUFont* font, const CRect& layout,
                             const Gdiplus::StringFormat* format, const Gdiplus::SolidBrush* brush,
                             const void* singleLine, bool verticalCentre, bool noticeMode) {
  const Gdiplus::RectF rect(static_cast<float>(layout.left), static_cast<float>(layout.top),
                            static_cast<float>(layout.Width()), static_cast<float>(layout.Height()));
  DrawStringWithGdi(graphics, text, font, rect, format, brush, singleLine, verticalCentre, noticeMode);
}

CString LastNoticeText() { return LastNotice(); }
// After this, the next notice is laid out as if none had come before it.
void ResetLastNoticeText() { LastNotice().clear(); }

// Draws the pieces from left to right, with x moving on by the width of each picture or text.
// Nothing here stops the row at the right edge of the rectangle.
void DrawTextWithImages(Gdiplus::Graphics* graphics, const CStringArray& pieces, CUFont* font, const CRect& rect,
                        const Gdiplus::StringFormat* format, const Gdiplus::SolidBrush* brush, bool singleLine) {
  CGdiTextScope scope(graphics, font, brush);
  CDC* dc = scope.dc();
  if (!dc) return;
  UINT flags = DT_NOPREFIX | DT_SINGLELINE | HorizontalFlags(format) | TrimmingFlags(format);
  if (format && format->GetLineAlignment() == Gdiplus::StringAlignmentCenter) flags |= DT_VCENTER;
  if (format && format->GetLineAlignment() == Gdiplus::StringAlignmentFar) flags |= DT_BOTTOM;
  if (singleLine) flags |= DT_SINGLELINE;

  const CString prefix = kPictureTagPrefix;
  int x = rect.left;
  for (const CString& piece : pieces) {
    if (piece.startsWith(prefix)) {
      // The picture's name runs from the prefix to the next '!', or to the end of the piece when
      // there is none. The piece counts as a picture as a whole, so text after the '!' is not
      // drawn.
      const int end = piece.indexOf('!', prefix.size());
      const CString name = piece.mid(prefix.size(), end < 0 ? -1 : end - prefix.size());
      auto image = qv::LoadSkinImageFile(ResolveSkinImagePath(name));
      const int width = static_cast<int>(image->GetWidth());
      const int height = static_cast<int>(image->GetHeight());
      // Centres the picture vertically: a top of 10, a height of 30 and a picture 20 high give 10
      // + 15 - 10 = 15.
      const float y = static_cast<float>(rect.top) + static_cast<float>(rect.Height()) * 0.5f -
                      static_cast<float>(height) * 0.5f;
      graphics->DrawImage(image.get(), Gdiplus::RectF(static_cast<float>(x), y, static_cast<float>(width),
                                                      static_cast<float>(height)),
                          0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), Gdiplus::UnitPixel);
      dc->SyncPainter();
      x += width;
      continue;
    }
    SIZE size{};
    dc->GetTextExtentPoint32(piece, static_cast<int>(piece.size()), &size);
    // The rectangle is exactly as wide as the measured piece, so the horizontal flags act within
    // the piece and not across the whole row.
    CRect pieceRect(x, rect.top, x + size.cx, rect.bottom);
    CString text = piece;
    if (pieceRect.Height() >= 2 * size.cy) text = WrapText(dc, piece, pieceRect.Width(), 0);
    dc->DrawText(text, &pieceRect, flags);
    x += size.cx;
  }
}

// Draws with extra space between characters. When centring with a positive spacing, it narrows the
// caller's rectangle to the text, so the caller sees the changed left and right afterwards.
void DrawTextSpaced(CDC* dc, const CString& text, CRect& rect, UINT format, int spacing) {
  if (!dc) return;
  if ((format & DT_CENTER) && spacing > 0) {
    // Measured before the spacing is set on the DC, which would otherwise count it twice. Four
    // characters 40 wide with a spacing of 2 make 46, so a box from 0 to 100 becomes 27 to 73.
    const int total = spacing * (static_cast<int>(text.size()) - 1) + TextWidth(dc, text);
    rect.left = rect.left + (rect.right - rect.left - total) / 2;
    rect.right = rect.left + total;
  }
  const int old = dc->SetTextCharacterExtra(spacing);
  dc->DrawText(text, &rect, format);
  // The spacing is a lasting DC setting and would affect later text if it were not put back.
  dc->SetTextCharacterExtra(old);
}

// Returns the position of the first item that contains the text, searching from the top or the
// bottom, or -1. In a menu of 5 items the search from the bottom starts at position 4.
int FindMenuItemByText(CMenu* menu, const CString& text, bool fromTop) {
  if (!menu) return -1;
  const int count = menu->GetMenuItemCount();
  for (int step = 0; step < count; ++step) {
    const int position = fromTop ? step : count - 1 - step;
    // Only the first 49 characters of an item are compared, so a match further along is not found.
    // Items without text, such as separators, are skipped.
    const CString item = menu->GetMenuString(static_cast<UINT>(position), MF_BYPOSITION).left(49);
    if (!item.isEmpty() && item.contains(text)) return position;
  }
  return -1;
}

CString ResolveSkinImagePath(const CString& name) { return GetSkinImagePath(name); }
