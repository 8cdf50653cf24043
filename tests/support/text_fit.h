#pragma once
// The texts a window shows, each with the rectangle it has and the width it needs at
// the font it is drawn in (the GDI font or its GDI+ twin, as the caption mode says):
// skin labels, skin buttons, check boxes and radio buttons (whose mark and gap
// stand before the caption), and the texts a window draws itself and lists. A window's texts fit when each needs no more than its
// rectangle's width and no two visible texts overlap.
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/ufont.h"
#include "platform/draw/font_map.h"
#include "platform/draw/window_dc.h"
#include "platform/window/list_view.h"
#include "platform/window/wnd.h"
#include "ui/skin/drawn_texts.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_rules.h"
#include "ui/skin/sort_list_ctrl.h"

namespace qvtest {

struct ShownText {
  CString text;
  CRect rect;  // the control's, in the window's client coordinates
  CRect inked;  // where the text itself stands: its width and lines' height, centred upright
  int needed = 0;
  int room = 0;
  bool elides = false;  // drawn cut with "…" by design
  std::string Describe() const { return "\"" + text.toStdString() + "\""; }
};

// The widest line's extent in the font and the lines' height together, measured as
// the controls draw: with the GDI font in the DC caption mode, else with its GDI+ twin.
inline CSize TextExtent(CWnd* control, CUFont* font, const CString& text, bool gdi) {
  CClientDC dc(control);
  CSize extent(0, 0);
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    CSize size = font->GetTextExtent(&dc, line);
    if (!gdi && font->GetGdiPlusFont() != nullptr) {
      Gdiplus::Graphics graphics(&dc);
      Gdiplus::RectF bounds;
      graphics.MeasureString(line, -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
      size = CSize(static_cast<int>(std::ceil(bounds.Width)), static_cast<int>(std::ceil(bounds.Height)));
    }
    extent.cx = std::max(extent.cx, size.cx);
    extent.cy += size.cy;
  }
  return extent;
}
inline CSize TextExtent(CWnd* control, CUFont* font, const CString& text) {
  return TextExtent(control, font, text, ReadDcDrawCaptionMode());
}

// The texts a window draws itself, in the top window's coordinates.
inline void AddDrawnTexts(QWidget* top, QWidget* widget, std::vector<ShownText>* shown) {
  CWnd* control = CWnd::FromWidget(widget);
  const auto* drawing = dynamic_cast<const IDrawnTexts*>(control);
  if (drawing == nullptr) return;
  for (const DrawnText& drawn : drawing->DrawnTexts()) {
    if (drawn.font == nullptr || drawn.text.trimmed().isEmpty()) continue;
    ShownText text;
    text.text = drawn.text;
    text.elides = drawn.elides;
    const QPoint at = widget->mapTo(top, QPoint(drawn.rect.left, drawn.rect.top));
    text.rect = CRect(at.x(), at.y(), at.x() + drawn.rect.Width(), at.y() + drawn.rect.Height());
    const CSize extent = TextExtent(control, drawn.font, drawn.text, drawn.gdiText);
    text.needed = extent.cx;
    text.room = drawn.rect.Width();
    const int inkedHeight = std::min<int>(extent.cy, text.rect.Height());
    const int inkedTop = text.rect.top + (text.rect.Height() - inkedHeight) / 2;
    text.inked = CRect(text.rect.left, inkedTop, text.rect.left + std::min(text.needed, text.room), inkedTop + inkedHeight);
    shown->push_back(text);
  }
}

// A report list's column titles: each in its header cell, within the style's margins on
// both sides, in the header's font or, for the header that draws its titles itself, in
// that header's bold title font. A column of no width shows nothing.
inline void AddHeaderTexts(QWidget* top, QHeaderView* header, std::vector<ShownText>* shown) {
  if (header->model() == nullptr || !header->isVisibleTo(top)) return;
  const auto* ownTitles = dynamic_cast<const CHeaderCtrlEx*>(CWnd::FromWidget(header));
  QFont titleFont(qv::FaceOrDefault(QString()));
  titleFont.setPixelSize(CHeaderCtrlEx::kTitleHeight);
  titleFont.setBold(true);
  qv::FitSubstitutedWidth(&titleFont);
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int i = 0; i < header->count(); ++i) {
    if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
    ShownText text;
    bool ownTitle = false;
    if (ownTitles != nullptr) {
      const auto title = ownTitles->Titles().find(i);
      if (title != ownTitles->Titles().end()) {
        text.text = title->second;
        ownTitle = true;
      }
    }
    if (!ownTitle) text.text = header->model()->headerData(i, header->orientation()).toString();
    if (text.text.trimmed().isEmpty()) continue;
    const QFontMetrics metrics(ownTitle ? titleFont : header->font());
    const QPoint at = header->mapTo(top, QPoint(header->sectionViewportPosition(i), 0));
    text.rect = CRect(at.x(), at.y(), at.x() + header->sectionSize(i), at.y() + header->height());
    text.needed = metrics.horizontalAdvance(text.text);
    text.room = header->sectionSize(i) - (ownTitle ? 0 : 2 * margin);
    const int inkedHeight = std::min(metrics.height(), text.rect.Height());
    const int inkedTop = text.rect.top + (text.rect.Height() - inkedHeight) / 2;
    const int inkedLeft = text.rect.left + (ownTitle ? 0 : margin);
    text.inked = CRect(inkedLeft, inkedTop, inkedLeft + std::min(text.needed, text.room), inkedTop + inkedHeight);
    shown->push_back(text);
  }
}

inline std::vector<ShownText> ShownTexts(CWnd* window) {
  std::vector<ShownText> shown;
  QWidget* top = window->GetWidget();
  AddDrawnTexts(top, top, &shown);
  for (QWidget* widget : top->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(top) || widget->width() <= 0) continue;
    AddDrawnTexts(top, widget, &shown);
    if (auto* header = qobject_cast<QHeaderView*>(widget)) {
      AddHeaderTexts(top, header, &shown);
      continue;
    }
    CWnd* control = CWnd::FromWidget(widget);
    ShownText text;
    CUFont* font = nullptr;
    int margin = 0;
    if (auto* label = dynamic_cast<CUSkinLabel*>(control)) {
      text.text = label->GetText();
      font = label->TextFont();
    } else if (auto* button = dynamic_cast<CUSkinButton*>(control)) {
      text.text = button->GetText();
      font = button->CaptionFont();  // drawn across the button's whole width
    } else if (auto* check = dynamic_cast<CUSkinCheckBox*>(control)) {
      text.text = check->Caption();
      font = check->Font();
    }
    if (font == nullptr || text.text.trimmed().isEmpty()) continue;
    // A check box's mark and gap stand before its caption.
    if (auto* check = dynamic_cast<CUSkinCheckBox*>(control)) margin = check->MarkWidthWithGap();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    text.rect = CRect(at.x(), at.y(), at.x() + widget->width(), at.y() + widget->height());
    const CSize extent = TextExtent(control, font, text.text);
    text.needed = extent.cx;
    text.room = widget->width() - margin;
    const int inkedHeight = std::min<int>(extent.cy, text.rect.Height());
    const int inkedTop = text.rect.top + (text.rect.Height() - inkedHeight) / 2;
    const int inkedLeft = text.rect.left + margin;
    text.inked = CRect(inkedLeft, inkedTop, inkedLeft + std::min(text.needed, text.room), inkedTop + inkedHeight);
    shown.push_back(text);
  }
  return shown;
}

// What does not fit: a text cut (unless the caller names it among the texts that end
// in an ellipsis by design; a window's own "elides" mark is no leave by itself) and two
// texts over each other (where their letters stand, not their controls: the windows'
// rectangles for lines of text may overlap by the lines' leading), each named with
// the widths concerned.
inline std::vector<std::string> FitFaults(CWnd* window, const std::vector<CString>& elidedAllowed) {
  std::vector<std::string> faults;
  const std::vector<ShownText> shown = ShownTexts(window);
  auto allowed = [&](const CString& text) {
    for (const CString& a : elidedAllowed)
      if (text == a) return true;
    return false;
  };
  for (const ShownText& t : shown) {
    if (t.needed > t.room && !allowed(t.text))
      faults.push_back(t.Describe() + " needs " + std::to_string(t.needed) + " px, has " + std::to_string(t.room));
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      CRect both;
      if (both.IntersectRect(&shown[i].inked, &shown[j].inked))
        faults.push_back(shown[i].Describe() + " overlaps " + shown[j].Describe());
    }
  }
  return faults;
}

}  // namespace qvtest
