// The main window's intake of other programs' requests: each code's condition, what
// it opens and the reply; the pending multi-user request on its timer.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include "app/main_window.h"
#include "app/main_window_services.h"
#include "common/launch_values.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/window_openers.h"
#include "net/signin_values.h"
#include "platform/window/copy_data.h"
#include "platform/window/copy_data_codes.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "ui/skinned_test.h"
#include "support/skin_store_suite.h"

namespace {

using namespace qv::copydata;

// What the openers were asked for, one line each.
struct OpenerLog {
  std::vector<CString> lines;
  HWND chatAnswer = 0;
  // The lambdas hold this log's address, so the log must stay alive until other openers are
  // installed, which the fixture's TearDown does.
  void Install() {
    WindowOpeners openers;
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      lines.push_back("chat " + ids + " / " + names);
      return chatAnswer;
    };
    openers.openTalkWindow = [this](const TALK_WINDOW_REQUEST& r) {
      lines.push_back("room " + r.roomId);
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      // An empty note reads "note 2 options 0 to  /  dept : files ". The four texts go in with one
      // arg call, so a "%5" inside a name would stay as it is instead of being taken for a
      // placeholder.
      lines.push_back(QStringLiteral("note %1 options %2 to %3 / %4 dept %5 files %6")
                          .arg(p.ModeValue())
                          .arg(p.flags)
                          .arg(p.recipientIds.join(","), p.recipientNames.join(","), p.groupKey + ":" + p.groupName,
                               p.attachPaths.join(",")));
      return HWND(0);
    };
    openers.showUserDetail = [this](const CString& id) {
      lines.push_back("detail " + id);
      return HWND(0);
    };
    // Only the title is noted; the two window handles are left out because they differ from run to
    // run.
    openers.openSelectUser = [this](const CString& title, HWND, HWND) {
      lines.push_back("picker " + title);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
  }
};

class MainWindowRequestsTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    // Each test starts from the default profile, signed out and offline, since these values are
    // process-wide and an earlier test may have changed them. The openers are in place before the
    // window that could call them.
    qv::SiteProfile().Set(SiteProfileValues());
    SetSignedInFlag(false);
    SetSessionLive(0);
    SetMyUserId("kim");
    log_.Install();
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
  }
  void TearDown() override {
    window_.reset();
    InstallWindowOpeners(WindowOpeners());
    SetSignedInFlag(false);
    SetSessionLive(0);
    SetMainViewShownFlag(false);
  }

  // Sends the text as UTF-16 with its terminating zero, and the size counts bytes: "D1" makes 3
  // units, so 6 bytes. An empty text is still a block of 2 bytes; only withPayload false gives a
  // null pointer and size 0.
  LRESULT Send(UINT_PTR code, const CString& text, bool withPayload = true) {
    std::u16string payload(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    payload.push_back(u'\0');
    COPYDATASTRUCT data;
    data.dwData = code;
    data.cbData = withPayload ? static_cast<DWORD>(payload.size() * 2) : 0;
    data.lpData = withPayload ? payload.data() : nullptr;
    // Starts at -1, which no case expects, so a reply that was not written cannot pass for 0. The
    // payload may be a local because the send returns only after delivery.
    LRESULT result = -1;
    EXPECT_EQ(qv::SendCopyData(window_->m_hWnd, 0, &data, &result), qv::CopyDataStatus::kDelivered);
    return result;
  }

  static void AddUser(const CString& id, const CString& name, const CString& status) {
    User user;
    user.id = id;
    user.status = status;
    // The requests that look a user up show "One#P" as "One P", which is how the tests tell a name
    // from the directory from one sent with the request.
    user.info = name + "#P";
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }

  OpenerLog log_;
  std::unique_ptr<CMainWindow> window_;
};

TEST_F(MainWindowRequestsTest, EachCodeOpensWhatItAsksForAndReplies) {
  struct Case {
    const char* what;
    UINT_PTR code;
    const char* payload;
    bool online;
    LRESULT reply;
    const char* opened;  // "" when nothing opens
  };
  // The link rows check the order of decoding: the ids and names are split at "&" and percent
  // signs are decoded, so "a%2Cb" becomes "a,b" and "%EB%B0%95", read as UTF-8, becomes "박". Rows
  // with a malformed payload show whether a code ignores it or opens an empty note.
  const Case cases[] = {
      {"probe before sign-in", kProbe, "", false, 0, ""},
      {"user: chat by default", kUserRequest, "lee\tLee", false, 0, "chat lee / Lee"},
      {"user with three fields", kUserRequest, "lee\tLee\tx", false, 0, ""},
      {"department note", kDepartment, "D1\tSales", false, 0, "note 2 options 0 to  /  dept D1:Sales files "},
      {"one-field department: an empty note", kDepartment, "D1", false, 0, "note 2 options 0 to  /  dept : files "},
      {"buddy group without a tree", kBuddyGroup, "G7", false, 0, "note 2 options 0 to  /  dept : files "},
      {"address book", kAddressBook, "", false, 1, "picker 주소록"},
      {"own presence offline", kOwnPresence, "", false, 0, ""},
      {"chat by link while offline", kChatByLink, "a,b&A,B", false, 0, ""},
      {"chat by link online", kChatByLink, "a%2Cb&A,%EB%B0%95", true, 0, "chat a,b / A,박"},
      {"note by link online", kNoteByLink, "a,b&A,B", true, 0, "note 2 options 0 to a,b / A,B dept : files "},
      {"link without ids", kChatByLink, "&A", true, 0, ""},
      {"call while signed out", kCall, "0101234", false, 0, ""},
      {"the empty code", kNothing, "", false, 0, ""},
      {"unknown code without a login module", 1999, "x", false, 0, ""},
  };
  for (const Case& c : cases) {
    // The log is cleared for each row, so the first line belongs to this row, and the limit of one
    // line below catches a request that opens two windows.
    log_.lines.clear();
    SetSessionLive(c.online ? 1 : 0);
    EXPECT_EQ(Send(c.code, c.payload), c.reply) << c.what;
    const CString opened = log_.lines.empty() ? CString() : log_.lines.front();
    EXPECT_EQ(opened, QString::fromUtf8(c.opened)) << c.what;
    EXPECT_LE(log_.lines.size(), 1u) << c.what;
  }
  // The last row left the session offline, so the probe's change from 0 to 1 comes from the
  // signed-in flag alone.
  SetSignedInFlag(true);
  EXPECT_EQ(Send(kProbe, CString(), false), 1);
  SetMyStatus(1);
  EXPECT_EQ(Send(kOwnPresence, CString(), false), 1);
  SetMyStatus(0);
}

TEST_F(MainWindowRequestsTest, TheDoubleClickRulesOfAUserRequest) {
  AddUser("park", QStringLiteral(u"박"), "0");
  // This setting turns the default chat into the user's details. Further down the offline setting
  // is added while this one still stands, and it wins: a note opens and the reply changes from 0
  // to 1.
  WriteSetting("BASE", "DBLCLICK", "USERINFO");
  EXPECT_EQ(Send(kUserRequest, "park\tPark"), 0);
  EXPECT_EQ(log_.lines, std::vector<CString>{"detail park"});
  log_.lines.clear();
  CDBEmulator::GetInstance().SetConfigValue("OFFLINE_USER_DBLCLICK_EVENT", "MESSAGE");
  EXPECT_EQ(Send(kUserRequest, "park\tPark"), 1);
  // The name is "Park" from the request, although the directory holds "박" for the same id.
  EXPECT_EQ(log_.lines, std::vector<CString>{"note 2 options 0 to park / Park dept : files "});
  CDBEmulator::GetInstance().SetConfigValue("OFFLINE_USER_DBLCLICK_EVENT", "");
  WriteSetting("BASE", "DBLCLICK", "");
}

TEST_F(MainWindowRequestsTest, TheSelectionAnswerNeverRunsPastTheSendersBlock) {
  // Logged out: reply 1 and the block as it was.
  char16_t block[8] = u"abcdefg";
  // sizeof counts bytes: seven letters and the terminator make 16. The answer is written into this
  // same block and its length into cbData, so the size given here is the limit.
  COPYDATASTRUCT data{kSelectionQuery, sizeof(block), block};
  LRESULT result = -1;
  ASSERT_EQ(qv::SendCopyData(window_->m_hWnd, 0, &data, &result), qv::CopyDataStatus::kDelivered);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::u16string(block), u"abcdefg");
  // Shown with an empty selection: the answer is the form feed alone.
  SetMainViewShownFlag(true);
  // The size is given afresh because cbData carries the answer's length on return; here 2 bytes,
  // one UTF-16 unit.
  data.cbData = sizeof(block);
  ASSERT_EQ(qv::SendCopyData(window_->m_hWnd, 0, &data, &result), qv::CopyDataStatus::kDelivered);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(data.cbData, 2u);
  EXPECT_EQ(block[0], u'\f');
  // A block too small even for that stays untouched.
  char16_t none[1] = {u'x'};
  // One byte is declared, less than the two the form feed takes, so the request must be refused
  // with reply 1.
  COPYDATASTRUCT tiny{kSelectionQuery, 1, none};
  ASSERT_EQ(qv::SendCopyData(window_->m_hWnd, 0, &tiny, &result), qv::CopyDataStatus::kDelivered);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(none[0], u'x');
}

TEST_F(MainWindowRequestsTest, AMultiUserRequestWaitsForItsUsersAndIsDroppedOnTheSixthTick) {
  AddUser("u1", "One", "1");
  // The ticks are called directly, so the test neither waits for the real timer nor depends on its
  // interval.
  CMainWindowServices& services = window_->Services();
  // All known: the chat opens at once with the first id only.
  EXPECT_EQ(Send(kChatWithUsers, "u1||u1"), 1);
  EXPECT_EQ(log_.lines, std::vector<CString>{"chat u1 / One P"});
  EXPECT_EQ(services.WaitKind(), WAIT_KIND_NONE);

  // Two missing: it waits, and a second request changes nothing.
  log_.lines.clear();
  EXPECT_EQ(Send(kNoteToUsers, "u1||u2||u3"), 1);
  EXPECT_EQ(services.WaitKind(), WAIT_KIND_NOTE);
  EXPECT_EQ(services.WaitList(), (CStringArray{"u2", "u3"}));
  // Replies 1 like an accepted request, so the caller cannot tell the difference; the unchanged
  // target list shows that "u9" was dropped.
  EXPECT_EQ(Send(kChatWithUsers, "u9"), 1);
  EXPECT_EQ(services.TargetList(), (CStringArray{"u1", "u2", "u3"}));
  services.OnTimer(kPendingUsersTimer);
  AddUser("u2", "Two", "1");
  services.OnTimer(kPendingUsersTimer);
  AddUser("u3", "Three", "1");
  EXPECT_TRUE(log_.lines.empty());
  services.OnTimer(kPendingUsersTimer);  // the third tick finds them all
  // The users stand in the order of the request, not of their arrival. The option value is 4 here,
  // while the single notes above have 0.
  EXPECT_EQ(log_.lines, std::vector<CString>{"note 2 options 4 to u1,u2,u3 / One P,Two P,Three P dept : files "});
  EXPECT_EQ(services.WaitKind(), WAIT_KIND_NONE);

  // Never arriving: tries 0 to 4 wait, the sixth tick drops it.
  log_.lines.clear();
  EXPECT_EQ(Send(kChatWithUsers, "nobody"), 1);
  for (int tick = 0; tick < 5; ++tick) {
    services.OnTimer(kPendingUsersTimer);
    EXPECT_EQ(services.WaitKind(), WAIT_KIND_CHAT) << tick;
  }
  services.OnTimer(kPendingUsersTimer);
  EXPECT_EQ(services.WaitKind(), WAIT_KIND_NONE);
  // The list has to be emptied with the wait kind, or the abandoned ids would linger after the
  // request is gone.
  EXPECT_TRUE(services.TargetList().isEmpty());
  EXPECT_TRUE(log_.lines.empty());
}

TEST(CopyDataCodesTest, TheRegisteredListHoldsTheCatchAllOnlyWithALoginModule) {
  const auto plain = MainWindowCopyDataCodes(0);
  auto has = [](const std::vector<UINT_PTR>& codes, UINT_PTR code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  EXPECT_TRUE(has(plain, kProbe));
  EXPECT_TRUE(has(plain, kExplorerFile));
  EXPECT_TRUE(has(plain, kResumeLoginTimers));
  // The main window does answer this code, as the selection test shows, yet it is not in the list.
  EXPECT_FALSE(has(plain, kSelectionQuery));
  EXPECT_FALSE(has(plain, qv::kOtherCopyDataCode));
  const auto module = MainWindowCopyDataCodes(100);
  // The module's number is added to WM_USER: 100 gives 1024 + 100 = 1124.
  EXPECT_TRUE(has(module, WM_USER + 100));
  EXPECT_TRUE(has(module, qv::kOtherCopyDataCode));
}

}  // namespace
