// The first-generation search result list's row menu walked through its command
// table: every command runs on lee's row through the real chat and note openers and
// says what a user would see (the chat room, the note window with its mode and
// recipients, the question asked, the page or list it asks for). A table entry
// without an expectation here fails the walk.
#include <gtest/gtest.h>

#include "common/messenger_mgr.h"
#include "common/note_tab_messages.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/window_handles.h"
#include "mainview/main_view_messages.h"
#include "org/tree_messages.h"
#include "storage/database_interface.h"
#include "storage/store_messages.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/fixed_font.h"
#include "support/menu_walk.h"
#include "ui/skinned_test.h"
#include "users/pickers/search_result_check_box.h"
#include "users/pickers/search_result_menu_items.h"

namespace {

using namespace searchmenu;

// Puts a check-box list with kim in row 0 and lee in row 1 under recording windows. The four
// windows and the openers report into one MenuWalk, so a command that touches several of them
// leaves its lines in the order things happened.
class SearchResultMenuTableTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    SetMyUserId("kim");
    SetMyNameRecord(QStringLiteral(u"김민수#과장"));
    SetSiteCode(CString());
    ClearIniValueCache();
    ASSERT_TRUE(UpgradeSchema(DatabaseInterface::GetInstance()));
    InstallConfigTableAccess(Store());
    // The store is one instance for the whole process, so rows of an earlier test could still be
    // there. Without this delete lee could start out blocked, and the config values blanked below
    // could send a command another way.
    Store().Database().ExecuteSql("DELETE FROM tblBlockUser");
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MSG_LASTPOS", "VIDEO_CREATE_URL"}) Store().SetConfigValue(key, "");
    // The call goes without the question box, to the numbers below (no call service is
    // set up, so none goes out).
    folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
    // The cache was cleared before CALL_QUESTION was written and may have been filled since, so it
    // is emptied again to make the next read see the N.
    ClearIniValueCache();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    Know("kim", u"김민수#과장#개발팀#1001#kim@q.kr#01011110000");
    Know("lee", u"이서연#대리#개발팀#1002#lee@q.kr#01022220000");
    walk_.Install();
    // The handles exist only after Make, so the windows come before the registrations that pass
    // GetSafeHwnd on.
    for (qvtest::NamingWindow* window : {&parent_, &main_, &mainView_, &noteTab_}) ASSERT_TRUE(window->Make());
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    SetMainViewWindow(mainView_.GetSafeHwnd());
    SetNoteTabWindow(noteTab_.GetSafeHwnd());
    ASSERT_TRUE(list_.Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                             RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
    list_.OnInitialUpdate();
    for (const char* id : {"kim", "lee"}) list_.AddUserRow(*Store().FindUser(id), id);
  }
  void TearDown() override {
    // The list goes first, while its parent and the registered windows still exist; the registered
    // handles are then zeroed before the windows behind them are destroyed, so no handle of a dead
    // window stays registered.
    list_.DestroyWindow();
    walk_.Uninstall();
    SetMainViewWindow(0);
    SetNoteTabWindow(0);
    CMessengerMgr::GetInstance().SetMainWnd(0);
    for (qvtest::NamingWindow* window : {&parent_, &main_, &mainView_, &noteTab_}) window->DestroyWindow();
    Store().Directory().Clear();
    SetMyNameRecord(CString());
    SetConfigTableAccess(ConfigTableAccess{});
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  static CDBEmulator& Store() { return CDBEmulator::GetInstance(); }
  // The info string is split at '#': piece 0 is the name and piece 1 the position, which is how
  // lee shows up as 이서연 대리 in the expected lines.
  static void Know(const char* id, const char16_t* info) {
    User user;
    user.id = id;
    user.partId = "D100";
    user.info = QString::fromUtf16(info);
    user.status = "1";
    user.phoneStatus = "1";
    Store().Directory().PutUser(user);
  }

  // Declared first because the windows below are constructed with it: members are destroyed in
  // reverse order, so list_ goes first and walk_ last.
  qvtest::MenuWalk walk_;
  qvtest::NamingWindow parent_{walk_,
                               "list parent",
                               {{UM_TREE_ADD_USERS, {"add-users", qvtest::Carried::kOwnedUsers}},
                                {UM_USER_CHECK_CHANGED, {"check", qvtest::Carried::kOwnedText}},
                                {UM_CHECKS_CHANGED, {"checks"}}}};
  qvtest::NamingWindow main_{walk_, "main", {{UM_ROOM_LIST_CHANGED, {"room-list-changed", qvtest::Carried::kOwnedText}}}};
  qvtest::NamingWindow mainView_{walk_,
                                 "main view",
                                 {{UM_SELECT_TAB, {"tab"}},
                                  {UM_SEARCH_ROOMS_WITH_USER, {"rooms-with", qvtest::Carried::kOwnedUsers}}}};
  qvtest::NamingWindow noteTab_{walk_,
                                "note tab",
                                {{UM_NOTE_TAB_SELECT_LIST, {"list"}},
                                 {UM_NOTE_TAB_SEARCH_SENDER, {"notes-from", qvtest::Carried::kOwnedUsers}},
                                 {UM_NOTE_TAB_REPEAT_SEARCH, {"search-again"}}}};
  CSearchResultCheckBox list_;
};

TEST_F(SearchResultMenuTableTest, EveryRowMenuCommandReachesWhatItOpens) {
  // Each entry holds the lines a command must leave, in order; an empty entry means the command
  // leaves no line at all. Select all shows the pattern: two rows give a check line and a checks
  // line each, four in all.
  const qvtest::MenuWalk::Expected expected = {
      // The new room's row is stored first; the store tells the main window.
      {kTalk, {"chat kim_lee kim,lee/김민수 과장,이서연 대리 \"\"", "main takes room-list-changed kim_lee"}},
      {kNote, {"note 2 \"쪽지 쓰기\" to lee"}},
      {kDetails, {"detail lee"}},
      {kAddToBuddies, {"list parent takes add-users lee/이서연 대리"}},
      {kSelectAll, {"list parent takes check kim\t김민수 과장", "list parent takes checks",
                    "list parent takes check lee\t이서연 대리", "list parent takes checks"}},
      {kSms, {}},
      {kMail, {}},
      {kVideoChat, {}},
      {kRemoteControl, {"confirm 대상자 : 이서연 [대리]\t상대방에게"}},
      {kRemoteSupport, {"confirm 대상자 : 이서연 [대리]\t상대방에게"}},
      {kOfficeCall, {}},
      {kMobileCall, {}},
      {kTransferOffice, {}},
      {kTransferMobile, {}},
      {kBlockChat, {}},
      {kBlockNote, {}},
      {kCrateview, {}},
      {kVideoConference, {"conference lee layout 1"}},
      {kAudioConference, {"conference lee layout 4"}},
      {kRoomsWithUser, {"main view takes rooms-with lee/이서연", "main view takes tab"}},
      // The second generation's note tab searches again.
      {kNotesFromUser, {"main view takes tab", "note tab takes notes-from lee/이서연", "note tab takes search-again"}},
  };
  // RunMenuCommand is called directly, so no menu is shown and greying plays no part here; row 1
  // and the id list with lee stand for a right click on lee's row.
  walk_.WalkTable(CSearchResult::MenuCommandTable(), expected,
                  [&](UINT id) { list_.RunMenuCommand(id, 1, {"lee"}); });
}

}  // namespace
