#pragma once
// The marked-up static text of the alert windows: a short text with inline tags
// for bold, italic, underline, size, face and colour, wrapped to a maximum width,
// display only. Tags are case-sensitive: <B></B> <I></I> <U></U> <SIZE=n></SIZE>
// <FONT=face></FONT> <COLOR=r,g,b></COLOR>; each kind remembers one previous value,
// so nested tags of one kind restore one level. Anything else, a "<" that starts
// no tag included, is text.
#include <map>
#include <memory>
#include <vector>

#include "platform/draw/dc.h"
#include "platform/draw/gdi_objects.h"
#include "platform/window/static_ctrl.h"

// One character of the text with its style.
struct TEXT_BLOCK {
  int italic = 0;
  int underline = 0;
  int bold = 0;
  int fontHeight = 0;  // LOGFONT height
  CString face;        // at most 31 characters
  COLORREF colour = 0;
  CString text;        // one character, or "\n"
  int width = 0;       // measured; italic adds height / 6
  int height = 0;      // measured
};

// Fonts of the blocks' styles, made once per style.
class CHyperFontCache {
 public:
  explicit CHyperFontCache(const LOGFONT& base) : base_(base) {}
  CFont* FontOf(const TEXT_BLOCK& style);

 private:
  LOGFONT base_;
  std::map<CString, std::unique_ptr<CFont>> fonts_;
};

namespace qv {

// Blocks of the text, the style starting from the base font and colour, each
// measured on the DC.
std::vector<std::unique_ptr<TEXT_BLOCK>> ParseHyperMarkup(const CString& text, const LOGFONT& base,
                                                           COLORREF baseColour, CDC* dc, CHyperFontCache& fonts);

struct HyperLine {
  int top = 0;
  int height = 0;
  int width = 0;
  std::vector<std::pair<const TEXT_BLOCK*, int>> blocks;  // with their x
};
// Lines from the top-left: a "\n" block ends its line (its height counts, its
// width does not); a block that would pass the maximum width starts the next line
// unless it is the line's first; with a maximum height, no line starts once a
// line's top has reached it.
std::vector<HyperLine> LayOutHyperBlocks(const std::vector<std::unique_ptr<TEXT_BLOCK>>& blocks, int maxWidth,
                                         int maxHeight, int lineGap);

}  // namespace qv

class CHyperStatic : public CStatic {
 public:
  CHyperStatic() = default;
  ~CHyperStatic() override;

  virtual BOOL Create(const CString& markup, DWORD style, const RECT& rect, CWnd* parent, UINT id, CFont* font,
                      int maxWidth, int maxHeight, int lineGap);
  using CStatic::Create;
  void SetMarkupText(const CString& markup);
  // The widest line and the bottom of the last line.
  CSize GetTextExtent() const;
  const std::vector<std::unique_ptr<TEXT_BLOCK>>& Blocks() const { return m_blocks; }

  CFont* m_font = nullptr;
  int m_maxWidth = 0;
  int m_maxHeight = 0;
  std::vector<std::unique_ptr<TEXT_BLOCK>> m_blocks;
  int m_lineGap = 0;
  CString m_markup;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnDestroy();
  void ParseMarkup();

 private:
  std::unique_ptr<CHyperFontCache> fonts_;
};
