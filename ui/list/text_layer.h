#pragma once
// UTextLayer: the styled text of one list cell. It takes text that the list has
// already broken into lines (it breaks only at line feeds), places each line's text
// runs and emoticon pictures, draws links blue and underlined and the occurrences of
// a keyword on a coloured background, keeps a mouse selection, maps a point to a
// character position and opens the link under a click with the signed-in user's
// values filled in.
//
// Positions always index the display text. The boxes of the last layout, taken in
// order, have exactly the lengths of the pieces of the display text they stand for
// (a run that ends a line but not the text counts its line feed), so summing box
// text lengths gives positions. User-interface thread only.
#include <functional>
#include <vector>

#include "common/ufont.h"
#include "platform/draw/dc.h"
#include "platform/geometry.h"

// One placed piece: a text run, or an emoticon picture whose text is its code.
struct UTextLayerBox {
  CRect rect;
  CString text;
  BOOL picture = FALSE;
};

// One style change by position: 1 the style starts here, 0 it ends, -1 no change.
struct UTextLayerStyle {
  int position = 0;
  short link = -1;
  short selection = -1;
  short keyword = -1;
  bool IsEmpty() const { return link == -1 && selection == -1 && keyword == -1; }
};

// A link covers start up to end (both ends count for hits).
struct ULinkLayer {
  int start = 0;
  int end = 0;
};

class UTextLayer {
 public:
  UTextLayer(COLORREF background, BOOL compact);
  UTextLayer(const UTextLayer&) = delete;
  UTextLayer& operator=(const UTextLayer&) = delete;

  void SetRawText(const CString& text);
  // Stores the display text (an empty one keeps the old) and rebuilds marks and
  // links with the link, keyword and highlight settings in force now.
  void SetText(const CString& text);
  CString GetText() const { return text_; }
  CString GetRawText() const { return rawText_; }

  void SetRect(int left, int top, int right, int bottom) { rect_.SetRect(left, top, right, bottom); }
  void SetRect(const RECT& rect) { rect_ = rect; }
  CRect GetRect() const { return rect_; }
  void SetFont(CUFont* font) { font_ = font; }
  void SetEmoticonSize(int pixels) { emoticonSize_ = pixels; }
  int GetEmoticonSize() const { return emoticonSize_; }
  void SetTextColor(COLORREF colour) { textColour_ = colour; }
  void SetBkColor(COLORREF colour) { bkColour_ = colour; }
  COLORREF GetBkColor() const { return bkColour_; }
  void EnableLinkDetection(BOOL enable) { detectLinks_ = enable; }
  void EnableKeywordHighlight(BOOL enable) { highlightKeyword_ = enable; }
  void SetKeyword(const CString& keyword) { keyword_ = keyword; }
  CString GetKeyword() const { return keyword_; }
  COLORREF KeywordColour() const { return keywordColour_; }

  // Lays the display text out again and draws it with the caller's DrawText flags.
  void LayoutAndDraw(CDC* dc, UINT flags);

  void OnMouseDown(CDC* dc, int x, int y);
  // Extends the selection to the character under the point; the selected text.
  CString OnMouseMove(CDC* dc, int x, int y);
  CPoint GetMouseDownPoint() const { return mouseDown_; }
  void ClearSelection();
  void ClearSelectionAndRedraw(CDC* dc);
  // Marks the whole text selected; pictures get no overlay (no anchor is set).
  void SelectAll();
  BOOL HasSelection() const;
  BOOL IsOverLink(CDC* dc, int x, int y);
  BOOL OpenLinkAt(CDC* dc, int x, int y);

  // The display-text position of a point relative to the rectangle: a point on a
  // character gives the position after it; outside every box, the text's length.
  int CharFromPoint(CDC* dc, int x, int y);

  // For the owner's drawing and for tests.
  const std::vector<UTextLayerBox>& Boxes() const { return boxes_; }
  const std::vector<UTextLayerStyle>& Marks() const { return marks_; }
  const std::vector<ULinkLayer>& Links() const { return links_; }
  int SelectionAnchor() const { return anchor_; }
  int SelectionEnd() const { return end_; }

  // Chooses the second keyword colour; the list sets it before every drawing.
  BOOL m_bUseSecondKeywordColour = FALSE;

  static constexpr COLORREF kSelectionColour = RGB(173, 214, 255);
  static constexpr COLORREF kSecondKeywordColour = RGB(255, 150, 50);
  static constexpr COLORREF kLinkColour = RGB(0, 0, 255);

 private:
  struct LineSize {
    CSize size;
    bool picture = false;
  };
  void BuildMarks();
  void DetectLinksInWords();
  void DetectLink(const CString& word, int start);
  void MarkKeywords();
  void AddMark(int position, short selection, short link, short keyword);
  void StripSelectionMarks();
  LineSize MeasureLine(CDC* dc, const CString& line) const;
  void LayoutLine(CDC* dc, const CString& line, int x, int top, int bottom, int start, int gap, UINT flags);
  void DrawRuns(CDC* dc, const CString& run, int* x, int top, int bottom, int start, UINT flags);
  void DrawSegment(CDC* dc, const CString& segment, int* x, int top, int bottom, UINT flags);
  void DrawEmoticon(CDC* dc, const CString& name, int x, int top, bool overlay);
  void ApplyStyle(CDC* dc);
  void TakeChanges(const UTextLayerStyle& mark);
  bool InSelectionRange(int position) const;

  CString rawText_;
  CString text_;
  CRect rect_;
  CPoint mouseDown_{-1, -1};
  CPoint mouseNow_{-1, -1};
  CUFont* font_ = nullptr;
  bool underlineNow_ = false;
  int anchor_ = -1;
  int end_ = -1;
  BOOL compact_ = FALSE;
  CString keyword_;
  std::vector<UTextLayerBox> boxes_;
  std::vector<UTextLayerStyle> marks_;
  std::vector<ULinkLayer> links_;
  int emoticonSize_ = 30;
  COLORREF textColour_ = RGB(0, 0, 0);
  COLORREF bkColour_;
  COLORREF keywordColour_;
  BOOL detectLinks_ = FALSE;
  BOOL highlightKeyword_ = FALSE;
  bool inLink_ = false;
  bool inSelection_ = false;
  bool inKeyword_ = false;
  CPen* linkPen_ = nullptr;
};

namespace qv {
// The empty-line rule of cell texts: every pair of line feeds becomes line feed,
// space, line feed until none is left, so no inner line is empty.
CString ApplyEmptyLineRule(const CString& text);
// Whether a word (line feeds ignored) reads as a web address.
bool LooksLikeLink(const CString& word);
// The link with the signed-in user's values in its placeholders: <ENC_ID> and
// <ENC_NAME> enciphered and URL-encoded, <USER_ID> and <USER_NAME> as they are;
// "http://" in front when it does not start with "http", no line feeds.
CString PrepareLinkForOpening(const CString& linkText);
// Where opened links go: by default the desktop's handler, http and https only.
// Tests install a recorder; an empty function restores the default.
using LinkOpener = std::function<void(const CString& url)>;
void SetLinkOpener(LinkOpener opener);
void OpenLinkInBrowser(const CString& url);
}  // namespace qv
