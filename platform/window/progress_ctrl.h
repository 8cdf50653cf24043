#pragma once
// CProgressCtrl: the progress bar, over QProgressBar. Dialog templates name it by
// the class "msctls_progress32". The range starts as 0..100 with the position 0.
#include "platform/window/wnd.h"

class QProgressBar;

class CProgressCtrl : public CWnd {
 public:
  ~CProgressCtrl() override { DestroyWindow(); }
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  // Moves the bar (clamped to the range); returns the previous position.
  int SetPos(int position);
  int GetPos() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;

 private:
  QProgressBar* Bar() const;
};
