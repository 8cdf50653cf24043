/*
 * Checks the skinned popup menu by opening it for real and looking at its pixels, row geometry and
 * returned command id. TrackSkinnedPopupMenu does not return until the menu is gone, so a test
 * first installs a popup hook; the hook gets the open QMenu, records what it shows, and picks a
 * row or closes it. That picture and the row rectangles land in an OpenMenu, which the tests read
 * afterwards. Two tests skip the screen and call CUSkinMenu directly for its records and measured
 * widths. The hook and the no-effect flag outlive a single call, so the fixture resets both after
 * each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <map>

#include "platform/menu.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"
#include "common/ufont.h"
#include "ui/skin/skin_menu.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/skin_image.h"

namespace {

using skintest::FarthestFrom;

// What the open menu showed: its picture and each command's row in it.
struct OpenMenu {
  // Grabbed from the menu widget, so the row rectangles, which are in menu coordinates, index
  // straight into it.
  QImage picture;
  std::map<UINT, QRect> rows;  // by command id (the first with id 0: the title)
  // Every row in menu order, separators and repeated ids included, which `rows` cannot hold.
  std::vector<QRect> byPosition;
  std::vector<QString> texts;
  std::vector<bool> enabled;
  // In screen coordinates, for comparison with the point the menu was asked to open at.
  QPoint topLeft;
};

// Fixture that drives one popup menu per Track call and offers pixel helpers for the recorded
// picture.
class SkinMenuTest : public qvtest::SkinnedUiTest {
 protected:
  void TearDown() override {
    // The hook may hold references to locals of the test that just ended, and the flag would
    // change how the next test's menus are drawn, so both go before the base class cleans up.
    qv::SetPopupMenuHook(nullptr);
    qv::SetNoMenuEffect(false);
    qvtest::SkinnedUiTest::TearDown();
  }

  // Opens the menu, looks at it (with the item of `hover` under the mouse, when
  // given), then chooses `choose` or dismisses it (choose < 0).
  UINT Track(CMenu& menu, int choose, OpenMenu* seen = nullptr, int hover = -1, int x = 100, int y = 100,
             int itemWidth = -1, const CString& title = CString()) {
    // The lambda runs while the call below is still waiting on the menu. It copies the `seen`
    // pointer, so the results go into the caller's struct.
    qv::SetPopupMenuHook([=](QMenu* open) {
      if (seen) {
        // Must come before the grab, or the picture would lack the hover band.
        if (hover >= 0) open->setActiveAction(qv::FindMenuAction(open, static_cast<UINT>(hover)));
        seen->picture = open->grab().toImage();
        seen->topLeft = open->geometry().topLeft();
        for (QAction* action : open->actions()) {
          // A sub-menu's row has no command of its own and is filed under 0xFFFFFFFF, the same id
          // its SkinMenuItem record carries.
          const UINT id = action->menu() ? 0xFFFFFFFFu : action->data().toUInt();
          // emplace keeps the first entry for an id, so with a title row on top id 0 stays the
          // title even if a later row also yields 0.
          seen->rows.emplace(id, open->actionGeometry(action));
          seen->byPosition.push_back(open->actionGeometry(action));
          seen->texts.push_back(action->text());
          seen->enabled.push_back(action->isEnabled());
        }
      }
      if (choose < 0) {
        open->close();
        return;
      }
      // The lookup also reaches items inside sub-menus, which the test choosing id 21 depends on.
      QAction* action = qv::FindMenuAction(open, static_cast<UINT>(choose));
      ASSERT_NE(action, nullptr) << choose;
      action->trigger();
      // QAction::trigger does nothing on a disabled action, so the menu would stay open and the
      // call would keep waiting.
      if (open->isVisible()) open->close();  // a row that cannot be chosen
    });
    // The result is the chosen command id, or 0 when nothing was chosen. The closing 15 and 1
    // match the m_iconOffset and m_checkMargin that a sub-menu gets by default.
    return TrackSkinnedPopupMenu(&menu, nullptr, x, y, itemWidth, title, CString(), 15, 1);
  }

  // Colour of the row's pixel at x from its left, in the middle of its height.
  static QColor RowPixel(const OpenMenu& seen, UINT id, int x) {
    // `at` throws for an id that was not recorded, so a missing row fails the test instead of
    // reading a made-up rectangle.
    const QRect row = seen.rows.at(id);
    return seen.picture.pixelColor(row.left() + x, row.center().y());
  }
  static QImage Row(const OpenMenu& seen, UINT id) { return seen.picture.copy(seen.rows.at(id)); }
  // Leftmost column of the row holding a pixel unlike the row's background.
  static int FirstInk(const QImage& row, QColor background) {
    // Columns form the outer loop, so the first hit is the leftmost one. The limit of 60 ignores
    // faint smoothing and the hover band (238 against 255 is 17) but catches normal text (51
    // against 255 is 204).
    for (int x = 0; x < row.width(); ++x)
      for (int y = 0; y < row.height(); ++y)
        if (std::abs(row.pixelColor(x, y).lightness() - background.lightness()) > 60) return x;
    // No ink gives -1, which makes the lower-bound checks on the text's start fail rather than
    // pass by accident.
    return -1;
  }
};

const QColor kWhite(255, 255, 255);

// Text is smoothed, so its strongest pixel comes near its colour, not onto it.
::testing::AssertionResult Near(QColor actual, QColor expected) {
  // The largest difference in a single channel decides. For expected (51, 51, 51), a pixel of (62,
  // 55, 51) gives 11 and passes; (198, 198, 198) gives 147 and fails.
  const int d = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                          std::abs(actual.blue() - expected.blue())});
  if (d <= 14) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.name().toStdString() << " is not near " << expected.name().toStdString();
}

// Fills a menu with one row per state or markup form. Tests rely on the order: with a title in
// front, ids 11 to 14 are at positions 1 to 4, the separator at 5 and id 15 at 6.
void BuildStates(CMenu& menu) {
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | MF_DISABLED, 11, QString::fromUtf8("잠김"));
  menu.AppendMenu(MF_STRING | MF_GRAYED, 12, QString::fromUtf8("회색"));
  menu.AppendMenu(MF_STRING | MF_CHECKED, 13, QString::fromUtf8("선택"));
  menu.AppendMenu(MF_STRING | MF_CHECKED | MF_GRAYED, 14, QString::fromUtf8("회색 선택"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 15, QString::fromUtf8("!COLOR:0,117,203!!B!!$!날짜순"));
  menu.AppendMenu(MF_STRING, 16, QString::fromUtf8("!$!이름순"));
  // Without the exclamation marks this is no colour tag on a text: the whole row is painted as a
  // swatch.
  menu.AppendMenu(MF_STRING, 17, QString::fromUtf8("COLOR:255,0,0"));
  menu.AppendMenu(MF_STRING, 18, QString::fromUtf8("보통"));
}

// Zero stands for the title, a disabled row and a dismissed menu alike, so a caller cannot tell
// these apart from the result.
TEST_F(SkinMenuTest, TitleAndDisabledItemsReturnZeroOthersTheirId) {
  struct Case {
    int choose;
    UINT expected;
    const char* what;
  } cases[] = {
      {0, 0, "the title row"},        {11, 0, "disabled alone"}, {13, 13, "checked"},
      {15, 15, "marked-up text"},     {17, 17, "swatch"},        {-1, 0, "dismissed"},
  };
  for (const Case& c : cases) {
    // Each case builds its own menu, because tracking destroys the one it is given.
    CMenu menu;
    BuildStates(menu);
    EXPECT_EQ(Track(menu, c.choose, nullptr, -1, 100, 100, -1, QString::fromUtf8("정렬")), c.expected) << c.what;
  }
}

TEST_F(SkinMenuTest, RowsAreDrawnByStateAndMarkup) {
  CMenu menu;
  BuildStates(menu);
  OpenMenu hoverSort, hoverName;
  Track(menu, -1, &hoverSort, 15, 100, 100, -1, QString::fromUtf8("정렬"));
  // A second menu is needed: the first is gone after tracking, and only one row at a time can be
  // under the mouse.
  CMenu again;
  BuildStates(again);
  Track(again, -1, &hoverName, 16);

  // Title: dark band, white text.
  EXPECT_EQ(RowPixel(hoverSort, 0, 2), QColor(51, 51, 51));
  EXPECT_TRUE(Near(FarthestFrom(Row(hoverSort, 0), QColor(51, 51, 51)), kWhite));
  EXPECT_EQ(hoverSort.rows.at(0).height(), 25);
  EXPECT_EQ(hoverSort.rows.at(18).height(), 25);

  // Disabled alone is grey; grayed keeps the normal text colour.
  EXPECT_TRUE(Near(FarthestFrom(Row(hoverSort, 11), kWhite), QColor(198, 198, 198)));
  EXPECT_TRUE(Near(FarthestFrom(Row(hoverSort, 12), kWhite), QColor(51, 51, 51)));

  // The check picture only for exactly MF_CHECKED, in the 18-pixel margin.
  const QImage checked = Row(hoverSort, 13).copy(0, 0, 16, 25);
  // Sixteen columns stay inside the 18-pixel margin, so the row's text cannot be mistaken for a
  // check picture.
  const QImage greyChecked = Row(hoverSort, 14).copy(0, 0, 16, 25);
  // FarthestFrom returns the reference colour itself only when every pixel has it, so "not white"
  // means something was drawn and "white" in the next check means the margin is blank.
  EXPECT_NE(FarthestFrom(checked, kWhite), kWhite);
  EXPECT_EQ(FarthestFrom(greyChecked, kWhite), kWhite);

  // "!COLOR:0,117,203!!B!!$!날짜순": blue, no hover band although under the mouse,
  // indented past the plain rows' text.
  const QImage sort = Row(hoverSort, 15);
  // Three pixels from the right end lies in the 7-pixel margin after the text, so this reads the
  // row's background.
  EXPECT_EQ(RowPixel(hoverSort, 15, sort.width() - 3), kWhite);
  EXPECT_TRUE(Near(FarthestFrom(sort, kWhite), QColor(0, 117, 203)));
  const int plainStart = FirstInk(Row(hoverSort, 18), kWhite);
  // Asks for at least four pixels per space, 12 in all, beyond where the plain row's text begins.
  EXPECT_GE(FirstInk(sort, kWhite), plainStart + 3 * 4) << "three spaces of indent";
  EXPECT_GE(plainStart, 18) << "the check margin";

  // "!$!이름순" under the mouse has the band and the normal text colour.
  EXPECT_EQ(RowPixel(hoverName, 16, Row(hoverName, 16).width() - 3), QColor(238, 238, 238));
  EXPECT_TRUE(Near(FarthestFrom(Row(hoverName, 16), QColor(238, 238, 238)), QColor(51, 51, 51)));

  // A separator (after the title and four items) is one pixel of grey; a swatch fills its row.
  const QRect separator = hoverSort.byPosition.at(5);
  EXPECT_EQ(separator.height(), 1);
  EXPECT_EQ(hoverSort.picture.pixelColor(separator.center()), QColor(207, 207, 207));
  EXPECT_EQ(RowPixel(hoverSort, 17, 30), QColor(255, 0, 0));
}

}  // namespace

namespace {

TEST_F(SkinMenuTest, SubMenusTakeTheDefaultsAndOnlyTheItemWidth) {
  CMenu menu, sub;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, QStringLiteral("one"));
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING | MF_CHECKED, 21, QStringLiteral("inner"));
  // Detach gives up the handle, so `sub` does not destroy the menu at the end of its scope; it now
  // belongs to the parent menu it is appended to.
  const HMENU subHandle = sub.Detach();
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(subHandle), QStringLiteral("more"));

  CUSkinMenu skin;
  // All three settings differ from the defaults, so the checks on `inner` show which were handed
  // down (127) and which were not (15 and 1 instead of 40 and 0).
  skin.m_itemWidth = 127;
  skin.m_iconOffset = 40;
  skin.m_checkMargin = 0;
  skin.LoadCheckImage(CUSkinMenu::GetSkinsFilePath(QStringLiteral("msg_list_icon_pop_check.png")));
  skin.Attach(menu.GetSafeHmenu());
  skin.ConvertToOwnerDraw(&menu);
  // Stops here on a wrong count, since the next line indexes the first sub-menu.
  ASSERT_EQ(skin.m_subMenus.size(), 1u);
  const CUSkinMenu& inner = *skin.m_subMenus[0];
  EXPECT_EQ(inner.m_itemWidth, 127);
  EXPECT_EQ(inner.m_iconOffset, 15);
  EXPECT_EQ(inner.m_checkMargin, 1);
  EXPECT_EQ(inner.GetSafeHmenu(), subHandle);
  EXPECT_TRUE(inner.m_items.empty()) << "records are collected on the root";
  // The records follow the walk through the menus: "one", then "more" with the sub-menu id, then
  // "inner" from inside it.
  ASSERT_EQ(skin.m_items.size(), 3u);
  EXPECT_EQ(skin.m_items[1]->id, 0xFFFFFFFFu);
  EXPECT_EQ(skin.m_items[2]->checkMark, 1);
}

// A row is as wide as what it draws: its margin, its leading icon, its text in the font
// it is drawn in without the tags, a plain margin after it, and a sub-menu's arrow.
TEST_F(SkinMenuTest, MeasuresEachRowAsItIsDrawn) {
  CUSkinMenu skin;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // Measures one row without opening a menu. The record is a local passed by address in itemData,
  // which works because MeasureItem is called before the lambda returns. An itemWidth of -1 asks
  // for the natural width.
  auto measured = [&](const CString& text, UINT id = 1, int itemWidth = -1) {
    SkinMenuItem record;
    record.id = id;
    record.text = text;
    skin.m_itemWidth = itemWidth;
    MEASUREITEMSTRUCT m;
    m.itemData = reinterpret_cast<ULONG_PTR>(&record);
    skin.MeasureItem(&m);
    return std::pair<int, int>(static_cast<int>(m.itemWidth), static_cast<int>(m.itemHeight));
  };
  auto extent = [&](CUFont* font, const char* text) { return font->GetTextExtent(&dc, QString::fromUtf8(text)).cx; };
  auto widthOf = [](const CString& path) { return static_cast<int>(qv::LoadSkinImageFile(path)->GetWidth()); };
  const CString icon = CUSkinMenu::GetSkinsFilePath(QStringLiteral("icon_check.png"));
  const int online = widthOf(ResolveSkinImagePath(QStringLiteral("icon_status_online.png")));
  ASSERT_GT(widthOf(icon), 0);
  ASSERT_GT(online, 0);
  CUFont* normal = skin.m_font;
  CUFont* bold = skin.m_boldFont;
  // A plain row whose text is 48 pixels wide should measure 18 + 48 + 7 = 73.
  const int checked = 18, plain = 7;  // the text's margin with and without the check margin
  struct Case {
    const char* what;
    CString text;
    int width;
  } cases[] = {
      {"plain", QString::fromUtf8("복사하기"), checked + extent(normal, "복사하기") + plain},
      {"mnemonic", QString::fromUtf8("닫기(&X)"), checked + extent(normal, "닫기(X)") + plain},
      {"indent drawn as three spaces", QString::fromUtf8("!$!날짜순"), checked + extent(normal, "   날짜순") + plain},
      {"bold, in the bold font", QString::fromUtf8("!B!굵게"), checked + extent(bold, "굵게") + plain},
      {"colour tag", QString::fromUtf8("!COLOR:0,117,203!파랑"), checked + extent(normal, "파랑") + plain},
      {"inline picture", QString::fromUtf8("!IMG:icon_status_online.png! 온라인"),
       checked + online + extent(normal, " 온라인") + plain},
      {"leading icon", icon + QString::fromUtf8("\t라벨"), checked + widthOf(icon) + 5 + extent(normal, "라벨") + plain},
  };
  // All these rows use id 1 and the default check margin, so they must be measured before
  // m_checkMargin is changed further down.
  for (const Case& c : cases) EXPECT_EQ(measured(c.text).first, c.width) << c.what;
  EXPECT_EQ(measured(QString::fromUtf8("더보기"), 0xFFFFFFFFu).first, checked + extent(normal, "더보기") + plain + 16)
      << "room for the sub-menu's arrow";
  // Id 0 marks the title, which uses the small margin on both sides although the check margin is
  // still on.
  EXPECT_EQ(measured(QString::fromUtf8("정렬"), 0).first, plain + extent(normal, "정렬") + plain) << "the title";
  // Stays in force for the remaining checks, as they share this `skin`.
  skin.m_checkMargin = 0;
  EXPECT_EQ(measured(QString::fromUtf8("열기")).first, plain + extent(normal, "열기") + plain) << "no check margin";
  EXPECT_EQ(measured(QString::fromUtf8("열기")).second, 25);
  // An empty text is what makes a record a separator.
  EXPECT_EQ(measured(CString()).second, 1) << "separator";
  EXPECT_EQ(measured(QString::fromUtf8("열기"), 1, 70).first, 70) << "the caller's width";
}

TEST_F(SkinMenuTest, PlainMenuUnderNoMenuEffectStillReturnsTheId) {
  qv::SetNoMenuEffect(true);
  CMenu menu;
  BuildStates(menu);
  OpenMenu seen;
  // With the effect off the rows come from the standard menu, yet the command id must come back
  // just the same.
  EXPECT_EQ(Track(menu, 15, &seen, -1, 100, 100, -1, QString::fromUtf8("정렬")), 15u);
  // Guards the indexing below: title, four items, separator and id 15 make seven rows.
  ASSERT_GE(seen.texts.size(), 7u);
  EXPECT_EQ(seen.texts[0], QString::fromUtf8("정렬")) << "the title row";
  EXPECT_EQ(seen.texts[6], QString::fromUtf8("!COLOR:0,117,203!!B!!$!날짜순")) << "markup as literal text";
  EXPECT_NE(seen.byPosition[1].height(), 25) << "standard rows, not the skinned ones";
  EXPECT_FALSE(seen.enabled[1]) << "the disabled item cannot be chosen";
}

TEST_F(SkinMenuTest, CallersMenuIsDestroyedAndThePointFallsBackToTheCursor) {
  CMenu menu, sub;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, QStringLiteral("one"));
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 21, QStringLiteral("inner"));
  const HMENU subHandle = sub.Detach();
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(subHandle), QStringLiteral("more"));
  // Kept before tracking, because afterwards the CMenu no longer has a handle to ask for.
  const HMENU rootHandle = menu.GetSafeHmenu();
  OpenMenu seen;
  EXPECT_EQ(Track(menu, 21, &seen, -1, 150, 160), 21u) << "an item of the sub-menu";
  EXPECT_EQ(seen.topLeft, QPoint(150, 160));
  EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
  // Destroying the root takes the attached sub-menu with it, so a caller must not use either
  // handle after the call.
  EXPECT_FALSE(CMenu::IsMenu(rootHandle));
  EXPECT_FALSE(CMenu::IsMenu(subHandle));

  QCursor::setPos(220, 230);
  // Read back rather than assumed, so the comparison uses the position the platform really
  // reports.
  const QPoint cursor = QCursor::pos();
  // A zero in just one coordinate is enough to fall back, so (0, 50) opens at the cursor and not
  // at the screen's left edge.
  for (QPoint given : {QPoint(-1, -1), QPoint(0, 50), QPoint(50, 0)}) {
    CMenu again;
    again.CreatePopupMenu();
    again.AppendMenu(MF_STRING, 1, QStringLiteral("one"));
    OpenMenu at;
    Track(again, -1, &at, -1, given.x(), given.y());
    EXPECT_EQ(at.topLeft, cursor) << given.x() << "," << given.y();
  }
}

}  // namespace


namespace {

// Sends a full click to the middle of the row. QMenu picks an item on release, so a press alone
// would choose nothing; sendEvent is synchronous, so the caller can check the menu right after.
void SendClick(QMenu* menu, QAction* action) {
  const QPoint at = menu->actionGeometry(action).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &press);
  // The button is already up at release, hence NoButton as the set of buttons still held.
  QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(menu, &release);
}

// A press is enough, as QMenu handles its keys on key press.
void SendKey(QMenu* menu, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(menu, &press);
}

// A row a site's rules greyed must not run its command, whichever way it is chosen.
TEST_F(SkinMenuTest, AGreyedRowTakesNoClickNoEnterAndTheKeyboardPassesOverIt) {
  const struct {
    UINT flags;
    const char* what;
  } cases[] = {{MF_GRAYED, "greyed"}, {MF_GRAYED | MF_DISABLED, "greyed and disabled"}, {MF_DISABLED, "disabled"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, QString::fromUtf8("대화하기"));
    menu.AppendMenu(MF_STRING | c.flags, 2, QString::fromUtf8("쪽지 보내기"));
    menu.AppendMenu(MF_STRING, 3, QString::fromUtf8("정보 보기"));
    bool openAfterClick = false;
    bool openAfterEnter = false;
    UINT afterDown = 0;
    // Capturing by reference works because the hook runs during the tracking call below, while
    // these locals are alive.
    qv::SetPopupMenuHook([&](QMenu* open) {
      QAction* first = qv::FindMenuAction(open, 1);
      QAction* greyed = qv::FindMenuAction(open, 2);
      SendClick(open, greyed);
      openAfterClick = open->isVisible();
      // Makes the greyed row current by hand, since the arrow keys would not stop on it, so that
      // Enter is tried on it too.
      open->setActiveAction(greyed);
      SendKey(open, Qt::Key_Return);
      openAfterEnter = open->isVisible();
      // Back to row 1, so that one Down has to step over row 2 and land on 3.
      open->setActiveAction(first);
      SendKey(open, Qt::Key_Down);
      // No active row becomes 0, which fails the check for 3.
      afterDown = open->activeAction() != nullptr ? open->activeAction()->data().toUInt() : 0;
      SendKey(open, Qt::Key_Return);
      if (open->isVisible()) open->close();  // Enter did not choose: the result says so
    });
    // The final Enter picks row 3. A result of 2 would mean that the click or the first Enter had
    // run the greyed row's command.
    EXPECT_EQ(TrackSkinnedPopupMenu(&menu, nullptr, 100, 100, -1, CString(), CString(), 15, 1), 3u);
    EXPECT_TRUE(openAfterClick) << "a click on the row neither chose it nor closed the menu";
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(afterDown, 3u) << "Down from the first row passes over the greyed one";
  }
  // The same rows, enabled, answer a click.
  CMenu plain;
  plain.CreatePopupMenu();
  plain.AppendMenu(MF_STRING, 1, QString::fromUtf8("대화하기"));
  plain.AppendMenu(MF_STRING, 2, QString::fromUtf8("쪽지 보내기"));
  // Shows that SendClick does choose an enabled row, so the refusal above comes from the flags and
  // not from the way the click is sent.
  qv::SetPopupMenuHook([](QMenu* open) { SendClick(open, qv::FindMenuAction(open, 2)); });
  EXPECT_EQ(TrackSkinnedPopupMenu(&plain, nullptr, 100, 100, -1, CString(), CString(), 15, 1), 2u);
}

TEST_F(SkinMenuTest, ASubMenuRowHasItsArrowAndTheMenuItsFrame) {
  CMenu menu, sub;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, QString::fromUtf8("대화하기"));
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 21, QString::fromUtf8("날짜순"));
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), QString::fromUtf8("정렬"));
  OpenMenu seen;
  Track(menu, -1, &seen, 1);
  const QImage& picture = seen.picture;
  // One pixel of the separators' grey all round; the rows inside it.
  const QColor frame(207, 207, 207);
  // Top left corner, right side, bottom side and bottom left corner.
  for (const QPoint edge : {QPoint(0, 0), QPoint(picture.width() - 1, picture.height() / 2),
                            QPoint(picture.width() / 2, picture.height() - 1), QPoint(0, picture.height() - 1)}) {
    EXPECT_EQ(picture.pixelColor(edge), frame) << edge.x() << "," << edge.y();
  }
  EXPECT_EQ(seen.rows.at(1).topLeft(), QPoint(1, 1));
  // QRect::right is the last column inside the rectangle. In a picture 100 wide the frame is
  // column 99, so the row ends at 98.
  EXPECT_EQ(seen.rows.at(1).right(), picture.width() - 2);

  // A solid arrow pointing right, in the text colour, 8 pixels in from the row's end:
  // its tip one pixel, its base seven; plain rows have none.
  const QRect subRow = seen.rows.at(0xFFFFFFFFu);
  // A row starting at 1 and 98 wide puts the tip at column 91; with top 26 and height 25 the
  // middle line is 38.
  const int tip = subRow.left() + subRow.width() - 8;
  const int middle = subRow.top() + subRow.height() / 2;
  const QColor text(51, 51, 51);
  EXPECT_EQ(picture.pixelColor(tip, middle), text);
  EXPECT_EQ(picture.pixelColor(tip, middle - 1), kWhite);
  // Three columns left of the tip the arrow spans three pixels above and below the middle, seven
  // in all.
  for (int y = middle - 3; y <= middle + 3; ++y) EXPECT_EQ(picture.pixelColor(tip - 3, y), text) << y;
  EXPECT_EQ(picture.pixelColor(tip + 1, middle), kWhite);
  // The first row is under the mouse: its band, and no arrow.
  const QRect firstRow = seen.rows.at(1);
  // The same spot where the sub-menu row has its arrow tip, so the plain band colour proves that
  // none is drawn here.
  EXPECT_EQ(picture.pixelColor(firstRow.left() + firstRow.width() - 8, firstRow.top() + firstRow.height() / 2),
            QColor(238, 238, 238));
}

}  // namespace
