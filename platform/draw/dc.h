#pragma once
// CDC: a Windows device context over a QPainter. Coordinates are logical pixels
// moved by the window and viewport origins; clipping, the selected font, pen and
// brush, text colour and background mode behave as the GDI calls the painting
// code is written against. A DC draws through a painter it owns (a memory DC over
// a selected bitmap, or an image given to it) or one it borrows (a widget's paint
// event, a QPixmap); pixels can be read back wherever the target is an image.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/draw/draw_text.h"
#include "platform/draw/gdi_objects.h"
#include "platform/draw/region.h"
#include "platform/geometry.h"
#include "platform/win_types.h"

class CDC;
using HDC = CDC*;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Raster operations of BitBlt and PatBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

constexpr int MM_TEXT = 1;

// Region results of the clipping calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// SetTextAlign.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// GetDeviceCaps.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

struct BLENDFUNCTION {
  BYTE BlendOp = 0;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;
};
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // ---- Targets ----
  // Draw through a painter that stays the caller's; its state is restored on detach.
  BOOL AttachPainter(QPainter* painter);
  void DetachPainter();
  // Draw into an image that stays the caller's (it must outlive the DC).
  BOOL AttachImage(QImage* image);
  // A memory DC: a 1x1 bitmap is selected until the caller selects its own.
  BOOL CreateCompatibleDC(CDC* other);
  BOOL DeleteDC();
  // Shares another DC's painter (an HDC is the CDC itself); Detach lets it go.
  BOOL Attach(HDC other);
  HDC Detach();
  // Puts the DC's origins and clip back on its painter, after code that shares the
  // painter (a Graphics object) has restored the painter's own state.
  void SyncPainter() { ApplyClip(); }
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC hdc) { return hdc; }
  BOOL IsPrinting() const { return m_bPrinting; }
  QPainter* Painter() const { return painter_; }
  // The pixels behind the DC when they can be read (memory DCs, image targets).
  QImage* Surface() const;

  HDC m_hDC = nullptr;  // this object while it has a target
  BOOL m_bPrinting = FALSE;

  // ---- Objects ----
  CFont* SelectObject(CFont* font);
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  CFont* GetCurrentFont() const { return font_; }
  CPen* GetCurrentPen() const { return pen_; }
  CBrush* GetCurrentBrush() const { return brush_; }
  CBitmap* GetCurrentBitmap() const { return bitmap_; }
  // The font text is drawn and measured with (selected font, letter spacing applied).
  QFont EffectiveFont() const;

  // ---- Attributes ----
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return text_color_; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return bk_color_; }
  int SetBkMode(int mode);
  int GetBkMode() const { return bk_mode_; }
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const { return stretch_mode_; }
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const { return text_align_; }
  int SetTextCharacterExtra(int extra);
  int GetTextCharacterExtra() const { return char_extra_; }
  int SetMapMode(int mode);
  int GetMapMode() const { return MM_TEXT; }
  // Extents only matter for scaled map modes, which the client does not use.
  CSize SetWindowExt(int cx, int cy) { return std::exchange(window_ext_, CSize(cx, cy)); }
  CSize GetWindowExt() const { return window_ext_; }
  CSize SetViewportExt(int cx, int cy) { return std::exchange(viewport_ext_, CSize(cx, cy)); }
  CSize GetViewportExt() const { return viewport_ext_; }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(const POINT& p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const { return window_org_; }
  CPoint OffsetWindowOrg(int dx, int dy);
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(const POINT& p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const { return viewport_org_; }
  CPoint OffsetViewportOrg(int dx, int dy);
  void LPtoDP(LPPOINT points, int count = 1) const;
  void LPtoDP(LPRECT rect) const;
  void DPtoLP(LPPOINT points, int count = 1) const;
  void DPtoLP(LPRECT rect) const;
  int SaveDC();
  BOOL RestoreDC(int saved);
  int GetDeviceCaps(int index) const;

  // ---- Clipping (regions are kept in device coordinates, as on Windows) ----
  int GetClipBox(LPRECT rect) const;
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect);
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int ExcludeClipRect(LPCRECT rect);
  int SelectClipRgn(CRgn* region);  // null removes the clip
  BOOL PtVisible(int x, int y) const;

  // ---- Filling and shapes ----
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void InvertRect(LPCRECT rect);
  void DrawFocusRect(LPCRECT rect);
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect);
  BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
  BOOL RoundRect(LPCRECT rect, POINT corner);
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(LPCRECT rect);
  BOOL Polygon(const POINT* points, int count);
  BOOL Polyline(const POINT* points, int count);
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const { return current_pos_; }
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // ---- Block transfers ----
  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth, int srcHeight,
                  DWORD rop);
  BOOL AlphaBlend(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth, int srcHeight,
                  BLENDFUNCTION blend);
  BOOL TransparentBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth,
                      int srcHeight, UINT transparent);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  // Draws an image at logical coordinates with source-over blending (for callers
  // that hold a QImage rather than a DC).
  void DrawQImage(const CRect& dest, const QImage& image, const QRect& source);

  // ---- Text ----
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(const CString& text, int count) const;
  BOOL GetTextExtentPoint32(const CString& text, int count, LPSIZE size) const;
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  BOOL TextOut(int x, int y, const CString& text);
  BOOL TextOut(int x, int y, const CString& text, int count);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text);
  // DrawText with the DT_ flags of draw_text.h; returns the height of the text.
  int DrawText(const CString& text, LPRECT rect, UINT format);
  int DrawText(const CString& text, int count, LPRECT rect, UINT format);

  // The number that groups the texts this DC draws on its present target for a
  // recording of drawn texts (drawn_text_record.h); 0 while none runs. A DC that
  // draws on another's target (Attach, a GDI+ surface's DC) takes that one's number.
  quint64 TextSurface();
  void ShareTextSurface(quint64 surface) { text_surface_ = surface; }

 protected:
  // The part of a borrowed target that may be drawn at all (a paint event's invalid
  // area): it stays when the DC's own clip is removed, as the system region does.
  void SetSystemClip(const QRegion& region);
  // Draws one run of text with its top-left corner at a logical point, using the
  // text colour and the background mode; the caller has set clipping.
  void DrawTextRun(int x, int y, const QString& text, int underlineIndex = -1);
  // TextOut's placing by the text alignment, then the run; where its top-left went.
  QPoint PlaceTextRun(int x, int y, const QString& text);
  // The records of a recording of drawn texts.
  void RecordDrawText(const CString& text, const CRect& rect, UINT format, const qv::DrawTextLayout& layout,
                      int lineHeight, const qv::TextMeasure& measure);
  void RecordTextRun(const char* call, const CString& text, QPoint topLeft, LPCRECT rect, UINT options);
  // Logical to device (origins applied) and back.
  QPoint ToDevice(int x, int y) const;
  QRect ToDevice(const QRect& logical) const;
  void ApplyTransform();
  void ApplyClip();
  QRegion DeviceRegion() const;  // the whole target in DC device coordinates
  // What may be drawn at all: the system clip when there is one, else the target.
  QRegion DrawableRegion() const;
  // The drawable region limited by the DC's own clip.
  QRegion VisibleRegion() const;
  // Intersects the DC's clip with a logical rectangle, or takes the rectangle out
  // of it; returns the kind of region left.
  int CombineClip(int left, int top, int right, int bottom, bool exclude);
  // Moves the window or the viewport origin; returns where it was.
  CPoint ReplaceOrigin(CPoint& origin, int x, int y);
  void EndOwnPainter();
  void BeginOwnPainter(QPaintDevice* device);
  QPen MakePen() const;
  QBrush MakeBrush() const;
  bool HasPen() const;
  bool HasBrush() const;
  // Copies a source rectangle out of another DC's pixels (null image when unreadable).
  QImage SourcePixels(const CDC* src, int srcX, int srcY, int width, int height) const;
  // The source rectangle of an unstretched copy that can be read where it lies: another
  // DC's surface, wholly inside it, no scaling on this side; nothing otherwise.
  std::optional<QRect> InPlaceSourceRect(const CDC* src, int srcX, int srcY, int width, int height) const;
  // The source pixels of AlphaBlend and TransparentBlt, which never mirror: null
  // when there is no target, a size is not positive or the source is unreadable.
  QImage BlendSourcePixels(int width, int height, const CDC* src, int srcX, int srcY, int srcWidth,
                           int srcHeight) const;
  QPainter::CompositionMode ModeForRop(DWORD rop) const;
  void ResetAttributes();

 private:
  struct Saved {
    CFont* font;
    CPen* pen;
    CBrush* brush;
    std::shared_ptr<const void> font_data, pen_data, brush_data;
    COLORREF text_color, bk_color;
    int bk_mode, stretch_mode, char_extra;
    UINT text_align;
    CPoint window_org, viewport_org, current_pos;
    std::optional<QRegion> clip;
  };

  QPainter* painter_ = nullptr;
  std::unique_ptr<QPainter> own_painter_;
  bool borrowed_ = false;
  QTransform base_transform_;
  QTransform read_transform_;  // a borrowed painter's logical to device pixels
  std::optional<QRegion> base_clip_;  // the borrowed painter's own clip, in its logical coordinates
  QImage* attached_image_ = nullptr;
  bool is_memory_ = false;

  CFont* font_ = nullptr;
  CPen* pen_ = nullptr;
  CBrush* brush_ = nullptr;
  CBitmap* bitmap_ = nullptr;
  // Keep the selected objects' descriptions alive even if their owners delete them.
  std::shared_ptr<const CFont::Data> font_data_;
  std::shared_ptr<const CPen::Data> pen_data_;
  std::shared_ptr<const CBrush::Data> brush_data_;
  std::shared_ptr<QImage> bitmap_image_;
  std::unique_ptr<CBitmap> default_bitmap_;

  COLORREF text_color_ = RGB(0, 0, 0);
  COLORREF bk_color_ = RGB(255, 255, 255);
  int bk_mode_ = OPAQUE;
  int stretch_mode_ = BLACKONWHITE;
  UINT text_align_ = TA_LEFT | TA_TOP;
  int char_extra_ = 0;
  CPoint window_org_;
  CPoint viewport_org_;
  CPoint current_pos_;
  CSize window_ext_{1, 1};
  CSize viewport_ext_{1, 1};
  std::optional<QRegion> clip_;  // device coordinates; none = the whole target
  std::vector<Saved> saved_;
  quint64 text_surface_ = 0;
};
