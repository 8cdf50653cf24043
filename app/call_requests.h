#pragma once
// Phone calls through the telephony service: one command over the one-shot TLS
// channel, sent from a worker thread; the answer is not waited for.
#include "platform/win_types.h"

// "MakeCall" with the number when the user id is empty, else "MakeCallById2Id".
void SendMakeCall(const CString& number, const CString& userId);
void SendTransferCall(const CString& first, const CString& second);
