#pragma once
// The windows the note and alarm stores tell about changed rows, and how they tell
// them: owned texts in posted and sent messages, toasts through the main window.
#include <functional>
#include <vector>

#include "platform/win_types.h"

struct NoteTargets {
  HWND noteTab = 0;
  HWND notesBox = 0;   // 0 while the notes box is closed
  HWND alarmTab = 0;
  HWND mainWindow = 0;
  bool separateAlarmTab = false;  // the main view shows the alarms in a tab of their own
  // The alarm tab when the main view has one, else the note tab.
  HWND AlarmTarget() const { return separateAlarmTab ? alarmTab : noteTab; }
};

// The handles as the windows recorded them (window_handles.h, CMessengerMgr).
NoteTargets CurrentNoteTargets();

// Posts with lParam an owned copy of the text (qv::TakePosted<CString>(lParam); 0 for
// no text).
void PostWithNoteId(HWND hwnd, UINT message, WPARAM wParam, const CString* text);
// Sends the same. Nothing for 0. From another thread than the window's it posts
// instead (PostWithNoteId).
void SendWithNoteId(HWND hwnd, UINT message, WPARAM wParam, const CString* text);
// UM_FOLDER_COUNTS_CHANGED: wParam an owned copy of the folder id.
void PostFolderUnreadCount(HWND hwnd, const CString& folderId, LPARAM count);
void SendFolderUnreadCount(HWND hwnd, const CString& folderId, LPARAM count);

// A toast the stores raise (kind 1 note, 19 sign-in summary). Open toasts are in
// the open-toast list; a new one is asked of the main window (PostToastNotification:
// message text, key, peer id, peer name), until the toast windows show it themselves.
struct NoteToast {
  int kind = 0;
  CString text;
  CString key;
  CString peerId;
  CString peerName;
};
void RaiseNoteToast(const NoteToast& toast);

// The open-toast list: each toast joins when created and leaves when destroyed. Any
// thread may look; refill asks the toast (on its own thread) to show new texts,
// cancel to show that the peer withdrew the request (its cancel link goes).
struct OpenNotice {
  HWND hwnd = 0;
  int kind = 0;
  CString key;
  CString peerId;
  std::function<void(const NoteToast& refill)> refill;
  std::function<void(const CString& text)> cancel;
};
void JoinOpenNoticeList(const OpenNotice& notice);
void LeaveOpenNoticeList(HWND hwnd);
// Refills the first open toast of the kind from that peer; false when none is open.
bool RefillOpenNotice(int kind, const CString& peerId, const NoteToast& refill);
// Refills the newest open toast of the kind with that key; false when none is open.
bool RefillNewestOpenNotice(int kind, const CString& key, const NoteToast& refill);
// The first open toast of the kind with that key, or 0.
HWND FindOpenNotice(int kind, const CString& key);
// Every open toast of the kind, in the order they opened.
std::vector<HWND> OpenNoticesOfKind(int kind);
// The open toasts that still exist, oldest first (copies).
std::vector<OpenNotice> OpenNoticeSnapshot();
// A toast turned into another kind (a ringing call that connected) for another peer.
void ChangeOpenNotice(HWND hwnd, int kind, const CString& peerId);
