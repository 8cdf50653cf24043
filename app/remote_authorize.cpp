#include "app/remote_authorize.h"

namespace {
RemoteRequesterConfirm& Confirm() {
  static auto* confirm = new RemoteRequesterConfirm();
  return *confirm;
}
}  // namespace

bool ConfirmRemoteRequester(HWND parent, const CString& peerId, const CString& ownId) {
  return Confirm() ? Confirm()(parent, peerId, ownId) : false;
}

void SetRemoteRequesterConfirm(RemoteRequesterConfirm confirm) { Confirm() = std::move(confirm); }
