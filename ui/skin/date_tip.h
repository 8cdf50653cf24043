#pragma once
// CDateTip: the small floating label (90 x 30) a chat transcript shows beside its
// scroll position while the user scrolls, with the date of the lines in view. It
// never keeps the focus, hands mouse movement on to its parent and hides itself
// one second after the last ShowTip. It is a black rectangle; an owner may make
// it a pill instead (key-coloured corners, cut away by the window's shape).
#include "platform/window/wnd.h"

class CBrush;
class CPen;
class CUFont;

class CDateTip : public CWnd {
 public:
  static constexpr int kRectangleShape = 1;
  static constexpr int kPillShape = 2;
  static constexpr int kWidth = 90;
  static constexpr int kHeight = 30;
  static constexpr UINT_PTR kHideTimer = 1000;
  static constexpr UINT kHideDelayMs = 1000;

  explicit CDateTip(int shape = kRectangleShape) : shape_(shape) {}
  ~CDateTip() override { DestroyWindow(); }

  BOOL Create(CWnd* parentView);
  void SetTipColor(COLORREF colour);
  // Shows the text 10 pixels right of the anchor (screen coordinates), centred on
  // its height; an empty text changes nothing. Each call restarts the hide timer.
  void ShowTip(const CString& text, const RECT& anchor);
  void HideTip();

  BOOL IsShown() const { return shown_; }
  const CString& Text() const { return text_; }
  int Shape() const { return shape_; }
  // How many times the tip painted itself (a changed text repaints, a move does not).
  int PaintCount() const { return paintCount_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnTimer(UINT_PTR id);
  void OnSetFocus(CWnd* previous);
  DECLARE_MESSAGE_MAP()

 private:
  void PaintPill(CDC* dc, const CRect& client);
  void ApplyPillShape();

  CWnd* parent_ = nullptr;
  CUFont* font_ = nullptr;
  CString text_;
  CBrush* fillBrush_ = nullptr;
  CPen* outlinePen_ = nullptr;
  CBrush* keyBrush_ = nullptr;
  BOOL shown_ = FALSE;
  COLORREF tipColour_ = RGB(0, 0, 0);
  int shape_ = kRectangleShape;
  COLORREF textColour_ = RGB(255, 255, 255);
  int paintCount_ = 0;
};
