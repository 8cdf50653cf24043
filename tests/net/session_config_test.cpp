// The session's configuration replies fed through the processor: the configuration
// pairs and their switches, the end marker, the server clock, the authority, slogans,
// the shutdown order and the class timetables.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <map>

#include "common/web_link_values.h"
#include "common/main_window_messages.h"
#include "common/broadcaster.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "session_window.h"
#include "storage/note_store_values.h"

namespace {

class RecordingSlogan : public CSloganInterface {
 public:
  void SetSloganText(const CString& text) override { texts.push_back(text); }
  void SetWebBannerUrl(const CString& text) override { banners.push_back(text); }
  std::vector<CString> texts, banners;
};

class SessionConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Processor().ResetToStart();
    Processor().SetMainWindow(mainWindow_.GetSafeHwnd());
    ServerConfigMap::Clear();
    ResetSessionConfig();
    SetConfigTableAccess({[this](const CString& key, const CString& absent) {
                            const auto found = table_.find(key);
                            return found == table_.end() ? absent : found->second;
                          },
                          [this](const CString& key, const CString& value) {
                            table_[key] = value;
                            return 1;
                          }});
    GETSINGLE(CBroadCaster).AddSloganObserver(&slogan_);
  }
  void TearDown() override {
    GETSINGLE(CBroadCaster).RemoveSloganObserver(&slogan_);
    SetConfigTableAccess({});
    Processor().ResetToStart();
    ResetValues();
  }
  void ResetValues() {
    table_.clear();
    ServerConfigMap::Clear();
    ResetSessionConfig();
    SetConcurrentSeparator("@^^@");
    Switches().useMobile = 0;
    Switches().useUc = 0;
    SetLocalClockMode(false);
    GETSINGLE(CUWindowFactory).SetNoteGeneration(0);
    SetMessageVersion(1);
    SetSignedInFlag(false);
    SetCompanyName(CString());
  }
  static CProcessor& Processor() { return CProcessor::GetInstance(); }
  void Feed(const CString& line) { Processor().ReceiveProcess(line); }

  std::map<CString, CString> table_;
  CSessionWindow mainWindow_;
  RecordingSlogan slogan_;
};

TEST_F(SessionConfigTest, ConfigPairsReachTheMapTheTableAndTheirSwitches) {
  struct Case {
    const char* name;
    std::vector<CString> lines;
    std::function<bool()> holds;
  };
  const SessionConfigSwitches& s = SessionConfig();
  const std::vector<Case> cases{
      {"USE_MOBILE Y then N clears the switch",
       {"CONFIG\tUSE_MOBILE\tY", "CONFIG\tUSE_MOBILE\tN"},
       [] { return Switches().useMobile == 0 && ServerConfigMap::Get("USE_MOBILE") == "N"; }},
      {"USE_MOBILE Y", {"CONFIG\tUSE_MOBILE\tY"}, [] { return Switches().useMobile == 1; }},
      {"a pair without its value does nothing",
       {"CONFIG\tUSE_MOBILE"},
       [this] { return Switches().useMobile == 0 && !ServerConfigMap::Contains("USE_MOBILE") && table_.empty(); }},
      {"three fields do nothing", {"CONFIG\tUSE_UC\tY\tZ"}, [] { return !ServerConfigMap::Contains("USE_UC"); }},
      {"USE_UC Y is the one telephony switch the detail window and the quick menus read too",
       {"CONFIG\tUSE_UC\tY"},
       [] { return Switches().useUc == 1 && IsUcSwitchOn(); }},
      {"the id separator", {"CONFIG\tCONCURRENT_SEPARATOR\t#@#"}, [] {
         return GetConcurrentSeparator() == "#@#" && StripIdSuffix("kim#@#2") == "kim";
       }},
      {"push counts", {"CONFIG\tUSE_MOBILE_PUSH_COUNT\tY"}, [] { return IsMobilePushCountOn(); }},
      {"push counts off again",
       {"CONFIG\tUSE_MOBILE_PUSH_COUNT\tY", "CONFIG\tUSE_MOBILE_PUSH_COUNT\tN"},
       [] { return !IsMobilePushCountOn(); }},
      {"download path NONE", {"CONFIG\tDOWNLOAD_FILE_PATH\tNONE"}, [&s] { return s.downloadFilePath == 0; }},
      {"download path set", {"CONFIG\tDOWNLOAD_FILE_PATH\tC:\\down"}, [&s] { return s.downloadFilePath == 1; }},
      {"home page", {"CONFIG\tHOME_URL\thttp://home"}, [&s] { return s.homeUrl == 1; }},
      {"reply talk and user lists",
       {"CONFIG\tUSE_REPLY_TALK\tY", "CONFIG\tUSE_SELECT_USER_LIST\tY"},
       [&s] { return s.useReplyTalk == 1 && s.useSelectUserList == 1; }},
      {"company name read back from the table", {"CONFIG\tCOMP_NAME\t큐브텍"}, [] { return GetCompanyName() == "큐브텍"; }},
      {"any key is kept in the table",
       {"CONFIG\tMAIL_URL\thttp://mail/<USER_ID>"},
       [this] { return table_["MAIL_URL"] == "http://mail/<USER_ID>" && ServerConfigMap::Get("MAIL_URL") == table_["MAIL_URL"]; }},
  };
  for (const Case& c : cases) {
    ResetValues();
    for (const CString& line : c.lines) Feed(line);
    EXPECT_TRUE(c.holds()) << c.name;
  }
}

TEST_F(SessionConfigTest, MessageVersionChoosesTheNoteGenerationOnce) {
  Feed("CONFIG\tMESSAGE_VERSION\t2");
  Feed("CONFIG\tMESSAGE_VERSION\t2");
  Feed("CONFIG\tMESSAGE_VERSION\t0");
  EXPECT_EQ(mainWindow_.Count(UM_RECREATE_NOTE_TAB), 1);
  EXPECT_EQ(GETSINGLE(CUWindowFactory).GetNoteGeneration(), 2);
  EXPECT_EQ(GetMessageVersion(), 2);
  EXPECT_EQ(SessionConfig().noteOptionA, 1);
  EXPECT_EQ(SessionConfig().noteOptionB, 3);
}

// An edition that opens on the second generation already still gets the store's
// version from the server, or a recalled note would be deleted as in the first.
TEST_F(SessionConfigTest, MessageVersionReachesTheStoreWhenTheEditionChoseThatGenerationAlready) {
  ResetValues();
  GETSINGLE(CUWindowFactory).SetNoteGeneration(2);
  Feed("CONFIG\tMESSAGE_VERSION\t2");
  EXPECT_EQ(mainWindow_.Count(UM_RECREATE_NOTE_TAB), 0);
  EXPECT_EQ(GetMessageVersion(), 2);
}

TEST_F(SessionConfigTest, ConfigEndPostsTheWholeListChangeAndTheSignIn) {
  Feed("CONFIG_END\tVPN");
  ASSERT_TRUE(mainWindow_.WaitFor(UM_LOGGED_IN));
  ASSERT_EQ(mainWindow_.messages.size(), 2u);
  EXPECT_EQ(mainWindow_.messages[0].message, UM_ROOM_LIST_CHANGED);
  EXPECT_EQ(mainWindow_.messages[0].text, "%ALL%");
  EXPECT_EQ(mainWindow_.messages[0].lParam, 10);
  EXPECT_EQ(mainWindow_.messages[1].message, UM_LOGGED_IN);
  EXPECT_TRUE(IsSignedInFlag());
  EXPECT_EQ(SessionConfig().configReceived, 1);
  EXPECT_EQ(SessionConfig().vpn, 1);
}

TEST_F(SessionConfigTest, SetConfigStoresAndReloadsTheMenusItNames) {
  std::vector<CString> reloads;
  CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
  manager.SetReloadHandler(CMessengerMgr::Reload::QuickMenuList, [&] { reloads.push_back("quick"); });
  manager.SetReloadHandler(CMessengerMgr::Reload::TabOrder, [&] { reloads.push_back("tabs"); });
  manager.SetReloadHandler(CMessengerMgr::Reload::TabAndMenuConfig, [&] { reloads.push_back("both"); });
  Feed("setConfig\tQUICK//LIST\tMAIL,SMS");
  Feed("setConfig\tNAVI//LIST\tTAB_CHAT");
  Feed("setConfig\tOTHER\tx");
  Feed("setConfig\tONLY_KEY");
  Feed("UserAuthority\t7");
  EXPECT_EQ(reloads, (std::vector<CString>{"quick", "tabs", "both"}));
  EXPECT_EQ(table_["QUICK//LIST"], "MAIL,SMS");
  EXPECT_EQ(ServerConfigMap::Get("OTHER"), "x");
  EXPECT_FALSE(ServerConfigMap::Contains("ONLY_KEY"));
  EXPECT_EQ(manager.GetMainFunctionBits(), 7);
  for (auto which : {CMessengerMgr::Reload::QuickMenuList, CMessengerMgr::Reload::TabOrder,
                     CMessengerMgr::Reload::TabAndMenuConfig}) {
    manager.SetReloadHandler(which, {});
  }
}

std::int64_t LocalSeconds(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toSecsSinceEpoch();
}

TEST_F(SessionConfigTest, TheServerClockInBothModes) {
  SetServerClockOffset(12.5);
  Feed("nowTime\t20240102030405");
  EXPECT_EQ(GetCurrentServerTime(), LocalSeconds(2024, 1, 2, 3, 4, 5));
  EXPECT_EQ(GetDisplayServerTime(), GetCurrentServerTime());
  EXPECT_EQ(GetServerClockOffset(), 12.5);  // fourteen digits leave the offset alone

  // The server two hours west of us: its clock reads two hours less than ours.
  const int ourHours = GetTimeZoneHours();
  Feed("nowTime\t2024010203040500" + IntToString(ourHours - 2));
  EXPECT_EQ(GetCurrentServerTime(), LocalSeconds(2024, 1, 2, 5, 4, 5));
  EXPECT_EQ(GetDisplayServerTime(), GetCurrentServerTime());
  const double expectedOffset = static_cast<double>(GetCurrentServerTime() - QDateTime::currentSecsSinceEpoch());
  EXPECT_NEAR(GetServerClockOffset(), expectedOffset, 2.0);

  SetLocalClockMode(true);
  Feed("nowTime\t20240102030405009");
  EXPECT_EQ(GetCurrentServerTime(), LocalSeconds(2024, 1, 2, 3, 4, 5));
  EXPECT_NEAR(GetServerClockOffset(), static_cast<double>(QDateTime::currentSecsSinceEpoch() - GetCurrentServerTime()), 2.0);
  EXPECT_NEAR(static_cast<double>(GetDisplayServerTime()), static_cast<double>(QDateTime::currentSecsSinceEpoch()), 2.0);

  const std::int64_t before = GetCurrentServerTime();
  Feed("nowTime");
  Feed("nowTime\tnot a time");
  EXPECT_EQ(GetCurrentServerTime(), before);
  mainWindow_.Pump();
  EXPECT_EQ(mainWindow_.Count(UM_SERVER_TIME), 5);  // every reply restarts the clock
}

// A server on our own clock (the development server on this machine) answers with the
// whole second it is in: the offset is what our clock runs past it, under a second and
// not 0, so that the one-second step keeps the clock on the local clock (a zero offset
// would leave the clock counting ticks, which fall behind while the thread is busy).
TEST_F(SessionConfigTest, AServerOnOurOwnClockLeavesAnOffsetUnderASecondButNotZero) {
  const QDateTime now = QDateTime::currentDateTime();
  Feed("nowTime\t" + now.toString("yyyyMMddhhmmss") + "00" + IntToString(GetTimeZoneHours()));
  const double offset = GetServerClockOffset();
  EXPECT_NE(offset, 0.0);
  EXPECT_LE(offset, 0.0);
  EXPECT_GT(offset, -2.0);
}

TEST_F(SessionConfigTest, ShutdownEmergencyAndSlogansByTheirFieldCounts) {
  Feed("MESSENGERSHUTDOWN\tnow\textra");
  Feed("MESSENGERSHUTDOWN\tnow");
  Feed("EMERGENCY");
  Feed("EMERGENCY\t지진");
  EXPECT_EQ(mainWindow_.Count(UM_EXIT_PROGRAM), 1);
  EXPECT_EQ(mainWindow_.Count(UM_EMERGENCY), 1);

  Feed("setSlogan\t1\t오늘도 안전");
  Feed("BROWSER_SLOGAN\t1\tbanner");  // the banner is off unless Client.ini turns it on
  EXPECT_EQ(slogan_.texts, (std::vector<CString>{"1\t오늘도 안전"}));
  EXPECT_TRUE(slogan_.banners.empty());

  Feed("ResponseHomepageurl\thttp://home.example");
  EXPECT_EQ(GetHomepageUrl(), "http://home.example");
}

TEST_F(SessionConfigTest, ClassTablesCombineInEitherOrder) {
  const CString monday = GetWeekdayName("[WEEK]", 2, 1);
  const CString tuesday = GetWeekdayName("[WEEK]", 3, 1);
  Feed("ClassTable\t{\"" + monday + "\": \"2,1,11\", \"" + tuesday + "\": \"\"}");
  EXPECT_TRUE(GetClassSchedule().combined.empty());
  Feed("ClassTimeTable\t{\"first\": \"9:00~9:50\", \"second\": \"10:00~10:50\"}");
  const ClassSchedule schedule = GetClassSchedule();
  ASSERT_EQ(schedule.combined.size(), 1u);
  EXPECT_EQ(schedule.combined.at(monday), (CStringArray{"1000~1050", "0900~0950", ""}));
  EXPECT_EQ(schedule.periods.at("11"), "");  // the unknown period joins the map empty
  Feed("ClassTimeTable\tnot json");
  EXPECT_EQ(GetClassSchedule().periods.at("1"), "0900~0950");
}

}  // namespace
