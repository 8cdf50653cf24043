// The member pop-up of a group chat: the same members keep the choice and other
// members clear it; "확인" hands the chat window the chosen id (empty for none) and
// hides; the owner hears the pop-up go. In a SITE11 chat window the remote-control
// command shows the members but the user, and the choice is refused for an offline
// member and asked about for an online one.
#include <QDir>
#include <QImage>
#include <QWidget>

#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view_fixture.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_messages.h"
#include "chat/window/talk_window_services.h"
#include "chat/window/user_select_window.h"
#include "common/alert_box.h"
#include "common/window_factory.h"
#include "platform/window/owned_post.h"

namespace talkviewtest {
namespace {

// The chat window's side: takes the pop-up's choices as the chat window does.
class ChoiceTaker : public CWnd {
 public:
  // Takes each choice over from wParam, where it arrives as a posted value, and returns without
  // handing the message on, so nothing else takes the same value again.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TALK_HEAP_TEXT) {
      chosen.push_back(qv::TakePostedValue<CString>(wParam));
      return 0;
    }
    if (message == UM_FRAME_CLOSED) {
      ++closedNotices;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> chosen;
  int closedNotices = 0;
};

class UserSelectWindowTest : public TalkViewTest {};

TEST_F(UserSelectWindowTest, TheChoiceSurvivesTheSameMembersAndReachesTheChatWindow) {
  // One class plays two parts. The pop-up is created on owner, a child of chat, yet its choices
  // are expected at chat and the notice of its end at owner.
  ChoiceTaker chat, owner;
  ASSERT_TRUE(chat.CreateEx(0, QStringLiteral("QvChoiceChat"), QStringLiteral("chat"), WS_POPUP, CRect(0, 0, 400, 600),
                            nullptr, 0));
  ASSERT_TRUE(owner.CreateEx(0, QStringLiteral("QvChoiceOwner"), QStringLiteral("view"), WS_CHILD,
                             CRect(0, 0, 400, 600), &chat, 0));
  auto popup = std::make_unique<CUserSelectWindow>();
  ASSERT_TRUE(popup->Create(&owner, CRect(50, 50, 350, 450)));
  CUserSelectList& list = popup->View().List();
  popup->ShowUsers({"lee", "park"}, {QStringLiteral(u"이서연#본부장"), QStringLiteral(u"박지훈#팀장")});
  EXPECT_TRUE(popup->IsWindowVisible());
  ASSERT_EQ(list.GetRowCount(), 2);
  // The "#" between name and title is shown as a space.
  EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral(u"이서연 본부장"));
  EXPECT_EQ(list.GetItemText(1, 2), "Y");

  // Nothing chosen: an empty id.
  popup->View().SendMessage(WM_COMMAND, CUserSelectView::kOk);
  EXPECT_FALSE(popup->IsWindowVisible());
  // No event loop runs between the OK and this check, so the choice has to arrive before
  // SendMessage returns. An ASSERT, because the next line reads the first entry.
  ASSERT_EQ(chat.chosen.size(), 1u);
  EXPECT_TRUE(chat.chosen[0].isEmpty());

  list.OnSelecting(1, 1);
  popup->ShowUsers({"lee", "park"}, {QStringLiteral(u"이서연#본부장"), QStringLiteral(u"박지훈#팀장")});
  EXPECT_EQ(list.GetSelected(), 1) << "the same members keep the choice";
  popup->View().SendMessage(WM_COMMAND, CUserSelectView::kOk);
  ASSERT_EQ(chat.chosen.size(), 2u);
  EXPECT_EQ(chat.chosen[1], "park");

  // The same two ids in reverse order. Had the pop-up kept row 1, the choice would have moved from
  // park to lee unnoticed, so the order counts as part of the member list.
  popup->ShowUsers({"park", "lee"}, {QStringLiteral(u"박지훈"), QStringLiteral(u"이서연")});
  EXPECT_EQ(list.GetSelected(), -1) << "other members (here: another order) clear it";
  EXPECT_EQ(list.GetItemText(0, 0), "park");
  // The picture is saved only when the variable names a folder; the short pump lets the pop-up
  // paint before it is grabbed.
  const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    qvtest::PumpFor(100);
    popup->GetWidget()->grab().toImage().save(shots + "/chat_member_popup.png");
  }
  // Cancel only hides.
  popup->View().SendMessage(WM_COMMAND, CUserSelectView::kClose);
  EXPECT_FALSE(popup->IsWindowVisible());
  // Still the two choices of the OKs above. Cancel hands over nothing, not even the empty id that
  // stands for OK without a choice.
  EXPECT_EQ(chat.chosen.size(), 2u);

  // The pop-up has been hidden three times by now, twice by OK and once by cancel, and none of
  // that counts as closing. Only destroying the window sends the notice.
  EXPECT_EQ(owner.closedNotices, 0);
  popup->DestroyWindow();
  EXPECT_EQ(owner.closedNotices, 1) << "the owner hears the pop-up go";
  popup.reset();
  owner.DestroyWindow();
  chat.DestroyWindow();
}

TEST_F(UserSelectWindowTest, TheSite11RemoteControlRefusesAnOfflineMemberAndAsksAboutAnOnlineOne) {
  SetSite11Edition(true);
  // The status decides the outcome below: lee with "0" is refused as offline, park with "1" leads
  // to the question.
  for (const auto& [id, info, status] : {std::tuple{"lee", u"이서연#본부장", "0"}, std::tuple{"park", u"박지훈#팀장", "1"}}) {
    User user;
    user.id = id;
    user.info = QString::fromUtf16(info);
    user.status = status;
    store_->Directory().PutUser(user);
  }
  Room("GROUP_SEL", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"));
  std::vector<ALERT_WINDOW_PARAM> boxes;
  // Keeps a copy of each box's parameters and returns no frame, so no real box opens and the test
  // can go on to read the text and replies.
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&boxes](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    boxes.push_back(p);
    return nullptr;
  });
  // Clears the creator even when an ASSERT leaves the test early. It is declared after boxes and
  // so destroyed before it; otherwise the factory would keep a lambda that refers to a vector
  // already gone.
  struct CreatorReset {
    ~CreatorReset() { CUWindowFactory::GetInstance().SetAlertWindowCreator({}); }
  } reset;
  InstallChatWindowFrame();
  auto* frame = new CTalkWindow();
  ASSERT_TRUE(frame->OpenRoom(CRect(300, 0, 800, 700), "GROUP_SEL", "kim,lee,park",
                              QStringLiteral(u"김민수,이서연,박지훈"), "room", 1, 1, FRAME_NORMAL, nullptr, 0, 0, 0, 0));
  auto* view = dynamic_cast<CTalkView*>(frame->View()->Window());
  ASSERT_NE(view, nullptr);
  // A borrowed pointer: the view's member panels own the pop-up, so it must not be used after the
  // frame is destroyed.
  CUserSelectWindow* popup = view->MemberPanels().popupWindow.get();
  ASSERT_NE(popup, nullptr);
  view->SendMessage(UM_REMOTE_CONTROL_MANY, 0, 0);
  EXPECT_TRUE(popup->IsWindowVisible());
  CUserSelectList& list = popup->View().List();
  ASSERT_EQ(list.GetRowCount(), 2) << "the user is left out";
  EXPECT_EQ(list.GetItemText(0, 0), "lee");

  list.OnSelecting(0, 0);
  popup->View().SendMessage(WM_COMMAND, CUserSelectView::kOk);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, ALERT_KIND_ALERT);
  EXPECT_EQ(boxes[0].text, QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."));

  // OK has hidden the pop-up, so the command is sent again before the second member is chosen.
  view->SendMessage(UM_REMOTE_CONTROL_MANY, 0, 0);
  list.OnSelecting(1, 1);
  popup->View().SendMessage(WM_COMMAND, CUserSelectView::kOk);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].kind, ALERT_KIND_CONFIRM);
  EXPECT_TRUE(boxes[1].text.contains(QStringLiteral(u"원격제어를 요청하시겠습니까?")));
  // The question carries what its answer needs: the command word, the chosen id, and the name
  // without the title, "박지훈" rather than "박지훈#팀장".
  EXPECT_EQ(boxes[1].replies, (CStringArray{"REMOTECONTROL_REQUESTER", "park", QStringLiteral(u"박지훈")}));
  frame->DestroyWindow();
  InstallTalkViewPaneMaker({});
}

}  // namespace
}  // namespace talkviewtest
