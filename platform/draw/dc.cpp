/*
 * Carries out GDI-style drawing calls with a QPainter. The painter is either borrowed from a
 * caller or begun here on an attached image or a selected bitmap, and DeleteDC ends either
 * arrangement. Attributes, origins and the clip are kept in the DC and can be set before there is
 * a painter; ApplyTransform and ApplyClip pass the origins and the clip on to it. Block transfers
 * read their source through Surface, and text is painted by DrawTextRun, with a record of the call
 * added while recording is on. Coordinates go from logical to base through ToDevice, then through
 * the transform a borrowed painter came with.
 */
#include "platform/draw/dc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <cstdlib>

#include "platform/draw/draw_text.h"
#include "platform/draw/drawn_text_record.h"
#include "platform/draw/opaque_pixels.h"
#include "platform/draw/qt_convert.h"
#include "platform/draw/shaped_text_cache.h"

namespace {

// Indexed by the brush's hatch number, which MakeBrush clamps to 0..5, so the order and the length
// must stay as they are.
constexpr int kHatchStyles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern,
                                Qt::CrossPattern, Qt::DiagCrossPattern};

// Puts the edges in order, so a negative extent covers the area on the other side of the start: x
// 100 with width -40 gives left 60 and right 100. Right and bottom stay exclusive.
QRect NormalRect(int left, int top, int right, int bottom) {
  return qv::ToQRect(CRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                           std::max(top, bottom)));
}

int RegionKind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Raster operations also combine the alpha channel; GDI bitmaps have none, so
// the result is made opaque again.
void ForceOpaque(QImage* image, const QRect& area) {
  if (!image) return;
  // The area is in image pixels and is cut to the image first, so a transfer reaching past the
  // edge writes nothing outside it. The loops take a pixel as 32 bits with alpha in the top byte.
  const QRect r = area.intersected(image->rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) line[x] |= 0xFF000000u;
  }
}

// The mode of an unstretched plain copy of an area onto the target picture: onto one
// without alpha, over opaque pixels, a blend, which gives the same picture: Qt blends
// in one pass on this thread but copies there through its general path, split among
// pool threads this thread waits for (several times slower, far more when the machine
// is busy). Onto a picture with alpha a copy is as fast.
QPainter::CompositionMode PlainCopyMode(QPainter::CompositionMode mode, const QPainter& painter, const QImage* target,
                                        const QImage& source, const QRect& from) {
  // Raster operations, a translucent painter and a target that could not be found keep the
  // requested mode; the switch to a blend is for a plain copy alone.
  if (mode != QPainter::CompositionMode_Source || painter.opacity() < 1.0 || target == nullptr ||
      target->hasAlphaChannel())
    return mode;
  return qv::IsOpaque(source, from) ? QPainter::CompositionMode_SourceOver : mode;
}

// Qt draws a picture of this many rows or more under a clip of several rectangles (a
// window's paint region less its opaque children) span by span, split among pool
// threads this thread waits for: ten times slower than under a clip of one rectangle,
// far more when the machine is busy.
constexpr int kRowsSplitAmongThreads = 96;

// The parts of the logical rectangle the painter may draw on: its own clip and the
// system clip of the widget being painted.
QRegion DrawnPartsOf(const QPainter& painter, const QRect& dest) {
  QRegion parts(dest);
  if (painter.hasClipping()) parts &= painter.clipRegion();
  const QPaintEngine* engine = painter.paintEngine();
  const QRegion system = engine != nullptr ? engine->systemClip() : QRegion();
  // An empty system clip means the engine has none; intersecting with it would leave nothing to
  // draw. The clip is in device pixels and is moved back by the painter's translation, which is
  // why DrawUnstretched turns scaling painters away before asking.
  if (!system.isEmpty()) {
    const QTransform& toDevice = painter.deviceTransform();
    parts &= system.translated(-qRound(toDevice.dx()), -qRound(toDevice.dy()));
  }
  return parts;
}

// Draws the source area unstretched at dest; a tall one under a clip of several
// rectangles is drawn once per rectangle, each under a clip of that rectangle alone
// (the same pixels). The painter draws in a translation at most.
void DrawUnstretched(QPainter& painter, const QRect& dest, const QImage& image, const QRect& from) {
  // Short pictures, stretched ones and painters that scale or rotate take the ordinary single
  // call; splitting relies on source and destination pixels matching one to one.
  if (dest.height() < kRowsSplitAmongThreads || dest.size() != from.size() ||
      painter.deviceTransform().type() > QTransform::TxTranslate) {
    painter.drawImage(dest, image, from);
    return;
  }
  const QRegion parts = DrawnPartsOf(painter, dest);
  if (parts.rectCount() <= 1) {
    painter.drawImage(dest, image, from);
    return;
  }
  // Turns a destination point into its source point: with dest at (10, 20) and from at (0, 0) the
  // shift is (-10, -20), so a part at (15, 40) is read from (5, 20).
  const QPoint shift = from.topLeft() - dest.topLeft();
  painter.save();
  for (const QRect& part : parts) {
    // Replacing the clip loses nothing, because the part already lies inside the painter's own
    // clip; restore brings that clip back after the loop.
    painter.setClipRect(part, Qt::ReplaceClip);
    painter.drawImage(part, image, part.translated(shift));
  }
  painter.restore();
}

// GDI shapes have hard edges even when a Graphics object sharing the painter has
// turned antialiasing on.
class AliasedShapes {
 public:
  // The hint is remembered and put back by the destructor, so a shape function can return at any
  // point without changing how other users of the painter draw. The painter must outlive this
  // object.
  explicit AliasedShapes(QPainter* p) : p_(p), was_(p->testRenderHint(QPainter::Antialiasing)) {
    p_->setRenderHint(QPainter::Antialiasing, false);
  }
  ~AliasedShapes() { p_->setRenderHint(QPainter::Antialiasing, was_); }

 private:
  QPainter* p_;
  bool was_;
};

}  // namespace

CDC::CDC() { ResetAttributes(); }

CDC::~CDC() { DeleteDC(); }

// Sets the DC's own values without touching a painter; the origins and the clip reach one at the
// next ApplyClip.
void CDC::ResetAttributes() {
  SelectObject(static_cast<CFont*>(GetStockObject(SYSTEM_FONT)));
  SelectObject(static_cast<CPen*>(GetStockObject(BLACK_PEN)));
  SelectObject(static_cast<CBrush*>(GetStockObject(WHITE_BRUSH)));
  text_color_ = RGB(0, 0, 0);
  bk_color_ = RGB(255, 255, 255);
  bk_mode_ = OPAQUE;
  stretch_mode_ = BLACKONWHITE;
  text_align_ = TA_LEFT | TA_TOP;
  char_extra_ = 0;
  window_org_ = CPoint();
  viewport_org_ = CPoint();
  current_pos_ = CPoint();
  clip_.reset();
  saved_.clear();
}

// ---- Targets -----------------------------------------------------------------------
BOOL CDC::AttachPainter(QPainter* painter) {
  // Borrows a painter that is already active. The transform and clip it has at this moment become
  // the base: the DC's origins are added to the one, and its clip can only narrow the other.
  if (!painter || !painter->isActive()) return FALSE;
  // The earlier target is let go first; if it is this same painter, its old state is restored
  // before being saved again below.
  DeleteDC();
  painter_ = painter;
  borrowed_ = true;
  text_surface_ = 0;
  // Paired with the restore in DetachPainter. Code sharing the painter meanwhile must balance its
  // own saves, or that restore would bring back the wrong state.
  painter->save();
  base_transform_ = painter->worldTransform();
  // Taken before ApplyClip adds the DC's origins: GetPixel and SourcePixels apply those through
  // ToDevice first, and a later snapshot would count them twice. It also includes the offset of a
  // widget inside the picture it is painted into.
  read_transform_ = painter->deviceTransform();
  if (painter->hasClipping()) base_clip_ = painter->clipRegion();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setRenderHint(QPainter::TextAntialiasing, true);
  // A painter on a page (a printer or a PDF file) is a printing target.
  m_bPrinting = dynamic_cast<QPagedPaintDevice*>(painter->device()) != nullptr;
  m_hDC = this;
  ApplyClip();
  return TRUE;
}

// Gives a borrowed painter back in the state it had at AttachPainter. With an owned painter just
// the base values are cleared, as EndOwnPainter is what ends that one.
void CDC::DetachPainter() {
  if (painter_ && borrowed_) painter_->restore();
  if (borrowed_) painter_ = nullptr;
  borrowed_ = false;
  base_clip_.reset();
  base_transform_ = QTransform();
  read_transform_ = QTransform();
}

BOOL CDC::AttachImage(QImage* image) {
  if (!image || image->isNull()) return FALSE;
  DeleteDC();
  attached_image_ = image;
  BeginOwnPainter(image);
  // Set even when the painter could not begin: DeleteDC does nothing without it, and
  // attached_image_ would then stay set.
  m_hDC = this;
  return painter_ ? TRUE : FALSE;
}

// Makes a memory DC, the one kind that accepts a bitmap. It starts on a 1 by 1 bitmap of its own,
// which the first later SelectObject of a bitmap returns as the previous one. The DC passed in is
// not looked at.
BOOL CDC::CreateCompatibleDC(CDC*) {
  DeleteDC();
  // Must follow DeleteDC, which clears it, and precede SelectObject, which refuses a bitmap
  // without it.
  is_memory_ = true;
  default_bitmap_ = std::make_unique<CBitmap>();
  default_bitmap_->CreateBitmap(1, 1);
  m_hDC = this;
  SelectObject(default_bitmap_.get());
  return TRUE;
}

BOOL CDC::Attach(HDC other) {
  // Shares the other DC's painter as it stands, so the other's current origins and clip become the
  // base here: with its viewport origin at (20, 0), x 0 in this DC lands where x 0 lands in that
  // one. The other DC must keep its painter until this one lets go.
  if (!other || other == this || !other->Painter()) return FALSE;
  if (!AttachPainter(other->Painter())) return FALSE;
  // Both DCs draw on one surface, so their recorded texts must carry the same id; AttachPainter
  // has just cleared this one's.
  text_surface_ = other->TextSurface();
  return TRUE;
}

// A borrowed painter is given back, while a DC drawing on its own image or bitmap keeps its
// target.
HDC CDC::Detach() {
  HDC was = m_hDC;
  if (borrowed_) DeleteDC();
  return was;
}

// Lets the target go. m_hDC marks that there is one, so a second call returns FALSE and does
// nothing. Colours, the selected font, pen and brush, origins, clip and saved states stay and
// apply to the next target.
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // The painter must end before the image it draws on goes away, so this comes ahead of releasing
  // the bitmap's pixels and the default bitmap.
  EndOwnPainter();
  DetachPainter();
  attached_image_ = nullptr;
  bitmap_ = nullptr;
  bitmap_image_.reset();
  default_bitmap_.reset();
  is_memory_ = false;
  m_bPrinting = FALSE;
  m_hDC = nullptr;
  return TRUE;
}

// Starts a painter of the DC's own with an identity base, so that ToDevice gives pixels of the
// image directly. If begin fails, painter_ is left null, which the drawing functions check for.
void CDC::BeginOwnPainter(QPaintDevice* device) {
  EndOwnPainter();
  own_painter_ = std::make_unique<QPainter>();
  if (!own_painter_->begin(device)) {
    own_painter_.reset();
    return;
  }
  painter_ = own_painter_.get();
  borrowed_ = false;
  text_surface_ = 0;
  base_transform_ = QTransform();
  base_clip_.reset();
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  ApplyClip();
}

void CDC::EndOwnPainter() {
  if (!own_painter_) return;
  own_painter_->end();
  own_painter_.reset();
  painter_ = nullptr;
}

// Finds the image whose pixels can be read, or null when there is none; the caller does not own
// it. The picture behind a widget may be larger than the widget, so coordinates of a borrowed DC
// go through read_transform_ before they index it.
QImage* CDC::Surface() const {
  if (attached_image_) return attached_image_;
  if (bitmap_image_) return bitmap_image_.get();
  if (!painter_) return nullptr;
  if (painter_->device() && painter_->device()->devType() == QInternal::Image) {
    return static_cast<QImage*>(painter_->device());
  }
  // A widget painted through a raster backing store: the engine draws into an
  // image, which can be read like the screen under the window.
  QPaintEngine* engine = painter_->paintEngine();
  QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
  if (target && target->devType() == QInternal::Image) return static_cast<QImage*>(target);
  return nullptr;
}

// ---- Objects -------------------------------------------------------------------------
namespace {

// Selects a font, pen or brush that has been created; the DC keeps its own share of
// the description. Returns the object selected before, null when nothing changed.
template <class Object, class Data>
Object* SelectShared(Object* object, Object*& selected, std::shared_ptr<const Data>& selectedData) {
  // An object that has not been created leaves the selection alone. Sharing the data lets the DC
  // go on drawing with it after the object is gone; the returned pointer is to the plain object
  // and keeps nothing alive.
  if (!object || !object->GetData()) return nullptr;
  Object* previous = selected;
  selected = object;
  selectedData = object->GetData();
  return previous;
}

}  // namespace

CFont* CDC::SelectObject(CFont* font) { return SelectShared(font, font_, font_data_); }
CPen* CDC::SelectObject(CPen* pen) { return SelectShared(pen, pen_, pen_data_); }
CBrush* CDC::SelectObject(CBrush* brush) { return SelectShared(brush, brush_, brush_data_); }

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // Only a memory DC takes a bitmap, and only one that has pixels.
  if (!is_memory_ || !bitmap || !bitmap->SharedImage()) return nullptr;
  CBitmap* previous = bitmap_;
  // The painter ends before bitmap_image_ changes, since that assignment may free the image being
  // drawn on. The new painter then draws straight into the bitmap's shared image, so nothing has
  // to be copied back.
  EndOwnPainter();
  bitmap_ = bitmap;
  bitmap_image_ = bitmap->SharedImage();
  BeginOwnPainter(bitmap_image_.get());
  return previous;
}

// Finds the real type at run time and passes the object to the matching overload; another kind
// gives null and selects nothing.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object) return nullptr;
  if (auto* f = dynamic_cast<CFont*>(object)) return SelectObject(f);
  if (auto* p = dynamic_cast<CPen*>(object)) return SelectObject(p);
  if (auto* b = dynamic_cast<CBrush*>(object)) return SelectObject(b);
  if (auto* bm = dynamic_cast<CBitmap*>(object)) return SelectObject(bm);
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

// Measuring and drawing both take their font from here, so the widths reported include the same
// extra spacing as the painted text.
QFont CDC::EffectiveFont() const {
  QFont f = font_data_ ? font_data_->font : QFont();
  if (char_extra_ != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, char_extra_);
  return f;
}

// ---- Attributes ------------------------------------------------------------------------
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(text_color_, color & 0x00FFFFFF); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(bk_color_, color & 0x00FFFFFF); }
// Returns the mode before, or 0 for a value that is neither of the two modes, which is then not
// stored.
int CDC::SetBkMode(int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(bk_mode_, mode);
}
int CDC::SetStretchBltMode(int mode) { return std::exchange(stretch_mode_, mode); }
UINT CDC::SetTextAlign(UINT align) { return std::exchange(text_align_, align); }
int CDC::SetTextCharacterExtra(int extra) { return std::exchange(char_extra_, extra); }
// The mode asked for is ignored: a logical unit stays one unit of the base, and the origins alone
// make up the mapping.
int CDC::SetMapMode(int) { return MM_TEXT; }

// The clip needs no update here: it is kept in base coordinates, so moving an origin shifts later
// drawing but not the clipped area.
CPoint CDC::ReplaceOrigin(CPoint& origin, int x, int y) {
  const CPoint old = std::exchange(origin, CPoint(x, y));
  ApplyTransform();
  return old;
}
CPoint CDC::SetWindowOrg(int x, int y) { return ReplaceOrigin(window_org_, x, y); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) { return SetWindowOrg(window_org_.x + dx, window_org_.y + dy); }
CPoint CDC::SetViewportOrg(int x, int y) { return ReplaceOrigin(viewport_org_, x, y); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) { return SetViewportOrg(viewport_org_.x + dx, viewport_org_.y + dy); }

// Logical to base coordinates: with window origin (10, 0) and viewport origin (30, 5), the point
// (15, 0) becomes (35, 5).
QPoint CDC::ToDevice(int x, int y) const {
  return QPoint(x - window_org_.x + viewport_org_.x, y - window_org_.y + viewport_org_.y);
}
QRect CDC::ToDevice(const QRect& logical) const {
  return logical.translated(viewport_org_.x - window_org_.x, viewport_org_.y - window_org_.y);
}

void CDC::LPtoDP(LPPOINT points, int count) const {
  for (int i = 0; points && i < count; ++i) {
    const QPoint d = ToDevice(points[i].x, points[i].y);
    points[i] = {d.x(), d.y()};
  }
}
void CDC::LPtoDP(LPRECT rect) const {
  // A RECT is laid out as two points, left-top and then right-bottom, so both corners convert in
  // one call.
  if (rect) LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}
void CDC::DPtoLP(LPPOINT points, int count) const {
  for (int i = 0; points && i < count; ++i) {
    points[i].x += window_org_.x - viewport_org_.x;
    points[i].y += window_org_.y - viewport_org_.y;
  }
}
void CDC::DPtoLP(LPRECT rect) const {
  if (rect) DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::ApplyTransform() {
  if (!painter_) return;
  // Built from the base each time, not from the painter's present transform, so repeated origin
  // changes do not add up.
  QTransform t = base_transform_;
  t.translate(viewport_org_.x - window_org_.x, viewport_org_.y - window_org_.y);
  painter_->setWorldTransform(t);
}

void CDC::ApplyClip() {
  if (!painter_) return;
  // setClipRegion reads the region through the current transform, and the region is in base
  // coordinates, so the origins must be off while it is set. ApplyTransform puts them back at the
  // end.
  painter_->setWorldTransform(base_transform_);
  // Clipping is never switched off: once it has been, Qt's raster fills ignore a
  // complex region set later. No clip is a clip to the whole target.
  QRegion region = DrawableRegion();
  if (clip_) region = region.intersected(*clip_);
  painter_->setClipRegion(region, Qt::ReplaceClip);
  ApplyTransform();
}

void CDC::SetSystemClip(const QRegion& region) {
  if (!painter_) return;
  // Narrows the base region, so SelectClipRgn with null drops the DC's own clip but not this one,
  // which lasts until the target is let go.
  base_clip_ = base_clip_ ? base_clip_->intersected(region) : region;
  ApplyClip();
}

// Returns the new depth, counted from 1, which RestoreDC accepts. The current position is stored
// as well; a selected bitmap is not, so it stays selected through a restore.
int CDC::SaveDC() {
  saved_.push_back({font_, pen_, brush_, font_data_, pen_data_, brush_data_, text_color_, bk_color_, bk_mode_,
                    stretch_mode_, char_extra_, text_align_, window_org_, viewport_org_, current_pos_, clip_});
  return static_cast<int>(saved_.size());
}

BOOL CDC::RestoreDC(int saved) {
  const int n = static_cast<int>(saved_.size());
  // A negative number counts back from the latest state and a positive one is a depth from SaveDC:
  // with three saved, -1 gives index 2 and 1 gives index 0. Zero gives -1 and is refused.
  const int index = saved < 0 ? n + saved : saved - 1;
  if (index < 0 || index >= n) return FALSE;
  // Copied out first, because the resize below destroys this entry along with the later ones;
  // restoring index 0 empties the stack.
  const Saved s = saved_[static_cast<size_t>(index)];
  saved_.resize(static_cast<size_t>(index));
  font_ = s.font;
  pen_ = s.pen;
  brush_ = s.brush;
  font_data_ = std::static_pointer_cast<const CFont::Data>(s.font_data);
  pen_data_ = std::static_pointer_cast<const CPen::Data>(s.pen_data);
  brush_data_ = std::static_pointer_cast<const CBrush::Data>(s.brush_data);
  text_color_ = s.text_color;
  bk_color_ = s.bk_color;
  bk_mode_ = s.bk_mode;
  stretch_mode_ = s.stretch_mode;
  char_extra_ = s.char_extra;
  text_align_ = s.text_align;
  window_org_ = s.window_org;
  viewport_org_ = s.viewport_org;
  current_pos_ = s.current_pos;
  clip_ = s.clip;
  // This sets the transform too, so the restored origins and clip both reach the painter.
  ApplyClip();
  return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
    case LOGPIXELSX:
    // Fixed at 96 for a screen, an image or a page alike: a 9 point font worked out from it is 9 *
    // 96 / 72 = 12 pixels high.
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case HORZRES:
    case VERTRES: {
      QSize size;
      if (const QImage* s = Surface()) {
        size = s->size();
      } else if (painter_ && painter_->device()) {
        size = QSize(painter_->device()->width(), painter_->device()->height());
      } else if (QGuiApplication::primaryScreen()) {
        size = QGuiApplication::primaryScreen()->size();
      }
      return index == HORZRES ? size.width() : size.height();
    }
    default: return 0;
  }
}

// ---- Clipping ----------------------------------------------------------------------
QRegion CDC::DeviceRegion() const {
  // The whole device in base coordinates: a base shifted by (100, 50) over an 800 by 600 device
  // gives the area from (-100, -50) to (700, 550).
  if (!painter_ || !painter_->device()) return QRegion();
  const QRect devRect(0, 0, painter_->device()->width(), painter_->device()->height());
  return QRegion(base_transform_.inverted().mapRect(devRect));
}

QRegion CDC::DrawableRegion() const { return base_clip_ ? *base_clip_ : DeviceRegion(); }

QRegion CDC::VisibleRegion() const {
  const QRegion drawable = DrawableRegion();
  if (!clip_) return drawable;
  // With no target to bound it (no painter yet), the DC's own clip stands alone.
  return drawable.isEmpty() ? *clip_ : drawable.intersected(*clip_);
}

int CDC::CombineClip(int left, int top, int right, int bottom, bool exclude) {
  // The rectangle is stored in base coordinates, so a later change of origin does not move it.
  // With no clip yet the drawable region is the start, so excluding a rectangle leaves the rest of
  // the target.
  const QRect device = ToDevice(NormalRect(left, top, right, bottom));
  const QRegion current = clip_ ? *clip_ : DrawableRegion();
  clip_ = exclude ? current.subtracted(device) : current.intersected(device);
  ApplyClip();
  return RegionKind(*clip_);
}

int CDC::GetClipBox(LPRECT rect) const {
  const QRegion r = VisibleRegion();
  if (rect) {
    CRect box = qv::FromQRect(r.boundingRect());
    // The region is in base coordinates, while callers expect the box in logical ones, ready to
    // compare with what they draw.
    DPtoLP(box);
    *rect = box;
  }
  return RegionKind(r);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return CombineClip(left, top, right, bottom, false);
}
int CDC::IntersectClipRect(LPCRECT rect) {
  return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  return CombineClip(left, top, right, bottom, true);
}
int CDC::ExcludeClipRect(LPCRECT rect) {
  return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::SelectClipRgn(CRgn* region) {
  // No region means no clip of the DC's own. A given region replaces the clip and is taken as it
  // stands, in base coordinates, unlike the rectangles of IntersectClipRect, which the origins
  // shift.
  if (!region || !region->IsValid()) {
    clip_.reset();
    ApplyClip();
    return SIMPLEREGION;
  }
  clip_ = region->Region();
  ApplyClip();
  return RegionKind(*clip_);
}

BOOL CDC::PtVisible(int x, int y) const {
  return VisibleRegion().contains(ToDevice(x, y)) ? TRUE : FALSE;
}

// ---- Pens and brushes ------------------------------------------------------------------
bool CDC::HasPen() const { return pen_data_ && (pen_data_->style & PS_STYLE_MASK) != PS_NULL; }
bool CDC::HasBrush() const { return brush_data_ && brush_data_->style != BS_NULL; }

QPen CDC::MakePen() const {
  if (!HasPen()) return QPen(Qt::NoPen);
  QPen pen(qv::ToQColor(pen_data_->color));
  pen.setWidth(pen_data_->width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (pen_data_->style & PS_STYLE_MASK) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  return pen;
}

QBrush CDC::MakeBrush() const {
  if (!HasBrush()) return QBrush(Qt::NoBrush);
  if (brush_data_->style == BS_HATCHED) {
    const int h = std::clamp(brush_data_->hatch, 0, 5);
    return QBrush(qv::ToQColor(brush_data_->color), static_cast<Qt::BrushStyle>(kHatchStyles[h]));
  }
  return QBrush(qv::ToQColor(brush_data_->color));
}

// ---- Filling and shapes -------------------------------------------------------------------
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // As in MFC, the colour becomes the background colour.
  SetBkColor(color);
  // The background colour has been set by now, so it changes even when there is nothing to draw
  // on.
  if (!painter_ || !rect) return;
  painter_->fillRect(NormalRect(rect->left, rect->top, rect->right, rect->bottom), qv::ToQColor(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const CRect r(x, y, x + cx, y + cy);
  FillSolidRect(&r, color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (!painter_ || !rect || !brush || !brush->GetData()) return;
  const auto d = brush->GetData();
  if (d->style == BS_NULL) return;
  const CRect r(*rect);
  if (r.IsRectEmpty()) return;
  // MakeBrush reads brush_data_, so the given brush stands in for the selected one during the
  // fill; brush_, and so what SelectObject returns next, is not affected.
  auto saved = brush_data_;
  brush_data_ = d;
  painter_->fillRect(qv::ToQRect(r), MakeBrush());
  brush_data_ = saved;
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  if (!rect) return;
  const CRect r(*rect);
  if (r.IsRectEmpty()) return;
  // The edges lie inside the rectangle: with right 20 the last one covers column 19.
  const CRect edges[] = {{r.left, r.top, r.right, r.top + 1}, {r.left, r.bottom - 1, r.right, r.bottom},
                         {r.left, r.top, r.left + 1, r.bottom}, {r.right - 1, r.top, r.right, r.bottom}};
  for (const CRect& e : edges) FillRect(&e, brush);
}

void CDC::InvertRect(LPCRECT rect) {
  if (!rect) return;
  PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

void CDC::DrawFocusRect(LPCRECT rect) {
  if (!painter_ || !rect) return;
  const QRect r = NormalRect(rect->left, rect->top, rect->right, rect->bottom);
  if (r.isEmpty()) return;
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
  painter_->setBrush(Qt::NoBrush);
  // Qt's outline with a one-pixel pen reaches one pixel past the rectangle's size, so a 10 by 10
  // area needs a 9 by 9 rectangle.
  painter_->drawRect(r.adjusted(0, 0, -1, -1));
  painter_->restore();
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!rect) return;
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  // FillSolidRect changes the background colour, which the caller must find unchanged afterwards.
  const COLORREF bk = bk_color_;
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  // An extent of -1 reaches back from the edge once NormalRect has ordered it: x 0 and cx 10 give
  // column 9. The two fills above stop one pixel short, so the corners they leave belong to this
  // colour.
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
  bk_color_ = bk;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (!painter_) return FALSE;
  const QRect r = NormalRect(left, top, right, bottom);
  if (r.isEmpty()) return TRUE;
  if (!HasPen()) {
    // Without a pen GDI fills one pixel less to the right and below.
    if (HasBrush()) painter_->fillRect(r.adjusted(0, 0, -1, -1), MakeBrush());
    return TRUE;
  }
  if (HasBrush()) painter_->fillRect(r, MakeBrush());
  const int style = pen_data_->style & PS_STYLE_MASK;
  if (style == PS_SOLID || style == PS_INSIDEFRAME) {
    // The border grows inward from the edges, so its width is cut to the smaller side. With rows
    // 0..9 and w 3, the bottom band starts at 9 - 3 + 1 = 7 and covers rows 7..9.
    const int w = std::min({pen_data_->width, r.width(), r.height()});
    const QColor c = qv::ToQColor(pen_data_->color);
    painter_->fillRect(QRect(r.left(), r.top(), r.width(), w), c);
    painter_->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
    painter_->fillRect(QRect(r.left(), r.top(), w, r.height()), c);
    painter_->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
  } else {
    AliasedShapes aliased(painter_);
    painter_->setPen(MakePen());
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(r.adjusted(0, 0, -1, -1));
  }
  return TRUE;
}
BOOL CDC::Rectangle(LPCRECT rect) { return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  if (!painter_) return FALSE;
  const QRect r = NormalRect(left, top, right, bottom);
  if (r.isEmpty()) return TRUE;
  AliasedShapes aliased(painter_);
  painter_->setPen(MakePen());
  painter_->setBrush(MakeBrush());
  // The corner size is the full width and height of the corner ellipse, while Qt wants radii: 10
  // by 6 becomes 5 and 3.
  painter_->drawRoundedRect(QRectF(r.adjusted(0, 0, -1, -1)), width / 2.0, height / 2.0);
  return TRUE;
}
BOOL CDC::RoundRect(LPCRECT rect, POINT corner) {
  return rect ? RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  if (!painter_) return FALSE;
  const QRect r = NormalRect(left, top, right, bottom);
  if (r.isEmpty()) return TRUE;
  AliasedShapes aliased(painter_);
  painter_->setPen(MakePen());
  painter_->setBrush(MakeBrush());
  painter_->drawEllipse(r.adjusted(0, 0, -1, -1));
  return TRUE;
}
BOOL CDC::Ellipse(LPCRECT rect) { return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

BOOL CDC::Polygon(const POINT* points, int count) {
  if (!painter_ || !points || count < 2) return FALSE;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  AliasedShapes aliased(painter_);
  painter_->setPen(MakePen());
  painter_->setBrush(MakeBrush());
  // Odd-even filling leaves a part enclosed twice, such as the centre of a five-pointed star drawn
  // in one stroke, unfilled. Qt closes the figure itself.
  painter_->drawPolygon(poly, Qt::OddEvenFill);
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  // MoveTo and LineTo move the current position, which a polyline must leave alone. A segment
  // omits its end point and the next one paints it as its start, so the final point is the one
  // left out.
  const CPoint saved = current_pos_;
  MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
  current_pos_ = saved;
  return TRUE;
}

CPoint CDC::MoveTo(int x, int y) { return std::exchange(current_pos_, CPoint(x, y)); }

BOOL CDC::LineTo(int x, int y) {
  const CPoint from = current_pos_;
  // The position moves on even without a painter or a pen, so the next LineTo starts from the
  // right point.
  current_pos_ = CPoint(x, y);
  if (!painter_) return FALSE;
  if (!HasPen() || from == current_pos_) return TRUE;
  const int w = pen_data_->width;
  const QColor c = qv::ToQColor(pen_data_->color);
  const bool solid = (pen_data_->style & PS_STYLE_MASK) == PS_SOLID || (pen_data_->style & PS_STYLE_MASK) == PS_INSIDEFRAME;
  // The end point itself is not painted, as with GDI.
  if (solid && from.y == y) {
    // From x 10 to 14 this fills columns 10..13, and from 14 to 10 it fills 11..14, so the end is
    // left out in either direction. A width of 3 puts one row above y and one below.
    const int x0 = from.x < x ? from.x : x + 1;
    const int x1 = from.x < x ? x : from.x + 1;
    painter_->fillRect(QRect(x0, y - (w - 1) / 2, x1 - x0, w), c);
    return TRUE;
  }
  if (solid && from.x == x) {
    const int y0 = from.y < y ? from.y : y + 1;
    const int y1 = from.y < y ? y : from.y + 1;
    painter_->fillRect(QRect(x - (w - 1) / 2, y0, w, y1 - y0), c);
    return TRUE;
  }
  if (solid && w == 1) {
    // Bresenham, last point excluded.
    int x0 = from.x, y0 = from.y;
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    // err weighs the steps in x against those in y, with dy kept negative. From (0, 0) to (3, 1)
    // dx is 3, dy is -1 and err starts at 2; the pixels painted are (0, 0), (1, 0) and (2, 1), and
    // the loop ends on reaching (3, 1).
    int err = dx + dy;
    while (!(x0 == x && y0 == y)) {
      painter_->fillRect(QRect(x0, y0, 1, 1), c);
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
    return TRUE;
  }
  // Patterned pens and thick slanted lines are left to Qt's own line drawing.
  AliasedShapes aliased(painter_);
  painter_->setPen(MakePen());
  painter_->drawLine(QPoint(from.x, from.y), QPoint(x, y));
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  if (!painter_) return CLR_INVALID;
  const auto mode = painter_->compositionMode();
  // Writes the colour over what is there instead of blending it; the old mode is put back because
  // a borrowed painter may be using another.
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->fillRect(QRect(x, y, 1, 1), qv::ToQColor(color));
  painter_->setCompositionMode(mode);
  return color & 0x00FFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
  const QImage* surface = Surface();
  if (!surface) return CLR_INVALID;
  QPoint d = ToDevice(x, y);
  // For an own image the origins are enough. A borrowed painter's surface may be a whole window's
  // picture with this widget somewhere inside, so the transform noted at AttachPainter has to
  // follow.
  if (borrowed_) d = read_transform_.map(d);
  if (!surface->rect().contains(d)) return CLR_INVALID;
  return qv::FromQRgb(surface->pixel(d));
}

// ---- Block transfers -------------------------------------------------------------------
QImage CDC::SourcePixels(const CDC* src, int srcX, int srcY, int width, int height) const {
  if (!src) return QImage();
  const QImage* surface = src->Surface();
  if (!surface) return QImage();
  // Parts of this rectangle outside the surface come back from copy as zero pixels, so the result
  // keeps the full size of the rectangle.
  QRect r(src->ToDevice(srcX, srcY), QSize(width, height));
  if (src->borrowed_) r = src->read_transform_.mapRect(r);
  // A deep copy, so a DC may copy onto itself.
  return surface->copy(r);
}

// Finds the source pixels for a transfer that can read them where they lie, or nothing when a copy
// must be taken. painter_ must be set, which StretchBlt has checked.
std::optional<QRect> CDC::InPlaceSourceRect(const CDC* src, int srcX, int srcY, int width, int height) const {
  if (!src || width <= 0 || height <= 0 || painter_->deviceTransform().type() > QTransform::TxTranslate)
    return std::nullopt;
  const QImage* surface = src->Surface();
  // Reading and writing one image at once could pick up pixels already overwritten, so a DC
  // copying onto itself goes through SourcePixels.
  if (!surface || surface == Surface()) return std::nullopt;
  QRect r(src->ToDevice(srcX, srcY), QSize(width, height));
  if (src->borrowed_) r = src->read_transform_.mapRect(r);
  // A rectangle partly outside the surface also goes through SourcePixels, which fills the missing
  // part.
  if (!surface->rect().contains(r)) return std::nullopt;
  return r;
}

// Holds the checks AlphaBlend and TransparentBlt share. A null image makes them return FALSE, and
// any other result means painter_ is set, so they use it without a test of their own.
QImage CDC::BlendSourcePixels(int width, int height, const CDC* src, int srcX, int srcY, int srcWidth,
                              int srcHeight) const {
  if (!painter_ || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return QImage();
  return SourcePixels(src, srcX, srcY, srcWidth, srcHeight);
}

QPainter::CompositionMode CDC::ModeForRop(DWORD rop) const {
  switch (rop) {
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    // SRCCOPY ends up here, and so does any code not listed above.
    default: return QPainter::CompositionMode_Source;
  }
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop) {
  // These operations read no source, so src may be null for them.
  if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT) {
    return PatBlt(x, y, width, height, rop);
  }
  return StretchBlt(x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth,
                     int srcHeight, DWORD rop) {
  // A negative target size is allowed and mirrors the picture, while the source size must be
  // positive.
  if (!painter_ || width == 0 || height == 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  // Every buffered control ends its paint with one such copy of its whole picture:
  // reading the source in place spares a copy of it, with its fresh memory's faults.
  if (width == srcWidth && height == srcHeight) {
    if (const std::optional<QRect> in = InPlaceSourceRect(src, srcX, srcY, width, height)) {
      painter_->save();
      painter_->setCompositionMode(PlainCopyMode(ModeForRop(rop), *painter_, Surface(), *src->Surface(), *in));
      const QRect dest = NormalRect(x, y, x + width, y + height);
      DrawUnstretched(*painter_, dest, *src->Surface(), *in);
      painter_->restore();
      // Under an own painter the base is the identity, so ToDevice gives image pixels; under a
      // borrowed one the same numbers could point elsewhere in the surface.
      if (rop != SRCCOPY && Surface() && !borrowed_) ForceOpaque(Surface(), ToDevice(dest));
      return TRUE;
    }
  }
  const QImage pixels = SourcePixels(src, srcX, srcY, srcWidth, srcHeight);
  if (pixels.isNull()) return FALSE;
  painter_->save();
  painter_->setCompositionMode(ModeForRop(rop));
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, stretch_mode_ == HALFTONE);
  const QRect dest = NormalRect(x, y, x + width, y + height);
  QImage source = pixels;
  // A width of -40 at x 100 covers columns 60..99 with the source flipped left to right; height
  // works the same way.
  if (width < 0 || height < 0) source = pixels.mirrored(width < 0, height < 0);
  DrawUnstretched(*painter_, dest, source, source.rect());
  painter_->restore();
  if (rop != SRCCOPY && Surface() && !borrowed_) ForceOpaque(Surface(), ToDevice(dest));
  return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth,
                     int srcHeight, BLENDFUNCTION blend) {
  QImage pixels = BlendSourcePixels(width, height, src, srcX, srcY, srcWidth, srcHeight);
  if (pixels.isNull()) return FALSE;
  if (!(blend.AlphaFormat & AC_SRC_ALPHA)) {
    // Without the per-pixel flag the source's alpha must not count: the trip through a format
    // without alpha makes the pixels opaque, leaving the constant alpha as the one weight.
    pixels = pixels.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
  // A constant of 255 is full opacity and 128 about half; it multiplies whatever alpha the pixels
  // carry.
  painter_->setOpacity(blend.SourceConstantAlpha / 255.0);
  painter_->drawImage(QRect(x, y, width, height), pixels);
  painter_->restore();
  return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth,
                         int srcHeight, UINT transparent) {
  QImage pixels = BlendSourcePixels(width, height, src, srcX, srcY, srcWidth, srcHeight);
  if (pixels.isNull()) return FALSE;
  pixels = pixels.convertToFormat(QImage::Format_ARGB32);
  // The key is compared without its top byte, so a pixel's alpha plays no part in the match.
  // Matching pixels become fully transparent and the others opaque, so the blend below leaves the
  // target visible where the key was.
  const QRgb key = qv::ToQRgb(transparent) & 0x00FFFFFF;
  for (int row = 0; row < pixels.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(row));
    for (int col = 0; col < pixels.width(); ++col) {
      line[col] = (line[col] & 0x00FFFFFF) == key ? 0 : (line[col] | 0xFF000000u);
    }
  }
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->drawImage(QRect(x, y, width, height), pixels);
  painter_->restore();
  return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  if (!painter_) return FALSE;
  const QRect r = NormalRect(x, y, x + width, y + height);
  switch (rop) {
    case BLACKNESS: painter_->fillRect(r, Qt::black); return TRUE;
    case WHITENESS: painter_->fillRect(r, Qt::white); return TRUE;
    case PATCOPY:
      // With a null brush nothing is painted and the call still succeeds.
      if (HasBrush()) painter_->fillRect(r, MakeBrush());
      return TRUE;
    case DSTINVERT: {
      painter_->save();
      painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
      // The operation looks at the target alone, so the black merely marks which pixels to invert.
      // Alpha is inverted along with the colours, hence ForceOpaque for an own image.
      painter_->fillRect(r, Qt::black);
      painter_->restore();
      if (Surface() && !borrowed_) ForceOpaque(Surface(), ToDevice(r));
      return TRUE;
    }
    default: return FALSE;
  }
}

void CDC::DrawQImage(const CRect& dest, const QImage& image, const QRect& source) {
  if (!painter_ || image.isNull()) return;
  painter_->save();
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, stretch_mode_ == HALFTONE);
  // A null source rectangle stands for the whole image.
  DrawUnstretched(*painter_, qv::ToQRect(dest), image, source.isNull() ? image.rect() : source);
  painter_->restore();
}

// ---- Text ----------------------------------------------------------------------------------
CSize CDC::GetTextExtent(const CString& text) const {
  const QFont font = EffectiveFont();
  const QFontMetrics m(font);
  // The height is that of one line of the font, even for empty text.
  return CSize(qv::CachedTextAdvance(font, text), m.height());
}

CSize CDC::GetTextExtent(const CString& text, int count) const {
  return GetTextExtent(count < 0 ? text : text.left(count));
}

BOOL CDC::GetTextExtentPoint32(const CString& text, int count, LPSIZE size) const {
  if (!size) return FALSE;
  *size = GetTextExtent(text, count);
  return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  if (!tm) return FALSE;
  const QFont f = EffectiveFont();
  const QFontMetrics m(f);
  *tm = TEXTMETRIC();
  tm->tmHeight = m.height();
  tm->tmAscent = m.ascent();
  tm->tmDescent = m.descent();
  tm->tmInternalLeading = std::max(0, m.height() - f.pixelSize());
  tm->tmExternalLeading = std::max(0, m.leading());
  tm->tmAveCharWidth = m.averageCharWidth();
  tm->tmMaxCharWidth = m.maxWidth();
  // These fields come from the LOGFONT, not from the measured font. A weight of 0 there means no
  // preference and is reported as normal.
  if (font_data_) {
    const LOGFONT& lf = font_data_->logfont;
    tm->tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily;
    tm->tmCharSet = lf.lfCharSet;
  }
  return TRUE;
}

// x and y are the top left corner of the line; the glyphs go on the baseline, one ascent lower. An
// underlineIndex that is negative or past the end draws no underline.
void CDC::DrawTextRun(int x, int y, const QString& text, int underlineIndex) {
  if (!painter_ || text.isEmpty()) return;
  const QFont f = EffectiveFont();
  const QFontMetrics m(f);
  const int width = qv::CachedTextAdvance(f, text);
  // The background covers the run's advance and the full line height, and must come before the
  // glyphs it would otherwise hide.
  if (bk_mode_ == OPAQUE) painter_->fillRect(QRect(x, y, width, m.height()), qv::ToQColor(bk_color_));
  painter_->setFont(f);
  painter_->setPen(qv::ToQColor(text_color_));
  qv::DrawCachedText(painter_, x, y + m.ascent(), f, text);
  if (underlineIndex >= 0 && underlineIndex < text.size()) {
    // The underline starts after the text before its character: index 2 in "Save" starts one "Sa"
    // to the right.
    const int left = m.horizontalAdvance(text.left(underlineIndex));
    const int w = m.horizontalAdvance(text.mid(underlineIndex, 1));
    painter_->fillRect(QRect(x + left, y + m.ascent() + 1, w, 1), qv::ToQColor(text_color_));
  }
}

QPoint CDC::PlaceTextRun(int x, int y, const QString& text) {
  const QFont font = EffectiveFont();
  const QFontMetrics m(font);
  const int width = qv::CachedTextAdvance(font, text);
  // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the whole value is
  // tested first; testing the single bit first would take centred text for right-aligned. A
  // centred run 51 wide moves left by 25.
  if ((text_align_ & TA_CENTER) == TA_CENTER) {
    x -= width / 2;
  } else if (text_align_ & TA_RIGHT) {
    x -= width;
  }
  if ((text_align_ & TA_BASELINE) == TA_BASELINE) {
    y -= m.ascent();
  } else if (text_align_ & TA_BOTTOM) {
    y -= m.height();
  }
  DrawTextRun(x, y, text);
  // The adjusted corner goes back so that the recorder notes where the text landed, not the
  // reference point the caller gave.
  return QPoint(x, y);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  if (!painter_) return FALSE;
  const QPoint at = PlaceTextRun(x, y, text);
  if (qv::RecordingDrawnTexts()) RecordTextRun("TextOut", text, at, nullptr, 0);
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text, int count) {
  return TextOut(x, y, count < 0 ? text : text.left(count));
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text) {
  if (!painter_) return FALSE;
  painter_->save();
  // This fill uses the background colour even in TRANSPARENT mode, which governs just the
  // background behind the run itself.
  if (rect && (options & ETO_OPAQUE)) painter_->fillRect(qv::ToQRect(*rect), qv::ToQColor(bk_color_));
  // Narrows the painter's clip for this call without touching clip_; the restore at the end
  // removes it.
  if (rect && (options & ETO_CLIPPED)) painter_->setClipRect(qv::ToQRect(*rect), Qt::IntersectClip);
  const QPoint at = PlaceTextRun(x, y, text);
  if (qv::RecordingDrawnTexts()) RecordTextRun("ExtTextOut", text, at, rect, options);
  painter_->restore();
  return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  if (!rect) return 0;
  const QFont font = EffectiveFont();
  const QFontMetrics m(font);
  int lineHeight = m.height();
  if (format & DT_EXTERNALLEADING) lineHeight += std::max(0, m.leading());
  const auto measure = [&font](const QString& s) { return qv::CachedTextAdvance(font, s); };
  // Layout needs no painter, so with DT_CALCRECT a size can be had before a target is attached.
  const qv::DrawTextLayout layout = qv::LayoutDrawText(text, CRect(*rect), format, lineHeight, measure);
  if (format & DT_CALCRECT) {
    *rect = layout.calcRect;
    return layout.result;
  }
  if (!painter_) return 0;
  if (qv::RecordingDrawnTexts()) RecordDrawText(text, CRect(*rect), format, layout, lineHeight, measure);
  painter_->save();
  // Intersecting keeps the DC's own clip in force while the lines are cut to the rectangle.
  if (!(format & DT_NOCLIP)) painter_->setClipRect(qv::ToQRect(*rect), Qt::IntersectClip);
  for (const qv::DrawTextLine& line : layout.lines) DrawTextRun(line.x, line.y, line.text, line.underline);
  painter_->restore();
  return layout.result;
}

int CDC::DrawText(const CString& text, int count, LPRECT rect, UINT format) {
  return DrawText(count < 0 ? text : text.left(count), rect, format);
}

// ---- Recording of drawn texts --------------------------------------------------------------
namespace {

constexpr UINT kEllipsisFormats = DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS;

// Logical coordinates to the painter's target: the origins and a borrowed painter's
// own placing (a child painted into its window's picture).
QPoint SurfaceShift(const QPainter& painter) {
  const QTransform t = painter.worldTransform();
  return QPoint(qRound(t.dx()), qRound(t.dy()));
}

}  // namespace

quint64 CDC::TextSurface() {
  // 0 means no id yet. AttachPainter and BeginOwnPainter reset it, so texts on a new target are
  // not grouped with those on the old one.
  if (text_surface_ == 0) text_surface_ = qv::NewDrawnTextSurface();
  return text_surface_;
}

void CDC::RecordDrawText(const CString& text, const CRect& rect, UINT format, const qv::DrawTextLayout& layout,
                         int lineHeight, const qv::TextMeasure& measure) {
  // Positions are recorded in coordinates of the painter's target, so that calls from DCs with
  // different origins can be compared.
  const QPoint shift = SurfaceShift(*painter_);
  const int ascent = QFontMetrics(EffectiveFont()).ascent();
  qv::DrawnTextCall call;
  call.call = "DrawText";
  call.text = text;
  call.rect = qv::ToQRect(rect).translated(shift);
  call.flags = format;
  call.font = EffectiveFont();
  call.ellipsis = (format & kEllipsisFormats) != 0;
  call.cutsWidth = call.cutsHeight = (format & DT_NOCLIP) == 0;
  // The same text laid out whole: how wide it is before an ellipsis, how many lines.
  const qv::DrawTextLayout whole =
      qv::LayoutDrawText(text, rect, (format | DT_CALCRECT) & ~kEllipsisFormats, lineHeight, measure);
  call.neededWidth = whole.calcRect.Width();
  // Five lines in the whole layout and three in the drawn one leave 2. Missing lines count as a
  // cut in height even when DT_NOCLIP is set.
  call.linesLeftOut = static_cast<int>(whole.lines.size()) - static_cast<int>(layout.lines.size());
  if (call.linesLeftOut > 0) call.cutsHeight = true;
  for (const qv::DrawTextLine& line : layout.lines)
    call.lines.push_back({line.text, line.x + shift.x(), line.y + ascent + shift.y(), line.width});
  call.surface = TextSurface();
  qv::RecordDrawnText(std::move(call));
}

void CDC::RecordTextRun(const char* callName, const CString& text, QPoint topLeft, LPCRECT rect, UINT options) {
  const QPoint shift = SurfaceShift(*painter_);
  const QFont font = EffectiveFont();
  qv::DrawnTextCall call;
  call.call = callName;
  call.text = text;
  if (rect) call.rect = qv::ToQRect(*rect).translated(shift);
  call.flags = options;
  call.font = font;
  // Without ETO_CLIPPED the rectangle cuts nothing, whatever its size.
  call.cutsWidth = call.cutsHeight = rect && (options & ETO_CLIPPED);
  call.neededWidth = qv::CachedTextAdvance(font, text);
  // A run is one line; its y goes from the top to the baseline, the same reference RecordDrawText
  // uses.
  call.lines.push_back({text, topLeft.x() + shift.x(), topLeft.y() + QFontMetrics(font).ascent() + shift.y(),
                        call.neededWidth});
  call.surface = TextSurface();
  qv::RecordDrawnText(std::move(call));
}
