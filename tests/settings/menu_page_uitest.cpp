// The Menu page of both generations over real per-user Tab.ini and QuickMenu.ini
// copies and the settings table: what an untouched page writes (nothing), the icon
// row's selection, moves and hide/show menu, the quick-menu lists' rules per
// generation, the first tab, the site without quick-menu settings, the store the tab
// configuration reads, and the frame asked to grow for a long icon row.
#include "settings/settings_fixture.h"

#include <QAction>
#include <QMenu>

#include "common/alert_box.h"
#include "platform/menu.h"
#include "settings/menu_page.h"
#include "ui/list/popup_list.h"

namespace settingstest {
namespace {

// Each test starts from five tabs and four quick-menu items that SetUp installs and loads into the
// messenger manager. The helpers drive the page through window messages and read back what Apply
// stored.
class MenuPageTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // Per-user copies left from before would count as the user's own choices and hide the
    // installed values.
    QFile::remove(GetUserDataFilePath("Tab.ini"));
    QFile::remove(GetUserDataFilePath("QuickMenu.ini"));
    for (const char* tab : {"TAB_ORGANIZATION", "TAB_USER", "TAB_CHAT", "TAB_QUICK", "TAB_MORE"}) {
      const QString key = QString::fromLatin1(tab);
      // The quick tab borrows the icons of the more tab: TAB_QUICK gives "navi_more_push.png",
      // while TAB_USER gives "navi_user_push.png".
      const QString stem = key.mid(4).toLower() == "quick" ? "more" : key.mid(4).toLower();
      Installed("Tab.ini", key, "CAPTION", key.mid(4));
      Installed("Tab.ini", key, "ICON_PUSH", "navi_" + stem + "_push.png");
      Installed("Tab.ini", key, "ICON_CONFIG", "navi_" + stem + "_config.png");
    }
    // A leading # marks a hidden tab, which still keeps its place in the order.
    Installed("Tab.ini", "TAB", "TAB_ORDER", "TAB_ORGANIZATION,TAB_USER,#TAB_CHAT,TAB_QUICK,#TAB_MORE");
    Installed("Tab.ini", "TAB", "TAB_FIRST", "TAB_USER");
    for (const char* item : {"TALK", "SENDMESSAGE", "SETTING", "FAVORITE"})
      Installed("QuickMenu.ini", item, "CAPTION", QString::fromLatin1(item).toLower());
    Installed("QuickMenu.ini", "MENU", "LIST", "TALK,SENDMESSAGE,SETTING,FAVORITE");
    // A leading ! marks a fixed item. GONE is missing from LIST above, so the page has to drop it.
    Installed("QuickMenu.ini", "MENU", "SELECTLIST", "!SETTING,TALK,SENDMESSAGE,GONE");
    // The manager keeps what it has loaded, so this comes after the last Installed call. Tests
    // that install other tabs later must load again before opening the page.
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  }
  // The hooks go first, so that no later menu or popup runs a test's lambda. The reload comes
  // last, after the files and the cached values are gone; otherwise the manager would carry this
  // test's tabs into the next one.
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    CPopupList::SetOpenHook(nullptr);
    SettingsTest::TearDown();
    QFile::remove(GetUserDataFilePath("Tab.ini"));
    QFile::remove(GetUserDataFilePath("QuickMenu.ini"));
    ClearIniValueCache();
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  }
  CConfigurationMenu* OpenPage(int generation = 1) {
    CConfigurationWindow* frame = Open(4, generation);
    page_ = frame != nullptr ? dynamic_cast<CConfigurationMenu*>(frame->View().Page(4)) : nullptr;
    if (page_ != nullptr) page_->GetWidget()->grab();  // the icon row's hit areas are placed by painting
    return page_;
  }
  // Returns "[none]" for an entry the user's file lacks, which is how the tests see that Apply
  // wrote nothing.
  static CString User(const char* file, const char* section, const char* key) {
    CString value;
    ReadProfileText(GetUserDataFilePath(file), section, key, "[none]", value);
    return value;
  }
  void Command(UINT id) { page_->SendMessage(WM_COMMAND, id, 0); }
  // Uses the rectangle from the last painting, so the page has to be painted again once tabs have
  // moved.
  void ClickTab(int index) {
    const CPoint at = page_->Tabs()[static_cast<size_t>(index)].rect.CenterPoint();
    page_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  // Right-clicks at the point; the menu's only entry is chosen. Returns what it
  // offered, or "[no menu]".
  CString RightClick(CPoint at) {
    // Stays as it is when the page opens no menu, because the hook is then not called.
    CString offered = "[no menu]";
    // The hook receives the menu and triggers its entry in code. It holds a reference to the local
    // text, so it is removed before this function returns.
    qv::SetPopupMenuHook([&offered](QMenu* menu) {
      QAction* hide = qv::FindMenuAction(menu, ID_MENU_HIDE_TAB);
      QAction* show = qv::FindMenuAction(menu, ID_MENU_SHOW_TAB);
      offered = hide != nullptr ? QStringLiteral(u"숨기기") : show != nullptr ? QStringLiteral(u"보이기") : "?";
      (hide != nullptr ? hide : show)->trigger();
    });
    page_->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    qv::SetPopupMenuHook(nullptr);
    return offered;
  }
  static CStringArray Rows(CUList& list, int column) {
    CStringArray texts;
    for (int row = 0; row < list.GetRowCount(); ++row) texts.append(list.GetItemText(row, column));
    return texts;
  }
  // The pixels of the list's view darker than its background.
  static int TextPixels(CUList& list) {
    // Without the redraw the picture could show the list as it was before the latest change.
    list.RequestRedraw(TRUE);
    const QImage picture = list.GetScrollView()->GetWidget()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
    return dark;
  }
  // Selects through the list's own selection handler, by the text in the first column. In the
  // second generation a fixed item must be given with its !.
  static void Select(CUList& list, const CString& key) { list.OnSelecting(list.FindRowByFirstColumn(key), 0); }
  // Writes a hidden tab with # as TAB_ORDER does, so the result can be compared with the stored
  // order.
  CStringArray TabKeys() const {
    CStringArray keys;
    for (const MENU_CONFIG& config : page_->Tabs()) keys.append(config.tab.visible ? config.tab.key : "#" + config.tab.key);
    return keys;
  }

  CConfigurationMenu* page_ = nullptr;
};

TEST_F(MenuPageTest, AnUntouchedPageWritesNothingFixedItemsIncluded) {
  for (int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    ASSERT_NE(OpenPage(generation), nullptr);
    // The first generation shows a fixed key without its !, the second with it.
    const CString fixedKey = generation == 2 ? "!SETTING" : "SETTING";
    EXPECT_EQ(Rows(page_->MyItems(), 0), CStringArray({fixedKey, "TALK", "SENDMESSAGE"})) << "an unknown key is left out";
    // The third column is N for the fixed item and Y for the two that may be removed.
    EXPECT_EQ(Rows(page_->MyItems(), 2), CStringArray({"N", "Y", "Y"}));
    EXPECT_GT(TextPixels(page_->MyItems()), 20) << "the rows are painted";
    // Apply returns 0 when there was nothing to save and 1 after it has stored a change.
    EXPECT_EQ(page_->Apply(), 0);
    EXPECT_EQ(User("Tab.ini", "TAB", "TAB_ORDER"), "[none]");
    EXPECT_EQ(User("Tab.ini", "TAB", "TAB_FIRST"), "[none]");
    EXPECT_EQ(User("QuickMenu.ini", "MENU", "SELECTLIST"), "[none]");
    CloseSettings();
  }
}

TEST_F(MenuPageTest, TheFirstGenerationMovesHidesAndShowsTabsAndWritesTheOrder) {
  ASSERT_NE(OpenPage(1), nullptr);
  EXPECT_EQ(TabKeys(), CStringArray({"TAB_ORGANIZATION", "TAB_USER", "#TAB_CHAT", "TAB_QUICK", "#TAB_MORE"}));
  EXPECT_EQ(page_->Tabs()[0].image.width(), 24) << "ICON is empty: ICON_PUSH";
  Command(ID_MENU_TAB_LATER);
  IOpenFrame* notice = FindAlertBox(QStringLiteral(u"메뉴를 선택하세요"), page_->GetParent()->GetSafeHwnd());
  ASSERT_NE(notice, nullptr) << "no tab selected";
  ::DestroyWindow(notice->GetFrameHwnd());

  ClickTab(0);
  EXPECT_EQ(page_->SelectedTab(), 0);
  Command(ID_MENU_TAB_EARLIER);
  EXPECT_EQ(page_->SelectedTab(), 0) << "the first tab cannot move earlier";
  Command(ID_MENU_TAB_LATER);
  EXPECT_EQ(page_->SelectedTab(), 1) << "the selection follows the tab";
  // The move changed the row, and the right-clicks below aim at rectangles that painting sets.
  page_->GetWidget()->grab();
  EXPECT_EQ(RightClick(CPoint(5, 5)), "[no menu]");
  // Index 2 is the hidden TAB_CHAT, so the menu offers to show it, and the helper chooses that.
  // Index 1 is now TAB_ORGANIZATION, which is visible and gets hidden.
  EXPECT_EQ(RightClick(page_->Tabs()[2].rect.CenterPoint()), QStringLiteral(u"보이기"));
  EXPECT_EQ(RightClick(page_->Tabs()[1].rect.CenterPoint()), QStringLiteral(u"숨기기"));
  ClickTab(4);
  Command(ID_MENU_TAB_LATER);
  EXPECT_EQ(page_->SelectedTab(), 4) << "the last tab cannot move later";

  EXPECT_EQ(page_->Apply(), 1);
  // All the edits together: TAB_ORGANIZATION moved behind TAB_USER and was hidden, TAB_CHAT lost
  // its #, and the last two tabs are untouched.
  EXPECT_EQ(User("Tab.ini", "TAB", "TAB_ORDER"), "TAB_USER,#TAB_ORGANIZATION,TAB_CHAT,TAB_QUICK,#TAB_MORE");
  EXPECT_EQ(User("QuickMenu.ini", "MENU", "SELECTLIST"), "[none]");
  EXPECT_EQ(Stored("NAVI//LIST"), "") << "not the server's store in this edition";
}

TEST_F(MenuPageTest, TheQuickMenuListsKeepTheirRulesPerGeneration) {
  struct Case {
    int generation;
    CStringArray afterUpFromTalk;  // my list after TALK moved up (across the fixed SETTING)
    CString stored;                // after FAVORITE was added and SETTING's removal refused
  };
  const Case cases[] = {
      {1, {"SETTING", "TALK", "SENDMESSAGE"}, "!SETTING,TALK,SENDMESSAGE,FAVORITE"},
      {2, {"TALK", "!SETTING", "SENDMESSAGE"}, "TALK,!SETTING,SENDMESSAGE,FAVORITE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generation);
    // The site value decides where Apply stores: with 1 the lists go to the settings table, with 0
    // to the per-user ini files.
    qv::SiteProfile().Set(&SiteProfileValues::serverMenuConfig, c.generation == 2 ? 1 : 0);
    ASSERT_NE(OpenPage(c.generation), nullptr);
    CUList& mine = page_->MyItems();
    Select(mine, "TALK");
    Command(ID_MENU_ITEM_UP);
    // SETTING is fixed at the top in the first generation, so TALK stays at row 1. In the second
    // generation TALK may pass it and reaches row 0.
    EXPECT_EQ(Rows(mine, 0), c.afterUpFromTalk);
    Select(mine, c.generation == 2 ? "!SETTING" : "SETTING");
    Command(ID_MENU_ITEM_REMOVE);
    // The first row is SETTING in one generation and TALK in the other; neither can move up.
    Select(mine, c.afterUpFromTalk.front());
    Command(ID_MENU_ITEM_UP);
    EXPECT_EQ(Rows(mine, 0), c.afterUpFromTalk) << "a fixed item stays; the first row cannot go up";
    Select(page_->AllItems(), "TALK");
    Command(ID_MENU_ITEM_ADD);
    EXPECT_EQ(mine.GetRowCount(), 3) << "already mine";
    Select(page_->AllItems(), "FAVORITE");
    Command(ID_MENU_ITEM_ADD);
    EXPECT_EQ(page_->Apply(), 1);
    // The ! is part of the stored text in both generations, although the first does not show it in
    // its list.
    if (c.generation == 2) EXPECT_EQ(Stored("QUICK//SELECTLIST"), c.stored);
    else EXPECT_EQ(User("QuickMenu.ini", "MENU", "SELECTLIST"), c.stored);
    CloseSettings();
  }
}

TEST_F(MenuPageTest, TheSecondGenerationListsTabsBeforeTheQuickTabAndKeepsTheOnesAfterIt) {
  qv::SiteProfile().Set(&SiteProfileValues::serverMenuConfig, 1);
  ASSERT_NE(OpenPage(2), nullptr);
  // The row ends before TAB_QUICK. The two tabs from there on are not shown but must survive the
  // saving.
  EXPECT_EQ(TabKeys(), CStringArray({"TAB_ORGANIZATION", "TAB_USER", "#TAB_CHAT"}));
  EXPECT_EQ(page_->FirstTabCaption(), "USER");
  // Set before the click on the field, since that click opens the popup and the hook does the
  // choosing.
  CPopupList::SetOpenHook([](CPopupList* popup) {
    EXPECT_EQ(popup->List().GetRowCount(), 5) << "every tab's caption";
    // Aims 10 pixels into row 2, counting rows of 25 pixels from the first visible one: with row 0
    // on top, y is 60. Row 2 is CHAT.
    const LPARAM at = MAKELPARAM(40, (2 - popup->List().GetFirstVisibleRow()) * 25 + 10);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  });
  const CPoint inField = CConfigurationMenu::FirstTabField().CenterPoint();
  page_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inField.x, inField.y));
  EXPECT_EQ(page_->FirstTabCaption(), "CHAT");
  ClickTab(2);
  Command(ID_MENU_TAB_EARLIER);
  EXPECT_EQ(page_->Apply(), 1);
  // TAB_CHAT moved in front of TAB_USER among the three shown tabs, and TAB_QUICK and #TAB_MORE
  // are put back behind them.
  EXPECT_EQ(Stored("NAVI//LIST"), "TAB_ORGANIZATION,#TAB_CHAT,TAB_USER,TAB_QUICK,#TAB_MORE");
  // A hidden tab can still be chosen as the first tab.
  EXPECT_EQ(Stored("NAVI//TAB_FIRST"), "TAB_CHAT");
  EXPECT_EQ(Stored("QUICK//SELECTLIST"), "") << "unchanged";
  EXPECT_EQ(User("Tab.ini", "TAB", "TAB_ORDER"), "[none]");
}

TEST_F(MenuPageTest, AFirstTabNamingNoTabShowsTheFirstOrNothingAndApplyWritesTheFirstTab) {
  Installed("Tab.ini", "TAB", "TAB_FIRST", "TAB_GONE");
  GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  ASSERT_NE(OpenPage(1), nullptr);
  // With no tab of that name, the first generation selects entry 0. Apply then writes that tab's
  // key, although the user chose nothing.
  EXPECT_EQ(page_->FirstTabList().GetCurSel(), 0);
  EXPECT_EQ(page_->Apply(), 1);
  EXPECT_EQ(User("Tab.ini", "TAB", "TAB_FIRST"), "TAB_ORGANIZATION");
  CloseSettings();
  ASSERT_NE(OpenPage(2), nullptr);
  EXPECT_EQ(page_->FirstTabCaption(), "");
  EXPECT_EQ(page_->Apply(), 1);
  EXPECT_EQ(User("Tab.ini", "TAB", "TAB_FIRST"), "TAB_ORGANIZATION") << "the store the configuration reads";
}

TEST_F(MenuPageTest, ASiteWithoutQuickMenuSettingsShowsNoListsAndNeverWritesTheSelection) {
  Site([](SiteSettingsWindowValues& v) { v.noQuickMenuSettings = 1; });
  ASSERT_NE(OpenPage(1), nullptr);
  EXPECT_FALSE(page_->HasQuickMenuPart());
  // The lists are never created as windows, which the null handle shows; Apply must cope with that
  // and leave the selection alone.
  EXPECT_EQ(page_->MyItems().GetSafeHwnd(), HWND(0));
  EXPECT_EQ(page_->Apply(), 0);
  EXPECT_EQ(User("QuickMenu.ini", "MENU", "SELECTLIST"), "[none]");
  EXPECT_EQ(SettingsWindowSiteValues("SITE23").noQuickMenuSettings, 1);
}

TEST_F(MenuPageTest, ALongIconRowAsksTheFrameToGrow) {
  CStringArray order;
  for (int k = 0; k < 10; ++k) {
    // Ten tabs make the icon row longer than the frame's usual width. They are given only
    // ICON_PUSH, which the page takes when ICON is empty.
    const QString key = QStringLiteral("TAB_X%1").arg(k);
    Installed("Tab.ini", key, "ICON_PUSH", "navi_user_push.png");
    order.append(key);
  }
  Installed("Tab.ini", "TAB", "TAB_ORDER", order.join(','));
  GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  ASSERT_NE(OpenPage(1), nullptr);
  // The page's parent is the view, and the view's parent is the frame that has to grow.
  CWnd* frame = page_->GetParent()->GetParent();
  // The right edge of the last icon less 15, plus 50: the frame must reach at least 35 pixels past
  // that icon.
  const int needed = page_->Tabs().back().rect.right - 15 + 50;
  // The width is polled for up to five seconds while messages are handled, so the test does not
  // depend on the frame having grown by the time the page is open.
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    CRect rect;
    frame->GetWindowRect(&rect);
    return rect.Width() >= needed;
  }, 5000));
}

}  // namespace
}  // namespace settingstest
