#pragma once
// CRoomFormView: the view of a create-room dialog, as the conference dialogs of every
// generation and the video tab's create-room window share it. It makes its controls
// when created (after the generation's title bar is set), lays them out at each size,
// hands the focus to its first box and closes by its frame. Each dialog keeps its
// boxes, painting, checks and commands.
#include "ui/skin/skin_view.h"

class CRoomFormView : public CUSkinView {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The title bar's settings, before the view is created; none by default.
  virtual void PrepareTitleBar() {}
  virtual int CreateControls() = 0;
  virtual void Layout(int cx, int cy) = 0;
  // The box that takes the focus with the view.
  virtual CWnd& FirstBox() = 0;
  void CloseFrame();
};
