#pragma once
// The rectangle forms of the GDI+-like drawing interface: position and size
// (x, y, width, height), unlike RECT's edges. Plain values, nothing normalised.

template <class Number>
struct GdipRectOf {
  Number X = 0;
  Number Y = 0;
  Number Width = 0;
  Number Height = 0;
  bool operator==(const GdipRectOf&) const = default;
};

using GdipRect = GdipRectOf<int>;
using GdipRectF = GdipRectOf<float>;
