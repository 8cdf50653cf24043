// The users page against the development server: after sign-in it fills the buddy
// list from the folders and then the chart from its top, and a department opened
// twice is asked for once; with OPEN_TREE the user's own department opens by itself,
// and the account checks run once per login.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/once_per_login.h"
#include "common/position_table.h"
#include "org/tree_menu_builder.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_openers.h"
#include "net/connection_services.h"
#include "net/directory_messages.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/store_messages.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "users/sub_user_view.h"
#include "users/pickers/search_result2.h"
#include "mainview/main_view.h"
#include "platform/draw/memory_dc.h"
#include "ui/list/list_messages.h"
#include "common/window_handles.h"
#include "support/text_file.h"
#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_services.h"
#include "common/chosen_positions.h"
#include "common/group_name_asker.h"
#include "common/window_factory.h"
#include "net/window_post.h"
#include "platform/menu.h"
#include <QMenu>

namespace {

using qvtest::WriteText;

class SubUserViewNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    const QString dir = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("departments.json"), R"({"departments": [
      {"id": "D000", "name": "큐보렉스", "parent": ""},
      {"id": "D100", "name": "경영지원팀", "parent": "D000"},
      {"id": "D110", "name": "인사팀", "parent": "D100"},
      {"id": "D200", "name": "개발팀", "parent": "D000"},
      {"id": "D300", "name": "영업팀", "parent": ""}]})"));
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("folders.json"), R"({"kim": [
      {"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010", "members": ["lee"]},
      {"id": "11", "parent": "0", "code": "", "name": "프로젝트", "order": "00011", "members": ["lee", "park"]}]})"));
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("users.json"), R"({"users": [
      {"id": "kim", "name": "김민수", "department": "D100", "position": "과장", "password": "pass1234", "empcode": "1001"},
      {"id": "lee", "name": "이서연", "department": "D200", "position": "대리", "password": "pass5678", "empcode": "1002"},
      {"id": "park", "name": "박지훈", "department": "D200", "position": "사원", "password": "pw", "empcode": "1003"},
      {"id": "parkjh", "name": "박주희", "department": "D110", "position": "팀장", "password": "demo1234",
       "empcode": "1005"}]})"));
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dir).filePath("settings.json"),
                                      R"({"config": {"INITIAL_PASSWORD": "demo1234"}})"));
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    InstallConfigTableAccess(*store_);  // the server's CONFIG lines land in this store
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    ResetOncePerLogin();
  }
  void TearDown() override {
    ResetOncePerLogin();
    qv::SiteProfile().Set(&SiteProfileValues::openTreeByMyPart, 0);
    Switches().useServerDatabase.store(0);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    SetConfigTableAccess(ConfigTableAccess{});
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ResetSessionConfig();
  }

  void SignIn(const CString& id = "kim", const CString& password = "pass1234") {
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_, id, password));
  }

  // The page under a visible owner, the page shown, loaded as after sign-in.
  void OpenPage(CWnd& owner, CSubUserView& page, int shown) {
    ASSERT_TRUE(owner.CreateEx(0, "QvUsersPageOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
    ASSERT_TRUE(page.CreatePage(&owner, CRect(0, 0, 300, 600), 2001));
    page.ShowPage(shown, false);
    page.SendTabMessage(UM_TAB_USERS_AFTER_LOGIN, 0, 0);
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};
  CReplyRecorder loginView_;
  CSSLSocket socket_;
};

TEST_F(SubUserViewNetTest, ASignedInPageFillsBothTreesAndAsksForADepartmentOnce) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvUsersPageOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
  CSubUserView page;
  ASSERT_TRUE(page.CreatePage(&owner, CRect(0, 0, 300, 600), 2001));
  page.ShowTab(SW_SHOW);
  EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kBuddyTree), page.GetBuddyTree().GetSafeHwnd());
  EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kOrganizationTree), page.GetOrgTree().GetSafeHwnd());
  page.SwitchSubView(USERS_SUBVIEW_ORGANIZATION, false);
  EXPECT_TRUE(page.GetOrgTree().IsWindowVisible());
  EXPECT_FALSE(page.GetBuddyTree().IsWindowVisible());

  page.SendTabMessage(UM_TAB_USERS_AFTER_LOGIN, 0, 0);
  CUTreeView& chart = page.GetOrgTree();
  CUTreeView& buddies = page.GetBuddyTree();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D300") >= 0; }));
  EXPECT_EQ(server_.CountReceived("MyFolderRequest"), 1u);
  EXPECT_TRUE(server_.WaitForReceived("SubOrganizationRequest\t0", 5000));
  EXPECT_GE(buddies.FindRowById("10"), 0);
  EXPECT_GE(buddies.FindRowById("11"), 0);
  std::vector<User*> copies;
  buddies.FindUsers("lee", &copies);
  EXPECT_EQ(copies.size(), 2u);

  // The top department opens with its sub-departments from the server.
  chart.OnSelecting(chart.FindRowById("D000"), chart.FindRowById("D000"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D200") >= 0; }));
  const int d200 = chart.FindRowById("D200");
  chart.ExpandGroup(d200, "D200");
  chart.RemoveGroupRows(d200, "D200", 1);
  chart.ExpandGroup(d200, "D200");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("park") >= 0; }));  // D200's members
  // Requests travel in order on the one connection: once a later one is in, a second
  // D200 request would have arrived before it.
  chart.ExpandGroup(chart.FindRowById("D100"), "D100");
  ASSERT_TRUE(server_.WaitForReceived("SubOrganizationRequest\tD100", 5000));
  EXPECT_EQ(server_.CountReceived("SubOrganizationRequest\tD200"), 1u);

  // The quick menu's note asks for what is checked in the tree on show.
  sandbox_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  chart.SetRowChecked(chart.FindRowById("D300"), 1);
  chart.SetRowChecked(chart.FindRowById("park"), 1);
  CheckedEntries departments{{"stale", ""}};
  CheckedEntries users;
  page.SendMessage(UM_GET_CHECKED_ITEMS, reinterpret_cast<WPARAM>(&departments), reinterpret_cast<LPARAM>(&users));
  ASSERT_EQ(departments.size(), 1u);
  EXPECT_EQ(departments[0].id, "D300");
  EXPECT_EQ(departments[0].name, QStringLiteral(u"영업팀"));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].id, "park");
  chart.SetRowChecked(chart.FindRowById("D300"), 0);
  chart.SetRowChecked(chart.FindRowById("park"), 0);
  sandbox_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "N");
  ClearIniValueCache();

  page.ShowPage(CSubUserView::kMyListPage, false);
  EXPECT_FALSE(page.GetOrgTree().IsWindowVisible());
  EXPECT_TRUE(page.GetBuddyTree().IsWindowVisible());
  // A value outside the five pages is only recorded.
  page.ShowPage(1010, false);
  EXPECT_EQ(page.GetPage(), 1010);
  EXPECT_TRUE(page.GetBuddyTree().IsWindowVisible());
}

// "직위별 쪽지 전송" on a department of the chart asks through the page, so the answer
// and the departments opened after it reach the page (asked by the tree itself, every
// organisation reply went to the tree, which takes none).
TEST_F(SubUserViewNetTest, APositionNoteAsksThroughThePageAndLaterDepartmentsStillFill) {
  ASSERT_NO_FATAL_FAILURE(WriteText(QDir(sandbox_.Path("server")).filePath("positions.json"),
                                    R"({"departments": {"D100": [{"name": "과장", "code": "P10"}]}})"));
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvUsersPageOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
  CSubUserView page;
  ASSERT_TRUE(page.CreatePage(&owner, CRect(0, 0, 300, 600), 2001));
  page.ShowPage(CSubUserView::kChartPage, false);
  page.SendTabMessage(UM_TAB_USERS_AFTER_LOGIN, 0, 0);
  CUTreeView& chart = page.GetOrgTree();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D000") >= 0; }));
  chart.OnSelecting(chart.FindRowById("D000"), chart.FindRowById("D000"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D100") >= 0 && chart.FindRowById("D200") >= 0; }));

  chart.GroupCommands().RunGroupCommand(treemenu::kNoteByPosition, chart.FindRowById("D100"));
  ASSERT_TRUE(server_.WaitForReceived("RequestPartPositions\tpart\tD100", 5000));
  EXPECT_EQ(CProcessor::GetInstance().GetOrganizationRequests().requestingWindow, page.GetSafeHwnd());
  ASSERT_TRUE(qvtest::PumpUntil([] { return !GetPartPositions(QStringLiteral(u"D100|경영지원팀")).empty(); }));
  EXPECT_EQ(CProcessor::GetInstance().GetOrganizationRequests().requestingWindow, page.GetSafeHwnd());
  chart.ExpandGroup(chart.FindRowById("D200"), "D200");
  EXPECT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("park") >= 0; }));
  ASSERT_NE(page.PositionPicker(), nullptr) << "the positions open the page's picker";
  EXPECT_EQ(page.PositionPicker()->View().PositionBoxCount(), 1u);
  EXPECT_EQ(page.PositionPicker()->View().TargetId(), "D100");
  page.PositionPicker()->ShowWindow(SW_HIDE);
}

// The position picker over the chart's 인사팀: its three positions, all ticked; with one
// taken off, "쪽지쓰기" asks for a note to the department as a whole by position, and
// the two left are the chosen ones. A department without positions is told.
TEST_F(SubUserViewNetTest, ThePositionPickerOfADepartmentWritesANoteByPosition) {
  ASSERT_NO_FATAL_FAILURE(WriteText(QDir(sandbox_.Path("server")).filePath("positions.json"),
                                    R"({"departments": {"D110": [{"name": "팀장", "code": "P10"},
                                        {"name": "과장", "code": "P30"}, {"name": "사원", "code": "P60"}]}})"));
  ASSERT_NO_FATAL_FAILURE(SignIn());
  std::vector<OPEN_MESSAGE_PARAM> notes;
  WindowOpeners openers;
  openers.openNoteWindow = [&notes](const OPEN_MESSAGE_PARAM& note) {
    notes.push_back(note);
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  std::vector<CString> alerts;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&alerts](const ALERT_WINDOW_PARAM& box) -> IOpenFrame* {
    alerts.push_back(box.text);
    return nullptr;
  });
  CWnd owner;
  {
    CSubUserView page;
    ASSERT_NO_FATAL_FAILURE(OpenPage(owner, page, CSubUserView::kChartPage));
    CUTreeView& chart = page.GetOrgTree();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D000") >= 0; }));
    chart.ExpandGroup(chart.FindRowById("D000"), "D000");
    ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D100") >= 0; }));
    chart.ExpandGroup(chart.FindRowById("D100"), "D100");
    ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D110") >= 0; }));

    chart.GroupCommands().RunGroupCommand(treemenu::kNoteByPosition, chart.FindRowById("D110"));
    ASSERT_TRUE(server_.WaitForReceived("RequestPartPositions\tpart\tD110", 15000));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return page.PositionPicker() != nullptr; }));
    CSelectPositionView& view = page.PositionPicker()->View();
    ASSERT_EQ(view.PositionBoxCount(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(view.PositionBox(i).GetCheck(), BST_CHECKED) << i;
    view.PositionBox(2).SetCheck(BST_UNCHECKED);
    view.RunCommand(CSelectPositionView::kFirstPositionBox + 2);
    view.RunCommand(CSelectPositionView::kWriteNote);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].groupKey, "D110");
    EXPECT_EQ(notes[0].groupName, QStringLiteral(u"인사팀"));
    EXPECT_EQ(notes[0].isMyGroup, 0);
    EXPECT_EQ(notes[0].flags & NOTE_OPEN_PER_POSITION, NOTE_OPEN_PER_POSITION);
    std::vector<CString> chosen;
    for (const ChosenPosition& p : GetChosenPositions()) chosen.push_back(p.name);
    const std::vector<POSITION_INFO> shown = view.Positions();
    EXPECT_EQ(chosen, (std::vector<CString>{shown[0].name, shown[1].name}));

    chart.GroupCommands().RunGroupCommand(treemenu::kNoteByPosition, chart.FindRowById("D100"));
    ASSERT_TRUE(server_.WaitForReceived("RequestPartPositions\tpart\tD100", 15000));
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !alerts.empty(); }));
    EXPECT_EQ(alerts, std::vector<CString>{QStringLiteral(u"쪽지를 전송할 사용자가 없습니다.")});
  }
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
  InstallWindowOpeners(WindowOpeners());
  SetChosenPositions({});
}

// The picker's note, written and sent in the first-generation note window, reaches the
// server with the department addressed whole by its positions.
TEST_F(SubUserViewNetTest, ThePickersNoteIsSentToTheDepartmentByPosition) {
  ASSERT_NO_FATAL_FAILURE(WriteText(QDir(sandbox_.Path("server")).filePath("positions.json"),
                                    R"({"departments": {"D110": [{"name": "팀장", "code": "P10"},
                                        {"name": "과장", "code": "P30"}]}})"));
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
  CUWindowFactory::GetInstance().SetNoteGeneration(1);
  InstallNoteWindowCreator();
  WindowOpeners openers;
  FillNoteWindowOpeners(openers);
  InstallWindowOpeners(openers);
  CWnd owner;
  {
    CSubUserView page;
    ASSERT_NO_FATAL_FAILURE(OpenPage(owner, page, CSubUserView::kChartPage));
    CUTreeView& chart = page.GetOrgTree();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D000") >= 0; }));
    chart.ExpandGroup(chart.FindRowById("D000"), "D000");
    ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D100") >= 0; }));
    chart.ExpandGroup(chart.FindRowById("D100"), "D100");
    ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.FindRowById("D110") >= 0; }));
    chart.GroupCommands().RunGroupCommand(treemenu::kNoteByPosition, chart.FindRowById("D110"));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return page.PositionPicker() != nullptr; }));
    page.PositionPicker()->View().RunCommand(CSelectPositionView::kWriteNote);
    CMessageWindow* note = nullptr;
    ASSERT_TRUE(qvtest::PumpUntil([&] {
      for (IOpenFrame* frame : OpenFrameWindows()) {
        if (auto* window = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(frame->GetFrameHwnd()))) note = window;
      }
      return note != nullptr;
    }));
    // A sent note's window closes and deletes itself: its handle tells when.
    const HWND noteWindow = note->GetSafeHwnd();
    note->View().Body().ReplaceSel(QStringLiteral(u"직위별 안내"));
    note->View().OnSend();
    ASSERT_TRUE(server_.WaitForReceived("MESSAGEFROMPC\t{GROUP}D110^", 15000));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(noteWindow); }));
  }
  InstallWindowOpeners(WindowOpeners());
  CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
  CUWindowFactory::GetInstance().SetNoteGeneration(2);
  SetChosenPositions({});
}

// A department search's answers fill the page's department picker, shown over the page;
// its "확인" asks the server for the chosen department's path, which the page follows.
TEST_F(SubUserViewNetTest, TheDepartmentPickerAsksForTheChosenDepartmentsPath) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvUsersPageOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
  CSubUserView page;
  ASSERT_TRUE(page.CreatePage(&owner, CRect(0, 0, 300, 600), 2001));
  qv::PostOwned(page.GetSafeHwnd(), UM_PART_SEARCH_RESULT,
                std::make_unique<FoundDepartment>(FoundDepartment{"D110", QStringLiteral(u"인사팀/D100")}));
  qv::PostOwned(page.GetSafeHwnd(), UM_PART_SEARCH_RESULT,
                std::make_unique<FoundDepartment>(FoundDepartment{"D200", QStringLiteral(u"개발팀/D000")}));
  ::PostMessage(page.GetSafeHwnd(), UM_PART_SEARCH_MANY, 0, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page.DepartmentPicker() != nullptr && page.DepartmentPicker()->IsWindowVisible(); }));
  CPartListView& view = page.DepartmentPicker()->View();
  ASSERT_EQ(view.RadioCount(), 2u);
  EXPECT_EQ(view.Radio(0).Caption(), QStringLiteral(u"인사팀"));
  view.RunCommand(CPartListView::RadioId(0));
  view.RunCommand(CPartListView::kOk);
  ASSERT_TRUE(server_.WaitForReceived("PartListRequest\tD110", 15000));
  EXPECT_TRUE(qvtest::PumpUntil([&] { return page.DepartmentPath().Last() == "D110"; }));
  EXPECT_EQ(view.RadioCount(), 0u);
}

// In the my-list pane of the split page, the list's empty space adds a top-level group:
// the server gets "GroupAdd" with the new id under "0".
TEST_F(SubUserViewNetTest, TheMyListUserListsEmptySpaceAddsATopLevelGroup) {
  sandbox_.Installed("Client.ini", "TREE", "SPLIT_BUDDY_USER_LIST_VIEW", "Y");
  ClearIniValueCache();
  ASSERT_NO_FATAL_FAILURE(SignIn());
  InstallGroupNameAsker([](const GroupNameQuestion&, CString& name) {
    name = QStringLiteral(u"새 그룹");
    return true;
  });
  CWnd owner;
  {
    CSubUserView page;
    ASSERT_NO_FATAL_FAILURE(OpenPage(owner, page, CSubUserView::kMyListPage));
    CUTreeView& buddies = page.GetBuddyTree();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return buddies.FindGroup("11") != nullptr; }));
    ASSERT_NE(page.GetBuddyUserList(), nullptr);
    qv::SetPopupMenuHook([](QMenu* menu) {
      if (QAction* add = qv::FindMenuAction(menu, treemenu::kAddTopGroup)) {
        add->trigger();
      } else {
        menu->close();
      }
    });
    page.GetBuddyUserList()->SendMessage(UM_LIST_BELOW_RCLICK, 0, 0);
    qv::SetPopupMenuHook(nullptr);
    ASSERT_TRUE(server_.WaitForReceived("GroupAdd\tkim\t", 15000));
    std::string added;
    for (const std::string& line : server_.ReceivedLines()) {
      if (line.rfind("GroupAdd\t", 0) == 0) added = line;
    }
    const QStringList fields = QString::fromStdString(added).split('\t');
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[3], "0");
    EXPECT_EQ(fields[4], QStringLiteral(u"새 그룹"));
    EXPECT_EQ(fields[5], "6");
    EXPECT_TRUE(qvtest::PumpUntil([&] { return buddies.FindGroup(fields[2]) != nullptr; })) << "the tree takes it posted";
  }
  InstallGroupNameAsker(nullptr);
}

// A department link of a second-generation result row: the main view is told to show
// the organisation tab, the server gets "PartListRequest\tD110", and its answer, the
// path from the top department down, reaches the users page, which registers itself
// as the users tab's window.
TEST_F(SubUserViewNetTest, ADepartmentLinkAsksForItsPathAndTheAnswerReachesThePage) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvUsersPageOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0));
  CReplyRecorder mainView;
  SetMainViewWindow(mainView.Hwnd());
  {
    CSubUserView page;
    ASSERT_TRUE(page.CreatePage(&owner, CRect(0, 0, 300, 600), 2001));
    EXPECT_EQ(GetUsersTabWindow(), page.GetSafeHwnd());
    User choi;
    choi.id = "choi";
    choi.partId = "D110";
    choi.info = QStringLiteral(u"최유진#과장#인사팀###");
    CDBEmulator::GetInstance().Directory().PutUser(choi);
    CSearchResult2 list;
    ASSERT_TRUE(list.CreateResultList(CRect(0, 0, 400, 300), &owner, 1007, TRUE));
    list.OnInitialUpdate();
    ASSERT_TRUE(list.AddUserRow("choi", QStringLiteral(u"최유진#과장"), "tip", "", "", ""));
    CImageDC dc(400, 100);
    list.BeginRedraw();
    list.DrawRow(nullptr, &dc, 0, 0, 0, 400, 100, FALSE, FALSE, FALSE);
    ASSERT_EQ(list.PartLinks().size(), 1u);
    const CPoint link = list.PartLinks()[0].rect.CenterPoint();
    list.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(link.x), static_cast<LPARAM>(link.y));
    EXPECT_TRUE(server_.WaitForReceived("PartListRequest\tD110", 5000));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !page.PartListPath().isEmpty(); }));
    EXPECT_EQ(page.PartListPath(), "D000/D100/D110");
    ASSERT_TRUE(mainView.WaitFor(UM_SELECT_TAB));
    list.DestroyWindow();
    CDBEmulator::GetInstance().Directory().Clear();
  }
  EXPECT_EQ(GetUsersTabWindow(), HWND(0)) << "the page lets go of the users tab's handle";
  SetMainViewWindow(0);
}

// Counts the password dialogs that open, closing each as it shows.
class PasswordDialogWatch {
 public:
  PasswordDialogWatch() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start(0);
  }
  int Opened() const { return opened_; }

 private:
  void Look() {
    const HWND dialog = FindWindow(CString(), QStringLiteral(u"비밀번호 변경"));
    if (dialog != 0 && dialog != last_) {
      ++opened_;
      ::PostMessage(dialog, WM_CLOSE, 0, 0);
    }
    last_ = dialog;
  }
  QTimer poll_;
  HWND last_ = 0;
  int opened_ = 0;
};

TEST_F(SubUserViewNetTest, TheOwnDepartmentOpensByItselfAndTheAccountChecksRunOncePerLogin) {
  sandbox_.Installed("Client.ini", "CLIENT", "OPEN_TREE", "Y");
  sandbox_.Installed("Client.ini", "CLIENT", "USE_CHANGE_PWD_CHECK", "Y");
  sandbox_.Installed("Client.ini", "CLIENT", "USE_CHANGE_PWD_TYPE", "DIALOG");
  ClearIniValueCache();
  qv::SiteProfile().Set(&SiteProfileValues::openTreeByMyPart, 1);
  Switches().useServerDatabase.store(SDB_TALK | SDB_JSON);
  ASSERT_NO_FATAL_FAILURE(SignIn("parkjh", "demo1234"));
  ASSERT_EQ(ReadConfigTable("INITIAL_PASSWORD"), "demo1234");
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvUsersPageOwner", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0));
  CSubUserView page;
  ASSERT_TRUE(page.CreatePage(&owner, CRect(0, 0, 300, 600), 2001));
  page.SwitchSubView(USERS_SUBVIEW_ORGANIZATION, false);
  PasswordDialogWatch dialogs;
  CUTreeView& chart = page.GetOrgTree();
  auto expanded = [&](const char* id) { return chart.IsGroupExpanded(id); };

  page.SendTabMessage(UM_TAB_USERS_AFTER_LOGIN, 0, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return expanded("D110") && chart.FindRowById("parkjh") >= 0; }, 15000));
  EXPECT_EQ(page.OwnDepartmentId(), "D110");
  EXPECT_TRUE(expanded("D000") && expanded("D100"));
  EXPECT_EQ(server_.CountReceived("MyPartRequest"), 1u);
  EXPECT_EQ(server_.CountReceived("MyFolderRequest"), 1u);
  EXPECT_EQ(dialogs.Opened(), 1);
  EXPECT_EQ(main_.Count(UM_CHECK_ACCOUNT), 1);

  // A department named by a path opens at a later load end, which checks nothing again.
  qv::SendOwned(page.GetSafeHwnd(), UM_PART_NAME, std::make_unique<CString>("D000/D200"), 1);
  EXPECT_EQ(chart.PendingTargets().pathDepartment, "D200");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return expanded("D200"); }));
  EXPECT_EQ(dialogs.Opened(), 1);
  EXPECT_EQ(main_.Count(UM_CHECK_ACCOUNT), 1);
  EXPECT_TRUE(server_.WaitForReceived("SDBREQUESTC", 5000));
  EXPECT_EQ(server_.CountReceived("SDBREQUESTC"), 1u);

  // After a logout the next login's first load end checks again.
  ResetOncePerLogin();
  chart.RemoveGroupRows(chart.FindRowById("D200"), "D200", 1);
  ASSERT_FALSE(expanded("D200"));
  qv::SendOwned(page.GetSafeHwnd(), UM_PART_NAME, std::make_unique<CString>("D200"), 1);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return expanded("D200") && dialogs.Opened() == 2; }));
  EXPECT_EQ(main_.Count(UM_CHECK_ACCOUNT), 2);
  EXPECT_TRUE(server_.WaitForReceivedCount("SDBREQUESTC", 2, 5000));
}

}  // namespace
