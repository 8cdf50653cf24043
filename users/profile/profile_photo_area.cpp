#include "users/profile/profile_photo_area.h"

#include <QPainter>
#include <QPainterPath>

#include "common/picture_processing.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"
#include "platform/draw/image.h"

namespace {

constexpr int kFirstPhotoTop = 50;
constexpr int kSecondPhotoTop = 51;
constexpr int kFirstDeleteTop = 60;
constexpr int kSecondDeleteTop = 41;
constexpr int kRoundRadius = 50;
const QColor kBandColour(100, 100, 100, 128);

QFont BandFont() {
  QFont font(qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  font.setPointSize(9);
  return font;
}

}  // namespace

bool ProfilePhotoEditAllowed(int generation) {
  CDBEmulator& store = ServerDatabaseStore();
  if (store.GetConfigValue("USE_EDIT_PICTURE") == QLatin1String("N")) return false;
  if (generation != 2) return true;
  if (!store.GetConfigValue("OTHER_PICTURE_URL").isEmpty()) return false;
  return ReadSetting("CLIENT", "OTHER_PICTURE_URL", "Client.ini", CString()).isEmpty();
}

CProfilePhotoArea::CProfilePhotoArea(int generation, bool editAllowed)
    : generation_(generation), editAllowed_(editAllowed) {}

CString CProfilePhotoArea::PlaceholderPath() const {
  return GetSkinImagePath(generation_ == 2 ? "img_profile87.png" : "img_profile100.png");
}

void CProfilePhotoArea::LoadPictures() {
  // The placeholder always carries the band; the word only while editing is allowed.
  shown_ = Decorated(ScaleImage(QImage(PlaceholderPath()), PhotoSize(), PhotoSize(), generation_ != 2), editAllowed_);
  deleteStrip_ = qv::ReadImageFile(GetSkinImagePath(generation_ == 2 ? "msgbox_tab_subject_btn_close.png" : "btn_circle_del_all.png"));
}

void CProfilePhotoArea::ShowArrived(const CString& path) {
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return;
  ApplyExifOrientation(picture);
  picture = ScaleImage(picture, PhotoSize(), PhotoSize(), generation_ != 2);
  if (editAllowed_) {
    shown_ = Decorated(picture, true);
  } else if (generation_ != 2) {
    shown_ = MakeRoundedImage(picture.convertToFormat(QImage::Format_ARGB32), kRoundRadius, 0x00FFFFFF);
  } else {
    shown_ = picture;
  }
}

void CProfilePhotoArea::ShowPlainPlaceholder() { shown_ = QImage(PlaceholderPath()); }

// The band over the lower third (its lower corners rounded in the second generation),
// the word in it, and the first generation's circle.
QImage CProfilePhotoArea::Decorated(const QImage& picture, bool withWord) const {
  if (picture.isNull()) return picture;
  QImage canvas = picture.convertToFormat(QImage::Format_ARGB32);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = canvas.height(), w = canvas.width();
    const QRectF band(0, h * 2 / 3, w, h - h * 2 / 3);
    if (generation_ == 2) {
      const qreal r = h / 3.0;
      QPainterPath path;
      path.moveTo(band.topLeft());
      path.lineTo(band.topRight());
      path.lineTo(band.right(), band.bottom() - r);
      path.quadTo(band.bottomRight(), QPointF(band.right() - r, band.bottom()));
      path.lineTo(band.left() + r, band.bottom());
      path.quadTo(band.bottomLeft(), QPointF(band.left(), band.bottom() - r));
      path.closeSubpath();
      painter.fillPath(path, kBandColour);
    } else {
      painter.fillRect(band, kBandColour);
    }
    if (withWord) {
      painter.setPen(Qt::white);
      painter.setFont(BandFont());
      painter.drawText(band.translated(0, -2), Qt::AlignCenter, QStringLiteral(u"편집"));
    }
  }
  if (generation_ == 2) return canvas;
  return MakeRoundedImage(canvas, kRoundRadius, 0x00FFFFFF);
}

void CProfilePhotoArea::Paint(QPainter& painter, int cx) {
  const int size = PhotoSize();
  const int left = (cx - size) / 2;
  const int top = generation_ == 2 ? kSecondPhotoTop : kFirstPhotoTop;
  photoRect_ = CRect(left, top, left + size, top + size);
  if (!shown_.isNull()) painter.drawImage(QRect(left, top, size, size), shown_);
  if (!editAllowed_ || deleteStrip_.isNull()) {
    deleteRect_ = CRect();
    return;
  }
  const int frameWidth = DeleteFrameWidth();
  const int x = generation_ == 2 ? photoRect_.right - frameWidth + 16 : photoRect_.right - 15;
  const int y = generation_ == 2 ? kSecondDeleteTop : kFirstDeleteTop;
  deleteRect_ = CRect(x, y, x + frameWidth, y + deleteStrip_.height());
  lastDeleteFrame_ = hover_ == kPressed ? 3 : hover_ == kHovered ? 1 : 0;
  painter.drawImage(QPoint(x, y), deleteStrip_, QRect(lastDeleteFrame_ * frameWidth, 0, frameWidth, deleteStrip_.height()));
}

CProfilePhotoArea::Action CProfilePhotoArea::MouseMove(CPoint point, bool* hand) {
  const bool onDelete = deleteRect_.PtInRect(point) != 0;
  const bool onPhoto = photoRect_.PtInRect(point) != 0;
  *hand = (onDelete || onPhoto) && editAllowed_;
  if (onDelete) {
    if (hover_ == kHovered) return Action::kNone;
    hover_ = kHovered;
    return Action::kRepaint;
  }
  if (hover_ == kNormal) return Action::kNone;
  hover_ = kNormal;
  return Action::kRepaint;
}

CProfilePhotoArea::Action CProfilePhotoArea::ButtonDown(CPoint point, bool* hand) {
  *hand = false;
  if (deleteRect_.PtInRect(point)) {
    hover_ = kPressed;
    deletePressed_ = true;
    *hand = editAllowed_;
    return Action::kRepaint;
  }
  if (photoRect_.PtInRect(point)) {
    photoPressed_ = true;
    *hand = editAllowed_;
    return Action::kNone;
  }
  deletePressed_ = false;
  photoPressed_ = false;
  return Action::kNone;
}

// The delete button lies over the photo's corner, so it is judged first.
CProfilePhotoArea::Action CProfilePhotoArea::ButtonUp(CPoint point, bool* hand) {
  *hand = false;
  if (deleteRect_.PtInRect(point)) {
    const bool pressedHere = deletePressed_;
    deletePressed_ = false;
    photoPressed_ = false;
    hover_ = kNormal;
    if (!pressedHere || !editAllowed_) return Action::kRepaint;
    *hand = true;
    return Action::kDeletePhoto;
  }
  if (photoRect_.PtInRect(point)) {
    const bool pressedHere = photoPressed_;
    photoPressed_ = false;
    deletePressed_ = false;
    if (!pressedHere || !editAllowed_) return Action::kNone;
    *hand = true;
    return Action::kChoosePhoto;
  }
  deletePressed_ = false;
  photoPressed_ = false;
  return Action::kNone;
}
