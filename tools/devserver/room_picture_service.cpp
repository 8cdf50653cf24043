// Room pictures: "[w:h]a&b.jpg" asks for a w x h picture of the members' photos,
// side by side.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "tools/devserver/link_services.h"

namespace devserver {

namespace {

// The id becomes part of a path below photos/, so one that holds a separator or ".." gives a null
// image, as does an id with no readable file.
QImage MemberPhoto(const QString& dataDir, const QString& id) {
  if (id.isEmpty() || id.contains('/') || id.contains('\\') || id.contains("..")) return QImage();
  for (const char* suffix : {".jpg", ".png"}) {
    const QImage photo(QDir(dataDir).filePath("photos/" + id + suffix));
    if (!photo.isNull()) return photo;
  }
  return QImage();
}

}  // namespace

HttpResponse AnswerRoomPicture(const std::string& pictureName, const QString& dataDir) {
  const QString text = QString::fromStdString(pictureName);
  const qsizetype close = text.indexOf(']');
  const qsizetype colon = text.indexOf(':');
  if (!text.startsWith('[') || close < 0 || colon < 0 || colon > close) return LinkTextAnswer(400, "bad picture name", "text/plain");
  // For "[120:80]a&b.jpg" the colon is at 4 and the bracket at 7, which gives 120 and 80. Text
  // that is no number becomes 0 and so fails the range test below.
  const int width = text.mid(1, colon - 1).toInt();
  const int height = text.mid(colon + 1, close - colon - 1).toInt();
  if (width <= 0 || height <= 0 || width > 1024 || height > 1024) return LinkTextAnswer(400, "bad picture size", "text/plain");
  QString members = text.mid(close + 1);
  if (members.endsWith(".jpg")) members.chop(4);
  const QStringList ids = members.split('&', Qt::SkipEmptyParts);
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const int count = std::max<int>(1, static_cast<int>(ids.size()));
  for (int i = 0; i < ids.size(); ++i) {
    // Integer division: three members in a width of 100 get cells of 33 at 0, 33 and 66, and the
    // last pixel column stays white. A photo is stretched to fill its cell.
    const QRect cell(i * width / count, 0, width / count, height);
    const QImage photo = MemberPhoto(dataDir, ids[i]);
    if (photo.isNull()) {
      painter.fillRect(cell, QColor(0xB0, 0xB0, 0xB0));
    } else {
      painter.drawImage(cell, photo);
    }
  }
  // The painter has to let go of the image before it is saved.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG");
  return LinkTextAnswer(200, bytes.toStdString(), "image/jpeg");
}

}  // namespace devserver
