/*
 * Checks how values in the installed Client.ini and rows of the settings table become process-wide
 * switches, notification lists and copied options. A test writes its values into a sandbox, runs a
 * loader and reads the result back through the accessors. The switches and lists outlive a
 * sandbox, so they are reset around each test and, where a test loops over cases, the switches
 * also between rounds or by the loader's own result. Values must be in place before the load; an
 * INI value added after one needs ClearIniValueCache() first.
 */
#include "common/startup_switches.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/settings_sandbox.h"

namespace {

// Puts back the values the tests start from. The switches form one shared object, so a switch left
// out here would carry its value from one test into the next.
void ResetSwitches() {
  ClientSwitches& s = Switches();
  s.useMobile = 0;
  s.useUc = 0;
  s.networkLog = 0;
  s.useServerDatabase = 0;
  s.supportForwardCall = 0;
  s.readCompleteLevel = 0;
  s.useTotalSearch = 0;
  s.multiSearch = 0;
  s.doNotUseMenuEffect = 0;
  s.useFocusWnd = 0;
  s.useMessageBox = 0;
  // This one starts at 1, not 0. A missing key must give 2, so that case proves that the load
  // really wrote the switch.
  s.notifyTotalCount = 1;
  SetUserTooltipSwitch("");
  SetPartSearchHint("");
}

class StartupSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSwitches(); }
  void TearDown() override {
    // The notification lists are not part of the switches, so they are freed separately.
    ResetSwitches();
    FreeNotificationFilters();
    FreeNotificationKeys();
  }
  qvtest::SettingsSandbox box;
};

// One installed Client.ini value, loaded in a fresh sandbox, then the switch it moved.
struct SwitchCase {
  const char* section;
  const char* key;
  const char* value;  // nullptr: key missing
  // Called after the load, so it sees the value just set. All readers return int, which lets
  // switches of different types share one table.
  std::function<int()> read;
  int expected;
};

// Words are compared exactly, including case: "TRUE" switches on, "true" does not. A missing key
// is not always the same as an unknown word: READ_COMPLETE_LEVEL gives 3 when missing but 1 for
// NOBODY.
TEST_F(StartupSwitchesTest, EachSwitchFollowsItsWordsExactly) {
  auto mobile = [] { return Switches().useMobile.load(); };
  auto log = [] { return Switches().networkLog.load(); };
  auto sdb = [] { return Switches().useServerDatabase.load(); };
  auto level = [] { return static_cast<int>(Switches().readCompleteLevel.load()); };
  auto total = [] { return Switches().notifyTotalCount.load(); };
  auto box_ = [] { return Switches().useMessageBox.load(); };
  auto focus = [] { return Switches().useFocusWnd.load(); };
  auto effect = [] { return Switches().doNotUseMenuEffect.load(); };
  auto search = [] { return Switches().useTotalSearch.load(); };
  // USE_SERVERDATABASE adds up bits. MESSAGE gives 2, with the unknown OTHER ignored, and
  // CONFERENCE|TEAMTALK gives 0x0C. "Y" gives 15, which lacks the 0x20 that TALK|JSON sets. A mark
  // such as [H] is part of the compared text for most rows, so "[H]Y" is not "Y".
  const SwitchCase cases[] = {
      {"CLIENT", "USE_MOBILE", "TRUE", mobile, 1},
      {"CLIENT", "USE_MOBILE", "true", mobile, 0},
      {"CLIENT", "USE_MOBILE", "", mobile, 0},
      {"CLIENT", "USE_MOBILE", nullptr, mobile, 0},
      {"CLIENT", "NETWORK_LOG", "Y", log, 1},
      {"CLIENT", "NETWORK_LOG", "y", log, 0},
      {"CLIENT", "USE_SERVERDATABASE", "TALK|JSON", sdb, 0x21},
      {"CLIENT", "USE_SERVERDATABASE", "MESSAGE|OTHER", sdb, 2},
      {"CLIENT", "USE_SERVERDATABASE", "CONFERENCE|TEAMTALK", sdb, 0x0C},
      {"CLIENT", "USE_SERVERDATABASE", "Y", sdb, 15},
      {"CLIENT", "USE_SERVERDATABASE", "N", sdb, 0},
      {"CLIENT", "USE_SERVERDATABASE", nullptr, sdb, 0},
      {"TALK", "READ_COMPLETE_LEVEL", nullptr, level, 3},
      {"TALK", "READ_COMPLETE_LEVEL", "SENDER", level, 2},
      {"TALK", "READ_COMPLETE_LEVEL", "NOBODY", level, 1},
      {"NOTIFICATION", "NOTIFY_TOTAL_COUNT", nullptr, total, 2},
      {"NOTIFICATION", "NOTIFY_TOTAL_COUNT", "MESSAGE", total, 1},
      {"CLIENT", "USE_MESSAGE_BOX", "[H]Y", box_, 0},
      {"CLIENT", "USE_MESSAGE_BOX", "Y", box_, 1},
      {"CLIENT", "USE_FOCUS_WND", "[D]Y", focus, 0},
      {"CLIENT", "DO_NOT_USE_MENU_EFFECT", "[H]Y", effect, 1},  // marks stripped for this one
      {"TREE", "USE_TOTAL_SEARCH", "Y", search, 1},
      {"TREE", "USE_TOTAL_SEARCH", "YES", search, 0},
  };
  for (const SwitchCase& c : cases) {
    // Each round's sandbox empties the INI cache and installs its own table. Its destructor then
    // leaves no table installed, so the fixture's box is no longer connected once the first round
    // ends and must not be relied on after the loop.
    qvtest::SettingsSandbox fresh;
    ResetSwitches();
    // A nullptr writes nothing, which keeps a missing key apart from a key stored with an empty
    // value.
    if (c.value) fresh.Installed("Client.ini", c.section, c.key, c.value);
    LoadClientSwitches();
    EXPECT_EQ(c.read(), c.expected) << c.key << "=" << (c.value ? c.value : "(missing)");
  }
}

// For these switches the load only ever reacts to a word it knows. "N" does not mean "set to 0",
// and a key that is absent, as for supportForwardCall, changes nothing either.
TEST_F(StartupSwitchesTest, AnUnrecognisedWordLeavesASwitchThatTheSiteCustomisationSet) {
  Switches().networkLog = 1;
  Switches().supportForwardCall = 1;
  box.Installed("Client.ini", "CLIENT", "NETWORK_LOG", "N");
  LoadClientSwitches();
  EXPECT_EQ(Switches().networkLog.load(), 1);
  EXPECT_EQ(Switches().supportForwardCall.load(), 1);
}

// The separator in "NAME|DEPT" is not interpreted here, and the Korean hint must come through the
// INI file unharmed.
TEST_F(StartupSwitchesTest, TextsAreTakenAsTheyStand) {
  box.Installed("Client.ini", "CLIENT", "USER_TOOLTIP", "NAME|DEPT");
  box.Installed("Client.ini", "TREE", "PART_SEARCH_HINT", "부서 이름");
  LoadClientSwitches();
  EXPECT_EQ(GetUserTooltipSwitch(), "NAME|DEPT");
  EXPECT_EQ(GetPartSearchHint(), "부서 이름");
}

TEST_F(StartupSwitchesTest, NotificationFiltersPairItemsWithCodesAndTakeTheUsersSwitches) {
  box.Installed("Client.ini", "NOTIFICATION", "CONFIGURATIONITEM", "결재,메일");
  box.Installed("Client.ini", "NOTIFICATION", "NOTIFYFILTER", "APPR,MAIL");
  // The row name is "NOTIFY/ALERT_" followed by the filter's key. Only the alert of MAIL is
  // switched off; its sound has no row and stays at 1.
  box.Table()["NOTIFY/ALERT_NOTIFICATION_FILTER_MAIL"] = "N";
  LoadClientSwitches();
  const std::vector<NOTIFICATION_FILTER> filters = GetNotificationFilters();
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].key, "NOTIFICATION_FILTER_APPR");
  EXPECT_EQ(filters[0].item, "결재");
  EXPECT_EQ(filters[0].alert, 1);
  EXPECT_EQ(filters[1].key, "NOTIFICATION_FILTER_MAIL");
  EXPECT_EQ(filters[1].filterCode, "MAIL");
  EXPECT_EQ(filters[1].alert, 0);
  EXPECT_EQ(filters[1].sound, 1);

  // A second load rebuilds the list rather than adding to it.
  LoadClientSwitches();
  EXPECT_EQ(GetNotificationFilters().size(), 2u);
  // Filters are found by their full key, and an unknown key reports false. The list has to be
  // fetched again to see the change, because the vector taken above is a copy.
  EXPECT_TRUE(SetNotificationFilterSwitches("NOTIFICATION_FILTER_APPR", 0, 0));
  EXPECT_EQ(GetNotificationFilters()[0].sound, 0);
  EXPECT_FALSE(SetNotificationFilterSwitches("NOTIFICATION_FILTER_NONE", 0, 0));
}

TEST_F(StartupSwitchesTest, NotificationItemsWithoutACodeAreLeftOut) {
  // Items and codes are paired by position: three items against the two pieces of "A," give two
  // filters, and "c" is dropped. The key list has no partner to match, so its empty middle piece
  // stays and all three places are kept.
  box.Installed("Client.ini", "NOTIFICATION", "CONFIGURATIONITEM", "a,b,c");
  box.Installed("Client.ini", "NOTIFICATION", "NOTIFYFILTER", "A,");
  box.Installed("Client.ini", "NOTIFICATION", "CONFIGURATION_KEY", "K1,,K3");
  LoadClientSwitches();
  const auto filters = GetNotificationFilters();
  ASSERT_EQ(filters.size(), 2u);  // "A" and the empty piece after the final comma
  EXPECT_EQ(filters[1].key, "NOTIFICATION_FILTER_");
  const auto keys = GetNotificationKeys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1].key, "");
  EXPECT_EQ(keys[2].key, "K3");
}

TEST_F(StartupSwitchesTest, OlderOptionsAreCopiedIntoTheTableOnceUntilTheyHoldAValue) {
  box.Installed("Client.ini", "TALK", "CLIPBOARD_RTF_TEXT", "[H]rtf");
  box.Table()["CLIPBOARD_IMAGE_TEXT"] = "kept";
  LoadClientSwitches();
  EXPECT_EQ(box.Table()["CLIPBOARD_RTF_TEXT"], "[H]rtf");      // marks kept
  EXPECT_EQ(box.Table()["CLIPBOARD_IMAGE_TEXT"], "kept");
  // count() has to come before operator[], which would create the row itself and make this check
  // pass for nothing.
  EXPECT_EQ(box.Table().count("CLIPBOARD_RTF_IMAGE_TEXT"), 1u);  // stored even when empty
  EXPECT_EQ(box.Table()["CLIPBOARD_RTF_IMAGE_TEXT"], "");
  EXPECT_EQ(box.Table()["SAVE_LAST_LOGIN_ID"], "Y");

  // The INI file still holds "[H]rtf", so this row shows that a value in the table is not
  // overwritten by a later load.
  box.Table()["CLIPBOARD_RTF_TEXT"] = "user";
  box.Installed("Client.ini", "TALK", "CLIPBOARD_RTF_IMAGE_TEXT", "img");
  // The first load may have left the older, empty answer in the cache; without this call the new
  // "img" might not be seen.
  ClearIniValueCache();
  LoadClientSwitches();
  EXPECT_EQ(box.Table()["CLIPBOARD_RTF_TEXT"], "user");
  EXPECT_EQ(box.Table()["CLIPBOARD_RTF_IMAGE_TEXT"], "img") << "an empty stored value is copied again";
}

// USE_UC governs UC and WEB_UC, the chat bit governs TALK and the message bit SENDMESSAGE. "A"
// belongs to no feature and must survive every case.
TEST_F(StartupSwitchesTest, UcSettingsDropTheEntriesOfSwitchedOffFeatures) {
  struct Case {
    const char* useUc;
    int mainBits;
    std::vector<CString> expected;
  } cases[] = {
      {"FALSE", MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE, {"A", "TALK", "SENDMESSAGE"}},
      {"TRUE", MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE, {"A", "UC", "WEB_UC", "TALK", "SENDMESSAGE"}},
      {"TRUE", MAIN_FUNCTION_MESSAGE, {"A", "UC", "WEB_UC", "SENDMESSAGE"}},
      {"FALSE", 0, {"A"}},
  };
  for (const Case& c : cases) {
    qvtest::SettingsSandbox fresh;
    fresh.Installed("Client.ini", "CLIENT", "USE_UC", c.useUc);
    // Adjacent entries to remove: the one that moves into a removed place is examined too.
    std::vector<CString> entries{"A", "UC", "WEB_UC", "TALK", "SENDMESSAGE"};
    // The loader reaches the menu only through count, read and remove callbacks on the local
    // vector. In the last case UC is removed at index 1 and WEB_UC moves into index 1; a loop that
    // stepped on to 2 would miss it. The count shrinks as well, so it cannot be taken once at the
    // start.
    LoadUcSettings(QuickMenuEntries{[&] { return static_cast<int>(entries.size()); },
                                    [&](int i) { return entries[i]; },
                                    [&](int i) { entries.erase(entries.begin() + i); }},
                   c.mainBits);
    EXPECT_EQ(entries, c.expected) << c.useUc << " bits " << c.mainBits;
    EXPECT_EQ(Switches().useUc.load(), QString(c.useUc) == "TRUE" ? 1 : 0);
  }
}

}  // namespace
