#pragma once
// The world of the reply tests: a private data folder with a store whose organisation
// cache the replies fill, the processor at its start with that store, a main window
// and a users tab view that record, and toasts allowed.
#include <gtest/gtest.h>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_handles.h"
#include "net/directory_messages.h"
#include "net/directory_reply_state.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "reply_recorder.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"

class ReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    processor().ResetToStart();
    processor().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetNotificationsReady(true);
    SetUsersTabWindow(usersTab_.Hwnd());
    SetMyName("김민수");
    SetMyPosition("과장");
    SetMyStatus(1);
  }
  void TearDown() override {
    processor().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    GETSINGLE(CMessengerMgr).SetNotificationsReady(false);
    SetUsersTabWindow(0);
    SetServerDatabaseStore(nullptr);
    store_.reset();
  }
  static CProcessor& processor() { return CProcessor::GetInstance(); }
  // One received line, as the connection hands it over, then the posted messages.
  void Receive(const CString& line) {
    processor().ReceiveProcess(line);
    CReplyRecorder::Pump(5);
  }
  DirectoryCache& Directory() { return store_->Directory(); }
  User* PutUser(const CString& id, const CString& info, const CString& status = "1") {
    User user;
    user.id = id;
    user.info = info;
    user.status = status;
    return Directory().PutUser(user);
  }
  void ClientIni(const QString& section, const QString& key, const QString& value) {
    sandbox_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }

  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_NOTICE_TEXT_ID, UM_INFO_BARRIER_IDS, UM_START_WHISPER, UM_START_NOTE, UM_OPEN_ONE_TO_ONE,
                        UM_TEAM_LIST_END},
                       {UM_INFO_BARRIER_IDS, UM_START_WHISPER, UM_START_NOTE}};
  CReplyRecorder usersTab_{{UM_PART_NAME}, {}};
  static constexpr UINT UM_NOTICE_TEXT_ID = WM_USER + 327;
};
