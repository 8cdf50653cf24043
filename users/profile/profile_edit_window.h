#pragma once
// The profile editor's frames (window kind 6), one per generation, each holding its
// view over the whole frame 1 pixel inside the border. The first generation is 340 x
// 535 (150 less high without the chat function, 130 less with the photo hidden, 80
// wider above a font scale of 1) and always belongs to the main window; the second is
// 360 x 410 with the parent it is given. Escape closes them by Client.ini [CLIENT]
// USE_ESCAPE.
#include "ui/skin/skin_frame_wnd.h"
#include "users/profile/profile_edit_view.h"
#include "users/profile/profile_edit_view2.h"

class CProfileEditWindowInterface : public CUSkinFrameWnd {
 public:
  // Creates the frame at the rectangle's origin (the size is the frame's own).
  virtual BOOL Open(const CRect& rect, CWnd* parent) = 0;
  virtual CProfileEditViewBase& View() = 0;
};

template <typename ViewClass>
class CProfileEditFrame : public CProfileEditWindowInterface {
 public:
  BOOL Open(const CRect& rect, CWnd* parent) override;
  ViewClass& View() override { return view_; }
  BOOL PreTranslateMessage(MSG* msg) override;
  // The frame's size for the view's settings.
  static CSize FrameSize();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  ViewClass view_;
};

using CProfileEditWindow = CProfileEditFrame<CProfileEditView>;
using CProfileEditWindow2 = CProfileEditFrame<CProfileEditView2>;

// Installs the factory's creator of the profile editor (variant 2 the second
// generation); its args carry the parent window's handle.
void InstallProfileEditWindowCreator();
