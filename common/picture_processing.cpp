#include "common/picture_processing.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <map>
#include <memory>

#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "platform/draw/image.h"

namespace {

constexpr char kOrientationText[] = "ExifOrientation";
constexpr qint64 kMegabyte = 1048576;

QImage NewPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  return picture;
}

void DrawInto(QImage& target, const QRectF& targetArea, const QImage& source, const QRectF& sourceArea) {
  QPainter painter(&target);
  painter.drawImage(targetArea, source, sourceArea);
}

// The centred square the crop mode draws: a wide picture gives up its sides, any
// other its top and bottom (which, for a much wider target, reach past the picture
// and stay transparent). The target's ratio is taken in whole numbers.
QRectF CropSquare(const QImage& picture, int width, int height) {
  const double aspect = static_cast<double>(picture.width()) / picture.height();
  const int targetAspect = height != 0 ? width / height : 0;
  if (aspect > targetAspect) {
    const int side = picture.height();
    return QRectF((picture.width() - side) / 2.0, 0, side, side);
  }
  const int side = picture.width();
  return QRectF(0, (picture.height() - side) / 2.0, side, side);
}

}  // namespace

QImage PaddedSquare(const QImage& picture) {
  const int side = std::max(picture.width(), picture.height());
  QImage square(side, side, QImage::Format_ARGB32);
  square.fill(QColor::fromRgba(0xFFFFFFFF));
  QPainter painter(&square);
  painter.drawImage(QPoint((side - picture.width()) / 2, (side - picture.height()) / 2), picture);
  return square;
}

namespace {

CString MimeTypeForPath(const CString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const CString extension = (dot < 0 ? CString() : path.mid(dot + 1)).toLower();
  if (extension == QLatin1String("jpg")) return QStringLiteral("image/jpeg");
  if (extension == QLatin1String("tif")) return QStringLiteral("image/tiff");
  return QStringLiteral("image/") + extension;
}

bool HasTiffMark(const CString& path) {
  for (const char* mark : {".tif", ".TIF", ".tiff", ".TIFF"})
    if (path.indexOf(QLatin1String(mark), 1) >= 1) return true;
  return false;
}

bool HasPictureExtension(const CString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  const CString extension = path.mid(dot).toLower();
  for (const char* listed : {".png", ".jpeg", ".jpg", ".gif", ".bmp"})
    if (extension == QLatin1String(listed)) return true;
  return false;
}

bool LongerThanPreviewLimit(const CString& path) {
  bool number = false;
  const qint64 megabytes = ReadConfigTable(QStringLiteral("MAX_THUMBNAIL_LENGTH")).toLongLong(&number);
  if (!number || megabytes <= 0) return false;
  return QFileInfo(path).size() > megabytes * kMegabyte;
}

}  // namespace

std::mutex& PictureLock() {
  static std::mutex lock;
  return lock;
}

QImage ScaleImage(QImage picture, int width, int height, bool crop) {
  if (picture.isNull()) return QImage();
  if (picture.width() == width && picture.height() == height) return picture;
  std::lock_guard<std::mutex> hold(PictureLock());
  QImage scaled = NewPicture(width, height);
  const QRectF target(0, 0, width, height);
  if (crop) {
    DrawInto(scaled, target, picture, CropSquare(picture, width, height));
  } else if (qv::SiteLimits().Get(&SiteLimitRules::paddedPictures)) {
    const QImage square = PaddedSquare(picture);
    DrawInto(scaled, target, square, square.rect());
  } else {
    DrawInto(scaled, target, picture, picture.rect());
  }
  return scaled;
}

namespace {

// Fills the rounded rectangle of the target's size with the texture, anti-aliased;
// what lies outside keeps the target's colour.
void FillRoundedShape(QImage& target, const QImage& texture, qreal cornerRadius) {
  QPainter painter(&target);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath corners;
  corners.addRoundedRect(QRectF(0, 0, target.width(), target.height()), cornerRadius, cornerRadius);
  painter.fillPath(corners, QBrush(texture));
}

}  // namespace

QImage MakeRoundedImage(const QImage& picture, int radius, QRgb background) {
  if (picture.isNull()) return QImage();
  std::lock_guard<std::mutex> hold(PictureLock());
  QImage rounded(picture.size(), QImage::Format_ARGB32);
  rounded.fill(QColor::fromRgba(background));
  FillRoundedShape(rounded, picture, radius);
  return rounded;
}

QImage MakeRoundImage(const QImage& picture, int corner, int size) {
  if (picture.isNull() || size <= 0) return QImage();
  std::lock_guard<std::mutex> hold(PictureLock());
  const int side = std::min(picture.width(), picture.height());
  const QRectF square((picture.width() - side) / 2.0, (picture.height() - side) / 2.0, side, side);
  QImage work = NewPicture(size, size);
  DrawInto(work, QRectF(0, 0, size, size), picture, square);
  QImage round = NewPicture(size, size);
  FillRoundedShape(round, work, corner / 2.0);
  return round;
}

QImage LoadPictureFile(const CString& path) {
  const int orientation = qv::ExifOrientation(path);
  const std::unique_ptr<QImageReader> reader = qv::OpenImageReader(path);
  reader->setAutoTransform(false);
  QImage picture = reader->read();
  if (!picture.isNull()) picture.setText(QLatin1String(kOrientationText), QString::number(orientation));
  return picture;
}

int ExifOrientationOf(const QImage& picture) { return picture.text(QLatin1String(kOrientationText)).toInt(); }

void ApplyExifOrientation(QImage& picture) {
  int degrees = 0;
  switch (ExifOrientationOf(picture)) {
    case 3: degrees = 180; break;
    case 6: degrees = 90; break;
    case 8: degrees = 270; break;
    default: return;
  }
  const CString tag = picture.text(QLatin1String(kOrientationText));
  picture = qv::RotateImage(picture, degrees);
  picture.setText(QLatin1String(kOrientationText), tag);
}

CRect ComputeCenteredCropRect(const QImage& picture, int width, int height) {
  const int w = picture.width();
  const int h = picture.height();
  int cropWidth = w;
  int cropHeight = h;
  if (static_cast<float>(w) / static_cast<float>(h) > static_cast<float>(width) / static_cast<float>(height))
    cropWidth = static_cast<int>(static_cast<float>(width) / static_cast<float>(height) * static_cast<float>(h));
  else
    cropHeight = static_cast<int>(static_cast<float>(height) / static_cast<float>(width) * static_cast<float>(w));
  const int left = w / 2 - cropWidth / 2;
  const int top = h / 2 - cropHeight / 2;
  return CRect(left, top, left + cropWidth, top + cropHeight);
}

QImage MakeProfileThumbnail(const QImage& picture, int width, int height) {
  QImage thumbnail = NewPicture(width, height);
  if (picture.isNull()) return thumbnail;
  const CRect crop = ComputeCenteredCropRect(picture, width, height);
  DrawInto(thumbnail, QRectF(0, 0, width, height), picture,
           QRectF(crop.left, crop.top, crop.Width(), crop.Height()));
  return thumbnail;
}

int GetEncoderClsid(const CString& mimeType, QByteArray& format) {
  const QList<QByteArray> mimeTypes = QImageWriter::supportedMimeTypes();
  for (int index = 0; index < mimeTypes.size(); ++index) {
    if (QString::fromLatin1(mimeTypes[index]) != mimeType) continue;
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(mimeTypes[index]);
    if (formats.isEmpty()) return -1;
    format = formats.front();
    return index;
  }
  return -1;
}

bool SaveImageAsFileType(const QImage& picture, const CString& path) {
  QByteArray format;
  if (GetEncoderClsid(MimeTypeForPath(path), format) < 0) return false;
  QImageWriter writer(path, format);
  return writer.write(picture);
}

int GetGifFrameCount(const CString& path) {
  static std::map<CString, int> counts;
  auto cached = counts.find(path);
  if (cached != counts.end() && cached->second != 0) return cached->second;
  QImageReader reader(path);
  int frames = reader.imageCount();
  if (frames <= 0 && reader.canRead()) frames = 1;
  counts[path] = frames;
  return frames;
}

bool IsImageFile(const CString& path, bool sizeCheck) {
  const SiteLimitRules rules = qv::SiteLimits().Get();
  if (rules.picturePreviewsOff) return false;
  if (sizeCheck && rules.previewSizeLimited && LongerThanPreviewLimit(path)) return false;
  if (HasTiffMark(path)) return false;
  if (QFileInfo::exists(path)) return !QImage(path).isNull();
  return HasPictureExtension(path);
}

bool IsImageFileByHeader(const CString& path) {
  if (qv::SiteLimits().Get().picturePreviewsOff) return false;
  if (HasTiffMark(path)) return false;
  if (QFileInfo::exists(path)) return QImageReader(path).canRead();
  return HasPictureExtension(path);
}
