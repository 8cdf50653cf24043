#pragma once
// CUToolTip: the client's own tooltip, a small pop-up that shows a text near the
// pointer half a second after an owner asks for it (the owner calls ShowTip while
// the pointer rests on an item and HideTip when it leaves; asking again for the same
// text and place does not restart the delay). It wraps long texts itself and has
// three looks: plain (a bordered white box), spaced (lines with a gap and a margin,
// each line may be coloured with "!COLOR:r,g,b!") and titled (a grey band reading
// "미확인" above the lines). A click on the tip is posted to the owner.
#include <vector>

#include "platform/window/wnd.h"

class CBrush;
class CUFont;

constexpr UINT UM_TOOLTIP_CLICKED = WM_USER + 361;  // wParam x, lParam y in the owner's client area

class CUToolTip : public CWnd {
 public:
  static constexpr UINT_PTR kDelayTimer = 1000;
  static constexpr UINT kDelayMs = 500;
  static constexpr int kDefaultWrapWidth = 320;

  BOOL Create(CWnd* owner);
  // 0 for an empty text; otherwise the timer's result (also when nothing changed).
  UINT_PTR ShowTip(const CString& text, int x, int y, int maxWidth, int maxHeight, BOOL titled, int lineGap,
                   int margin);
  void HideTip();

  BOOL IsShown() const { return shown_; }
  BOOL IsWaiting() const { return !pendingText_.isEmpty() && !shown_; }
  const CStringArray& Lines() const { return lines_; }
  const CString& DisplayText() const { return displayText_; }
  CSize TipSize() const { return CSize(width_, height_); }
  BOOL IsPointerOver() const { return pointerOver_; }
  // What the last ShowTip asked for (empty once hidden) and where (screen pixels).
  const CString& PendingText() const { return pendingText_; }
  CPoint PendingPoint() const { return CPoint(pendingX_, pendingY_); }

  // The colour a line asks for and the text to draw: a "!COLOR:r,g,b!" tag gives
  // RGB(r, g, b) and the text after it; a tag without three values keeps `previous`
  // and still drops the tag; a tag without its closing "!" is no tag.
  static COLORREF LineColour(const CString& line, COLORREF previous, CString* drawn);

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnTimer(UINT_PTR id);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonUp(UINT flags, CPoint point);
  void OnSetFocus(CWnd*) {}
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPending();
  void RebuildLines();
  void CapHeight(int lineStep);
  CRect PlaceNearPointer() const;
  void PaintSpaced(CDC* dc, const CRect& client);
  void PaintTitled(CDC* dc, const CRect& client);
  void PaintPlain(CDC* dc, const CRect& client);
  bool IsSpaced() const { return lineGap_ >= 1; }
  int FirstLineHeight() const { return lineHeights_.empty() ? 0 : lineHeights_.front(); }

  CUFont* normalFont_ = nullptr;
  CUFont* boldFont_ = nullptr;
  CStringArray lines_;
  std::vector<int> lineHeights_;
  CString displayText_;
  CString currentText_;
  CBrush* whiteBrush_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  BOOL shown_ = FALSE;
  CWnd* owner_ = nullptr;
  BOOL titled_ = FALSE;
  int lineGap_ = -1;
  int margin_ = -1;
  CString pendingText_;
  int pendingX_ = 0;
  int pendingY_ = 0;
  int pendingMaxWidth_ = 0;
  int pendingMaxHeight_ = 0;
  int pendingTitled_ = -1;
  int pendingLineGap_ = -1;
  int pendingMargin_ = -1;
  BOOL pointerOver_ = FALSE;
};
