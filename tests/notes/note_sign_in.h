#pragma once
// kim signed in over a real TLS connection to the development server, the session's
// windows recording what the processor tells them: the start of the note net tests.
#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include "common/session_state.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/recording_window.h"
#include "net/ssl_socket.h"
#include "support/devserver_process.h"

namespace notetest {

// Runs the window's queue until done, or false once the time is up.
template <typename Done>
bool PumpSession(CRecordingWindow& window, Done done, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    window.WaitFor(0xFFFF, 20);
  }
  return true;
}

inline void SignInKim(qvtest::DevServerProcess& server, CRecordingWindow& mainWindow, CRecordingWindow& loginView,
                      CSSLSocket& socket) {
  socket.Connect(server.Host(), server.Port(), mainWindow.GetSafeHwnd());
  ASSERT_TRUE(PumpSession(mainWindow, [&] { return mainWindow.Count(UM_SOCKET_CONNECTED) > 0; }));
  SetLoginPassword("pass1234");
  CProcessor::GetInstance().SendLogin(&socket, loginView.GetSafeHwnd(), 0);
  ASSERT_TRUE(PumpSession(mainWindow, [&] { return loginView.Count(UM_LOGIN_RESULT) > 0; }));
  ASSERT_TRUE(server.WaitForReceived("HI\tkim", 10000));
  // The receive thread applies the rest of the sign-in answer (the CONFIG switches, then
  // the user's own Name record, which asks the time) after the result is posted: wait
  // for that question, so the answer cannot overwrite the switches a test sets next.
  ASSERT_TRUE(server.WaitForReceived("timeRequest", 10000));
  SetMyUserId("kim");
}

}  // namespace notetest
