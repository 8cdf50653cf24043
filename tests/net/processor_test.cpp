// Splitting received lines and the dispatch order of the command processor.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "net/processor.h"
#include "recording_window.h"

namespace {

// Checks how a received line is split into a command word and its arguments, and where the
// processor then sends it. The first test calls the splitter directly. The dispatch tests feed
// whole lines to the one shared processor and look at what comes out: lines recorded by substitute
// services, changed session values, or messages posted to a recording window. Because that
// processor outlives each test, the fixture resets it before and after every one.
TEST(SplitCommandLineTest, FieldsWordAndLineBreaks) {
  struct Case {
    const char* name;
    CString line;
    CString word;
    CStringArray args;
  };
  const std::vector<Case> cases = {
      {"word only", "ping", "ping", {}},
      {"a leading empty field is skipped", "\tping", "ping", {}},
      {"several leading empty fields", "\t\tNOTIFY\ta", "NOTIFY", {"a"}},
      {"a line break mark between letters and a trailing tab", "W\ta<BR>b\t", "W", {"a\nb", ""}},
      {"the lower-case mark too", "W\tx<br>y", "W", {"x\ny"}},
      {"empty fields after the word are kept", "W\t\t\tz", "W", {"", "", "z"}},
      {"no tab: one word, mark unchanged", "A<BR>B", "A<BR>B", {}},
      {"the word keeps its mark", "A<BR>\tb", "A<BR>", {"b"}},
      {"only tabs", "\t\t", "", {}},
      {"a word with a trailing tab", "W\t", "W", {""}},
      {"mixed case is text", "W\ta<Br>b<bR>c", "W", {"a<Br>b<bR>c"}},
      {"marks side by side, at both ends", "W\t<BR><br>x<BR>", "W", {"\n\nx\n"}},
      {"a near-mark before a mark", "W\t<<BR>BR>", "W", {"<\nBR>"}},
      {"a cut-off mark at the end", "W\tx<BR", "W", {"x<BR"}},
      {"angle brackets without marks", "W\t<a> < b >", "W", {"<a> < b >"}},
  };
  // Word and list are new in each pass, so a row can't pass on what the row before it left behind.
  for (const Case& c : cases) {
    CString word;
    CStringArray args;
    SplitCommandLine(c.line, word, args);
    EXPECT_EQ(word, c.word) << c.name;
    EXPECT_EQ(args, c.args) << c.name;
  }
}

class ProcessorDispatchTest : public ::testing::Test {
 protected:
  // The reset comes before SetServices, so each test starts with exactly the four callbacks set
  // here. They write into the fixture's vectors, which lets a test see which route a line took.
  void SetUp() override {
    processor().ResetToStart();
    ProcessorServices services;
    services.processCustom = [this](const CString& line) { custom.push_back(line); };
    services.markChatSent = [this](const CString& id) { sent.push_back(id); };
    services.conferenceCommand = [this](const CString& word, const CStringArray& args) {
      // The bar after the word is written even without arguments, so a bare word would be recorded
      // as "word|".
      conference.push_back(word + "|" + args.join("|"));
    };
    services.storeJob = [this](const CString& job, const CStringArray& args) { jobs.push_back(job + "|" + args.join("|")); };
    processor().SetServices(services);
  }
  void TearDown() override { processor().ResetToStart(); }
  static CProcessor& processor() { return CProcessor::GetInstance(); }

  std::vector<CString> custom, sent, conference, jobs;
};

TEST_F(ProcessorDispatchTest, AHandlerExceptionIsReportedAndTheNextFrameIsHandled) {
  processor().ReceiveProcess("SUCCESS");  // no chat id: the out-of-range error is caught
  processor().ReceiveProcess("SUCCESS\tchat-7");
  EXPECT_EQ(sent, std::vector<CString>{"chat-7"});
}

TEST_F(ProcessorDispatchTest, RegisteredWordsWinAndUnknownWordsReachTheLoginModule) {
  std::vector<CStringArray> seen;
  // The handler keeps a reference to the local vector, so lines with this word may only be
  // received while this test body runs.
  processor().RegisterHandler("TEST_WORD", [&seen](CProcessor&, const CStringArray& args) { seen.push_back(args); });
  processor().ReceiveProcess("\tTEST_WORD\ta<BR>b\t");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (CStringArray{"a\nb", ""}));

  // The fallback gets the unsplit line with its tabs, not a word and a list. MYPARTNAME is a known
  // word, but with three arguments it takes the same way out.
  processor().ReceiveProcess("NO_SUCH_WORD\tx\ty");
  processor().ReceiveProcess("MYPARTNAME\ta\tb\tc");  // not the two-argument form
  processor().ReceiveProcess("UserCountResponse\t3");
  EXPECT_EQ(custom, (std::vector<CString>{"NO_SUCH_WORD\tx\ty", "MYPARTNAME\ta\tb\tc", "UserCountResponse\t3"}));
}

TEST_F(ProcessorDispatchTest, BuiltInAnswersOfWordsOutsideTheTable) {
  // The word decides the route: CFRCJoin goes to the conference service, RoomInfo becomes the job
  // SetRoomInfo, and ReadComplete keeps its name as a job. PosListEnd and BADGE must not fall
  // through to the custom service.
  processor().ReceiveProcess("CFRCJoin\troom\tkim");
  processor().ReceiveProcess("RoomInfo\tr1\tname\tY");
  processor().ReceiveProcess("ReadComplete\tr1\tkim\t20240102030405");
  processor().ReceiveProcess("PosListEnd");
  processor().ReceiveProcess("BADGE\t3");
  EXPECT_EQ(conference, std::vector<CString>{"CFRCJoin|room|kim"});
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], "SetRoomInfo|r1|name|Y");
  // Only the start is compared, so the job may carry further fields after the time.
  EXPECT_TRUE(jobs[1].startsWith("ReadComplete|r1|kim|20240102030405")) << jobs[1].toStdString();
  EXPECT_TRUE(custom.empty());
}

TEST_F(ProcessorDispatchTest, OwnDepartmentPathQueuesEveryPiece) {
  // Both fields start out empty, so what is checked below comes from this one line.
  processor().pendingNodeIds.clear();
  processor().organizationRequestFlags = 0;
  // The path is cut at its bars: the last piece, D110, is the own department and the one before
  // it, D100, its parent.
  processor().ReceiveProcess("MYPARTNAME\tROOT|D100|D110\t개발1팀");
  EXPECT_EQ(processor().pendingNodeIds, (CStringArray{"ROOT", "D100", "D110"}));
  EXPECT_EQ(processor().myPartCode, "D110");
  EXPECT_EQ(processor().myParentPartCode, "D100");
  // Masking with 8 checks that single bit and leaves the others open.
  EXPECT_EQ(processor().organizationRequestFlags & 8, 8);
  EXPECT_EQ(GetMyDeptName(), QString::fromUtf8("개발1팀"));
}

TEST_F(ProcessorDispatchTest, SignInRepliesReachTheLoginView) {
  CRecordingWindow loginView;
  // The view has to be bound before the first reply, since the sign-in results are posted to it.
  // The own id set next is what MyPassword is compared with.
  processor().SendLogin(nullptr, loginView.GetSafeHwnd(), 0);  // no connection: only binds the view
  SetMyUserId("kim");
  SetLoginPassword("secret");

  processor().ReceiveProcess("LoginMessage\tone\ttwo");  // two arguments: nothing
  processor().ReceiveProcess("MyPassword\tlee\tother");   // another id: nothing
  processor().ReceiveProcess("Login\tkim");               // no password: kept
  EXPECT_EQ(GetLoginPassword(), "secret");
  // For the own id the password is replaced, and it is kept in upper case.
  processor().ReceiveProcess("MyPassword\tkim\tnewpass");
  EXPECT_EQ(GetLoginPassword(), "NEWPASS");
  processor().ReceiveProcess("NoUser");
  processor().ReceiveProcess("NoRegist");
  processor().ReceiveProcess("LockPassword\t잠김");

  const auto id = loginView.WaitFor(UM_LOGIN_ID);
  ASSERT_TRUE(id);
  EXPECT_EQ(id->text, "kim");
  ASSERT_TRUE(loginView.WaitFor(UM_LOGIN_RESULT));
  // No message here has this number, so the wait runs its full 200 ms. The wait above returns at
  // the first result, while the other two may still be queued.
  loginView.WaitFor(0xFFFF, 200);  // let every posted message arrive
  std::vector<std::pair<WPARAM, CString>> results;
  // Other recorded messages are skipped, so the comparison covers just the three results and their
  // order. LoginMessage with two arguments must not have added a fourth.
  for (const RecordedMessage& r : loginView.messages) {
    if (r.message == UM_LOGIN_RESULT) results.emplace_back(r.wParam, r.text);
  }
  const std::vector<std::pair<WPARAM, CString>> expected = {
      {SIGNIN_NO_USER, ""}, {SIGNIN_NOT_REGISTERED, ""}, {SIGNIN_LOCKED, QString::fromUtf8("잠김")}};
  EXPECT_EQ(results, expected);
  processor().MarkPostLoginStarted();
}

}  // namespace
