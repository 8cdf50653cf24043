// The reply bar and the newest-line balloon over a chat view's transcript: what they
// show of a line, where they lie in both looks, how they answer clicks, and that the
// input keeps the focus while they come and go.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view_fixture.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "storage/talk_record.h"

namespace talkviewtest {
namespace {

// Tests the overlays at three levels: the text and rectangle functions without any window, both
// overlays inside a full chat view, and the balloon alone over a bare owner that counts what
// reaches it. The rectangle functions are pinned to numbers first and then serve as the expected
// values in the view tests, which turn the transcript's screen rectangle into view coordinates for
// them. A reply starts with a tab-separated text sent as UM_START_REPLY. Presses and closes are
// answered through posted messages, so Settle has to run before their effect is looked at.
CRect TranscriptRect(const CTalkView& view) {
  CRect rect;
  view.Transcript()->GetWindowRect(&rect);
  CRect origin;
  view.GetWindowRect(&origin);
  rect.OffsetRect(-origin.left, -origin.top);
  return rect;
}

// Sends a press without a release, so it reaches what acts on the press itself. The point is in
// the window's own coordinates. A failed assertion here leaves just this helper, and the calling
// test goes on.
void PressAt(CWnd& window, CPoint point) {
  QWidget* widget = window.GetWidget();
  ASSERT_NE(widget, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(point.x, point.y), widget->mapToGlobal(QPointF(point.x, point.y)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// Counts what the overlays post to the view they float over.
class OverlayOwner : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The messages are counted and still handed on to the base class.
    if (message == UM_BALLOON_CLICKED) ++jumps;
    if (message == UM_GOTO_LAST_READ) ++lastReadJumps;
    if (message == UM_CANCEL_REPLY) ++cancels;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int jumps = 0;
  int lastReadJumps = 0;
  int cancels = 0;
};

class TalkOverlaysTest : public TalkViewTest {};

TEST(TalkOverlayTexts, ALineShowsWithoutItsMarkupAndAnAttachmentByPictureOrName) {
  // Nested markup comes off in one call: the font tag first, then the reply block up to its !#%>
  // end, which leaves "answer". A reply marker without that end is ordinary text and stays whole,
  // so nothing a user typed is lost.
  const struct {
    const char* name;
    CString text;
    CString shown;
  } cases[] = {
      {"font tag", "<FONT 1.000000&0&0&0&Face>hi", "hi"},
      {"thumbnail", "[THUMBNAIL]kim_2026.png", QStringLiteral(u"사진")},
      {"picture", "ATTACH://300:200/C:\\temp\\a.png", QStringLiteral(u"사진")},
      {"file path", "ATTACH://1234/C:\\Users\\kim\\문서\\report.pdf", "report.pdf"},
      {"file without folders", "ATTACH://1234/report.pdf", "report.pdf"},
      {"a reply to a reply", "<FONT 1&0&0&0&F><REPLY k|lee|t^이서연^inner!#%>answer", "answer"},
      {"a reply marker without its end", "<REPLY k|lee|t^name^quote", "<REPLY k|lee|t^name^quote"},
      {"line breaks stay for the painter", "one\r\ntwo", "one\r\ntwo"},
  };
  for (const auto& c : cases) EXPECT_EQ(OverlayLineText(c.text), c.shown) << c.name;
  // The name is the part before the first #, unless that # is the very first character; cutting
  // there would leave an empty name.
  EXPECT_EQ(ReplyBarSenderName(QStringLiteral(u"이서연#대리#개발팀")), QStringLiteral(u"이서연"));
  EXPECT_EQ(ReplyBarSenderName("#odd"), "#odd") << "a leading # is part of the name";
}

TEST(TalkOverlayTexts, AReplyRequestNeedsFiveFieldsAndTurnsGravesBack) {
  bool ok = true;
  // Four fields: the chat key is missing, so ok has to turn from true to false.
  ParseTalkReplyRequest("lee\tname\t2026\ttext", &ok);
  EXPECT_FALSE(ok);
  // The five fields are sender id, name, time key, text and chat key. The quote loses its font
  // tag, and each {GRAVE} becomes a backquote.
  const TalkReplyTarget target =
      ParseTalkReplyRequest(QStringLiteral(u"lee\t이서연\t20261227\t<FONT 1&0&0&0&F>a{GRAVE}b{GRAVE}\tlee_1"), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(target.senderId, "lee");
  EXPECT_EQ(target.quote, "a`b`");
  EXPECT_EQ(target.timeKey, "20261227");
  EXPECT_EQ(target.chatKey, "lee_1");
}

TEST(TalkOverlayTexts, TheBarAndTheBalloonLieOverTheTranscriptsBottom) {
  const CRect owner(10, 100, 410, 600);
  // The bar lies 21 in from the left, 20 from the right and 9 above the bottom, 44 high: 600 - 9 =
  // 591 and 591 - 44 = 547.
  EXPECT_EQ(ReplyBarRect(owner, 0), CRect(31, 547, 31 + 359, 591));
  EXPECT_EQ(BalloonRect(owner, 0, true), ReplyBarRect(owner, 0));
  // The lift moves the balloon up by 54, from 547 to 493, so its lower edge at 537 is 10 above the
  // bar. The standard balloon lies 1 inside the owner's left, right and bottom edges and ignores
  // the lift.
  EXPECT_EQ(BalloonRect(owner, kBalloonLiftOverReply, true), CRect(31, 493, 390, 537)) << "SITE11: above the bar";
  EXPECT_EQ(BalloonRect(owner, kBalloonLiftOverReply, false), CRect(11, 550, 409, 599)) << "standard: never lifted";
}

TEST_F(TalkOverlaysTest, AReplyShowsTheBarAndItsCloseEndsTheReplyWhileTheInputKeepsTheFocus) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  ASSERT_NE(view.Replies().ReplyBar(), nullptr);
  CTalkSendEdit& input = view.Children().sendPanel->InputBox();
  input.SetFocus();
  Settle();
  ASSERT_EQ(CWnd::GetFocus(), &input);

  // Three fields instead of five: the view answers with kTalkRequestRefused and must not enter the
  // reply mode.
  EXPECT_EQ(qv::SendOwned(view.GetSafeHwnd(), UM_START_REPLY, std::make_unique<CString>("lee\tname\tkey")), kTalkRequestRefused);
  EXPECT_FALSE(view.Replies().IsReplyMode());
  qv::SendOwned(view.GetSafeHwnd(), UM_START_REPLY, std::make_unique<CString>(QStringLiteral(u"lee\t이서연#대리\t20261227101010\t[THUMBNAIL]lee_1.png\tlee_1")));
  Settle();
  CReplyTalkView& bar = *view.Replies().ReplyBar();
  EXPECT_TRUE(view.Replies().IsReplyMode());
  EXPECT_TRUE(bar.IsShown());
  EXPECT_EQ(bar.SenderName(), QStringLiteral(u"이서연"));
  EXPECT_EQ(bar.QuotedText(), QStringLiteral(u"사진"));
  // The view and the send panel each hold a reply state of their own, and both have to change
  // together, here and again on the close.
  EXPECT_TRUE(view.Children().sendPanel->IsReplyMode());
  EXPECT_EQ(input.GetHintText(), QStringLiteral(u"답장을 입력해주세요"));
  EXPECT_EQ(RectIn(view, &bar), ReplyBarRect(TranscriptRect(view), 0));
  EXPECT_EQ(RectIn(view, &bar).Height(), kReplyBarHeight);
  EXPECT_EQ(CWnd::GetFocus(), &input);

  // The close posts +633 to the view, which cancels with its command 1029.
  bar.SendMessage(WM_COMMAND, ID_OVERLAY_FIRST_BUTTON, 0);
  // Two rounds, because handling the first posted message may post another one.
  Settle();
  Settle();
  EXPECT_FALSE(view.Replies().IsReplyMode());
  EXPECT_FALSE(bar.IsShown());
  EXPECT_FALSE(view.Children().sendPanel->IsReplyMode());
  EXPECT_EQ(input.GetHintText(), QStringLiteral(u"대화를 입력해주세요"));
  EXPECT_EQ(CWnd::GetFocus(), &input);
}

TEST_F(TalkOverlaysTest, TheBalloonCountsLinesAndSitsHigherOverTheReplyBarInSite11Only) {
  for (const bool site11 : {false, true}) {
    // Set before the view opens, because the balloon gets its look when it is created.
    SetSite11Edition(site11);
    Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
    CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
    Settle();
    CLastTalkView* balloon = view.Replies().Balloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->IsSite11Style(), site11);
    balloon->ShowNewestLine("<FONT 1&0&0&0&F>one", QStringLiteral(u"이서연"), "lee");
    balloon->ShowNewestLine("two", QStringLiteral(u"이서연"), "lee");
    balloon->ShowNewestLine("ATTACH://300:200/x.png", QStringLiteral(u"이서연"), "lee");
    view.RelayoutOverlays();
    Settle();
    EXPECT_TRUE(balloon->IsShown());
    // Each newest line raises the count, while the text shown is that of the last line alone.
    EXPECT_EQ(balloon->Count(), 3);
    EXPECT_EQ(balloon->Text(), QStringLiteral(u"사진"));
    const CRect transcript = TranscriptRect(view);
    EXPECT_EQ(RectIn(view, balloon), BalloonRect(transcript, 0, site11)) << site11;
    qv::SendOwned(view.GetSafeHwnd(), UM_START_REPLY, std::make_unique<CString>("lee\tname\tkey\ttext\tlee_1"));
    Settle();
    // Opening the reply bar moves the SITE11 balloon up by the lift. The standard one has to keep
    // its place.
    const int lift = site11 ? kBalloonLiftOverReply : 0;
    EXPECT_EQ(RectIn(view, balloon).top, BalloonRect(transcript, 0, site11).top - lift) << site11;
    balloon->Hide();
    EXPECT_EQ(balloon->Count(), 0);
    EXPECT_FALSE(balloon->IsShown());
    // The second pass uses the same room id, so the window and the room of the first one have to
    // be gone.
    frames_.clear();
    ForgetRooms();
  }
}

// The balloon stays while the user reads older lines and goes with the first pass
// that draws the newest row at the list's end.
TEST_F(TalkOverlaysTest, TheBalloonGoesWhenTheTranscriptDrawsItsNewestRow) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  Settle();
  CUTalkView& transcript = *view.Transcript();
  // Forty lines are more than the view can show at once. The padding to four digits keeps the time
  // keys in rising order when they are compared as text.
  for (int i = 0; i < 40; ++i) {
    TalkLineArgs line;
    line.senderId = i % 2 == 0 ? "lee" : "kim";
    line.senderName = line.senderId;
    line.timeKey = QStringLiteral("2026122710%1000").arg(i, 4, 10, QChar('0'));
    line.chatId = line.senderId + "_" + line.timeKey;
    line.text = QStringLiteral("line %1").arg(i);
    transcript.InsertChatLine(kRecordKindChatLine, line);
  }
  transcript.RebuildDateRows();
  transcript.ClearLayoutAnchor();
  // Drawn once before the scroll, to lay out the new rows, and once after it, since what counts as
  // shown comes from the latest drawing pass.
  transcript.redraw();
  transcript.GetScrollView()->ScrollTo(0, 0);
  transcript.redraw();
  // If the newest row were in sight already, the balloon would go at the next draw and the rest
  // would prove nothing.
  ASSERT_FALSE(transcript.IsLastRowShown());
  CLastTalkView* balloon = view.Replies().Balloon();
  ASSERT_NE(balloon, nullptr);
  balloon->ShowNewestLine("line 39", "lee", "lee");
  transcript.redraw();
  EXPECT_TRUE(balloon->IsShown()) << "the newest row is not in sight";
  transcript.GetScrollView()->ScrollTo(0, transcript.GetScrollView()->GetContentHeight());
  transcript.redraw();
  EXPECT_FALSE(balloon->IsShown());
  EXPECT_EQ(balloon->Count(), 0);
}

TEST_F(TalkOverlaysTest, TheStandardBalloonJumpsOnAnyPressTheSite11OneOnItsButtonsOnly) {
  for (const bool site11 : {false, true}) {
    OverlayOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, QStringLiteral("QvOverlayOwner"), CString(), WS_POPUP, CRect(0, 0, 500, 400), nullptr, 0));
    CLastTalkView balloon;
    ASSERT_TRUE(balloon.CreateBar(&owner, site11));
    balloon.Reposition(CRect(0, 0, 500, 400), 0);
    balloon.ShowNewestLine("hello", "lee", "lee");
    Settle();
    CRect client;
    balloon.GetClientRect(&client);
    PressAt(balloon, CPoint(60, client.Height() / 2));  // on the text
    Settle();
    EXPECT_EQ(owner.jumps, site11 ? 0 : 1) << site11;
    if (site11) {
      // An empty button rectangle would put the press below on a meaningless point.
      ASSERT_FALSE(balloon.JumpRect().IsRectEmpty());
      PressAt(balloon, balloon.JumpRect().CenterPoint());
      PressAt(balloon, balloon.LastReadRect().CenterPoint());
      Settle();
      // Still one jump in SITE11: the press on the text added none, and the last-read button has
      // its own message.
      EXPECT_EQ(owner.jumps, 1);
      EXPECT_EQ(owner.lastReadJumps, 1);
    }
    // The balloon refers to its owner, so it goes first.
    balloon.DestroyWindow();
    owner.DestroyWindow();
  }
}

}  // namespace
}  // namespace talkviewtest
