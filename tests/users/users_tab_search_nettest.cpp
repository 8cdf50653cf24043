// Searching from the users tab against the development server: a keyword lists the
// users whose records hold it under "검색결과 (N명)", a keyword too short asks
// nothing, a multi-search sends the department and the field together, a search
// past the server's limit gets the notice, and a user double-clicked in the chart
// the server filled opens his chat (behind the information barrier the server is
// asked first).
#include <gtest/gtest.h>

#include <QDir>

#include "common/messenger_mgr.h"
#include "common/once_per_login.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "chat/window/open_room_actions.h"
#include "mainview/main_view.h"
#include "net/connection_services.h"
#include "net/directory_messages.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_view_pane.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_services.h"
#include "net/pending_group_action.h"
#include "net/ssl_socket.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/text_file.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_combo_box.h"
#include "users/sub_user_view.h"
#include "users/tab/result_caption.h"

namespace {

using qvtest::WriteText;

// Signs in to a development server process over a real connection and drives a users page the way
// a user does, by its search row and its chart. The tests check both ends: the request line the
// server received, and what the page shows once the reply has come back. Replies run through the
// event loop, so results are awaited by pumping events and never read straight after a click. The
// recorders stand in for the main window, the login view and the main view.
class UsersTabSearchNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    savedOpeners_ = GetWindowOpeners();
    const QString dir = sandbox_.Path("server");
    // The full sample set is written first, and the files below then replace the parts these tests
    // count on. All of it must be on disk before the server starts.
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("departments.json"), R"({"departments": [
      {"id": "D000", "name": "큐보렉스", "parent": ""},
      {"id": "D100", "name": "경영지원팀", "parent": "D000"},
      {"id": "D200", "name": "개발팀", "parent": "D000"}]})"));
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("folders.json"), R"({"kim": []})"));
    // The records are chosen for the counts below: "이서" fits one user, "박" fits two in different
    // departments, and the position 사원 is held by two. Only lee has an office number.
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("users.json"), R"({"users": [
      {"id": "kim", "name": "김민수", "department": "D100", "position": "과장", "password": "pass1234"},
      {"id": "lee", "name": "이서연", "department": "D200", "position": "대리", "password": "p", "phone": "02-555-1234"},
      {"id": "park", "name": "박지훈", "department": "D200", "position": "사원", "password": "p"},
      {"id": "pak", "name": "박하늘", "department": "D100", "position": "사원", "password": "p"}]})"));
    // With a limit of 1, a search matching two users already goes past it; the tests that need one
    // plain result use keywords fitting one user.
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("settings.json"), R"({"search_limit": 1, "config": {}})"));
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    // The client has to know the server's certificate authority before it connects, so the path is
    // written and the cached ini values are dropped ahead of the sign-in.
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    // The store is in place before the connection services and the sign-in.
    SetServerDatabaseStore(store_.get());
    InstallConfigTableAccess(*store_);
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    SetMainViewWindow(mainView_.Hwnd());
    ResetOncePerLogin();
    // A failed sign-in stops SetUp here, so no page is built on a session that does not exist.
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_TRUE(owner_.CreateEx(0, "QvUsersSearchOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0));
    page_ = std::make_unique<CSubUserView>();
    ASSERT_TRUE(page_->CreatePage(&owner_, CRect(0, 0, 400, 600), 2001));
    page_->ShowTab(SW_SHOW);
  }
  void TearDown() override {
    // The page goes before the owner window it was created in, and while store and connection are
    // still there.
    page_.reset();
    owner_.DestroyWindow();
    // The search switches are process-wide and some tests turn them on; left at 1 they would
    // change the request other tests expect.
    Switches().multiSearch.store(0);
    Switches().useTotalSearch.store(0);
    InstallWindowOpeners(savedOpeners_);
    SetMainViewWindow(0);
    ResetOncePerLogin();
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    SetConfigTableAccess(ConfigTableAccess{});
    // The global pointer is cleared first, then the store is destroyed.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ResetSessionConfig();
  }
  void SignIn() {
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
  }
  // Fills the search box and sends the button's click command, so the keyword passes the same
  // checks as one typed by hand.
  void Search(const CString& keyword) {
    page_->SearchRow().SearchBox().SetText(keyword);
    page_->SendMessage(WM_COMMAND, MAKEWPARAM(CUsersSearchRow::kSearchButtonId, BN_CLICKED), 0);
  }
  // The page's window handle in decimal, as it stands at the end of a search request. With it a
  // test waits for the request of its own page.
  std::string Handle() const { return std::to_string(static_cast<unsigned long>(page_->GetSafeHwnd())); }
  static std::string Utf8(const char16_t* text) { return QString::fromUtf16(text).toStdString(); }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  // Built on db_, and therefore declared after it, so that it is destroyed before it.
  std::unique_ptr<CDBEmulator> store_;
  // The barrier's answer (the ids a chat may hold) comes to the main window as heap texts.
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED, UM_INFO_BARRIER_IDS}, {UM_INFO_BARRIER_IDS}};
  CReplyRecorder loginView_;
  CReplyRecorder mainView_;
  CSSLSocket socket_;
  WindowOpeners savedOpeners_;
  CWnd owner_;
  std::unique_ptr<CSubUserView> page_;
};

TEST_F(UsersTabSearchNetTest, AKeywordListsTheUsersFoundUnderTheCountedCaption) {
  // One character is refused, and nothing would signal that. The proof comes after the second
  // search: requests travel in order, so once "이서" has reached the server, an earlier "이" would
  // have been counted too.
  Search(QStringLiteral(u"이"));
  EXPECT_EQ(page_->ResultCount(), 0);
  Search(QStringLiteral(u"이서"));
  ASSERT_TRUE(server_.WaitForReceived(Utf8(u"SearchRequestForPC\t0\t이서\t") + Handle(), 5000));
  EXPECT_EQ(server_.CountReceived(Utf8(u"SearchRequestForPC\t0\t이\t") + Handle()), 0u)
      << "one character is not searched";
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 1; }));
  CSearchResult& list = page_->GetSearchResult();
  ASSERT_EQ(list.GetRowCount(), 1);
  EXPECT_EQ(list.GetItemText(0, CSearchResult::kId), "lee");
  EXPECT_EQ(UsersResultCountText(page_->ResultCount()), QStringLiteral(u"검색결과 (1명)"));
  EXPECT_EQ(page_->GetPage(), CSubUserView::kResultsPage);
  EXPECT_TRUE(list.IsWindowVisible());
  EXPECT_TRUE(page_->SearchRow().SearchButton().IsWindowEnabled()) << "enabled again at the end";
  // The page also asks the main view to bring the search tab forward; the recorder in its place
  // keeps the message.
  ASSERT_TRUE(mainView_.WaitFor(UM_SELECT_TAB));
  EXPECT_EQ(mainView_.Of(UM_SELECT_TAB).back().wParam, static_cast<WPARAM>(NAVI_SEARCH));
}

// The office-number type ("전화번호", code 4) takes digits and "-" only, and the server
// looks in that field alone.
TEST_F(UsersTabSearchNetTest, AnOfficeNumberSearchTakesDigitsAndFindsTheNumbersOwner) {
  page_->SendMessage(UM_COMBO_SELECTED, 4, 0);
  ASSERT_EQ(page_->SearchRow().CurrentSearchTypeCode(), "4");
  // The blank makes this keyword invalid for a number search, so it must not be sent. The next
  // one, "555-12", is part of lee's 02-555-1234 and finds him.
  Search(QStringLiteral(u"555 1234"));
  Search(QStringLiteral(u"555-12"));
  ASSERT_TRUE(server_.WaitForReceived("SearchRequestForPC\t4\t555-12\t" + Handle(), 5000));
  EXPECT_EQ(server_.CountReceived("SearchRequestForPC\t4\t555 1234\t" + Handle()), 0u);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 1; }));
  EXPECT_EQ(page_->GetSearchResult().GetItemText(0, CSearchResult::kId), "lee");
}

// The departments a department search finds have no list on this page yet: their
// texts are freed (the sanitizer build sees the leak otherwise), and the search ends.
TEST_F(UsersTabSearchNetTest, ADepartmentSearchEndsWithItsRowsFreed) {
  page_->SendMessage(UM_COMBO_SELECTED, 1, 0);
  Search(QStringLiteral(u"개발"));
  ASSERT_TRUE(server_.WaitForReceived(Utf8(u"SearchRequestForPC\t1\t개발\t") + Handle(), 5000));
  // The result count stays 0 throughout, so the search button becoming usable again is the only
  // sign that the search is over.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->SearchRow().SearchButton().IsWindowEnabled() != FALSE; }));
  EXPECT_EQ(page_->ResultCount(), 0);
}

TEST_F(UsersTabSearchNetTest, AMultiSearchSendsTheDepartmentWithTheFieldAndAcceptsOneCharacter) {
  // The switch makes the page send SearchComplex, with the department and the keyword as separate
  // conditions. "박" alone would fit park and pak; the department 개발팀 leaves park, which also keeps
  // the answer within the limit of 1.
  Switches().multiSearch.store(1);
  page_->SearchRow().DepartmentBox().SetText(QStringLiteral(u"개발팀"));
  Search(QStringLiteral(u"박"));
  ASSERT_TRUE(server_.WaitForReceived(Utf8(u"SearchComplex\tpartnameall=개발팀\t0=박\t") + Handle(), 5000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 1; }));
  EXPECT_EQ(page_->GetSearchResult().GetItemText(0, CSearchResult::kId), "park");
}

// The total search: the keyword goes into the first extra box; on the result page the
// boxes' words are alternatives of the chosen type, and each row of the detailed
// pane adds a condition that every user found meets too.
TEST_F(UsersTabSearchNetTest, ATotalSearchJoinsTheBoxesWordsAndAddsThePanesRows) {
  // Raises the limit from 1 to 10, as a later step expects three users in one answer.
  WriteText(QDir(sandbox_.Path("server")).filePath("settings.json"), R"({"search_limit": 10, "config": {}})");
  Switches().useTotalSearch.store(1);
  // SetUp built its page with the switch still off, so a new one is made after turning it on. The
  // assignment destroys the old page before CreatePage uses the same control id again.
  page_ = std::make_unique<CSubUserView>();
  ASSERT_TRUE(page_->CreatePage(&owner_, CRect(0, 0, 400, 600), 2001));
  page_->ShowTab(SW_SHOW);
  // Sorted, so that the comparison does not depend on the order in which the server answers.
  const auto found = [this] {
    CStringArray ids;
    for (int i = 0; i < page_->GetSearchResult().GetRowCount(); ++i) ids << page_->GetSearchResult().GetItemText(i, CSearchResult::kId);
    ids.sort();
    return ids;
  };
  Search(QStringLiteral(u"이서"));
  ASSERT_TRUE(server_.WaitForReceived(Utf8(u"SearchComplex	이름=이서	") + Handle(), 5000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 1; }));
  CUsersSearchRow& row = page_->SearchRow();
  ASSERT_EQ(row.ExtraBoxCount(), 1);
  // The keyword has moved from the search box into the first extra box, where the next word can
  // join it.
  EXPECT_EQ(row.ExtraBox(0).GetText(), QStringLiteral(u"이서"));
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(CUsersSearchRow::kOrButtonId, BN_CLICKED), 0);
  ASSERT_EQ(row.ExtraBoxCount(), 2);
  row.ExtraBox(1).SetText(QStringLiteral(u"박"));
  // The message names the box by its address, as if the search had been started from inside it.
  // The words of both boxes are sent as "이서||박", which fits lee, park and pak.
  page_->PostMessage(UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(&row.ExtraBox(1)), 0);
  ASSERT_TRUE(server_.WaitForReceived(Utf8(u"SearchComplex	이름=이서||박	") + Handle(), 5000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 3; }));
  EXPECT_EQ(found(), (CStringArray{"lee", "pak", "park"}));
  // A pane row on the department field narrows them to one department.
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(CUsersSearchRow::kAndButtonId, BN_CLICKED), 0);
  CTransparentSearchPane& pane = page_->SearchPane();
  // The pane is created on demand, so its window and its first row are awaited before anything is
  // set in it.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pane.GetSafeHwnd() != 0 && pane.RowCount() == 1; }));
  // The field list's handle tells the pane which row the choice belongs to; entry 1 is the
  // department field, sent as "partname".
  pane.SendMessage(UM_COMBO_SELECTED, 1, static_cast<LPARAM>(pane.FieldList(0).GetSafeHwnd()));
  pane.Input(0, 0).SetText(QStringLiteral(u"개발"));
  // The search box may be empty here, since the words are taken from the extra boxes and the pane.
  // The added condition partname=개발 drops pak, who is in 경영지원팀, so three results become two.
  Search(CString());
  ASSERT_TRUE(server_.WaitForReceived(Utf8(u"SearchComplex	이름=이서||박	partname=개발	") + Handle(), 5000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 2; }));
  EXPECT_EQ(found(), (CStringArray{"lee", "park"}));
}

// A search text posted to the page is typed into its box and searched.
TEST_F(UsersTabSearchNetTest, APostedSearchTextIsSearchedAsIfTyped) {
  // The post hands the text over to the page, which puts it into the search box and then searches
  // it without any click.
  qv::PostOwned(page_->GetSafeHwnd(), UM_SEARCH_TEXT, std::make_unique<CString>(QStringLiteral(u"박지")));
  ASSERT_TRUE(server_.WaitForReceived(Utf8(u"SearchRequestForPC\t0\t박지\t") + Handle(), 5000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 1; }));
  EXPECT_EQ(page_->SearchRow().SearchBox().GetText(), QStringLiteral(u"박지"));
  EXPECT_EQ(page_->GetSearchResult().GetItemText(0, CSearchResult::kId), "park");
}

TEST_F(UsersTabSearchNetTest, PastTheServersLimitTheNoticeTellsTheCount) {
  CStringArray notices;
  // The alert is caught as text and no window is opened. The creator refers to the local list, so
  // it has to be removed before the test ends.
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator([&notices](const ALERT_WINDOW_PARAM& param) -> IOpenFrame* {
    notices << param.text;
    return nullptr;
  });
  page_->SendMessage(UM_COMBO_SELECTED, 3, 0);  // "직책/직급": both 사원 answer
  Search(QStringLiteral(u"사원"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !notices.isEmpty(); }));
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(nullptr);
  // The number in the notice is the server's limit, 1, and not the two users who match.
  EXPECT_EQ(notices,
            CStringArray{QStringLiteral(u"1명 이상의 검색 결과는 모두 표시되지 않습니다.\r\n검색 조건을 추가하시기 바랍니다.")});
  // The notice does not replace the result: the one user within the limit is still listed.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->ResultCount() == 1; }));
}

TEST_F(UsersTabSearchNetTest, AUserDoubleClickedInTheChartOpensHisChat) {
  CStringArray opened;
  // Starts from the saved openers and replaces only the chat, so the others keep working as
  // before.
  WindowOpeners openers = savedOpeners_;
  openers.openTalkWithUsers = [&opened](const CString& ids, const CString& names, int) {
    opened << ids + " " + names;
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  WriteSetting("BASE", "DBLCLICK", "");
  page_->ShowPage(CSubUserView::kChartPage, false);
  // The message that follows a login makes the page ask the server for its chart.
  page_->SendTabMessage(UM_TAB_USERS_AFTER_LOGIN, 0, 0);
  CUTreeView& chart = page_->GetOrgTree();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D000") >= 0; }));
  // The chart is filled level by level: selecting D000 brings its departments, and expanding D200
  // brings its members. Each step waits for its rows, because the next one needs their index.
  chart.OnSelecting(chart.FindRowById("D000"), chart.FindRowById("D000"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D200") >= 0; }));
  chart.ExpandGroup(chart.FindRowById("D200"), "D200");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("lee") >= 0; }));
  chart.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(chart.FindRowById("lee")), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened.at(0), QStringLiteral(u"lee 이서연 대리"));
  // Behind the information barrier the server is asked first; the chat waits for it.
  qv::SiteProfile().Set(&SiteProfileValues::informationBarrier, 1);
  WriteConfigTable("CHINESS_WALL", "Y");
  chart.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(chart.FindRowById("lee")), 0);
  EXPECT_TRUE(server_.WaitForReceived("ChineseWallAvailableFirst\tlee", 5000));
  // The server's answer goes to the main window, whose recorder is listed as receiving these ids
  // as heap texts.
  EXPECT_TRUE(main_.WaitFor(UM_INFO_BARRIER_IDS));
  // The site profile is shared by the whole process, so the barrier is lifted again for other
  // tests.
  qv::SiteProfile().Set(&SiteProfileValues::informationBarrier, 0);
}

// "대화" on a department of the chart the server filled opens a chat with its
// members; the same department added to an open group room reaches the room's
// member list.
TEST_F(UsersTabSearchNetTest, ADepartmentOfTheChartBecomesAChatOrJoinsAnOpenGroupRoom) {
  CStringArray opened;
  WindowOpeners openers = savedOpeners_;
  openers.openTalkWithUsers = [&opened](const CString& ids, const CString& names, int mode) {
    // The mode is recorded too, since it is part of what is expected for a department.
    opened << QStringLiteral("%1 %2 %3").arg(ids, names).arg(mode);
    return HWND(0);
  };
  // These two are the real functions: the second half of the test needs the invitation to reach a
  // true room window.
  openers.openRoomKind = &OpenRoomKindOf;
  openers.inviteIntoOpenRoom = &InviteIntoOpenRoomWindow;
  InstallWindowOpeners(openers);
  page_->ShowPage(CSubUserView::kChartPage, false);
  page_->SendTabMessage(UM_TAB_USERS_AFTER_LOGIN, 0, 0);
  CUTreeView& chart = page_->GetOrgTree();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D000") >= 0; }));
  chart.OnSelecting(chart.FindRowById("D000"), chart.FindRowById("D000"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D200") >= 0 && chart.FindRowById("D100") >= 0; }));
  // With an empty room key the action opens a new chat. D200 has not been expanded, so its members
  // must first come from the server, and the opening is awaited.
  chart.StartGroupAction("D200", CString(), CString());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !opened.isEmpty(); }));
  // The ids arrive as one comma-separated text holding both members of D200, and the mode at the
  // end is 2.
  EXPECT_EQ(opened.at(0).section(' ', 0, 0), "lee,park");
  EXPECT_TRUE(opened.at(0).endsWith(" 2"));

  InstallChatWindowFrame();
  auto* chat = new CTalkWindow();
  // The room is made a group room before it opens. It starts with kim and lee, so pak of D100 can
  // only come in by the invitation.
  chat->SetRoomKind(2);
  ASSERT_TRUE(chat->OpenRoom(CRect(300, 100, 700, 600), "GROUP_dev", "kim,lee", QStringLiteral(u"김민수,이서연"),
                             "dev", 1, 1, FRAME_NORMAL, nullptr, 0, 0, 0, 0));
  auto* view = dynamic_cast<CTalkView*>(chat->View()->Window());
  ASSERT_NE(view, nullptr);
  // An opened department hands its members over at once.
  chart.ExpandGroup(chart.FindRowById("D100"), "D100");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("pak") >= 0; }));
  // The same action with a room key adds the members to that open room and starts no new chat.
  chart.StartGroupAction("D100", "GROUP_dev", CString());
  // The list is split at the commas, so that a whole id is compared and not a piece of a longer
  // one.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view->GetMemberIds().split(',').contains("pak"); }))
      << view->GetMemberIds().toStdString();
  // The action's text is gone once the members are delivered, so nothing is left for a later group
  // action to pick up.
  EXPECT_TRUE(PendingGroupAction::Instance().SecondText().isEmpty());
  chat->SendMessage(WM_CLOSE, 0, 0);
  // The pane maker is process-wide as well and is taken out only after the room has been told to
  // close.
  InstallTalkViewPaneMaker({});
}

}  // namespace
