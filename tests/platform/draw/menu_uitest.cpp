/*
 * Checks popup menus by really opening them. Tracking a menu does not return until it closes, so
 * the tests install a hook beforehand that receives the open Qt menu and picks an item, closes it,
 * photographs it or destroys its owner. The result is then judged by the returned id, by what the
 * menu object recorded or by the messages its owner received. The hook is shared by the whole
 * program and therefore has to be cleared between tests.
 */
#include <gtest/gtest.h>

#include "support/geometry_printers.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <algorithm>
#include <memory>

#include "platform/draw/dc.h"
#include "platform/menu.h"
#include "platform/window/wnd.h"

namespace {

// Runs a menu with a hook that acts on the open Qt menu.
class MenuTest : public ::testing::Test {
 protected:
  // Some hooks capture locals of their test by reference, so a hook left in place would refer to
  // dead objects when the next menu opens.
  void TearDown() override { qv::SetPopupMenuHook(nullptr); }
  static void ChooseWhenOpen(UINT id) {
    // The id is captured by value because the hook runs after this function has returned.
    qv::SetPopupMenuHook([id](QMenu* menu) {
      QAction* action = qv::FindMenuAction(menu, id);
      ASSERT_NE(action, nullptr) << id;
      action->trigger();
    });
  }
  static void DismissWhenOpen() {
    qv::SetPopupMenuHook([](QMenu* menu) { menu->close(); });
  }
  // Gives five positions: 0 is 101, 1 the separator, 2 the checked 102, 3 the greyed 103 and 4 the
  // sub-menu holding 201. The tests count on this order.
  static void BuildSample(CMenu& menu, CMenu& sub) {
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 101, "열기");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_CHECKED, 102, "Checked");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 103, "Greyed");
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 201, "Inner");
    // With MF_POPUP the id argument carries the sub-menu's handle. Detach lets go of it, so the
    // local wrapper does not destroy a menu that now belongs to its parent.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "More");
  }
};

TEST_F(MenuTest, ChosenItemGivesItsIdAndDismissGivesZero) {
  CMenu menu, sub;
  BuildSample(menu, sub);
  ChooseWhenOpen(102);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 102);
  ChooseWhenOpen(201);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTALIGN, 300, 10, nullptr), 201) << "from the sub-menu";
  DismissWhenOpen();
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0);
}

TEST_F(MenuTest, GreyedItemsCannotBeChosen) {
  CMenu menu, sub;
  BuildSample(menu, sub);
  qv::SetPopupMenuHook([](QMenu* menu) {
    QAction* greyed = qv::FindMenuAction(menu, 103);
    ASSERT_NE(greyed, nullptr);
    EXPECT_FALSE(greyed->isEnabled());
    EXPECT_TRUE(qv::FindMenuAction(menu, 102)->isChecked());
    menu->close();
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0);
}

TEST_F(MenuTest, RecordsItemsStatesAndSubMenus) {
  CMenu menu, sub;
  BuildSample(menu, sub);
  EXPECT_EQ(menu.GetMenuItemCount(), 5);
  EXPECT_EQ(menu.GetMenuItemID(0), 101u);
  EXPECT_EQ(menu.GetMenuItemID(1), 0u) << "separator";
  EXPECT_EQ(menu.GetMenuItemID(4), 0xFFFFFFFFu) << "sub-menu";
  EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), QString::fromUtf8("열기"));
  EXPECT_EQ(menu.GetMenuState(102, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(menu.GetMenuState(103, MF_BYCOMMAND), MF_GRAYED);
  // Item 201 exists only in the sub-menu and has no flags set, so 0 means found and plain; a
  // missing item would give 0xFFFFFFFF.
  EXPECT_EQ(menu.GetMenuState(201, MF_BYCOMMAND), 0u) << "by command looks into sub-menus";
  EXPECT_EQ(menu.GetMenuState(4, MF_BYPOSITION) >> 8, 1u) << "item count of a sub-menu";
  // CheckMenuItem and EnableMenuItem return the state from before the change, which is why the
  // flag just removed is expected.
  EXPECT_EQ(menu.CheckMenuItem(102, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(menu.GetMenuState(102, MF_BYCOMMAND), 0u);
  EXPECT_EQ(menu.EnableMenuItem(103, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(menu.EnableMenuItem(999, MF_ENABLED), 0xFFFFFFFFu);
  ASSERT_NE(menu.GetSubMenu(4), nullptr);
  EXPECT_EQ(menu.GetSubMenu(4)->GetMenuItemID(0), 201u);
  // Inserting at 0 moves the others down by one, so 101 is found at position 1 afterwards.
  EXPECT_TRUE(menu.InsertMenu(0, MF_BYPOSITION, 100, "Title"));
  EXPECT_TRUE(menu.SetDefaultItem(0, TRUE));
  EXPECT_EQ(menu.GetDefaultItem(0, FALSE), 100u);
  EXPECT_EQ(menu.GetMenuItemID(1), 101u);
  // The position -1 (0xFFFFFFFF) is past every end: it appends.
  EXPECT_TRUE(menu.InsertMenu(static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 300, "Last"));
  EXPECT_EQ(menu.GetMenuItemID(menu.GetMenuItemCount() - 1), 300u);

  // Destroying twice, or a handle after destruction, is harmless.
  HMENU h = menu.m_hMenu;
  EXPECT_TRUE(menu.DestroyMenu());
  EXPECT_FALSE(CMenu::IsMenu(h));
  CMenu again;
  EXPECT_FALSE(again.Attach(h));
  EXPECT_FALSE(menu.AppendMenu(MF_STRING, 1, "x"));
}

// Paints each item itself: blue when hovered, grey otherwise, 120 x 25.
class SwatchMenu : public CMenu {
 public:
  void MeasureItem(LPMEASUREITEMSTRUCT m) override {
    m->itemWidth = 120;
    // The data value 7 marks the separator: the test below numbers its three items 5, 6 and 7.
    m->itemHeight = m->itemData == 7 ? 1 : 25;
    measured.push_back(m->itemID);
  }
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    ASSERT_NE(d->hDC, nullptr);
    const bool selected = d->itemState & ODS_SELECTED;
    d->hDC->FillSolidRect(&d->rcItem, selected ? RGB(0, 0, 255) : RGB(200, 200, 200));
    drawn.push_back(d->itemID);
    data.push_back(d->itemData);
    rects.push_back(d->rcItem);
  }
  std::vector<UINT> measured, drawn;
  std::vector<ULONG_PTR> data;
  std::vector<CRect> rects;
};

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndPaintedByTheAttachedMenu) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 301, "one");
  menu.AppendMenu(MF_STRING, 302, "two");
  menu.AppendMenu(MF_SEPARATOR);
  for (UINT i = 0; i < 3; ++i) {
    // Turns the items into owner-drawn ones in place, keeping their ids; the separator's id is 0.
    menu.ModifyMenu(i, MF_BYPOSITION | MF_OWNERDRAW, menu.GetMenuItemID(static_cast<int>(i)), ULONG_PTR(5 + i));
  }
  SwatchMenu skin;
  // Two wrappers now share one handle. The menu is tracked through the plain one, yet the
  // overrides of the attached one must be called.
  ASSERT_TRUE(skin.Attach(menu.m_hMenu));
  QImage shot;
  qv::SetPopupMenuHook([&shot](QMenu* open) {
    // Grabbing makes the menu paint itself, and the picture has to be taken before the trigger
    // closes it.
    shot = open->grab().toImage();
    qv::FindMenuAction(open, 302)->trigger();
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 302);
  // Detached before either wrapper goes out of scope, so the shared handle is not destroyed twice.
  skin.Detach();
  for (UINT id : {301u, 302u, 0u}) {
    EXPECT_NE(std::find(skin.measured.begin(), skin.measured.end(), id), skin.measured.end()) << id;
  }
  // At least three, since an item may be painted more than once.
  ASSERT_GE(skin.drawn.size(), 3u);
  EXPECT_EQ(skin.data[0], 5u);
  EXPECT_EQ(skin.rects[0].Width(), 120);
  EXPECT_EQ(skin.rects[0].Height(), 25);
  EXPECT_EQ(skin.rects[2].Height(), 1) << "the separator measured itself 1 pixel high";
  ASSERT_FALSE(shot.isNull());
  // The item rectangles are in logical pixels, while the grabbed image is larger by the screen's
  // scale factor.
  const QPoint inside = QPoint(skin.rects[0].left + 10, skin.rects[0].top + 10) * shot.devicePixelRatio();
  EXPECT_EQ(shot.pixel(inside), qRgb(200, 200, 200));
}

class CommandSink : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The low word of wParam holds the chosen id. The message is noted and still handed on to the
    // base class.
    if (message == WM_COMMAND) commands.push_back(static_cast<UINT>(LOWORD(wParam)));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
};

TEST_F(MenuTest, WithoutReturnCmdTheChoiceIsPostedToTheOwner) {
  CommandSink owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvMenuOwner", "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  CMenu menu, sub;
  BuildSample(menu, sub);
  ChooseWhenOpen(101);
  // Without TPM_RETURNCMD the result says only that the call succeeded; the id travels in a posted
  // WM_COMMAND, so events must be processed until it arrives, for 2 seconds at most.
  EXPECT_EQ(menu.TrackPopupMenu(0, 10, 10, &owner), TRUE);
  QElapsedTimer t;
  t.start();
  while (owner.commands.empty() && t.elapsed() < 2000) QApplication::processEvents();
  EXPECT_EQ(owner.commands, std::vector<UINT>{101});
  owner.DestroyWindow();
}

}  // namespace

// An owner destroyed while its menu is open (a timer, a posted message, the session's
// end) takes the menu, its child, with it; the call returns nothing chosen.
TEST_F(MenuTest, AnOwnerDestroyedWhileItsMenuIsOpenEndsTheMenuWithNothingChosen) {
  auto owner = std::make_unique<CWnd>();
  ASSERT_TRUE(owner->CreateEx(0, "QvMenuOwner", "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  owner->ShowWindow(SW_SHOW);
  CMenu menu, sub;
  BuildSample(menu, sub);
  // Only the window is destroyed here. The C++ object lives on in the unique_ptr, so its handle
  // can still be checked afterwards.
  qv::SetPopupMenuHook([&owner](QMenu*) { owner->DestroyWindow(); });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, owner.get()), 0);
  EXPECT_EQ(owner->GetSafeHwnd(), HWND(0));
}
