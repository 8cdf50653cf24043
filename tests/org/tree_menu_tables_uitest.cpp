// The trees' user and group menus walked through their command tables: every
// command runs through the real note opener (a real note window, its mode, title and
// recipients) or the opener, box or message it hands its users to, and says what a
// user would see. A table entry without an expectation here fails the walk.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "common/alert_box.h"
#include "common/group_name_asker.h"
#include "common/tree_menu_services.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/server_database_commands.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_services.h"
#include "org/tree_menu_items.h"
#include "org/tree_messages.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace {

// What the commands hand on, in order.
std::vector<CString>* g_seen = nullptr;
// Does nothing while no test is collecting: TearDown clears the pointer before seen_ is destroyed,
// and a callback that runs later must not write to it.
void See(const CString& what) {
  if (g_seen != nullptr) g_seen->push_back(what);
}

class RecordingParent : public CWnd {
 public:
  RecordingParent() {
    CreateEx(0, QStringLiteral("QvMenuTableParent"), QStringLiteral("parent"), WS_POPUP, CRect(0, 0, 300, 600),
             nullptr, 0);
  }
  ~RecordingParent() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TREE_ADD_USERS) {
      // The posted users are taken over, and so freed, here. This message is the only trace of the
      // add-buddy command, so it arrives only when Run pumps.
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      See("buddy-add " + users.ids + "/" + users.names);
      return 0;
    }
    // The main view frees these ids; the walk only lets them go.
    if (message == UM_TREE_GROUP_CLICKED) qv::TakePosted<CString>(wParam);
    if (message == UM_GROUP_MEMBERS_CHAT) qv::TakePosted<CString>(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class TreeMenuTableTest : public qvtest::SkinnedUiTest {
 public:
  void SetUp() override {
    ClearIniValueCache();
    SetSiteCode(CString());
    SetMyUserId("kim");
    // This is the shared store of the process and not one owned by the fixture, so rows and
    // settings left by other tests are still in it. The block list and the three settings are
    // emptied for that reason.
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    store_->Database().ExecuteSql("DELETE FROM tblBlockUser");
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MSG_LASTPOS"}) store_->SetConfigValue(key, "");
    SetServerDatabaseStore(store_);
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE | MAIN_FUNCTION_USER);
    // Generation 2 gives the CMessageWindow2 that the wrapped opener below casts to; with another
    // window class the walk would record "no note window".
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    InstallNoteWindowCreator();
    // No box is built; its kind and the first line of its text are recorded. A text "a\nb" is kept
    // as "a". Nobody answers a confirmation, and the outcomes expected for these commands end at
    // the question.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([](const ALERT_WINDOW_PARAM& box) -> IOpenFrame* {
      See((box.kind == ALERT_KIND_CONFIRM ? "confirm " : "alert ") + box.text.section('\n', 0, 0));
      return nullptr;
    });
    g_seen = &seen_;
    WindowOpeners openers;
    FillNoteWindowOpeners(openers);
    // The real opener is copied out before the member is replaced. The new function calls this
    // copy; going through the member it would call itself without end.
    const auto realNoteOpener = openers.openNoteWindow;
    openers.openNoteWindow = [this, realNoteOpener](const OPEN_MESSAGE_PARAM& request) {
      const HWND window = realNoteOpener(request);
      auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window));
      if (frame == nullptr) {
        See("no note window");
        return window;
      }
      // Remembered so that Run can close it after the command, and TearDown if a test ends early.
      notes_.push_back(window);
      CString title;
      frame->GetWindowText(title);
      // The mode goes in first, and the other three values in one call, so a percent sign in the
      // title or an id is not taken for a placeholder. Mode 2 and recipient lee without a group
      // give: note 2 "쪽지 쓰기" to lee.
      See(QStringLiteral("note %1 \"%2\" to %3%4")
              .arg(frame->GetViewMode())
              .arg(title, request.recipientIds.join(','), request.groupKey.isEmpty() ? CString() : " group " + request.groupKey));
      return window;
    };
    // This opener and those after it only record their arguments and return no window, so nothing
    // is left to close.
    openers.openTalkWithUsers = [](const CString& ids, const CString& names, int) {
      See("chat " + ids + "/" + names);
      return HWND(0);
    };
    openers.showUserDetail = [](const CString& id) {
      See("detail " + id);
      return HWND(0);
    };
    openers.createEditBuddyWindow = [](const RECT&, HWND, const CStringArray& ids, const CStringArray&) {
      See("buddy-editor " + ids.join(','));
      return HWND(0);
    };
    openers.openSelectUser = [](const CString& title, HWND, HWND) {
      See("pick-users " + title);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    TreeMenuServices services;
    // Answers like a user who typed a name and confirmed, so the command goes on past the question
    // with this text.
    services.askCustomNickname = [](const CustomNickQuestion& question, CString& text) {
      See("ask " + question.title);
      text = QStringLiteral(u"별칭");
      return true;
    };
    services.showProfileEditor = [](const RECT&) {
      See("profile-editor");
      return HWND(0);
    };
    // The layout tells the two conference commands apart: both come through here, the video one
    // with 1 and the audio one with 4.
    services.createConference = [](HWND, const CStringArray& ids, int layout) {
      See(QStringLiteral("conference %1 layout %2").arg(ids.join(',')).arg(layout));
      return HWND(0);
    };
    services.openLink = [](const CString& address, HWND) { See("link " + address); };
    InstallTreeMenuServices(services);
    // Answers like a user who cancelled. Adding and renaming groups thus stop at the question, and
    // the list stays the same for the commands that follow.
    InstallGroupNameAsker([](const GroupNameQuestion& question, CString&) {
      See("ask " + question.title);
      return false;
    });
  }
  void TearDown() override {
    InstallTreeMenuServices(TreeMenuServices{});
    InstallGroupNameAsker(nullptr);
    for (HWND window : notes_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    // What the commands posted is delivered before the trees are destroyed, while the parent and
    // the list of recorded texts still exist.
    qvtest::PumpFor(20);
    trees_.clear();
    g_seen = nullptr;
    InstallWindowOpeners(WindowOpeners{});
    CUWindowFactory::GetInstance().SetAlertWindowCreator(nullptr);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    // The store is only detached, not deleted, since the fixture does not own it.
    SetServerDatabaseStore(nullptr);
    ClearIniValueCache();
    // A fresh value object replaces the whole site profile, so no setting changed during a test
    // survives it.
    qv::SiteProfile().With([](SiteProfileValues& v) { v = SiteProfileValues(); });
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    qvtest::SkinnedUiTest::TearDown();
  }
  // The buddy list: lee and park in 10, kim (the user himself) in 11.
  CUTreeView& MakeBuddyList() {
    auto tree = std::make_unique<CUTreeView>();
    EXPECT_TRUE(tree->CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, "group",
                                 CString(), "group"));
    tree->OnInitialUpdate();
    tree->AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
    tree->AddGroup("11", "0", "나", "00011", "", 0, 1, FALSE);
    tree->AddUser("lee", "10", "이서연#본부장#경영지원", "1", "", "1", "", "", "", "", "", "");
    tree->AddUser("park", "10", "박지훈#팀장", "1", "", "1", "", "", "", "", "", "");
    tree->AddUser("kim", "11", "김민수#대표이사", "1", "", "1", "", "", "", "", "", "");
    tree->ExpandGroup(tree->FindRowById("10"), "10");
    // The row of 11 is looked up only now: opening 10 has added rows, and a number taken earlier
    // could point at another row.
    tree->ExpandGroup(tree->FindRowById("11"), "11");
    trees_.push_back(std::move(tree));
    return *trees_.back();
  }
  // What one command hands on, with the windows it opened closed again.
  std::vector<std::string> Run(const std::function<void()>& command) {
    seen_.clear();
    command();
    // Some outcomes are posted and not called directly, such as the added buddies, so the loop has
    // to turn before the recording is read.
    qvtest::PumpFor(10);
    for (HWND window : notes_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    notes_.clear();
    std::vector<std::string> said;
    for (const CString& what : seen_) said.push_back(what.toStdString());
    return said;
  }

  // Points to the process-wide store and is never deleted here.
  CDBEmulator* store_ = nullptr;
  // Declared before trees_, so the trees are gone before their parent window is.
  RecordingParent parent_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
  std::vector<CString> seen_;
  std::vector<HWND> notes_;
};

using Expected = std::map<UINT, std::vector<std::string>>;

// Every command of the user menu, on lee's row.
TEST_F(TreeMenuTableTest, EveryUserMenuCommandReachesWhatItOpens) {
  using namespace treemenu;
  // lee is the target because he is not the signed-in user, who is kim. Both are needed in the
  // list: kim's own row is in group 11.
  CUTreeView& tree = MakeBuddyList();
  const CString lee = QStringLiteral(u"이서연 본부장");
  // Names come from the directory cache, which holds neither user here: the id stands in.
  const Expected expected = {
      {kChat, {"chat lee/lee"}},
      {kNote, {"note 2 \"쪽지 쓰기\" to lee"}},
      {kUserVideo, {}},
      {kUserSms, {}},
      {kMail, {}},
      {kRemoteControl, {"confirm 대상자 : lee \t상대방에게"}},
      {kRemoteSupport, {"confirm 대상자 : lee \t상대방에게"}},
      {kDetails, {"detail lee"}},
      {kAddBuddy, {"buddy-add lee/lee"}},
      {kRemoveBuddy, {"confirm 선택된 사용자(1명)를 삭제하시겠습니까?"}},
      {kBlockNote, {}},
      {kBlockChat, {}},
      {kOwnProfile, {"profile-editor"}},
      {kProfileFromTree, {"profile-editor"}},
      {kChatRoomsWithUser, {}},
      {kNotesFromUser, {}},
      {kNotesToUser, {}},
      {kCrateview, {}},
      {kCustomNickname, {"ask 별칭설정"}},
      {kBuddyEditor, {"buddy-editor lee"}},
      {kApprovalPage, {}},
      {kVideoConference, {"conference lee layout 1"}},
      {kAudioConference, {"conference lee layout 4"}},
      {kAddMeRequest, {"alert 다음 사용자는 로그아웃 상태이므로 전달하지 못했습니다."}},
  };
  // The walk follows the command table, and the map is only looked up. A new command therefore
  // needs its line in the map as well, with an empty list if it hands on nothing.
  for (const TreeUserCommands::UserCommandEntry& entry : TreeUserCommands::UserCommandTable()) {
    SCOPED_TRACE(entry.id);
    // The lookup comes before the skip below, which is why the approval page has an entry although
    // it is never run.
    const auto wanted = expected.find(entry.id);
    ASSERT_NE(wanted, expected.end()) << "a user-menu command without its expected outcome";
    // The approval page is a web frame, which this test does not load.
    if (entry.run == &TreeUserCommands::UserMenuApprovalPage) continue;
    // The row is looked up and selected again for each command, so that one command does not
    // depend on where the one before left the selection.
    tree.SelectRow(tree.FindRowById("lee"));
    // The full list is compared, so an empty expectation also fails if the command opens a note,
    // asks a question or shows an alert.
    EXPECT_EQ(Run([&] { tree.UserCommands().RunUserCommand(entry.id, "lee", lee); }), wanted->second);
  }
}

// Every command of the group menu, on the buddy group 10 (lee and park) and on a
// department of the chart.
TEST_F(TreeMenuTableTest, EveryGroupMenuCommandReachesWhatItOpens) {
  using namespace treemenu;
  // Group 10 holds lee and park and no subgroup, so the notes with and without subgroups go to the
  // same two. They come out as park,lee although lee was added first, and the chat takes their
  // names from the first field of the info text.
  CUTreeView& buddies = MakeBuddyList();
  const Expected expected = {
      {kNoteToAll, {"note 2 \"쪽지 쓰기\" to park,lee"}},
      {kNoteWithoutSubGroups, {"note 2 \"쪽지 쓰기\" to park,lee"}},
      {kChatWithAll, {"chat park,lee/박지훈,이서연"}},
      {kVideoChat, {}},
      {kGroupSms, {}},
      {kDeleteGroup, {"confirm 선택된 그룹의 하위 사용자가 모두 삭제됩니다."}},
      {kAddSubGroup, {"ask 하위 그룹 추가"}},
      {kAddTopGroup, {"ask 최상위 그룹 추가"}},
      {kRenameGroup, {"ask 그룹명 변경"}},
      {kTransferGroup, {"pick-users 내목록을 전송할 사용자 선택"}},
      {kAddUser, {"pick-users "}},
      {kNoteByPosition, {}},
      {kWithSubGroupsA, {}},
      {kGroupNote, {}},
      {kWithoutSubGroupsA, {}},
      {kGroupMailB, {}},
      {kWithSubGroupsB, {}},
      {kWithoutSubGroupsB, {}},
      {kStrategyNote, {"note 2 \"쪽지 쓰기\" to park,lee"}},
      {kGroupMail, {}},
      {kGroupInformation, {}},
      {kApprovalPage, {}},
      {kAddLink, {}},
  };
  // The same group serves the whole walk. That works because deleting it stops at the confirmation
  // and renaming at the cancelled question, so 10 is still there for the commands after them.
  for (const TreeGroupCommands::GroupCommandEntry& entry : TreeGroupCommands::GroupCommandTable()) {
    SCOPED_TRACE(entry.id);
    const auto wanted = expected.find(entry.id);
    ASSERT_NE(wanted, expected.end()) << "a group-menu command without its expected outcome";
    if (entry.run == &TreeGroupCommands::GroupMenuApprovalPage) continue;  // a web frame
    // The command gets a row and not an id, so the row is looked up for each run and follows the
    // group if it has moved.
    EXPECT_EQ(Run([&] { buddies.GroupCommands().RunGroupCommand(entry.id, buddies.FindRowById("10")); }), wanted->second);
  }
}

}  // namespace
