// What a chat view does with the lines its frame passes on before the transcript shows
// them: a member's joining retitles the room from the room record, the user's own line
// leaves no read mark waiting, and every line reaches the transcript.
#include <QWidget>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_view_fixture.h"
#include "common/site_code.h"
#include "storage/room_info.h"
#include "common/text_convert.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"

namespace talkviewtest {
namespace {

class TalkViewReceiveTest : public TalkViewTest {
 protected:
  void Receive(CTalkView& view, const CString& talker, const CString& chatId, const CString& content) {
    auto notice = std::make_unique<ChatLineNotice>();
    TALK_RECORD* line = &notice->line;
    line->chatId = chatId;
    line->talkerId = talker;
    line->talkerName = talker;
    line->talkDate = "2026122710000000" + chatId.right(2);
    line->content = content;
    line->roomId = view.Room().id;
    qv::SendOwned(view.GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
  }
};

TEST_F(TalkViewReceiveTest, AJoiningMemberRetitlesTheRoomAndEveryLineReachesTheTranscript) {
  Room("GROUP_team", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("GROUP_team", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  const CString before = view.Room().title;
  const int rows = view.Transcript()->GetRowCount();

  // An ordinary line of another member changes no title; the frame is not in front, so
  // its read mark waits.
  Receive(view, "lee", "lee_01", "hello");
  Settle();
  EXPECT_EQ(view.Room().title, before);
  EXPECT_EQ(view.PendingReadMarks().size(), 1);

  // The room list learnt of the new member before the system line came.
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom("GROUP_team");
  ASSERT_NE(room, nullptr);
  room->SetUserIds("kim,lee,park");
  room->SetUserNames(QStringLiteral(u"김민수,이서연,박지훈"));
  Receive(view, "%system%", "sys_02", QStringLiteral(u"박지훈님이 입장했습니다."));
  Settle();
  EXPECT_EQ(view.GetMemberIds(), "kim,lee,park");
  EXPECT_TRUE(view.Room().title.contains(QStringLiteral(u"박지훈"))) << view.Room().title.toStdString();
  EXPECT_EQ(view.Transcript()->Room().memberIds, "kim,lee,park");

  // The user's own line: no read mark, no balloon.
  Receive(view, "kim", "kim_03", "mine");
  Settle();
  EXPECT_EQ(view.PendingReadMarks().size(), 2) << "the system line counted, the own line not";
  EXPECT_FALSE(view.Replies().Balloon()->IsShown());
  EXPECT_GT(view.Transcript()->GetRowCount(), rows + 1);
  EXPECT_GE(view.Transcript()->FindLineRow("kim_03"), 0);
}

// A room with lines of both users, a reply being written and the balloon over older
// lines, saved as a picture into $QV_CHAT_SHOTS (run by hand, e.g. under xvfb-run).
TEST_F(TalkViewReceiveTest, PicturesForTheEye) {
  const QString folder = qEnvironmentVariable("QV_CHAT_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_CHAT_SHOTS is not set";
  const QString face = qEnvironmentVariable("QV_CHAT_SHOT_FACE");
  if (!face.isEmpty()) qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, face);
  for (const bool site11 : {false, true}) {
    SetSite11Edition(site11);
    Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
    CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), 420, 640);
    view.ShowWindow(SW_SHOW);
    const CString lines[] = {QStringLiteral(u"내일 회의 자료를 먼저 보내 주시겠어요?"), QStringLiteral(u"네, 오늘 오후에 보내겠습니다."),
                             QStringLiteral(u"감사합니다. 확인하고 의견 드리겠습니다."), QStringLiteral(u"3시에 회의실에서 봬요.")};
    for (int i = 0; i < 4; ++i)
      Receive(view, i % 2 == 0 ? "lee" : "kim", QStringLiteral("line_%1").arg(i, 2, 10, QChar('0')), lines[i]);
    qvtest::PumpFor(200);
    qv::SendOwned(view.GetSafeHwnd(), UM_START_REPLY, std::make_unique<CString>(QStringLiteral(u"lee\t이서연\t20261227100000\t") +
                                                                lines[0] + "\tline_00"));
    view.Replies().Balloon()->ShowNewestLine(QStringLiteral(u"자료 잘 받았습니다!"), QStringLiteral(u"이서연"), "lee");
    view.RelayoutOverlays();
    qvtest::PumpFor(300);
    FrameOf(view).GetWidget()->grab().save(folder + (site11 ? "/chat_room_site11.png" : "/chat_room_standard.png"));
    frames_.clear();
    ForgetRooms();
  }
}

}  // namespace
}  // namespace talkviewtest
