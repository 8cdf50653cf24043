// The buddy-list editor against the development server: a user filed from the editor
// and a new top group reach the user's folders there (folders.json follows them).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "alerts/alert_window.h"
#include "app/feature_window_openers.h"
#include "common/group_name_asker.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "net/connection_services.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "org/tree_records.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "storage/store_messages.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/text_file.h"
#include "users/buddies/edit_buddy_window.h"

namespace {

// The fixture runs a real development server over a sandbox folder, signs a socket in to it and
// fills the local store with the records the editor reads. The test drives the editor by window
// commands, then checks the lines the server received and finally the file it wrote. The order in
// SetUp matters: sample files come before the server start, the certificate setting after it, and
// the store and services before the sign-in. TearDown takes the shared singletons back to a
// neutral state.
class EditBuddyWindowNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    dir_ = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir_);
    // Group 10 is put here and again in the local store below, so that both sides agree on the id
    // the user is filed under.
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(QDir(dir_).filePath("folders.json"), R"({"kim": [
      {"id": "10", "parent": "0", "code": "6", "name": "자주 연락", "order": "00010", "members": ["lee"]}]})"));
    ASSERT_TRUE(server_.Start(dir_)) << server_.Error().toStdString();
    // The certificate path is taken from the started server. The cache of ini values is cleared
    // afterwards, so that an older cached value does not hide the new one.
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    // A raw pointer is handed over and the fixture keeps ownership, which is why TearDown sets it
    // to null before it resets the store.
    SetServerDatabaseStore(store_.get());
    InstallConnectionServices();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    InstallEditBuddyWindowCreator();
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
    // The chart's and the buddy list's loads, as the users tab leaves them.
    User park;
    park.id = "park";
    park.partId = "D200";
    park.info = QStringLiteral(u"박지훈#사원#개발팀");
    store_->Directory().PutUser(park);
    // This is the highest group id in the local store, so the next new group becomes 11.
    Part folder;
    folder.id = "10";
    folder.parentId = "0";
    folder.code = "6";
    folder.name = QStringLiteral(u"자주 연락");
    store_->Directory().AddFolder(folder);
  }
  void TearDown() override {
    // Handles first: a frame's destruction takes the boxes it owns along.
    std::vector<HWND> open;
    for (IOpenFrame* frame : OpenFrameWindows()) open.push_back(frame->GetFrameHwnd());
    for (HWND hwnd : open)
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    qvtest::PumpFor(20);
    // The factory and the asker outlive the fixture, so the creators installed for this test are
    // taken out again.
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::BuddyEditor, {});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    InstallGroupNameAsker({});
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ResetSessionConfig();
  }
  // Reads the file afresh on each call, so a caller can poll it. A file that cannot be opened
  // gives a null value, and a loop over that makes no rounds.
  Json::Value KimFolders() {
    QFile file(QDir(dir_).filePath("folders.json"));
    Json::Value root;
    if (file.open(QIODevice::ReadOnly)) ParseJsonBytes(file.readAll().toStdString(), root);
    return root["kim"];
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  QString dir_;
  std::unique_ptr<DatabaseInterface> db_;
  // Declared after db_, which it refers to, so that it is destroyed first.
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};  // frees the room-list text the sign-in posts
  CReplyRecorder loginView_;
  CSSLSocket socket_;
};

TEST_F(EditBuddyWindowNetTest, AFiledUserAndANewTopGroupReachTheServersFolders) {
  // Stands in for the name dialog, which would otherwise wait for a person; returning true accepts
  // the name.
  InstallGroupNameAsker([](const GroupNameQuestion&, CString& name) {
    name = QStringLiteral(u"프로젝트");
    return true;
  });
  const HWND hwnd = CreateEditBuddyWindowChecked(CRect(100, 100, 580, 600), 0, {"park"}, {QStringLiteral(u"박지훈")});
  auto* window = dynamic_cast<CEditBuddyWindow*>(CWnd::FromHandle(hwnd));
  ASSERT_NE(window, nullptr);
  CEditBuddyView& view = window->View();
  view.SendMessage(WM_COMMAND, CEditBuddyView::kAddTopGroup, 0);
  // The new id is one above group 10, and the parent 0 makes it a top group.
  ASSERT_TRUE(server_.WaitForReceived("GroupAdd\tkim\t11\t0", 5000));
  const int row = view.Tree().FindRowById("10");
  ASSERT_GE(row, 0);
  // OK files the users under the selected row, so the selection has to come first.
  view.Tree().SelectRow(row);
  view.SendMessage(WM_COMMAND, CEditBuddyView::kOk, 0);
  ASSERT_TRUE(server_.WaitForReceived("UserAdd\tkim\tpark\t10\t", 5000));
  // Receiving a line does not mean that the file is written yet, so the file is polled for up to
  // ten seconds while messages keep being handled.
  ASSERT_TRUE(qvtest::PumpUntil(
      [&] {
        bool filed = false, grouped = false;
        // Both flags start at false in every round, so the group and the member must be found in
        // the same reading of the file.
        for (const Json::Value& folder : KimFolders()) {
          if (folder["id"].asString() == "11") grouped = folder["name"].asString() == "프로젝트";
          if (folder["id"].asString() != "10") continue;
          for (const Json::Value& member : folder["members"]) filed |= member.asString() == "park";
        }
        return filed && grouped;
      },
      10000))
      << "folders.json holds the new group and the new member";
}

}  // namespace
