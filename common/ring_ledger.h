#pragma once
// The call-log viewer: opened from the call events and a menu command, told of call
// state changes, closed with the main window and when the login view returns.
#include <cstdint>

#include "platform/win_types.h"
#include "platform/window/messages.h"

// What NotifyRingLedger posts for call state 1, 2 and any other.
inline constexpr UINT UM_RING_LEDGER_STATE_1 = WM_USER + 1059;
inline constexpr UINT UM_RING_LEDGER_STATE_2 = WM_USER + 1060;
inline constexpr UINT UM_RING_LEDGER_STATE_OTHER = WM_USER + 1061;

// The call state the server's call events keep; 0 at start. Any thread.
void SetCallState(std::int16_t state);
std::int16_t GetCallState();

// The viewer's one argument outside SITE11: the compact JSON of the call-log
// address, the user, the first tab, the call state and the call and phone-book
// addresses (each Base64 of its setting, and only when that is set).
CString RingLedgerArgumentJson(const CString& userId, int firstTab, bool actionAtUser);

// Restores a running viewer, else starts it (in SITE11 with the address, the port
// and the user id as its three arguments).
void OpenRingLedger(const CString& userId, int firstTab, bool actionAtUser);
void NotifyRingLedger();
void CloseRingLedger();
