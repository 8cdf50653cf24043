#include "platform/draw/image.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <memory>

namespace qv {
namespace {

// The orientation numbers of EXIF for Qt's transformations.
int OrientationOf(QImageIOHandler::Transformations t) {
  switch (static_cast<int>(t)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
  }
}

bool ReadAll(QImageReader& reader, ImageFrames* out) {
  if (!out) return false;
  *out = ImageFrames();
  reader.setAutoTransform(false);
  out->orientation = OrientationOf(reader.transformation());
  const bool animated = reader.supportsAnimation();
  out->loopCount = animated ? reader.loopCount() : 0;
  while (true) {
    QImage frame = reader.read();
    if (frame.isNull()) break;
    out->frames.push_back(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    out->delaysMs.push_back(animated ? std::max(0, reader.nextImageDelay()) : 0);
    if (!animated) break;
  }
  return !out->frames.empty();
}

// The format the first bytes of the file say, for the formats the client's pictures
// come in (downloaded photos are kept without a suffix); empty for any other.
QByteArray FormatOfContent(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  const QByteArray head = file.read(4);
  if (head.startsWith("\x89PNG")) return QByteArrayLiteral("png");
  if (head.startsWith("\xFF\xD8\xFF")) return QByteArrayLiteral("jpeg");
  if (head.startsWith("GIF8")) return QByteArrayLiteral("gif");
  if (head.startsWith("BM")) return QByteArrayLiteral("bmp");
  return QByteArray();
}

std::unique_ptr<QImageReader> ReaderOfFormat(const QString& path, const QByteArray& format) {
  if (format.isEmpty()) return nullptr;
  auto named = std::make_unique<QImageReader>(path, format);
  named->setAutoDetectImageFormat(false);
  return named->canRead() ? std::move(named) : nullptr;
}

}  // namespace

// Before its own readers, Qt asks every image plug-in whether it reads the format,
// which loads all of them and their libraries with the first picture. A file is read
// first by the format its name says (Qt's own reader or the one plug-in of that
// name), then by the format its first bytes say; only a file that is neither is read
// the general way.
std::unique_ptr<QImageReader> OpenImageReader(const QString& path) {
  const QFileInfo file(path);
  if (file.isFile()) {
    if (auto named = ReaderOfFormat(path, file.suffix().toLower().toLatin1())) return named;
    if (auto sniffed = ReaderOfFormat(path, FormatOfContent(path))) return sniffed;
  }
  return std::make_unique<QImageReader>(path);
}

QImage ReadImageFile(const QString& path) { return OpenImageReader(path)->read(); }

bool LoadFrames(const QString& path, ImageFrames* out) {
  const std::unique_ptr<QImageReader> reader = OpenImageReader(path);
  return ReadAll(*reader, out);
}

bool LoadFramesFromBytes(const QByteArray& bytes, ImageFrames* out) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return ReadAll(reader, out);
}

QImage LoadImageFile(const QString& path) {
  ImageFrames f;
  return LoadFrames(path, &f) ? f.frames.front() : QImage();
}

QImage LoadImageBytes(const QByteArray& bytes) {
  ImageFrames f;
  return LoadFramesFromBytes(bytes, &f) ? f.frames.front() : QImage();
}

int ExifOrientation(const QString& path) { return OrientationOf(OpenImageReader(path)->transformation()); }

int ExifOrientationOfBytes(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return OrientationOf(reader.transformation());
}

QImage ApplyExifOrientation(const QImage& image, int orientation) {
  switch (orientation) {
    case 2: return FlipImage(image, true, false);
    case 3: return RotateImage(image, 180);
    case 4: return FlipImage(image, false, true);
    case 5: return FlipImage(RotateImage(image, 90), true, false);   // transpose
    case 6: return RotateImage(image, 90);
    case 7: return FlipImage(RotateImage(image, 90), false, true);   // transverse
    case 8: return RotateImage(image, 270);
    default: return image;
  }
}

QImage ScaleImage(const QImage& image, int width, int height, bool smooth) {
  if (image.isNull() || width <= 0 || height <= 0) return QImage();
  return image.scaled(width, height, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

QImage ScaleImageToFit(const QImage& image, int width, int height, bool smooth) {
  if (image.isNull() || width <= 0 || height <= 0) return QImage();
  return image.scaled(width, height, Qt::KeepAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

QImage CropImage(const QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  if (inside.isEmpty()) return QImage();
  return image.copy(inside);
}

QImage RotateImage(const QImage& image, int degrees) {
  const int quarter = ((degrees / 90) % 4 + 4) % 4;
  if (quarter == 0 || image.isNull()) return image;
  QTransform t;
  t.rotate(90.0 * quarter);
  return image.transformed(t);
}

QImage FlipImage(const QImage& image, bool horizontally, bool vertically) {
  if (!horizontally && !vertically) return image;
  return image.mirrored(horizontally, vertically);
}

bool SaveImage(const QImage& image, const QString& path, const char* format, int quality) {
  if (image.isNull()) return false;
  QImageWriter writer(path, format);
  writer.setQuality(quality);
  // JPEG has no alpha: flatten onto white, as a photo viewer shows it.
  if (QByteArray(format).compare("JPEG", Qt::CaseInsensitive) == 0 && image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return writer.write(flat);
  }
  return writer.write(image);
}

QByteArray EncodeImage(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, format, quality)) return QByteArray();
  return bytes;
}

}  // namespace qv
