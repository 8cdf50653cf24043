#include "platform/rich/rich_text_format.h"

#include <QColor>
#include <atomic>

namespace qv::richtext {

void SetHidden(QTextCharFormat& format, bool hidden) {
  if (hidden == IsHidden(format)) return;
  if (hidden) {
    format.setProperty(kHiddenPointSize, format.fontPointSize());
    format.setProperty(kHidden, true);
    // A sliver of a font, squeezed and transparent: the characters stay in the
    // text but draw nothing and take no visible room.
    format.setFontPointSize(0.5);
    format.setFontStretch(1);
    format.setFontLetterSpacingType(QFont::PercentageSpacing);
    format.setFontLetterSpacing(0.01);
    format.setForeground(QColor(0, 0, 0, 0));
  } else {
    const double size = format.doubleProperty(kHiddenPointSize);
    format.clearProperty(kHidden);
    format.clearProperty(kHiddenPointSize);
    if (size > 0) format.setFontPointSize(size);
    else format.clearProperty(QTextFormat::FontPointSize);
    format.clearProperty(QTextFormat::FontStretch);
    format.clearProperty(QTextFormat::FontLetterSpacingType);
    format.clearProperty(QTextFormat::FontLetterSpacing);
    format.clearForeground();
  }
}

bool IsHidden(const QTextCharFormat& format) { return format.boolProperty(kHidden); }

double PointSizeOf(const QTextCharFormat& format) {
  if (IsHidden(format)) return format.doubleProperty(kHiddenPointSize);
  return format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0.0;
}

bool IsLink(const QTextCharFormat& format) {
  return (format.isAnchor() && !format.anchorHref().isEmpty()) || format.boolProperty(kLinkEffect);
}

QTextCharFormat PlainPart(const QTextCharFormat& format) {
  QTextCharFormat plain = format;
  if (format.isImageFormat()) {
    // Text next to a picture keeps the picture's character format, not its image.
    for (int property : {static_cast<int>(QTextFormat::ImageName), static_cast<int>(QTextFormat::ImageWidth),
                         static_cast<int>(QTextFormat::ImageHeight), static_cast<int>(QTextFormat::ObjectType)}) {
      plain.clearProperty(property);
    }
  }
  if (IsHidden(plain)) SetHidden(plain, false);
  for (int property : {static_cast<int>(kProtected), static_cast<int>(kFieldInstruction),
                       static_cast<int>(kFieldNumber), static_cast<int>(kLinkEffect),
                       static_cast<int>(kObjectId)}) {
    plain.clearProperty(property);
  }
  plain.setAnchor(false);
  plain.clearProperty(QTextFormat::AnchorHref);
  return plain;
}

int NextFieldNumber() {
  static std::atomic<int> next{0};
  return ++next;
}

QColor ColorOf(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
COLORREF ColorRefOf(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace qv::richtext
