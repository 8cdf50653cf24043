// The tree's row painter by its pixels: indentation per level with and without tree
// lines, the connector of a last child, the counts after a group's name and the rules
// that hide them, "[Me]", an unknown presence drawn offline, the mobile priority, and
// the favourite room's default picture asked for once.
#include <gtest/gtest.h>

#include <memory>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "net/photo_download_queue.h"
#include "net/server_database_commands.h"
#include "org/tree_view.h"
#include "platform/draw/memory_dc.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace {

constexpr int kWidth = 300;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kLine = qRgb(0xE7, 0xE7, 0xE7);

class TreeDrawingTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("drawing.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    ClearPhotoRequests();
    parent_.CreateEx(0, QStringLiteral("QvTreeDrawingParent"), QStringLiteral("parent"), WS_POPUP,
                     CRect(0, 0, kWidth, 600), nullptr, 0);
  }
  void TearDown() override {
    SetSite11Edition(false);
    tree_.reset();
    parent_.DestroyWindow();
    ClearPhotoRequests();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    qv::SiteProfile().Set(SiteProfileValues());
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  CUTreeView& MakeTree(const CString& kind) {
    tree_ = std::make_unique<CUTreeView>();
    EXPECT_TRUE(tree_->CreateTree(CRect(0, 0, kWidth, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE,
                                  kind, CString(), kind));
    tree_->OnInitialUpdate();
    return *tree_;
  }
  // A chart without photos: 본부 (3 of its 10 users online, kim among the offline), open.
  CUTreeView& MakeChart() {
    folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "Y");
    ClearIniValueCache();
    CUTreeView& tree = MakeTree("part");
    tree.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
    tree.AddGroup("E", "0", "빈 부서", "2", "", 0, 0, FALSE);
    for (int i = 0; i < 9; ++i) {
      tree.AddUser(QStringLiteral("u%1").arg(i), "D", QStringLiteral("사람%1#사원").arg(i), "0", "", i < 3 ? "1" : "0",
                   "", "", "", "", "", "");
    }
    tree.AddUser("kim", "D", "김민수#대표", "0", "", "0", "", "", "", "", "", "");
    tree.ExpandGroup(0, "D");
    return tree;
  }
  QImage Draw(int row) {
    const int height = tree_->GetRowHeight(nullptr, row);
    CImageDC dc(kWidth, height);
    tree_->DrawRow(nullptr, &dc, row, 0, 0, kWidth, height, FALSE, FALSE, TRUE);
    return dc.Image().copy();
  }
  // The first column with a pixel other than the background.
  static int FirstInk(const QImage& image) {
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != kWhite) return x;
      }
    }
    return -1;
  }
  int UserRow(const CString& id) {
    for (int row = 0; row < tree_->GetRowCount(); ++row) {
      if (tree_->GetItemText(row, kCellId) == id && !tree_->IsGroupRow(row)) return row;
    }
    return -1;
  }

  CWnd parent_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::unique_ptr<CUTreeView> tree_;
};

TEST_F(TreeDrawingTest, ALevelIndentsTenPixelsOrNineteenWithTreeLines) {
  CUTreeView& tree = MakeChart();
  const int row = UserRow("u5");
  tree.SetItemText(row, kCellDepth, "0");
  const int atTop = FirstInk(Draw(row));
  tree.SetItemText(row, kCellDepth, "3");
  EXPECT_EQ(FirstInk(Draw(row)) - atTop, 30);
  qv::SiteProfile().Set(&SiteProfileValues::treeLines, 1);
  EXPECT_EQ(FirstInk(Draw(row)) - atTop, 57);  // no line flags in the row: no lines drawn
}

TEST_F(TreeDrawingTest, TheLastChildDrawsItsConnectorOnlyToTheMiddle) {
  qv::SiteProfile().Set(&SiteProfileValues::treeLines, 1);
  CUTreeView& tree = MakeChart();
  const int row = UserRow("u5");
  const int x = 19;  // level 1
  const int h = tree.GetRowHeight(nullptr, row);
  tree.SetItemText(row, kCellLines, "F&F");
  QImage middle = Draw(row);
  EXPECT_EQ(middle.pixel(x - 5, 1), kLine);
  EXPECT_EQ(middle.pixel(x - 5, h - 2), kLine);
  EXPECT_EQ(middle.pixel(x - 5 + 8, h / 2), kLine);  // the connector towards the row
  EXPECT_EQ(middle.pixel(x - 5 + 8, h / 2 - 1), kWhite);
  tree.SetItemText(row, kCellLines, "T&F");
  QImage last = Draw(row);
  EXPECT_EQ(last.pixel(x - 5, 1), kLine);
  EXPECT_EQ(last.pixel(x - 5, h - 2), kWhite);
  // An ancestor with later children draws its line one step further left.
  tree.SetItemText(row, kCellDepth, "2");
  tree.SetItemText(row, kCellLines, "T&F&F");
  EXPECT_EQ(Draw(row).pixel(38 - 5 - 19, h - 2), kLine);
}

TEST_F(TreeDrawingTest, GroupsShowOnlineAndTotalCountsOnlyWhereTheyApply) {
  CUTreeView& tree = MakeChart();
  const int group = tree.FindRowById("D");
  EXPECT_EQ(tree.Painter().GetGroupCountText(group), "3 / 10");
  tree.AddGroup("-1", "0", "즐겨찾기", "-1", "", 0, 1, FALSE);
  tree.AddUser("R", "-1", "방", "0", "", "-1", "", "", "", "", "", "");
  EXPECT_EQ(tree.Painter().GetGroupCountText(tree.FindRowById("-1")), "");  // the favourites never
  EXPECT_EQ(tree.Painter().GetGroupCountText(tree.FindRowById("E")), "");   // no members, never opened
  // Drawn: the counts add ink after the name.
  const QImage withCounts = Draw(tree.FindRowById("D"));
  folders_.Installed("Client.ini", "CLIENT", "USE_TREE_COUNT", "N");
  ClearIniValueCache();
  EXPECT_EQ(tree.Painter().GetGroupCountText(tree.FindRowById("D")), "");
  EXPECT_NE(Draw(tree.FindRowById("D")), withCounts);
}

TEST_F(TreeDrawingTest, TheOwnRowReadsMeAndUnknownCodesLookOffline) {
  CUTreeView& tree = MakeChart();
  CString second;
  EXPECT_TRUE(tree.Painter().DrawnUserName(UserRow("kim"), second).startsWith("[Me]"));
  EXPECT_FALSE(tree.Painter().DrawnUserName(UserRow("u1"), second).startsWith("[Me]"));
  qv::SiteProfile().Set(&SiteProfileValues::showMe, 0);
  EXPECT_FALSE(tree.Painter().DrawnUserName(UserRow("kim"), second).startsWith("[Me]"));

  // A code without a picture: "7" itself would make the row a link group's by the
  // kind rule of column 4, so an unknown code below "6" stands for it.
  const int row = UserRow("u5");
  const QImage offline = Draw(row);
  tree.SetItemText(row, kCellKind, "45");
  EXPECT_EQ(Draw(row), offline);
  tree.SetItemText(row, kCellKind, "1");
  const QImage online = Draw(row);
  EXPECT_NE(online, offline);
  // With the mobile priority an offline user on the phone's messenger looks online.
  tree.SetItemText(row, kCellKind, "0");
  tree.SetItemText(row, kCellMobile, "1");
  qv::SiteProfile().Set(&SiteProfileValues::treeMobilePresence, 1);
  EXPECT_EQ(Draw(row), online);
}

TEST_F(TreeDrawingTest, Site11RowsCountCompactlyAndFollowTheNameWithTheNicknameAndTheDevices) {
  CUTreeView& tree = MakeChart();
  const int row = UserRow("u5");
  const int plainInk = FirstInk(Draw(row));
  SetSite11Edition(true);
  qv::SiteProfile().Set(&SiteProfileValues::treeExtraColumns, 1);
  EXPECT_EQ(tree.Painter().GetGroupCountText(tree.FindRowById("D")), "3/10");
  EXPECT_EQ(FirstInk(Draw(row)) - plainInk, 6) << "the presence icon sits 14 pixels in";

  tree.SetItemText(row, kCellExtra, "1,2,5");
  auto paint = [&] {
    static_cast<CUListCtrl&>(tree).BeginRedraw();  // a paint starts its records afresh
    Draw(row);
    return std::make_pair(tree.HitAreas().UserHits(), tree.HitAreas().DeviceHits());
  };
  auto [names, devices] = paint();
  ASSERT_EQ(names.size(), 1u);
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_GE(devices[0].rect.left, names[0].rect.right + 5);
  EXPECT_LT(devices[0].rect.right, devices[1].rect.left);
  EXPECT_LT(devices[1].rect.right, devices[2].rect.left);
  tree.SetItemText(row, kCellText, "별명");
  auto [names2, devices2] = paint();
  EXPECT_GT(devices2[0].rect.left, devices[0].rect.left + 10) << "the nickname comes between";

  qv::SiteProfile().Set(&SiteProfileValues::treeExtraColumns, 0);
  EXPECT_TRUE(paint().second.empty()) << "without the extra columns, no devices";
}

TEST_F(TreeDrawingTest, AFavouriteRoomAsksForItsPictureOnceWhileShown) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("-1", "0", "즐겨찾기", "-1", "", 1, 1, FALSE);
  tree.AddUser("GROUP_1", "-1", "회의방", "0", "", "-1", "", "lee,park", "이서연,박지훈", "/no/such/file.jpg", "",
               "");
  const int row = UserRow("GROUP_1");
  ASSERT_GE(row, 0);
  Draw(row);
  EXPECT_TRUE(PendingPhotoRequests().empty());  // hidden: nothing asked
  parent_.ShowWindow(SW_SHOW);
  tree.ShowWindow(SW_SHOW);
  const QImage first = Draw(row);
  Draw(row);
  ASSERT_EQ(PendingPhotoRequests().size(), 1u);
  EXPECT_EQ(PendingPhotoRequests().front().id, "GROUP_1");
  EXPECT_TRUE(tree.Photos().IsDefault(tree.Photos().PhotoOrDefault("GROUP_1")));
  EXPECT_NE(FirstInk(first), -1);
}

}  // namespace
