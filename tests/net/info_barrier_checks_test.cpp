// The barrier checks of invitations: each "ChineseWallTrueOrFalse" goes to the oldest
// waiting check, a check given up on keeps its place so that its late answer is
// dropped instead of reaching the next window, and an answer with no check waiting
// goes nowhere.
#include <QCoreApplication>

#include "net/info_barrier_checks.h"
#include "reply_fixture.h"

namespace {

// Keeps (check number, allowed) of every answer it is posted.
class AnswerWindow : public CWnd {
 public:
  AnswerWindow() { CreateEx(0, "QvBarrierAnswers", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~AnswerWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_INFO_BARRIER_ANSWER) return CWnd::WindowProc(message, wParam, lParam);
    answers.emplace_back(static_cast<unsigned>(wParam), lParam == 1);
    return 0;
  }
  std::vector<std::pair<unsigned, bool>> answers;
};

class InfoBarrierChecksTest : public ReplyTest {
 protected:
  void SetUp() override {
    ReplyTest::SetUp();
    ClearInfoBarrierChecks();
  }
  void TearDown() override {
    ClearInfoBarrierChecks();
    ReplyTest::TearDown();
  }
};

TEST_F(InfoBarrierChecksTest, AnswersGoToTheOldestCheckAndALateAnswerIsDropped) {
  AnswerWindow first, second;
  const unsigned a = StartInfoBarrierCheck("park", first.GetSafeHwnd());
  const unsigned b = StartInfoBarrierCheck("lee", second.GetSafeHwnd());
  ASSERT_NE(a, b);
  Receive("ChineseWallTrueOrFalse\tfalse");
  ASSERT_EQ(first.answers, (std::vector<std::pair<unsigned, bool>>{{a, false}}));
  EXPECT_TRUE(second.answers.empty());
  EXPECT_FALSE(ExpireInfoBarrierCheck(a)) << "an answered check cannot expire";

  // The second window gives up; its answer comes late and is dropped, and the next
  // check takes the answer meant for it.
  EXPECT_TRUE(ExpireInfoBarrierCheck(b));
  const unsigned c = StartInfoBarrierCheck("choi", first.GetSafeHwnd());
  Receive("ChineseWallTrueOrFalse\ttrue");
  EXPECT_TRUE(second.answers.empty());
  EXPECT_EQ(first.answers.size(), 1u) << "the late answer is not the third check's";
  Receive("ChineseWallTrueOrFalse\ttrue");
  EXPECT_EQ(first.answers.back(), (std::pair<unsigned, bool>{c, true}));

  // Nothing waits: an answer reaches nobody.
  Receive("ChineseWallTrueOrFalse\tfalse");
  EXPECT_EQ(first.answers.size(), 2u);
}

}  // namespace
