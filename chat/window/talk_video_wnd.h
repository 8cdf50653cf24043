#pragma once
// CUTalkVideoWnd: the one-to-one video panel glued to the chat window's right edge. Two
// video areas show the no-camera picture until the outside video-chat library draws
// into them; a second after the panel has shown itself the library's service starts
// (only with the user's VIDEOCHAT_IP and VIDEOCHAT_PORT set) and it stops when the
// panel goes. While any panel exists the process-wide video-chat flag is 1. A small
// box at (200, 8)-(216, 24) closes the panel; Alt+F4 does not.
#include <memory>

#include "platform/window/wnd.h"
#include "ui/skin/skin_label.h"

namespace Gdiplus {
class Image;
}

inline constexpr UINT kVideoFirstAreaId = 1001;
inline constexpr UINT kVideoSecondAreaId = 1002;
inline constexpr UINT kVideoStartTimer = 1000;
inline constexpr int kVideoPanelMovedWidth = 226;
inline constexpr int kVideoAreaHeight = 160;
inline constexpr int kVideoAreaGap = 170;  // from the first area's top to the second's

class CUTalkVideoWnd : public CWnd {
 public:
  CUTalkVideoWnd();
  ~CUTalkVideoWnd() override;

  // Creates the hidden panel owned by the frame, at the frame's right edge and top, as
  // wide as the top picture and as high as the frame.
  virtual BOOL CreatePanel(CWnd* frame, const CString& peerId);
  virtual BOOL Show(int command) { return ShowWindow(command); }

  const CString& PeerId() const { return peerId_; }
  CStaticTrans& FirstArea() { return firstArea_; }
  CStaticTrans& SecondArea() { return secondArea_; }
  bool ServiceStarted() const { return started_; }

  // The close box in client coordinates.
  static CRect CloseBoxRect() { return CRect(200, 8, 216, 24); }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnSetFocus(CWnd* previous);
  LRESULT OnOwnerMoved(WPARAM, LPARAM);
  LRESULT OnSetOpacity(WPARAM percent, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int TopImageHeight() const;
  void StartServiceOnce();
  void PaintPanel(CDC* dc, const CRect& client);
  CRect AreaRect(CWnd& area) const;

  std::unique_ptr<Gdiplus::Image> topImage_;
  std::unique_ptr<Gdiplus::Image> middleImage_;
  std::unique_ptr<Gdiplus::Image> bottomImage_;
  std::unique_ptr<Gdiplus::Image> noCameraImage_;
  CString peerId_;
  CWnd* frame_ = nullptr;
  CStaticTrans firstArea_;
  CStaticTrans secondArea_;
  int firstFocus_ = 1;
  int pressed_ = 0;
  bool started_ = false;
};
