#pragma once
// The rectangle forms of the GDI+-like drawing interface: position and size
// (x, y, width, height), unlike RECT's edges. Plain values, nothing normalised.

struct GdipRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const GdipRect&) const = default;
};

struct GdipRectF {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  bool operator==(const GdipRectF&) const = default;
};
