#pragma once
// The sign-in a test client makes against the development server, as the login view
// does: the socket connects (the main window hears it), the processor sends the login
// with the user's id and password, and the main window hears that it went through.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "net/processor.h"
#include "reply_recorder.h"
#include "net/ssl_socket.h"
#include "support/devserver_process.h"

namespace qvtest {

inline ::testing::AssertionResult ConnectAndSignIn(CSSLSocket& socket, CReplyRecorder& main, CReplyRecorder& loginView,
                                                   const DevServerProcess& server, const CString& id = "kim",
                                                   const CString& password = "pass1234") {
  socket.Connect(server.Host(), server.Port(), main.Hwnd());
  if (!main.WaitFor(UM_SOCKET_CONNECTED)) return ::testing::AssertionFailure() << "the socket did not connect";
  SetMyUserId(id);
  SetLoginPassword(password);
  CProcessor::GetInstance().SendLogin(&socket, loginView.Hwnd(), 0);
  if (!main.WaitFor(UM_LOGGED_IN, 15000))
    return ::testing::AssertionFailure() << "no sign-in as " << id.toStdString();
  return ::testing::AssertionSuccess();
}

}  // namespace qvtest
