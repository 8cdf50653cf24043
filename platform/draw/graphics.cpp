/*
 * Draws Gdiplus-style calls with a QPainter: pens, brushes, fonts and images are small
 * descriptions turned into their Qt counterparts at the moment of drawing. A Graphics borrows the
 * painter of a CDC, or opens its own on the active frame of an Image, and brackets its lifetime
 * with one save and one restore on it. Outlines come together in Stroke, pictures in
 * DrawImageRect. Text is laid out by LayoutString for measuring and drawing alike, and DrawString
 * hands what it drew to RecordString while recording is on.
 */
#include "platform/draw/graphics.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/draw/draw_text.h"
#include "platform/draw/drawn_text_record.h"
#include "platform/draw/font_map.h"
#include "platform/draw/image.h"

namespace Gdiplus {
namespace {

// A small opaque sample of one colour stretched over a rectangle (the body of a sliced
// balloon) paints exactly as a fill of that colour, whichever interpolation is on:
// the scaling samples only inside the source rectangle. Blending the scaled picture
// was the dearest part of a transcript row.
constexpr int kLargestUniformSample = 256;

// toRect rounds to the nearest whole coordinates, so only a rectangle already on them compares
// equal: a left edge of 10.5 is moved by the rounding and fails.
bool IsWholePixels(const QRectF& r) {
  return r == QRectF(r.toRect());
}

// Returns the one colour of the source area, or nothing when the shortcut doesn't apply. The area
// limit comes before the pixel scan and keeps it cheap: 16 x 16 = 256 pixels still passes, 17 x 16
// = 272 does not. An area reaching outside the image is refused, so pixel() is never asked for a
// point that isn't there.
std::optional<QRgb> UniformOpaqueSample(const QImage& image, const QRectF& source) {
  if (!IsWholePixels(source)) return std::nullopt;
  const QRect area = source.toRect();
  if (area.isEmpty() || area.width() * area.height() > kLargestUniformSample || !image.rect().contains(area))
    return std::nullopt;
  const QRgb first = image.pixel(area.topLeft());
  // Only the first pixel needs its alpha tested, because the loop below demands that every other
  // pixel equals it. A translucent colour is left to the ordinary drawing path.
  if (qAlpha(first) != 255) return std::nullopt;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != first) return std::nullopt;
  return first;
}

// True when a plain fill would cover exactly the pixels a stretch covers. Fractional edges, a
// scale, a rotation or a translation such as 0.5 would give partly covered edge pixels, and an
// opacity below 1 would blend. A copy at its own size is not a stretch and keeps the normal path.
bool FillsLikeAStretch(const QPainter* painter, const QRectF& dest, const QRectF& source) {
  return dest.size() != source.size() && IsWholePixels(dest) && painter->opacity() == 1.0 &&
         painter->transform().type() <= QTransform::TxTranslate &&
         painter->transform().dx() == std::floor(painter->transform().dx()) &&
         painter->transform().dy() == std::floor(painter->transform().dy());
}

// From about a hundred rows on, Qt shares a stretch out to its pool threads and waits
// for them, however busy the machine: a taller stretch is drawn in bands of fewer
// rows, each the whole stretch clipped to its band (so the same pixels), all on this
// thread.
constexpr int kStretchBandRows = 64;

void DrawStretchable(QPainter& painter, const QRectF& dest, const QImage& image, const QRectF& source) {
  // An unscaled copy or a short stretch goes out in one call.
  if (dest.size() == source.size() || dest.height() <= kStretchBandRows) {
    painter.drawImage(dest, image, source);
    return;
  }
  // A destination 150 rows high is drawn in bands of 64, 64 and 22 rows. Each pass hands over the
  // full dest and source and changes only the clip; cutting the source as well would alter the
  // scaling at the seams.
  for (qreal top = 0; top < dest.height(); top += kStretchBandRows) {
    painter.save();
    // IntersectClip keeps a clip set by the caller in force inside the band, and the restore below
    // drops the band again so that the next one doesn't intersect with it.
    painter.setClipRect(QRectF(dest.x(), dest.y() + top, dest.width(), std::min<qreal>(kStretchBandRows, dest.height() - top)),
                        Qt::IntersectClip);
    painter.drawImage(dest, image, source);
    painter.restore();
  }
}

const QString kEllipsisChar = QString(QChar(0x2026));

// Drops characters from the end until the rest plus the tail fits. The tail is measured together
// with the text, so an ellipsis has its room reserved. When nothing fits, keep reaches 0 and the
// tail alone is returned.
QString CutToWidth(const QString& text, REAL width, const QString& tail, bool atWord, const QFontMetricsF& m) {
  int keep = static_cast<int>(text.size());
  while (keep > 0 && m.horizontalAdvance(text.left(keep) + tail) > width) --keep;
  if (atWord) {
    // Steps back to the last space within the kept part and drops that space too: "Hello bra"
    // becomes "Hello". Without a space, or with one only at index 0, the cut stays inside the
    // word, so a single long word doesn't vanish.
    const int space = static_cast<int>(text.left(keep).lastIndexOf(u' '));
    if (space > 0) keep = space;
  }
  return text.left(keep) + tail;
}

// Text that fits comes back unchanged unless force is set. LayoutString forces the last line it
// keeps, so that this line shows an ellipsis for the lines dropped below it even when it is short
// enough itself.
QString Trim(const QString& text, REAL width, StringTrimming trimming, const QFontMetricsF& m, bool force) {
  if (!force && m.horizontalAdvance(text) <= width) return text;
  switch (trimming) {
    case StringTrimmingCharacter: return CutToWidth(text, width, QString(), false, m);
    case StringTrimmingWord: return CutToWidth(text, width, QString(), true, m);
    case StringTrimmingEllipsisCharacter: return CutToWidth(text, width, kEllipsisChar, false, m);
    case StringTrimmingEllipsisWord: return CutToWidth(text, width, kEllipsisChar, true, m);
    case StringTrimmingEllipsisPath: {
      // Widths are rounded up here while the available width is cut down to an integer, so
      // rounding can't let a path through that is slightly too wide: a text of 50.2 counts as 51
      // against a room of 50.7 counted as 50.
      const auto measure = [&m](const QString& s) { return static_cast<int>(std::ceil(m.horizontalAdvance(s))); };
      return qv::PathEllipsis(text, static_cast<int>(width), measure, true);
    }
    default: return text;
  }
}

// The result is negative when the content is larger than the room: centring 120 in 100 gives -10,
// so the content sticks out equally on both sides. Near alignment gives 0.
REAL AlignedOffset(StringAlignment a, REAL room, REAL used) {
  if (a == StringAlignmentCenter) return (room - used) / 2;
  if (a == StringAlignmentFar) return room - used;
  return 0;
}

}  // namespace

QPen Pen::ToQPen() const {
  QPen pen(color_.ToQColor());
  pen.setWidthF(width_);
  pen.setJoinStyle(Qt::MiterJoin);  // the platform's default join: a frame's corners are square
  switch (dash_) {
    case DashStyleDash: pen.setStyle(Qt::DashLine); break;
    case DashStyleDot: pen.setStyle(Qt::DotLine); break;
    case DashStyleDashDot: pen.setStyle(Qt::DashDotLine); break;
    // Qt counts dash lengths in multiples of the pen width, and setDashPattern also switches the
    // pen to its custom dash style. With an empty pattern the pen stays solid.
    case DashStyleCustom: {
      QList<qreal> dashes;
      for (REAL length : pattern_) dashes << length;
      if (!dashes.isEmpty()) pen.setDashPattern(dashes);
      break;
    }
    default: break;
  }
  return pen;
}

// Builds an 8 x 8 tile that the brush repeats, giving one line of pixels in every eight. In the
// backward diagonal, step i = 2 sets pixel (5, 2). A style not listed in the switch leaves the
// tile in the plain background colour.
QBrush HatchBrush::ToQBrush() const {
  QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
  tile.fill(back_.ToQColor());
  const QRgb fore = fore_.ToQColor().rgba();
  for (int i = 0; i < 8; ++i) {
    switch (style_) {
      case HatchStyleHorizontal: tile.setPixel(i, 0, fore); break;
      case HatchStyleVertical: tile.setPixel(0, i, fore); break;
      case HatchStyleForwardDiagonal: tile.setPixel(i, i, fore); break;
      case HatchStyleBackwardDiagonal: tile.setPixel(7 - i, i, fore); break;
    }
  }
  return QBrush(tile);
}

// ---- Gradients ----------------------------------------------------------------------
namespace {
// Gives the end point that matches the start chosen in the constructor. Vertical and backward
// diagonal both end at the bottom left; they differ because the backward diagonal starts at the
// top right instead of the top left. The two switches have to be changed together.
QPointF GradientEnd(const QRectF& r, LinearGradientMode mode) {
  switch (mode) {
    case LinearGradientModeVertical: return r.bottomLeft();
    case LinearGradientModeForwardDiagonal: return r.bottomRight();
    case LinearGradientModeBackwardDiagonal: return r.bottomLeft();
    default: return r.topRight();
  }
}
}  // namespace

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& from, const Color& to,
                                         LinearGradientMode mode)
    : start_(mode == LinearGradientModeBackwardDiagonal ? rect.ToQRectF().topRight() : rect.ToQRectF().topLeft()),
      end_(GradientEnd(rect.ToQRectF(), mode)),
      from_(from),
      to_(to) {}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& from, const Color& to, LinearGradientMode mode)
    : LinearGradientBrush(RectF(rect.X, rect.Y, rect.Width, rect.Height), from, to, mode) {}

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& from, const Color& to)
    : start_(p1.X, p1.Y), end_(p2.X, p2.Y), from_(from), to_(to) {}

QBrush LinearGradientBrush::ToQBrush() const {
  QLinearGradient g(start_, end_);
  g.setColorAt(0, from_.ToQColor());
  g.setColorAt(1, to_.ToQColor());
  // Outside the stretch from start to end, clamp continues the end colours and tile starts over
  // from the first colour; every other wrap mode runs the gradient back and forth.
  g.setSpread(wrap_ == WrapModeClamp ? QGradient::PadSpread
              : wrap_ == WrapModeTile ? QGradient::RepeatSpread : QGradient::ReflectSpread);
  return QBrush(g);
}

// ---- Colour matrices ------------------------------------------------------------------
Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags, ColorAdjustType) {
  // A null matrix is refused and leaves a matrix set earlier in force; dropping one takes
  // ClearColorMatrix. The flags and the adjust type have no effect.
  if (!matrix) return InvalidParameter;
  matrix_ = *matrix;
  has_matrix_ = true;
  return Ok;
}

Status ImageAttributes::ClearColorMatrix() {
  has_matrix_ = false;
  return Ok;
}

// Returns a recoloured copy and leaves the input alone; without a matrix the image comes back as
// it is.
QImage ImageAttributes::Apply(const QImage& image) const {
  if (!has_matrix_ || image.isNull()) return image;
  // The matrix works on straight colour values, so the premultiplied alpha is taken out first and
  // put back at the end. Applied to premultiplied values, a change of alpha would no longer match
  // the colours.
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const float in[5] = {qRed(line[x]) / 255.0f, qGreen(line[x]) / 255.0f, qBlue(line[x]) / 255.0f,
                           qAlpha(line[x]) / 255.0f, 1.0f};
      int c[4];
      for (int k = 0; k < 4; ++k) {
        float v = 0;
        // The pixel is a row vector (red, green, blue, alpha, 1) multiplied by the matrix, so row
        // 4 adds a constant to each channel. With an identity matrix whose m[3][3] is 0.5, an
        // alpha of 255 becomes 0.5 * 255 = 127.5, rounded to 128. The clamp catches results
        // outside 0 to 255.
        for (int j = 0; j < 5; ++j) v += in[j] * matrix_.m[j][k];
        c[k] = std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255);
      }
      line[x] = qRgba(c[0], c[1], c[2], c[3]);
    }
  }
  return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// ---- Font -------------------------------------------------------------------------
Font::Font(const QString& family, REAL emSize, INT style, Unit unit)
    : family_(qv::FaceOrDefault(family)), size_(emSize), style_(style), unit_(unit) {}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : Font(family ? family->Name() : QString(), emSize, style, unit) {}

// A null LOGFONT leaves a regular font of 12 pixels. Otherwise the size is the em height in pixels
// worked out for the face, which is why the unit is UnitPixel and family_ has to be set before
// size_.
Font::Font(CDC*, const LOGFONT* lf) : size_(12), style_(FontStyleRegular), unit_(UnitPixel) {
  if (!lf) return;
  family_ = qv::FaceOrDefault(GetLogFontFace(*lf));
  size_ = static_cast<REAL>(qv::EmPixelsForHeight(family_, lf->lfHeight));
  // Weights are reduced to bold or not: FW_BOLD (700) and above is bold, while FW_SEMIBOLD (600)
  // is drawn regular.
  style_ = (lf->lfWeight >= FW_BOLD ? FontStyleBold : 0) | (lf->lfItalic ? FontStyleItalic : 0) |
           (lf->lfUnderline ? FontStyleUnderline : 0) | (lf->lfStrikeOut ? FontStyleStrikeout : 0);
}

// Starts from the defaults of the LOGFONT constructor and replaces them only when the CFont yields
// a description. The cast picks that overload, since a bare nullptr would fit both pointer types.
Font::Font(CDC* dc, const CFont* font) : Font(dc, static_cast<const LOGFONT*>(nullptr)) {
  LOGFONT lf;
  if (font && font->GetLogFont(&lf)) *this = Font(dc, &lf);
}

// Points are converted at 96 dots per inch, so 9 points become 12 pixels. A size in any other unit
// is taken as pixels.
REAL Font::EmPixels() const { return unit_ == UnitPoint ? size_ * 96.0f / 72.0f : size_; }

REAL Font::GetHeight(REAL) const { return static_cast<REAL>(QFontMetricsF(ToQFont()).lineSpacing()); }

QFont Font::ToQFont() const {
  // The substitutions are put in place before the QFont is built and measured, so that the family
  // name is resolved with them.
  qv::InstallFaceSubstitutions();
  QFont f(family_);
  // Rounds to whole pixels and keeps at least 1, because Qt rejects a pixel size of 0 or less.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(EmPixels()))));
  f.setBold(style_ & FontStyleBold);
  f.setItalic(style_ & FontStyleItalic);
  f.setUnderline(style_ & FontStyleUnderline);
  f.setStrikeOut(style_ & FontStyleStrikeout);
  f.setKerning(false);
  qv::FitSubstitutedWidth(&f);
  return f;
}

// Both generic formats are single instances shared by all callers and live until the process ends,
// so the pointers are not to be deleted.
const StringFormat* StringFormat::GenericDefault() {
  static const StringFormat f;
  return &f;
}
const StringFormat* StringFormat::GenericTypographic() {
  static const StringFormat f(StringFormatFlagsNoClip | StringFormatFlagsLineLimit);
  return &f;
}

// ---- Image --------------------------------------------------------------------------
Image::Image(const QString& path, BOOL) {
  qv::ImageFrames f;
  if (!qv::LoadFrames(path, &f)) {
    status_ = QFileInfo::exists(path) ? UnknownImageFormat : FileNotFound;
    return;
  }
  loop_count_ = f.loopCount;
  orientation_ = f.orientation;
  TakeFrames(std::move(f.frames), std::move(f.delaysMs));
}

Image::Image(const QImage& image) {
  if (image.isNull()) { status_ = InvalidParameter; return; }
  TakeFrames({image.convertToFormat(QImage::Format_ARGB32_Premultiplied)}, {0});
}

Image* Image::FromFile(const QString& path, BOOL useEmbedded) { return new Image(path, useEmbedded); }

// Returns a new object even when the bytes can't be read, so the caller has to look at its status
// and owns it in both cases.
Image* Image::FromBytes(const QByteArray& bytes) {
  auto* image = new Image();
  qv::ImageFrames f;
  if (!qv::LoadFramesFromBytes(bytes, &f)) {
    image->status_ = UnknownImageFormat;
    return image;
  }
  image->loop_count_ = f.loopCount;
  image->orientation_ = qv::ExifOrientationOfBytes(bytes);
  image->TakeFrames(std::move(f.frames), std::move(f.delaysMs));
  return image;
}

// Replaces all frames at once and goes back to frame 0, so active_ can't point past a shorter
// list. Pointers from Pixels() taken earlier are invalid afterwards.
void Image::TakeFrames(std::vector<QImage> frames, std::vector<int> delays) {
  frames_ = std::move(frames);
  delays_ = std::move(delays);
  active_ = 0;
  status_ = frames_.empty() ? InvalidParameter : Ok;
}

// Points into frames_ and gives null for an image without frames. The index needs no check here
// because SelectActiveFrame and TakeFrames keep active_ inside the list.
QImage* Image::Pixels() { return frames_.empty() ? nullptr : &frames_[active_]; }
const QImage* Image::Pixels() const { return frames_.empty() ? nullptr : &frames_[active_]; }
UINT Image::GetWidth() const { return Pixels() ? static_cast<UINT>(Pixels()->width()) : 0; }
UINT Image::GetHeight() const { return Pixels() ? static_cast<UINT>(Pixels()->height()) : 0; }

Status Image::SelectActiveFrame(UINT index) {
  // A bad index is remembered in status_ while the frame selected before stays active.
  if (index >= frames_.size()) return status_ = InvalidParameter;
  active_ = index;
  return Ok;
}

Status Image::GetFrameDimensionsList(GUID* ids, UINT count) const {
  if (!ids || count < GetFrameDimensionsCount() || frames_.empty()) return InvalidParameter;
  ids[0] = FrameDimensionTime;
  return Ok;
}

UINT Image::GetFrameCount(const GUID* dimension) const {
  if (!dimension || frames_.empty()) return 0;
  // Time and page are treated as the same single list of frames; any other dimension has no
  // frames, which makes the GUID form of SelectActiveFrame refuse it.
  return *dimension == FrameDimensionTime || *dimension == FrameDimensionPage ? GetFrameCount() : 0;
}

Status Image::SelectActiveFrame(const GUID* dimension, UINT index) {
  if (!dimension || GetFrameCount(dimension) == 0) return InvalidParameter;
  return SelectActiveFrame(index);
}

namespace {

struct PropertyValue {
  WORD type = 0;
  std::vector<std::uint32_t> longs;
  std::vector<std::uint16_t> shorts;
  UINT Bytes() const { return static_cast<UINT>(longs.size() * 4 + shorts.size() * 2); }
};

// Builds the value of a property for both GetPropertyItemSize and GetPropertyItem, so the size
// announced and the bytes written agree. Delay and loop count exist only for images of two or more
// frames.
bool ValueOf(const Image& image, PROPID id, PropertyValue* out) {
  switch (id) {
    case PropertyTagFrameDelay:
      if (image.GetFrameCount() < 2) return false;
      out->type = PropertyTagTypeLong;
      // Delays are held in milliseconds and reported in hundredths of a second, one entry per
      // frame: 100 ms becomes 10, and 15 ms is cut down to 1.
      for (int ms : image.GetFrameDelays()) out->longs.push_back(static_cast<std::uint32_t>(ms / 10));
      return true;
    case PropertyTagLoopCount:
      if (image.GetFrameCount() < 2) return false;
      out->type = PropertyTagTypeShort;
      out->shorts.push_back(static_cast<std::uint16_t>(image.GetLoopCount() < 0 ? 0 : image.GetLoopCount()));
      return true;
    case PropertyTagOrientation:
      out->type = PropertyTagTypeShort;
      out->shorts.push_back(static_cast<std::uint16_t>(image.GetExifOrientation()));
      return true;
    default: return false;
  }
}

}  // namespace

UINT Image::GetPropertyItemSize(PROPID id) const {
  PropertyValue v;
  if (!ValueOf(*this, id, &v)) return 0;
  // The size covers the header and the value behind it: for three frame delays,
  // sizeof(PropertyItem) plus 3 * 4 = 12 bytes. Zero means the image has no such property.
  return static_cast<UINT>(sizeof(PropertyItem)) + v.Bytes();
}

Status Image::GetPropertyItem(PROPID id, UINT size, PropertyItem* buffer) const {
  PropertyValue v;
  if (!buffer || !ValueOf(*this, id, &v)) return InvalidParameter;
  // Checked before anything is written, so a buffer that is too small stays untouched. Callers ask
  // GetPropertyItemSize first and allocate that many bytes.
  if (size < sizeof(PropertyItem) + v.Bytes()) return InvalidParameter;
  // The value lies directly behind the header in the caller's buffer, and buffer->value points
  // there. It therefore lives exactly as long as that buffer, and a bytewise copy of the item
  // still points into the old one.
  auto* value = reinterpret_cast<unsigned char*>(buffer + 1);
  if (!v.longs.empty()) std::memcpy(value, v.longs.data(), v.longs.size() * 4);
  if (!v.shorts.empty()) std::memcpy(value, v.shorts.data(), v.shorts.size() * 2);
  buffer->id = id;
  buffer->length = v.Bytes();
  buffer->type = v.type;
  buffer->value = value;
  return Ok;
}

Status Image::RotateFlip(RotateFlipType type) {
  if (frames_.empty()) return status_ = WrongState;
  // The low two bits of the type count quarter turns and values from 4 on add a horizontal flip
  // after the turn: 6 gives 6 & 3 = 2, so 180 degrees, then the flip. All frames are turned, so
  // they keep matching dimensions.
  const int rotation = (static_cast<int>(type) & 3) * 90;
  const bool flipX = static_cast<int>(type) >= 4;
  for (QImage& frame : frames_) frame = qv::FlipImage(qv::RotateImage(frame, rotation), flipX, false);
  return Ok;
}

// The caller owns the copy. QImage shares its pixels until one side writes, so copying many frames
// is cheap and a later change to one image doesn't show in the other.
Image* Image::Clone() const {
  auto* copy = new Image();
  copy->frames_ = frames_;
  copy->delays_ = delays_;
  copy->active_ = active_;
  copy->loop_count_ = loop_count_;
  copy->orientation_ = orientation_;
  copy->status_ = status_;
  return copy;
}

Status Image::Save(const QString& path, const char* format, int quality) const {
  if (!Pixels()) return WrongState;
  return qv::SaveImage(*Pixels(), path, format, quality) ? Ok : GenericError;
}

Bitmap::Bitmap(INT width, INT height) {
  if (width <= 0 || height <= 0) { status_ = InvalidParameter; return; }
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so it must be filled before anyone draws on it or reads
  // from it.
  image.fill(Qt::transparent);
  TakeFrames({image}, {0});
}

Bitmap* Bitmap::FromFile(const QString& path, BOOL useEmbedded) { return new Bitmap(path, useEmbedded); }

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
  const QImage* p = Pixels();
  if (!p || !color || !p->rect().contains(x, y)) return InvalidParameter;
  color->SetValue(p->pixel(x, y));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  QImage* p = Pixels();
  if (!p || !p->rect().contains(x, y)) return InvalidParameter;
  // Replaces the pixel, alpha included, instead of blending over it. The frame is premultiplied,
  // so a colour with low alpha may read back slightly different through GetPixel.
  p->setPixelColor(x, y, color.ToQColor());
  return Ok;
}

// ---- Graphics ---------------------------------------------------------------------------
Graphics::Graphics(CDC* dc) : dc_(dc) {
  painter_ = dc ? dc->Painter() : nullptr;
  if (!painter_) { status_ = InvalidParameter; return; }
  // Paired with the restore in the destructor, which gives the DC its painter back as it was. Code
  // that saves in between has to restore before returning, or that pairing slips.
  painter_->save();
  // A new Graphics draws unsmoothed until asked, whatever the DC's painter was left with.
  ApplySmoothing();
}

Graphics::Graphics(Image* image) {
  QImage* pixels = image ? image->Pixels() : nullptr;
  // The painter works directly on the image's active frame, so the image must outlive this object
  // and keep its frames while it is being drawn on.
  if (!pixels) { status_ = InvalidParameter; return; }
  own_painter_ = std::make_unique<QPainter>();
  // When the painter can't start on the image it is dropped and painter_ stays null, which the
  // drawing methods test before they use it.
  if (!own_painter_->begin(pixels)) { own_painter_.reset(); status_ = GenericError; return; }
  painter_ = own_painter_.get();
  painter_->save();
  ApplySmoothing();
}

Graphics::~Graphics() {
  // The order matters: the helper DC uses painter_ and goes first, then the state saved by the
  // constructor returns, then the DC applies its own settings again, and only at the end does an
  // owned painter finish.
  image_dc_.reset();
  if (painter_) painter_->restore();
  // The DC may have moved its origin or clip meanwhile; the restore undid that.
  if (dc_ && painter_) dc_->SyncPainter();
  if (own_painter_) own_painter_->end();
}

void Graphics::ApplySmoothing() {
  if (!painter_) return;
  painter_->setRenderHint(QPainter::Antialiasing, Smoothed());
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) { smoothing_ = mode; ApplySmoothing(); return Ok; }

bool Graphics::Smoothed() const {
  return smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality;
}

// The pen's outline is laid on pixel centres at whole coordinates, as the platform's
// default pixel offset does: a 1-pixel pen at a whole coordinate covers one row or
// column in its colour, smoothed or not. The painter's own pixel centres lie half a
// pixel further, so a smoothed stroke is moved by that half pixel, and its outline is
// filled rather than drawn with the painter's thin-pen shortcut, which leaves a
// smoothed frame's corners faint.
Status Graphics::Stroke(const Pen* pen, const QPainterPath& shape) {
  if (!painter_ || !pen) return Fail(InvalidParameter);
  const QPen qpen = pen->ToQPen();
  // Without smoothing the painter draws the path with the pen itself; the empty brush keeps the
  // inside of closed shapes unfilled.
  if (!Smoothed()) {
    painter_->setPen(qpen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPath(shape);
    return Ok;
  }
  // A 1-pixel line at y = 10 has an outline from 9.5 to 10.5; moved by half a pixel it runs from
  // 10 to 11 and fills row 10 exactly. The opposite translation below has to follow, or later
  // drawing would be shifted.
  painter_->translate(0.5, 0.5);
  painter_->fillPath(QPainterPathStroker(qpen).createStroke(shape), qpen.brush());
  painter_->translate(-0.5, -0.5);
  return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
  text_hint_ = hint;
  if (painter_) {
    const bool aliased = hint == TextRenderingHintSingleBitPerPixel || hint == TextRenderingHintSingleBitPerPixelGridFit;
    painter_->setRenderHint(QPainter::TextAntialiasing, !aliased);
  }
  return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  interpolation_ = mode;
  if (painter_) painter_->setRenderHint(QPainter::SmoothPixmapTransform, mode != InterpolationModeNearestNeighbor);
  return Ok;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy) {
  if (!painter_) return Fail(WrongState);
  painter_->translate(dx, dy);
  return Ok;
}

Status Graphics::ResetTransform() {
  if (!painter_) return Fail(WrongState);
  // Going back to the saved state removes every translation made since, while keeping the
  // transform the painter had at the start. The save that follows renews the level the destructor
  // will restore, and smoothing is set again because the restore undid it.
  painter_->restore();
  painter_->save();
  ApplySmoothing();
  return Ok;
}

Status Graphics::SetClip(const Rect& rect) { return SetClip(RectF(rect.X, rect.Y, rect.Width, rect.Height)); }
Status Graphics::SetClip(const RectF& rect) {
  if (!painter_) return Fail(WrongState);
  // While a clip is in force the rectangle narrows it, so drawing can't spill beyond an area the
  // DC has already limited.
  painter_->setClipRect(rect.ToQRectF(), Qt::IntersectClip);
  return Ok;
}
Status Graphics::ResetClip() {
  if (!painter_) return Fail(WrongState);
  painter_->setClipping(false);
  return Ok;
}

Status Graphics::Clear(const Color& color) {
  if (!painter_) return Fail(WrongState);
  painter_->save();
  // Source mode overwrites the pixels, so clearing with a transparent colour really empties the
  // surface; normal blending would leave it unchanged.
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  // The rectangle below is in device pixels from (0, 0), so a translation must not move it. The
  // restore brings back transform and composition mode.
  painter_->resetTransform();
  painter_->fillRect(QRect(0, 0, painter_->device()->width(), painter_->device()->height()), color.ToQColor());
  painter_->restore();
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  if (!painter_ || !brush) return Fail(InvalidParameter);
  painter_->fillRect(QRect(x, y, width, height), brush->ToQBrush());
  return Ok;
}
Status Graphics::FillRectangle(const Brush* brush, const Rect& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  if (!painter_ || !brush) return Fail(InvalidParameter);
  painter_->fillRect(QRectF(x, y, width, height), brush->ToQBrush());
  return Ok;
}
Status Graphics::FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
  // The outline runs through x + width and y + height, so a 1-pixel frame of width 10 at x = 0
  // covers columns 0 to 10, one more than FillRectangle with the same numbers.
  return DrawRectangle(pen, RectF(x, y, width, height));
}
Status Graphics::DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
Status Graphics::DrawRectangle(const Pen* pen, const RectF& r) {
  QPainterPath outline;
  outline.addRect(r.ToQRectF());
  return Stroke(pen, outline);
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
  return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}
Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  QPainterPath line(QPointF(x1, y1));
  line.lineTo(QPointF(x2, y2));
  return Stroke(pen, line);
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
  return FillEllipse(brush, RectF(x, y, width, height));
}
Status Graphics::FillEllipse(const Brush* brush, const RectF& r) {
  if (!painter_ || !brush) return Fail(InvalidParameter);
  // Pen and brush stay set on the painter afterwards. That does no harm to the other drawing
  // methods here, because each sets the pen or brush it depends on.
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(brush->ToQBrush());
  painter_->drawEllipse(r.ToQRectF());
  return Ok;
}
Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
  return DrawEllipse(pen, RectF(x, y, width, height));
}
Status Graphics::DrawEllipse(const Pen* pen, const RectF& r) {
  QPainterPath outline;
  outline.addEllipse(r.ToQRectF());
  return Stroke(pen, outline);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count) {
  // Fewer than three points enclose no area and are refused. The last point is joined to the first
  // by drawPolygon, so callers need not repeat it.
  if (!painter_ || !brush || !points || count < 3) return Fail(InvalidParameter);
  QPolygon poly;
  for (INT i = 0; i < count; ++i) poly << QPoint(points[i].X, points[i].Y);
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(brush->ToQBrush());
  painter_->drawPolygon(poly);
  return Ok;
}
Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count) {
  if (!painter_ || !brush || !points || count < 3) return Fail(InvalidParameter);
  QPolygonF poly;
  for (INT i = 0; i < count; ++i) poly << QPointF(points[i].X, points[i].Y);
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(brush->ToQBrush());
  painter_->drawPolygon(poly);
  return Ok;
}

// ---- Images ---------------------------------------------------------------------------
Status Graphics::DrawImageRect(Image* image, const QRectF& dest, const QRectF& source,
                               const ImageAttributes* attributes) {
  if (!painter_) return Fail(WrongState);
  if (!image || !image->Pixels()) return Fail(InvalidParameter);
  // Only the needed part is copied and recoloured, not the whole picture. A fractional source is
  // widened to whole pixels first: 1.5 to 3.5 becomes 1 to 4.
  if (attributes && attributes->HasColorMatrix()) {
    const QImage part = image->Pixels()->copy(source.toAlignedRect());
    painter_->drawImage(dest, attributes->Apply(part), QRectF(part.rect()));
  } else if (FillsLikeAStretch(painter_, dest, source)) {
    if (const std::optional<QRgb> colour = UniformOpaqueSample(*image->Pixels(), source)) {
      painter_->fillRect(dest, QColor::fromRgba(*colour));
    } else {
      DrawStretchable(*painter_, dest, *image->Pixels(), source);
    }
  } else {
    DrawStretchable(*painter_, dest, *image->Pixels(), source);
  }
  return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  // Checked here as well as in DrawImageRect because Pixels() is dereferenced to build the
  // arguments. The picture is drawn with one image pixel per unit.
  if (!image || !image->Pixels()) return Fail(InvalidParameter);
  return DrawImageRect(image, QRectF(x, y, image->GetWidth(), image->GetHeight()), image->Pixels()->rect());
}
Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  if (!image || !image->Pixels()) return Fail(InvalidParameter);
  return DrawImageRect(image, QRectF(x, y, width, height), image->Pixels()->rect());
}
Status Graphics::DrawImage(Image* image, const Rect& d) { return DrawImage(image, d.X, d.Y, d.Width, d.Height); }
Status Graphics::DrawImage(Image* image, const RectF& d) { return DrawImage(image, d.X, d.Y, d.Width, d.Height); }
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
  if (!image || !image->Pixels()) return Fail(InvalidParameter);
  return DrawImageRect(image, QRectF(x, y, width, height), image->Pixels()->rect());
}
Status Graphics::DrawImage(Image* image, const Rect& d, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit,
                           const ImageAttributes* attributes) {
  // The source rectangle is taken in pixels whatever unit is passed. Null images are left to
  // DrawImageRect, since nothing is dereferenced here.
  return DrawImageRect(image, QRectF(d.X, d.Y, d.Width, d.Height), QRectF(srcX, srcY, srcWidth, srcHeight),
                       attributes);
}
Status Graphics::DrawImage(Image* image, const RectF& d, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit,
                           const ImageAttributes* attributes) {
  return DrawImageRect(image, d.ToQRectF(), QRectF(srcX, srcY, srcWidth, srcHeight), attributes);
}

// ---- Strings ---------------------------------------------------------------------------
std::vector<Graphics::LaidLine> Graphics::LayoutString(const QString& text, const QFont& font, const RectF& layout,
                                                       const StringFormat& format, REAL* lineHeight) const {
  const QFontMetricsF m(font);
  *lineHeight = static_cast<REAL>(m.lineSpacing());
  // A width of 0 or less means no limit: no wrapping and no trimming to a width, with 1 << 28 as a
  // box side no text reaches.
  const bool bounded = layout.Width > 0;
  const bool wrap = bounded && !(format.GetFormatFlags() & StringFormatFlagsNoWrap);
  // DT_NOPREFIX keeps an ampersand as an ordinary character instead of an underline mark.
  // DT_EDITCONTROL goes with word breaking so that a word wider than the box is broken too.
  const UINT dt = DT_NOPREFIX | (wrap ? DT_WORDBREAK | DT_EDITCONTROL : 0);
  const auto measure = [&m](const QString& s) { return static_cast<int>(std::ceil(m.horizontalAdvance(s))); };
  const CRect box(0, 0, bounded ? static_cast<int>(layout.Width) : 1 << 28, 1 << 28);
  const qv::DrawTextLayout laid = qv::LayoutDrawText(text, box, dt | DT_CALCRECT, static_cast<int>(*lineHeight), measure);
  std::vector<LaidLine> lines;
  for (const qv::DrawTextLine& l : laid.lines) lines.push_back({l.text, static_cast<REAL>(m.horizontalAdvance(l.text))});

  const StringTrimming trimming = format.GetTrimming();
  // The 0.01 absorbs floating-point error, so a box made exactly as high as its lines doesn't lose
  // the last one.
  if (layout.Height > 0 && *lineHeight > 0 && lines.size() * *lineHeight > layout.Height + 0.01f) {
    // Counts whole lines only: a height of 50 with lines of 16 gives 3. At least one line is kept,
    // even in a box lower than a single line.
    const size_t fit = std::max<size_t>(1, static_cast<size_t>(layout.Height / *lineHeight));
    // With neither trimming nor the line limit, all lines stay and whatever runs over the bottom
    // is left to the clip in DrawString.
    const bool cut = trimming != StringTrimmingNone || (format.GetFormatFlags() & StringFormatFlagsLineLimit);
    if (cut && fit < lines.size()) {
      lines.resize(fit);
      if (trimming != StringTrimmingNone) lines.back().text = Trim(lines.back().text, layout.Width, trimming, m, true);
    }
  }
  if (bounded) {
    // Reaches lines that are still too wide, for instance when wrapping is off. Lines that fit
    // come back unchanged.
    for (LaidLine& l : lines) l.text = Trim(l.text, layout.Width, trimming, m, false);
  }
  // Widths are measured again because trimming changed the texts, and DrawString aligns each line
  // by this width.
  for (LaidLine& l : lines) l.width = static_cast<REAL>(m.horizontalAdvance(l.text));
  return lines;
}

Status Graphics::DrawString(const QString& text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
  if (!painter_) return Fail(WrongState);
  if (!font || !brush) return Fail(InvalidParameter);
  const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
  const QString s = length < 0 ? text : text.left(length);
  const QFont qf = font->ToQFont();
  REAL lineHeight = 0;
  const std::vector<LaidLine> lines = LayoutString(s, qf, layout, f, &lineHeight);
  const QFontMetricsF m(qf);
  const REAL total = lineHeight * static_cast<REAL>(lines.size());
  // Vertical alignment shifts the block of lines as a whole and needs a height; without one the
  // text starts at layout.Y.
  REAL y = layout.Y + (layout.Height > 0 ? AlignedOffset(f.GetLineAlignment(), layout.Height, total) : 0);
  const bool recording = qv::RecordingDrawnTexts();
  std::vector<QPointF> origins;
  painter_->save();
  // Clipping needs both a width and a height, so text drawn at a point is not clipped here.
  if (layout.Width > 0 && layout.Height > 0 && !(f.GetFormatFlags() & StringFormatFlagsNoClip)) {
    painter_->setClipRect(layout.ToQRectF(), Qt::IntersectClip);
  }
  painter_->setFont(qf);
  // The pen carries the brush, so gradients and hatches colour the letters too.
  painter_->setPen(QPen(brush->ToQBrush(), 1));
  for (const LaidLine& line : lines) {
    const REAL x = layout.X + (layout.Width > 0 ? AlignedOffset(f.GetAlignment(), layout.Width, line.width) : 0);
    // drawText takes the baseline, while y is the top of the line, hence the added ascent.
    painter_->drawText(QPointF(x, y + m.ascent()), line.text);
    if (recording) origins.push_back(QPointF(x, y + m.ascent()));
    y += lineHeight;
  }
  painter_->restore();
  // Runs after the restore, which is fine because only clip, font and pen changed in between: the
  // transform RecordString reads is the one the lines were drawn with.
  if (recording) RecordString(s, qf, layout, f, lines, origins, lineHeight);
  return Ok;
}

Status Graphics::DrawString(const QString& text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  // A point is passed on as a layout without size, which switches off wrapping, clipping and
  // alignment.
  return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}

Status Graphics::DrawString(const QString& text, INT length, const Font* font, const PointF& origin,
                            const Brush* brush) {
  return DrawString(text, length, font, origin, nullptr, brush);
}

Status Graphics::MeasureString(const QString& text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds) const {
  if (!font || !bounds) return InvalidParameter;
  const StringFormat& f = format ? *format : *StringFormat::GenericDefault();
  const QString s = length < 0 ? text : text.left(length);
  REAL lineHeight = 0;
  // Uses the same layout as DrawString, so line breaks and trimming match what will be drawn. It
  // needs no painter, and the bounds start at the layout's corner whatever the alignment.
  const std::vector<LaidLine> lines = LayoutString(s, font->ToQFont(), layout, f, &lineHeight);
  REAL width = 0;
  for (const LaidLine& l : lines) width = std::max(width, l.width);
  *bounds = RectF(layout.X, layout.Y, width, lineHeight * static_cast<REAL>(lines.size()));
  return Ok;
}

Status Graphics::MeasureString(const QString& text, INT length, const Font* font, const PointF& origin,
                               RectF* bounds) const {
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}

// Gives the DC this object was made from or, for an image, a helper DC on the same painter. The
// helper is made on first use, reused afterwards and owned by this object, so the caller must not
// delete it or keep it longer.
HDC Graphics::GetHDC() {
  if (dc_) return dc_;
  if (!painter_) return nullptr;
  if (!image_dc_) {
    image_dc_ = std::make_unique<CDC>();
    image_dc_->AttachPainter(painter_);
    // Texts drawn through the helper DC are recorded under the same surface as those of
    // DrawString, because both land on the same image.
    image_dc_->ShareTextSurface(TextSurface());
  }
  return image_dc_.get();
}

quint64 Graphics::TextSurface() {
  if (dc_) return dc_->TextSurface();
  // The number is drawn on first use; 0 means none has been taken yet.
  if (text_surface_ == 0) text_surface_ = qv::NewDrawnTextSurface();
  return text_surface_;
}

// Lays the text out a second time without any cuts and compares that with what was drawn, so the
// record tells how much room the text wanted and how much of it is missing. Positions are stored
// in surface coordinates.
void Graphics::RecordString(const QString& text, const QFont& font, const RectF& layout, const StringFormat& format,
                            const std::vector<LaidLine>& lines, const std::vector<QPointF>& origins, REAL lineHeight) {
  const QTransform toSurface = painter_->worldTransform();
  const bool bounded = layout.Width > 0;
  const bool clipped = bounded && layout.Height > 0 && !(format.GetFormatFlags() & StringFormatFlagsNoClip);
  const StringTrimming trimming = format.GetTrimming();
  // The text laid out whole: nothing trimmed, every line kept.
  StringFormat whole(format);
  whole.SetTrimming(StringTrimmingNone);
  // LayoutString drops lines when trimming or the line limit asks for it, so both have to be off
  // to keep every line. Wrapping stays as it was, or the line counts couldn't be compared.
  whole.SetFormatFlags(format.GetFormatFlags() & ~StringFormatFlagsLineLimit);
  REAL wholeLineHeight = lineHeight;
  const std::vector<LaidLine> wholeLines = LayoutString(text, font, layout, whole, &wholeLineHeight);
  qv::DrawnTextCall call;
  call.call = "DrawString";
  call.text = text;
  // Text drawn at a point has no box, so the rectangle keeps its default.
  if (layout.Width > 0 || layout.Height > 0) call.rect = toSurface.mapRect(layout.ToQRectF()).toAlignedRect();
  call.flags = static_cast<unsigned>(format.GetFormatFlags());
  call.font = font;
  call.ellipsis = trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
                  trimming == StringTrimmingEllipsisPath;
  // Says that the box is able to cut text sideways, not that it did; whether it did shows in
  // neededWidth.
  call.cutsWidth = bounded && (clipped || trimming != StringTrimmingNone);
  for (const LaidLine& line : wholeLines)
    call.neededWidth = std::max(call.neededWidth, static_cast<int>(std::ceil(line.width)));
  // If the whole text takes 5 lines and 3 were drawn, 2 were left out, which also marks the height
  // as cutting when no clip was set.
  call.linesLeftOut = static_cast<int>(wholeLines.size()) - static_cast<int>(lines.size());
  call.cutsHeight = clipped || call.linesLeftOut > 0;
  // Lines and origins run in parallel, one origin for each line drawn; the double bound keeps the
  // index valid in both.
  for (std::size_t i = 0; i < lines.size() && i < origins.size(); ++i) {
    const QPointF at = toSurface.map(origins[i]);
    call.lines.push_back({lines[i].text, qRound(at.x()), qRound(at.y()), static_cast<int>(std::ceil(lines[i].width))});
  }
  call.surface = TextSurface();
  qv::RecordDrawnText(std::move(call));
}

}  // namespace Gdiplus
