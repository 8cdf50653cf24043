// The cloud box tab and its tile list, offscreen with the generated skin, the list fed
// the messages the cloud workers send: the grid and its pixels, the rows the results
// leave, the selection by click, Ctrl, Shift and band, the actions the state allows
// and the toolbar they enable, the information texts, and the commands up to their
// dialogs and the dialogs' answers. No cloud box is reachable, so the starters send
// nothing (the development server's test covers what they send).
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

#include "cloud_tab_fixture.h"
#include "common/user_folders.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/name_input_dialog.h"

namespace {

using cloudtabtest::CloudTabTest;
using cloudtabtest::Text;

TEST_F(CloudTabTest, TheGridPutsFiveTilesOnA450PixelLineAndOneOnANarrowOne) {
  FillOwnFolder();
  File({"d.txt", "1", "kim", "kim"});
  Paint();
  ASSERT_EQ(List().TileAreas().size(), 6u);
  EXPECT_EQ(List().TileAreas()[4].rect, CRect(360, 0, 450, 100));
  EXPECT_EQ(List().TileAreas()[5].rect, CRect(0, 100, 90, 200));
  EXPECT_EQ(List().GridTileAt(365, 5), 4);
  EXPECT_EQ(List().GridTileAt(5, 105), 5);
  EXPECT_EQ(List().GridTileAt(449, 150), -1);  // past the last tile

  Resize(80);
  Paint();
  EXPECT_EQ(List().ColumnCount(), 1);
  EXPECT_EQ(List().TileAreas()[1].rect, CRect(0, 100, 90, 200));
}

TEST_F(CloudTabTest, TilesPaintTheirSelectionHoverAndFolderKinds) {
  Folder("USER_kim", QStringLiteral(u"내 폴더\tkim\t0"));
  Folder("DEPT_D1", QStringLiteral(u"경영지원팀\t0\t100"));
  Folder(".link.0", QStringLiteral(u"이서연^공유자료\tlee\t1"));
  Paint();
  EXPECT_EQ(Names(), CStringArray({QStringLiteral(u"내 폴더"), QStringLiteral(u"경영지원팀"), QStringLiteral(u"공유자료")}));
  EXPECT_EQ(List().GetItemText(0, kCloudCellKindOrSize), "1");
  EXPECT_EQ(List().GetItemText(1, kCloudCellKindOrSize), "2");
  EXPECT_EQ(List().GetItemText(2, kCloudCellKindOrSize), "3");
  // The three folder images differ where they are drawn, at (x + 21, y + 11).
  const QImage picture = List().GetScrollView()->BackBuffer();
  const QImage own = picture.copy(21, 11, 48, 48);
  EXPECT_NE(own, picture.copy(90 + 21, 11, 48, 48));
  EXPECT_NE(picture.copy(90 + 21, 11, 48, 48), picture.copy(180 + 21, 11, 48, 48));
  EXPECT_EQ(Pixel(2, 2), 0xFFFFFFu);

  ClickTile(0);
  ::SendMessage(ListHwnd(), UM_LIST_BUTTON_TEST, 95, 5);  // hover over the second tile
  Paint();
  EXPECT_EQ(Pixel(2, 2), 0xFFEFA5u);
  EXPECT_EQ(Pixel(92, 2), 0xF2F2F2u);
  EXPECT_EQ(Pixel(182, 2), 0xFFFFFFu);
}

TEST_F(CloudTabTest, RowsComeOnceFoldersBeforeFilesAndFollowTheChangeResults) {
  Enter("USER_kim/문서");
  File({"a.txt", "10", "kim", "kim"});
  Folder("사진", QStringLiteral(u"사진\tkim\t0"));
  File({"a.txt", "99", "kim", "kim"});               // already shown
  Folder("사진", QStringLiteral(u"사진\tkim\t0"));   // already shown
  Folder("짧은", QStringLiteral(u"짧은"));           // fewer than three pieces: the whole text
  File({"b.txt", "1", "kim"});                       // three values: ignored
  File({"b.txt", "18446744073709551615", "lee", "lee"});
  EXPECT_EQ(Names(), CStringArray({QStringLiteral(u"사진"), QStringLiteral(u"짧은"), "a.txt", "b.txt"}));
  EXPECT_EQ(List().GetRow(0)->size(), 8u);
  EXPECT_EQ(List().GetRow(2)->size(), 6u);
  EXPECT_EQ(List().GetItemText(2, kCloudCellPath), QStringLiteral(u"USER_kim/문서/a.txt"));
  EXPECT_EQ(List().GetItemText(3, kCloudCellKindOrSize), "18446744073709551615");

  // Renamed in place: the path follows the new name; a folder line of that name then adds nothing.
  ::SendMessage(ListHwnd(), UM_CLOUD_ITEM_RENAMED, Text(QStringLiteral(u"USER_kim/문서/a.txt")),
                static_cast<LPARAM>(Text(QStringLiteral(u"USER_kim/문서/z.txt"))));
  EXPECT_EQ(List().GetItemText(2, kCloudCellPath), QStringLiteral(u"USER_kim/문서/z.txt"));
  ::SendMessage(ListHwnd(), UM_CLOUD_ITEM_RENAMED, Text(QStringLiteral(u"USER_kim/문서/사진")),
                static_cast<LPARAM>(Text(QStringLiteral(u"USER_kim/문서/그림"))));
  Folder("그림", QStringLiteral(u"그림\tkim\t0"));
  EXPECT_EQ(Names(), CStringArray({QStringLiteral(u"그림"), QStringLiteral(u"짧은"), "z.txt", "b.txt"}));
  // Moved into another folder under the same name: the tile goes.
  ::SendMessage(ListHwnd(), UM_CLOUD_ITEM_RENAMED, Text(QStringLiteral(u"USER_kim/문서/z.txt")),
                static_cast<LPARAM>(Text(QStringLiteral(u"USER_kim/z.txt"))));
  EXPECT_EQ(Names(), CStringArray({QStringLiteral(u"그림"), QStringLiteral(u"짧은"), "b.txt"}));
  EXPECT_FALSE(List().IsIconCached("z.txt"));
  // A gone or renamed name may come again, the old name of a renamed one too, and a
  // new folder still goes after the folders left.
  File({"z.txt", "1", "kim", "kim"});
  Folder("사진", QStringLiteral(u"사진\tkim\t0"));
  ::SendMessage(ListHwnd(), UM_CLOUD_ITEM_DELETED, Text(QStringLiteral(u"USER_kim/문서/짧은")), 0);
  Folder("새", QStringLiteral(u"새\tkim\t0"));
  File({"b.txt", "1", "kim", "kim"});  // still shown
  EXPECT_EQ(Names(), CStringArray({QStringLiteral(u"그림"), QStringLiteral(u"사진"), QStringLiteral(u"새"), "b.txt",
                                   "z.txt"}));
}

// A removed tile leaves the selection, the later ones move down with their rows, and
// a current item that was the removed tile is no more.
TEST_F(CloudTabTest, ARemovedTileLeavesTheSelectionAndTheLaterOnesKeepTheirTiles) {
  FillOwnFolder();
  Paint();
  ClickTile(2);  // a.txt
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  ClickTile(4);  // c: the current item
  qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  ::SendMessage(ListHwnd(), UM_CLOUD_ITEM_DELETED, Text(QStringLiteral(u"USER_kim/문서/a.txt")), 0);
  EXPECT_EQ(Selection(), std::vector<int>({3}));
  EXPECT_EQ(List().CurrentItem(), 3);
  EXPECT_EQ(List().GetItemText(List().CurrentItem(), kCloudCellName), "c");
  ::SendMessage(ListHwnd(), UM_CLOUD_ITEM_DELETED, Text(QStringLiteral(u"USER_kim/문서/c")), 0);
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(List().CurrentItem(), -1);
  EXPECT_EQ(List().SelectedName(), "");
  EXPECT_EQ(List().SelectedOwner(), "");
}

TEST_F(CloudTabTest, ClicksCtrlShiftAndTheBandSelectAsTheUserMeans) {
  FillOwnFolder();
  Paint();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<int> selection;
  };
  const CPoint empty(10, 150);  // below the only line
  const std::vector<Step> steps = {
      {"click", [&] { ClickTile(1); }, {1}},
      {"ctrl adds", [&] { qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft); ClickTile(3); }, {1, 3}},
      {"ctrl removes", [&] { ClickTile(1); qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft); }, {3}},
      {"shift ranges from the anchor (the last tile clicked)", [&] {
         qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
         ClickTile(3);
         qv::NoteKeyUp(VK_SHIFT, qv::KeySide::kLeft);
       }, {1, 2, 3}},
      {"a click replaces", [&] { ClickTile(4); }, {4}},
      {"a band over tiles 1 and 2 is exactly those", [&] {
         ::SendMessage(ListHwnd(), UM_LIST_BUTTON_PRESS, empty.x + 90, empty.y);
         for (int i = 0; i < 3; ++i) {  // drawn again and again: each tile once
           ::SendMessage(ListHwnd(), UM_LIST_MOUSE_MOVE, 200, 50 - i);
           Paint();
         }
         ::SendMessage(ListHwnd(), UM_LIST_BUTTON_HOVER, 200, 48);
       }, {1, 2}},
      {"a Ctrl band adds tile 4", [&] {
         qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
         ::SendMessage(ListHwnd(), UM_LIST_BUTTON_PRESS, 440, empty.y);
         for (int i = 0; i < 3; ++i) {
           ::SendMessage(ListHwnd(), UM_LIST_MOUSE_MOVE, 400, 50 + i);
           Paint();
         }
         ::SendMessage(ListHwnd(), UM_LIST_BUTTON_HOVER, 400, 52);
         qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
       }, {1, 2, 4}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Selection(), step.selection) << step.what;
  }
  // The band ended: no current item, the folder's information.
  EXPECT_EQ(List().CurrentItem(), -1);
  EXPECT_FALSE(List().IsPressOnItem());
}

TEST_F(CloudTabTest, TheActionsAndTheToolbarFollowThePlaceAndTheOwners) {
  // Top level: everything off.
  Folder("USER_kim", QStringLiteral(u"내 폴더\tkim\t0"));
  ::SendMessage(ListHwnd(), UM_CLOUD_RELOAD, 0, 0);
  EXPECT_EQ(EnabledButtons(), "-------");
  // Inside, nothing selected: everything on.
  Enter("DEPT_D1");
  EXPECT_EQ(EnabledButtons(), "1234567");
  File({"mine.txt", "1", "kim", "kim"});
  File({"theirs.txt", "1", "lee", "lee"});
  Paint();
  ClickTile(1);  // another owner's file in a department box
  EXPECT_EQ(EnabledButtons(), "1234---") << "rename and delete are the owner's, share the own box's";
  EXPECT_FALSE(List().IsCloudActionAllowed(kCloudShare, "lee"));
  SetConfig("ISADMIN", "Y");
  ClickTile(1);
  EXPECT_EQ(EnabledButtons(), "123456-");
  EXPECT_TRUE(List().IsCloudActionAllowed(kCloudRename, "lee"));
  SetConfig("ISADMIN", "N");

  struct Case {
    const char* path;
    const char* type;  // of the clicked tile
    const char* owner;
    const char* allowed;  // actions 1..7
  };
  const Case cases[] = {
      {"USER_kim/문서", "FILE", "kim", "1234560"},
      {"USER_kim/문서", "FOLDER", "kim", "1234567"},
      {"USER_kim/문서", "FILE", "lee", "1234560"},  // the own box: rename and delete by place
      {"DEPT_D1", "FILE", "kim", "1234560"},
      {".link.0", "FILE", "lee", "1030000"},
  };
  for (const Case& c : cases) {
    Enter(c.path);
    if (QLatin1String(c.type) == QLatin1String("FILE")) {
      File({"x", "1", c.owner, c.owner});
    } else {
      Folder("x", QString("x\t%1\t0").arg(c.owner));
    }
    Paint();
    ClickTile(0);
    CString allowed;
    for (int action = 1; action <= 7; ++action)
      allowed += List().IsCloudActionAllowed(action, c.owner) ? QString::number(action) : QStringLiteral("0");
    EXPECT_EQ(allowed, c.allowed) << c.path << " " << c.type << " " << c.owner;
  }
  // In a shared folder the selection stops file drops; the parent takes them again.
  EXPECT_EQ(EnabledButtons(), "1-3----");
}

TEST_F(CloudTabTest, TheInformationAreaTellsNameKindWriterAndSpace) {
  EXPECT_EQ(Info(), CStringArray({QStringLiteral(u"이름 : 클라우드"), QStringLiteral(u"종류 : 클라우드 목록"),
                                  QStringLiteral(u"쓰기권한 : 없음"), QStringLiteral(u"용량 : 0 Byte / 0 Byte")}));
  Folder("USER_kim", QStringLiteral(u"내 폴더\tkim\t0"));
  Folder("DEPT_D1", QStringLiteral(u"경영지원팀\t0\t100\t2048\t1048576"));
  Folder(".link.0", QStringLiteral(u"이서연^공유자료\tlee\t1"));
  ::SendMessage(ListHwnd(), UM_CLOUD_QUOTA, Text("5"), static_cast<LPARAM>(Text("104857600")));
  Paint();
  struct Case {
    int row;
    CStringArray lines;
  };
  const Case cases[] = {
      {0, {QStringLiteral(u"이름 : 내 폴더"), QStringLiteral(u"종류 : 김민수의 개인 폴더"), QStringLiteral(u"쓰기권한 : 김민수"),
           QStringLiteral(u"용량 : 5 Byte / 100.0 MB")}},
      {1, {QStringLiteral(u"이름 : 경영지원팀"), QStringLiteral(u"종류 : 부서 공유 폴더"),
           QStringLiteral(u"쓰기권한 : 경영지원팀 부서원"), QStringLiteral(u"용량 : 2 KB / 1.0 MB")}},
      {2, {QStringLiteral(u"이름 : 공유자료"), QStringLiteral(u"종류 : 다른 사용자 공유 폴더"), QStringLiteral(u"쓰기권한 : 없음"),
           QStringLiteral(u"용량 : 5 Byte / 100.0 MB")}},
  };
  for (const Case& c : cases) {
    ClickTile(c.row);
    EXPECT_EQ(Info(), c.lines) << c.row;
  }
  // Inside the department box with nothing selected: the box's name and " 부서원",
  // and the department's last sizes.
  Enter("DEPT_D1");
  ::SendMessage(ListHwnd(), UM_CLOUD_RELOAD, 0, 0);
  EXPECT_EQ(Info(), CStringArray({QStringLiteral(u"이름 : 경영지원팀"), QStringLiteral(u"종류 : 부서 공유 폴더"),
                                  QStringLiteral(u"쓰기권한 : 경영지원팀 부서원"), QStringLiteral(u"용량 : 2 KB / 1.0 MB")}));
  File({"공지.txt", "3", "lee", QStringLiteral(u"이서연")});
  Paint();
  ClickTile(0);
  EXPECT_EQ(Info()[0], QStringLiteral(u"이름 : 공지.txt"));
  EXPECT_EQ(Info()[1], QStringLiteral(u"종류 : 파일"));
  EXPECT_EQ(Info()[2], QStringLiteral(u"쓰기권한 : 이서연"));
}

TEST_F(CloudTabTest, CommandsRefuseWhatThePlaceForbidsAndOpenTheirDialogs) {
  Enter(".link.0");
  for (UINT id : {CSubCloudView::kUploadCommand, CSubCloudView::kNewFolderCommand, CSubCloudView::kRenameCommand})
    Command(id);
  EXPECT_EQ(alerts_, CStringArray({QStringLiteral(u"공유 폴더에는 업로드 할 수 없습니다."),
                                   QStringLiteral(u"공유 폴더에는 새 폴더를 생성 할 수 없습니다."),
                                   QStringLiteral(u"공유 폴더는 이름을 변경할 수 없습니다.")}));
  alerts_.clear();

  Enter("DEPT_D1");
  Command(CSubCloudView::kRenameCommand);
  Command(CSubCloudView::kDeleteCommand);
  EXPECT_EQ(alerts_, CStringArray({QStringLiteral(u"이름 변경할 파일이나 폴더를 선택해주세요."),
                                   QStringLiteral(u"삭제할 파일을 선택해주세요.")}));
  alerts_.clear();

  Command(CSubCloudView::kNewFolderCommand);
  CDialogWindow* dialog = NameDialog({"NEWFOLDER", "DEPT_D1"});
  ASSERT_NE(dialog, nullptr);
  const CString empty;
  const CStringArray context{"NEWFOLDER", "DEPT_D1"};
  page_->SendMessage(UM_NAME_ENTERED, reinterpret_cast<WPARAM>(&empty), reinterpret_cast<LPARAM>(&context));
  EXPECT_EQ(alerts_, CStringArray({QStringLiteral(u"폴더명을 입력하세요")}));

  // Rename outside the own box opens the dialog at once, with the name.
  File({"보고서.txt", "1", "kim", "kim"});
  Folder("자료", QStringLiteral(u"자료\tkim\t0"));
  Paint();
  ClickTile(1);
  Command(CSubCloudView::kRenameCommand);
  dialog = NameDialog({"RENAME", QStringLiteral(u"DEPT_D1/보고서.txt"), "DEPT_D1"});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->View().NameEdit().GetText(), QStringLiteral(u"보고서.txt"));

  // Delete: one file, then two items with the folder question and one "|"-joined context.
  Command(CSubCloudView::kDeleteCommand);
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  ClickTile(0);
  qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  Command(CSubCloudView::kDeleteCommand);
  ASSERT_EQ(confirms_.size(), 2u);
  EXPECT_EQ(alerts_.mid(1), CStringArray({QStringLiteral(u"삭제 하시겠습니까?"),
                                          QStringLiteral(u"해당 폴더 하위 파일까지 모두 삭제됩니다.\n삭제 하시겠습니까?")}));
  EXPECT_EQ(confirms_[0], CStringArray({"DELETE", QStringLiteral(u"DEPT_D1/보고서.txt")}));
  EXPECT_EQ(confirms_[1], CStringArray({"DELETE", QStringLiteral(u"DEPT_D1/보고서.txt|DEPT_D1/자료")}));
}

// The modal choices: the save dialog's name and filter, the folder download of the
// current folder with nothing selected, and a cancelled choice starting nothing.
TEST_F(CloudTabTest, DownloadAsksForTheRightPlace) {
  std::vector<CStringArray> asked;
  CloudTabChoices choices;
  choices.chooseSaveFile = [&](CWnd*, const CString& name, const CString& filter) {
    asked.push_back({"save", name, filter});
    return CString();
  };
  choices.chooseFolder = [&] {
    asked.push_back({"folder"});
    return CString();
  };
  SetCloudTabChoices(choices);
  Enter("USER_kim/문서");
  Command(CSubCloudView::kDownloadCommand);
  File({"보고서.txt", "1", "kim", "kim"});
  File({"README", "1", "kim", "kim"});
  Paint();
  ClickTile(0);
  Command(CSubCloudView::kDownloadCommand);
  ClickTile(1);
  Command(CSubCloudView::kDownloadCommand);
  EXPECT_EQ(asked, std::vector<CStringArray>({{"folder"},
                                              {"save", QStringLiteral(u"보고서.txt"), "*.txt"},
                                              {"save", "README", ""}}));
}

TEST_F(CloudTabTest, ALogoutEmptiesTheListAndItsPath) {
  FillOwnFolder();
  page_->SendMessage(UM_PAGE_RESET, 0, 0);
  EXPECT_EQ(List().GetRowCount(), 0);
  EXPECT_EQ(List().CurrentPath(), "");
  EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kCloudTab), page_->GetSafeHwnd());
}

}  // namespace

namespace {

using cloudtabtest::CloudTabTest;

class CloudMenuTest : public CloudTabTest {
 protected:
  void TearDown() override {
    CCloudList::SetMenuChooser({});
    CloudTabTest::TearDown();
  }
  // The ids the menu of a right click at the point offers; the menu is dismissed.
  std::vector<UINT> RightClick(CPoint point, bool onTile = true) {
    std::vector<UINT> offered;
    CCloudList::SetMenuChooser([&](const std::vector<UINT>& ids) {
      offered = ids;
      return 0u;
    });
    ::SendMessage(ListHwnd(), onTile ? UM_LIST_ROW_RCLICK : UM_LIST_BELOW_RCLICK, 0,
                  MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    return offered;
  }
};

TEST_F(CloudMenuTest, EachTileMenuOffersWhatTheTileAndThePlaceAllow) {
  struct Case {
    const char* what;
    const char* path;
    const char* type;
    const char* owner;
    const char* cellPath;  // a folder's path cell
    std::vector<UINT> ids;
  };
  const Case cases[] = {
      {"a file in a sub-folder of the own box", "USER_kim/문서", "FILE", "kim", "", {1003, 1005, 1006, 0, 1010}},
      {"a folder there", "USER_kim/문서", "FOLDER", "kim", "x", {1000, 1003, 1005, 1006, 1007, 0, 1010}},
      {"a file in the own box itself", "USER_kim", "FILE", "kim", "", {1003, 1005, 1006}},
      {"another owner's file in a department's folder", "DEPT_D1/공지", "FILE", "lee", "", {1003}},
      {"a shared folder at the top level", "", "FOLDER", "lee", ".link.0", {1000}},
  };
  for (const Case& c : cases) {
    if (*c.path != 0) Enter(c.path);
    else page_->SendMessage(UM_PAGE_RESET, 0, 0);
    if (QLatin1String(c.type) == QLatin1String("FILE")) {
      File({"x", "1", c.owner, c.owner});
    } else {
      Folder(c.cellPath, QString("x\t%1\t0").arg(c.owner));
    }
    Paint();
    EXPECT_EQ(RightClick(Centre(0)), c.ids) << c.what;
  }
}

TEST_F(CloudMenuTest, SeveralSelectedKeepTheirSelectionAndOneDeniedDeleteTakesDeleteAway) {
  Enter("DEPT_D1");
  File({"mine.txt", "1", "kim", "kim"});
  File({"theirs.txt", "1", "lee", "lee"});
  Folder("자료", QStringLiteral(u"자료\tkim\t0"));
  Paint();
  ClickTile(0);
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  ClickTile(1);
  ClickTile(2);
  qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  EXPECT_EQ(RightClick(Centre(2)), std::vector<UINT>({1003}));
  EXPECT_EQ(Selection(), std::vector<int>({0, 1, 2}));
  // One selected: the clicked tile takes its place.
  ClickTile(0);
  RightClick(Centre(1));
  EXPECT_EQ(Selection(), std::vector<int>({1}));
  EXPECT_EQ(List().SelectedName(), "mine.txt");
}

// The folder's sharing settings open the picker over the tab with the members so far as
// presets the user may remove; the answer goes to the list.
TEST_F(CloudMenuTest, TheSharingSettingsOpenThePickerWithTheMembersAsRemovablePresets) {
  const WindowOpeners saved = GetWindowOpeners();
  std::vector<SELECT_USER_REQUEST> asked;
  WindowOpeners openers = saved;
  openers.openUserPicker = [&](const SELECT_USER_REQUEST& request) -> HWND {
    asked.push_back(request);
    return 0;
  };
  InstallWindowOpeners(openers);
  FillOwnFolder();
  ::SendMessage(ListHwnd(), UM_CLOUD_LINK_INFO, cloudtabtest::Text("lee,park"),
                static_cast<LPARAM>(cloudtabtest::Text(QStringLiteral(u"이서연,박지훈"))));
  InstallWindowOpeners(saved);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, QStringLiteral(u"공유 설정"));
  EXPECT_EQ(asked[0].presetIds, "lee,park");
  EXPECT_EQ(asked[0].presetNames, QStringLiteral(u"이서연,박지훈"));
  EXPECT_EQ(asked[0].presetsRemovable, 1);
  EXPECT_EQ(asked[0].centreOn, page_->GetSafeHwnd());
  EXPECT_EQ(asked[0].owner, ListHwnd());
}

TEST_F(CloudMenuTest, EmptySpaceOffersUpUploadAndNewFolderWhereTheyMayBeDone) {
  EXPECT_TRUE(RightClick(CPoint(10, 300), false).empty());
  Enter("USER_kim/문서");
  EXPECT_EQ(RightClick(CPoint(10, 300), false), std::vector<UINT>({1001, 1002, 1004}));
  Enter(".link.0");
  EXPECT_EQ(RightClick(CPoint(10, 300), false), std::vector<UINT>({1001}));
}

}  // namespace

namespace {

using cloudtabtest::CloudTabTest;

TEST_F(CloudTabTest, ADragOverAFolderTileTakesAMoveAndHighlightsIt) {
  auto over = [&](CPoint p) {
    return ::SendMessage(ListHwnd(), UM_DROP_OVER, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  };
  Folder("USER_kim", QStringLiteral(u"내 폴더\tkim\t0"));
  Paint();
  EXPECT_EQ(over(Centre(0)), 1) << "the top level takes nothing";
  Enter("USER_kim/문서");
  Folder("부록", QStringLiteral(u"부록\tkim\t0"));
  File({"a.txt", "1", "kim", "kim"});
  Paint();
  EXPECT_EQ(over(Centre(0)), 3);
  EXPECT_EQ(List().DropHoverRow(), 0);
  Paint();
  EXPECT_EQ(Pixel(2, 2), 0xF2F2F2u);
  EXPECT_EQ(over(Centre(1)), 1);
  EXPECT_EQ(List().DropHoverRow(), -1);
  EXPECT_EQ(over(CPoint(10, 300)), 1);
}

}  // namespace

namespace {

using cloudtabtest::CloudTabTest;

CString ExecLine(const CString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return CString();
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
    if (line.startsWith("Exec=")) return line;
  return CString();
}

TEST_F(CloudTabTest, ADragOutCarriesAShortcutToTheForwarderWithTheItems) {
  Folder("USER_kim", QStringLiteral(u"내 폴더\tkim\t0"));
  Paint();
  EXPECT_EQ(List().MakeDragShortcut(Centre(0)), "") << "nothing at the top level";
  Enter("USER_kim/문서");
  const CString longName = QString(100, QLatin1Char('n'));
  Folder("사진", QStringLiteral(u"사진\tkim\t0"));
  File({"a.txt", "10", "kim", "kim"});
  File({"b.png", "20", "kim", "kim"});
  File({longName, "30", "kim", "kim"});
  File({"R&D.txt", "40", "kim", "kim"});
  Paint();

  const CString one = List().MakeDragShortcut(Centre(1));
  EXPECT_TRUE(one.endsWith("/a.txt.desktop")) << one.toStdString();
  EXPECT_TRUE(ExecLine(one).contains(QStringLiteral(u"type=cloud&fileType=FILE&path=USER_kim/문서/a.txt&size=10")))
      << ExecLine(one).toStdString();
  EXPECT_EQ(List().CurrentItem(), 1);
  EXPECT_EQ(QFileInfo(List().MakeDragShortcut(Centre(3))).completeBaseName().size(), 80);
  EXPECT_EQ(List().MakeDragShortcut(Centre(4)), "") << "a name holding & would split the arguments";

  ClickTile(1);
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  ClickTile(2);
  ClickTile(0);
  qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  const CString several = List().MakeDragShortcut(Centre(0));
  EXPECT_EQ(QFileInfo(several).fileName(), "QuorvexCloud.desktop");
  EXPECT_TRUE(ExecLine(several).contains(QStringLiteral(
      u"type=cloud&fileType=FILE|FILE|FOLDER&path=a.txt|b.png|사진&remotepath=USER_kim/문서&size=10|20|1024")))
      << ExecLine(several).toStdString();
}

}  // namespace

namespace {

// The skin picture's frame of one state (a four-state strip: normal, hover, disabled,
// pressed) over the toolbar's band, as the button should show it.
QImage SkinFrame(const char* image, int frame, int width, int height) {
  const QImage strip = QImage(GetSkinImagePath(QString::fromLatin1(image))).convertToFormat(QImage::Format_ARGB32);
  QImage out(width, height, QImage::Format_ARGB32);
  out.fill(QColor(0xF2, 0xF2, 0xF2));
  QPainter painter(&out);
  painter.drawImage(0, 0, strip, frame * (strip.width() / 4), 0, width, height);
  return out;
}

// Pixels that differ by more than the smoothing of a scaled or re-drawn picture would.
int DifferingPixels(const QImage& shown, const QImage& expected) {
  int differing = 0;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      const QColor a = shown.pixelColor(x, y);
      const QColor b = expected.pixelColor(x, y);
      if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24) ++differing;
    }
  }
  return differing;
}

}  // namespace

TEST_F(CloudTabTest, EachToolbarButtonShowsTheSkinsPictureForItsState) {
  const struct {
    const char* name;
    int frame;
    bool enabled;
    UINT drawState;  // 1 clears the mouse, 4 hover, 2 pressed
  } states[] = {{"normal", 0, true, 1}, {"hover", 1, true, 4}, {"disabled", 2, false, 1}, {"pressed", 3, true, 2}};
  for (const CSubCloudView::ButtonEntry& entry : CSubCloudView::kButtons) {
    CUSkinButton& button = page_->Button(entry.id);
    const QImage strip(GetSkinImagePath(QString::fromLatin1(entry.image)));
    ASSERT_FALSE(strip.isNull()) << entry.image;
    EXPECT_EQ(strip.width() / 4, entry.width) << entry.image << ": the button is one frame wide";
    const QImage frames[4] = {SkinFrame(entry.image, 0, entry.width, strip.height()),
                              SkinFrame(entry.image, 1, entry.width, strip.height()),
                              SkinFrame(entry.image, 2, entry.width, strip.height()),
                              SkinFrame(entry.image, 3, entry.width, strip.height())};
    EXPECT_GT(DifferingPixels(frames[0], frames[1]) + DifferingPixels(frames[0], frames[2]), 0)
        << entry.image << ": the skin gives the states pictures of their own";
    for (const auto& state : states) {
      button.EnableWindow(state.enabled);
      button.SetDrawState(state.drawState);
      const QImage shown = button.GetWidget()->grab().toImage();
      EXPECT_EQ(DifferingPixels(shown, frames[state.frame]), 0) << entry.image << " " << state.name;
    }
    button.EnableWindow(TRUE);
    button.SetDrawState(1);
  }
}
