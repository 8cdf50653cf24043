#pragma once
// The telephony events: the positional ones go on to the telephony controller
// program through its agent window, the JSON ones of the web telephony service
// drive the call toasts, the missed-call counter and the call log.
class CProcessor;
void RegisterCallEventHandlers(CProcessor& processor);

// The agent window's name: on this platform the copy-data listener the controller
// program opens under this name in the user's private runtime folder.
inline constexpr const char* kTelephonyAgentWindow = "ZuvodurOZ Uzuvu";
