// Right-click menus built from a site's rules file through both hooks, the list's
// and the view's: separators, greyed and left-out rules, check marks, one-level
// pop-ups, the title; one menu is shown and chosen from through the menu hook.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

#include "common/text_resources.h"
#include "org/rclick_menu_rules.h"
#include "platform/menu.h"
#include "ui/list/list_fixture.h"
#include "ui/skin/rclick_menu_build.h"
#include "ui/skin/skin_menu.h"
#include "ui/skin/skin_view.h"

namespace {

// flags|text|title source|target mask|command id|parent id|action|conditions
const char* const kRules[] = {
    "0x1000000|대화 메뉴|||0|0||",
    "0x800||||0|0||",  // a separator before any item: dropped
    "0|대화하기||1|101|0||",
    "0x800||||0|0||",
    "0x800||||0|0||",  // right after another: dropped
    "0x2|쪽지 보내기||2|102|0||",     // refused, greyed when refused
    "0|숨은 항목||4|103|0||",          // refused: left out
    "0x2|늘 회색||0|104|0||",          // mask 0: stays greyed though allowed
    "0x8|고정 체크||0|105|0||",        // a check mark without an action: ticked
    "0x8|다른 체크||0|106|0|NoSuchCheck|",
    "0|온라인만||0x200|107|0||IsOnLine",
    "0x2|온라인만 회색||0x200|108|0||IsOnLine",
    "0x10|정렬||0|200|0||",
    "0x800|||0|0|200||",                // first in its pop-up: dropped
    "0|가나다순||0|201|200||",
    "0x1000000|하위 제목||0|0|200||",  // titles count only at the top
    "0x10|더 깊게||0|202|200||",        // pop-ups nest one level
    "0|온라인 우선||0|203|200||",
    "0x10|빈 팝업||0|300|0||",          // no child rule
    "0x10|거절된 팝업||0|400|0||",
    "0|거절됨||4|401|400||",            // its only child is refused
    "0x10|전화||0|500|0|AddPhoneNumbers|",  // the filler finds no user
};

// The expected Korean texts are UTF-8 in this source and have to be decoded the same way as the
// rules file before they compare equal.
CString Q(const char* s) { return QString::fromUtf8(s); }

// A list that routes the rule check to IsRClickRuleAllowed with its real selection, so changing
// the selected row changes which rules pass.
class RuleList : public CUListCtrl {
 public:
  // Open to the test: at 1 the rule with mask 1 passes and mask 2 is refused, at 3 both pass, and
  // mask 4 is refused either way.
  int context = 1;
  int GetRowHeight(CDC*, int) override { return 20; }
  int GetRClickMenuContext() override { return context; }
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int ctx) override {
    return IsRClickRuleAllowed(*rule, ctx, 0x7, GetRClickRows());
  }
};

// The view's counterpart has a fixed context and hands over an empty row list, so conditions on
// rows are judged with nothing selected.
class RuleView : public CUSkinView {
 public:
  int GetRClickMenuContext() override { return 1; }
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int ctx) override {
    return IsRClickRuleAllowed(*rule, ctx, 0x7, RClickRows());
  }
};

// A plain copy of what one menu entry shows, taken so that a whole menu can be compared as one
// string.
struct Item {
  CString text;
  UINT id;
  bool greyed;
  bool checked;
  bool popup;
};

// Entries are read by position because separators and pop-ups have no command id to find them by.
std::vector<Item> ItemsOf(const CMenu& menu) {
  std::vector<Item> items;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
    items.push_back({menu.GetMenuString(i, MF_BYPOSITION), menu.GetMenuItemID(i),
                     (state & (MF_GRAYED | MF_DISABLED)) != 0, (state & MF_CHECKED) != 0,
                     menu.GetSubMenu(i) != nullptr});
  }
  return items;
}

// Marks are appended in a fixed order, so a greyed and ticked entry "A" would read "A(grey)(v)".
// The expected strings below depend on that order.
std::string Describe(const std::vector<Item>& items) {
  CStringArray parts;
  for (const Item& item : items) {
    // Separators carry no text; the dashes make a missing or doubled one visible in the
    // comparison.
    CString part = item.text.isEmpty() ? QStringLiteral("---") : item.text;
    if (item.greyed) part += "(grey)";
    if (item.checked) part += "(v)";
    if (item.popup) part += "(>)";
    parts.append(part);
  }
  return parts.join(" | ").toStdString();
}

// Each test gets its own rules file, a text module loaded from it and a list with one offline and
// one online user, the offline one selected.
class RClickMenuTest : public listtest::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    const QString path = folders_.ProgramDir() + "ResourceDll.ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray text = "[RClickMenu TestMenu]\r\n";
    // Every rule becomes a line with the same key in one section, so their order in the file is
    // the order of kRules, which the separator and pop-up cases depend on.
    for (const char* rule : kRules) text += QByteArray("rule=") + rule + "\r\n";
    file.write(text);
    // Closed before loading, so that the buffered text is on disk when the module and later
    // lookups read it.
    file.close();
    CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(path));
    // Connects conditions such as IsOnLine and the check marks to the rule evaluator.
    SetRClickRuleChecks(&CRClickMenuRules::GetInstance());
    ASSERT_TRUE(rules_.Create("rule list", CRect(0, 0, 200, 200), &parent_, 101, RGB(255, 255, 255),
                              "scrollbar_alpha.png", TRUE, FALSE, FALSE, FALSE, 16));
    rules_.SetRClickMenuName("TestMenu");
    rules_.AddRow(-1, 5, u"lee", u"g1", u"이영희#대리", u"", u"0");  // offline
    rules_.AddRow(-1, 5, u"kim", u"g1", u"김철수", u"", u"1");
    // Row 0 is the offline user, so menus are built with IsOnLine failing unless a test selects
    // row 1.
    rules_.SelectSingleRow(0);
  }
  void TearDown() override {
    // The hook may hold a reference to a local of the finished test, so it is removed before
    // anything else can open a menu.
    qv::SetPopupMenuHook(nullptr);
    CResourceMgr::GetInstance().SetTextModule(nullptr);
    rules_.DestroyWindow();
    ListTest::TearDown();
  }

  RuleList rules_;
};

TEST_F(RClickMenuTest, TheListBuildsItsMenuFromTheRules) {
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  RClickCommandData data;
  CString title;
  ASSERT_TRUE(rules_.BuildRClickMenu(&menu, &subMenus, &data, &title));
  EXPECT_EQ(title, Q("대화 메뉴"));
  // IsOnLine fails for the selected row: the rule with flags 0 vanishes, while its twin with 0x2
  // stays greyed. The pop-ups without a usable child vanish too, so the sort pop-up is the last
  // entry.
  EXPECT_EQ(Describe(ItemsOf(menu)),
            std::string("대화하기 | --- | 쪽지 보내기(grey) | 늘 회색(grey) | 고정 체크(v) | 다른 체크(v) | "
              "온라인만 회색(grey) | 정렬(>)"));
  ASSERT_EQ(ItemsOf(menu).back().popup, true);
  // Of the six rules under parent 200 only 201 and 203 remain: the leading separator, the title
  // and the nested pop-up with its child slot are not carried over.
  EXPECT_EQ(Describe(ItemsOf(*menu.GetSubMenu(menu.GetMenuItemCount() - 1))), "가나다순 | 온라인 우선");
  EXPECT_EQ(ItemsOf(menu)[0].id, 101u);

  // With the online row selected the condition holds; with context 3 the note item is allowed.
  rules_.SelectSingleRow(1);
  // 3 contains the bit of mask 2, so the note rule is no longer greyed; 3 & 4 is still 0, so the
  // hidden rule stays out.
  rules_.context = 3;
  // A new menu and a new pop-up holder keep the entries of the first build out of the second
  // comparison.
  CMenu second;
  second.CreatePopupMenu();
  RClickSubMenus more;
  ASSERT_TRUE(rules_.BuildRClickMenu(&second, &more, &data, &title));
  EXPECT_EQ(Describe(ItemsOf(second)),
            std::string("대화하기 | --- | 쪽지 보내기 | 늘 회색(grey) | 고정 체크(v) | 다른 체크(v) | 온라인만 | "
              "온라인만 회색 | 정렬(>)"));
}

// FALSE together with an untouched menu tells the caller to use its built-in entries. An unknown
// name and an empty name must both end that way.
TEST_F(RClickMenuTest, AMenuNameWithoutRulesKeepsTheBuiltInMenu) {
  rules_.SetRClickMenuName("NoSuchMenu");
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  CString title;
  EXPECT_FALSE(rules_.BuildRClickMenu(&menu, &subMenus, nullptr, &title));
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
  rules_.SetRClickMenuName(CString());
  EXPECT_FALSE(rules_.BuildRClickMenu(&menu, &subMenus, nullptr, &title));
  // Without a module the lookup returns null, unlike a name without rules, which yields a list
  // that is empty.
  CResourceMgr::GetInstance().SetTextModule(nullptr);
  EXPECT_EQ(CResourceMgr::GetInstance().GetRClickMenu("TestMenu"), nullptr) << "no module, no rules";
}

TEST_F(RClickMenuTest, RuleListsAreKeptPerNameEmptyOnesToo) {
  CResourceMgr& texts = CResourceMgr::GetInstance();
  const RClickMenuList* first = texts.GetRClickMenu("TestMenu");
  ASSERT_NE(first, nullptr);
  // Refused rules and surplus separators are still in the list; they are filtered when a menu is
  // built, not when the file is read.
  EXPECT_EQ(first->size(), std::size(kRules));
  // Indexes count from the title line at 0, so 9 is the second check mark rule and 10 the first
  // one needing IsOnLine.
  EXPECT_EQ((*first)[9].action, QStringLiteral("NoSuchCheck"));
  EXPECT_EQ((*first)[10].conditions, QStringLiteral("IsOnLine"));
  EXPECT_EQ((*first)[10].targetMask, 0x200);
  const RClickMenuList* empty = texts.GetRClickMenu("Nothing");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->empty());
  // With the file gone, equal pointers can only come from the kept lists, for the empty one as
  // well.
  QFile::remove(folders_.ProgramDir() + "ResourceDll.ini");
  EXPECT_EQ(texts.GetRClickMenu("TestMenu"), first) << "read once for the run";
  EXPECT_EQ(texts.GetRClickMenu("Nothing"), empty);
}

TEST_F(RClickMenuTest, ARuleLineWithFewerFieldsReadsThemAsEmpty) {
  QFile file(folders_.ProgramDir() + "ResourceDll.ini");
  // The section is added after SetUp loaded the module and is still found, since the rules of a
  // name are read when it is first asked for.
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("[RClickMenu Short]\r\nrule=0|짧은 규칙\r\nrule=junk\r\n");
  file.close();
  const RClickMenuList* rules = CResourceMgr::GetInstance().GetRClickMenu("Short");
  ASSERT_NE(rules, nullptr);
  // A line that is no proper rule still takes a place in the list, with its first field read as
  // flags and the rest empty.
  ASSERT_EQ(rules->size(), 2u);
  EXPECT_EQ((*rules)[0].text, Q("짧은 규칙"));
  EXPECT_EQ((*rules)[0].commandId, 0);
  EXPECT_TRUE((*rules)[0].conditions.isEmpty());
  EXPECT_EQ((*rules)[1].flags, 0) << "a bad number reads as 0";
}

TEST_F(RClickMenuTest, TheViewBuildsWithoutSelectedRows) {
  RuleView view;
  view.SetRClickMenuName("TestMenu");
  ASSERT_TRUE(view.CreateView(CRect(0, 0, 200, 100), &parent_, RGB(255, 255, 255), 0, FALSE));
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  RClickCommandData data;
  CString title;
  // BuildRuleMenu is the view's way into the same building, so the outcome must match the list's
  // apart from what the selection decides.
  ASSERT_TRUE(view.BuildRuleMenu(&menu, &subMenus, &data, &title));
  EXPECT_EQ(title, Q("대화 메뉴"));
  // No rows: no row is offline, so the condition holds.
  EXPECT_EQ(Describe(ItemsOf(menu)),
            std::string("대화하기 | --- | 쪽지 보내기(grey) | 늘 회색(grey) | 고정 체크(v) | 다른 체크(v) | 온라인만 | "
              "온라인만 회색 | 정렬(>)"));
  // The view is a child of the fixture's parent window and is taken down before the local object
  // ends.
  view.DestroyWindow();
}

TEST_F(RClickMenuTest, TheBuiltMenuIsShownAndChosenFromThroughTheMenuHook) {
  // The test owns this menu and frees it only after tracking has returned the choice.
  CMenu* menu = new CMenu;
  menu->CreatePopupMenu();
  RClickSubMenus subMenus;
  CString title;
  ASSERT_TRUE(rules_.BuildRClickMenu(menu, &subMenus, nullptr, &title));
  std::vector<bool> enabled;
  // The hook plays the user: it gets the open Qt menu, notes which entries are enabled and
  // triggers one.
  qv::SetPopupMenuHook([&enabled](QMenu* open) {
    for (QAction* action : open->actions()) enabled.push_back(action->isEnabled());
    // Command 203 sits inside the sort pop-up, so finding it shows that the search goes below the
    // top level.
    QAction* chosen = qv::FindMenuAction(open, 203);
    // A failed ASSERT leaves only this lambda, not the test, but it does prevent trigger() on a
    // null action.
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
  });
  // The triggered entry must come back as its command id from the rules file.
  EXPECT_EQ(TrackSkinnedPopupMenu(menu, &parent_, 100, 100, -1, title, CString(), 15, 1), 203u);
  // Shows that the hook really ran and saw entries.
  EXPECT_FALSE(enabled.empty());
  delete menu;
}

}  // namespace
