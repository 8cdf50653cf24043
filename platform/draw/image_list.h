#pragma once
// CImageList: a row of equally sized images (the header's sort arrow, for example).
// Add cuts a picture into images of the list's size; pixels of the mask colour
// become transparent.
#include <QImage>
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
 public:
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  // Returns the index of the first image added, or -1.
  int Add(const QImage& picture, COLORREF maskColour);
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  QImage GetImage(int index) const;
  CSize GetImageSize() const { return CSize(cx_, cy_); }
  BOOL IsCreated() const { return created_; }

 private:
  int cx_ = 0, cy_ = 0;
  BOOL created_ = FALSE;
  std::vector<QImage> images_;
};
