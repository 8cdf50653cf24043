/*
 * Turns GDI descriptions of fonts, pens, brushes and bitmaps into shared data blocks behind an
 * object's handle. A LOGFONT passes through the default face, the substitution table and the
 * cell-to-em conversion to become a QFont, which CFont stores beside the LOGFONT so that both can
 * be read back. The Create methods build a new block and hand it to SetHandle last, so a refused
 * creation leaves the former data in place. Stock objects are built by the same calls, on demand,
 * and then shared.
 */
#include "platform/draw/gdi_objects.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QtEndian>
#include <QHash>
#include <cmath>
#include <mutex>

#include "platform/draw/font_map.h"

// Clearing the whole array first leaves the name zero-terminated, since at most LF_FACESIZE - 1
// characters are copied; a longer name is cut there.
void SetLogFontFace(LOGFONT& lf, const CString& face) {
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
  const int n = std::min<int>(static_cast<int>(face.size()), LF_FACESIZE - 1);
  for (int i = 0; i < n; ++i) lf.lfFaceName[i] = face.at(i).unicode();
}

CString GetLogFontFace(const LOGFONT& lf) {
  // The scan is also bounded by the array, so a name that fills it without a terminator is read
  // whole and no further.
  int n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n] != u'\0') ++n;
  return QString(reinterpret_cast<const QChar*>(lf.lfFaceName), n);
}

namespace qv {
namespace {

constexpr int kDefaultCellHeight = 16;  // what a height of 0 asks for
constexpr int kProbePixels = 1000;      // large enough for the hinting to be negligible

// The cell (ascent + descent) per em by the face's Windows metrics, the ones a cell
// height is measured in: the OS/2 table's usWinAscent + usWinDescent over the head
// table's units per em. Some faces give the toolkit a tighter line (Lato: 1.0 em
// against 1.2), which would draw their text a fifth larger than asked. 0 when the
// face carries no such tables.
double WindowsCellPerEm(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray head = raw.fontTable("head");
  constexpr int kWinAscentAt = 74, kWinDescentAt = 76, kUnitsPerEmAt = 18;
  // The last field read ends at byte 78 of OS/2 and byte 20 of head. A face without these tables
  // yields empty arrays, which fail here before any read.
  if (os2.size() < kWinDescentAt + 2 || head.size() < kUnitsPerEmAt + 2) return 0;
  const int unitsPerEm = qFromBigEndian<quint16>(head.constData() + kUnitsPerEmAt);
  const int ascent = qFromBigEndian<quint16>(os2.constData() + kWinAscentAt);
  const int descent = qFromBigEndian<quint16>(os2.constData() + kWinDescentAt);
  return unitsPerEm > 0 && ascent + descent > 0 ? static_cast<double>(ascent + descent) / unitsPerEm : 0;
}

// Em size per pixel of cell height of a face, measured once: by its Windows
// metrics, else by the toolkit's ascent and descent.
double EmPerCellPixel(const QString& face) {
  static std::mutex lock;
  static QHash<QString, double> cache;
  // Held through the measuring as well, so threads that ask for the same new face together probe
  // it once.
  const std::lock_guard<std::mutex> hold(lock);
  auto it = cache.constFind(face);
  if (it != cache.constEnd()) return *it;
  QFont probe(face);
  probe.setPixelSize(kProbePixels);
  double ratio = 1.0;
  if (const double cellPerEm = WindowsCellPerEm(probe); cellPerEm > 0) {
    // A cell of 1.2 em gives 0.833, so a 24-pixel cell asks for an em of 20 pixels.
    ratio = 1.0 / cellPerEm;
  } else {
    const QFontMetricsF m(probe);
    const double cell = m.ascent() + m.descent();
    if (cell > 0) ratio = kProbePixels / cell;
  }
  cache.insert(face, ratio);
  return ratio;
}

}  // namespace

int EmPixelsForHeight(const QString& face, LONG lfHeight) {
  // Has to precede the measuring: EmPerCellPixel keeps its ratio for the whole run, and a face
  // probed before its substitute was registered would keep another font's ratio.
  InstallFaceSubstitutions();
  // A negative height is already the em size, so -12 gives 12 with no cell conversion.
  if (lfHeight < 0) return static_cast<int>(-static_cast<long long>(lfHeight));
  const LONG cell = lfHeight == 0 ? kDefaultCellHeight : lfHeight;
  return std::max(1, static_cast<int>(std::lround(cell * EmPerCellPixel(face))));
}

// 96 pixels and 72 points to the inch: 9 points give 12 pixels, 10 points give 13.33, rounded to
// 13.
int PixelsOfPoints(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont QFontFromLogFont(const LOGFONT& lf) {
  InstallFaceSubstitutions();
  const QString face = FaceOrDefault(GetLogFontFace(lf));
  QFont f(face);
  // QFont refuses a pixel size below 1, hence the floor.
  f.setPixelSize(std::max(1, EmPixelsForHeight(face, lf.lfHeight)));
  // Zero or less means no preference and becomes normal. QFont weights run from 1 to 1000 on the
  // same scale as GDI's, so the number is passed on directly.
  const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  f.setKerning(false);  // GDI text extents are plain sums of advances
  if (lf.lfQuality == NONANTIALIASED_QUALITY) f.setStyleStrategy(QFont::NoAntialias);
  // The low two bits hold the pitch and the higher ones the family, so the family is masked off
  // before comparing.
  if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) f.setFixedPitch(true);
  // This and the block below both set the stretch, so the substitute's narrowing applies only when
  // no explicit width is asked for.
  if (lf.lfWidth <= 0) FitSubstitutedWidth(&f);
  if (lf.lfWidth > 0) {
    const QFontMetricsF m(f);
    const double natural = m.averageCharWidth();
    // Stretch is a percentage of the natural width: 9 asked for against an average of 6 gives 150.
    // The bounds are the range QFont accepts.
    if (natural > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth / natural)), 1, 4000));
  }
  return f;
}

}  // namespace qv

// ---- CGdiObject -------------------------------------------------------------------
void CGdiObject::SetHandle(std::shared_ptr<const void> data) {
  // data_ owns the block and m_hObject is merely its address, so the two must change together. The
  // previous block loses this object's share here.
  data_ = std::move(data);
  m_hObject = const_cast<void*>(data_.get());
}

BOOL CGdiObject::DeleteObject() {
  if (!data_) return FALSE;
  // Gives up this object's share only; an image obtained through SharedImage lives on. A second
  // call finds no data and returns FALSE.
  data_.reset();
  m_hObject = nullptr;
  return TRUE;
}

// ---- CFont ------------------------------------------------------------------------
BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return FALSE;
  auto d = std::make_shared<Data>();
  d->logfont = *lf;
  // The QFont is built once here, so ToQFont just hands out a copy without repeating the face
  // look-up and measuring.
  d->font = qv::QFontFromLogFont(*lf);
  SetHandle(std::move(d));
  return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const CString& face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  SetLogFontFace(lf, face);
  return CreateFontIndirect(&lf);
}

// The size is in tenths of a point: 90 means 9 points, or 12 pixels, passed on as -12 so that it
// is taken as the em and not as the cell.
BOOL CFont::CreatePointFont(int pointSizeTenths, const CString& face) {
  // A character height of the size's pixels.
  const int em = qv::PixelsOfPoints(pointSizeTenths / 10.0);
  return CreateFont(-em, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}

int CFont::GetLogFont(LOGFONT* lf) const {
  auto d = GetData();
  if (!d || !lf) return 0;
  *lf = d->logfont;
  return static_cast<int>(sizeof(LOGFONT));
}

QFont CFont::ToQFont() const {
  auto d = GetData();
  return d ? d->font : QFont();
}

// ---- CPen, CBrush -----------------------------------------------------------------
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  auto d = std::make_shared<Data>();
  d->style = style;
  // A width of 0 still draws a one-pixel line in GDI.
  d->width = std::max(1, width);
  // Keeps the three colour bytes and drops the top one, which carries no colour.
  d->color = color & 0x00FFFFFF;
  SetHandle(std::move(d));
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  auto d = std::make_shared<Data>();
  d->style = BS_SOLID;
  d->color = color & 0x00FFFFFF;
  SetHandle(std::move(d));
  return TRUE;
}

BOOL CBrush::CreateHatchBrush(int index, COLORREF color) {
  auto d = std::make_shared<Data>();
  d->style = BS_HATCHED;
  d->color = color & 0x00FFFFFF;
  d->hatch = index;
  SetHandle(std::move(d));
  return TRUE;
}

BOOL CBrush::CreateNullBrush() {
  auto d = std::make_shared<Data>();
  d->style = BS_NULL;
  SetHandle(std::move(d));
  return TRUE;
}

// ---- CBitmap ----------------------------------------------------------------------
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) { return CreateBitmap(width, height); }

BOOL CBitmap::CreateBitmap(int width, int height) {
  if (width <= 0 || height <= 0) return FALSE;
  auto image = std::make_shared<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image->isNull()) return FALSE;
  // A new QImage's pixels are uninitialised; this makes them opaque black.
  image->fill(0xFF000000u);
  auto d = std::make_shared<Data>();
  d->image = std::move(image);
  SetHandle(std::move(d));
  return TRUE;
}

BOOL CBitmap::CreateFromImage(const QImage& source) {
  if (source.isNull()) return FALSE;
  auto d = std::make_shared<Data>();
  // Brings the image to the format CreateBitmap uses, so the 32 bits per pixel GetBitmap reports
  // hold for either origin.
  d->image = std::make_shared<QImage>(source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  SetHandle(std::move(d));
  return TRUE;
}

// The pointer is borrowed and lasts only while something owns the image; SharedImage is for
// holders that may outlive this bitmap.
QImage* CBitmap::Image() const {
  auto d = SharedData<Data>();
  return d ? d->image.get() : nullptr;
}

std::shared_ptr<QImage> CBitmap::SharedImage() const {
  auto d = SharedData<Data>();
  return d ? d->image : nullptr;
}

int CBitmap::GetBitmap(BITMAP* bm) const {
  QImage* img = Image();
  if (!img || !bm) return 0;
  bm->bmWidth = img->width();
  bm->bmHeight = img->height();
  bm->bmWidthBytes = static_cast<LONG>(img->bytesPerLine());
  bm->bmBitsPixel = 32;
  // The non-const bits() first detaches the image from copies sharing its pixels, so writes
  // through this pointer reach this bitmap alone.
  bm->bmBits = img->bits();
  return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapDimension() const {
  QImage* img = Image();
  return img ? CSize(img->width(), img->height()) : CSize();
}

// ---- Stock objects ------------------------------------------------------------------
namespace {

CGdiObject* MakeStock(int index) {
  switch (index) {
    case WHITE_BRUSH: return new CBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return new CBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return new CBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return new CBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return new CBrush(RGB(0, 0, 0));
    case NULL_BRUSH: { auto* b = new CBrush; b->CreateNullBrush(); return b; }
    case WHITE_PEN: return new CPen(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return new CPen(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return new CPen(PS_NULL, 1, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: {
      auto* f = new CFont;
      // FIXED_PITCH makes QFontFromLogFont request a fixed-pitch font, while the variable fonts
      // below leave those bits clear.
      f->CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "굴림체");
      return f;
    }
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: {
      auto* f = new CFont;
      f->CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "굴림");
      return f;
    }
    // Indexes without an object stay null in GetStockObject's table, so asking again comes back
    // here.
    default: return nullptr;
  }
}

}  // namespace

// Callers asking for the same index get the same object, so changing or deleting its data affects
// them all.
CGdiObject* GetStockObject(int index) {
  // Created on first use and kept for the whole run (reachable, so not a leak),
  // because fonts must not be destroyed after the application object.
  constexpr int kCount = DEFAULT_GUI_FONT + 1;
  static CGdiObject* stock[kCount] = {};
  if (index < 0 || index >= kCount) return nullptr;
  if (!stock[index]) stock[index] = MakeStock(index);
  return stock[index];
}
