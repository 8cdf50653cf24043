#pragma once
// CMessageBoxWindow: the notes box's top-level frame (window kind 50, "쪽지관리함"),
// resizable, holding its CMessageBoxView at (1, 1). There is one: the opener reuses
// an open one and only has it show the asked folder. Pop-ups that know only the
// top-level window reach the reading pane through the frame, which passes their
// messages on.
#include "common/secondary_windows.h"
#include "notes/box/message_box_view.h"
#include "ui/skin/skin_frame_wnd.h"

class CMessageBoxWindow : public CUSkinFrameWnd, public INoteBoxWindow {
 public:
  CMessageBoxWindow() = default;

  virtual BOOL CreateDefaultFrame(const RECT& rect);
  // A non-empty key: the folder of that id is chosen, and the tree marks "구 쪽지".
  void SelectFolderByKey(const CString& key);
  void ShowKey(const CString& key) override { SelectFolderByKey(key); }
  void OnServerConnected() override {}
  void OnServerDisconnected() override {}

  CMessageBoxView& View() { return view_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnPostToPane(WPARAM wParam, LPARAM lParam);
  LRESULT OnHandToPane(WPARAM wParam, LPARAM lParam);

 private:
  CMessageBoxView view_;
};

// The window factory's creator of the notes box (args: the start folder key).
void InstallNoteBoxWindowCreator();
