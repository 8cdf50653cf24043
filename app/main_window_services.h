#pragma once
// The main window's services while a user works: the server clock and the other
// timers that are not about the connection, the tray's presence menu, the requests
// other programs send by WM_COPYDATA (sign-on and launch requests among them), the
// peers' requests and their answers, a received buddy list, calls and the chats the
// information barrier permits, and the update check's answer. The main window owns
// one and hands it its messages; everything runs on the user-interface thread.
#include <cstdint>

#include <functional>

#include "platform/win_types.h"
#include "platform/window/messages.h"

class CMainWindow;

// What the reserved-note check of the minute runs (the notes install it).
void SetReservedNoteCheck(std::function<void()> check);

// Timers of the main window served here.
inline constexpr UINT_PTR kServerClockTimer = 1003;
inline constexpr UINT_PTR kPhotoQueueTimer = 1004;
inline constexpr UINT_PTR kReservedNoteTimer = 2004;
inline constexpr UINT_PTR kStickyForegroundTimer = 2005;
inline constexpr UINT_PTR kPendingUsersTimer = 2222;

// What the pending multi-user request waits to open.
inline constexpr int WAIT_KIND_NONE = 0;
inline constexpr int WAIT_KIND_CHAT = 1;
inline constexpr int WAIT_KIND_NOTE = 2;

class CMainWindowServices {
 public:
  explicit CMainWindowServices(CMainWindow& window) : window_(window) {}

  // WM_COPYDATA: the reply of the request.
  LRESULT OnCopyData(HWND sender, COPYDATASTRUCT* data);
  // True when the timer was one of these services'.
  bool OnTimer(UINT_PTR id);
  // A message of the services (see IsServiceMessage); its reply.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  static bool IsServiceMessage(UINT message);

  void OnServerTime();
  void ShowStatusMenu();
  void ImportBuddyList(const CStringArray& fields);

  // The pending multi-user request (tests look at it).
  int WaitKind() const { return waitKind_; }
  int WaitTries() const { return waitTries_; }
  const CStringArray& WaitList() const { return waitList_; }
  const CStringArray& TargetList() const { return targetList_; }

 private:
  // ---- requests of other programs ----
  LRESULT OnUserRequest(const CString& text);
  LRESULT OnDepartmentRequest(const CString& text);
  LRESULT OnBuddyGroupRequest(const CString& text);
  LRESULT OnRoomRequest(const CString& text);
  LRESULT OnCloudRequest(const CString& text);
  LRESULT OnAddressBookRequest(HWND sender, const CString& listenerName);
  LRESULT OnMultiUserRequest(const CString& text, int waitKind);
  LRESULT OnLinkRequest(const CString& text, bool note);
  LRESULT OnShareNotice(const CString& text);
  LRESULT OnExplorerFile(const CString& text, HWND sender);
  LRESULT OnSelectionQuery(COPYDATASTRUCT* data);
  LRESULT OnVideoInvite(const CString& text, HWND sender);
  LRESULT OnLoginModuleRequest(UINT_PTR code, const COPYDATASTRUCT* data);
  void OpenPendingTargets(int kind);

  // ---- sign-on and launch requests ----
  // True when the hand-off may go on (the account switch of the request).
  bool SwitchAccountFor(const CString& requested, bool optionApplies);
  void OnLaunchPairRequest(const CString& text);
  void OnSignOnRequest(const CString& text);
  void OnLaunchCommand(const CString& payload);
  void OnSiteSignOn();
  void OnUserShortcut(const CString& id);
  void OnRelogin(const CStringArray& fields);

  // ---- peers ----
  LRESULT OnPeerRequest(const CString& text, CStringArray fields);
  void OnPeerAnswer(bool accepted, const CStringArray& fields);
  void OnPeerResult(const CString& text, const CString& word);
  void AcceptRemoteControl(const CStringArray& fields, bool support);
  void DeclineRemoteControl(const CStringArray& fields, bool support);
  void AskPeerForRemoteControl(const CStringArray& fields, int kind, const char* key, const char* fallback,
                               const char* word);
  void OpenBuddyEditorFor(const CString& id, const CString& name);

  // ---- calls and permitted users ----
  void OnMakeCall(const CString& number, const CString& userId);
  void OnPermittedTalkUsers(const CString& ids, const CString& names);

  // ---- timers ----
  void StepServerClock();
  void CheckReservedNotesAtSecondOne();
  void TakeForegroundFromStickyNotes();
  void ServePendingUsers();

  CMainWindow& window_;
  CStringArray targetList_;
  CStringArray waitList_;
  int waitKind_ = WAIT_KIND_NONE;
  int waitTries_ = 0;
  std::int64_t lastFileRequestMs_ = 0;
};
