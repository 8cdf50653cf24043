#pragma once
// CCreateVideoWindow: the create-room window of the video rooms, a 400 x 700 skinned
// frame (kind 57, not resizable) centred on its parent, holding CCreateVideoView. One
// exists at a time: the video tab's "회의실 생성" raises an open one as it is, the
// organisation tree and the search results fill it again with their users and kind.
#include "conference/video/create_video_view.h"
#include "ui/skin/skin_frame_wnd.h"

class CCreateVideoWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 700;
  static constexpr int kCaption = 34;

  CCreateVideoWindow(const CString& snapshotHost, int snapshotPort);
  virtual BOOL OpenCreateRoom(CWnd* parent, const CStringArray& ids, int kindIndex);
  void ResetRoom(const CStringArray& ids, int kindIndex);
  CCreateVideoView& View() { return view_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CCreateVideoView view_;
  CString snapshotHost_;
  int snapshotPort_ = 0;
  int kindIndex_ = 2;
  CStringArray ids_;
};

// The open create-room window, or null.
CCreateVideoWindow* FindCreateVideoWindow();
// The video tab's opener: an open window is only restored and raised; else a new one
// of kind index 2 with the signed-in user alone.
CCreateVideoWindow* OpenCreateVideoRoomFromTab(CWnd* parent);
// The trees' and search results' opener: the users and the kind index (0-4); an open
// window is filled again with them.
CCreateVideoWindow* OpenCreateVideoRoomWithUsers(HWND parent, const CStringArray& ids, int kindIndex);
