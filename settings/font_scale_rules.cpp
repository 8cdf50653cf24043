/*
 * Converts between font scales and the sizes offered in lists, and between style flags, list
 * positions and the preview's text tag. In point mode scale 1 stands for size 9, otherwise for 16,
 * and the first generation's functions hand point mode over to the second's.
 */
#include "settings/font_scale_rules.h"

#include <cmath>

namespace {

FontSizeList Range(int from, int to, int startIndex) {
  FontSizeList list;
  for (int size = from; size <= to; ++size) list.sizes.push_back(size);
  // A range whose start lies above its end has no sizes, and -1 then says that nothing can be
  // selected.
  list.startIndex = list.sizes.empty() ? -1 : startIndex;
  return list;
}

int Truncated(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

// Point mode wins over base font mode. In the last range, index 8 is size 16, which is scale 1.
FontSizeList FirstGenerationSizes(bool pointMode, bool baseFontMode, int rangeMin, int rangeMax) {
  if (pointMode) return Range(6, 31, 8);
  if (baseFontMode) return Range(rangeMin, rangeMax, 0);
  return Range(8, 29, 8);
}

FontSizeList SecondGenerationSizes() { return Range(6, 31, 0); }

int FirstGenerationSizeOfScale(float scale, bool pointMode) {
  return pointMode ? SecondGenerationSizeOfScale(scale) : Truncated(static_cast<double>(scale) * 16.0);
}

// The small addition guards against truncation: a float just under 10/9 would otherwise give 9
// instead of 10.
int SecondGenerationSizeOfScale(float scale) { return Truncated(static_cast<double>(scale) * 9.0 + 0.000005); }

float FirstGenerationScaleOfSize(int size, bool pointMode) {
  return pointMode ? SecondGenerationScaleOfSize(size) : static_cast<float>(size) * 0.0625f;
}

float SecondGenerationScaleOfSize(int size) { return static_cast<float>(size / 9.0 + 0.000005); }

int BaseFontSizeOfFace(const CString& face) { return face == QStringLiteral(u"맑은 고딕") ? 10 : 8; }

float BaseFontScaleOfFace(const CString& face) { return face == QStringLiteral(u"맑은 고딕") ? 1.0f : 0.8f; }

CStringArray SecondGenerationFaces() {
  return {QStringLiteral(u"굴림"), QStringLiteral(u"돋움"), QStringLiteral(u"맑은 고딕")};
}

int FirstGenerationPreviewHeight(int size, bool pointMode) {
  return pointMode ? size : Truncated(size * 0.65);
}

CStringArray FontStyleNames() {
  return {QStringLiteral(u"보통"), QStringLiteral(u"기울임꼴"), QStringLiteral(u"굵게"), QStringLiteral(u"굵게 기울임꼴")};
}

int FontStyleIndex(int italic, int bold) {
  if (bold != 0 && italic != 0) return 3;
  if (bold != 0) return 2;
  if (italic != 0) return 1;
  return 0;
}

// The reverse of FontStyleIndex: 3 sets both flags, and an index outside 1 to 3 clears both.
void FontStyleFlags(int index, int* italic, int* bold) {
  *italic = (index == 1 || index == 3) ? 1 : 0;
  *bold = (index == 2 || index == 3) ? 1 : 0;
}

// The face is appended after formatting, so a percent sign in it stays literal. Scale 1, black,
// bold gives "1.000000&0&0&1&" and then the face.
CString FontPreviewTag(float scale, COLORREF colour, int italic, int bold, const CString& face) {
  return QString::asprintf("%f&%d&%d&%d&", static_cast<double>(scale), static_cast<int>(colour), italic, bold) + face;
}
