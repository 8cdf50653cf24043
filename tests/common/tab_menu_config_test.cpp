/*
 * Checks how the messenger manager turns the tab and quick menu settings into records, how
 * function bits filter them, and when the main window is told of a change. A test writes settings
 * through the sandbox, calls LoadTabAndMenuConfig and reads the records back; the rebuild tests
 * then change the bits and count the messages. INI values are cached, so a test that rewrites one
 * after a load has to clear the cache before loading again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_sandbox.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "support/message_counter.h"

namespace {

// The sandbox is new for each test, but the manager is one object for the whole process and keeps
// its records until the next load. A test therefore loads before it reads records.
class TabMenuConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // The message counters are locals of the tests and already gone here, so the manager has to
    // drop the handle before a later test makes it post again.
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    Reset();
  }
  static void Reset() {
    qv::SiteProfile().Set(&SiteProfileValues::serverMenuConfig, 0);
    SetSite11Edition(false);
    Switches().useUc = 0;
    SetMyPartCode(CString());
  }
  void Tabs(const QString& order) { box.Installed("Tab.ini", "TAB", "TAB_ORDER", order); }
  void Quick(const QString& key, const QString& value) { box.Installed("QuickMenu.ini", "MENU", key, value); }
  // Drops cached values only; the records change at the next LoadTabAndMenuConfig.
  void Reload() { ClearIniValueCache(); }

  // Marks a hidden record with '#', as TAB_ORDER itself does, so one list comparison covers order,
  // keys and visibility.
  static CStringArray TabKeysOf(const CMessengerMgr& m) {
    CStringArray keys;
    for (const MENU_ITEM& item : m.TabRecords()) keys.append(item.visible ? item.key : "#" + item.key);
    return keys;
  }
  static CStringArray QuickKeysOf(CMessengerMgr& m) {
    CStringArray keys;
    for (const QUICK_MENU_ITEM& item : m.QuickMenuRecords()) keys.append(item.key);
    return keys;
  }

  qvtest::SettingsSandbox box;
  CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
};

TEST_F(TabMenuConfigTest, StartUpBitsAreEveryKeyOfTheWholeTabOrder) {
  struct Case {
    const char* order;
    int bits;
    CStringArray records;
  };
  // The first three keys give 7 together, so the hidden TAB_USER counts as well. TAB_QUICK adds
  // nothing to the alarm bit.
  for (const Case& c : {Case{"TAB_CHAT,#TAB_USER,TAB_MESSAGE", 7, {"TAB_CHAT", "#TAB_USER", "TAB_MESSAGE"}},
                        Case{"TAB_POPMENU,TAB_MORE", 64, {"TAB_POPMENU", "TAB_MORE"}},
                        Case{"TAB_QUICK,TAB_ALARM", MAIN_FUNCTION_ALARM, {"TAB_QUICK", "TAB_ALARM"}},
                        Case{"", 0, {}}}) {
    Tabs(c.order);
    Reload();
    // The load replaces the bits of the previous case, so they go from 7 to 64 and end at 0 for
    // the empty order.
    manager.LoadTabAndMenuConfig();
    EXPECT_EQ(manager.GetMainFunctionBits(), c.bits) << c.order;
    EXPECT_EQ(TabKeysOf(manager), c.records) << c.order;
  }
}

TEST_F(TabMenuConfigTest, TabRecordsReadTheirSectionAndTheFirstTab) {
  Tabs("TAB_CHAT,TAB_USER");
  box.Installed("Tab.ini", "TAB", "TAB_FIRST", "TAB_USER");
  // A key from TAB_ORDER is also the name of the section with that tab's details.
  box.Installed("Tab.ini", "TAB_CHAT", "CAPTION", QStringLiteral(u"대화"));
  box.Installed("Tab.ini", "TAB_CHAT", "ACTION_ID", "1010");
  box.Installed("Tab.ini", "TAB_CHAT", "ICON_SELECTED", "chat_on.png");
  // Does not start with a digit, so the action id becomes 0, not 12.
  box.Installed("Tab.ini", "TAB_USER", "ACTION_ID", "x12");
  manager.LoadTabAndMenuConfig();
  ASSERT_EQ(manager.TabRecords().size(), 2u);
  EXPECT_EQ(manager.TabRecords()[0].caption, QStringLiteral(u"대화"));
  EXPECT_EQ(manager.TabRecords()[0].actionId, 1010);
  EXPECT_EQ(manager.TabRecords()[0].selectedIcon, "chat_on.png");
  EXPECT_EQ(manager.TabRecords()[1].actionId, 0);
  EXPECT_EQ(manager.FirstTab(), "TAB_USER");
}

TEST_F(TabMenuConfigTest, GrantedBitsFilterTheTabsAndRebuildOnlyOnAChange) {
  qvtest::CMessageCounter mainWindow(UM_TAB_CONFIG_CHANGED);
  // TAB_USER stands here twice. With the chat bit alone the marked piece stays and the plain one
  // goes, as does TAB_MESSAGE; TAB_QUICK stays without a bit of its own.
  Tabs("TAB_CHAT,TAB_MESSAGE,#TAB_USER,TAB_USER,TAB_QUICK");
  manager.LoadTabAndMenuConfig();
  manager.SetMainWnd(mainWindow.GetSafeHwnd());
  manager.SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  manager.RebuildTabOrder();
  // The second call finds the same filtered order and posts nothing, which keeps the count at 1.
  manager.RebuildTabOrder();
  // The messages are posted, so the counter sees them only once the event queue is flushed.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(TabKeysOf(manager), (CStringArray{"TAB_CHAT", "#TAB_USER", "TAB_QUICK"}));
  EXPECT_EQ(mainWindow.count, 1);
  EXPECT_EQ(manager.GetMainFunctionBits(), MAIN_FUNCTION_CHAT);  // the reload never recomputes them

  // Every function granted: the whole order again, one more rebuild.
  manager.SetMainFunctionBits(0x7fff);
  manager.RebuildTabAndMenuConfig();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(TabKeysOf(manager).size(), 5);
  EXPECT_EQ(mainWindow.count, 2);
}

TEST_F(TabMenuConfigTest, QuickMenuFlagsAreTrueOnlyForExactTRUE) {
  struct Case {
    const char* value;
    int isMenu;
    int isPost;
  };
  // The second argument is the default and counts only for an empty value: "" gives 1 and 0, while
  // "true" gives 0 even where the default is 1.
  for (const Case& c : {Case{"TRUE", 1, 1}, Case{"true", 0, 0}, Case{"FALSE", 0, 0}, Case{"", 1, 0}}) {
    EXPECT_EQ(ParseQuickMenuFlag(c.value, 1), c.isMenu) << c.value;
    EXPECT_EQ(ParseQuickMenuFlag(c.value, 0), c.isPost) << c.value;
  }
  Quick("LIST", "MAIL");
  box.Installed("QuickMenu.ini", "MAIL", "ISMENU", "true");
  box.Installed("QuickMenu.ini", "MAIL", "ISBADGE", "TRUE");
  box.Installed("QuickMenu.ini", "MAIL", "ACTION", "1001");
  manager.LoadTabAndMenuConfig();
  ASSERT_EQ(manager.QuickMenuRecords().size(), 1u);
  const QUICK_MENU_ITEM& mail = manager.QuickMenuRecords()[0];
  EXPECT_EQ(mail.isMenu, 0);
  // Nothing was set for this flag, so it shows its default of 1, whereas ISMENU was set to
  // something other than TRUE and became 0.
  EXPECT_EQ(mail.isResize, 1);
  EXPECT_EQ(mail.hasBadge, 1);
  EXPECT_EQ(mail.action, "1001");
}

TEST_F(TabMenuConfigTest, QuickMenuRecordsFollowTheSwitchesAndTheSelection) {
  Quick("LIST", "TALK,UC,WEB_UC,BUDDYLIST");
  Quick("SELECTLIST", "EXIT,TALK,EXIT");
  box.Table()["USE_EXIT"] = "Y";
  manager.LoadTabAndMenuConfig();
  EXPECT_EQ(QuickKeysOf(manager), (CStringArray{"TALK", "BUDDYLIST"}));
  // With USE_EXIT at Y the listed EXIT pieces are taken out and a single one goes to the end:
  // EXIT,TALK,EXIT becomes TALK,EXIT. With N, below, the list stays as written, duplicate
  // included.
  EXPECT_EQ(manager.QuickMenuSelection(), (CStringArray{"TALK", "EXIT"}));

  Switches().useUc = 1;
  box.Table()["USE_EXIT"] = "N";
  // No cache clearing is needed here, because only the switch and the table changed and no INI
  // value did.
  manager.LoadTabAndMenuConfig();
  EXPECT_EQ(QuickKeysOf(manager), (CStringArray{"TALK", "UC", "WEB_UC", "BUDDYLIST"}));
  EXPECT_EQ(manager.QuickMenuSelection(), (CStringArray{"EXIT", "TALK", "EXIT"}));
}

TEST_F(TabMenuConfigTest, EmergencyEntryGoesOnlyToTheListedDepartments) {
  qv::SiteProfile().Set(&SiteProfileValues::serverMenuConfig, 1);
  box.Installed("Client.ini", "CLIENT", "QUICKMENU_RELOAD_PARTS", "D100,D200");
  box.Installed("QuickMenu.ini", "EMERGENCY", "CAPTION", QStringLiteral(u"비상"));
  box.Table()["QUICK//LIST"] = "TALK";
  box.Table()["QUICK//SELECTLIST"] = "EMERGENCY,TALK";
  struct Case {
    const char* part;
    CStringArray records;
    CStringArray selection;
  };
  // EMERGENCY is first in SELECTLIST yet last for D200, and the other parts lose it although the
  // list names it. It is missing from LIST, so its record comes from the department rule.
  for (const Case& c : {Case{"D200", {"TALK", "EMERGENCY"}, {"TALK", "EMERGENCY"}},
                        Case{"D300", {"TALK"}, {"TALK"}}, Case{"", {"TALK"}, {"TALK"}}}) {
    SetMyPartCode(c.part);
    manager.LoadTabAndMenuConfig();
    EXPECT_EQ(QuickKeysOf(manager), c.records) << c.part;
    EXPECT_EQ(manager.QuickMenuSelection(), c.selection) << c.part;
  }
  // Still one record after three loads: a load replaces the records and does not add to them.
  EXPECT_EQ(manager.QuickMenuRecords().size(), 1u);
  SetMyPartCode("D100");
  manager.LoadTabAndMenuConfig();
  EXPECT_EQ(manager.QuickMenuRecords().back().caption, QStringLiteral(u"비상"));
}

TEST_F(TabMenuConfigTest, ServerEditionsReadTheConfigurationValuesFirst) {
  Tabs("TAB_CHAT,TAB_USER");
  // Present from the start, but the first load ignores it because serverMenuConfig is still 0.
  box.Table()["NAVI//LIST"] = "TAB_MESSAGE";
  manager.LoadTabAndMenuConfig();
  EXPECT_EQ(TabKeysOf(manager), (CStringArray{"TAB_CHAT", "TAB_USER"}));

  qv::SiteProfile().Set(&SiteProfileValues::serverMenuConfig, 1);
  manager.LoadTabAndMenuConfig();
  EXPECT_EQ(TabKeysOf(manager), (CStringArray{"TAB_MESSAGE"}));
  box.Table()["NAVI//LIST"] = "";  // empty: the INI value
  manager.LoadTabAndMenuConfig();
  EXPECT_EQ(TabKeysOf(manager), (CStringArray{"TAB_CHAT", "TAB_USER"}));
}

TEST_F(TabMenuConfigTest, FilteredSelectionKeepsMarkedAndUnknownPieces) {
  struct Case {
    const char* list;
    int bits;
    const char* kept;
  };
  // Under the chat bit the plain SENDMESSAGE goes, while the piece marked '!' and MAIL stay. When
  // nothing is left the result is an empty text without stray commas.
  for (const Case& c : {Case{"TALK,!SENDMESSAGE,SENDMESSAGE,MAIL", MAIN_FUNCTION_CHAT, "TALK,!SENDMESSAGE,MAIL"},
                        Case{"SENDMESSAGE,GROUPWARE", MAIN_FUNCTION_CHAT, ""},
                        Case{"ORGANIZATION,BUDDYLIST", MAIN_FUNCTION_ORGANIZATION, "ORGANIZATION"}}) {
    EXPECT_EQ(FilterKeyList(c.list, c.bits, &QuickMenuKeyBit), c.kept) << c.list;
  }
}

TEST_F(TabMenuConfigTest, QuickMenuRebuildsOnAChangedSelectionOrAlwaysInSite11) {
  qvtest::CMessageCounter mainWindow(UM_QUICKMENU_CHANGED);
  Quick("LIST", "TALK");
  Quick("SELECTLIST", "TALK,SENDMESSAGE");
  manager.SetMainFunctionBits(0);
  manager.LoadTabAndMenuConfig();
  manager.SetMainWnd(mainWindow.GetSafeHwnd());
  // Grants SENDMESSAGE, so the filtered selection equals the loaded one and the first rebuild
  // posts nothing.
  manager.SetMainFunctionBits(0x7fff);
  manager.RebuildQuickMenuList();  // the same text as loaded
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(mainWindow.count, 0);
  // In this edition the unchanged selection is announced all the same.
  SetSite11Edition(true);
  manager.RebuildQuickMenuList();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(mainWindow.count, 1);
}

}  // namespace
