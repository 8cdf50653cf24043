#include "platform/draw/icon.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/draw/dc.h"
#include "platform/draw/image.h"
#include "platform/handle_table.h"

namespace {

struct IconData {
  QIcon icon;
  QSize size;
  bool shared = false;
  QString path;
};

qv::HandleTable<HICON, IconData>& Icons() {
  static auto* icons = new qv::HandleTable<HICON, IconData>(0x3000);
  return *icons;
}

const IconData* Find(HICON h) { return Icons().Find(h); }

HICON SharedFor(const QString& path, const QSize& size) {
  return Icons().FindHandle(
      [&](const IconData& data) { return data.shared && data.path == path && data.size == size; });
}

// Every image of the file (an .ico holds several sizes).
QIcon ReadIcon(const QString& path) {
  QIcon icon;
  const std::unique_ptr<QImageReader> reader = qv::OpenImageReader(path);
  do {
    const QImage image = reader->read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  } while (reader->jumpToNextImage());
  return icon;
}

}  // namespace

HICON LoadImage(std::nullptr_t, const CString& path, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_ICON || !(flags & LR_LOADFROMFILE) || !QFileInfo(path).isFile()) return nullptr;
  QSize size(cx, cy);
  if (cx <= 0 || cy <= 0) size = QSize(kDefaultIconSize, kDefaultIconSize);
  const bool shared = flags & LR_SHARED;
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (shared) {
    if (HICON existing = SharedFor(canonical, size)) return existing;
  }
  const QIcon icon = ReadIcon(path);
  if (icon.isNull()) return nullptr;
  return Icons().Add({icon, size, shared, canonical});
}

BOOL DestroyIcon(HICON icon) {
  const IconData* data = Find(icon);
  if (!data) return FALSE;
  // Shared icons belong to the system for the whole run.
  if (!data->shared) Icons().Take(icon);
  return TRUE;
}

BOOL DrawIconEx(CDC* dc, int x, int y, HICON icon, int cx, int cy, UINT, void*, UINT) {
  const IconData* d = Find(icon);
  if (!dc || !d) return FALSE;
  const QSize size = (cx > 0 && cy > 0) ? QSize(cx, cy) : d->size;
  const QImage image = qv::IconImage(icon, size.width(), size.height());
  if (image.isNull()) return FALSE;
  dc->DrawQImage(CRect(x, y, x + size.width(), y + size.height()), image, QRect());
  return TRUE;
}

namespace qv {

QIcon IconOf(HICON icon) {
  const IconData* d = Find(icon);
  return d ? d->icon : QIcon();
}

QImage IconImage(HICON icon, int cx, int cy) {
  const IconData* d = Find(icon);
  if (!d || cx <= 0 || cy <= 0) return QImage();
  const QImage image = d->icon.pixmap(QSize(cx, cy)).toImage();
  return image.size() == QSize(cx, cy) ? image : image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace qv
