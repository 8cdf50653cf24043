#pragma once
// A local store over a real database file with the windows above it stood in for:
// a recording main window, chat windows the test opens and activates by room, and a
// main-window job queue that keeps what it is given.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>
#include <mutex>
#include <thread>

#include "common/startup_switches.h"
#include "storage/chat_mirror.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/store_neighbours.h"
#include "storage_sandbox.h"
#include "store_window.h"

namespace qvtest {

struct PushedJob {
  CString job;
  TALK_RECORD record;
  CString text;
};

class ChatStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    CRoomInfoMgr::GetInstance().RemoveAll();
    StoreNeighbours n;
    n.mainWindow = [this] { return window_.Handle(); };
    n.connected = [this] { return connected_; };
    n.findTalkWindow = [this](const CString& roomId) {
      std::lock_guard<std::mutex> guard(lock_);
      auto found = talkWindows_.find(roomId);
      return found == talkWindows_.end() ? TalkWindowState{} : found->second;
    };
    n.pushMainWindowProcess = [this](const CString& job, std::unique_ptr<TALK_RECORD> record, const CString& text) {
      std::lock_guard<std::mutex> guard(lock_);
      jobs_.push_back({job, *record, text});
      return true;
    };
    SetStoreNeighbours(n);
  }

  void TearDown() override {
    store_.reset();
    SetStoreNeighbours({});
    SetTopFixedRooms(false);
    SetReservedSyncActive(false);
    Switches().useServerDatabase = 0;
    SetChatMirrorSenders({});
    CRoomInfoMgr::GetInstance().RemoveAll();
  }

  void OpenTalkWindow(const CString& roomId, bool active) {
    std::lock_guard<std::mutex> guard(lock_);
    talkWindows_[roomId] = {window_.Handle(), active};
  }

  std::vector<PushedJob> TakeJobs() {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<PushedJob> out;
    out.swap(jobs_);
    return out;
  }

  // A listed group room with three members.
  CRoomInfo* MakeRoom(const CString& roomId, const CString& members = "kim,lee,park") {
    EXPECT_TRUE(store_->InsertChatRoomInfo(roomId, members, members, "", "", true, true, "N"));
    return CRoomInfoMgr::GetInstance().FindRoom(roomId);
  }

  bool Store(const CString& chatId, const CString& roomId, const CString& talker, const CString& date,
             const CString& content, bool sending = false) {
    return store_->InsertChatWithThread(chatId, roomId, talker, talker + "_name", "", date, content,
                                        sending ? "Y" : "N", "Y", 1);
  }

  CString Cell(const CString& sql) { return QueryOne(*db_, sql); }

  // The kinds of UM_ROOM_LIST_CHANGED posted for the room, oldest first.
  std::vector<int> RoomKinds(const CString& roomId) {
    std::vector<int> kinds;
    for (const PostedMessage& m : window_.Take())
      if (m.message == UM_ROOM_LIST_CHANGED && m.first == roomId) kinds.push_back(m.second.toInt());
    return kinds;
  }

  void WaitForJobs() {
    for (int i = 0; i < 2000 && (store_->PendingComplexJobs() > 0 || store_->IsComplexJobRunning()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  StorageSandbox sandbox_;
  CStoreWindow window_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  bool connected_ = true;
  std::mutex lock_;
  std::map<QString, TalkWindowState> talkWindows_;
  std::vector<PushedJob> jobs_;
};

}  // namespace qvtest
