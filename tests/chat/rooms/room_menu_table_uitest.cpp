// The room list's menu walked through its command table: every command runs on a
// group room's row through the real openers and says what a user would see (the
// chat window and room it opens, the note window, its mode and recipients, the
// question asked, the picker or editor). A table entry without an expectation here
// fails the walk.
#include "chat/rooms/room_menu_items.h"
#include "room_fixture.h"
#include "support/menu_walk.h"

namespace roomtest {
namespace {

class RoomMenuTableTest : public RoomPageTest {
 protected:
  void SetUp() override {
    RoomPageTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MSG_LASTPOS"}) store_->SetConfigValue(key, "");
    walk_.Install();
  }
  void TearDown() override {
    walk_.Uninstall();
    RoomPageTest::TearDown();
  }
  qvtest::MenuWalk walk_;
};

TEST_F(RoomMenuTableTest, EveryRoomMenuCommandReachesWhatItOpens) {
  using namespace roommenu;
  MakeRoom("GROUP_G1", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), "20240101090000", "hello",
           QStringLiteral(u"기획 회의"));
  MakePage();
  SignInAndLoad();
  CRoomList& list = page_->RoomList();
  ASSERT_EQ(list.GetRowCount(), 1);
  const CString ids = list.GetItemText(0, kRoomCellMemberIds);
  const CString names = list.GetItemText(0, kRoomCellMemberNames);
  const qvtest::MenuWalk::Expected expected = {
      // The row title (column 1) names the window.
      {kOpen, {"chat GROUP_G1 kim,lee,park/김민수,이서연,박지훈 \"[기획 회의] 이서연 대리, 박지훈 과장\""}},
      {kPin, {}},
      {kFavourite, {}},
      {kExport, {}},
      {kNote, {"note 2 \"쪽지 쓰기\" to lee,park"}},
      {kSettings, {"room-settings GROUP_G1 kim,lee,park"}},
      {kNotifyOn, {}},
      {kNotifyOff, {}},
      {kNotifyToggle, {}},
      {kLeave, {"confirm 나가시겠습니까?"}},
      {kDelete, {"confirm 대화 내용이 모두 삭제됩니다."}},
      {kDeleteAll, {"confirm 대화창과 대화 내용이 전체 삭제됩니다."}},
      {kEditWithMembers, {"buddy-editor lee,park"}},
      {kInvite, {"pick-users 대화 사용자 초대 with kim"}},
  };
  // The export asks for a file in a save dialog, which the export test goes around.
  walk_.WalkTable(
      CRoomList::RoomCommandTable(), expected,
      [&](UINT id) {
        list.SelectSingleRow(0);
        list.SetAnchorRow(0);
        list.RunRoomCommand(id, 0, "GROUP_G1", ids, names);
      },
      [](UINT id) { return id == kExport; });
}

}  // namespace
}  // namespace roomtest
