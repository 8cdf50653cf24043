#pragma once
// What the organisation, presence, search, call, peer and away replies keep between
// lines, the site switches they read, and the services of other parts of the client
// they use. Everything here is reset by the processor's ResetToStart, so a test
// never sees what another left.
//
// The handlers run on the receive thread; values that other threads read (the
// information-barrier answer, the current call, the tree's target text) are guarded.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>

#include "platform/win_types.h"

// The edition switches of these replies (the site customisation sets them at
// start-up; the defaults are those of an edition that sets none).
struct DirectoryReplySwitches {
  bool callToast = true;          // call toasts at all
  bool ringingToast = true;       // the outgoing-call toast
  bool connectedToast = true;     // a new connected-call toast
  bool missedCallToast = true;
  bool callLog = true;            // the call log file
  bool detailedPeerRequests = false;  // name and position, routed to the room's chat window
  bool callReservation = false;   // the site feature bit 0x20
  CString nameDisplayFormat = "[NAME] [POSITION]";
};

// Services other subsystems install at start-up; a missing one does the default
// named beside it.
struct DirectoryReplyServices {
  // Opens the user detail window of the user (nothing).
  std::function<void(const CString& userId)> showUserDetailWindow;
  // Whether a video-chat window is open (none is).
  std::function<bool()> isVideoChatWindowOpen;
};

class DirectoryReplyState {
 public:
  static DirectoryReplyState& Instance();
  void Reset();

  DirectoryReplySwitches Switches() const;
  void SetSwitches(const DirectoryReplySwitches& switches);
  DirectoryReplyServices Services() const;
  void SetServices(DirectoryReplyServices services);

  // ---- organisation loads (receive thread) ----
  int subOrganizationEnds = 0;
  int agencyReplies = 0;
  int commonReplies = 0;
  // What the tree wants shown when the load completes (set by the trees).
  void SetTargetText(const CString& text);
  CString TakeTargetText();

  // ---- presence (receive thread) ----
  CString lastPhoneLine;
  // -1 until an answer arrives (and again once the asking code has read it), 0
  // refused, 2 allowed.
  std::atomic<int> barrierAnswer{-1};

  // ---- peer requests: sender id -> open question window (under peerLock) ----
  std::mutex peerLock;
  std::map<CString, HWND> remoteRequestWindows;
  std::map<CString, HWND> videoRequestWindows;
  // Chat windows asked about a sender's remote request: sender id -> "Y".
  std::map<CString, CString> pendingRemoteInChat;

  // ---- team lines flagged "T" since the last end of a team list ----
  int teamLineCount = 0;

 private:
  DirectoryReplyState() = default;
  mutable std::mutex lock_;
  DirectoryReplySwitches switches_;
  DirectoryReplyServices services_;
  CString targetText_;
};

// The handlers of this family, registered in the processor's table.
class CProcessor;
void RegisterDirectoryReplyHandlers(CProcessor& processor);
