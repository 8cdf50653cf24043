#include "platform/draw/icon.h"

#include <QFileInfo>
#include <QImageReader>
#include <map>

#include "platform/draw/dc.h"

namespace {

struct IconData {
  QIcon icon;
  QSize size;
  bool shared = false;
  QString path;
};

std::map<std::uintptr_t, IconData>& Icons() {
  static auto* icons = new std::map<std::uintptr_t, IconData>;
  return *icons;
}

const IconData* Find(HICON h) {
  auto it = Icons().find(reinterpret_cast<std::uintptr_t>(h));
  return it == Icons().end() ? nullptr : &it->second;
}

HICON SharedFor(const QString& path, const QSize& size) {
  for (const auto& [number, data] : Icons()) {
    if (data.shared && data.path == path && data.size == size) return reinterpret_cast<HICON>(number);
  }
  return nullptr;
}

// Every image of the file (an .ico holds several sizes).
QIcon ReadIcon(const QString& path) {
  QIcon icon;
  QImageReader reader(path);
  do {
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  } while (reader.jumpToNextImage());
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
  static std::uintptr_t next = 0x3000;
  next += 4;
  Icons()[next] = {icon, size, shared, canonical};
  return reinterpret_cast<HICON>(next);
}

BOOL DestroyIcon(HICON icon) {
  auto it = Icons().find(reinterpret_cast<std::uintptr_t>(icon));
  if (it == Icons().end()) return FALSE;
  // Shared icons belong to the system for the whole run.
  if (!it->second.shared) Icons().erase(it);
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
