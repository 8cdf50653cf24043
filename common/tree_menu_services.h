#pragma once
// The windows and requests the trees' menu commands reach above the tree: the
// nickname question, the room-deletion question, the own-profile editor, a room's
// settings window, the conference-creation window and the link opener. Start-up
// installs them; with nothing installed a request does nothing and answers "no
// window".
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

struct CustomNickQuestion {
  HWND parent = 0;
  CString title;
  CString initialText;
  CString hint;
  CString okCaption;
  bool masked = false;  // a password: the field shows a mask and takes up to 16 characters
};

struct TreeMenuServices {
  // True with the entered text after OK.
  std::function<bool(const CustomNickQuestion& question, CString& text)> askCustomNickname;
  // Asks whether to leave the room and leaves it on yes.
  std::function<void(const CString& roomId, const CString& memberIds, const CString& memberNames, HWND parent)>
      deleteRoomConfirm;
  std::function<HWND(const RECT& rect)> showProfileEditor;
  std::function<HWND(const CString& roomId, const CString& memberIds)> createTalkSettings;
  // The conference-creation window for these users and layout (an open one takes them).
  std::function<HWND(HWND tree, const CStringArray& ids, int layout)> createConference;
  std::function<void(const CString& address, HWND owner)> openLink;
};

void InstallTreeMenuServices(const TreeMenuServices& services);
const TreeMenuServices& GetTreeMenuServices();

bool AskCustomNickname(const CustomNickQuestion& question, CString& text);
void DeleteRoomConfirm(const CString& roomId, const CString& memberIds, const CString& memberNames, HWND parent);
HWND ShowProfileEditWindow(const RECT& rect);
HWND CreateTalkWindowSettingWindow(const CString& roomId, const CString& memberIds);
HWND CreateConferenceWindow(HWND tree, const CStringArray& ids, int layout);
void OpenTreeLink(const CString& address, HWND owner);
