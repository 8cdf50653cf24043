#pragma once
// The current call as the telephony events left it. The receive thread writes it,
// the phone features read it on the user-interface thread: every access takes its
// lock, and readers get a copy.
#include "platform/win_types.h"

struct CurrentCall {
  CString callId;
  CString lineValue1, lineValue2;  // the telephone system's own values, passed on unchanged
  CString callingDevice;
  CString calledDevice;
  CString callerName;
  CString callingId, callingName;
  CString calledId;
  CString callType;  // "2" marks an incoming call
  int state = 0;     // 0 idle, 1 ringing, 2 connected
  int outgoing = 0;  // 1 for an outgoing call
};

CurrentCall GetCurrentCall();
// Runs `change` on the values under the lock.
template <typename Change>
void ChangeCurrentCall(Change change);
void ResetCurrentCall();

// ---- implementation ----
#include <mutex>
std::mutex& CurrentCallLock();
CurrentCall& CurrentCallValuesLocked();
void PublishCurrentCallLocked();

template <typename Change>
void ChangeCurrentCall(Change change) {
  std::lock_guard<std::mutex> hold(CurrentCallLock());
  change(CurrentCallValuesLocked());
  PublishCurrentCallLocked();
}
