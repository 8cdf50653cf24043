// The chat page in the whole client against the development server: after sign-in it
// follows the lines the server hands the user, each moving its room to the top with
// its unread count, and the chat tab's badge sums them.
#include "chat/rooms/sub_talk_view.h"
#include "signin_fixture.h"
#include "storage/room_info.h"

namespace {

using qvtest::PumpUntil;

class ChatPageNetTest : public qvtest::SignInFixture {
 protected:
  CSubTalkView* Page() { return dynamic_cast<CSubTalkView*>(window_->MainView().PageOf(TabPageKind::Chat)); }
  CStringArray Rooms() {
    CStringArray ids;
    CRoomList& list = Page()->RoomList();
    for (int i = 0; i < list.GetRowCount(); ++i) ids << list.GetItemText(i, kRoomCellId);
    return ids;
  }
  // A chat line from lee into the room, as the server relays one.
  void PushLine(const QString& key, const QString& roomId, const QString& members, const QString& names,
                const QString& text) {
    const QString chatId = "lee_" + key;
    ASSERT_TRUE(server_.Push("kim", "NOTIFY\\t" + key + "\\tlee<BR>이서연<BR>\\t" + key + "\\tCHAT\\t" + text + "\\t" +
                                        roomId + "<BR>" + members + "<BR>" + names + "<BR>" + chatId + "<BR>{}"));
  }
};

TEST_F(ChatPageNetTest, PushedLinesMoveTheirRoomsToTheTopWithTheirCounts) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  ASSERT_NE(Page(), nullptr);
  PushLine("20261227090000000", "kim_lee", "kim,lee", "김민수,이서연", "점심 어때요?");
  ASSERT_TRUE(PumpUntil([this] { return Rooms() == CStringArray({"kim_lee"}); }, 15000)) << Rooms().join(',').toStdString();
  PushLine("20261227091000000", "GROUP_net", "kim,lee,park", "김민수,이서연,박지훈", "회의록 올렸습니다");
  ASSERT_TRUE(PumpUntil([this] { return Rooms() == CStringArray({"GROUP_net", "kim_lee"}); }, 15000))
      << Rooms().join(',').toStdString();
  PushLine("20261227092000000", "kim_lee", "kim,lee", "김민수,이서연", "답 주세요");
  ASSERT_TRUE(PumpUntil([this] { return Rooms() == CStringArray({"kim_lee", "GROUP_net"}); }, 15000))
      << Rooms().join(',').toStdString();
  CRoomList& list = Page()->RoomList();
  ASSERT_TRUE(PumpUntil([&list] { return list.GetItemText(0, kRoomCellUnread) == "2"; }, 15000));
  EXPECT_EQ(list.GetItemText(0, kRoomCellContent), "답 주세요");
  EXPECT_TRUE(list.GetItemText(0, kRoomCellTitle).startsWith("이서연"));
  EXPECT_EQ(CRoomInfoMgr::GetInstance().GetTotalUnread(), 3);
}

}  // namespace
