#pragma once
// CUSkinDialog: the base of the client's small modal dialogs. It runs on one shared
// template whose own frame and buttons are thrown away: borderless, centred on its
// parent at the caller's size, with its own one-pixel border, title, background and
// three skinned buttons (close, OK, Cancel), in the normal look or the site's
// pop-up look. A derived dialog adds its controls and draws in the content area
// through DrawDialogContent; it can be dragged by any free point.
#include "platform/draw/graphics.h"
#include "platform/window/modal.h"
#include "ui/skin/skin_button.h"

class CBrush;
class CUFont;

constexpr UINT UM_SET_INITIAL_FOCUS = WM_USER + 97;
constexpr UINT IDD_SKIN_DIALOG = 316;
constexpr UINT ID_DIALOG_CLOSE = 1000;
constexpr UINT ID_DIALOG_OK = 1001;
constexpr UINT ID_DIALOG_CANCEL = 1002;

class CUSkinDialog : public CDialog {
 public:
  CUSkinDialog(int width, int height, CWnd* parent, COLORREF backColour, const CString& title, BOOL separatorLines);

  virtual void DrawDialogContent(CDC*, Gdiplus::Graphics*, const CRect*) {}
  virtual void SetInitialFocus() {}
  BOOL OnInitDialog() override;

  CUSkinButton& OkButton() { return okButton_; }
  CUSkinButton& CancelButton() { return cancelButton_; }
  CUSkinButton& CloseButton() { return closeButton_; }
  int GetTitleHeight() const { return titleHeight_; }
  BOOL IsDragging() const { return dragging_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnCloseButton() { PostMessage(WM_CLOSE, 0, 0); }
  void OnOkButton() { OnOK(); }
  void OnCancelButton() { OnCancel(); }
  LRESULT OnSetInitialFocus(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void CreateButtons(bool popup);
  void PaintTitle(CDC* dc, Gdiplus::Graphics& graphics, const CRect& inner, bool popup);

  CBrush* backBrush_ = nullptr;
  CBrush* titleBrush_ = nullptr;
  COLORREF backColour_;
  int width_;
  int height_;
  CString title_;
  CUFont* titleFont_ = nullptr;
  BOOL separatorLines_;
  int titleHeight_ = 0;
  CString okText_;
  CString cancelText_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton closeButton_;
  CWnd* parent_ = nullptr;
  BOOL dragging_ = FALSE;
  CPoint dragStart_;
  CPoint windowStart_;
};
