#pragma once
// CUFont: a GDI font that carries its GDI+ twin, so one control can draw the same
// caption with either (the USE_DCDRAW caption mode). Heights made through
// CreateScaledFont and CreateFromLogFont pass through the site's font scale, which
// is how the user's font-size setting enlarges the whole interface; fonts made from
// a point size do not.
//
// The GDI+ twin of a scaled font is sized by a factor of its face, measured once per
// face, so that GDI and GDI+ captions come out the same height whichever font the
// program happens to make first.
#include <memory>

#include "platform/draw/dc.h"
#include "platform/draw/graphics.h"
#include "platform/win_types.h"

class CUFont : public CFont {
 public:
  CUFont() = default;
  ~CUFont() override = default;

  // The height is scaled by the font scale; the quality is not used (the GDI font
  // always gets the default quality).
  BOOL CreateScaledFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                        BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                        BYTE quality, BYTE pitchAndFamily, const CString& face);
  BOOL CreateFromLogFont(const LOGFONT& logfont);
  // Height trunc(size x scale), no font scale; the GDI+ twin is that many points.
  BOOL CreateFromPointSize(float size, BOOL italic, BOOL bold, const CString& face, int scale);
  BOOL CreateFromPointSize(float size, BOOL italic, BOOL bold, BOOL underline, const CString& face, int scale);
  // Height trunc(height x scale), otherwise as CreateFromPointSize with underline.
  BOOL CreateWithScale(float scale, BOOL italic, BOOL bold, BOOL underline, const CString& face, int height);
  // A font whose letters are that many pixels on both paths: the GDI font of that
  // character height (a negative height) and a GDI+ twin of that em in pixels, with
  // neither the font scale nor the caption factor. For the windows laid out in pixel
  // sizes, whose boxes hold their texts only at those sizes.
  BOOL CreateFromPixelSize(int pixels, BOOL italic, BOOL bold, const CString& face);

  void Release() { DeleteObject(); }
  Gdiplus::Font* GetGdiPlusFont() const { return gdiplus_font_.get(); }
  CSize GetTextExtent(CDC* dc, const CString& text) const;
  // Width truncated plus 5, height truncated, as the captions are laid out.
  CSize MeasureString(Gdiplus::Graphics* graphics, const CString& text) const;

  int RequestedHeight() const { return requested_height_; }  // before scaling; 0 from a point size
  int ScaledHeight() const { return scaled_height_; }
  int Escapement() const { return escapement_; }
  int Orientation() const { return orientation_; }
  int Weight() const { return weight_; }
  BYTE Italic() const { return italic_; }
  BYTE Underline() const { return underline_; }
  BYTE StrikeOut() const { return strike_out_; }
  BYTE CharSet() const { return char_set_; }
  BYTE OutPrecision() const { return out_precision_; }
  BYTE ClipPrecision() const { return clip_precision_; }
  BYTE PitchAndFamily() const { return pitch_and_family_; }
  const CString& Face() const { return face_; }

 private:
  // Stores the description, creates the GDI font and the GDI+ twin of emSize in the unit.
  BOOL Build(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
             BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE pitchAndFamily,
             const CString& face, float emSize, int gdiplusStyle, Gdiplus::Unit unit = Gdiplus::UnitPoint);
  // A font of a plain height (no font scale) with a GDI+ twin of that many points.
  BOOL BuildFromHeight(int height, BOOL italic, BOOL bold, BOOL underline, const CString& face);
  // A font of a plain height with a GDI+ twin of emSize in the unit.
  BOOL BuildPlain(int height, BOOL italic, BOOL bold, BOOL underline, const CString& face, float emSize,
                  Gdiplus::Unit unit);

  int requested_height_ = 0;
  int scaled_height_ = 0;
  int escapement_ = 0;
  int orientation_ = 0;
  int weight_ = 0;
  BYTE italic_ = 0;
  BYTE underline_ = 0;
  BYTE strike_out_ = 0;
  BYTE char_set_ = 0;
  BYTE out_precision_ = 0;
  BYTE clip_precision_ = 0;
  BYTE pitch_and_family_ = 0;
  CString face_;
  std::unique_ptr<Gdiplus::Font> gdiplus_font_;
};

// The GDI+ style of a font: 1 bold (weight exactly 700), 2 italic, 4 underline.
int GdiplusStyleOf(int weight, bool italic, bool underline);

// The factor between a scaled font's height and its GDI+ twin's em size in points
// for a face (an empty one: the default face), measured on its first use.
float GdiplusSizeFactor(const CString& face);

// The installed font faces a font picker offers (filled on first use; the platform
// knows its fonts whether or not a main window exists).
const CStringArray& EnumerateFontFaces();
