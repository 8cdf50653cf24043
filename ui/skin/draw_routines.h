#pragma once
// Drawing routines many controls share: rectangles with chosen edges (GDI and
// GDI+), strings with a one-pixel light shadow, GDI+-described text drawn through
// GDI with word wrapping (and the incoming-call notice layout), a line of text
// pieces and inline skin pictures, letter-spaced text, and finding a menu item.
#include "common/ufont.h"
#include "platform/draw/dc.h"
#include "platform/draw/graphics.h"
#include "platform/menu.h"
#include "platform/win_types.h"

// Edge flags of the fills.
constexpr int EDGE_LEFT = 1;
constexpr int EDGE_RIGHT = 2;
constexpr int EDGE_TOP = 4;
constexpr int EDGE_BOTTOM = 8;
constexpr int EDGE_ALL = 15;

// Fills with the brush (may be null) and draws the flagged edges with the pen;
// flags 0 or no pen: a plain fill; 15: Rectangle. Returns bottom.
int FillRectWithEdges(CDC* dc, int left, int top, int right, int bottom, CBrush* brush, int edges, CPen* pen);
// The same in GDI+; the outline lies inside the rectangle. Returns y + height.
int FillRectWithEdgesPlus(Gdiplus::Graphics* graphics, int x, int y, int width, int height,
                          const Gdiplus::Brush* brush, int edges, const Gdiplus::Pen* pen);
int FillRectWithEdgesPlusLTRB(Gdiplus::Graphics* graphics, int left, int top, int right, int bottom,
                              const Gdiplus::Brush* brush, int edges, const Gdiplus::Pen* pen);

// The text in white one pixel down and right, then in the brush.
void DrawShadowedString(Gdiplus::Graphics* graphics, const CString& text, const Gdiplus::Font* font,
                        const Gdiplus::PointF& origin, const Gdiplus::StringFormat* format,
                        const Gdiplus::Brush* brush);
void DrawShadowedStringInRect(Gdiplus::Graphics* graphics, const CString& text, const Gdiplus::Font* font,
                              const Gdiplus::RectF& layout, const Gdiplus::StringFormat* format,
                              const Gdiplus::Brush* brush);

// GDI+-described text drawn with GDI and the font's GDI twin: a rectangle lower
// than two lines draws one line; a taller one (or the call notice) wraps the text
// at the available width. singleLine non-null asks for one line.
void DrawStringWithGdi(Gdiplus::Graphics* graphics, const CString& text, CUFont* font, const Gdiplus::RectF& layout,
                       const Gdiplus::StringFormat* format, const Gdiplus::SolidBrush* brush, const void* singleLine,
                       bool verticalCentre, bool noticeMode);
void DrawStringWithGdiInRect(Gdiplus::Graphics* graphics, const CString& text, CUFont* font, const CRect& layout,
                             const Gdiplus::StringFormat* format, const Gdiplus::SolidBrush* brush,
                             const void* singleLine, bool verticalCentre, bool noticeMode);
// The wrapped text the call notice drew last (it shifts the next notice's layout).
CString LastNoticeText();
void ResetLastNoticeText();

// Prefix of a text piece that names a skin picture: "!IMG:name!".
inline constexpr const char* kPictureTagPrefix = "!IMG:";
// Text pieces and pictures side by side from the rectangle's left.
void DrawTextWithImages(Gdiplus::Graphics* graphics, const CStringArray& pieces, CUFont* font, const CRect& rect,
                        const Gdiplus::StringFormat* format, const Gdiplus::SolidBrush* brush, bool singleLine);

// DrawText with extra letter spacing; centred text is narrowed to its spaced width.
void DrawTextSpaced(CDC* dc, const CString& text, CRect& rect, UINT format, int spacing);

// Position of the first item whose text (first 49 characters) contains the text,
// from the top or from the bottom; -1 when none.
int FindMenuItemByText(CMenu* menu, const CString& text, bool fromTop);

CString ResolveSkinImagePath(const CString& name);
