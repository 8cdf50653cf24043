#pragma once
// CReserveConfRegistWindow: the reservation form's frame (916 x 607) around one
// CReserveConfRegistView. The reservation window makes it on the first booking asked and
// shows it again for every later one; closing it only hides it, until the
// reservation window's end asks for the real close (the frame then deletes itself).
// User-interface thread only.
#include "reservation/reserve_conf_regist_view.h"
#include "ui/skin/skin_frame_wnd.h"

class CReserveConfRegistWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 916;
  static constexpr int kHeight = 607;

  CReserveConfRegistView& View() { return view_; }
  void SetDestroyOnClose() { destroyOnClose_ = true; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();

 private:
  CReserveConfRegistView view_;
  bool destroyOnClose_ = false;
};

// Where the form goes over the reservation window (its rectangle on screen):
// centred across it, one pixel above its top.
CRect ReserveFormRect(const CRect& owner);
