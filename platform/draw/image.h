#pragma once
// Raster images: loading PNG, JPEG, BMP and GIF from files or bytes (all frames of
// an animated GIF with their delays), the EXIF orientation of photos, and the
// scale, crop, rotate, flip and save operations the client performs.
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <memory>
#include <vector>

namespace qv {

struct ImageFrames {
  std::vector<QImage> frames;   // premultiplied ARGB, every frame composed at full size
  std::vector<int> delaysMs;    // one per frame; 0 for still images
  int loopCount = 0;            // as the file says: -1 forever, 0 once...
  int orientation = 1;          // EXIF orientation 1..8, read by the same reader
};

// A reader of the file, by the format its name says where its content agrees.
std::unique_ptr<QImageReader> OpenImageReader(const QString& path);

// The file's first picture in the pixel format Qt reads it in, as QImage(path) gives it,
// without asking every image plug-in first; a null image when unreadable.
QImage ReadImageFile(const QString& path);

// False (frames empty) when the data is not a readable image.
bool LoadFrames(const QString& path, ImageFrames* out);
bool LoadFramesFromBytes(const QByteArray& bytes, ImageFrames* out);
// The first frame; a null image when unreadable.
QImage LoadImageFile(const QString& path);
QImage LoadImageBytes(const QByteArray& bytes);

// EXIF orientation 1..8 (1 when the file has none or is not a photo).
int ExifOrientation(const QString& path);
int ExifOrientationOfBytes(const QByteArray& bytes);
// Turns an image stored with an EXIF orientation upright.
QImage ApplyExifOrientation(const QImage& image, int orientation);

QImage ScaleImage(const QImage& image, int width, int height, bool smooth = true);
// Scales to fit inside width x height keeping the aspect ratio.
QImage ScaleImageToFit(const QImage& image, int width, int height, bool smooth = true);
// The part inside the image; a null image when the rectangle misses it.
QImage CropImage(const QImage& image, const QRect& area);
// Clockwise by a multiple of 90 degrees (others are rounded down to one).
QImage RotateImage(const QImage& image, int degrees);
QImage FlipImage(const QImage& image, bool horizontally, bool vertically);
// format "PNG" or "JPEG" (or "BMP"); quality 0..100, -1 for the default.
bool SaveImage(const QImage& image, const QString& path, const char* format, int quality = -1);
QByteArray EncodeImage(const QImage& image, const char* format, int quality = -1);

}  // namespace qv
