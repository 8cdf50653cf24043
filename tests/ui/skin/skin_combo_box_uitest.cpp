// The skinned combo box over real windows: the arrow zone's drop menu (driven
// through the menu hook), stepping with Up and Down, and the account pick menu.
#include "ui/skin/skin_combo_box.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "platform/menu.h"
#include "platform/window/window_test_util.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "ui/skinned_test.h"

using wndtest::RecordingWnd;

namespace {

// What the hook copies out of a menu while it is open, since the menu itself cannot be looked at
// after it has closed. Items are appended and never emptied, so a second menu in the same test
// adds to the first.
struct SeenMenu {
  bool opened = false;
  QRect geometry;
  std::vector<std::pair<UINT, QString>> items;  // command id, text as the menu holds it
};

class SkinComboBoxTest : public qvtest::SkinnedUiTest {
 protected:
  // The control is 200 x 30, and the menu positions and widths below depend on it. The owner is
  // made active so that the inner edit can take the focus for the key tests.
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(owner.CreatePopup(QStringLiteral("QvComboOwner"), 320, 120));
    owner.ShowWindow(SW_SHOW);
    QApplication::setActiveWindow(owner.GetWidget());
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &owner, 78));
    combo.CreateCombo(CString(), CString(), CString(), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0,
                      QStringLiteral("hint"), RGB(128, 128, 128), 255, 1, RGB(255, 255, 255));
  }
  void TearDown() override {
    // The hook captures the fixture, so it is removed before anything it uses goes away; a later
    // menu would otherwise call into a dead test.
    qv::SetPopupMenuHook(nullptr);
    combo.DestroyWindow();
    owner.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // The next menu is looked at, then `choose` is chosen (0: dismissed).
  void OnMenu(UINT choose) {
    qv::SetPopupMenuHook([this, choose](QMenu* menu) {
      seen.opened = true;
      seen.geometry = menu->geometry();
      for (QAction* action : menu->actions()) seen.items.emplace_back(action->data().toUInt(), action->text());
      if (choose == 0) {
        menu->close();
        return;
      }
      QAction* action = qv::FindMenuAction(menu, choose);
      ASSERT_NE(action, nullptr) << choose;
      action->trigger();
    });
  }
  // Clicks the box itself rather than its inner edit, at a client position. The spin after the
  // release delivers what the click posted to the owner.
  void Click(CPoint at) {
    const QPoint p(at.x, at.y);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(combo.GetWidget()->mapToGlobal(p)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(combo.GetWidget(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(combo.GetWidget()->mapToGlobal(p)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(combo.GetWidget(), &release);
    wndtest::Spin(30);
  }
  // A press without a release is enough here: the edit already reports the click on the press.
  void ClickInnerEdit() {
    QWidget* inner = combo.InnerEdit().GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(inner->mapToGlobal(QPoint(5, 5))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    wndtest::Spin(30);
  }
  // Keys go to the inner edit, which passes the step on to the box.
  void Key(int key) {
    QWidget* inner = combo.InnerEdit().GetWidget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(inner, &release);
    wndtest::Spin(30);
  }
  std::vector<wndtest::Received> Selections() const { return owner.Of(UM_COMBO_SELECTED); }

  RecordingWnd owner;
  CUSkinComboBox combo;
  SeenMenu seen;
};

// Near the right end of the 200 pixel width and halfway down the 30 pixel height.
const CPoint kArrowZone(195, 15);

TEST_F(SkinComboBoxTest, ArrowZoneDropsTheItemsUnderTheControlAndPostsTheChoice) {
  combo.SetItems({QStringLiteral("하나"), QStringLiteral("둘"), QStringLiteral("셋")});
  combo.SetText(QStringLiteral("하나"));
  // Command ids count from 1000, so 1001 is the second item, and the owner receives index 1 rather
  // than the id.
  OnMenu(1001);
  Click(kArrowZone);
  ASSERT_TRUE(seen.opened);
  CRect area;
  combo.GetWindowRect(&area);
  // The menu opens in screen coordinates with its top left corner at the control's bottom left
  // one.
  EXPECT_EQ(seen.geometry.topLeft(), QPoint(area.left, area.bottom));
  ASSERT_EQ(seen.items.size(), 3u);
  EXPECT_EQ(seen.items[0].first, 1000u);
  EXPECT_EQ(seen.items[2].first, 1002u);
  const auto posted = Selections();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 1u);
  EXPECT_EQ(posted[0].lParam, static_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_EQ(combo.GetText(), QStringLiteral("하나")) << "a menu choice leaves the text to the parent";
}

TEST_F(SkinComboBoxTest, DropMenuIsAsWideAsTheControl) {
  combo.SetItems({QStringLiteral("하나")});
  // A hook of its own, because OnMenu records the menu's outer rectangle while here the width of
  // the item counts: 210 - 10 = 200.
  qv::SetPopupMenuHook([this](QMenu* menu) {
    seen.opened = true;
    seen.geometry = menu->actionGeometry(menu->actions().at(0));
    menu->close();
  });
  Click(kArrowZone);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.geometry.width(), 200);
}

TEST_F(SkinComboBoxTest, EmptyListOffersThreeSpacesThatPostNothing) {
  // The filler entry has id 999, just below the first item's 1000. It is really chosen here, not
  // dismissed, and must still be ignored.
  OnMenu(999);
  Click(kArrowZone);
  ASSERT_EQ(seen.items.size(), 1u);
  EXPECT_EQ(seen.items[0].first, 999u);
  EXPECT_TRUE(Selections().empty());
}

TEST_F(SkinComboBoxTest, TextAreaClicksNeverOpenTheMenu) {
  combo.SetItems({QStringLiteral("하나")});
  // Dismisses a menu should one open after all, so a failure shows in seen.opened instead of
  // leaving the test stuck in the menu.
  OnMenu(0);
  combo.SetDropOnClick(TRUE);
  ClickInnerEdit();
  EXPECT_FALSE(seen.opened);
  // The edit still tells the owner about the click; with drop on click off, that report stops as
  // well.
  EXPECT_EQ(owner.Of(UM_EDIT_CLICKED).size(), 1u);
  owner.Clear();
  combo.SetDropOnClick(FALSE);
  ClickInnerEdit();
  Click(kArrowZone);
  EXPECT_FALSE(seen.opened) << "drop on click off: the arrow does nothing either";
  EXPECT_TRUE(owner.Of(UM_EDIT_CLICKED).empty());
}

// Each step starts from the item whose text equals the box's text; a text that is in no item leads
// to the first one for either key. The ends differ: Up on the first item posts index 0 again,
// while Down on the last posts nothing. Unlike a menu choice, a step also writes the new text into
// the box.
TEST_F(SkinComboBoxTest, UpAndDownStepWithoutWrapping) {
  struct Case {
    const char* start;
    int key;
    const char* text;  // afterwards
    int posted;        // -1: nothing
  } cases[] = {
      {"", Qt::Key_Down, "하나", 0},        {"하나", Qt::Key_Down, "둘", 1}, {"셋", Qt::Key_Down, "셋", -1},
      {"둘", Qt::Key_Up, "하나", 0},        {"하나", Qt::Key_Up, "하나", 0}, {"없음", Qt::Key_Up, "하나", 0},
      {"없음", Qt::Key_Down, "하나", 0},
  };
  combo.SetItems({QStringLiteral("하나"), QStringLiteral("둘"), QStringLiteral("셋")});
  combo.InnerEdit().SetFocus();
  for (const Case& c : cases) {
    owner.Clear();
    // The start is set as text, with no index given, so the box has to look up its place for every
    // step.
    combo.SetText(QString::fromUtf8(c.start));
    Key(c.key);
    // The choice travels two posts (edit to box, box to owner): wait for it.
    if (c.posted >= 0) qvtest::PumpUntil([&] { return !Selections().empty(); }, 5000);
    EXPECT_EQ(combo.GetText(), QString::fromUtf8(c.text)) << c.start << " " << c.key;
    const auto posted = Selections();
    // With nothing to wait for, the pause in Key is the time in which a wrong post would show up.
    if (c.posted < 0) {
      EXPECT_TRUE(posted.empty()) << c.start;
    } else {
      ASSERT_EQ(posted.size(), 1u) << c.start;
      EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(c.posted)) << c.start;
    }
  }
  combo.SetItems({});
  owner.Clear();
  combo.SetText(QString());
  Key(Qt::Key_Down);
  Key(Qt::Key_Up);
  EXPECT_TRUE(Selections().empty()) << "no items";
}

TEST_F(SkinComboBoxTest, ItemsTakeTheSiteWording) {
  // A rule is the old and the new wording with a tab between them, and it applies inside a longer
  // text too. The rule without a tab changes nothing, not even the item with that same text.
  qv::SiteValues().Set(&SiteEditionValues::displayTextReplacements,
                       CStringArray{QStringLiteral("직책\t직위"), QStringLiteral("no tab")});
  combo.SetItems({QStringLiteral("직책순"), QStringLiteral("no tab")});
  EXPECT_EQ(combo.GetItemText(0), QStringLiteral("직위순"));
  EXPECT_EQ(combo.GetItemText(1), QStringLiteral("no tab"));
  combo.SetText(QStringLiteral("직위순"));
  // The lookup works on the replaced wording, so text taken from the shown item is found again.
  EXPECT_EQ(combo.FindTextIndex(), 0);
}

// The account menu posts a string that the receiver owns: wParam is the address of a CString from
// the heap. Choosing gives the whole entry with a message of its own, and dismissing gives the
// prompt text with another.
TEST_F(SkinComboBoxTest, UserPickMenuPostsTheWholeEntryOrThePrompt) {
  const CStringArray entries{QStringLiteral("kim/김철수"),
                             QStringLiteral("lee/이영희 개발본부 플랫폼개발실 클라이언트팀 선임연구원")};
  qv::SetPopupMenuHook([this](QMenu* menu) {
    // The item's width is recorded to show that this menu grows with its longest label, whereas
    // the drop menu was as wide as the control.
    seen.geometry = menu->actionGeometry(menu->actions().at(0));
    for (QAction* action : menu->actions()) seen.items.emplace_back(action->data().toUInt(), action->text());
    // Ids count from 1000 here as well, so this picks the second entry.
    qv::FindMenuAction(menu, 1001)->trigger();
  });
  combo.ShowUserPickMenu(entries);
  wndtest::Spin(30);
  EXPECT_GT(seen.geometry.width(), 200) << "wider than the control for a long label";
  auto picked = owner.Of(UM_COMBO_PICKED);
  ASSERT_EQ(picked.size(), 1u);
  // Taking the pointer into a unique_ptr frees the string at the end of the test, which the
  // owner's window does not do for a recorded message.
  std::unique_ptr<CString> entry(reinterpret_cast<CString*>(picked[0].wParam));
  EXPECT_EQ(*entry, entries[1]);
  EXPECT_EQ(picked[0].lParam, static_cast<LPARAM>(combo.GetSafeHwnd()));

  OnMenu(0);
  combo.ShowUserPickMenu(entries);
  wndtest::Spin(30);
  auto none = owner.Of(UM_COMBO_PICK_NONE);
  ASSERT_EQ(none.size(), 1u);
  // The prompt is handed over in the same way and must be freed too; lParam is 0 here, so the
  // receiver cannot tell from it which control asked.
  std::unique_ptr<CString> prompt(reinterpret_cast<CString*>(none[0].wParam));
  EXPECT_EQ(*prompt, QStringLiteral("사용자를 선택해주세요."));
  EXPECT_EQ(none[0].lParam, 0);
}

}  // namespace
