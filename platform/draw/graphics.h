#pragma once
// A GDI+-like drawing interface over the same QPainter as CDC: ARGB colours,
// brushes and pens with float widths, images with source rectangles and scaling
// quality, strings laid out in a rectangle with alignment, trimming and no-wrap.
// Failures are kept as the object's last status, as the painting code expects.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

#include "platform/draw/dc.h"
#include "platform/draw/qt_convert.h"
#include "platform/gdip_rect.h"
#include "platform/win_types.h"

class QPainterPath;

namespace Gdiplus {

using REAL = float;
using ARGB = std::uint32_t;
using INT = int;

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, NotImplemented = 6,
              WrongState = 8, FileNotFound = 10, UnknownImageFormat = 13 };
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };
enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleBoldItalic = 3,
                 FontStyleUnderline = 4, FontStyleStrikeout = 8 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringTrimming { StringTrimmingNone = 0, StringTrimmingCharacter = 1, StringTrimmingWord = 2,
                      StringTrimmingEllipsisCharacter = 3, StringTrimmingEllipsisWord = 4,
                      StringTrimmingEllipsisPath = 5 };
enum StringFormatFlags { StringFormatFlagsMeasureTrailingSpaces = 0x0800, StringFormatFlagsNoWrap = 0x1000,
                         StringFormatFlagsLineLimit = 0x2000, StringFormatFlagsNoClip = 0x4000 };
enum SmoothingMode { SmoothingModeDefault = 0, SmoothingModeHighSpeed = 1, SmoothingModeHighQuality = 2,
                     SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum TextRenderingHint { TextRenderingHintSystemDefault = 0, TextRenderingHintSingleBitPerPixelGridFit = 1,
                         TextRenderingHintSingleBitPerPixel = 2, TextRenderingHintAntiAliasGridFit = 3,
                         TextRenderingHintAntiAlias = 4, TextRenderingHintClearTypeGridFit = 5 };
enum InterpolationMode { InterpolationModeDefault = 0, InterpolationModeLowQuality = 1,
                         InterpolationModeHighQuality = 2, InterpolationModeBilinear = 3,
                         InterpolationModeBicubic = 4, InterpolationModeNearestNeighbor = 5,
                         InterpolationModeHighQualityBilinear = 6, InterpolationModeHighQualityBicubic = 7 };
enum PixelOffsetMode { PixelOffsetModeDefault = 0, PixelOffsetModeHighSpeed = 1, PixelOffsetModeHighQuality = 2,
                       PixelOffsetModeNone = 3, PixelOffsetModeHalf = 4 };
enum RotateFlipType { RotateNoneFlipNone = 0, Rotate90FlipNone = 1, Rotate180FlipNone = 2, Rotate270FlipNone = 3,
                      RotateNoneFlipX = 4, Rotate90FlipX = 5, Rotate180FlipX = 6, Rotate270FlipX = 7,
                      RotateNoneFlipY = Rotate180FlipX, Rotate180FlipY = RotateNoneFlipX };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleCustom = 5 };
enum HatchStyle { HatchStyleHorizontal = 0, HatchStyleVertical = 1, HatchStyleForwardDiagonal = 2,
                  HatchStyleBackwardDiagonal = 3 };

struct GUID {
  DWORD Data1 = 0;
  WORD Data2 = 0;
  WORD Data3 = 0;
  BYTE Data4[8] = {};
  bool operator==(const GUID&) const = default;
};
// The frame dimensions of animated images (GIF frames run along time).
inline constexpr GUID FrameDimensionTime{0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
inline constexpr GUID FrameDimensionPage{0x7462dc86, 0x6180, 0x4c7e, {0x8e, 0x3f, 0xee, 0x73, 0x33, 0xa7, 0xa4, 0x83}};

using PROPID = ULONG;
constexpr PROPID PropertyTagOrientation = 0x0112;
constexpr PROPID PropertyTagFrameDelay = 0x5100;
constexpr PROPID PropertyTagLoopCount = 0x5101;
constexpr WORD PropertyTagTypeShort = 3;
constexpr WORD PropertyTagTypeLong = 4;

// A property as GDI+ hands it out: the value follows the record in the same buffer.
struct PropertyItem {
  PROPID id = 0;
  ULONG length = 0;  // bytes of value
  WORD type = 0;
  void* value = nullptr;
};

class Color {
 public:
  Color() = default;
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  explicit Color(ARGB argb) : argb_(argb) {}
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
  }
  BYTE GetA() const { return BYTE(argb_ >> 24); }
  BYTE GetR() const { return BYTE(argb_ >> 16); }
  BYTE GetG() const { return BYTE(argb_ >> 8); }
  BYTE GetB() const { return BYTE(argb_); }
  ARGB GetValue() const { return argb_; }
  void SetValue(ARGB argb) { argb_ = argb; }
  // A COLORREF becomes opaque; back again the alpha is dropped.
  void SetFromCOLORREF(COLORREF c) { argb_ = qv::ColorRefToArgb(c); }
  COLORREF ToCOLORREF() const { return qv::ArgbToColorRef(argb_); }
  QColor ToQColor() const { return QColor::fromRgba(argb_); }

 private:
  ARGB argb_ = 0xFF000000u;
};

struct PointF { REAL X = 0, Y = 0; PointF() = default; PointF(REAL x, REAL y) : X(x), Y(y) {} };
struct Point { INT X = 0, Y = 0; Point() = default; Point(INT x, INT y) : X(x), Y(y) {} };
struct SizeF { REAL Width = 0, Height = 0; SizeF() = default; SizeF(REAL w, REAL h) : Width(w), Height(h) {} };
struct RectF {
  REAL X = 0, Y = 0, Width = 0, Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  // The plain rectangle records the text helpers compute.
  RectF(const GdipRectF& r) : X(r.X), Y(r.Y), Width(r.Width), Height(r.Height) {}
  REAL GetLeft() const { return X; }
  REAL GetTop() const { return Y; }
  REAL GetRight() const { return X + Width; }
  REAL GetBottom() const { return Y + Height; }
  QRectF ToQRectF() const { return QRectF(X, Y, Width, Height); }
};
struct Rect {
  INT X = 0, Y = 0, Width = 0, Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
  Rect(const GdipRect& r) : X(r.X), Y(r.Y), Width(r.Width), Height(r.Height) {}
  INT GetLeft() const { return X; }
  INT GetTop() const { return Y; }
  INT GetRight() const { return X + Width; }
  INT GetBottom() const { return Y + Height; }
  QRect ToQRect() const { return QRect(X, Y, Width, Height); }
};

class Brush {
 public:
  virtual ~Brush() = default;
  virtual QBrush ToQBrush() const = 0;
  Status GetLastStatus() const { return Ok; }
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : color_(color) {}
  Status GetColor(Color* color) const { if (!color) return InvalidParameter; *color = color_; return Ok; }
  Status SetColor(const Color& color) { color_ = color; return Ok; }
  QBrush ToQBrush() const override { return QBrush(color_.ToQColor()); }

 private:
  Color color_;
};

enum LinearGradientMode { LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1,
                          LinearGradientModeForwardDiagonal = 2, LinearGradientModeBackwardDiagonal = 3 };
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3,
                WrapModeClamp = 4 };

// A two-colour gradient across a rectangle; outside it the colours repeat.
class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush(const RectF& rect, const Color& from, const Color& to, LinearGradientMode mode);
  LinearGradientBrush(const Rect& rect, const Color& from, const Color& to, LinearGradientMode mode);
  LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& from, const Color& to);
  Status SetWrapMode(WrapMode mode) { wrap_ = mode; return Ok; }
  WrapMode GetWrapMode() const { return wrap_; }
  QBrush ToQBrush() const override;

 private:
  QPointF start_, end_;
  Color from_, to_;
  WrapMode wrap_ = WrapModeTile;
};

// An opaque hatch: lines of the fore colour every 8 pixels over the back colour.
class HatchBrush : public Brush {
 public:
  HatchBrush(HatchStyle style, const Color& fore, const Color& back) : style_(style), fore_(fore), back_(back) {}
  QBrush ToQBrush() const override;

 private:
  HatchStyle style_;
  Color fore_, back_;
};

class Pen {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
  Status SetColor(const Color& color) { color_ = color; return Ok; }
  Status GetColor(Color* color) const { if (!color) return InvalidParameter; *color = color_; return Ok; }
  Status SetWidth(REAL width) { width_ = width; return Ok; }
  REAL GetWidth() const { return width_; }
  Status SetDashStyle(DashStyle style) { dash_ = style; return Ok; }
  // Dashes and gaps in units of the pen's width; the style becomes custom.
  Status SetDashPattern(const REAL* pattern, INT count) {
    pattern_.assign(pattern, pattern + count);
    dash_ = DashStyleCustom;
    return Ok;
  }
  QPen ToQPen() const;
  Status GetLastStatus() const { return Ok; }

 private:
  Color color_;
  REAL width_;
  DashStyle dash_ = DashStyleSolid;
  std::vector<REAL> pattern_;
};

class FontFamily {
 public:
  explicit FontFamily(const QString& name) : name_(name) {}
  const QString& Name() const { return name_; }

 private:
  QString name_;
};

class Font {
 public:
  Font(const QString& family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  // The GDI+ font of a GDI font: same face, its em height in pixels.
  Font(CDC* dc, const LOGFONT* logfont);
  Font(CDC* dc, const CFont* font);
  REAL GetSize() const { return size_; }
  INT GetStyle() const { return style_; }
  Unit GetUnit() const { return unit_; }
  QString GetFamilyName() const { return family_; }
  // Line spacing in pixels.
  REAL GetHeight(REAL dpi = 96.0f) const;
  BOOL IsAvailable() const { return TRUE; }
  Status GetLastStatus() const { return Ok; }
  // The em size in pixels at 96 dots per inch.
  REAL EmPixels() const;
  QFont ToQFont() const;

 private:
  QString family_;
  REAL size_;
  INT style_;
  Unit unit_;
};

class StringFormat {
 public:
  explicit StringFormat(INT flags = 0) : flags_(flags) {}
  // A copy of another format (GenericTypographic() and the like); null: the default.
  explicit StringFormat(const StringFormat* other) { if (other) *this = *other; else flags_ = 0; }
  StringFormat(const StringFormat&) = default;
  StringFormat& operator=(const StringFormat&) = default;
  StringFormat* Clone() const { return new StringFormat(*this); }
  static const StringFormat* GenericDefault();
  static const StringFormat* GenericTypographic();
  Status SetAlignment(StringAlignment a) { align_ = a; return Ok; }
  Status SetLineAlignment(StringAlignment a) { line_align_ = a; return Ok; }
  Status SetTrimming(StringTrimming t) { trimming_ = t; return Ok; }
  Status SetFormatFlags(INT flags) { flags_ = flags; return Ok; }
  StringAlignment GetAlignment() const { return align_; }
  StringAlignment GetLineAlignment() const { return line_align_; }
  StringTrimming GetTrimming() const { return trimming_; }
  INT GetFormatFlags() const { return flags_; }

 private:
  INT flags_ = 0;
  StringAlignment align_ = StringAlignmentNear;
  StringAlignment line_align_ = StringAlignmentNear;
  StringTrimming trimming_ = StringTrimmingCharacter;
};

// An image of one or more frames (animated GIFs), the active one drawn.
class Image {
 public:
  explicit Image(const QString& path, BOOL useEmbeddedColorManagement = FALSE);
  explicit Image(const QImage& image);
  virtual ~Image() = default;
  static Image* FromFile(const QString& path, BOOL useEmbeddedColorManagement = FALSE);
  static Image* FromBytes(const QByteArray& bytes);
  UINT GetWidth() const;
  UINT GetHeight() const;
  Status GetLastStatus() const { return status_; }
  Status RotateFlip(RotateFlipType type);
  UINT GetFrameCount() const { return static_cast<UINT>(frames_.size()); }
  Status SelectActiveFrame(UINT index);
  // The GDI+ forms: one dimension (time) for every loaded image.
  UINT GetFrameDimensionsCount() const { return frames_.empty() ? 0 : 1; }
  Status GetFrameDimensionsList(GUID* ids, UINT count) const;
  UINT GetFrameCount(const GUID* dimension) const;
  Status SelectActiveFrame(const GUID* dimension, UINT index);
  // Frame delays (hundredths of a second, one LONG per frame), loop count and EXIF
  // orientation, as property items; size 0 / an error for a property the image lacks.
  UINT GetPropertyItemSize(PROPID id) const;
  Status GetPropertyItem(PROPID id, UINT size, PropertyItem* buffer) const;
  UINT GetActiveFrame() const { return active_; }
  // Delays of the frames in milliseconds (0 for still images).
  const std::vector<int>& GetFrameDelays() const { return delays_; }
  int GetLoopCount() const { return loop_count_; }
  // EXIF orientation of the file the image came from (1..8).
  int GetExifOrientation() const { return orientation_; }
  Image* Clone() const;
  Status Save(const QString& path, const char* format, int quality = -1) const;
  // The active frame's pixels.
  QImage* Pixels();
  const QImage* Pixels() const;

 protected:
  Image() = default;
  void TakeFrames(std::vector<QImage> frames, std::vector<int> delays);

  std::vector<QImage> frames_;
  std::vector<int> delays_;
  UINT active_ = 0;
  int loop_count_ = 0;
  int orientation_ = 1;
  Status status_ = Ok;
};

class Bitmap : public Image {
 public:
  Bitmap(INT width, INT height);
  explicit Bitmap(const QString& path, BOOL useEmbeddedColorManagement = FALSE) : Image(path, useEmbeddedColorManagement) {}
  explicit Bitmap(const QImage& image) : Image(image) {}
  static Bitmap* FromFile(const QString& path, BOOL useEmbeddedColorManagement = FALSE);
  Status GetPixel(INT x, INT y, Color* color) const;
  Status SetPixel(INT x, INT y, const Color& color);
};

// A 5 x 5 matrix applied to (r, g, b, a, 1) rows of colour components in 0..1.
struct ColorMatrix {
  REAL m[5][5] = {};
};
enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0 };
enum ColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };

class ImageAttributes {
 public:
  Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags = ColorMatrixFlagsDefault,
                        ColorAdjustType = ColorAdjustTypeDefault);
  Status ClearColorMatrix();
  bool HasColorMatrix() const { return has_matrix_; }
  // The image with the matrix applied (the image itself when there is none).
  QImage Apply(const QImage& image) const;

 private:
  ColorMatrix matrix_;
  bool has_matrix_ = false;
};

class Graphics {
 public:
  explicit Graphics(CDC* dc);
  explicit Graphics(Image* image);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
  static Graphics* FromImage(Image* image) { return new Graphics(image); }

  Status GetLastStatus() const { return status_; }
  Status SetSmoothingMode(SmoothingMode mode);
  Status SetTextRenderingHint(TextRenderingHint hint);
  Status SetInterpolationMode(InterpolationMode mode);
  Status SetPixelOffsetMode(PixelOffsetMode) { return Ok; }
  Status SetCompositingQuality(int) { return Ok; }
  SmoothingMode GetSmoothingMode() const { return smoothing_; }
  TextRenderingHint GetTextRenderingHint() const { return text_hint_; }
  Status TranslateTransform(REAL dx, REAL dy);
  Status ResetTransform();
  Status SetClip(const Rect& rect);
  Status SetClip(const RectF& rect);
  Status ResetClip();
  Status Clear(const Color& color);

  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillRectangle(const Brush* brush, const Rect& rect);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  Status FillRectangle(const Brush* brush, const RectF& rect);
  Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawRectangle(const Pen* pen, const Rect& rect);
  Status DrawRectangle(const Pen* pen, const RectF& rect);
  Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
  Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
  Status FillEllipse(const Brush* brush, const RectF& rect);
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
  Status DrawEllipse(const Pen* pen, const RectF& rect);
  Status FillPolygon(const Brush* brush, const Point* points, INT count);
  Status FillPolygon(const Brush* brush, const PointF* points, INT count);

  // Images: at their own size, into a rectangle, or a source part into a rectangle.
  Status DrawImage(Image* image, INT x, INT y);
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
  Status DrawImage(Image* image, const Rect& dest);
  Status DrawImage(Image* image, const RectF& dest);
  Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
  Status DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit unit,
                   const ImageAttributes* attributes = nullptr);
  Status DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight, Unit unit,
                   const ImageAttributes* attributes = nullptr);

  // length -1: the whole text.
  Status DrawString(const QString& text, INT length, const Font* font, const RectF& layout,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const QString& text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const QString& text, INT length, const Font* font, const PointF& origin, const Brush* brush);
  Status MeasureString(const QString& text, INT length, const Font* font, const RectF& layout,
                       const StringFormat* format, RectF* bounds) const;
  Status MeasureString(const QString& text, INT length, const Font* font, const PointF& origin, RectF* bounds) const;

  // The DC to draw on with GDI between GetHDC and ReleaseHDC.
  HDC GetHDC();
  void ReleaseHDC(HDC) {}
  QPainter* Painter() const { return painter_; }
  // The number that groups its texts in a recording of drawn texts: its DC's, or its
  // own over an image (drawn_text_record.h).
  quint64 TextSurface();

 private:
  struct LaidLine { QString text; REAL width; };
  std::vector<LaidLine> LayoutString(const QString& text, const QFont& font, const RectF& layout,
                                     const StringFormat& format, REAL* lineHeight) const;
  Status Fail(Status s) { status_ = s; return s; }
  void ApplySmoothing();
  bool Smoothed() const;
  Status Stroke(const Pen* pen, const QPainterPath& shape);
  Status DrawImageRect(Image* image, const QRectF& dest, const QRectF& source,
                       const ImageAttributes* attributes = nullptr);
  void RecordString(const QString& text, const QFont& font, const RectF& layout, const StringFormat& format,
                    const std::vector<LaidLine>& lines, const std::vector<QPointF>& origins, REAL lineHeight);

  QPainter* painter_ = nullptr;
  std::unique_ptr<QPainter> own_painter_;
  CDC* dc_ = nullptr;
  std::unique_ptr<CDC> image_dc_;
  SmoothingMode smoothing_ = SmoothingModeDefault;
  TextRenderingHint text_hint_ = TextRenderingHintSystemDefault;
  InterpolationMode interpolation_ = InterpolationModeDefault;
  Status status_ = Ok;
  quint64 text_surface_ = 0;
};

}  // namespace Gdiplus
