// What a chat view does with the lines its frame passes on before the transcript shows
// them: a member's joining retitles the room from the room record, the user's own line
// leaves no read mark waiting, and every line reaches the transcript.
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_view_fixture.h"
#include "storage/room_info.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"

namespace talkviewtest {
namespace {

class TalkViewReceiveTest : public TalkViewTest {
 protected:
  void Receive(CTalkView& view, const CString& talker, const CString& chatId, const CString& content) {
    auto* line = new TALK_RECORD();
    line->chatId = chatId;
    line->talkerId = talker;
    line->talkerName = talker;
    line->talkDate = "2026122710000000" + chatId.right(2);
    line->content = content;
    line->roomId = view.GetRoomId();
    view.SendMessage(UM_NOTIFY_NEW_TALK, reinterpret_cast<WPARAM>(line), 0);
  }
};

TEST_F(TalkViewReceiveTest, AJoiningMemberRetitlesTheRoomAndEveryLineReachesTheTranscript) {
  Room("GROUP_team", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("GROUP_team", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  const CString before = view.GetRoomTitle();
  const int rows = view.Transcript()->GetRowCount();

  // An ordinary line of another member changes no title; the frame is not in front, so
  // its read mark waits.
  Receive(view, "lee", "lee_01", "hello");
  Settle();
  EXPECT_EQ(view.GetRoomTitle(), before);
  EXPECT_EQ(view.PendingReadMarks().size(), 1);

  // The room list learnt of the new member before the system line came.
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom("GROUP_team");
  ASSERT_NE(room, nullptr);
  room->SetUserIds("kim,lee,park");
  room->SetUserNames(QStringLiteral(u"김민수,이서연,박지훈"));
  Receive(view, "%system%", "sys_02", QStringLiteral(u"박지훈님이 입장했습니다."));
  Settle();
  EXPECT_EQ(view.GetMemberIds(), "kim,lee,park");
  EXPECT_TRUE(view.GetRoomTitle().contains(QStringLiteral(u"박지훈"))) << view.GetRoomTitle().toStdString();
  EXPECT_EQ(view.Transcript()->GetMemberIds(), "kim,lee,park");

  // The user's own line: no read mark, no balloon.
  Receive(view, "kim", "kim_03", "mine");
  Settle();
  EXPECT_EQ(view.PendingReadMarks().size(), 2) << "the system line counted, the own line not";
  EXPECT_FALSE(view.Balloon()->IsShown());
  EXPECT_GT(view.Transcript()->GetRowCount(), rows + 1);
  EXPECT_GE(view.Transcript()->FindLineRow("kim_03"), 0);
}

}  // namespace
}  // namespace talkviewtest
