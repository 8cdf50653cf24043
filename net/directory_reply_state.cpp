/*
 * Holds the one shared state of the directory replies and sets up their handlers. The switches,
 * services and target text are guarded by lock_ and handed out as copies, while the peer request
 * maps have a lock of their own. RegisterDirectoryReplyHandlers empties this state and the related
 * tables before it registers any handler.
 */
#include "net/directory_reply_state.h"

#include "common/call_reservations.h"
#include "common/position_table.h"
#include "common/queued_windows.h"
#include "net/asking_windows.h"
#include "net/away_replies.h"
#include "net/call_events.h"
#include "net/current_call.h"
#include "net/organization_replies.h"
#include "net/peer_requests.h"
#include "net/presence_replies.h"
#include "net/processor.h"
#include "net/search_replies.h"

DirectoryReplyState& DirectoryReplyState::Instance() {
  static DirectoryReplyState state;
  return state;
}

void DirectoryReplyState::Reset() {
  subOrganizationEnds = agencyReplies = commonReplies = 0;
  lastPhoneLine.clear();
  barrierAnswer.store(-1);
  {
    // This lock is released before lock_ is taken, so Reset never holds both.
    std::lock_guard<std::mutex> hold(peerLock);
    remoteRequestWindows.clear();
    videoRequestWindows.clear();
    pendingRemoteInChat.clear();
  }
  teamLineCount = 0;
  std::lock_guard<std::mutex> hold(lock_);
  switches_ = DirectoryReplySwitches();
  services_ = DirectoryReplyServices();
  targetText_.clear();
}

DirectoryReplySwitches DirectoryReplyState::Switches() const {
  std::lock_guard<std::mutex> hold(lock_);
  return switches_;
}

void DirectoryReplyState::SetSwitches(const DirectoryReplySwitches& switches) {
  std::lock_guard<std::mutex> hold(lock_);
  switches_ = switches;
}

DirectoryReplyServices DirectoryReplyState::Services() const {
  std::lock_guard<std::mutex> hold(lock_);
  // A copy lets the caller run a service with lock_ released; the mutex is not recursive, so a
  // service calling back in here would otherwise deadlock.
  return services_;
}

void DirectoryReplyState::SetServices(DirectoryReplyServices services) {
  std::lock_guard<std::mutex> hold(lock_);
  services_ = std::move(services);
}

void DirectoryReplyState::SetTargetText(const CString& text) {
  std::lock_guard<std::mutex> hold(lock_);
  targetText_ = text;
}

CString DirectoryReplyState::TakeTargetText() {
  std::lock_guard<std::mutex> hold(lock_);
  CString text;
  // Swapping empties the stored text in the same locked step, so each text is taken once.
  text.swap(targetText_);
  return text;
}

void RegisterDirectoryReplyHandlers(CProcessor& p) {
  // Switches and services return to their defaults here, so they have to be set after
  // registration.
  DirectoryReplyState::Instance().Reset();
  ForgetAskingWindows();
  ClearQueuedWindows();
  ClearPositionTable();
  ClearCallReservations();
  ResetCurrentCall();
  RegisterOrganizationReplies(p);
  RegisterPresenceReplies(p);
  RegisterSearchReplies(p);
  RegisterCallEventHandlers(p);
  RegisterPeerRequestHandlers(p);
  RegisterAwayReplyHandlers(p);
}
