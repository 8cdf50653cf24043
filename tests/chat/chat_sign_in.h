#pragma once
// The signed-in client the chat tests run against: kim over a real TLS connection to
// the development server, the connection and chat-store services installed, the
// session's windows recording what the processor tells them.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "support/devserver_process.h"
#include "support/program_folders.h"

namespace chattest {

inline void SignInKim(qvtest::DevServerProcess& server, const qvtest::ProgramFolders& folders, CDBEmulator* store,
                      CSessionWindow& mainWindow, CSessionWindow& loginView, CSSLSocket& socket) {
  folders.Installed("Client.ini", "SETTING", "CA_FILE", server.CaFile());
  ClearIniValueCache();
  InstallConnectionServices();
  InstallChatStoreServices(store);
  CProcessor::GetInstance().SetMainWindow(mainWindow.GetSafeHwnd());
  socket.Connect(server.Host(), server.Port(), mainWindow.GetSafeHwnd());
  ASSERT_TRUE(mainWindow.WaitFor(UM_SOCKET_CONNECTED));
  SetMyUserId("kim");
  SetLoginPassword("pass1234");
  CProcessor::GetInstance().SendLogin(&socket, loginView.GetSafeHwnd(), 0);
  ASSERT_TRUE(mainWindow.WaitFor(UM_LOGGED_IN, 15000));
}

}  // namespace chattest
