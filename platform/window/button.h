#pragma once
// CButton: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON), check boxes and radio
// buttons (BS_CHECKBOX and BS_RADIOBUTTON leave the state to the owner, the AUTO
// forms toggle themselves) and owner-drawn buttons (BS_OWNERDRAW: every paint
// sends WM_DRAWITEM to the parent, and unless the parent handles it the button's own
// DrawItem paints). A click sends BN_CLICKED to the parent.
#include "platform/window/wnd.h"

class QAbstractButton;

class CButton : public CWnd {
 public:
  // The window goes while this is still a button: Qt may signal during the widget's end.
  ~CButton() override { DestroyWindow(); }
  virtual BOOL Create(const CString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL highlight);
  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // Owner-drawn buttons paint here; the base draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;
  bool PaintsItself() const override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool SetControlText(const CString& text) override;
  bool GetControlText(CString* text) const override;

 private:
  QAbstractButton* Button() const;
  void PaintOwnerDrawn();
};
