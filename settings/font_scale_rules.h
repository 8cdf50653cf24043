#pragma once
// The font chooser's numbers: the size lists of each generation and mode, the size a
// scale shows as and the scale a chosen size gives, the style names and the preview
// tag. In point mode sizes are points (scale = size / 9); in pixel mode the first
// generation's sizes are pixels (scale = size / 16).
#include <vector>

#include "platform/win_types.h"

struct FontSizeList {
  std::vector<int> sizes;
  int startIndex = 0;  // the entry selected before any value is set
};

// The first generation's list: 6-31 from 14 in point mode, 8-29 from 16 in pixel
// mode; in base-font mode in pixel mode the range given (from its first entry, empty
// when max < min).
FontSizeList FirstGenerationSizes(bool pointMode, bool baseFontMode, int rangeMin, int rangeMax);
// The second generation's list: 6-31 in both modes.
FontSizeList SecondGenerationSizes();

// The size a scale is shown as: trunc(scale x 9 + 0.000005) in point mode, and for the
// first generation in pixel mode trunc(scale x 16).
int FirstGenerationSizeOfScale(float scale, bool pointMode);
int SecondGenerationSizeOfScale(float scale);

// The scale of a chosen size: size / 9 + 0.000005 in point mode, size x 0.0625 in the
// first generation's pixel mode.
float FirstGenerationScaleOfSize(int size, bool pointMode);
// The second generation always turns a size back with the rule it shows sizes by
// (size / 9 + 0.000005), so a size read from a scale gives that scale again.
float SecondGenerationScaleOfSize(int size);

// The second generation's base-font mode: the face decides the size ("10" for 맑은
// 고딕, else "8") and the scale (1.0 or 0.8).
int BaseFontSizeOfFace(const CString& face);
float BaseFontScaleOfFace(const CString& face);

// The second generation's faces, in list order.
CStringArray SecondGenerationFaces();

// The preview height of a chosen size in the first generation: the size in point
// mode, trunc(size x 0.65) in pixel mode.
int FirstGenerationPreviewHeight(int size, bool pointMode);

// "보통", "기울임꼴", "굵게", "굵게 기울임꼴" and their flags.
CStringArray FontStyleNames();
int FontStyleIndex(int italic, int bold);
void FontStyleFlags(int index, int* italic, int* bold);

// "scale&colour&italic&bold&face" (scale "%f", colour decimal).
CString FontPreviewTag(float scale, COLORREF colour, int italic, int bold, const CString& face);
