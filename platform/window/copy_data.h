#pragma once
// WM_COPYDATA. Between windows of this process it is a direct call with the block
// copied: the receiver gets its own copy, and bytes it rewrites come back into the
// sender's block (never more than the block held; cbData tells how many). Between
// processes the data code and bytes travel over a local socket named after the
// receiving window's class, in the user's private runtime folder; the receiver's
// result comes back. A receiver accepts only the codes it registered and only
// requests from processes of the same user.
#include <QString>
#include <vector>

#include "platform/window/messages.h"

namespace qv {

enum class CopyDataStatus {
  kDelivered,   // the receiver handled it; the result is its reply
  kRefused,     // the receiver does not accept this code (or this user)
  kNoReceiver,  // no such window, or it went away
};

CopyDataStatus SendCopyData(HWND target, HWND sender, COPYDATASTRUCT* data, LRESULT* result);

// The listener of a window (AcceptCopyDataCodes). False when another live process
// already listens under the class name or no private folder exists. A socket file
// left by a process that died is replaced.
// Restoring and raising a window of another process travels to that process, which
// shows its window itself (a process cannot raise another's window here). The request
// uses a code of its own that every listener accepts.
inline constexpr UINT_PTR kRaiseWindowCode = 0x51564657;  // "QVFW"
bool RaiseRemoteWindow(HWND target);
// Making another process's window topmost (no move, no size) travels the same way.
inline constexpr UINT_PTR kTopmostWindowCode = 0x51565454;  // "QVTT"
bool SetRemoteWindowTopmost(HWND target);

// Window messages to another process's window: the number and both parameters as
// plain numbers (a pointer means nothing in another process, so heap payloads never
// travel). A posted one joins the receiver's queue; a sent one returns its result.
// The receiver takes only the messages it listed with AcceptRemoteMessages; any
// other is refused.
inline constexpr UINT_PTR kRemoteMessageCode = 0x51565047;  // "QVPG"
bool IsRemoteWindow(HWND target);
CopyDataStatus SendRemoteMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam, bool post,
                                 LRESULT* result);
// The messages a window takes from other processes (its listener is made when it has
// none); an empty list takes none. A window listens while it accepts data codes or
// messages.
bool AcceptRemoteMessages(HWND hwnd, const QString& className, const std::vector<UINT>& messages);

// Listed among a window's codes, this one stands for every code the window did not
// list: such a request from another process is delivered with this code in place of
// its own (so a code that serves the own process only never reaches its handler).
inline constexpr UINT_PTR kOtherCopyDataCode = 0x5156414E;  // "QVAN"

bool ListenForCopyData(HWND hwnd, const QString& className, const std::vector<UINT_PTR>& codes);
void StopCopyDataListener(HWND hwnd);
// Whether a live process (this one included) listens under the class name.
bool IsCopyDataListenerAlive(const QString& className);
QString CopyDataSocketPath(const QString& className);

}  // namespace qv
