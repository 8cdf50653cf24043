// The first-generation buddy-list editor over the real local store, opened through
// the real opener: which groups it lists, the targets OK refuses, the users it files
// (the lines sent, the entries stored, what the buddy tree hears), a new top group, and
// the row menu a real right click opens.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QDir>
#include <QWidget>

#include "alerts/alert_window.h"
#include "app/feature_window_openers.h"
#include "common/alert_box.h"
#include "common/group_name_asker.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "org/buddy_group_ids.h"
#include "org/group_name_rules.h"
#include "org/tree_messages.h"
#include "org/tree_records.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/message_counter.h"
#include "support/recording_command_sink.h"
#include "support/skin_store_suite.h"
#include "support/window_clicks.h"
#include "users/buddies/edit_buddy_window.h"
#include "users/pickers/selected_user_list.h"

namespace {

// Each test seeds groups and users in the shared local store, opens the editor through its factory
// and drives it with commands, row calls or real clicks. Three things are then compared: the
// command lines caught by the recording sink, the records left in the store, and the messages
// counted by a window registered as the buddy tree. The store, factory, site profile and asker are
// shared by the whole process, so SetUp clears old records and installs creators, and TearDown or
// the test itself puts changed settings back.
class EditBuddyWindowTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    InstallEditBuddyWindowCreator();
    // The counter window takes the buddy tree's place, so posts meant for the tree can be counted
    // without opening one.
    RegisterWindowHandle(RegisteredWindow::kBuddyTree, added_.m_hWnd);
    SetMyUserId("kim");
    // The store is a singleton, so groups and entries of an earlier test would otherwise show up
    // in the tree and shift the next free id.
    DirectoryCache& lists = CDBEmulator::GetInstance().Directory();
    for (Part* folder : lists.Folders()) lists.RemoveFolder(folder);
    for (User* entry : lists.FolderUsers()) lists.RemoveFolderUser(entry);
    // Each of these groups tests a listing rule by its id, kind or parent. They also fix the next
    // id at 13: 10, 11 and 12 count even when they are not listed, while 9999 and the 20 under
    // group 1 do not.
    Folder("1", "0", u"내부서", "");
    Folder("9999", "0", u"공유", "8");
    Folder("-1", "0", u"특수", "6");
    Folder("10", "0", u"친구", "6");
    Folder("11", "0", u"링크", "7");
    Folder("12", "0", u"공통", "8");
    Folder("20", "1", u"내부서 아래", "6");  // under a root: raises no id
    Known("lee", u"이서연#대리#개발팀#0211#x#010");
    Known("park", u"박지훈#사원#개발팀#0212#x#011");
    // One user is already filed in group 10, which lets a test tell new entries from existing
    // ones.
    Entry("lee", "10");
  }
  void TearDown() override {
    // Handles first: a frame's destruction takes the boxes it owns along.
    std::vector<HWND> open;
    for (IOpenFrame* frame : OpenFrameWindows()) open.push_back(frame->GetFrameHwnd());
    for (HWND hwnd : open)
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    qvtest::PumpFor(20);
    RegisterWindowHandle(RegisteredWindow::kBuddyTree, 0);
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::BuddyEditor, {});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    InstallGroupNameAsker({});
    // The profile is shared by the process, so the edition flag must not reach the next test.
    qv::SiteProfile().With([](SiteProfileValues& p) { p.rootInPickers = 0; });
  }
  // The name doubles as the order key, as for groups kept in name order. Tests of numbered order
  // overwrite the key after seeding.
  static void Folder(const char* id, const char* parent, const char16_t* name, const char* kind) {
    Part values;
    values.id = id;
    values.parentId = parent;
    values.name = QString::fromUtf16(name);
    values.order = values.name;
    values.code = kind;
    CDBEmulator::GetInstance().Directory().AddFolder(values);
  }
  static void Known(const char* id, const char16_t* info) {
    User values;
    values.id = id;
    values.partId = "D200";
    values.info = QString::fromUtf16(info);
    CDBEmulator::GetInstance().Directory().PutUser(values);
  }
  // Files a copy of a known user under a group by putting the group id in partId. Known must have
  // run for the id first, because the look-up result is dereferenced at once.
  static void Entry(const char* id, const char* group) {
    User values = *CDBEmulator::GetInstance().FindUser(id);
    values.partId = group;
    CDBEmulator::GetInstance().Directory().AddFolderUser(values);
  }
  // The result is null when the handle does not belong to this editor class, so the callers assert
  // it before use.
  CEditBuddyWindow* Open(const CStringArray& ids, const CStringArray& names) {
    const HWND hwnd = CreateEditBuddyWindowChecked(CRect(100, 100, 580, 600), 0, ids, names);
    return dynamic_cast<CEditBuddyWindow*>(CWnd::FromHandle(hwnd));
  }
  // The ids are sorted as text, so that the comparison does not depend on the order of the rows.
  static CStringArray Groups(CEditBuddyTree& tree) {
    CStringArray ids;
    for (const auto& group : tree.GetGroupArray()) ids << group->id;
    ids.sort();
    return ids;
  }
  // The assertion ends only this helper, not the calling test; the failure is still recorded.
  static void Select(CEditBuddyTree& tree, const CString& groupId) {
    const int row = tree.FindRowById(groupId);
    ASSERT_GE(row, 0) << groupId.toStdString();
    tree.SelectRow(row);
  }
  // Looks for the box by its text and the window it stands over, and handles messages for up to
  // five seconds until it appears.
  static bool Alert(const CString& text, HWND over) {
    return qvtest::PumpUntil([&] { return FindAlertBox(text, over) != nullptr; }, 5000);
  }

  qvtest::RecordingCommandSink sent_;
  qvtest::CMessageCounter added_{UM_TREE_USER_ADDED};
};

TEST_F(EditBuddyWindowTest, OnlyTheOwnGroupsAreListedAndTheSharedOnesInTheSharedEdition) {
  CEditBuddyWindow* window = Open({"park"}, {QStringLiteral(u"박지훈")});
  ASSERT_NE(window, nullptr);
  CRect rect;
  window->GetWindowRect(&rect);
  // The size follows from the rectangle passed in: 580 - 100 by 600 - 100.
  EXPECT_EQ(rect.Size(), CSize(480, 500));
  EXPECT_EQ(window->GetWindowKind(), 16);
  EXPECT_EQ(Groups(window->View().Tree()), CStringArray{"10"}) << "no 1, 9999, -1, kind 7 or 8, nothing under 1";
  ::DestroyWindow(window->GetSafeHwnd());
  // The flag is changed between two windows, so the second one builds its tree under the new
  // setting.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.rootInPickers = 1; });
  window = Open({"park"}, {QStringLiteral(u"박지훈")});
  ASSERT_NE(window, nullptr);
  // The shared edition adds 12 and 9999, both of kind 8. The kind 7 group, the ids 1 and -1, and
  // the 20 under 1 stay out.
  EXPECT_EQ(Groups(window->View().Tree()), (CStringArray{"10", "12", "9999"}));
}

TEST_F(EditBuddyWindowTest, OkRefusesNoTargetAndFilesOnlyTheUsersNotYetInTheGroup) {
  // The repeated lee has an empty name; it must neither add a row nor replace the first one.
  CEditBuddyWindow* window = Open({"lee", "park", "lee"}, {QStringLiteral(u"이서연"), QStringLiteral(u"박지훈"), CString()});
  ASSERT_NE(window, nullptr);
  CEditBuddyView& view = window->View();
  CStringArray ids, names;
  view.List().GetUserIdsAndNames(ids, names);
  EXPECT_EQ(ids, (CStringArray{"lee", "park"})) << "an id the list shows is not added again";
  // No row is selected yet, so OK must send nothing and leave the window open for the second try
  // below.
  view.SendMessage(WM_COMMAND, CEditBuddyView::kOk, 0);
  EXPECT_TRUE(Alert(QStringLiteral(u"추가할 사용자의 그룹을 선택해 주세요"), window->GetSafeHwnd()));
  EXPECT_TRUE(sent_.Commands().isEmpty());

  Select(view.Tree(), "10");
  EXPECT_EQ(view.Tree().GetSelectedGroupId(), "10");
  // The handle is kept because the window closes on success, and the object must not be asked for
  // it afterwards.
  const HWND hwnd = window->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CEditBuddyView::kOk, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }, 5000)) << "the window closes";
  // The list holds lee and park, but lee is already in group 10, so a single line goes out.
  EXPECT_EQ(sent_.Commands(), CStringArray{QStringLiteral(u"UserAdd\tkim\tpark\t10\t박지훈#사원#개발팀#0212#x#011\t0")});
  EXPECT_TRUE(IsBuddyInGroup("park", "10", CDBEmulator::GetInstance().Directory()));
  EXPECT_TRUE(added_.WaitForCount(1, 5000));
  // The wait above ends at the first message; this extra time gives a wrong second one the chance
  // to arrive before the count is compared.
  qvtest::PumpFor(50);
  EXPECT_EQ(added_.count, 1) << "only the new entry is posted to the buddy tree";
}

TEST_F(EditBuddyWindowTest, TheSharedGroupGetsACommonMemberLine) {
  // Without this flag the tree does not list 9999 and the selection below would fail.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.rootInPickers = 1; });
  CEditBuddyWindow* window = Open({"park"}, {QStringLiteral(u"박지훈")});
  ASSERT_NE(window, nullptr);
  Select(window->View().Tree(), "9999");
  window->View().SendMessage(WM_COMMAND, CEditBuddyView::kOk, 0);
  // For the shared group the line carries JSON with just the two ids, where an own group gets the
  // tab-separated UserAdd with the user's info.
  EXPECT_EQ(sent_.Commands(), CStringArray{"AddCommonGroupMember\t{\"groupId\":\"9999\",\"userId\":\"park\"}"});
}

TEST_F(EditBuddyWindowTest, ANewTopGroupTakesTheNextIdAndANameWithATabIsRefused) {
  CString answer;
  GroupNameQuestion asked;
  // The answer is captured by reference, so the test changes it between two commands without
  // installing the asker again.
  InstallGroupNameAsker([&](const GroupNameQuestion& question, CString& name) {
    asked = question;
    name = answer;
    return true;
  });
  CEditBuddyWindow* window = Open({"park"}, {QStringLiteral(u"박지훈")});
  ASSERT_NE(window, nullptr);
  CEditBuddyView& view = window->View();
  // Tabs separate the fields of a command line, so a tab in the name would shift the fields after
  // it.
  answer = QStringLiteral(u"새\t그룹");
  view.SendMessage(WM_COMMAND, CEditBuddyView::kAddTopGroup, 0);
  EXPECT_TRUE(Alert(QString::fromUtf16(kGroupNameRefused), view.m_hWnd));
  EXPECT_TRUE(sent_.Commands().isEmpty());
  EXPECT_EQ(asked.takenNames, CStringArray{QStringLiteral(u"친구")}) << "the top groups the tree shows";
  answer = QStringLiteral(u"새 그룹");
  view.SendMessage(WM_COMMAND, CEditBuddyView::kAddTopGroup, 0);
  // The highest id that counts is 12, so the new group is 13 with parent 0.
  EXPECT_EQ(sent_.Commands(), CStringArray{QStringLiteral(u"GroupAdd\tkim\t13\t0\t새 그룹\t6")});
  const Part* stored = CDBEmulator::GetInstance().Directory().FindMyFolder("13");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->name, QStringLiteral(u"새 그룹"));
  EXPECT_EQ(stored->order, QStringLiteral(u"새 그룹")) << "a top group's order key is its name";
  EXPECT_NE(view.Tree().FindGroup("13"), nullptr) << "the tree row carries the same id";
}

// The row menu: what it offers, a sub-group (numbered in mode 2), renames refused
// for a sibling's or the own name and accepted for a name elsewhere, and a delete
// that leaves no record behind.
TEST_F(EditBuddyWindowTest, TheRowMenuAddsRenamesAndDeletesGroupsEverywhere) {
  // The shared edition is needed here because the test uses the rows of 9999 and 12.
  qv::SiteProfile().With([](SiteProfileValues& p) {
    p.rootInPickers = 1;
    p.groupOrderMode = 2;
  });
  Folder("30", "10", u"동기", "6");
  DirectoryCache& lists = CDBEmulator::GetInstance().Directory();
  for (Part* folder : lists.Folders())  // numbered keys, as mode 2 keeps them
    lists.Update(folder, [](Part& p) { p.order = p.id == QLatin1String("10") ? "00004" : "00001"; });
  // This entry sits one level below the group deleted later, which shows whether the delete
  // reaches sub-groups.
  Entry("park", "30");
  std::vector<CString> answers;
  std::vector<GroupNameQuestion> asked;
  // Each question takes the next scripted answer; an empty script returns false, like a cancelled
  // dialog.
  InstallGroupNameAsker([&](const GroupNameQuestion& question, CString& name) {
    asked.push_back(question);
    if (answers.empty()) return false;
    name = answers.front();
    answers.erase(answers.begin());
    // The real dialog refuses a taken name; the script stands in for it.
    return !question.takenNames.contains(name);
  });
  qvtest::CMessageCounter groups(UM_GROUP_ADDED);
  // This test counts added groups instead of added users, so its own counter takes the buddy
  // tree's place until the end.
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, groups.m_hWnd);
  CEditBuddyWindow* window = Open({"park"}, {QStringLiteral(u"박지훈")});
  ASSERT_NE(window, nullptr);
  CEditBuddyTree& tree = window->View().Tree();
  EXPECT_EQ(tree.RowMenuCommands(tree.FindRowById("9999")),
            (std::vector<UINT>{CEditBuddyTree::kAddSubGroup, CEditBuddyTree::kRenameGroup})) << "9999 is not deleted";
  EXPECT_EQ(tree.RowMenuCommands(tree.FindRowById("10")).size(), 3u);

  answers = {QStringLiteral(u"가족")};
  tree.RunRowCommand(CEditBuddyTree::kAddSubGroup, tree.FindRowById("10"));
  ASSERT_EQ(sent_.Commands().size(), 1);
  // Group 30 now has the highest id that counts, so the sub-group gets 31, with 10 as its parent.
  EXPECT_EQ(sent_.Commands()[0], QStringLiteral(u"GroupAdd\tkim\t31\t10\t가족\t6"));
  const Part* sub = lists.FindMyFolder("31");
  ASSERT_NE(sub, nullptr);
  // Group 10 holds 00004, the highest key, so the new one is 4 + 1, written without leading zeros.
  EXPECT_EQ(sub->order, "5") << "mode 2: one more than the last ordered top group's key";
  EXPECT_NE(tree.FindGroup("31"), nullptr);
  EXPECT_TRUE(groups.WaitForCount(1, 5000));

  const int row = tree.FindRowById("10");
  // The first answer is the name of group 12, a sibling at the top level, and the second is group
  // 10's own name. Each command uses up one of them.
  answers = {QStringLiteral(u"공통"), QStringLiteral(u"친구")};
  tree.RunRowCommand(CEditBuddyTree::kRenameGroup, row);
  tree.RunRowCommand(CEditBuddyTree::kRenameGroup, row);
  EXPECT_EQ(sent_.Commands().size(), 1) << "a sibling's name and the own name are refused";
  answers = {QStringLiteral(u"동기")};  // the name of a group elsewhere (under 10)
  tree.RunRowCommand(CEditBuddyTree::kRenameGroup, row);
  // The rename line carries the id, the parent and the new name.
  EXPECT_EQ(sent_.Commands().value(1), QStringLiteral(u"GroupMod\tkim\t10\t0\t동기"));
  EXPECT_EQ(asked.back().initialText, QStringLiteral(u"친구"));

  // The row is looked up again, since the rename may have moved the group.
  tree.RunRowCommand(CEditBuddyTree::kDeleteGroup, tree.FindRowById("10"));
  EXPECT_EQ(sent_.Commands().value(2), "GroupDel\tkim\t10\t0");
  // The line sent names group 10, while the local store must also lose both sub-groups, the seeded
  // 30 and the 31 added above.
  for (const char* id : {"10", "30", "31"}) EXPECT_EQ(lists.FindMyFolder(id), nullptr) << id;
  EXPECT_FALSE(IsBuddyInGroup("park", "30", lists)) << "the entries of a deleted sub-group go too";
  EXPECT_EQ(tree.FindGroup("10"), nullptr);
  // With 30 and 31 gone, 12 is the highest id again.
  EXPECT_EQ(GetNextBuddyGroupId(tree, lists), "13") << "the deleted ids raise the next id no more";
  // The local counter is destroyed when the test ends, before TearDown closes the windows, so the
  // fixture's counter is registered again.
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, added_.m_hWnd);
  // TearDown resets only the edition flag, so the order mode is put back here.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.groupOrderMode = 1; });
}

// A right click as the desktop delivers it (press and release through the window, the
// list's own hit test and messages) opens the editor's own menu on a group row, also
// on the last row of a tree scrolled to its bottom, and no menu on a user row.
TEST_F(EditBuddyWindowTest, ARealRightClickOpensTheRowMenuOnGroupRowsOnly) {
  // Twenty more groups make the tree taller than its window, which the scrolled case needs.
  for (int i = 40; i < 60; ++i) Folder(QByteArray::number(i).constData(), "0", u"모임", "6");
  CEditBuddyWindow* window = Open({"park"}, {QStringLiteral(u"박지훈")});
  ASSERT_NE(window, nullptr);
  // The click goes through the real widget, so the window has to be shown.
  window->ShowWindow(SW_SHOW);
  CEditBuddyTree& tree = window->View().Tree();
  qvtest::PumpFor(20);
  int lastGroup = -1;
  for (int row = 0; row < tree.GetRowCount(); ++row)
    if (tree.IsGroupRow(row)) lastGroup = row;
  // Finds the row of lee, the user filed under group 10; the loop stops at the first match.
  int userRow = -1;
  for (int row = 0; row < tree.GetRowCount() && userRow < 0; ++row)
    if (!tree.IsGroupRow(row) && tree.GetItemText(row, kCellId) == "lee") userRow = row;
  ASSERT_GE(userRow, 0);
  const std::vector<UINT> groupMenu{CEditBuddyTree::kAddSubGroup, CEditBuddyTree::kRenameGroup,
                                    CEditBuddyTree::kDeleteGroup};
  // The scrolled case comes last, because the check after the loop reads the scroll offset it
  // leaves behind.
  const struct {
    const char* what;
    int row;
    std::vector<UINT> menu;
  } cases[] = {
      {"a group row", tree.FindGroupRowById("10"), groupMenu},
      {"a user row", userRow, {}},
      {"the last group row, scrolled to the bottom", lastGroup, groupMenu},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.row, 0) << c.what;
    // Scrolling comes before the rectangle is read, since it moves the row and an earlier point
    // would hit another one.
    tree.EnsureRowVisible(c.row, TRUE);
    qvtest::PumpFor(20);
    const CRect rect(tree.GetRowRect(c.row));
    const CPoint centre = rect.CenterPoint();
    // Makes sure the point belongs to the intended row, so that a later failure concerns the menu
    // and not the aim.
    ASSERT_EQ(tree.HitTestRow(centre.x, centre.y), c.row) << c.what;
    int opened = 0;
    std::vector<UINT> offered;
    // The hook notes the command ids, skipping separators and actions without data, and closes the
    // menu so that it does not wait for a choice.
    qv::SetPopupMenuHook([&](QMenu* menu) {
      ++opened;
      for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().isValid()) offered.push_back(action->data().toUInt());
      menu->close();
    });
    ASSERT_TRUE(qvtest::ClickThroughWindow(tree.GetScrollView()->GetWidget(), QPoint(centre.x, centre.y),
                                           Qt::RightButton));
    qvtest::PumpFor(20);
    // The hook refers to variables of this round, so it is removed before they go out of scope.
    qv::SetPopupMenuHook(nullptr);
    EXPECT_EQ(opened, c.menu.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(offered, c.menu) << c.what;
  }
  EXPECT_GT(tree.GetScrollOffset(), 0) << "the last case ran on a scrolled tree";
}

TEST_F(EditBuddyWindowTest, TheSecondGenerationNamesTopGroupsInItsFieldAndAlwaysSendsUserAdd) {
  // The variant is read when the window is created. It is set back right after opening and before
  // the assertion, so a failed opening does not leave the second generation on.
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::BuddyEditor, 2);
  qv::SiteProfile().With([](SiteProfileValues& p) {
    p.rootInPickers = 1;
    p.groupOrderMode = 2;
  });
  DirectoryCache& lists = CDBEmulator::GetInstance().Directory();
  Folder("30", "10", u"동기", "6");
  // Group 10 gets the highest key, 7, from which the new group's key is derived below.
  for (Part* folder : lists.Folders())
    lists.Update(folder, [](Part& p) { p.order = p.id == QLatin1String("10") ? "00007" : "00001"; });
  CEditBuddyWindow* window = Open({"park"}, {QStringLiteral(u"박지훈")});
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::BuddyEditor, 1);
  ASSERT_NE(window, nullptr);
  CRect rect;
  window->GetWindowRect(&rect);
  // The same rectangle is passed as for the first generation, yet this one comes out at its own
  // size.
  EXPECT_EQ(rect.Size(), CSize(400, 547));
  CEditBuddyView& view = window->View();
  ASSERT_EQ(view.Generation(), 2);
  // The name field is still empty, so the command must end in the alert and send nothing.
  view.SendMessage(WM_COMMAND, CEditBuddyView::kAddTopGroup, 0);
  EXPECT_TRUE(Alert(QStringLiteral(u"그룹이름을 지정해주세요."), view.m_hWnd));
  // This is the name of group 30, which sits under group 10 and not at the top level.
  view.GroupNameEdit().SetText(QStringLiteral(u"동기"));
  view.SendMessage(WM_COMMAND, CEditBuddyView::kAddTopGroup, 0);
  EXPECT_TRUE(Alert(QStringLiteral(u"동일한 이름이 존재합니다."), view.m_hWnd)) << "a sub-group's name counts too";
  EXPECT_TRUE(sent_.Commands().isEmpty());
  view.GroupNameEdit().SetText(QStringLiteral(u"새 그룹"));
  view.SendMessage(WM_COMMAND, CEditBuddyView::kAddTopGroup, 0);
  // The id is one above the seeded 30; the two refused tries used up none.
  EXPECT_EQ(sent_.Commands(), CStringArray{QStringLiteral(u"GroupAdd\tkim\t31\t0\t새 그룹\t6")});
  const Part* stored = lists.FindMyFolder("31");
  ASSERT_NE(stored, nullptr);
  // The highest key among the top groups is 00007, so the next is 7 + 1.
  EXPECT_EQ(stored->order, "8") << "numbered in mode 2";
  EXPECT_EQ(view.GroupNameEdit().GetText(), "");

  Select(view.Tree(), "9999");
  const HWND hwnd = window->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CEditBuddyView::kOk, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }, 5000));
  // The target is the shared group 9999, for which the first generation sends AddCommonGroupMember
  // instead.
  EXPECT_EQ(sent_.Commands().value(1), QStringLiteral(u"UserAdd\tkim\tpark\t9999\t박지훈#사원#개발팀#0212#x#011\t0"));
  qv::SiteProfile().With([](SiteProfileValues& p) { p.groupOrderMode = 1; });
}

// Pictures for the developer: with QV_BUDDY_SHOTS set to a folder, both generations
// with the row menu's commands listed are saved there (run under Xvfb). Skipped
// without it.
TEST_F(EditBuddyWindowTest, SavesBothGenerationsForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_BUDDY_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_BUDDY_SHOTS names no folder";
  QDir().mkpath(folder);
  Folder("30", "10", u"동기", "6");
  for (int variant : {1, 2}) {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::BuddyEditor, variant);
    CEditBuddyWindow* window = Open({"lee", "park"}, {QStringLiteral(u"이서연"), QStringLiteral(u"박지훈")});
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::BuddyEditor, 1);
    ASSERT_NE(window, nullptr);
    Select(window->View().Tree(), "10");
    // Gives the window time to lay out and paint before the picture is taken.
    qvtest::PumpFor(300);
    if (QWidget* widget = window->GetWidget()) widget->window()->grab().save(folder + QStringLiteral("/buddy-editor-%1.png").arg(variant));
    ::DestroyWindow(window->GetSafeHwnd());
    // Lets the closing of this window finish before the next generation opens.
    qvtest::PumpFor(100);
  }
}

}  // namespace
