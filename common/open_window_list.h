#pragma once
// The process-wide list of open frame windows, in creation order, through which
// openers find and raise a window before they create a second one for the same
// room, note, user or dialog; lock mode hides and shows them all.
//
// Any window can join: it implements IOpenFrame (the skinned frame does), calls
// RegisterFrameWindow once it has its handle and UnregisterFrameWindow when it is
// destroyed. The list copies the kind and keys when a frame registers and when it
// calls UpdateFrameKeys, so that the finders compare copies under the list's lock
// and any thread may ask for a handle (the local store closes and reloads chat
// windows from its worker threads). Frame pointers are for the user-interface thread.
#include <vector>

#include "common/window_kinds.h"
#include "platform/win_types.h"

class IOpenFrame {
 public:
  virtual ~IOpenFrame() = default;
  virtual HWND GetFrameHwnd() const = 0;
  virtual WORD GetWindowKind() const = 0;
  // The kind's identifying texts: the room id of a chat window, the note key of a
  // note window, the picker's two texts, the user id of a detail window, ...
  virtual CStringArray GetWindowKeys() const = 0;
};

void RegisterFrameWindow(IOpenFrame* frame);
// Re-reads the frame's keys (a frame whose room or note changed).
void UpdateFrameKeys(IOpenFrame* frame);
// Removes the first occurrence; nothing when absent.
void UnregisterFrameWindow(IOpenFrame* frame);
// The frames in creation order (a snapshot).
std::vector<IOpenFrame*> OpenFrameWindows();

// The first open frame of the kind whose keys match by the kind's rule, or null.
// (One detail window serves every user when the site values say so.)
IOpenFrame* FindOpenWindow(WORD kind, const CStringArray& keys);
// The same for any thread: the frame's handle, or 0.
HWND FindOpenWindowHandle(WORD kind, const CStringArray& keys);

IOpenFrame* FindTalkWindow(const CString& roomId);
HWND FindTalkWindowHandle(const CString& roomId);
// For any thread: the room's chat window and whether it is the active window (its
// second key is "1" while it is active).
HWND FindTalkWindowState(const CString& roomId, bool& active);
// The same for the room's conference chat window.
HWND FindConferenceTalkWindowState(const CString& roomId, bool& active);
IOpenFrame* FindNoteWindow(const CString& noteKey);
HWND FindNoteWindowHandle(const CString& noteKey);
IOpenFrame* FindSelectUserWindow(const CString& firstKey, const CString& secondKey);
IOpenFrame* FindUserDetailWindow(const CString& userId);
IOpenFrame* FindAlbumWindow(const CString& albumKey);
IOpenFrame* FindRoomDrawerWindow(const CString& roomId);
IOpenFrame* FindMessageResultWindow(const CString& noteId);
IOpenFrame* FindCreateConferenceWindow(const CString& key);
IOpenFrame* FindConferenceTalkWindow(const CString& roomId);
IOpenFrame* FindChatNoticeWindow(const CString& roomId);
IOpenFrame* FindProfileEditWindow();
IOpenFrame* FindFontSelectWindow();
IOpenFrame* FindForwardWindow();
IOpenFrame* FindMessageBoxWindow();
IOpenFrame* FindProgressDialog();
IOpenFrame* FindCallPhoneWindow();

// Hide (show command 0) or show (5) every frame but the main window, last first.
void HideAllFrameWindows();
void ShowAllFrameWindows();

// For any thread: whether an open frame has this handle.
bool IsOpenFrameHandle(HWND hwnd);
