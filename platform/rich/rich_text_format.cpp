#include "platform/rich/rich_text_format.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <atomic>

namespace qv::richtext {

namespace {

constexpr double kSliverPointSize = 0.5;

// The average advance of one character of the format's face at the sliver size.
double SliverAdvance(const QTextCharFormat& format) {
  QFont sliver = format.font();
  sliver.setPointSizeF(kSliverPointSize);
  sliver.setStretch(1);
  return QFontMetricsF(sliver).averageCharWidth();
}

}  // namespace

void SetHidden(QTextCharFormat& format, bool hidden) {
  if (hidden == IsHidden(format)) return;
  if (hidden) {
    format.setProperty(kHiddenPointSize, format.fontPointSize());
    format.setProperty(kHidden, true);
    // A sliver of a font, transparent, each character's advance taken back by
    // a negative spacing: the characters stay in the text but draw nothing and
    // take no visible room. Percentage spacing and stretch do not shrink a
    // glyph below its hinted advance, so the spacing is absolute.
    format.setFontPointSize(kSliverPointSize);
    format.setFontStretch(1);
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(-SliverAdvance(format));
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
