#include "app/site_profile.h"

#include <gtest/gtest.h>

#include "app/tab_configuration.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/window_factory.h"
#include "net/notify_intake.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/room_info.h"
#include "support/program_folders.h"

namespace {

class SiteProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qv::SiteValues().Get();
    ClearIniValueCache();
  }
  void TearDown() override {
    qv::SiteValues().Set(saved_);
    qv::SiteProfile().Set(SiteProfileValues());
    SetSiteCode(CString());
    SetSite11Edition(false);
    GETSINGLE(CUWindowFactory).ApplySiteEdition(CString(), 1);
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    SetNotifySiteSwitches({});
    SetAlarmListMode(2);
    SetTopFixedRooms(false);
    SetKeepsSyncMarks(false);
    SetUsesJoinedAttachmentEntries(false);
    SetSignInSiteOptions({});
    ClearIniValueCache();
  }
  void Key(const char* section, const char* key, const QString& value) {
    folders.Installed("Client.ini", section, key, value);
  }
  SiteProfileValues Apply(const char* site) {
    Key("MAINVIEW", "CUSTOMSKIN", site);
    ApplySiteProfile();
    return qv::SiteProfile().Get();
  }
  qvtest::ProgramFolders folders;
  SiteEditionValues saved_;
};

TEST_F(SiteProfileTest, RowsSetTheirTellingValuesAndNothingElse) {
  const SiteProfileValues defaults = Apply("");
  EXPECT_EQ(defaults.mainColour, RGB(116, 174, 234));
  EXPECT_EQ(defaults.roomListHighlight, RGB(255, 239, 165));

  const SiteProfileValues site11 = Apply("SITE11");
  EXPECT_TRUE(IsSite11Edition());
  EXPECT_EQ(site11.mainColour, RGB(0, 117, 197));
  EXPECT_EQ(site11.treeDisplayMode, 2);
  EXPECT_EQ(site11.trayBlinkIcon, 1);
  EXPECT_EQ(GETSINGLE(CUWindowFactory).GetVariant(WindowKind::LockPage), 2);
  EXPECT_EQ(qv::SiteValues().Get(&SiteEditionValues::defaultFontFace), QStringLiteral(u"돋움"));
  EXPECT_EQ(site11.useCapture, defaults.useCapture);

  const SiteProfileValues site07 = Apply("SITE07");
  EXPECT_EQ(site07.logoutOptionBits, 6);
  EXPECT_EQ(site07.logoutExits, 1);
  EXPECT_EQ(site07.giveUpToLogin, 0);
  EXPECT_EQ(site07.roomListHighlight, RGB(242, 242, 242));

  // Codes compare exactly: a lower-case code is no site.
  const SiteProfileValues lower = Apply("site11");
  EXPECT_FALSE(IsSite11Edition());
  EXPECT_EQ(lower.mainColour, defaults.mainColour);
  EXPECT_EQ(lower.roomListHighlight, defaults.roomListHighlight);
}

TEST_F(SiteProfileTest, TheReceivedRecordSwitchesComeFromTheSiteRow) {
  const struct {
    const char* site;
    bool folderSort;
    bool trayBlink;
    int memberLimit;
  } cases[] = {
      {"", false, false, 0},       {"SITE05", false, false, 1}, {"SITE23", false, false, 1},
      {"SITE40", false, false, 1}, {"SITE11", true, true, 0},   {"SITE24", false, true, 0},
      {"SITE07", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    // What an earlier site switched on must not stay on for the next one.
    SetNotifySiteSwitches({true, true, false, true, true});
    SetAlarmListMode(1);
    const SiteProfileValues profile = Apply(c.site);
    const NotifySiteSwitches intake = GetNotifySiteSwitches();
    EXPECT_EQ(intake.noteFolderAutoSort, c.folderSort);
    EXPECT_EQ(intake.trayBlinkForNotes, c.trayBlink);
    EXPECT_TRUE(intake.keepReadNotesOnRecall);
    EXPECT_FALSE(intake.noAlarmMerge);
    EXPECT_FALSE(intake.noAlarmFlash);
    EXPECT_EQ(GetAlarmListMode(), 2);
    EXPECT_EQ(profile.chatToastMemberLimit, c.memberLimit);
  }
}

TEST_F(SiteProfileTest, EachEditionSwitchComesFromItsEditionsRow) {
  const struct {
    const char* site;
    bool pinnedRooms;
    bool syncMarks;
    bool joinedAttachments;
    bool pushCounts;
    bool upperCaseKeywords;
    bool addressReport;
    bool addressInMyInfo;
  } cases[] = {
      {"", false, false, false, false, false, false, false},
      {"SITE51", true, false, false, false, false, false, false},
      {"SITE65", false, true, false, false, false, false, false},
      {"SITE38", false, false, true, false, false, false, false},
      {"SITE13", false, false, false, true, false, false, false},
      {"SITE54", false, false, false, false, true, true, true},
      {"SITE12", false, false, false, false, false, false, false},
      {"SITE11", false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    // Start-up applies one edition to fresh values; whatever was switched on before
    // must not stay on for an edition that does not set it.
    qv::SiteValues().Set(saved_);
    SetTopFixedRooms(true);
    SetKeepsSyncMarks(true);
    SetUsesJoinedAttachmentEntries(true);
    SignInSiteOptions everything;
    everything.addressReport = everything.addressInMyInfo = everything.channelSync = true;
    SetSignInSiteOptions(everything);
    Apply(c.site);
    EXPECT_EQ(IsTopFixedRooms(), c.pinnedRooms);
    EXPECT_EQ(KeepsSyncMarks(), c.syncMarks);
    EXPECT_EQ(UsesJoinedAttachmentEntries(), c.joinedAttachments);
    EXPECT_EQ(IsMobilePushCountOn(), c.pushCounts);
    EXPECT_EQ(qv::SiteValues().Get(&SiteEditionValues::upperCaseKeywordMatch), c.upperCaseKeywords);
    const SignInSiteOptions signIn = GetSignInSiteOptions();
    EXPECT_EQ(signIn.addressReport, c.addressReport);
    EXPECT_EQ(signIn.addressInMyInfo, c.addressInMyInfo);
    EXPECT_TRUE(signIn.channelSync) << "the sign-in switches no edition row owns stay as they were";
  }
}

TEST_F(SiteProfileTest, ColourTriples) {
  const struct {
    const char* text;
    COLORREF colour;
  } cases[] = {{"10,20,30", RGB(10, 20, 30)}, {"30", RGB(0, 0, 30)}, {"20,30", RGB(0, 20, 30)}, {"x,5,y", RGB(0, 5, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseColourTriple(c.text), c.colour);
  }
  Key("NOTIFY", "EXTERNAL_NOTIFY_COLOR", "30");
  Key("MAINVIEW", "NAVI_COLOR", "1,2,3");
  const SiteProfileValues p = Apply("SITE12");
  EXPECT_EQ(p.externalNotifyColour, RGB(0, 0, 30));
  EXPECT_EQ(p.mainColour, RGB(1, 2, 3));
}

TEST_F(SiteProfileTest, KeysSwitchOnlyTheWayTheyAreAllowedTo) {
  // A row that switched USE_RECEIVE_ALERT off keeps it off whatever the key says.
  Key("MESSAGE", "USE_RECEIVE_ALERT", "Y");
  EXPECT_EQ(Apply("SITE12").useReceiveAlert, 0);
  EXPECT_EQ(Apply("").useReceiveAlert, 1);
  Key("MESSAGE", "USE_RECEIVE_ALERT", "y");
  EXPECT_EQ(Apply("").useReceiveAlert, 0);

  Key("CLIENT", "SHOW_ME", "Y");
  EXPECT_EQ(Apply("SITE11").showMe, 1);
  Key("LOGINVIEW", "USE_LOGOUT_OPTION", "LOGOUT_MENU_ENABLE|LOGOUT_EVENT_EXIT");
  Key("LOGINVIEW", "AD_LOGIN_OPTION", "OTHER");
  Key("LOGINOPTION", "USE_BASE64_DECODE", "Y");
  const SiteProfileValues p = Apply("");
  EXPECT_EQ(p.logoutOptionBits, 7);
  EXPECT_EQ(p.logoutExits, 1);
  EXPECT_EQ(p.adLoginOption, 1);
  EXPECT_EQ(p.identityLoginExits, 0);
  EXPECT_EQ(p.launchPayloadFlags, 2);
}

TEST_F(SiteProfileTest, FirstTabAlarmGivesWayToAnAlarmTab) {
  Key("MESSAGE", "FIRST_TAB", "ALARM");
  EXPECT_EQ(Apply("").firstNoteFolder, FIRST_NOTE_FOLDER_ALARM);
  folders.Installed("Tab.ini", "TAB", "TAB_ORDER", "TAB_USER,TAB_ALARM,TAB_CHAT");
  LoadTabAndMenuConfiguration();
  EXPECT_TRUE(CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_ALARM));
  KeepNoteBoxOffAlarmFolder();
  EXPECT_EQ(qv::SiteProfile().Get(&SiteProfileValues::firstNoteFolder), FIRST_NOTE_FOLDER_DEFAULT);

  // Without the tab the alarm folder stays first.
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  folders.Installed("Tab.ini", "TAB", "TAB_ORDER", "TAB_USER,TAB_CHAT");
  ClearIniValueCache();  // Tab.ini is read through the INI cache
  Apply("");
  LoadTabAndMenuConfiguration();
  KeepNoteBoxOffAlarmFolder();
  EXPECT_EQ(qv::SiteProfile().Get(&SiteProfileValues::firstNoteFolder), FIRST_NOTE_FOLDER_ALARM);
}

TEST_F(SiteProfileTest, CustomStatusItemsNeedThreeFieldsAndAStatusBelowSix) {
  Key("CLIENT", "CUSTOM_STATUS", QStringLiteral(u"회의|x|3,반차|1,휴가|y|6,재택|z|1"));
  const SiteProfileValues p = Apply("");
  ASSERT_EQ(p.presenceStatusLabels.size(), 2);
  EXPECT_EQ(p.presenceStatusLabels[0], QStringLiteral(u"!IMG:icon_status_other.ico! 회의"));
  EXPECT_EQ(p.presenceStatusLabels[1], QStringLiteral(u"!IMG:icon_status_online.ico! 재택"));
}

TEST_F(SiteProfileTest, ReplacementsKeepTheirOrder) {
  Apply("SITE03");
  const CStringArray replacements = qv::SiteValues().Get(&SiteEditionValues::displayTextReplacements);
  ASSERT_GE(replacements.size(), 4);
  EXPECT_EQ(replacements[0], QStringLiteral(u"이름+직책\t이름+직위"));
  EXPECT_EQ(replacements[2], QStringLiteral(u"직책\t직위"));
  EXPECT_EQ(replacements.last(), QStringLiteral(u"화상대화 신청\t영상회의 초대"));
}

// The editions whose server chooses the tabs and quick menus.
TEST_F(SiteProfileTest, FourEditionsTakeTheirMenusFromTheServer) {
  for (const char* site : {"SITE11", "SITE34", "SITE35", "SITE36"}) EXPECT_EQ(Apply(site).serverMenuConfig, 1) << site;
  for (const char* site : {"", "SITE10", "SITE02", "SITE37"}) EXPECT_EQ(Apply(site).serverMenuConfig, 0) << site;
}

TEST_F(SiteProfileTest, RefreshSiteCodeOnlySwitchesTheTreeOn) {
  Apply("");
  EXPECT_EQ(qv::SiteProfile().Get(&SiteProfileValues::openTreeByMyPart), 0);
  Key("MAINVIEW", "CUSTOMSKIN", "SITE36");
  ClearIniValueCache();
  RefreshSiteCode();
  EXPECT_EQ(GetSiteCode(), "SITE36");
  EXPECT_EQ(qv::SiteProfile().Get(&SiteProfileValues::openTreeByMyPart), 1);
  Key("MAINVIEW", "CUSTOMSKIN", "SITE02");
  ClearIniValueCache();
  RefreshSiteCode();
  EXPECT_EQ(qv::SiteProfile().Get(&SiteProfileValues::openTreeByMyPart), 1);
}

TEST_F(SiteProfileTest, TheChainKnowsSixtyFiveCodes) {
  EXPECT_EQ(SiteEditionCodes().size(), 65);
  EXPECT_EQ(SiteEditionCodes().last(), "VORNEL_BUNDLE");
  EXPECT_FALSE(SiteEditionCodes().contains("SITE22"));
}

}  // namespace
