#pragma once
// CSubTeamView: the main view's team tab in its least form. It shows the team lines
// the main window hands it (every team but the broadcast channels that have their own
// window) in a read-only chat-text edit, and is the registered team tab while it
// exists. Sending from the tab is not part of it: a picked emoticon is logged.
#include "chat/window/talk_edit.h"
#include "ui/skin/navi_tab.h"

class CSubTeamView : public CNaviTabView {
 public:
  CUTalkEdit& Edit() { return edit_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void AppendHandedLine(WPARAM record);

  CUTalkEdit edit_;
};

// The team tab page, created hidden under parent; null when creation failed.
CNaviTabView* CreateTeamTalkPage(CWnd* parent);
