#pragma once
// Whether an area of a picture is opaque to its last pixel: a copy over opaque pixels
// gives the same picture as a blend, and a window showing such a picture whole hides
// whatever is under it.
#include <QImage>
#include <QRect>

namespace qv {

// Read without detaching the picture; a picture without alpha is opaque, one of a
// format other than 32-bit ARGB is taken as not.
bool IsOpaque(const QImage& image, const QRect& area);

}  // namespace qv
