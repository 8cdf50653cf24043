// The user search dialog against the development server: Enter in the users page's
// keyword box opens "직원 검색", whose unified search reaches the
// server and lists what it answers; the fields narrow the answer, a further keyword
// from the page goes to the same window, and after Escape the page opens a fresh one.
#include <gtest/gtest.h>

#include <QDir>

#include "common/site_profile_values.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "mainview/tab_page_interfaces.h"
#include "net/connection_services.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "platform/window/virtual_keys.h"
#include "support/text_file.h"
#include "ui/skin/search_box.h"
#include "users/search/user_search_dialog.h"
#include "users/sub_user_view.h"

namespace {

// Runs the dialog against a real development server over a freshly written data folder. A test
// calls SignIn first, drives the page or the dialog, waits with Answered and reads the rows back
// with Ids. Two recorders take the messages meant for the main window and the sign-in view. The
// processor, the messenger manager, the site profile and the configuration table access are shared
// by the whole process, so what SetUp installs there TearDown has to take back.
class UserSearchDialogNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    const QString dir = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(QDir(dir).filePath("departments.json"), R"({"departments": [
      {"id": "D000", "name": "큐보렉스", "parent": ""},
      {"id": "D100", "name": "경영지원팀", "parent": "D000"},
      {"id": "D200", "name": "개발팀", "parent": "D000"}]})"));
    // The expected lists rest on how these names overlap: 이 is in 이서연 and 이정훈, 김 only in 김민수, 정 in
    // 정도현 and 이정훈. A further user whose name holds one of these syllables changes the results
    // below.
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(QDir(dir).filePath("users.json"), R"({"users": [
      {"id": "kim", "name": "김민수", "department": "D100", "position": "과장", "password": "pass1234"},
      {"id": "lee", "name": "이서연", "department": "D200", "position": "대리", "password": "pass5678"},
      {"id": "jungdh", "name": "정도현", "department": "D200", "position": "사원", "password": "pw"},
      {"id": "leejh", "name": "이정훈", "department": "D100", "position": "부장", "password": "pw"}]})"));
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    // The certificate path comes from the started server, so this cannot move above Start. The
    // cache is cleared next, or a value read before the write could still be served.
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    // The page's searches go to the dialog only with the site's separate-window switch.
    qv::SiteProfile().Set(&SiteProfileValues::usersSearchWindow, 1);
  }
  void TearDown() override {
    qv::SiteProfile().Set(&SiteProfileValues::usersSearchWindow, 0);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    // The shared access is emptied before the store behind it is destroyed, so nothing can reach
    // the store through it afterwards.
    SetConfigTableAccess(ConfigTableAccess{});
    store_.reset();
    ResetSessionConfig();
  }

  // A fatal assertion leaves only the function it stands in, so the tests wrap this call in
  // ASSERT_NO_FATAL_FAILURE to stop when signing in fails.
  void SignIn() {
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
  }
  // Column 1 holds the user id. The ids come in row order, so comparing them checks the sorting as
  // well as the content.
  static CStringArray Ids(CUserSearchDialog& dialog) {
    CStringArray ids;
    for (int row = 0; row < dialog.List().GetItemCount(); ++row) ids.push_back(dialog.List().GetItemText(row, 1));
    return ids;
  }
  // Searching also ends when the dialog's own answer timer runs out, so true here does not prove
  // that the server replied; the callers check the rows as well.
  static bool Answered(CUserSearchDialog& dialog) {
    return qvtest::PumpUntil([&] { return !dialog.IsSearching(); }, 10000);
  }
  // No key is pressed: the page is sent the box's search request with the box's address in WPARAM.
  // SendMessage returns once the page has handled it, so a newly opened dialog can be looked up
  // right after.
  void EnterInTheBox(CSubUserView& page, const CString& text) {
    page.SearchRow().SearchBox().SetText(text);
    page.SendMessage(UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(&page.SearchRow().SearchBox()), 0);
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};
  CReplyRecorder loginView_;
  CSSLSocket socket_;
};

TEST_F(UserSearchDialogNetTest, ThePagesBoxOpensTheDialogWhoseSearchesTheServerAnswers) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvUsersPageOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
  CSubUserView page;
  ASSERT_TRUE(page.CreatePage(&owner, CRect(0, 0, 300, 600), 2001));
  page.SwitchSubView(USERS_SUBVIEW_ORGANIZATION, false);

  EnterInTheBox(page, QStringLiteral(u"이"));
  CUserSearchDialog* dialog = page.UserSearch().Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetWindowText(), QStringLiteral(u"직원 검색"));
  ASSERT_TRUE(server_.WaitForReceived("UNIFIED_SEARCH\t{", 5000));
  ASSERT_TRUE(Answered(*dialog));
  // Both names begin with 이 and 서 sorts before 정, so lee stands above leejh.
  EXPECT_EQ(Ids(*dialog), (CStringArray{"lee", "leejh"}));

  // The all field emptied, the name field alone.
  dialog->FieldEdit(0).SetText(CString());
  dialog->FieldEdit(1).SetText(QStringLiteral(u"정도현"));
  dialog->Search();
  ASSERT_TRUE(Answered(*dialog));
  EXPECT_EQ(Ids(*dialog), (CStringArray{"jungdh"}));

  // A further keyword from the page searches in the same window.
  const HWND first = dialog->GetSafeHwnd();
  // The name field still holds 정도현, which would narrow the search for 김 down to nobody.
  dialog->FieldEdit(1).SetText(CString());
  EnterInTheBox(page, QStringLiteral(u"김"));
  // The keyword may reach the open window after the page's handler has returned. Without this wait
  // Answered could see no search running and pass before the new one starts.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return dialog->FieldEdit(0).GetText() == QStringLiteral(u"김"); }));
  ASSERT_TRUE(Answered(*dialog));
  EXPECT_EQ(page.UserSearch().Dialog()->GetSafeHwnd(), first);
  EXPECT_EQ(Ids(*dialog), (CStringArray{"kim"}));
  // One request each for 이, 정도현 and 김; the fresh window's search further down is awaited as the
  // fourth.
  EXPECT_EQ(server_.CountReceived("UNIFIED_SEARCH"), 3u);

  // Escape closes it; the main window hears of it and the page lets it go.
  MSG escape{};
  escape.hwnd = dialog->FieldEdit(0).InnerEdit().GetSafeHwnd();
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  dialog->PreTranslateMessage(&escape);
  ASSERT_TRUE(main_.WaitFor(UM_USER_SEARCH_CLOSED));
  EXPECT_FALSE(::IsWindow(first));
  // The main window is only a recorder here and passes nothing on, so the test hands the closing
  // notice to the page itself.
  page.SendMessage(UM_USER_SEARCH_CLOSED, 0, 0);
  EXPECT_EQ(page.UserSearch().Dialog(), nullptr);

  // The page's search button searches its box too.
  page.SearchRow().SearchBox().SetText(QStringLiteral(u"정"));
  page.SendMessage(WM_COMMAND, CUsersSearchRow::kSearchButtonId, 0);
  ASSERT_NE(page.UserSearch().Dialog(), nullptr);
  EXPECT_NE(page.UserSearch().Dialog()->GetSafeHwnd(), first);
  ASSERT_TRUE(server_.WaitForReceivedCount("UNIFIED_SEARCH", 4, 5000)) << "the fresh window searches its keyword";
  ASSERT_TRUE(Answered(*page.UserSearch().Dialog()));
  EXPECT_EQ(Ids(*page.UserSearch().Dialog()), (CStringArray{"leejh", "jungdh"})) << "이정훈 holds 정 too";
  page.DestroyWindow();
}

// The dialog is opened directly, without a page. 김 matches kim alone, and kim is the user signed
// in, so the presence decides by itself between an empty list and one row.
TEST_F(UserSearchDialogNetTest, ThePresenceNarrowsTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  UserSearchDialogOptions options;
  options.size = UserSearchDialogSize();
  options.title = QStringLiteral(u"직원 검색");
  CUserSearchDialog dialog(options);
  ASSERT_TRUE(dialog.CreateAndShow());
  qvtest::PumpFor(20);
  dialog.FieldEdit(0).SetText(QStringLiteral(u"김"));
  dialog.PresenceCombo().SetText(QStringLiteral(u"오프라인"));
  dialog.Search();
  ASSERT_TRUE(Answered(dialog));
  EXPECT_TRUE(Ids(dialog).isEmpty()) << "kim is signed in";
  dialog.PresenceCombo().SetText(QStringLiteral(u"온라인"));
  dialog.Search();
  ASSERT_TRUE(Answered(dialog));
  EXPECT_EQ(Ids(dialog), (CStringArray{"kim"}));
}

}  // namespace
