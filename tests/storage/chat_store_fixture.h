#pragma once
// A local store over a real database file with the windows above it stood in for:
// a recording main window, chat windows the test opens and activates by room, and a
// main-window job queue that keeps what it is given.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>
#include <mutex>
#include <thread>

#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/startup_switches.h"
#include "storage/note_store_values.h"
#include "storage/chat_mirror.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/line_delivery.h"
#include "storage/store_neighbours.h"
#include "store_jobs_wait.h"
#include "storage_sandbox.h"
#include "store_window.h"

namespace qvtest {

// A chat window as the open-window list sees it: its room id and active flag.
class TalkFrame : public IOpenFrame {
 public:
  TalkFrame(HWND hwnd, const CString& roomId, bool active) : hwnd_(hwnd), roomId_(roomId), active_(active) {}
  HWND GetFrameHwnd() const override { return hwnd_; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {roomId_, active_ ? "1" : "0"}; }

 private:
  HWND hwnd_;
  CString roomId_;
  bool active_;
};

// What the store handed on: a stored line and its delivery marker.
struct PushedJob {
  TALK_RECORD record;
  CString text;
};

class ChatStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    CRoomInfoMgr::GetInstance().RemoveAll();
    CMessengerMgr::GetInstance().SetMainWnd(window_.Handle());
    SetMainWindowConnected(true);
    LineDeliveryService delivery;
    delivery.showStoredLine = [this](std::unique_ptr<TALK_RECORD> record, const CString& marker) {
      std::lock_guard<std::mutex> guard(lock_);
      jobs_.push_back({*record, marker});
      return true;
    };
    InstallLineDeliveryService(std::move(delivery));
  }

  void TearDown() override {
    store_.reset();
    for (auto& frame : talkWindows_) UnregisterFrameWindow(frame.get());
    talkWindows_.clear();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    SetMainWindowConnected(false);
    InstallLineDeliveryService({});
    SetTopFixedRooms(false);
    SetReservedSyncActive(false);
    Switches().useServerDatabase = 0;
    CRoomInfoMgr::GetInstance().RemoveAll();
  }

  // A chat window of the room in the open-window list.
  void OpenTalkWindow(const CString& roomId, bool active) {
    talkWindows_.push_back(std::make_unique<TalkFrame>(window_.Handle(), roomId, active));
    RegisterFrameWindow(talkWindows_.back().get());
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

  void WaitForJobs() { ASSERT_TRUE(WaitForStoreJobs(*store_)); }

  StorageSandbox sandbox_;
  CStoreWindow window_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::mutex lock_;
  std::vector<std::unique_ptr<TalkFrame>> talkWindows_;
  std::vector<PushedJob> jobs_;
};

}  // namespace qvtest
