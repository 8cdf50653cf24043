// The advanced page of both generations over a real per-user Client.ini and settings
// table: the rows a fresh installation shows, marked rows, what one change writes (and
// nothing else), the immediate effects and the restart, and the clipboard rows' fall-back.
#include "settings/settings_fixture.h"

#include "common/main_window_messages.h"
#include "common/window_openers.h"
#include "org/tree_messages.h"
#include "settings/advanced_page.h"
#include "ui/list/list_messages.h"

namespace settingstest {
namespace {

// Opens the real settings window and works its advanced page through the messages a user's clicks
// would cause. Tests read the page's option list for what is shown, call Apply, and then look at
// the user's file, the settings table and the messages received.
class AdvancedPageTest : public SettingsTest {
 protected:
  // The registered tree windows are local to a test and gone by now, so their handles are cleared
  // before a later test can post to them. A Client.ini left behind would also spoil the next
  // test's fresh installation.
  void TearDown() override {
    RegisterWindowHandle(RegisteredWindow::kBuddyTree, 0);
    RegisterWindowHandle(RegisteredWindow::kOrganizationTree, 0);
    QFile::remove(GetUserDataFilePath("Client.ini"));
    SettingsTest::TearDown();
  }
  // Gives null when the window did not open or page 5 is of another class, so callers assert on it
  // first. The page is reached through its window and has to be fetched again after CloseSettings.
  CConfigurationOther* OpenPage(int generation = 1) {
    CConfigurationWindow* frame = Open(5, generation);
    return frame != nullptr ? dynamic_cast<CConfigurationOther*>(frame->View().Page(5)) : nullptr;
  }
  // The result points into the page's own list, so it must not be kept once the page is closed.
  // Null means the page has no such row; a hidden row is still found.
  static const CONFIGURATION_OPTION* Option(CConfigurationOther* page, const char* key) {
    for (const CONFIGURATION_OPTION& option : page->Options())
      if (option.configKey == key) return &option;
    return nullptr;
  }
  // The position among the options is used as the row number of the list, which holds only while
  // the list shows its rows in the order of Options().
  static int RowOf(CConfigurationOther* page, const char* key) {
    for (size_t k = 0; k < page->Options().size(); ++k)
      if (page->Options()[k].configKey == key) return static_cast<int>(k);
    return -1;
  }
  static void Toggle(CConfigurationOther* page, const char* key) {
    // The key must be one the page lists, since the row number goes out unchecked. SendMessage
    // returns after the list has handled the double click, so the new value can be read on the
    // next line.
    page->List().SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(RowOf(page, key)), 0);
  }
  // Picks a choice of a choice row as a user does: the row shown, its mark clicked.
  static void Choose(CConfigurationOther* page, const char* key, int choice) {
    CRichList& list = page->List();
    const int row = RowOf(page, key);
    // The click needs the mark's present place, so the row is scrolled into view and a redraw
    // requested before HotFields is read.
    list.EnsureRowVisible(row, TRUE);
    list.RequestRedraw(TRUE);
    for (const RICH_LIST_FIELD& f : list.HotFields()) {
      if (f.row != row || f.choice != choice) continue;
      // One pixel right of and below the corner lies inside the mark rather than on its edge. The
      // press comes first, then the hover at the same point.
      list.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(f.left + 1), f.top + 1);
      list.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(f.left + 1), f.top + 1);
      // Leaves at once, because the click may have changed the very list this loop walks.
      return;
    }
    ADD_FAILURE() << "no choice " << choice << " of " << key;
  }
  // The per-user value of every Client.ini row of the page, "[none]" where there is none.
  static std::map<CString, CString> UserValues(CConfigurationOther* page) {
    std::map<CString, CString> values;
    for (const CONFIGURATION_OPTION& option : page->Options()) {
      // Rows kept elsewhere, such as the clipboard rows of the settings table, have no section and
      // key in this file.
      if (option.fileName != "Client.ini") continue;
      // The first slash parts section from key: CLIENT/OPEN_TREE is read as OPEN_TREE in section
      // CLIENT.
      const qsizetype slash = option.configKey.indexOf('/');
      CString value;
      ReadProfileText(GetUserDataFilePath("Client.ini"), option.configKey.left(slash), option.configKey.mid(slash + 1),
                      "[none]", value);
      values[option.configKey] = value;
    }
    return values;
  }
};

TEST_F(AdvancedPageTest, AFreshInstallationListsItsRowsHiddenOnesIncludedChecksFirst) {
  CConfigurationOther* page = OpenPage();
  ASSERT_NE(page, nullptr);
  for (const char* hidden : {"CLIENT/USE_BANNER", "CLIENT/OPEN_MYORG", "CLIENT/OPEN_MYLIST_ALL", "CLIENT/USE_BLOCK_MENU",
                             "TREE/SHOW_MY_FOLDER_IN_BUDDYLIST", "TREE/USE_TREE_CHECKBOX", "CLIENT/USE_UPDATE_PASS"}) {
    const CONFIGURATION_OPTION* option = Option(page, hidden);
    ASSERT_NE(option, nullptr) << hidden;
    EXPECT_EQ(option->mark, "[H]") << hidden;
  }
  EXPECT_NE(Option(page, "CLIENT/SHOW_QUICKMENU"), nullptr) << "USE_QUICK_MENU reads Y";
  EXPECT_EQ(Option(page, "CLIENT/CALL_QUESTION"), nullptr) << "no telephony";
  EXPECT_EQ(page->Options().size(), 45u - 2u) << "every row but CALL_QUESTION and the recipients' row";
  // Turns true at the first choice row and stays so; a row of another kind after that point fails.
  bool choices = false;
  for (const CONFIGURATION_OPTION& option : page->Options()) {
    if (option.optionType == kOptionChoice) choices = true;
    else EXPECT_FALSE(choices) << option.configKey.toStdString() << " comes after a choice row";
  }
  EXPECT_EQ(page->Options().front().configKey, "CLIENT/USE_BANNER");
  // Apply runs on an untouched page, so a file found afterwards could only hold defaults copied
  // out as if the user had chosen them.
  EXPECT_EQ(page->Apply(), kApplyNoRestart);
  EXPECT_FALSE(QFile::exists(GetUserDataFilePath("Client.ini"))) << "nothing changed, nothing written";
}

TEST_F(AdvancedPageTest, AFixedRowStaysAndOneChangeWritesExactlyThatKey) {
  // The bracketed part becomes the row's mark and the rest its value: "[D]Y" is read as mark [D]
  // and value Y.
  Client("CLIENT", "USE_PRINT", "[D]Y");
  WriteUserIni("CLIENT", "OPEN_TREE", "N", "Client.ini");
  CConfigurationOther* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Taken before any change and later altered in one key. Comparing the whole map then also
  // catches a stray write to another listed row.
  std::map<CString, CString> expected = UserValues(page);
  const CONFIGURATION_OPTION* print = Option(page, "CLIENT/USE_PRINT");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->mark, "[D]");
  EXPECT_EQ(print->value, "Y");
  Toggle(page, "CLIENT/USE_PRINT");
  EXPECT_EQ(page->List().GetColumn5ByKey("CLIENT/USE_PRINT"), "Y") << "a fixed row ignores the user";
  Toggle(page, "CLIENT/OPEN_TREE");
  EXPECT_EQ(page->Apply(), kApplyNoRestart);
  expected["CLIENT/OPEN_TREE"] = "Y";
  EXPECT_EQ(UserValues(page), expected) << "only the changed key, without a mark";
}

TEST_F(AdvancedPageTest, TheQuickMenuAndTreeCountsTakeEffectAtOnceAndSomeRowsAskForARestart) {
  MainRecorder myList, chart;
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, myList.GetSafeHwnd());
  RegisterWindowHandle(RegisteredWindow::kOrganizationTree, chart.GetSafeHwnd());
  // Given without a mark, unlike on a fresh installation where this row reads [H].
  Client("CLIENT", "USE_BANNER", "N");
  const struct {
    std::vector<const char*> toggled;
    int result;
    // Redraws each tree window should get. The tree count alone redraws both at once; as soon as
    // another changed row asks for a restart, none is sent.
    int redraws;
  } cases[] = {{{"CLIENT/USE_TREE_COUNT"}, kApplyNoRestart, 1},
               {{"CLIENT/USE_TREE_COUNT", "CLIENT/USE_BANNER"}, kApplyRestart, 0},
               {{"TREE/SCROLLBAR_WIDE"}, kApplyRestart, 0}};
  for (const auto& c : cases) {
    // The recorders count on through all cases, so each case is measured from its own start: the
    // first adds one, the next two must leave the number as it is.
    const int before = myList.received[UM_TREE_REDRAW];
    CConfigurationOther* page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (const char* key : c.toggled) Toggle(page, key);
    EXPECT_EQ(page->Apply(), c.result) << c.toggled.front();
    // The redraws are posted, not sent, and would be missed if the counters were read before the
    // queue is emptied.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(myList.received[UM_TREE_REDRAW], before + c.redraws) << c.toggled.front();
    EXPECT_EQ(chart.received[UM_TREE_REDRAW], before + c.redraws) << c.toggled.front();
    CloseSettings();
    // The file goes first and the cache after it; otherwise the next case would open with the
    // values toggled here.
    QFile::remove(GetUserDataFilePath("Client.ini"));
    ClearIniValueCache();
  }

  // With N the dependent SHOW_QUICKMENU row is absent. Picking choice 0 switches the menu on
  // again, and the main window must hear of it exactly once, without a restart.
  WriteUserIni("CLIENT", "USE_QUICK_MENU", "N", "Client.ini");
  CConfigurationOther* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Option(page, "CLIENT/SHOW_QUICKMENU"), nullptr);
  Choose(page, "CLIENT/USE_QUICK_MENU", 0);
  EXPECT_EQ(page->Apply(), kApplyNoRestart);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return Received(UM_QUICKMENU_STATE) == 1; }, 5000));
}

TEST_F(AdvancedPageTest, TheClipboardRowsFallBackToTheChatSettingsUntilTheTableHoldsAValue) {
  Client("TALK", "CLIPBOARD_RTF_TEXT", "CLIPBOARD_TEXT");
  Client("TALK", "CLIPBOARD_IMAGE_TEXT", "CLIPBOARD_IMAGE");
  const struct {
    int generation;
    const char* rtfText;
    // The second generation shows an empty value, so the chat settings stand in only on the first
    // generation's page.
    const char* imageText;
  } cases[] = {{1, "CLIPBOARD_TEXT", "CLIPBOARD_IMAGE"}, {2, "", ""}};
  for (const auto& c : cases) {
    CConfigurationOther* page = OpenPage(c.generation);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Option(page, "CLIPBOARD_RTF_TEXT")->value, QString::fromLatin1(c.rtfText)) << c.generation;
    EXPECT_EQ(Option(page, "CLIPBOARD_IMAGE_TEXT")->value, QString::fromLatin1(c.imageText)) << c.generation;
    CloseSettings();
  }
  // Set only after the loop: a value in the table wins over the chat setting and would hide the
  // fall-back checked there.
  store_->SetConfigValue("CLIPBOARD_RTF_TEXT", "CLIPBOARD_RTF");
  CConfigurationOther* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Option(page, "CLIPBOARD_RTF_TEXT")->value, "CLIPBOARD_RTF");
  Choose(page, "CLIPBOARD_RTF_TEXT", 0);  // 모두 지정하지 않음
  page->Apply();
  // Choosing "none" empties the table's value, and an empty value counts as not set. That is why
  // the reopened page shows the chat setting and not an empty choice.
  EXPECT_TRUE(store_->GetConfigValue("CLIPBOARD_RTF_TEXT").isEmpty());
  CloseSettings();
  page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Option(page, "CLIPBOARD_RTF_TEXT")->value, "CLIPBOARD_TEXT") << "the chat setting shows again";
}

TEST_F(AdvancedPageTest, TheSecondGenerationsRowsInItsOrder) {
  const QStringList order{"CLIENT/SHOW_QUICKMENU", "CLIENT/OPEN_TREE", "CLIENT/OPEN_MYLIST", "CLIENT/USE_BLOCK_MENU",
                          "CLIENT/NOT_USE_LOCK", "USER/RESET_SEARCH_KEY_WHEN_TAB", "CLIENT/USE_TREE_COUNT",
                          "TREE/SHOW_MY_INFO_IN_BUDDYLIST", "MESSAGE/USE_DEFAULT_IMAGE", "TALK/USE_DELETE_TALK",
                          "CLIENT/USE_PRINT", "CLIENT/USE_RECEIVER_FROM_PRINT", "TALK/OPEN_TALK_MEMBER_LIST",
                          "TREE/USE_TREE_CHECKBOX", "CLIENT/USE_DEFAULT_BROWSER", "CLIENT/USE_ESCAPE",
                          "TREE/HIDE_ME_IN_MYPART", "CLIENT/USE_QUICK_MENU", "CLIENT/SELECT_USER_VIEW_FIRST_TAB",
                          "TREE/TREE_DROP_FILE", "TALK/SHOW_UNREAD_MESSAGE", "CLIPBOARD_RTF_IMAGE_TEXT",
                          "CLIPBOARD_RTF_TEXT", "CLIPBOARD_IMAGE_TEXT"};
  // With no function bits set the drop-file row must still offer both of its choices.
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(0);
  CConfigurationOther* page = OpenPage(2);
  ASSERT_NE(page, nullptr);
  QStringList keys;
  for (const CONFIGURATION_OPTION& option : page->Options()) keys << option.configKey;
  // The whole list is compared, so a missing, extra or moved row fails. Hidden rows have their
  // place in it too.
  EXPECT_EQ(keys, order);
  EXPECT_EQ(Option(page, "TALK/SHOW_UNREAD_MESSAGE")->mark, "[H]");
  EXPECT_EQ(Option(page, "TREE/TREE_DROP_FILE")->choices.size(), 2) << "both choices without the functions";
}

}  // namespace
}  // namespace settingstest
