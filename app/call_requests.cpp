#include "app/call_requests.h"

#include "common/session_state.h"
#include "net/tls_request_channel.h"

void SendMakeCall(const CString& number, const CString& userId) {
  if (userId.isEmpty()) SendTlsCommandAsync("MakeCall\t%s\t%s", GetMyUserId(), number);
  else SendTlsCommandAsync("MakeCallById2Id\t%s\t%s", GetMyUserId(), userId);
}

void SendTransferCall(const CString& first, const CString& second) {
  SendTlsCommandAsync("TransferCall\t%s\t%s\t%s", GetMyUserId(), first, second);
}
