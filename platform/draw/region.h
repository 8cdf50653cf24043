#pragma once
// CRgn: a region of whole pixels (QRegion underneath), for clipping and hit tests.
#include <QRegion>

#include "platform/geometry.h"
#include "platform/win_types.h"

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

class CRgn {
 public:
  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL CreateRectRgnIndirect(LPCRECT rect);
  BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
  BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
  // Combines a and b into this region; returns the region kind (NULLREGION...).
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  BOOL PtInRegion(int x, int y) const { return region_.contains(QPoint(x, y)); }
  int GetRgnBox(LPRECT rect) const;
  void OffsetRgn(int dx, int dy) { region_.translate(dx, dy); }
  BOOL DeleteObject() { region_ = QRegion(); valid_ = false; return TRUE; }
  bool IsValid() const { return valid_; }
  const QRegion& Region() const { return region_; }
  void SetRegion(const QRegion& region) { region_ = region; valid_ = true; }

 private:
  QRegion region_;
  bool valid_ = false;
};
