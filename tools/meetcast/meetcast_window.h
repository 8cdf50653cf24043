#pragma once
// The stand-in's one window, "Meetcast – <room name>", of class "Meetcast": the room
// it was started for and a "초대" button that asks the client to invite users to it
// (copy data 2048 to the client's main window, found by its class). Other programs
// may close it with WM_CLOSE.
#include <QStringList>

#include "common/meetcast_program.h"
#include "platform/window/wnd.h"

inline constexpr char kMeetcastWindowClass[] = "Meetcast";

class CMeetcastWindow : public CWnd {
 public:
  explicit CMeetcastWindow(const meetcast::RoomArgument& room);
  bool Open();
  // Sends the invitation request; false when no client window answered.
  bool AskClientToInvite(const CStringArray& invitees);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  meetcast::RoomArgument room_;
};

// The window's title: the room's name as a person sees it, without the code of a
// protected room (the argument keeps it; a title is on screen and in every window list).
CString MeetcastTitle(const meetcast::RoomArgument& room);

// The client's main window class: Client.ini [SETTING] CLASS_MAIN_WND of the client's
// program folder, the parent of the stand-in's own.
CString ClientWindowClass();
