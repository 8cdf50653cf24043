// With "kim" signed in to the development server through the real main window: the
// blocked-users window searches "이서", the server's answer lists 이서연, ticking her
// and OK store the row the chat paths then consult; the Message page's absent section
// sends "SetProxyReceiver", the server's answer updates the own record, and the page
// opened again shows the box ticked with the proxy's name.
#include <QWidget>

#include "app/signin_fixture.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "common/window_factory.h"
#include "settings/block_user_window.h"
#include "settings/configuration_window.h"
#include "settings/message_page.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "ui/list/list_messages.h"
#include "users/pickers/checked_search_list.h"
#include "users/pickers/picked_user_strip.h"

namespace {

using qvtest::PumpUntil;

class BlockUserNetTest : public qvtest::SignInFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
  }
  void TearDown() override {
    std::vector<HWND> frames;
    for (IOpenFrame* open : OpenFrameWindows())
      if (open->GetFrameHwnd() != window_->m_hWnd) frames.push_back(open->GetFrameHwnd());
    for (const HWND frame : frames)
      if (::IsWindow(frame)) ::DestroyWindow(frame);
    SignInFixture::TearDown();
  }
  static CConfigurationMessage* MessagePage() {
    auto* frame = dynamic_cast<CConfigurationWindow*>(CWnd::FromHandle(ShowConfigurationWindow(2)));
    return frame != nullptr ? dynamic_cast<CConfigurationMessage*>(frame->View().Page(2)) : nullptr;
  }
  // The own entry of the organisation cache, as the users tab's tree would bring it.
  static bool OwnEntryCached() {
    CProcessor::GetInstance().RequestUserInfo({"kim"});
    return PumpUntil([] { return CDBEmulator::GetInstance().FindUser("kim") != nullptr; });
  }
  static void CloseSettings() {
    if (IOpenFrame* open = FindOpenWindow(WINDOW_KIND_CONFIGURATION, {})) ::DestroyWindow(open->GetFrameHwnd());
  }
  static void Own(const CString& info) {
    User own = *CDBEmulator::GetInstance().FindUser("kim");
    own.info = info;
    CDBEmulator::GetInstance().Directory().PutUser(own);
  }
  // The lines the server received that hold the text, in order; a USERINFO request
  // sent last marks the end of what the client sent before it.
  std::vector<std::string> ReceivedHolding(const std::string& text) {
    static int marks = 0;
    const std::string mark = "USERINFO\tmark" + std::to_string(++marks);
    CProcessor::GetInstance().RequestUserInfo({QString::fromStdString(mark.substr(9))});
    EXPECT_TRUE(server_.WaitForReceived(mark, 5000));
    std::vector<std::string> lines;
    for (const std::string& line : server_.ReceivedLines())
      if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
  }
};

TEST_F(BlockUserNetTest, TheWindowSearchesTicksAndStoresTheRowTheChatPathsRead) {
  auto* frame = dynamic_cast<CBlockUserSettingWindow*>(CWnd::FromHandle(ShowBlockUserSettingWindow("T", 0)));
  ASSERT_NE(frame, nullptr);
  CBlockUserSettingView& view = frame->View();
  view.KeywordEdit().SetText(QStringLiteral(u"이서"));
  view.OnSearch();
  EXPECT_TRUE(server_.WaitForReceived("SearchRequestForPC\t0\t이서\t", 5000));
  ASSERT_TRUE(PumpUntil([&] { return !view.Searching(); }));
  int row = -1;
  for (int r = 0; r < view.Results().GetRowCount(); ++r)
    if (view.Results().RowUserId(r) == QLatin1String("lee")) row = r;
  ASSERT_GE(row, 0);
  if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty())
    frame->GetWidget()->grab().save(dir + "/blocked_users_results.png");
  view.Results().SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
  ASSERT_TRUE(PumpUntil([&] { return view.Blocked().FindUserRow("lee") >= 0; }));
  const HWND hwnd = frame->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CBlockUserSettingView::kOk, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }));
  CStringTable rows;
  ASSERT_TRUE(CDBEmulator::GetInstance().SelectBlockUsers("T", rows));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 0), "lee");
  EXPECT_FALSE(CDBEmulator::GetInstance().IsBlockedUser("T", "lee")) << "USE_BLOCK_MENU is off by default";
  Setting("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
  ClearIniValueCache();
  EXPECT_TRUE(CDBEmulator::GetInstance().IsBlockedUser("T", "lee"));
  EXPECT_FALSE(CDBEmulator::GetInstance().IsBlockedUser("M", "lee"));
}

TEST_F(BlockUserNetTest, TheAbsentMessageGoesToTheServerAndComesBackInTheOwnRecord) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.proxyReceiverFeature = 1; });
  ASSERT_TRUE(OwnEntryCached());
  CConfigurationMessage* page = MessagePage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Absent().Built());
  EXPECT_EQ(page->Absent().Check().GetCheck(), BST_UNCHECKED);
  page->Absent().Check().SetCheck(BST_CHECKED);
  page->SendMessage(WM_COMMAND, ID_ABSENT_CHECK, 0);
  qv::SendOwned(page->GetSafeHwnd(), UM_USERS_CHOSEN,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{"lee", QStringLiteral(u"이서연")}));
  page->Absent().MessageEdit().SetText(QStringLiteral(u"휴가중입니다"));
  EXPECT_EQ(page->Apply(), kApplyNoRestart);
  EXPECT_TRUE(server_.WaitForReceived("SetProxyReceiver\tlee\t휴가중입니다\t1", 5000));
  ASSERT_TRUE(PumpUntil([] {
    const User* own = CDBEmulator::GetInstance().FindUser("kim");
    return own != nullptr && own->info.endsWith(QStringLiteral(u"#lee#휴가중입니다#1"));
  }));
  CloseSettings();
  page = MessagePage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Absent().Check().GetCheck(), BST_CHECKED);
  EXPECT_EQ(page->Absent().ProxyLabelText(), QStringLiteral(u"이서연"));
  EXPECT_EQ(page->Absent().MessageEdit().GetText(), QStringLiteral(u"휴가중입니다"));
  if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
    PumpUntil([] { return false; }, 300);  // the frame grows to the height the section needs
    page->GetParent()->GetParent()->GetWidget()->grab().save(dir + "/absent_section_signed_in.png");
  }
}

// The four cases of the absent section's OK, each from the own record as the cache
// holds it: only a change goes to the server.
TEST_F(BlockUserNetTest, TheAbsentSectionSendsOnlyWhatChanged) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.proxyReceiverFeature = 1; });
  ASSERT_TRUE(OwnEntryCached());
  const CString base = QStringLiteral(u"김민수#과장#경영지원팀#######1001");
  const struct {
    const char* name;
    const char* flag;  // the record's absent flag; null: a record of 10 fields
    std::function<void(CConfigurationMessage&)> edit;
    const char* sent;  // null: nothing
  } cases[] = {
      {"switched on", nullptr,
       [](CConfigurationMessage& page) {
         page.Absent().Check().SetCheck(BST_CHECKED);
         page.SendMessage(WM_COMMAND, ID_ABSENT_CHECK, 0);
         qv::SendOwned(page.GetSafeHwnd(), UM_USERS_CHOSEN, std::make_unique<UserIdsAndNames>(UserIdsAndNames{"lee", "name"}));
         page.Absent().MessageEdit().SetText(QStringLiteral(u"회의중"));
       },
       "SetProxyReceiver\tlee\t회의중\t1"},
      {"switched off with an edited text", "1",
       [](CConfigurationMessage& page) {
         page.Absent().MessageEdit().SetText(QStringLiteral(u"돌아왔음"));
         page.Absent().Check().SetCheck(BST_UNCHECKED);
         page.SendMessage(WM_COMMAND, ID_ABSENT_CHECK, 0);
       },
       "SetProxyReceiver\tlee\t돌아왔음\t0"},
      {"only the message changed", "1",
       [](CConfigurationMessage& page) { page.Absent().MessageEdit().SetText(QStringLiteral(u"출장중")); },
       "SetProxyReceiver\tlee\t출장중\t1"},
      {"nothing changed", "1", [](CConfigurationMessage&) {}, nullptr},
      {"off and left off", "0", [](CConfigurationMessage&) {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Own(c.flag != nullptr ? base + QStringLiteral(u"#lee#휴가중#") + c.flag : base);
    const size_t before = ReceivedHolding("SetProxyReceiver").size();
    CConfigurationMessage* page = MessagePage();
    ASSERT_NE(page, nullptr);
    c.edit(*page);
    EXPECT_EQ(page->Apply(), kApplyNoRestart);
    const std::vector<std::string> sent = ReceivedHolding("SetProxyReceiver");
    ASSERT_EQ(sent.size(), before + (c.sent != nullptr ? 1 : 0));
    if (c.sent != nullptr) {
      EXPECT_EQ(sent.back(), c.sent);
      // The server's answer brings the new record; the next case starts after it.
      const QStringList sentFields = QString::fromUtf8(c.sent).split('\t');
      const CString tail = "#" + sentFields.mid(1).join('#');
      EXPECT_TRUE(PumpUntil([&] { return CDBEmulator::GetInstance().FindUser("kim")->info.endsWith(tail); }));
    }
    CloseSettings();
  }
}

// The second answer deletes the sent box, the alarms and the received box; the phones
// hear the badge counts and the deletion records, the alarms' first.
TEST_F(BlockUserNetTest, DeletingAllNotesTellsThePhonesAlarmsFirst) {
  Switches().useMobile = 1;
  SessionConfig().mobileOptions = kMobileOptionPushCount;
  Switches().notifyTotalCount = 2;
  CConfigurationMessage* page = MessagePage();
  ASSERT_NE(page, nullptr);
  const size_t before = ReceivedHolding("").size();
  qv::SendOwnedInLParam(page->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"ALLMESSAGEDELETE_CONFIRM"}));
  const std::vector<std::string> lines = ReceivedHolding("");
  std::vector<std::string> order;
  for (size_t i = before; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    for (const char* word : {"BADGE_COUNT", "[DELETE_ALARM_ALL]", "[DELETE_MESSAGE_ALL]"})
      if (line.find(word) != std::string::npos) order.push_back(word);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"BADGE_COUNT", "[DELETE_ALARM_ALL]", "BADGE_COUNT", "[DELETE_MESSAGE_ALL]"}));
  Switches().useMobile = 0;
  Switches().notifyTotalCount = 1;
  ResetSessionConfig();
}

}  // namespace
