#pragma once
// CTribuneWindow: a broadcast channel's own window. It shows the channel's lines, the
// team lines ("T" + channel id) and the broadcast lines ("A" + channel id) together,
// oldest first, in a read-only chat-text edit, and appends the lines the main window
// hands it. It is an open frame of WINDOW_KIND_TRIBUNE keyed by its channel id, and
// deletes itself when its window goes.
#include "chat/window/talk_edit.h"
#include "common/open_window_list.h"
#include "common/tribune_window_creator.h"
#include "platform/window/wnd.h"

class CTribuneWindow : public CWnd, public IOpenFrame {
 public:
  // Creates the window (not shown), registers it and loads its channel. From then on
  // the window owns the object; false when it could not be made (the object is then
  // still the caller's).
  bool Open(const TRIBUNE_WINDOW_OPEN& open);

  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TRIBUNE; }
  CStringArray GetWindowKeys() const override { return {channelId_}; }
  const CString& GetChannelId() const { return channelId_; }
  const CStringArray& GetTeamIds() const { return teamIds_; }
  CUTalkEdit& Edit() { return edit_; }

  // Empties the edit and shows every stored line of the channel's team ids again.
  void LoadChannel();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {
    if (selfOwned_) delete this;
  }

 private:
  bool IsOwnTeamId(const CString& teamId) const { return teamIds_.contains(teamId); }
  void AppendStoredLine(WPARAM record);
  void FitEdit();

  CString channelId_;
  CStringArray teamIds_;
  CUTalkEdit edit_;
  bool selfOwned_ = false;
};

// The creator the main window's UM_OPEN_TRIBUNE reaches: a new CTribuneWindow.
HWND CreateTribuneWindowFrame(const TRIBUNE_WINDOW_OPEN& open);
