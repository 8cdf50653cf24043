#include "ui/skin/hyper_static.h"

#include <algorithm>

#include "platform/draw/window_dc.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kMaxFaceLength = 31;

// The leading integer of a text, as atoi reads it.
int LeadingInt(const CString& text) {
  int at = 0;
  while (at < text.size() && text[at].isSpace()) ++at;
  int sign = 1;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  long long value = 0;
  for (; at < text.size() && text[at].isDigit() && value < 1000000000; ++at) value = value * 10 + text[at].digitValue();
  return static_cast<int>(sign * value);
}

// The style a tag changes and the one previous value of each kind.
struct MarkupState {
  TEXT_BLOCK style;
  int previousHeight = 0;
  CString previousFace;
  COLORREF previousColour = 0;
};

bool At(const CString& text, int position, const char* tag) {
  const CString t = QString::fromLatin1(tag);
  return text.mid(position, t.size()) == t;
}

// A tag with a value ("<SIZE=", "<FONT=", "<COLOR="): the value up to its ">",
// and the length of the whole tag; 0 when the tag is not there or not closed.
int ValueTag(const CString& text, int position, const char* name, CString* value) {
  if (!At(text, position, name)) return 0;
  const int start = position + static_cast<int>(qstrlen(name));
  const int close = text.indexOf('>', start);
  if (close < 0) return 0;
  *value = text.mid(start, close - start);
  return close - position + 1;
}

// Applies the tag at the position; its length, or 0 when no tag starts there.
int ApplyTag(const CString& text, int position, MarkupState& s) {
  struct Flag {
    const char* open;
    const char* close;
    int TEXT_BLOCK::*field;
  };
  static const Flag flags[] = {{"<B>", "</B>", &TEXT_BLOCK::bold},
                               {"<I>", "</I>", &TEXT_BLOCK::italic},
                               {"<U>", "</U>", &TEXT_BLOCK::underline}};
  for (const Flag& f : flags) {
    if (At(text, position, f.open)) {
      s.style.*f.field = 1;
      return static_cast<int>(qstrlen(f.open));
    }
    if (At(text, position, f.close)) {
      s.style.*f.field = 0;
      return static_cast<int>(qstrlen(f.close));
    }
  }
  CString value;
  if (const int length = ValueTag(text, position, "<SIZE=", &value)) {
    s.previousHeight = s.style.fontHeight;
    s.style.fontHeight = LeadingInt(value);
    return length;
  }
  if (At(text, position, "</SIZE>")) {
    s.style.fontHeight = s.previousHeight;
    return 7;
  }
  if (const int length = ValueTag(text, position, "<FONT=", &value)) {
    s.previousFace = s.style.face;
    s.style.face = value.left(kMaxFaceLength);
    return length;
  }
  if (At(text, position, "</FONT>")) {
    s.style.face = s.previousFace;
    return 7;
  }
  if (const int length = ValueTag(text, position, "<COLOR=", &value)) {
    s.previousColour = s.style.colour;
    const CStringArray parts = value.split(',');
    if (parts.size() > 2)
      s.style.colour = RGB(LeadingInt(parts[0]) & 0xFF, LeadingInt(parts[1]) & 0xFF, LeadingInt(parts[2]) & 0xFF);
    return length;
  }
  if (At(text, position, "</COLOR>")) {
    s.style.colour = s.previousColour;
    return 8;
  }
  return 0;
}

}  // namespace

CFont* CHyperFontCache::FontOf(const TEXT_BLOCK& style) {
  const CString key = QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(style.italic)
                          .arg(style.underline)
                          .arg(style.bold)
                          .arg(style.fontHeight)
                          .arg(style.face);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  LOGFONT lf = base_;
  lf.lfItalic = static_cast<BYTE>(style.italic);
  lf.lfUnderline = static_cast<BYTE>(style.underline);
  lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  lf.lfHeight = style.fontHeight;
  SetLogFontFace(lf, style.face);
  auto font = std::make_unique<CFont>();
  font->CreateFontIndirect(&lf);
  CFont* made = font.get();
  fonts_.emplace(key, std::move(font));
  return made;
}

namespace qv {

std::vector<std::unique_ptr<TEXT_BLOCK>> ParseHyperMarkup(const CString& text, const LOGFONT& base,
                                                           COLORREF baseColour, CDC* dc, CHyperFontCache& fonts) {
  MarkupState s;
  s.style.italic = base.lfItalic ? 1 : 0;
  s.style.underline = base.lfUnderline ? 1 : 0;
  s.style.bold = base.lfWeight == FW_BOLD ? 1 : 0;
  s.style.fontHeight = base.lfHeight;
  s.style.face = GetLogFontFace(base);
  s.style.colour = baseColour;
  s.previousHeight = s.style.fontHeight;
  s.previousFace = s.style.face;
  s.previousColour = s.style.colour;

  std::vector<std::unique_ptr<TEXT_BLOCK>> blocks;
  CFont* previous = dc ? dc->GetCurrentFont() : nullptr;
  for (int at = 0; at < text.size();) {
    if (text[at] == '<') {
      if (const int length = ApplyTag(text, at, s)) {
        at += length;
        continue;
      }
    }
    auto block = std::make_unique<TEXT_BLOCK>(s.style);
    block->text = text.mid(at, 1);
    if (dc != nullptr) {
      dc->SelectObject(fonts.FontOf(*block));
      SIZE size{};
      dc->GetTextExtentPoint32(block->text, 1, &size);
      block->width = size.cx + (block->italic ? size.cy / 6 : 0);
      block->height = size.cy;
    }
    blocks.push_back(std::move(block));
    ++at;
  }
  if (dc != nullptr && previous != nullptr) dc->SelectObject(previous);
  return blocks;
}

std::vector<HyperLine> LayOutHyperBlocks(const std::vector<std::unique_ptr<TEXT_BLOCK>>& blocks, int maxWidth,
                                         int maxHeight, int lineGap) {
  std::vector<HyperLine> lines(1);
  auto wrapping = [&] { return maxHeight <= 0 || lines.back().top < maxHeight; };
  auto newLine = [&] {
    const HyperLine& last = lines.back();
    HyperLine next;
    next.top = last.top + last.height + lineGap;
    lines.push_back(next);
  };
  for (const auto& block : blocks) {
    HyperLine* line = &lines.back();
    if (block->text == QStringLiteral("\n")) {
      line->height = std::max(line->height, block->height);
      line->blocks.emplace_back(block.get(), line->width);
      if (wrapping()) newLine();
      continue;
    }
    if (!line->blocks.empty() && line->width + block->width > maxWidth && wrapping()) {
      newLine();
      line = &lines.back();
    }
    line->blocks.emplace_back(block.get(), line->width);
    line->width += block->width;
    line->height = std::max(line->height, block->height);
  }
  return lines;
}

}  // namespace qv

BEGIN_MESSAGE_MAP(CHyperStatic, CStatic)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CHyperStatic::~CHyperStatic() { DestroyWindow(); }

BOOL CHyperStatic::Create(const CString& markup, DWORD style, const RECT& rect, CWnd* parent, UINT id, CFont* font,
                          int maxWidth, int maxHeight, int lineGap) {
  m_font = font;
  m_maxWidth = maxWidth;
  m_maxHeight = maxHeight;
  m_lineGap = lineGap;
  m_markup = markup;
  return CStatic::Create(markup, style, rect, parent, id);
}

int CHyperStatic::OnCreate(LPCREATESTRUCT cs) {
  const int result = CStatic::OnCreate(cs);
  if (m_font != nullptr) SetFont(m_font, TRUE);
  ParseMarkup();
  return result;
}

void CHyperStatic::SetMarkupText(const CString& markup) {
  m_blocks.clear();
  m_markup = markup;
  ParseMarkup();
  Invalidate(TRUE);
}

void CHyperStatic::ParseMarkup() {
  LOGFONT base{};
  if (CFont* font = m_font ? m_font : GetFont()) font->GetLogFont(&base);
  fonts_ = std::make_unique<CHyperFontCache>(base);
  CClientDC dc(this);
  m_blocks = qv::ParseHyperMarkup(m_markup, base, dc.GetTextColor(), &dc, *fonts_);
}

CSize CHyperStatic::GetTextExtent() const {
  const std::vector<qv::HyperLine> lines = qv::LayOutHyperBlocks(m_blocks, m_maxWidth, m_maxHeight, m_lineGap);
  int widest = 0;
  for (const qv::HyperLine& line : lines) widest = std::max(widest, line.width);
  return CSize(widest, lines.back().top + lines.back().height);
}

void CHyperStatic::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillRect(&client, GETSINGLE(CGdiMgr).GetBrush(1, RGB(255, 255, 255)));
  dc.SetBkMode(TRANSPARENT);
  if (!fonts_) return;
  CFont* previous = dc.GetCurrentFont();
  for (const qv::HyperLine& line : qv::LayOutHyperBlocks(m_blocks, m_maxWidth, m_maxHeight, m_lineGap)) {
    for (const auto& [block, x] : line.blocks) {
      if (block->text == QStringLiteral("\n")) continue;
      dc.SelectObject(fonts_->FontOf(*block));
      dc.SetTextColor(block->colour);
      CRect area(x, line.top, x + block->width, line.top + line.height);
      dc.DrawText(block->text, &area, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
    }
  }
  if (previous != nullptr) dc.SelectObject(previous);
}

void CHyperStatic::OnDestroy() {
  CStatic::OnDestroy();
  m_blocks.clear();
}
