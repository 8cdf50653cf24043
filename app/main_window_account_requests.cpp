// The account requests the login view and the password dialog send before or outside
// sign-in: password change, one-time password, identity check and its one-time code.
//
// Without a connection the request is kept and a connection is opened on the auth
// port; when it comes up the kept requests are written at once (queued commands would
// wait for the send thread, which only a sign-in starts), and that connection carries
// nothing else: no sign-in follows it. The answer ends it. A connection that fails or
// ends before the answer is told to the requester as the request's failure, so no
// request is dropped unseen.
#include "app/main_window.h"
#include "common/debug_log.h"
#include "common/launch_values.h"
#include "common/server_addresses.h"
#include "login/login_messages.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "platform/window/window_api.h"

void CMainWindow::SendChangePassword(const CString& id, const CString& newPassword) {
  SendAccountRequest(AccountRequestKind::kChangePassword, "ChangePassword\t" + id + "\t" + newPassword);
}

void CMainWindow::SendOtpRequest(const CString& id, const CString& value) {
  SendAccountRequest(AccountRequestKind::kOtp, "OtpRequest\t" + id + "\t" + value);
}

void CMainWindow::SendVerifyRequest(const CString& id, const CString& value) {
  SendAccountRequest(AccountRequestKind::kVerify, "VerifyRequest\t" + id + "\t" + value);
}

void CMainWindow::SendVerifyOtpRequest(const CString& first, const CString& second, const CString& third,
                                       const CString& fourth) {
  SendAccountRequest(AccountRequestKind::kVerifyOtp,
                     "VerifyOtpRequest\t" + first + "\t" + second + "\t" + third + "\t" + fourth);
}

void CMainWindow::SendAccountRequest(AccountRequestKind kind, const CString& command) {
  // The answers go to the login view, and the end of the exchange to this window.
  CProcessor::GetInstance().SetMainWindow(m_hWnd);
  CProcessor::GetInstance().SetLoginView(loginView_.m_hWnd);
  if (socket_.IsConnected()) {
    // A signed-in connection has its send thread; an account connection is written to.
    const BOOL taken = accountConnection_ ? socket_.SendImmediate(command) : socket_.QueueSend(command);
    if (taken) {
      if (accountConnection_) accountRequests_.push_back({kind, command, true});
      return;
    }
    ReportAccountRequestFailed(kind);
    return;
  }
  accountRequests_.push_back({kind, command, false});
  if (accountConnection_) return;  // the connection opened for an earlier request serves this one
  accountConnection_ = true;
  const ServerAddresses addresses = qv::GetServerAddresses();
  DebugLog("account request: connecting to the auth port %d\n", addresses.authPort);
  socket_.Connect(addresses.serverHost, addresses.authPort, m_hWnd);
}

bool CMainWindow::TakeAccountSocketConnected() {
  if (!accountConnection_) return false;
  for (AccountRequest& request : accountRequests_) {
    if (request.written) continue;
    request.written = socket_.SendImmediate(request.command) != FALSE;
  }
  return true;
}

bool CMainWindow::TakeAccountSocketClosed() {
  if (!accountConnection_) return false;
  accountConnection_ = false;
  std::vector<AccountRequest> unanswered;
  unanswered.swap(accountRequests_);
  for (const AccountRequest& request : unanswered) ReportAccountRequestFailed(request.kind);
  return true;
}

void CMainWindow::CloseAccountConnection() {
  if (!accountConnection_) return;
  // Answered: nothing is reported when the connection's end comes.
  accountRequests_.clear();
  if (socket_.IsConnected()) {
    socket_.Close();
  } else {
    accountConnection_ = false;
  }
}

// The requester hears the failure as the server's refusal would reach it.
void CMainWindow::ReportAccountRequestFailed(AccountRequestKind kind) {
  UINT message = UM_PASSWORD_CHANGE_RESULT;
  switch (kind) {
    case AccountRequestKind::kChangePassword:
      message = UM_PASSWORD_CHANGE_RESULT;
      break;
    case AccountRequestKind::kOtp:
      message = UM_OTP_REQUEST_RESULT;
      break;
    case AccountRequestKind::kVerify:
      message = UM_VERIFY_RESULT;
      break;
    case AccountRequestKind::kVerifyOtp:
      message = UM_OTP_VERIFY_RESULT;
      break;
  }
  if (loginView_.m_hWnd != 0) loginView_.PostMessage(message, 0, 0);
}

LRESULT CMainWindow::OnAutoLoginSettings(WPARAM, LPARAM) {
  loginView_.ApplyAutoLoginSettings(IsMainViewShownFlag() ? 1 : 0);
  return 0;
}
