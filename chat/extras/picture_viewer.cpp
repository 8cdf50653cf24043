/*
 * Shows one picture stretched over a child window and writes picture files out, converting the
 * format where needed. Load decodes a file, turns it upright and keeps the result, which Rotate
 * turns further and OnPaint draws. Save does not use the kept picture: it works from the source
 * file, so turns made by Rotate are not part of what it writes. It compares the format named by
 * the target's extension with the one found in the source's content to choose between copying
 * bytes and encoding anew.
 */
#include "chat/extras/picture_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "common/picture_processing.h"
#include "platform/draw/window_dc.h"
#include "platform/path_util.h"

BEGIN_MESSAGE_MAP(CPictureViewer, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The format names a reader gives and an extension may say ("jpg" and "jpeg" are one).
QByteArray FormatOfExtension(const CString& path) {
  // The suffix is the text after the last dot, so "A.JPG" gives "jpeg" and a name without a dot
  // gives an empty format.
  QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  if (suffix == "jpg") suffix = "jpeg";
  if (suffix == "tif") suffix = "tiff";
  return suffix;
}

QByteArray FormatOfContent(const CString& path) {
  QImageReader reader(path);
  // The reader looks at the bytes and not at the extension, so a PNG file named "a.jpg" gives
  // "png".
  reader.setDecideFormatFromContent(true);
  QByteArray format = reader.format().toLower();
  if (format == "jpg") format = "jpeg";
  return format;
}

bool WriteBytes(QSaveFile& file, const QByteArray& bytes) { return file.write(bytes) == bytes.size(); }

}  // namespace

BOOL CPictureViewer::CreateCanvas(const RECT& rect, CWnd* parent, COLORREF backColour) {
  backColour_ = backColour;
  return Create(QStringLiteral("QuorvexPictureViewer"), CString(), WS_CHILD, rect, parent, kControlId);
}

bool CPictureViewer::Load(const CString& path) {
  QImage picture = LoadPictureFile(qv::NativePath(path));
  // The kept picture is replaced after a successful read, so a failed Load leaves the one shown
  // before in place.
  if (picture.isNull()) return false;
  ApplyExifOrientation(picture);
  picture_ = picture;
  Invalidate(FALSE);
  return true;
}

void CPictureViewer::Rotate(int rotateFlipType) {
  if (!picture_.isNull() && rotateFlipType >= 1 && rotateFlipType <= 3) {
    QTransform turn;
    // Positive angles turn clockwise, since y grows downwards: 3 gives 270 degrees. The turned
    // picture replaces the kept one, so two calls with 1 add up to 180.
    turn.rotate(90.0 * rotateFlipType);
    picture_ = picture_.transformed(turn);
  }
  Invalidate(FALSE);
}

bool CPictureViewer::Save(const CString& targetPath, const CString& sourcePath) const {
  const QString source = qv::NativePath(sourcePath);
  const QString target = qv::NativePath(targetPath);
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  // The source is read whole and closed before the target is opened, so both paths may name the
  // same file.
  const QByteArray bytes = in.readAll();
  in.close();
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QByteArray format = FormatOfExtension(target);
  // Copying the bytes avoids a second lossy encoding and keeps metadata such as the EXIF block.
  if (!format.isEmpty() && format == FormatOfContent(source)) {
    if (!WriteBytes(out, bytes)) {
      out.cancelWriting();
      return false;
    }
    return out.commit();
  }
  QImage picture = LoadPictureFile(source);
  // Without an extension on the target there is no format to encode in, so the save fails and the
  // target stays as it was.
  if (picture.isNull() || format.isEmpty()) {
    out.cancelWriting();
    return false;
  }
  // The encoded picture is written upright, so it does not depend on an orientation tag.
  ApplyExifOrientation(picture);
  // These two formats are given pixels without an alpha channel.
  if (format == "jpeg" || format == "bmp") picture = picture.convertToFormat(QImage::Format_RGB32);
  if (!picture.save(&out, format.constData())) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

void CPictureViewer::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The background covers the whole area first, because erasing is switched off; it shows through
  // transparent pixels and when no picture is kept.
  dc.FillSolidRect(&client, backColour_);
  if (!picture_.isNull()) dc.DrawQImage(client, picture_, picture_.rect());
}
