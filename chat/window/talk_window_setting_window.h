#pragma once
// The room settings windows: the small skinned pop-up frame (kind 20, caption 34)
// beside its owner that hosts the room settings view of one room. The first
// generation's frame hosts CTalkWindowSettingView, the second's
// CTalkWindowSettingView2; the window factory picks one by its variant. The frame
// tells its owner UM_FRAME_CLOSED when it goes and passes a picker's choice on to
// its view. Escape closes it by Client.ini [CLIENT] USE_ESCAPE.
#include "chat/window/talk_window_setting_view.h"
#include "ui/skin/skin_frame_wnd.h"

inline constexpr int kTalkSettingWindowKind = 20;

class CTalkWindowSettingWindowInterface : public CUSkinFrameWnd {
 public:
  virtual BOOL OpenSettings(CWnd* owner, const CString& roomId, const CString& memberIds) = 0;
  virtual CTalkWindowSettingView& View() = 0;
};

template <typename ViewClass>
class CTalkWindowSettingFrame : public CTalkWindowSettingWindowInterface {
 public:
  BOOL OpenSettings(CWnd* owner, const CString& roomId, const CString& memberIds) override;
  CTalkWindowSettingView& View() override { return view_; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CString roomId_;
  CString memberIds_;
  HWND owner_ = 0;
  ViewClass view_;
};

using CTalkWindowSettingWindow = CTalkWindowSettingFrame<CTalkWindowSettingView>;
using CTalkWindowSettingWindow2 = CTalkWindowSettingFrame<CTalkWindowSettingView2>;

// Installs the factory's creator of the room settings window.
void InstallTalkSettingWindowCreator();
