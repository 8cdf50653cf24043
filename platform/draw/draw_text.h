#pragma once
// The DrawText layout: where a text's lines break and how they are cut with an
// ellipsis, with the Windows rules. It is independent of any painter: it measures
// through a function, so the DC and tests use the same code.
#include <QString>
#include <functional>
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
constexpr UINT DT_PREFIXONLY = 0x00200000;

namespace qv {

// Width in pixels of a run of text in the font being laid out.
using TextMeasure = std::function<int(const QString&)>;

struct DrawTextLine {
  QString text;         // what is drawn (prefix marks removed, ellipsis applied)
  int x = 0;            // left edge, logical coordinates
  int y = 0;            // top edge
  int width = 0;
  int underline = -1;   // index in text of the prefixed (mnemonic) character, or -1
};

struct DrawTextLayout {
  std::vector<DrawTextLine> lines;
  int lineHeight = 0;
  CRect calcRect;       // the rectangle DT_CALCRECT gives back
  int result = 0;       // what DrawText returns
};

// Lays out text in rect with DrawText's format flags. lineHeight is the font's
// cell height (plus external leading when the caller asks for it).
DrawTextLayout LayoutDrawText(const QString& text, const CRect& rect, UINT format, int lineHeight,
                              const TextMeasure& measure);

// The end of text cut so that it followed by "..." fits in width (always adds "...").
QString CutWithEllipsis(const QString& text, int width, const TextMeasure& measure);
// "..." replaces the end of text so that the result fits in width.
QString EndEllipsis(const QString& text, int width, const TextMeasure& measure);
// "..." replaces the middle of a path, keeping the part after the last separator.
QString PathEllipsis(const QString& text, int width, const TextMeasure& measure, bool thenEnd);

}  // namespace qv
