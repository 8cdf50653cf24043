// The group-only tree and its user list: a single selected group fills the list, a
// range changes nothing, the online-only mode hides offline members until the mode
// changes, a member added to another group only raises that group's count, a
// deleted member pair refreshes the list, and the list's order rule.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/server_database_commands.h"
#include "org/only_group_tree_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/list/list_scroll_view.h"
#include "ui/skinned_test.h"
#include "users/user_list_view.h"

namespace {

// Drives a group tree and the user list it fills, both inside one frame window, and reads the
// results from the list's rows and the tree's records. SetUp creates the list first because the
// tree is given a pointer to it, then adds two top-level groups and three members through the
// tree. Selecting one group row makes the tree write that group's members into the list, and later
// changes to members, presence or mode are sent to the tree, which updates the list. The directory
// store is global state, so it is withdrawn at the end, after the windows that use it are gone.
class OnlyGroupTreeTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("tree.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    frame_.CreateEx(0, QStringLiteral("QvSplitFrame"), QStringLiteral("frame"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 440, 300), nullptr, 0);
    ASSERT_TRUE(list_.Create("user list", CRect(200, 0, 440, 300), &frame_, 1002, RGB(255, 255, 255), CString(), TRUE,
                             FALSE, FALSE, FALSE, 16));
    ASSERT_TRUE(tree_.CreateWithUserList(CRect(0, 0, 200, 300), &frame_, 1001, RGB(255, 255, 255), CString(), FALSE,
                                         "group", CString(), "group", &list_));
    tree_.OnInitialUpdate();
    tree_.AddGroup("10", "0", QStringLiteral(u"자주 연락"), "00010", "", 0, 1, FALSE);
    tree_.AddGroup("11", "0", QStringLiteral(u"프로젝트"), "00011", "", 0, 1, FALSE);
    Add("lee", "10", u"이서연#본부장", "1");
    Add("park", "10", u"박지훈#팀장", "0");
    Add("choi", "11", u"최유진#과장", "1");
  }
  void TearDown() override {
    // The tree holds a pointer to the list and both are children of the frame, so they go in that
    // order.
    tree_.DestroyWindow();
    list_.DestroyWindow();
    frame_.DestroyWindow();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    qvtest::SkinnedUiTest::TearDown();
  }
  void Add(const CString& id, const CString& group, const char16_t* info, const CString& status) {
    // The fourth argument is the server's sort key. It is the same "0" for all members here,
    // because the tree sorts by the name part of the info text unless the site switch says
    // otherwise.
    tree_.AddUser(id, group, QString::fromUtf16(info), "0", "", status, "", "", "", "", "", "");
  }
  void Select(const CString& id) {
    // The same row as first and last is a single selection, the case in which the tree changes its
    // current group.
    const int row = tree_.FindRowById(id);
    tree_.OnSelecting(row, row);
  }
  std::vector<CString> ListIds() const {
    std::vector<CString> ids;
    for (int row = 0; row < list_.GetRowCount(); ++row) ids.push_back(list_.GetItemText(row, kCellId));
    return ids;
  }

  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CWnd frame_;
  CUUserListView list_;
  CUOnlyGroupTreeView tree_;
};

TEST_F(OnlyGroupTreeTest, TheSelectedGroupFillsTheListAndARangeChangesNothing) {
  // The two views are tied both ways: the list knows its tree, and it uses the tree's own
  // selection records, the same object and not a copy.
  EXPECT_EQ(list_.GetOwnerTree(), &tree_);
  EXPECT_EQ(list_.GetSelectionRecords(), &tree_.GetSelectionRecords());
  Select("10");
  EXPECT_EQ(tree_.GetCurrentGroup(), "10");
  EXPECT_EQ(ListIds(), (std::vector<CString>{"park", "lee"})) << "by name: 박 before 이";
  for (int row = 0; row < tree_.GetRowCount(); ++row) {
    EXPECT_TRUE(IsGroupKind(tree_.GetItemText(row, kCellKind))) << "the tree itself shows no users";
  }
  // A list row still names its group as parent, but its depth is "0", since the list is flat and
  // has no group row above the member.
  EXPECT_EQ(list_.GetItemText(0, kCellParent), "10");
  EXPECT_EQ(list_.GetItemText(0, kCellDepth), "0");

  const int first = tree_.FindRowById("10");
  const int second = tree_.FindRowById("11");
  // The rows are ordered by min and max so that the range is valid whichever group stands first.
  // The tree refuses it, and both the current group and the list stay as they were.
  EXPECT_FALSE(tree_.OnSelecting(std::min(first, second), std::max(first, second)));
  EXPECT_EQ(tree_.GetCurrentGroup(), "10");
  EXPECT_EQ(ListIds(), (std::vector<CString>{"park", "lee"}));

  // Online only: the offline member goes until the mode changes again.
  tree_.SetOnlineTopMode(2, FALSE);
  EXPECT_EQ(ListIds(), std::vector<CString>{"lee"});
  tree_.SetOnlineTopMode(0, FALSE);
  EXPECT_EQ(ListIds(), (std::vector<CString>{"park", "lee"}));
  // The mode is stored under the tree's kind, "group", followed by ONLINE_TOP, so it outlives the
  // window.
  EXPECT_EQ(store_->GetConfigValue("groupONLINE_TOP"), "0");

  // A member of another group: only that group's count.
  Add("kang", "11", u"강민호#사원", "1");
  EXPECT_EQ(ListIds(), (std::vector<CString>{"park", "lee"}));
  // choi from SetUp and kang make two. The list shows group 10, so it must not change for a member
  // of group 11.
  EXPECT_EQ(tree_.GetItemText(tree_.FindRowById("11"), kCellText), "2");
  Add("kang", "11", u"강민호#사원", "1");
  std::vector<User*> copies;
  // Collects the records of the id across the groups. The second Add for the same id and group
  // must leave a single one.
  tree_.FindUsers("kang", &copies);
  EXPECT_EQ(copies.size(), 1u) << "the same id and group once";
  // A member of the current group gets its row at once.
  Add("yoon", "10", u"윤하나#대리", "1");
  // 윤 lies between 박 and 이, so the new row goes in the middle and not at the end.
  EXPECT_EQ(ListIds(), (std::vector<CString>{"park", "yoon", "lee"}));
}

TEST_F(OnlyGroupTreeTest, ADeletedPairRefreshesTheListAndPresenceReachesItsRows) {
  Select("10");
  // The answer's wParam is the button, and 1 confirms. The second text lists "group/id" pairs
  // parted by commas; "nothing" has no slash and is passed over, while "10/lee" deletes that
  // member from group 10. The next lines read the result without pumping, so the message has to be
  // handled at once.
  qv::SendOwnedInLParam(tree_.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DELETEUSER", "10/lee,nothing"}));
  EXPECT_EQ(ListIds(), std::vector<CString>{"park"});
  // The record is gone from the tree and the group's count drops from 2 to 1, so a later selection
  // of the group cannot bring lee back.
  EXPECT_EQ(tree_.FindUsers("lee", nullptr, "10"), nullptr);
  EXPECT_EQ(tree_.GetItemText(tree_.FindRowById("10"), kCellText), "1");
  qv::SendOwnedInLParam(tree_.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"DELETEUSER", "10/park"}));
  EXPECT_EQ(ListIds(), std::vector<CString>{"park"}) << "the second button changes nothing";

  // One presence change has to reach two places: the row shown in the list, whose kind cell holds
  // the presence, and the tree's record, from which the list is filled again.
  qv::SendOwned(tree_.GetSafeHwnd(), UM_PRESENCE_CHANGED, std::make_unique<UserChange>(UserChange{"park", "2"}));
  EXPECT_EQ(list_.GetItemText(0, kCellKind), "2");
  EXPECT_EQ(tree_.FindUsers("park", nullptr, "10")->status, "2");
}

TEST_F(OnlyGroupTreeTest, TheListOrderFollowsTheOnlineTopMode) {
  Select("10");
  // The mode is followed by the user to be placed, given as sort key, presence and name. "at" is
  // the expected row in the two-row list, where 2 means behind the last row.
  struct Case {
    int mode;
    const char16_t* key;
    const char* presence;
    const char16_t* text;
    std::vector<CString> rows;  // the list in that mode
    int at;
  };
  // In mode 1 lee is online in row 0 and park offline in row 1. A new online user with key 하 sorts
  // behind lee but stays before park, which gives 1. In mode 3 the key is ignored: "0" would sort
  // first, yet the name 아 lies between 박 and 이 and gives 1.
  const Case cases[] = {
      {0, u"가", "1", u"가", {"park", "lee"}, 0},  // by key: 박지훈, 이서연
      {0, u"하", "1", u"하", {"park", "lee"}, 2},
      {1, u"하", "1", u"하", {"lee", "park"}, 1},  // online first: before the offline row
      {1, u"가", "0", u"가", {"lee", "park"}, 1},  // offline: past the online rows
      {3, u"9", "1", u"바", {"park", "lee"}, 0},   // by name alone
      {3, u"0", "1", u"아", {"park", "lee"}, 1},
  };
  for (const Case& c : cases) {
    // The mode is set first because FindListInsertRow works with the tree's current mode and the
    // rows that are in the list at that moment.
    tree_.SetOnlineTopMode(c.mode, TRUE);
    EXPECT_EQ(ListIds(), c.rows) << c.mode;
    EXPECT_EQ(tree_.FindListInsertRow("10", QString::fromUtf16(c.key), c.presence, QString::fromUtf16(c.text)), c.at)
        << c.mode << " " << c.presence;
  }
  // Given records replace the rows, even when they come from two groups. They are neither sorted
  // nor filtered: park is gone, and lee stays before choi.
  tree_.InsertUserRows({tree_.FindUsers("lee", nullptr, "10"), tree_.FindUsers("choi", nullptr, "11")});
  EXPECT_EQ(ListIds(), (std::vector<CString>{"lee", "choi"})) << "as given";
}

TEST_F(OnlyGroupTreeTest, TheSiteSwitchKeepsTheServersSortKey) {
  // The key "00042" is passed in, but the record ends up with the name part of the info text as
  // its order.
  tree_.AddUser("han", "10", QStringLiteral(u"한가람#사원"), "00042", "", "1", "", "", "", "", "", "");
  EXPECT_EQ(tree_.FindUsers("han", nullptr, "10")->order, QStringLiteral(u"한가람")) << "by name otherwise";
  // The profile is shared by the whole process. The switch is put back right after the one call
  // that needs it and before the check, so a failed check cannot leave it on for later tests.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.keepUserSortKey = 1; });
  tree_.AddUser("seo", "10", QStringLiteral(u"서지우#사원"), "00043", "", "1", "", "", "", "", "", "");
  qv::SiteProfile().With([](SiteProfileValues& v) { v.keepUserSortKey = 0; });
  EXPECT_EQ(tree_.FindUsers("seo", nullptr, "10")->order, "00043");
}

TEST_F(OnlyGroupTreeTest, TheListsPhotoCellFollowsTheTreesPhotoSetting) {
  struct Case {
    const char* hide;
    int rowHeight;
    bool photo;
  };
  // Both windows are made anew for each setting, after the ini value is in place and the cache
  // cleared. Their child ids 1003 and 1004 differ from those of the fixture's own views in the
  // same frame.
  for (const Case c : {Case{"N", 50, true}, Case{"Y", 30, false}}) {
    folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", c.hide);
    ClearIniValueCache();
    CUUserListView list;
    CUOnlyGroupTreeView tree;
    ASSERT_TRUE(list.Create("user list", CRect(200, 0, 440, 300), &frame_, 1004, RGB(255, 255, 255), CString(), TRUE,
                            FALSE, FALSE, FALSE, 16));
    ASSERT_TRUE(tree.CreateWithUserList(CRect(0, 0, 200, 300), &frame_, 1003, RGB(255, 255, 255), CString(), FALSE,
                                        "group", CString(), "group", &list));
    tree.OnInitialUpdate();
    tree.AddGroup("10", "0", QStringLiteral(u"자주 연락"), "00010", "", 0, 1, FALSE);
    tree.AddUser("lee", "10", QStringLiteral(u"이서연#본부장"), "0", "", "1", "", "", "", "", "", "");
    const int row = tree.FindRowById("10");
    tree.OnSelecting(row, row);
    ASSERT_EQ(list.GetRowCount(), 1);
    EXPECT_EQ(list.GetRowHeight(nullptr, 0), c.rowHeight) << "HIDE_USER_PHOTO " << c.hide;
    // The first paint asks for the photo and caches the default one, which the next shows.
    list.RequestRedraw(TRUE);
    list.RequestRedraw(TRUE);
    qvtest::PumpFor(50);
    const QImage& drawn = list.GetScrollView()->BackBuffer();
    ASSERT_FALSE(drawn.isNull());
    const QImage* photo = list.CachedPhoto("lee");
    // With photos hidden the list must not even ask for one, so nothing is cached after two
    // paints.
    EXPECT_EQ(photo != nullptr, c.photo) << "HIDE_USER_PHOTO " << c.hide;
    // The photo lies 17 pixels from the row's left, 5 below its top.
    if (photo != nullptr) {
      // The list has one row, starting at the top of the drawing, so pixel (20, 20) of the photo
      // is expected at (37, 25).
      EXPECT_EQ(drawn.pixelColor(17 + 20, 5 + 20), photo->pixelColor(20, 20));
    }
    // Same order as in TearDown: the tree first, since it points to the list.
    tree.DestroyWindow();
    list.DestroyWindow();
  }
}

TEST_F(OnlyGroupTreeTest, ThePictureOfTheSplitLayout) {
  Select("10");
  tree_.RequestRedraw(TRUE);
  list_.RequestRedraw(TRUE);
  // Lets the requested repaints run; the back buffers read below are filled by painting.
  qvtest::PumpFor(100);
  // The split layout as the two lists painted it: the tree left, the list right.
  const QImage& left = tree_.GetScrollView()->BackBuffer();
  const QImage& right = list_.GetScrollView()->BackBuffer();
  ASSERT_FALSE(left.isNull());
  ASSERT_FALSE(right.isNull());
  // The picture has the frame's size. The list is drawn at x = 200, where SetUp placed it, and the
  // grey line covers its first pixel column.
  QImage picture(440, 300, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.drawImage(0, 0, left);
  painter.drawImage(200, 0, right);
  painter.setPen(QColor(0xDB, 0xDB, 0xDB));
  painter.drawLine(200, 0, 200, 299);
  painter.end();
  EXPECT_NE(right.pixelColor(20, 15), QColor(255, 255, 255)) << "the first member's row is drawn";
  // The picture is written when QV_SHOT_DIR names a folder, for a person to look at. It is not
  // compared with anything, so the pixel check above is the test's real condition besides the two
  // buffers.
  if (const QByteArray dir = qgetenv("QV_SHOT_DIR"); !dir.isEmpty()) {
    picture.save(QString::fromLocal8Bit(dir) + "/only_group_tree.png");
  }
}

}  // namespace
