#pragma once
// CStatic: a text label (plain text: markup in a text is shown, never interpreted).
// With SS_NOTIFY a click sends STN_CLICKED and a double click STN_DBLCLK to the
// parent. Labels that draw themselves handle WM_PAINT.
#include "platform/window/wnd.h"

class QLabel;

class CStatic : public CWnd {
 public:
  ~CStatic() override { DestroyWindow(); }
  virtual BOOL Create(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool SetControlText(const CString& text) override;
  bool GetControlText(CString* text) const override;

 private:
  QLabel* Label() const;
};
