// The buddy tree's commands against the development server: picked users (the first
// unknown id stops the rest), the common root's JSON, a shared group reaching the
// online recipient as one relayed line, confirmed deletes of groups, links and
// members (the linked tree told of each record before it goes), group moves in the
// numbered order, and the keyboard's group editing through the group-name dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/group_name_asker.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/connection_services.h"
#include "net/net_messages.h"
#include "net/peer_session.h"
#include "net/processor.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "storage/store_messages.h"
#include "net/server_database_commands.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "org/group_name_rules.h"
#include "org/tree_messages.h"
#include "org/tree_menu_items.h"
#include "org/tree_user_texts.h"
#include "common/user_display_names.h"
#include "storage/directory_cache.h"
#include "org/tree_view.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/text_file.h"
#include "ui/skinned_test.h"
#include "users/edit_group_name_dialog.h"
#include "ui/list/list_drop_target.h"
#include "ui/list/list_scroll_view.h"
#include "users/sub_user_view.h"

namespace {

using qvtest::WriteText;

// A linked picker's stand-in: the ids of the records it is told are going, read
// while the call lasts (the records are freed right after).
class RecordingLinkedTree : public CWnd {
 public:
  // A message-only window: it is never shown, but messages sent to its handle reach WindowProc
  // like those to a real tree.
  RecordingLinkedTree() { CreateEx(0, "QvLinkedTreeRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~RecordingLinkedTree() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TREE_GROUP_REMOVED) removed.push_back("group " + reinterpret_cast<const Part*>(wParam)->id);
    if (message == UM_TREE_USER_REMOVED) {
      // The part id is kept with the user id because one person can have a record in several
      // groups: "user lee/10" and "user lee/11" are different records.
      const User* user = reinterpret_cast<const User*>(wParam);
      removed.push_back("user " + user->id + "/" + user->partId);
    }
    // The recorded messages are passed on as well, so recording changes nothing in how they are
    // answered.
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> removed;
};

// Runs the real page, store and connection against a server process. A test sets its site profile
// values, calls Start with kim's folders and then LoadPage; after that it drives the tree and
// compares the lines the server received. Much of the state sits in process-wide objects, so SetUp
// and TearDown both reset it.
class BuddyCommandsNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    dir_ = sandbox_.Path("server");
    // The sample data supplies the users and groups; Start later replaces only folders.json with
    // the test's own folders.
    qvtest::DevServerProcess::WriteSampleData(dir_);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    // The installed function captures this fixture, so TearDown has to take it out again before
    // the fixture goes.
    InstallGroupNameAsker([this](const GroupNameQuestion& q, CString& name) { return AnswerWithDialog(q, name); });
  }
  void TearDown() override {
    // Notices left open by a test are closed here; otherwise FindAlertBox could find them in the
    // next test.
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    InstallGroupNameAsker({});
    // The numbered-order tests set the mode to 2, so it is put back to 1 for the tests that rely
    // on ordering by name.
    qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 1; });
    // The page is a child of the owner window and goes first. The windows are gone before the
    // connection is shut down.
    page_.reset();
    owner_.reset();
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    // The shared pointer is cleared before the emulator behind it is freed, so no later command
    // can reach a dead store.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ResetSessionConfig();
  }

  // Starts the server over these folders of kim's, signs in and fills the page's
  // trees (the buddy list from the folders).
  void Start(const char* kimFolders) {
    // Written before the server starts, so that its first folder list already holds these folders.
    // An ASSERT here leaves only this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir_).filePath("folders.json"), kimFolders));
    ASSERT_TRUE(server_.Start(dir_)) << server_.Error().toStdString();
    // The running server names its own certificate file. It must be in the settings, and the
    // cached settings dropped, before the connection is made, or an earlier value could be used.
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    // The store is installed before signing in, so the first replies already have a place to go.
    SetServerDatabaseStore(store_.get());
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
    // Waits until kim's own name is known, so that a test starts with the signed-in user's data in
    // place.
    ASSERT_TRUE(main_.WaitFor([] { return GetMyName() == QStringLiteral(u"김민수"); }));
  }
  // lastGroup is the id to wait for. Tests pass the last folder of the list, so that its arrival
  // means the earlier ones are in the tree too.
  void LoadPage(const char* lastGroup) {
    owner_ = std::make_unique<CWnd>();
    ASSERT_TRUE(owner_->CreateEx(0, "QvBuddyOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
    page_ = std::make_unique<CSubUserView>();
    ASSERT_TRUE(page_->CreatePage(owner_.get(), CRect(0, 0, 300, 600), 2001));
    page_->ShowTab(SW_SHOW);
    page_->SendTabMessage(UM_TAB_USERS_AFTER_LOGIN, 0, 0);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return Tree().FindGroup(lastGroup) != nullptr; }));
    // Lets the page's own loading request reach the server before a test sends its commands.
    ASSERT_TRUE(server_.WaitForReceived("SubOrganizationRequest\t0", 5000));
  }
  CUTreeView& Tree() { return page_->GetBuddyTree(); }

  // Plays the answer of the user picker: ids joined by commas, added to the group held in
  // PendingTargets().userGroup, which has to be set first. The message takes over the struct.
  void Picked(const CString& ids) {
    qv::SendOwned(Tree().GetSafeHwnd(), UM_PICKED_USERS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, CString()}));
  }
  // Plays the answer to a confirmation box without needing one on screen. Button 1 confirms and 0
  // declines; the request holds the command name followed by its arguments.
  void Answer(WPARAM button, const CStringArray& request) {
    qv::SendOwnedInLParam(Tree().GetSafeHwnd(), UM_PEER_ANSWER, button, std::make_unique<CStringArray>(request));
  }
  // The key commands work on the selected row. A group inside a collapsed one has no row, so its
  // parent must be expanded before this is called.
  void Focus(const CString& id) {
    const int row = Tree().FindRowById(id);
    ASSERT_GE(row, 0) << id.toStdString();
    Tree().SelectRow(row);
  }
  // Reads the server's file from disk. A file that cannot be opened gives a null value, whose size
  // is 0, so a caller that polls simply tries again.
  Json::Value ReadData(const char* name) {
    QFile file(QDir(dir_).filePath(name));
    Json::Value root;
    if (file.open(QIODevice::ReadOnly)) ParseJsonBytes(file.readAll().toStdString(), root);
    return root;
  }
  // An unknown id gives a null value: its member count is 0 and its texts are empty, so it can be
  // used inside a poll without a check.
  Json::Value KimFolder(const std::string& id) {
    const Json::Value root = ReadData("folders.json");
    for (const Json::Value& folder : root["kim"]) {
      if (folder["id"].asString() == id) return folder;
    }
    return Json::Value();
  }
  // The result keeps the order in which the server received the lines, not the order of the words,
  // so tests can compare the sequence of different commands. The tab after the word makes it match
  // a whole command name and not just the start of a longer one.
  std::vector<std::string> ReceivedStartingWith(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& line : server_.ReceivedLines()) {
      for (const std::string& word : words) {
        if (line.rfind(word + "\t", 0) == 0) out.push_back(line);
      }
    }
    return out;
  }

  // The real dialog, typed into as the user would: the next scripted name, or a
  // cancel when the script is empty.
  bool AnswerWithDialog(const GroupNameQuestion& question, CString& name) {
    // Recorded even if the dialog is cancelled, so a test can check the title and taken names, or
    // that nothing was asked at all.
    questions_.push_back(question);
    CEditGroupNameDialog dialog(nullptr, question.title, question.takenNames, question.initialText);
    dialog.SetConfirmText(question.okCaption);
    // A taken name keeps the dialog open: the next scripted name is typed then.
    std::function<void()> type = [this, &dialog, &question, &type] {
      // With nothing left to type the dialog is cancelled; an unexpected question would otherwise
      // keep DoModal waiting for ever.
      if (typed_.empty()) {
        dialog.OnCancel();
        return;
      }
      const CString typed = typed_.front();
      typed_.pop_front();
      dialog.NameEdit().SetText(typed);
      dialog.OnOK();
      // After a taken name the dialog is still open, so the next entry is queued. After another
      // name it has closed and nothing more may be typed.
      if (question.takenNames.contains(typed)) QTimer::singleShot(0, type);
    };
    // A zero timer fires only once events are processed, that is inside DoModal with the dialog
    // running. The references captured by the function stay valid because DoModal returns before
    // this method does.
    QTimer::singleShot(0, type);
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.GetName();
    return true;
  }
  // Looks for a box belonging to the tree window. The boxes of the add-me request belong to the
  // main window and are looked up there instead.
  bool NoticeShown(const char16_t* text) { return FindAlertBox(QString::fromUtf16(text), Tree().GetSafeHwnd()) != nullptr; }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  QString dir_;
  // Declared before store_, which is built on it, so that it is also destroyed after it.
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};
  CReplyRecorder loginView_;
  CSSLSocket socket_;
  std::unique_ptr<CWnd> owner_;
  std::unique_ptr<CSubUserView> page_;
  // The names to type, used from the front, one for each attempt and not one for each dialog.
  std::deque<CString> typed_;
  std::vector<GroupNameQuestion> questions_;
};

TEST_F(BuddyCommandsNetTest, PickedUsersStopAtTheFirstUnknownIdAndTheCommonRootTakesJson) {
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": ["lee"]},
      {"id": "11", "parent": "0", "code": "", "name": "프로젝트", "order": "00011", "members": ["park"]}]})"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("11"));
  Tree().PendingTargets().userGroup = "10";
  // The walk stops at "ghost", so only park is added and no line is sent for lee, who stands after
  // it.
  Picked("park,ghost,lee");
  // 9999 is the common root, not one of kim's folders. Its members are sent as a JSON object,
  // while an ordinary group uses tab-separated fields.
  Tree().PendingTargets().userGroup = "9999";
  Picked("lee");
  ASSERT_TRUE(server_.WaitForReceived("AddCommonGroupMember", 5000));
  EXPECT_EQ(ReceivedStartingWith({"UserAdd", "AddCommonGroupMember"}),
            (std::vector<std::string>{"UserAdd\tkim\tpark\t10\t" + store_->FindUser("park")->info.toStdString() + "\t0",
                                      R"(AddCommonGroupMember	{"groupId":"9999","userId":"lee"})"}));
  EXPECT_NE(Tree().FindUsers("park", nullptr, "10"), nullptr);
  // Adding park to group 10 gives a further record and leaves the one from before in place, so two
  // are found and the later one carries the new group.
  std::vector<User*> entries;
  store_->FindUsersById("park", entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1]->partId, "10");

  // The server keeps both: the folder's members and the common group's.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return KimFolder("10")["members"].size() == 2; }, 5000));
  Json::Value common;
  ASSERT_TRUE(qvtest::PumpUntil(
      [&] {
        // Assigned on each try, so the check after the poll sees the value that ended it.
        common = ReadData("groups.json")["common"]["9999"]["member_list"];
        return common.size() == 1;
      },
      5000));
  EXPECT_EQ(common[0]["id"].asString(), "lee");
}

TEST_F(BuddyCommandsNetTest, ASharedGroupReachesTheOnlineRecipientAndNamesTheSignedOutOne) {
  CPeerSession lee;
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": ["lee"]},
      {"id": "12", "parent": "10", "code": "", "name": "하위A", "order": "00012", "members": ["park"]},
      {"id": "13", "parent": "10", "code": "", "name": "하위B", "order": "00013", "members": ["choi"]}]})"));
  ASSERT_TRUE(lee.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), "lee", "pass5678"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("13"));
  // The sharing step goes by the stored status, so lee must already count as online here.
  ASSERT_EQ(store_->FindUser("lee")->status, "1");

  // The three recipients cover the three cases: lee is online, park is signed out and kim is the
  // sender. Only lee may be sent a line.
  qv::SendOwned(Tree().GetSafeHwnd(), UM_SHARE_GROUP, std::make_unique<UserIdsForKey>(UserIdsForKey{"lee,park,kim", "10"}));
  ASSERT_TRUE(lee.WaitForLine("BUDDYLIST\tlee\tkim\t"));
  CString line;
  for (const CString& l : lee.lines) {
    if (l.startsWith("BUDDYLIST")) line = l;
  }
  const CStringArray fields = line.split('\t');
  ASSERT_EQ(fields.size(), 6);
  // The last field packs the records, separated by the character 0x0F; inside a record the fields
  // are separated by backslashes.
  const CStringArray records = fields[5].split(QChar(0x0F));
  // Three groups and three members make six records. The groups come first, so that a member's
  // group is known by the time its record is read.
  ASSERT_EQ(records.size(), 6) << fields[5].toStdString();
  // The shared group itself gets the prefix ADDGROUP_ and the parent 0. Its sub-groups keep their
  // plain ids but name the prefixed one as parent: 12 and 13 point to ADDGROUP_10.
  EXPECT_TRUE(records[0].startsWith(QStringLiteral(u"ADDGROUP_10\\0\\자주 연락\\G\\"))) << records[0].toStdString();
  EXPECT_TRUE(records[1].startsWith(QStringLiteral(u"12\\ADDGROUP_10\\하위A\\G\\")));
  EXPECT_TRUE(records[2].startsWith(QStringLiteral(u"13\\ADDGROUP_10\\하위B\\G\\")));
  EXPECT_TRUE(records[3].startsWith("lee\\ADDGROUP_10\\"));
  EXPECT_TRUE(records[4].startsWith("park\\12\\"));
  EXPECT_TRUE(records[5].startsWith("choi\\13\\"));
  // The last field uses the backslash too, so a plain split gives four fields and seven parts, 11
  // in all.
  EXPECT_EQ(records[5].split('\\').size(), 11) << "five fields, the last of seven";
  EXPECT_EQ(server_.CountReceived("RELAY_COMMAND\tBUDDYLIST"), 1u) << "nothing to oneself or the signed-out user";
  EXPECT_TRUE(NoticeShown(u"다음 사용자는 로그아웃 상태이므로 전달하지 못했습니다.\n - 박지훈 사원"));
}

TEST_F(BuddyCommandsNetTest, ConfirmedDeletesTellTheServerAndTheLinkedTreeBeforeRecordsGo) {
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": ["lee"]},
      {"id": "12", "parent": "10", "code": "", "name": "하위A", "order": "00012", "members": ["park"]},
      {"id": "11", "parent": "0", "code": "", "name": "프로젝트", "order": "00011", "members": ["lee", "park"]},
      {"id": "14", "parent": "0", "code": "7", "name": "개발팀", "order": "00014", "members": []}]})"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("14"));
  RecordingLinkedTree linked;
  Tree().AddLinkedTree(&linked);

  Answer(0, {"DELETEGROUP", "11", "0"});  // the second button changes nothing
  // Group 14 has a code and counts as a link, so the server gets DelLink and not GroupDel.
  Answer(1, {"DELETEGROUP", "14", "0"});
  Answer(1, {"DELETEGROUP", "10", "0"});
  Answer(1, {"DELETEGROUP", "77", "0"});  // no longer a known group
  // Entries are group/user pairs. The empty one and "11park", which has no slash, are skipped, so
  // lee leaves group 11 and park stays.
  Answer(1, {"DELETEUSER", "11/lee,,11park"});
  ASSERT_TRUE(server_.WaitForReceived("UserDel\tkim\tlee\t11", 5000));
  // The server hears of a group before its members and of the outer group before the inner one:
  // 10, lee in 10, then 12 and park in 12. Neither the declined answer for 11 nor the unknown
  // group 77 leaves a line.
  EXPECT_EQ(ReceivedStartingWith({"GroupDel", "DelLink", "UserDel"}),
            (std::vector<std::string>{"DelLink\tkim\t14\t0", "GroupDel\tkim\t10\t0", "UserDel\tkim\tlee\t10",
                                      "GroupDel\tkim\t12\t10", "UserDel\tkim\tpark\t12", "UserDel\tkim\tlee\t11"}));
  // The linked tree is told from the inside out, the reverse of the server's order for groups:
  // members before their group and 12 before 10, so each record still exists when it is named.
  EXPECT_EQ(linked.removed, (std::vector<CString>{"group 14", "user lee/10", "user park/12", "group 12", "group 10",
                                                 "user lee/11"}));
  // The recorder is a local object and the tree outlives it, so it has to be unlinked before the
  // test ends.
  Tree().RemoveLinkedTree(&linked);
  EXPECT_EQ(Tree().FindGroup("10"), nullptr);
  EXPECT_EQ(Tree().FindGroup("12"), nullptr);
  EXPECT_EQ(Tree().FindRowById("14"), -1);
  EXPECT_EQ(Tree().FindUsers("lee", nullptr, "11"), nullptr);
  EXPECT_NE(Tree().FindUsers("park", nullptr, "11"), nullptr);
  const std::vector<Part*> folders = store_->Directory().Folders();
  ASSERT_EQ(folders.size(), 1u) << "only the untouched folder stays listed";
  EXPECT_EQ(folders[0]->id, "11");

  ASSERT_TRUE(qvtest::PumpUntil(
      [&] {
        // Both counts are awaited because the member's deletion was sent after those of the
        // groups: one folder left does not yet mean that lee is out of it.
        const Json::Value root = ReadData("folders.json");
        return root["kim"].size() == 1 && root["kim"][0]["members"].size() == 1;
      },
      5000));
  const Json::Value kim = ReadData("folders.json")["kim"];
  ASSERT_EQ(kim.size(), 1u);
  EXPECT_EQ(kim[0]["id"].asString(), "11");
  ASSERT_EQ(kim[0]["members"].size(), 1u);
  EXPECT_EQ(kim[0]["members"][0].asString(), "park");
}

TEST_F(BuddyCommandsNetTest, MovesInTheNumberedOrderSendUserMoveOnlyForANewParent) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 2; });
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "20", "parent": "0", "code": "", "name": "A", "order": "00001", "members": []},
      {"id": "21", "parent": "0", "code": "", "name": "B", "order": "00002", "members": []},
      {"id": "22", "parent": "0", "code": "", "name": "C", "order": "00003", "members": []},
      {"id": "23", "parent": "20", "code": "", "name": "S", "order": "00004", "members": []}]})"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("23"));
  Tree().ExpandGroup(Tree().FindRowById("20"), "20");
  ASSERT_GE(Tree().FindRowById("23"), 0);
  // Mode 0 puts the group before the target, as its sibling. Mode 1 puts it into the target. Mode
  // 2 with target "0" puts it at the end of the top level.
  struct Move {
    const char* group;
    const char* target;
    int mode;
    const char* parentAfter;
  };
  const Move moves[] = {
      {"23", "0", 2, "0"},   // after the last top-level group: a new parent
      {"23", "0", 2, "0"},   // already the last one: nothing moves
      {"23", "21", 1, "21"}, // into B
      {"22", "20", 0, "0"},  // before A, among its siblings: same parent
      {"23", "20", 0, "0"},  // out of B, before A
  };
  for (const Move& m : moves) {
    // By the last move 23 sits inside B, so B is expanded first to give it a row again.
    if (std::string(m.group) == "23" && std::string(m.target) == "20") Tree().ExpandGroup(Tree().FindRowById("21"), "21");
    Tree().GroupMoves().MoveGroup(m.group, m.target, m.mode);
    EXPECT_EQ(Tree().FindGroup(m.group)->parentId, m.parentAfter) << m.group << " -> " << m.target;
  }
  // This move keeps the parent, so the changed order is the only trace of it.
  EXPECT_LT(Tree().FindGroup("22")->order, Tree().FindGroup("21")->order) << "C now sorts before B";
  // The move window's answer: into A.
  qv::SendOwned(Tree().GetSafeHwnd(), UM_MOVE_TO_GROUP, std::make_unique<CString>("23#20"), 1);
  EXPECT_NE(qv::SendOwned(Tree().GetSafeHwnd(), UM_MOVE_TO_GROUP, std::make_unique<CString>("23"), 1), 0)
      << "a text without a target is refused";
  // The fields after the user are the group, its old parent and its new one. Group 23 goes from 20
  // to 0, to 21, back to 0 and into 20, which makes four lines. The repeated move and the one of
  // 22 among its siblings add none.
  ASSERT_TRUE(server_.WaitForReceivedCount("UserMove", 4, 5000));
  EXPECT_EQ(ReceivedStartingWith({"UserMove"}),
            (std::vector<std::string>{"UserMove\tkim\t23\t20\t0", "UserMove\tkim\t23\t0\t21", "UserMove\tkim\t23\t21\t0",
                                      "UserMove\tkim\t23\t0\t20"}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return KimFolder("23")["parent"].asString() == "20"; }, 5000));
}

TEST_F(BuddyCommandsNetTest, KeyActionsEditOnlyOrdinaryGroupsAndRefuseNamesThatWouldShiftFields) {
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "1", "parent": "0", "code": "", "name": "공유", "order": "00001", "members": []},
      {"id": "15", "parent": "1", "code": "", "name": "공유 하위", "order": "00002", "members": []},
      {"id": "-1", "parent": "0", "code": "", "name": "특수", "order": "-1", "members": []},
      {"id": "16", "parent": "-1", "code": "", "name": "특수 하위", "order": "00003", "members": []},
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": []},
      {"id": "17", "parent": "10", "code": "", "name": "하위", "order": "00017", "members": []}]})"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("17"));
  // The sub-groups 15, 16 and 17 need a row before they can be focused.
  for (const char* group : {"1", "-1", "10"}) Tree().ExpandGroup(Tree().FindRowById(group), group);
  // All three commands are tried on each locked group. The script is empty, but a dialog would
  // still leave its question in questions_.
  for (const char* locked : {"1", "15", "-1", "16"}) {
    ASSERT_NO_FATAL_FAILURE(Focus(locked));
    Tree().Keys().AddSubGroupByKey();
    Tree().Keys().RenameGroupByKey();
    Tree().Keys().DeleteGroupByKey();
  }
  EXPECT_TRUE(questions_.empty()) << "no dialog for a group under a root or a server folder";

  ASSERT_NO_FATAL_FAILURE(Focus("10"));
  // Between them these names bring up both notices. A tab inside a name would otherwise be read as
  // a field separator in the GroupAdd line. That none of them was sent shows in the list of
  // received lines further down.
  for (const char* name : {"", " 앞 공백", "탭\t이름"}) {
    typed_.push_back(name);
    Tree().Keys().AddTopGroupByKey();
  }
  EXPECT_TRUE(NoticeShown(kTopGroupNameBlank));
  EXPECT_TRUE(NoticeShown(kGroupNameRefused));
  typed_.push_back("줄\n바꿈");
  Tree().Keys().AddSubGroupByKey();  // the sub-group path refuses it too
  typed_ = {"하위", "새 하위"};  // the first is taken: the dialog stays open, the second goes
  Tree().Keys().AddSubGroupByKey();
  ASSERT_FALSE(questions_.empty());
  EXPECT_EQ(questions_.back().title, QStringLiteral(u"하위 그룹 추가"));
  // Only the names under the focused group 10 count as taken, so its sub-group is listed and the
  // top-level names are not.
  EXPECT_EQ(questions_.back().takenNames, CStringArray{QStringLiteral(u"하위")});
  typed_ = {"새 그룹"};  // a space after the first character is fine
  Tree().Keys().AddTopGroupByKey();
  // New ids follow the highest one in use, 17: the sub-group became 18 and this top-level group
  // becomes 19.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Tree().FindGroup("19") != nullptr; }, 5000)) << "the buddy tree was told";
  ASSERT_NO_FATAL_FAILURE(Focus("17"));
  // Renaming refuses a tab as well: the received lines hold only the second new name for 17.
  typed_ = {"이름\t바꿈"};
  Tree().Keys().RenameGroupByKey();
  typed_ = {"바꾼 이름"};
  Tree().Keys().RenameGroupByKey();
  EXPECT_EQ(Tree().GetItemText(Tree().FindRowById("17"), kCellName), QStringLiteral(u"바꾼 이름"));
  // A group the local store lacks: the tree's own copy gives its parent.
  Tree().AddGroup("30", "10", QStringLiteral(u"트리만"), "00030", "", 0, 1, FALSE);
  ASSERT_NO_FATAL_FAILURE(Focus("30"));
  typed_ = {"저장 안 됨"};
  Tree().Keys().RenameGroupByKey();

  // The rename of 30 is the last edit sent, so once it has arrived the lines of the edits before
  // it are there to compare.
  ASSERT_TRUE(server_.WaitForReceived("GroupMod\tkim\t30", 5000));
  EXPECT_EQ(ReceivedStartingWith({"GroupAdd", "GroupMod"}),
            (std::vector<std::string>{"GroupAdd\tkim\t18\t10\t새 하위\t6", "GroupAdd\tkim\t19\t0\t새 그룹\t6",
                                      "GroupMod\tkim\t17\t10\t바꾼 이름", "GroupMod\tkim\t30\t10\t저장 안 됨"}));
  const std::vector<Part*> folders = store_->Directory().Folders();
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(folders.back()->order, QStringLiteral(u"새 그룹")) << "by name in the default order mode";
  ASSERT_TRUE(qvtest::PumpUntil([&] { return KimFolder("17")["name"].asString() == "바꾼 이름"; }, 5000));

  // Adding users opens the picker for the focused group.
  ASSERT_NO_FATAL_FAILURE(Focus("10"));
  // Sets the same target that the picked-users test fills in by hand before playing the picker's
  // answer.
  Tree().Keys().AddUsersByKey();
  EXPECT_EQ(Tree().PendingTargets().userGroup, "10");
}

TEST_F(BuddyCommandsNetTest, NumberedOrderKeysFollowTheLastTopLevelGroup) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 2; });
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "A", "order": "00003", "members": []},
      {"id": "11", "parent": "0", "code": "", "name": "B", "order": "00010", "members": []},
      {"id": "12", "parent": "10", "code": "", "name": "A1", "order": "00004", "members": []}]})"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("12"));
  Tree().ExpandGroup(Tree().FindRowById("10"), "10");
  ASSERT_NO_FATAL_FAILURE(Focus("11"));
  typed_ = {"C"};
  Tree().Keys().AddTopGroupByKey();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Tree().FindGroup("13") != nullptr; }, 5000));
  ASSERT_NO_FATAL_FAILURE(Focus("12"));
  typed_ = {"A1a"};
  Tree().Keys().AddSubGroupByKey();
  const std::vector<Part*> folders = store_->Directory().Folders();
  ASSERT_EQ(folders.size(), 5u);
  // The last top-level group had 00010, so C gets 11. The sub-group then gets 12, one after C,
  // although its parent A1 has 00004.
  EXPECT_EQ(folders[3]->order, "11");
  EXPECT_EQ(folders[4]->order, "12") << "a sub-group's key comes from the top level, not its siblings";
  EXPECT_EQ(folders[4]->parentId, "12");
}

TEST_F(BuddyCommandsNetTest, DropsCopyAndMoveUsersAndMoveGroupsInCommandOrder) {
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": ["lee"]},
      {"id": "12", "parent": "10", "code": "", "name": "하위", "order": "00012", "members": []},
      {"id": "11", "parent": "0", "code": "", "name": "프로젝트", "order": "00011", "members": []}]})"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("11"));
  Tree().ExpandGroup(Tree().FindRowById("10"), "10");
  // Scans down for the first y that hits the row and goes two pixels further in. A row that is not
  // shown gives (-1, -1).
  auto pointOf = [this](const CString& id) {
    const int row = Tree().FindRowById(id);
    for (int y = 0; y < 600; ++y) {
      if (Tree().HitTestRow(5, y) == row) return CPoint(5, y + 2);
    }
    return CPoint(-1, -1);
  };
  // Takes the way of a real drag: the row is packed into drag data, which the drop target then
  // reads. That stays in force until the next drag. Users are dragged with their row selected,
  // groups here without a selection.
  auto drag = [this](const CString& rowId, bool selectIt) {
    Tree().ClearSelection();
    if (selectIt) Tree().AddToSelection(Tree().FindRowById(rowId));
    COleDataSource data;
    EXPECT_TRUE(Tree().Drops().MakeDragData(Tree().FindRowById(rowId), data));
    Tree().GetScrollView()->GetDropTarget()->ReadDroppedFiles(data.GetFiles());
  };
  drag("lee", true);
  Tree().Drops().DropDragged(DROPEFFECT_MOVE, pointOf("11"));  // a plain drag moves
  EXPECT_EQ(Tree().FindUsers("lee", nullptr, "10"), nullptr);
  EXPECT_NE(Tree().FindUsers("lee", nullptr, "11"), nullptr);
  // No new drag is made: the data read last still names lee, so she is dropped a second time. A
  // copy sends UserAdd alone, while the move before it sent UserDel and then UserAdd.
  Tree().Drops().DropDragged(DROPEFFECT_COPY, pointOf("10"));  // Ctrl copies
  drag("12", false);
  // Finds the first y below the last row, where the hit test turns negative.
  int y = 0;
  while (Tree().HitTestRow(5, y) >= 0) ++y;
  Tree().Drops().DropDragged(DROPEFFECT_MOVE, CPoint(5, y + 5));  // below the rows: the top level
  EXPECT_EQ(Tree().FindGroup("12")->parentId, "0");
  drag("12", false);
  // Unlike MoveGroup in the numbered order, a drop sends its line even from 0 to 0, so a second
  // UserMove is expected.
  Tree().Drops().DropDragged(DROPEFFECT_MOVE, CPoint(5, y + 40));  // again: sent though the parent stays
  ASSERT_TRUE(server_.WaitForReceivedCount("UserMove", 2, 5000));
  const std::string info = store_->FindUser("lee")->info.toStdString();
  EXPECT_EQ(ReceivedStartingWith({"UserDel", "UserAdd", "UserMove"}),
            (std::vector<std::string>{"UserDel\tkim\tlee\t10", "UserAdd\tkim\tlee\t11\t" + info + "\t0",
                                      "UserAdd\tkim\tlee\t10\t" + info + "\t0", "UserMove\tkim\t12\t10\t0",
                                      "UserMove\tkim\t12\t0\t0"}));
}

}  // namespace

namespace {

using BuddyMenuCommandsNetTest = BuddyCommandsNetTest;

// Folders made, renamed and deleted through the group menu come back so from the
// server's next folder list; a deleted folder's two sub-folders go depth first, each
// after its members.
TEST_F(BuddyMenuCommandsNetTest, MenuEditsOfFoldersComeBackFromTheNextFolderList) {
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "30", "parent": "0", "code": "", "name": "프로젝트", "order": "00030", "members": []},
      {"id": "31", "parent": "30", "code": "", "name": "하위A", "order": "00031", "members": ["lee", "park", "choi"]},
      {"id": "32", "parent": "30", "code": "", "name": "하위B", "order": "00032", "members": ["lee", "park", "choi"]}]})"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("32"));
  Tree().ExpandGroup(Tree().FindRowById("30"), "30");

  typed_ = {"새 폴더"};
  // A group command returns 0 when it went through and another value when it was refused. The new
  // folder gets id 33, one above the highest.
  EXPECT_EQ(Tree().GroupCommands().RunGroupCommand(treemenu::kAddTopGroup, Tree().FindRowById("30")), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Tree().FindRowById("33") >= 0; }, 5000));
  typed_ = {" 앞 공백"};
  EXPECT_NE(Tree().GroupCommands().RunGroupCommand(treemenu::kRenameGroup, Tree().FindRowById("33")), 0) << "a blank start is refused";
  typed_ = {"바뀐 폴더"};
  EXPECT_EQ(Tree().GroupCommands().RunGroupCommand(treemenu::kRenameGroup, Tree().FindRowById("33")), 0);
  Tree().GroupCommands().RunGroupCommand(treemenu::kDeleteGroup, Tree().FindRowById("30"));
  // Gives the confirmation directly, in the form the delete question would send back.
  Answer(1, {"DELETEGROUP", "30", "0"});

  // Two sub-folders with three members each give six lines. The tab keeps other commands with the
  // same beginning out of the count.
  ASSERT_TRUE(server_.WaitForReceivedCount("UserDel\t", 6, 5000));
  // After 30 itself the sub-folders go last one first, 32 and then 31, with each group's line
  // ahead of those of its members.
  EXPECT_EQ(ReceivedStartingWith({"GroupAdd", "GroupMod", "GroupDel", "UserDel"}),
            (std::vector<std::string>{"GroupAdd\tkim\t33\t0\t새 폴더\t6", "GroupMod\tkim\t33\t0\t바뀐 폴더",
                                      "GroupDel\tkim\t30\t0", "GroupDel\tkim\t32\t30", "UserDel\tkim\tlee\t32",
                                      "UserDel\tkim\tpark\t32", "UserDel\tkim\tchoi\t32", "GroupDel\tkim\t31\t30",
                                      "UserDel\tkim\tlee\t31", "UserDel\tkim\tpark\t31", "UserDel\tkim\tchoi\t31"}));

  // LoadPage replaces the owner window, so the old page, its child, must be gone before that.
  page_.reset();
  ASSERT_NO_FATAL_FAILURE(LoadPage("33"));
  // A second request shows that the reloaded tree was filled from the server's answer and not just
  // from what the client still held.
  ASSERT_TRUE(server_.WaitForReceivedCount("MyFolderRequest", 2, 5000));
  EXPECT_EQ(Tree().FindGroup("33")->name, QStringLiteral(u"바뀐 폴더"));
  for (const char* gone : {"30", "31", "32"}) EXPECT_EQ(Tree().FindGroup(gone), nullptr) << gone;
}

// The status menu's choice reaches the other clients; a session cannot change
// another user's presence.
TEST_F(BuddyMenuCommandsNetTest, TheChosenStatusReachesOtherClientsAndOnlyForOneself) {
  CPeerSession lee;
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": ["lee"]}]})"));
  ASSERT_TRUE(lee.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), "lee", "pass5678"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("10"));
  Tree().CallSteps().RunStatusCommand(treemenu::kStatusAway);
  ASSERT_TRUE(lee.WaitForLine("Icon\tkim\t2"));
  // lee's session tries to set kim's status. Her own change to 3 is sent after it on the same
  // connection and serves as a marker: once it shows in kim's store, the earlier line has had its
  // turn, and its absence among lee's lines means something.
  ASSERT_TRUE(lee.Send("ICN\tkim\t5"));
  ASSERT_TRUE(lee.Send("ICN\tlee\t3"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return store_->FindUser("lee")->status == "3"; }, 5000));
  for (const CString& line : lee.lines) EXPECT_FALSE(line.startsWith("Icon\tkim\t5")) << line.toStdString();
}

// The request to be added to buddy lists goes to each online user once and names
// the signed-out one.
TEST_F(BuddyMenuCommandsNetTest, AddMeRequestsReachOnlineUsersAndNameTheSignedOutOne) {
  CPeerSession lee, park;
  ASSERT_NO_FATAL_FAILURE(Start(R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": ["lee", "park", "choi"]}]})"));
  ASSERT_TRUE(lee.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), "lee", "pass5678"));
  ASSERT_TRUE(park.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), "park", "pw"));
  ASSERT_NO_FATAL_FAILURE(LoadPage("10"));
  // Until park's sign-in has reached kim's store he would be treated as signed out and named in
  // the notice.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return store_->FindUser("park")->status == "1"; }, 5000));
  Tree().ExpandGroup(Tree().FindRowById("10"), "10");
  Tree().SelectRow(Tree().FindRowById("lee"));
  Tree().AddToSelection(Tree().FindRowById("park"));
  Tree().AddToSelection(Tree().FindRowById("choi"));
  // Started on lee's row but meant for the whole selection, so park and choi are covered as well.
  Tree().UserCommands().RunUserCommand(treemenu::kAddMeRequest, "lee", CString());
  ASSERT_TRUE(lee.WaitForLine("ADD_ME_REQUEST\tlee\tkim\t"));
  ASSERT_TRUE(park.WaitForLine("ADD_ME_REQUEST\tpark\tkim\t"));
  EXPECT_EQ(server_.CountReceived("RELAY_COMMAND\tADD_ME_REQUEST"), 2u);
  const CString choi = FormatPositionField(store_->FindUser("choi")->info, " ");
  EXPECT_NE(FindAlertBox(QStringLiteral(u"다음 사용자는 로그아웃 상태이므로 전달하지 못했습니다.\n") + choi, main_.Hwnd()),
            nullptr);
  // The notice counts only those who were sent the request: lee by name and park as "외 1명", one
  // more. The signed-out choi appears in the other box.
  EXPECT_NE(FindAlertBox(FillTargetTemplate(
                             QStringLiteral(u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n그룹등록을 요청했습니다."),
                             store_->GetUserName("lee", GetUserNameSeparator()), QStringLiteral(u" 외 1명")),
                         main_.Hwnd()),
            nullptr);
}

}  // namespace
