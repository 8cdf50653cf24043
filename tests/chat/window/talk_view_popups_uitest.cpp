// The chat view's small requests: the member pop-up takes the members but the user
// and sits centred on the frame; the title's active state follows the frame's flag
// and the value; the conference subject comes from the room's strip.
#include "chat/window/talk_view_fixture.h"

#include "chat/window/conference_info_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_services.h"

namespace talkviewtest {
namespace {

class TalkViewPopupsTest : public TalkViewTest {};

TEST_F(TalkViewPopupsTest, TheMemberPopupTakesTheOthersAndIsCentredOnTheFrame) {
  Room("GROUP_POP", "lee,kim,park", QStringLiteral(u"이서연,김민수,박지훈"));
  CTalkView& view = Open("GROUP_POP", "lee,kim,park", QStringLiteral(u"이서연,김민수,박지훈"), 400, 700);
  FrameOf(view).MoveWindow(100, 50, 400, 700, TRUE);
  // Without a pop-up nothing shows and nothing breaks.
  EXPECT_EQ(view.SendMessage(UM_REMOTE_CONTROL_MANY, 0, 0), 0);

  CWnd popup;
  ASSERT_TRUE(popup.CreateEx(0, QStringLiteral("QvTestMemberPopup"), QStringLiteral("members"), WS_POPUP,
                             CRect(0, 0, 10, 10), nullptr, 0));
  CString ids, names;
  view.MemberPanels().popup = {&popup, [&](const CString& i, const CString& n) {
                                 ids = i;
                                 names = n;
                               }};
  view.SendMessage(UM_REMOTE_CONTROL_MANY, 0, 0);
  EXPECT_EQ(ids, "lee,park");
  EXPECT_EQ(names, QStringLiteral(u"이서연,박지훈"));
  CRect placed;
  popup.GetWindowRect(&placed);
  EXPECT_EQ(placed, CRect(150, 200, 450, 600));
  view.MemberPanels().popup = {};
  popup.DestroyWindow();
}

TEST_F(TalkViewPopupsTest, TheTitleIsActiveByTheValueOrByTheFramesFlag) {
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  EXPECT_FALSE(view.LayoutState().titleActive);
  view.SendMessage(UM_TALK_TITLE_ACTIVE, 1, 0);
  EXPECT_TRUE(view.LayoutState().titleActive);
  view.SendMessage(UM_TALK_TITLE_ACTIVE, 0, 0);
  EXPECT_FALSE(view.LayoutState().titleActive);

  // In a chat window whose title flag is set, an inactive value counts as active.
  InstallChatWindowFrame();
  auto* frame = new CTalkWindow();
  ASSERT_TRUE(frame->OpenRoom(CRect(0, 0, 400, 700), "kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "room", 1,
                              1, FRAME_NORMAL, nullptr, 0, 0, 0, 0));
  CWnd* inner = frame->View()->Window();
  frame->SetTitleFlag(true);
  inner->SendMessage(UM_TALK_TITLE_ACTIVE, 0, 0);
  EXPECT_TRUE(dynamic_cast<CTalkView*>(inner)->LayoutState().titleActive);
  frame->DestroyWindow();
  InstallTalkViewPaneMaker({});
}

TEST_F(TalkViewPopupsTest, TheConferenceSubjectIsTheStripsOrEmpty) {
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CString subject = "left over";
  view.SendMessage(UM_GET_CONFERENCE_SUBJECT, reinterpret_cast<WPARAM>(&subject), 0);
  EXPECT_TRUE(subject.isEmpty()) << "a room without a strip has no subject";

  CConferenceInfoView strip;
  ASSERT_TRUE(strip.Create(&view, CRect(0, 0, 400, 80), ID_TALKVIEW_CONFERENCE_STRIP));
  strip.SetInfo(QStringLiteral(u"김민수"), "20261227100000", QStringLiteral(u"주간 회의"), QStringLiteral(u"안건"));
  view.SendMessage(UM_GET_CONFERENCE_SUBJECT, reinterpret_cast<WPARAM>(&subject), 0);
  EXPECT_EQ(subject, QStringLiteral(u"주간 회의"));
  strip.DestroyWindow();
}

}  // namespace
}  // namespace talkviewtest
