#include "common/ufont.h"

#include <QHash>

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "common/site_values.h"
#include "platform/draw/font_map.h"
#include "platform/draw/memory_dc.h"

namespace {

// The face buffer of the font record holds 2047 characters and the terminator.
constexpr int kMaxFaceLength = 2047;

float FontScale() { return qv::SiteValues().Get(&SiteEditionValues::fontScale); }

int Truncate(float value) { return static_cast<int>(value); }

// The GDI+ twin's em size of a GDI height: a negative height is the character height
// and a positive one the cell height, both as large; a negative em size is no font.
float EmSizeOf(int height) { return static_cast<float>(std::abs(height)); }

// The cell height the size factor is measured at: large enough that the rounding of
// whole pixels does not move it (at caption sizes it moves by a tenth from one
// height to the next).
constexpr int kProbeCellHeight = 120;

// The factor that makes a face's GDI+ twin as tall as its GDI font: measured on "앳"
// with both, plus the fifth that the captions were designed with. Where a substitute
// draws the face, the GDI+ line is the original's. 0 when nothing could be measured.
float MeasureSizeFactor(const CString& face) {
  CFont gdiFont;
  gdiFont.CreateFont(kProbeCellHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, face);
  CImageDC dc(4, 4);
  CFont* old = dc.SelectObject(&gdiFont);
  SIZE gdi{};
  dc.GetTextExtentPoint32(QStringLiteral(u"앳"), 1, &gdi);
  dc.SelectObject(old);
  const Gdiplus::Font twin(face, static_cast<float>(kProbeCellHeight), Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
  Gdiplus::Graphics graphics(&dc);
  Gdiplus::RectF bounds;
  graphics.MeasureString(QStringLiteral(u"앳"), -1, &twin, Gdiplus::PointF(0, 0), &bounds);
  const double line = bounds.Height * qv::GdiplusLineScale(face);
  if (line <= 0 || gdi.cy <= 0) return 0.0f;
  return static_cast<float>(gdi.cy / line * 1.2);
}

}  // namespace

int GdiplusStyleOf(int weight, bool italic, bool underline) {
  int style = 0;
  if (weight == FW_BOLD) style |= Gdiplus::FontStyleBold;
  if (italic) style |= Gdiplus::FontStyleItalic;
  if (underline) style |= Gdiplus::FontStyleUnderline;
  return style;
}

float GdiplusSizeFactor(const CString& face) {
  static std::mutex lock;
  static QHash<QString, float> factors;
  const QString key = qv::FaceOrDefault(face);
  const std::lock_guard<std::mutex> hold(lock);
  auto it = factors.constFind(key);
  if (it != factors.constEnd()) return *it;
  // A face that measured nothing is measured again by its next font.
  const float measured = MeasureSizeFactor(key);
  if (measured <= 0) return 1.0f;
  factors.insert(key, measured);
  return measured;
}

BOOL CUFont::Build(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                   BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                   BYTE pitchAndFamily, const CString& face, float emSize, int gdiplusStyle, Gdiplus::Unit unit) {
  scaled_height_ = height;
  escapement_ = escapement;
  orientation_ = orientation;
  weight_ = weight;
  italic_ = italic;
  underline_ = underline;
  strike_out_ = strikeOut;
  char_set_ = charSet;
  out_precision_ = outPrecision;
  clip_precision_ = clipPrecision;
  pitch_and_family_ = pitchAndFamily;
  face_ = face.left(kMaxFaceLength);
  const BOOL made = CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, DEFAULT_QUALITY, pitchAndFamily, face_);
  gdiplus_font_ = std::make_unique<Gdiplus::Font>(face_, emSize, gdiplusStyle, unit);
  return made;
}

BOOL CUFont::CreateScaledFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                              BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                              BYTE /*quality*/, BYTE pitchAndFamily, const CString& face) {
  requested_height_ = height;
  const int scaled = Truncate(static_cast<float>(height) * FontScale());
  const int style = GdiplusStyleOf(weight, italic != 0, underline != 0);
  return Build(scaled, width, escapement, orientation, weight, italic, underline, strikeOut, charSet, outPrecision,
               clipPrecision, pitchAndFamily, face, EmSizeOf(scaled) * GdiplusSizeFactor(face.left(kMaxFaceLength)),
               style);
}

BOOL CUFont::CreateFromLogFont(const LOGFONT& logfont) {
  requested_height_ = logfont.lfHeight;
  const int scaled = Truncate(static_cast<float>(logfont.lfHeight) * FontScale());
  const int style = GdiplusStyleOf(logfont.lfWeight, logfont.lfItalic != 0, logfont.lfUnderline != 0);
  return Build(scaled, 0, 0, 0, logfont.lfWeight, logfont.lfItalic, logfont.lfUnderline, 0, DEFAULT_CHARSET,
               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, FF_SWISS, GetLogFontFace(logfont),
               EmSizeOf(scaled), style);
}

BOOL CUFont::CreateFromPointSize(float size, BOOL italic, BOOL bold, const CString& face, int scale) {
  return CreateFromPointSize(size, italic, bold, FALSE, face, scale);
}

BOOL CUFont::CreateFromPointSize(float size, BOOL italic, BOOL bold, BOOL underline, const CString& face,
                                 int scale) {
  return BuildFromHeight(Truncate(size * static_cast<float>(scale)), italic, bold, underline, face);
}

BOOL CUFont::CreateWithScale(float scale, BOOL italic, BOOL bold, BOOL underline, const CString& face, int height) {
  return BuildFromHeight(Truncate(static_cast<float>(height) * scale), italic, bold, underline, face);
}

BOOL CUFont::CreateFromPixelSize(int pixels, BOOL italic, BOOL bold, const CString& face) {
  return BuildPlain(-pixels, italic, bold, FALSE, face, static_cast<float>(pixels), Gdiplus::UnitPixel);
}

BOOL CUFont::BuildFromHeight(int height, BOOL italic, BOOL bold, BOOL underline, const CString& face) {
  return BuildPlain(height, italic, bold, underline, face, EmSizeOf(height), Gdiplus::UnitPoint);
}

BOOL CUFont::BuildPlain(int height, BOOL italic, BOOL bold, BOOL underline, const CString& face, float emSize,
                        Gdiplus::Unit unit) {
  requested_height_ = 0;
  const int weight = bold ? FW_BOLD : FW_NORMAL;
  return Build(height, 0, 0, 0, weight, italic ? 1 : 0, underline ? 1 : 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
               CLIP_DEFAULT_PRECIS, FF_SWISS, face, emSize, GdiplusStyleOf(weight, italic, underline), unit);
}

CSize CUFont::GetTextExtent(CDC* dc, const CString& text) const {
  if (!dc) return CSize(0, 0);
  CFont* old = dc->SelectObject(const_cast<CUFont*>(this));
  SIZE size{};
  dc->GetTextExtentPoint32(text, static_cast<int>(text.size()), &size);
  dc->SelectObject(old);
  return CSize(size.cx, size.cy);
}

CSize CUFont::MeasureString(Gdiplus::Graphics* graphics, const CString& text) const {
  if (!graphics || !gdiplus_font_) return CSize(0, 0);
  Gdiplus::RectF bounds;
  graphics->MeasureString(text, -1, gdiplus_font_.get(), Gdiplus::PointF(0, 0), &bounds);
  return CSize(Truncate(bounds.Width) + 5, Truncate(bounds.Height));
}

const CStringArray& EnumerateFontFaces() {
  static const CStringArray faces = qv::EnumFontFaces();
  return faces;
}
