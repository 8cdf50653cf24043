#pragma once
// What the chat window frame asks of the chat view that fills it, as one small
// interface: the frame creates the view through the installed maker, forwards the
// chat messages to its window and calls these operations. The chat view's adapter is
// installed at start-up; without one the frame opens with an empty client area and
// the debug log says so. User-interface thread.
#include <functional>
#include <memory>

#include "platform/window/wnd.h"

class CUTalkView;

// The chat view's creation values, as the frame received them.
struct TALK_PANE_ROOM {
  CString roomId;
  CString memberIds;
  CString memberNames;
  CString roomName;
  int first = 1;
  int second = 1;
  int isConference = 0;
  int viewOption1 = 0;
  int viewOption2 = 0;  // the room-kind bits
  int viewOption3 = 0;
};

class ITalkViewPane {
 public:
  virtual ~ITalkViewPane() = default;
  // Creates the view's window as a child of the frame (back colour 0xD8BE95).
  virtual BOOL CreatePane(const RECT& rect, CWnd* frame, COLORREF backColour, const TALK_PANE_ROOM& room) = 0;
  virtual CWnd* Window() = 0;
  virtual void EnterReadOnlyMode() = 0;
  // The frame's SetInputVisible: the input panel and the header buttons.
  virtual void SetToolsVisible(bool visible) = 0;
  virtual void EnableInput() = 0;
  virtual void DisableInput() = 0;
  virtual void MarkRoomRead() = 0;
  // WM_USER+341: the font another chat frame hands on (wParam as it came; not freed).
  virtual void ApplyFont(WPARAM font) = 0;
  // WM_USER+768: the text the frame took from its heap copy.
  virtual void TakeText(const CString& text) = 0;
  // The frame was maximised to its monitor (true) or restored.
  virtual void SetMaximizedState(bool maximized) = 0;
  // The SITE11 title bar: the active flag, and the first activation.
  virtual void SetActive(bool active) = 0;
  virtual void RunFirstActivation() = 0;
  // The transcript, or null before it exists.
  virtual CUTalkView* Transcript() = 0;
  // A conference room's member limit, which invitations keep to (0: none).
  virtual void SetMemberLimit(int) {}
  // The transcript's animation worker is stopped and waited for.
  virtual void StopAnimationWorker() = 0;
};

using TalkViewPaneMaker = std::function<std::unique_ptr<ITalkViewPane>()>;
void InstallTalkViewPaneMaker(TalkViewPaneMaker maker);
// A new pane from the installed maker, or null (logged) without one.
std::unique_ptr<ITalkViewPane> MakeTalkViewPane();
