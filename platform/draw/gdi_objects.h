#pragma once
// The drawing objects a device context selects: fonts described by a LOGFONT,
// pens, brushes and bitmaps. Each object shares its description with every DC it
// is selected into, so deleting or re-creating an object never leaves a DC
// pointing at freed memory.
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

#include "platform/geometry.h"
#include "platform/win_types.h"

using HGDIOBJ = void*;

// ---- Fonts ------------------------------------------------------------------------
constexpr int LF_FACESIZE = 32;
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// lfHeight follows the Windows rule: negative = character (em) height in pixels,
// positive = cell height (ascent + descent) in pixels, 0 = the default size.
struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

// Copies a face into the fixed buffer, cut at LF_FACESIZE - 1 characters.
void SetLogFontFace(LOGFONT& lf, const CString& face);
CString GetLogFontFace(const LOGFONT& lf);

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
};

namespace qv {
// The QFont a LOGFONT describes (face substituted, height by the Windows rule).
QFont QFontFromLogFont(const LOGFONT& lf);
// The em size in pixels that a LOGFONT height asks for with the given face.
int EmPixelsForHeight(const QString& face, LONG lfHeight);
// A size in points as pixels at 96 dots per inch, rounded.
int PixelsOfPoints(double points);
}  // namespace qv

// ---- Base ---------------------------------------------------------------------------
enum class GdiKind { None, Font, Pen, Brush, Bitmap };

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  virtual GdiKind Kind() const { return GdiKind::None; }
  BOOL DeleteObject();

  HGDIOBJ m_hObject = nullptr;

 protected:
  void SetHandle(std::shared_ptr<const void> data);
  // The description as the kind of object that set it.
  template <class Data>
  std::shared_ptr<const Data> SharedData() const {
    return std::static_pointer_cast<const Data>(data_);
  }
  std::shared_ptr<const void> data_;
};

class CFont : public CGdiObject {
 public:
  struct Data {
    LOGFONT logfont;
    QFont font;
  };
  GdiKind Kind() const override { return GdiKind::Font; }
  BOOL CreateFontIndirect(const LOGFONT* lf);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, const CString& face);
  // nPointSize in tenths of a point at 96 dots per inch, as CFont::CreatePointFont takes it.
  BOOL CreatePointFont(int pointSizeTenths, const CString& face);
  int GetLogFont(LOGFONT* lf) const;
  std::shared_ptr<const Data> GetData() const { return SharedData<Data>(); }
  QFont ToQFont() const;
};

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_STYLE_MASK = 0x0F;

class CPen : public CGdiObject {
 public:
  struct Data {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
  };
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  GdiKind Kind() const override { return GdiKind::Pen; }
  BOOL CreatePen(int style, int width, COLORREF color);
  std::shared_ptr<const Data> GetData() const { return SharedData<Data>(); }
};

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;

class CBrush : public CGdiObject {
 public:
  struct Data {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
  };
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  GdiKind Kind() const override { return GdiKind::Brush; }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int index, COLORREF color);
  BOOL CreateNullBrush();
  std::shared_ptr<const Data> GetData() const { return SharedData<Data>(); }
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};

class CDC;

// A bitmap is a QImage in premultiplied ARGB. A compatible bitmap starts opaque
// black like a fresh screen bitmap; one made from an image keeps its alpha, which
// AlphaBlend with AC_SRC_ALPHA uses.
class CBitmap : public CGdiObject {
 public:
  struct Data {
    std::shared_ptr<QImage> image;
  };
  GdiKind Kind() const override { return GdiKind::Bitmap; }
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height);
  BOOL CreateFromImage(const QImage& image);
  int GetBitmap(BITMAP* bm) const;
  CSize GetBitmapDimension() const;
  // The pixels, shared with every DC the bitmap is selected into (null when empty).
  QImage* Image() const;
  std::shared_ptr<QImage> SharedImage() const;
};

// ---- Stock objects ----------------------------------------------------------------
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// The process-wide stock object of an index, never deleted; null for an index
// that names no stock object.
CGdiObject* GetStockObject(int index);
