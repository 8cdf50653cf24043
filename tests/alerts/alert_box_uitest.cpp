// Alert and confirm boxes as real windows: one box per text and owner, default
// captions, answers sent and posted (also after the box is gone), and the toast gate.
#include <gtest/gtest.h>

#include <memory>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/toast_notification.h"
#include "platform/window/window_test_util.h"

namespace {

struct Answer {
  WPARAM value;
  CStringArray replies;
};

// The answer window: it deletes the reply list of every UM_PEER_ANSWER it gets.
class AnswerWnd : public wndtest::RecordingWnd {
 public:
  AnswerWnd() {
    CreatePopup(QStringLiteral("QvAnswerWnd"));
    onMessage = [this](UINT m, WPARAM w, LPARAM l, LRESULT*) {
      if (m == UM_PEER_ANSWER) {
        std::unique_ptr<CStringArray> replies(reinterpret_cast<CStringArray*>(l));
        answers.push_back({w, *replies});
        return true;
      }
      if (m == UM_SHOW_TOAST) {
        toasts.emplace_back(reinterpret_cast<NOTICE_RECORD*>(w));
        return true;
      }
      return false;
    };
  }
  ~AnswerWnd() override { DestroyWindow(); }
  std::vector<Answer> answers;
  std::vector<std::unique_ptr<NOTICE_RECORD>> toasts;
};

class AlertBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow); }
  void TearDown() override {
    for (IOpenFrame* frame : OpenFrameWindows()) ::DestroyWindow(frame->GetFrameHwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    GETSINGLE(CMessengerMgr).SetNotificationsReady(false);
    GETSINGLE(CMessengerMgr).SetLockMode(false);
    SetSite11Edition(false);
  }
  static void Click(HWND box, int buttonId) {
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(buttonId), BN_CLICKED), 0);
  }
  AnswerWnd owner_;
  AnswerWnd otherOwner_;
};

TEST_F(AlertBoxTest, OneBoxPerTextAndOwner) {
  IOpenFrame* first = ShowAlertBox(QStringLiteral(u"파일을 열 수 없습니다."), owner_.m_hWnd);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsWindowVisible(first->GetFrameHwnd()));
  ::ShowWindow(first->GetFrameHwnd(), SW_MINIMIZE);

  EXPECT_EQ(ShowAlertBox(QStringLiteral(u"파일을 열 수 없습니다."), owner_.m_hWnd), first);
  EXPECT_FALSE(IsIconic(first->GetFrameHwnd()));  // the open one is restored
  EXPECT_EQ(ShowConfirmBox(QStringLiteral(u"파일을 열 수 없습니다."), owner_.m_hWnd, {}, owner_.m_hWnd, {}, {}),
            first->GetFrameHwnd());
  IOpenFrame* second = ShowAlertBox(QStringLiteral(u"파일을 열 수 없습니다."), otherOwner_.m_hWnd);
  EXPECT_NE(second, first);
  EXPECT_EQ(OpenFrameWindows().size(), 2u);

  Click(first->GetFrameHwnd(), IDOK);  // the alert goes; a new call opens a new one
  EXPECT_EQ(FindAlertBox(QStringLiteral(u"파일을 열 수 없습니다."), owner_.m_hWnd), nullptr);
  EXPECT_TRUE(owner_.answers.empty());  // an alert answers nobody
}

TEST_F(AlertBoxTest, ConfirmCaptionsDefaultToOkAndCancel) {
  const HWND box = ShowConfirmBox(QStringLiteral(u"삭제하시겠습니까?"), owner_.m_hWnd, {}, owner_.m_hWnd, {}, {});
  ASSERT_NE(box, 0u);
  auto* window = static_cast<CAlertWindow*>(FindAlertBox(QStringLiteral(u"삭제하시겠습니까?"), owner_.m_hWnd));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->FirstButton().GetWindowText(), QStringLiteral(u"확인"));
  EXPECT_EQ(window->SecondButton().GetWindowText(), QStringLiteral(u"취소"));

  const HWND named = ShowConfirmBox(QStringLiteral(u"나가시겠습니까?"), owner_.m_hWnd, {}, owner_.m_hWnd,
                                    QStringLiteral(u"예"), QStringLiteral(u"아니오"));
  auto* namedWindow = static_cast<CAlertWindow*>(FindAlertBox(QStringLiteral(u"나가시겠습니까?"), owner_.m_hWnd));
  ASSERT_NE(namedWindow, nullptr);
  EXPECT_EQ(namedWindow->GetFrameHwnd(), named);
  EXPECT_EQ(namedWindow->SecondButton().GetWindowText(), QStringLiteral(u"아니오"));
}

TEST_F(AlertBoxTest, AnswersCarryTheirOwnReplyListSentOrPosted) {
  const CStringArray replies{"ROOM_A", "kim"};
  const HWND sent = ShowConfirmBox("sent", owner_.m_hWnd, replies, owner_.m_hWnd, {}, {});
  Click(sent, IDCANCEL);
  ASSERT_EQ(owner_.answers.size(), 1u);  // sent: there before the click returns
  EXPECT_EQ(owner_.answers[0].value, 0u);
  EXPECT_EQ(owner_.answers[0].replies, replies);

  const HWND posted = ShowConfirmBox("posted", owner_.m_hWnd, replies, owner_.m_hWnd, {}, {}, {},
                                     RGB(255, 255, 255), 1, RGB(255, 255, 255), 1, ALERT_POST_ANSWER);
  Click(posted, IDOK);
  EXPECT_FALSE(IsWindow(posted));  // the box is gone before its answer arrives
  EXPECT_EQ(owner_.answers.size(), 1u);
  ASSERT_TRUE(wndtest::WaitUntil([&] { return owner_.answers.size() == 2; }));
  EXPECT_EQ(owner_.answers[1].value, 1u);
  EXPECT_EQ(owner_.answers[1].replies, replies);

  const HWND closed = ShowConfirmBox("closed", owner_.m_hWnd, {}, owner_.m_hWnd, {}, {});
  ::SendMessage(closed, WM_CLOSE, 0, 0);
  ASSERT_EQ(owner_.answers.size(), 3u);
  EXPECT_EQ(owner_.answers[2].value, 0u);
  EXPECT_TRUE(owner_.answers[2].replies.isEmpty());
}

TEST_F(AlertBoxTest, AnswerToAWindowThatIsGoneIsFreed) {
  auto answerWindow = std::make_unique<AnswerWnd>();
  const HWND box = ShowConfirmBox("gone", owner_.m_hWnd, {"x"}, answerWindow->m_hWnd, {}, {}, {}, RGB(255, 255, 255),
                                  1, RGB(255, 255, 255), 1, ALERT_POST_ANSWER);
  const HWND sentBox = ShowConfirmBox("gone too", owner_.m_hWnd, {"y"}, answerWindow->m_hWnd, {}, {});
  answerWindow.reset();
  Click(box, IDOK);
  Click(sentBox, IDOK);
  wndtest::Spin(30);  // the sanitizer build reports a lost list
}

TEST_F(AlertBoxTest, ToastsWaitForNotificationsAndStayAwayInLockMode) {
  CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
  manager.SetMainWnd(owner_.m_hWnd);
  struct Case {
    bool ready;
    bool lockMode;
    bool site11;
    const char16_t* text;
    const char16_t* shown;  // null: nothing posted
  };
  const Case cases[] = {
      {false, false, false, u"새 쪽지#홍길동", nullptr},
      {true, true, false, u"새 쪽지#홍길동", nullptr},
      {true, false, false, u"새 쪽지#홍길동#인사팀", u"새 쪽지 홍길동 인사팀"},
      {true, false, true, u"새 쪽지#홍길동", u"새 쪽지"},
      {true, false, true, u"#새 쪽지", u" 새 쪽지"},  // a leading "#" is not a cut
  };
  for (const Case& c : cases) {
    manager.SetNotificationsReady(c.ready);
    manager.SetLockMode(c.lockMode);
    SetSite11Edition(c.site11);
    owner_.toasts.clear();
    PostToastNotification(3, "a", "b", "c", QString::fromUtf16(c.text), "e", "f", 7, 8, 9);
    wndtest::Spin(20);
    if (c.shown == nullptr) {
      EXPECT_TRUE(owner_.toasts.empty()) << QString::fromUtf16(c.text).toStdString();
      continue;
    }
    ASSERT_EQ(owner_.toasts.size(), 1u);
    const NOTICE_RECORD& r = *owner_.toasts[0];
    EXPECT_EQ(r.d, QString::fromUtf16(c.shown));
    EXPECT_EQ(r.kind, 3);
    EXPECT_EQ(r.f, "f");
    EXPECT_EQ(r.fourth, 7);
    EXPECT_EQ(r.fifth, GETSINGLE(CUWindowFactory).GetNoticeVariant());
    EXPECT_EQ(r.sixth, 9);
  }
}

}  // namespace
