// The room list's right-click menu: one row per rule of its trimming, the menu of a
// larger selection, the pin limit, the twice-asked deletion of every room, and the
// conversation export.
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "platform/menu.h"
#include "ui/list/list_messages.h"

#include "alerts/alert_window.h"
#include "chat/rooms/room_delete.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "room_fixture.h"

namespace roomtest {
namespace {

// A copy of one menu entry, so that it can still be checked after the CMenu it came from is gone.
struct MenuItem {
  UINT id;
  CString text;
  bool grey;
  bool checked;
};

std::vector<MenuItem> Items(CMenu& menu) {
  std::vector<MenuItem> items;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(i);
    // Separators report id 0 and are left out, so the sizes compared in the tests count commands
    // only.
    if (id == 0) continue;
    const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    items.push_back({id, menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION), (state & MF_GRAYED) != 0,
                     (state & MF_CHECKED) != 0});
  }
  return items;
}

// The result points into the given vector. Called on a temporary, as in Find(MenuOf(...),
// id)->text, it is good only until the end of that statement; tests that look further keep the
// vector in a variable.
const MenuItem* Find(const std::vector<MenuItem>& items, UINT id) {
  for (const MenuItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

constexpr UINT kPin = 32941, kFavourite = 32901, kExport = 32782, kNote = 32827, kSettings = 32828,
               kNotifyOn = 32826, kNotifyOff = 32823, kLeave = 32824, kDelete = 32919, kDeleteAll = 40026;

// Adds to the room page what the menu commands need: a creator for alert boxes and the flag that
// brings the favourites entry. TearDown puts these back before the base class takes the page down.
class RoomListMenuTest : public RoomPageTest {
 protected:
  void SetUp() override {
    RoomPageTest::SetUp();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    SetMyFlagChar("1");
  }
  void TearDown() override {
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetMyFlagChar("0");
    // One of the rule cases drops the message bit. Setting both bits here restores them even when
    // an assertion ends that test early.
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    RoomPageTest::TearDown();
  }
  // Builds the menu without showing it, with the room's deleted mark and the several-rows switch
  // passed straight to BuildRoomMenu. The settings are read anew on each call, so a test can
  // change one and ask again.
  std::vector<MenuItem> MenuOf(const CString& roomId, const CString& deleted = "N", bool several = false) {
    CMenu menu;
    menu.CreatePopupMenu();
    page_->RoomList().BuildRoomMenu(&menu, roomId, deleted, several);
    return Items(menu);
  }
};

// Each rule of the trimming, by the entry it changes.
TEST_F(RoomListMenuTest, TheMenuFollowsEachOfItsRules) {
  MakeRoom("GROUP_G1", "kim,lee,park", "김민수,이서연,박지훈", "20240101090000");
  MakeRoom("GROUP_G2_l", "kim,lee,park", "김민수,이서연,박지훈", "20240101080000");
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101070000");
  MakePage();
  SignInAndLoad();
  ASSERT_TRUE(store_->UpdateChatRoomInfo("kim_lee", "cNotify", ""));

  // Returns to the saved profile with deleteAllRoomsMenu at 6, that is 4 + 2, so bit 2 is set and
  // the delete-all entry shows. The check just below runs before the first call because it needs
  // the untouched default.
  auto baseline = [this] {
    qv::SiteProfile().Set(savedProfile_);
    qv::SiteProfile().With([](SiteProfileValues& v) { v.deleteAllRoomsMenu = 6; });
  };
  EXPECT_EQ(Find(MenuOf("GROUP_G1"), kDeleteAll), nullptr) << "the default value 4 lacks bit 2";
  baseline();
  std::vector<MenuItem> items = MenuOf("GROUP_G1");
  EXPECT_NE(Find(items, kLeave), nullptr) << "a group room can be left";
  EXPECT_EQ(Find(items, kPin), nullptr) << "pinning is off";
  EXPECT_EQ(Find(items, kFavourite)->text, QStringLiteral(u"즐겨찾기 등록"));
  ASSERT_NE(Find(items, kDeleteAll), nullptr);
  EXPECT_EQ(Find(items, kDeleteAll)->text, QStringLiteral(u"대화함 전체 삭제"));

  items = MenuOf("kim_lee");
  EXPECT_EQ(Find(items, kLeave), nullptr) << "a one-to-one room cannot be left";
  EXPECT_TRUE(Find(items, kNotifyOn)->checked) << "an empty notify value is on";
  EXPECT_FALSE(Find(items, kNotifyOff)->checked);
  // Comparing sizes shows that the deleted mark "Y" takes away exactly one entry.
  EXPECT_EQ(MenuOf("GROUP_G1", "Y").size(), MenuOf("GROUP_G1").size() - 1) << "a left room has no leave entry";

  // The switch is needed only while the menu is built. It goes off again at once so that the later
  // menus are not affected; items is already a copy.
  SetLargeGroupRooms(true);
  items = MenuOf("GROUP_G2_l");
  SetLargeGroupRooms(false);
  EXPECT_TRUE(Find(items, kDelete)->grey);
  EXPECT_TRUE(Find(items, kSettings)->grey);
  EXPECT_EQ(Find(items, kLeave), nullptr);

  ASSERT_TRUE(store_->SetRoomFavorite("GROUP_G1", true));
  EXPECT_EQ(Find(MenuOf("GROUP_G1"), kFavourite)->text, QStringLiteral(u"즐겨찾기 해제"));
  SetMyFlagChar("0");
  EXPECT_EQ(Find(MenuOf("GROUP_G1"), kFavourite), nullptr) << "without favourites";

  // One rule: set changes a single setting, and gone is the entry that must disappear because of
  // it.
  struct Case {
    const char* what;
    std::function<void()> set;
    UINT gone;
  };
  const std::vector<Case> cases = {
      {"hidden delete", [] { qv::SiteProfile().With([](SiteProfileValues& v) { v.hideRoomDelete = 1; }); }, kDelete},
      {"no leaving", [] { qv::SiteProfile().With([](SiteProfileValues& v) { v.roomLeaveAllowed = 0; }); }, kLeave},
      {"hidden export", [] { qv::SiteProfile().With([](SiteProfileValues& v) { v.hideRoomExport = 1; }); }, kExport},
      {"no delete-all", [] { qv::SiteProfile().With([](SiteProfileValues& v) { v.deleteAllRoomsMenu = 1; }); },
       kDeleteAll},
      {"no notes", [] { CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT); }, kNote},
      {"USE_ROOM_OUT N", [this] { folders_.Installed("Client.ini", "TALK", "USE_ROOM_OUT", "N"); ClearIniValueCache(); },
       kLeave},
  };
  for (const Case& c : cases) {
    // The entry has to be there first, otherwise its absence after set() would prove nothing.
    // Everything a case can touch is then restored, so the next one starts from the full menu; the
    // ini cache is cleared because a changed Client.ini value would otherwise not be seen.
    ASSERT_NE(Find(MenuOf("GROUP_G1"), c.gone), nullptr) << c.what;
    c.set();
    EXPECT_EQ(Find(MenuOf("GROUP_G1"), c.gone), nullptr) << c.what;
    baseline();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    folders_.Installed("Client.ini", "TALK", "USE_ROOM_OUT", "Y");
    ClearIniValueCache();
  }

  // Several rows: only the delete entry.
  items = MenuOf("GROUP_G1", "N", true);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].id, kDelete);
  EXPECT_EQ(items[0].text, QStringLiteral(u"대화창 삭제"));
}

TEST_F(RoomListMenuTest, APinBeyondTheLimitIsRefusedWithTheLimit) {
  // Turns pinning on; without it the menu has no pin entry, as the first test checks.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.topFixedRooms = 1; });
  // All six rooms can share one time key because MakeRoom puts the room id into the line id, which
  // keeps the ids distinct.
  for (int i = 1; i <= 6; ++i) MakeRoom(QStringLiteral("GROUP_P%1").arg(i), "kim,lee", "김민수,이서연", "20240101090000");
  MakePage();
  SignInAndLoad();
  CRoomList& list = page_->RoomList();
  for (int i = 1; i <= 5; ++i) list.TogglePin(QStringLiteral("GROUP_P%1").arg(i));
  ASSERT_TRUE(WaitIdle());
  CStringTable pinned;
  store_->SelectTopFixedRooms(pinned);
  ASSERT_EQ(pinned.GetSize(), 5);
  EXPECT_EQ(Find(MenuOf("GROUP_P1"), kPin)->text, QStringLiteral(u"대화창 상단 해제"));
  // Five rooms are pinned already, so the sixth brings up the box naming the limit and the table
  // stays at 5.
  list.TogglePin("GROUP_P6");
  EXPECT_NE(FindAlertBox(QStringLiteral(u"5개까지 상단 고정할 수 있습니다."), list.GetSafeHwnd()), nullptr);
  pinned.Clear();
  store_->SelectTopFixedRooms(pinned);
  EXPECT_EQ(pinned.GetSize(), 5);
  // A larger MAX_FIXED_ROOM takes the sixth; a pinned room is unpinned.
  store_->SetConfigValue("MAX_FIXED_ROOM", "6");
  // With the limit at 6 the new pin is accepted, and toggling GROUP_P1 takes one away: 5 + 1 - 1 =
  // 5.
  list.TogglePin("GROUP_P6");
  list.TogglePin("GROUP_P1");
  pinned.Clear();
  store_->SelectTopFixedRooms(pinned);
  EXPECT_EQ(pinned.GetSize(), 5);
}

TEST_F(RoomListMenuTest, DeletingEveryRoomAsksTwice) {
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000");
  MakeRoom("kim_park", "kim,park", "김민수,박지훈", "20240101080000");
  MakePage();
  SignInAndLoad();
  CRoomList& list = page_->RoomList();
  const HWND page = page_->GetSafeHwnd();
  // Finds the box by its exact text and the page as owner, then sends the button's click.
  // SendMessage returns after the box has handled it. A failed ASSERT leaves only this lambda,
  // which is why the calls are wrapped in ASSERT_NO_FATAL_FAILURE.
  auto click = [&](const CString& text, int button) {
    IOpenFrame* box = FindAlertBox(text, page);
    ASSERT_NE(box, nullptr) << text.toStdString();
    ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED), 0);
  };
  // The command is given one room's values, yet both rooms are gone at the end: delete-all does
  // not stop at the clicked row.
  list.RunRoomCommand(kDeleteAll, 0, "kim_lee", "kim,lee", "김민수,이서연");
  ASSERT_NO_FATAL_FAILURE(click(QStringLiteral(u"대화창과 대화 내용이 전체 삭제됩니다.\n삭제하시겠습니까?"), IDOK));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.GetRowCount(), 2) << "the first yes only asks again";
  ASSERT_NO_FATAL_FAILURE(click(QStringLiteral(u"정말 삭제하시겠습니까?"), IDOK));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.GetRowCount(), 0);
}

TEST_F(RoomListMenuTest, TheExportSkipsSystemAndDateLinesAndWritesUtf8WithOneCrLfPerLine) {
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000", QStringLiteral(u"안녕\n하세요"));
  // The sender ids %system% and %date% mark the lines to be skipped. Their times fall inside the
  // exported day, so they would show up in the text if they were kept.
  ASSERT_TRUE(store_->InsertChatWithThread("sys_1", "kim_lee", "%system%", "", "", "20240101090100", "joined", "N", "N", 1));
  ASSERT_TRUE(store_->InsertChatWithThread("date_1", "kim_lee", "%date%", "", "", "20240101000000", "2024", "N", "N", 1));
  // A line holding a picture attachment is exported as a word for a photo, without its address,
  // and 14:00 becomes 2:00 in the afternoon.
  ASSERT_TRUE(store_->InsertChatWithThread("kim_2", "kim_lee", "kim", QStringLiteral(u"김민수"), "", "20240101140000",
                                           "ATTACH://10.0.0.1:80/pic.png", "N", "N", 1));
  const QString path = folders_.Path("export.txt");
  ASSERT_TRUE(CRoomList::ExportRoomConversationTo("kim_lee", path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The file opens with the three-byte UTF-8 mark, which mid(3) cuts off before the text is
  // compared.
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QString text = QString::fromUtf8(bytes.mid(3));
  // The line feed inside the first message comes out as CRLF too, so its second half stands on a
  // line of its own without name or time.
  EXPECT_EQ(text.toStdString(), QStringLiteral(u"이서연[2024-01-01 오전 9:00] : 안녕\r\n하세요\r\n"
                                 u"김민수[2024-01-01 오후 2:00] : 사진\r\n").toStdString());
}

// A picture of the row menu for the developer to look at (QV_SCREENSHOT_DIR set,
// under a real display).
TEST_F(RoomListMenuTest, ScreenshotsForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  MakeRoom("GROUP_G1", "kim,lee,park", "김민수,이서연,박지훈", "20240101090000");
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101080000");
  MakePage();
  SignInAndLoad();
  // The hook must be in place before the right-click message opens the menu. It waits 400 ms for
  // the menu to be painted, saves the screen and closes the menu, so nobody has to click. With the
  // menu as the timer's context, the callback is dropped if the menu is destroyed first.
  qv::SetPopupMenuHook([dir](QMenu* menu) {
    QTimer::singleShot(400, menu, [menu, dir] {
      QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/room_list_menu.png");
      menu->close();
    });
  });
  page_->RoomList().SendMessage(UM_LIST_ROW_RCLICK, 0, 0);
  // The hook is global, so it is removed here to keep it off menus opened by later tests.
  qv::SetPopupMenuHook(nullptr);
}

}  // namespace
}  // namespace roomtest
