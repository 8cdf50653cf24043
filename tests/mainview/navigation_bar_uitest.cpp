// The navigation bar: buttons from the tab records, counts kept across a rebuild,
// the start tab, selection by click and arrow keys, the class refusal, badges and
// scrolling.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <iostream>
#include <optional>
#include <tuple>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "mainview/main_view.h"
#include "mainview/navigation_bar.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/event_pump.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skin/style_mgr.h"
#include "ui/skinned_test.h"

namespace {

// Writes tab records into a test settings folder, builds the navigation bar from them under a
// recording host window and checks which tab the bar reports. The order is fixed: records are
// written, the setting cache is cleared, the messenger manager loads the records, and only then is
// a view made or told of the change. Selections reach the host as posted messages, so the helpers
// pump events and hand back only what has come since the last look. Badge tests skip the view and
// paint single buttons into memory.
struct TabSpec {
  const char* key;
  const char* caption;
  int id;
  const char* icon;
};

// Command ids follow the tab and not its place in a bar. Some tabs share an icon, and one test
// picks the message tab as kTabs[2], so that entry must keep its place.
const TabSpec kTabs[] = {
    {"TAB_CHAT", "대화", 1010, "chat"},         {"TAB_USER", "대화상대", 1011, "user"},
    {"TAB_MESSAGE", "쪽지", 1012, "message"},   {"TAB_CLOUD", "클라우드", 1013, "more"},
    {"TAB_MORE", "더보기", 1014, "more"},       {"TAB_ORGANIZATION", "조직도", 1017, "organization"},
    {"TAB_TEAMTALK", "팀룸", 1019, "chat"},     {"TAB_VIDEO", "화상", 1028, "user"},
    {"TAB_ALARM", "알림", 1029, "message"},
};

// The main view's place: the bar posts its choices to its view's parent.
class NavigationBarTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    // Every record is written for each test; which of them become buttons is decided later by the
    // order given to LoadTabs().
    for (const TabSpec& tab : kTabs) WriteTab(tab, tab.caption);
    ASSERT_TRUE(host_.Make(400, 120));
    GETSINGLE(CStyleMgr).LoadStyles();
  }
  void TearDown() override {
    // The view is a child of the host window and goes before it.
    view_.reset();
    host_.DestroyWindow();
    SetUserInfoLookup({});
    SetMyUserId(CString());
    // The manager outlives the test, so the function bits are set back to chat and message for the
    // next one.
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    SkinnedUiTest::TearDown();
  }
  void WriteTab(const TabSpec& tab, const QString& caption) {
    const QString icon = QString::fromLatin1(tab.icon);
    folders_.Installed("Tab.ini", tab.key, "CAPTION", caption);
    folders_.Installed("Tab.ini", tab.key, "ACTION_ID", QString::number(tab.id));
    // The four states share one stem: "chat" gives navi_chat_normal.png and so on.
    folders_.Installed("Tab.ini", tab.key, "ICON_NORMAL", "navi_" + icon + "_normal.png");
    folders_.Installed("Tab.ini", tab.key, "ICON_HOVER", "navi_" + icon + "_hover.png");
    folders_.Installed("Tab.ini", tab.key, "ICON_PUSH", "navi_" + icon + "_push.png");
    folders_.Installed("Tab.ini", tab.key, "ICON_SELECTED", "navi_" + icon + "_selected.png");
  }
  // Changes only the manager's records. A view that already exists shows them after
  // OnTabConfigChanged(), a new one at once. A # before a key hides that tab.
  void LoadTabs(const QString& order, const QString& first = QStringLiteral("TAB_CHAT")) {
    folders_.Installed("Tab.ini", "TAB", "TAB_ORDER", order);
    folders_.Installed("Tab.ini", "TAB", "TAB_FIRST", first);
    // Must stand between writing and loading, or the manager would read the old order from the
    // cache.
    ClearIniValueCache();
    CMessengerMgr::GetInstance().LoadTabAndMenuConfig();
  }
  void MakeView(int width = 400) {
    view_ = std::make_unique<CUNavigationButtonView>();
    ASSERT_TRUE(view_->CreateNavigationView(&host_, RGB(116, 174, 234)));
    view_->MoveWindow(0, 30, width, 65);
    // Lets the posts made during creation reach the host, where the start tab's selection waits
    // for the first LastSelection().
    qvtest::PumpFor(20);
  }
  CUNavigationButtonBar& Bar() { return view_->Bar(); }
  // Command ids from left to right, without the hidden tabs.
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (CUNavigationButton* button : Bar().Buttons()) ids.push_back(button->GetCommandId());
    return ids;
  }
  // The last selection posted to the main view's place, after the posts ran.
  std::optional<skintest::Sent> LastSelection() {
    qvtest::PumpFor(20);
    const std::vector<skintest::Sent> posted = host_.Of(UM_SELECT_TAB);
    // The host keeps every post, so news shows as a larger count than at the last call. If several
    // came, only the last is returned and the others count as seen.
    if (posted.size() == seen_) return std::nullopt;
    seen_ = posted.size();
    return posted.back();
  }
  // Puts the bar on a known tab without leaving a selection behind: whatever gets posted is read
  // and thrown away, so the next LastSelection() belongs to the step under test.
  void Highlight(int id) {
    Bar().SendMessage(UM_TAB_HIGHLIGHT, static_cast<WPARAM>(id), 0);
    LastSelection();
  }
  void Key(UINT key) {
    MSG msg{};
    // The key goes to the first button whichever tab is selected, so the step has to start from
    // the selection and not from the window that got the key.
    msg.hwnd = Bar().Buttons().front()->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    // True means the key was used up and would not travel on to the window.
    EXPECT_TRUE(view_->PreTranslateMessage(&msg));
  }

  skintest::ColourParent host_;
  std::unique_ptr<CUNavigationButtonView> view_;
  // How many of the host's selection posts earlier calls have already looked at.
  size_t seen_ = 0;
};

TEST_F(NavigationBarTest, OneButtonPerVisibleRecordAndNamedWindows) {
  LoadTabs("TAB_CHAT,#TAB_USER,TAB_MESSAGE,TAB_MORE");
  MakeView();
  EXPECT_EQ(Ids(), (std::vector<int>{1010, 1012, 1014}));
  EXPECT_EQ(view_->GetClassName(), "NavigationBar");
  EXPECT_EQ(Bar().GetParent(), view_.get());
  // A button's control id is its command id, so WM_COMMAND can name a tab directly.
  EXPECT_EQ(Bar().Buttons()[1]->GetDlgCtrlID(), 1012u);
  // The start tab is selected and the view carries its caption.
  const auto first = LastSelection();
  // This selection was posted while the view was being made; nothing was clicked.
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->wParam, 1010u);
  EXPECT_EQ(view_->GetWindowText(), QStringLiteral(u"대화"));
}

TEST_F(NavigationBarTest, RebuildKeepsCountsByCaptionAndPublishesTheTotal) {
  LoadTabs("TAB_CHAT,TAB_MESSAGE,TAB_ALARM");
  MakeView();
  Bar().SendMessage(UM_TAB_COUNT, TAB_COUNT_MESSAGE, 5);
  Bar().SendMessage(UM_TAB_COUNT, TAB_COUNT_ALARM, 2);
  Bar().SendMessage(UM_TAB_COUNT, 4, 50);  // a kind without a tab changes no count
  // 5 + 2, without the 50 of the kind that has no tab.
  EXPECT_EQ(GetTotalUnreadCount(), 7);
  view_->OnTabConfigChanged();
  // Buttons are looked up again after each rebuild, as a pointer from before may no longer be
  // valid.
  EXPECT_EQ(Bar().FindButton(1012)->GetCount(), 5);
  EXPECT_EQ(Bar().FindButton(1029)->GetCount(), 2);
  // The id stays 1012 and only the caption changes. Counts are carried over by caption, so the
  // message tab starts again at 0 while the alarm tab keeps its 2.
  WriteTab(kTabs[2], QStringLiteral(u"받은 쪽지"));
  LoadTabs("TAB_CHAT,TAB_MESSAGE,TAB_ALARM");
  view_->OnTabConfigChanged();
  EXPECT_EQ(Bar().FindButton(1012)->GetCount(), 0);
  EXPECT_EQ(Bar().FindButton(1029)->GetCount(), 2);
}

TEST_F(NavigationBarTest, StartTabFollowsTheTableAndTheMainFunctionBits) {
  LoadTabs("TAB_MESSAGE,TAB_CHAT,TAB_CLOUD,TAB_VIDEO");
  MakeView();
  // A start key, the function bits in force and the command id the bar should choose.
  struct Case {
    const char* key;
    int bits;
    int expected;
  };
  // Where a tab depends on a function bit and the bit is missing, the first button is taken, here
  // the message tab. An unknown or empty key leads to chat, although chat stands second. The
  // organisation tab is not among the loaded buttons, yet its id is still the answer.
  const Case cases[] = {
      {"TAB_VIDEO", MAIN_FUNCTION_VIDEO, 1028},
      {"TAB_CLOUD", MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE, 1012},  // bit cleared: the first button
      {"TAB_NOT_A_TAB", MAIN_FUNCTION_CHAT, 1010},
      {"", MAIN_FUNCTION_CHAT, 1010},
      {"TAB_ORGANIZATION", MAIN_FUNCTION_ORGANIZATION, 1017},
  };
  // Throws away the selection posted when the view was made.
  LastSelection();
  for (const Case& c : cases) {
    // The bits must be in place before the choice, which reads them.
    CMessengerMgr::GetInstance().SetMainFunctionBits(c.bits);
    Bar().SelectInitialTab(c.key);
    const auto selected = LastSelection();
    ASSERT_TRUE(selected.has_value()) << c.key;
    EXPECT_EQ(selected->wParam, static_cast<WPARAM>(c.expected)) << c.key;
    // Zero, because no arrow key made this choice.
    EXPECT_EQ(selected->lParam, 0) << c.key;
    // The main view chooses its opening tab from the records before it has a bar.
    EXPECT_EQ(CUNavigationButtonBar::InitialTabCommandOfRecords(c.key), c.expected) << c.key;
  }
  // A hidden record has no button to fall back to.
  LoadTabs("#TAB_MESSAGE,TAB_CHAT");
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  // The message record comes first but is hidden, so the first visible one, chat, is taken.
  EXPECT_EQ(CUNavigationButtonBar::InitialTabCommandOfRecords("TAB_CLOUD"), 1010);
  EXPECT_EQ(CUNavigationButtonBar::InitialTabCommandOfRecords(""), 1010);
}

TEST_F(NavigationBarTest, ArrowKeysWrapAndTellTheMainViewClicksDoNot) {
  LoadTabs("TAB_CHAT,TAB_USER,TAB_MESSAGE");
  MakeView();
  // Starting at the last tab, one step right has to wrap round to the first, 1010.
  Highlight(1012);
  Key(VK_RIGHT);
  auto selected = LastSelection();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->wParam, 1010u);
  // lParam tells the main view how the tab was reached: 1 for an arrow key, 0 for a click.
  EXPECT_EQ(selected->lParam, 1);
  Highlight(1010);
  Key(VK_LEFT);
  selected = LastSelection();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->wParam, 1012u);
  EXPECT_EQ(selected->lParam, 1);
  // A click on the middle button.
  QWidget* middle = Bar().FindButton(1011)->GetWidget();
  // A click needs both halves, and the release has to fall on the same button as the press.
  skintest::SendMouse(middle, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
  skintest::SendMouse(middle, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
  selected = LastSelection();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->wParam, 1011u);
  EXPECT_EQ(selected->lParam, 0);
}

TEST_F(NavigationBarTest, StepsNeverReachAHiddenTab) {
  LoadTabs("TAB_CHAT,#TAB_USER,TAB_MESSAGE");
  MakeView();
  Highlight(1010);
  // True steps forward. The hidden tab has no button, so the step from 1010 lands on 1012, and the
  // next one wraps back to 1010.
  view_->StepSelection(true);
  auto selected = LastSelection();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->wParam, 1012u);
  Highlight(1012);
  view_->StepSelection(true);
  selected = LastSelection();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->wParam, 1010u);
}

TEST_F(NavigationBarTest, OrganisationIsRefusedToFcAndFmUsers) {
  LoadTabs("TAB_CHAT,TAB_ORGANIZATION");
  MakeView();
  // Clears the start tab's post, so that any selection seen in the loop could only come from the
  // refused command.
  LastSelection();
  SetMyUserId("fm.user");
  for (const char* userClass : {"FM", "FC"}) {
    SetUserInfoLookup([userClass](const CString&, CString& info) {
      // The class is the eleventh field of a text divided by #, so ten fillers stand before it.
      info = QStringLiteral("a#b#c#d#e#f#g#h#i#j#") + userClass;
      return true;
    });
    // The same command a click on the organisation button gives.
    Bar().SendMessage(WM_COMMAND, 1017, 0);
    // A refusal leaves no trace: nothing is posted, and the view's text, which names the chosen
    // tab, stays as it was.
    EXPECT_FALSE(LastSelection().has_value()) << userClass;
    EXPECT_NE(view_->GetWindowText(), QStringLiteral(u"조직도"));
  }
  SetUserInfoLookup([](const CString&, CString& info) {
    info = QStringLiteral("a#b#c#d#e#f#g#h#i#j#GN");
    return true;
  });
  // The same command with another class goes through, which shows that the class and nothing else
  // stopped it before.
  Bar().SendMessage(WM_COMMAND, 1017, 0);
  const auto selected = LastSelection();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->wParam, 1017u);
}

TEST_F(NavigationBarTest, BadgeTextAndImagesOfTheTwoImageForm) {
  // Up to 999 the number is written out; from 1000 on the text stays at "999+", so its length is
  // bounded.
  for (const auto& [count, text] : std::vector<std::pair<int, QString>>{
           {0, ""}, {1, "1"}, {9, "9"}, {999, "999"}, {1000, "999+"}, {12345, "999+"}}) {
    EXPECT_EQ(CUNavigationButton::BadgeText(count), text) << count;
  }
  // The two pictures differ in colour and width, so both the layout and the painted pixels tell
  // which one was used.
  const CString small = skintest::WriteStrip(folders_.CustomSkinDir(), "badge_small.png", {QColor(255, 0, 0)}, 12, 14);
  const CString large = skintest::WriteStrip(folders_.CustomSkinDir(), "badge_large.png", {QColor(0, 0, 255)}, 22, 14);
  // The button never gets a window: layout and painting work from its own state and the size
  // passed in.
  CUNavigationButton button(QStringLiteral(u"쪽지"), 1012, false);
  button.ApplyStyle(*GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleMainView>("MAINVIEW"));
  button.SetBadgeImages(small, large, 7, 0, true);
  // Empty image names leave a plain white face, so any other colour must come from the badge.
  button.SetImages(CString(), CString(), CString(), CString(), RGB(255, 255, 255), true);
  // One digit takes the small image and two digits the large one, so 9 and 10 are the two sides of
  // the change.
  for (const auto& [count, colour, width] :
       std::vector<std::tuple<int, QColor, int>>{{9, QColor(255, 0, 0), 12}, {10, QColor(0, 0, 255), 22}}) {
    button.SetCount(count);
    const NaviBadgeLayout layout = button.BadgeLayout(77);
    // The right edge lies 7 pixels in from the face's 77, at 70. The left edge is then 58 for the
    // small image and 48 for the large one.
    EXPECT_EQ(layout.image, CRect(77 - 7 - width, 0, 77 - 7, 14)) << count;
    CImageDC dc(77, 50);
    Gdiplus::Graphics graphics(&dc);
    button.PaintFace(&dc, graphics, 77, 50);
    EXPECT_EQ(dc.Image().pixelColor(layout.image.left + 1, 1), colour) << count;
    // Just left of the badge the face is still white, so the image is not drawn wider than its
    // layout says.
    EXPECT_EQ(dc.Image().pixelColor(layout.image.left - 2, 1), QColor(255, 255, 255)) << count;
  }
}

TEST_F(NavigationBarTest, SliceBadgesGrowTheMiddleByDigits) {
  const QString dir = folders_.CustomSkinDir();
  const CString left = skintest::WriteStrip(dir, "cap_left.png", {QColor(255, 0, 0)}, 5, 16);
  const CString middle = skintest::WriteStrip(dir, "cap_middle.png", {QColor(0, 255, 0)}, 20, 16);
  const CString right = skintest::WriteStrip(dir, "cap_right.png", {QColor(0, 0, 255)}, 6, 16);
  CUNavigationButton button(QStringLiteral(u"대화"), 1010, false);
  button.ApplyStyle(*GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleMainView>("MAINVIEW"));
  button.SetImages(CString(), CString(), CString(), CString(), RGB(255, 255, 255), true);
  // The same button is given new slices each round, so the second call must fully replace the
  // first alignment.
  for (const bool rightAligned : {true, false}) {
    button.SetBadgeSlices(left, middle, right, 7, 0, rightAligned);
    // The middle takes 4 pixels a digit: 4, 8 and 12. It stops at three digits, so 1000 gets 12 as
    // well although its text is longer.
    for (const auto& [count, width] : std::vector<std::pair<int, int>>{{9, 4}, {99, 8}, {100, 12}, {1000, 12}}) {
      button.SetCount(count);
      const NaviBadgeLayout layout = button.BadgeLayout(77);
      EXPECT_EQ(layout.middle.Width(), width) << count;
      // The offset of 7 counts from the side the badge is aligned to: the right cap ends at 70, or
      // the left cap starts at 7.
      EXPECT_EQ(rightAligned ? layout.rightCap.right : layout.leftCap.left, rightAligned ? 77 - 7 : 7) << count;
      // The three slices touch without gap or overlap, whatever the count.
      EXPECT_EQ(layout.leftCap.right, layout.middle.left);
      EXPECT_EQ(layout.middle.right, layout.rightCap.left);
      CImageDC dc(77, 50);
      Gdiplus::Graphics graphics(&dc);
      button.PaintFace(&dc, graphics, 77, 50);
      const QImage& image = dc.Image();
      // Samples the last of the 16 rows, where the digits do not cover the slices' colours.
      EXPECT_EQ(image.pixelColor(layout.leftCap.left, 15), QColor(255, 0, 0)) << count;
      EXPECT_EQ(image.pixelColor(layout.rightCap.right - 1, 15), QColor(0, 0, 255)) << count;
      EXPECT_EQ(image.pixelColor(layout.middle.left, 15), QColor(0, 255, 0)) << count;
    }
  }
}

TEST_F(NavigationBarTest, MarkImageShowsOnlyWithoutCountAndItsNameIsAlwaysFreed) {
  skintest::WriteStrip(folders_.CustomSkinDir(), "mark_new.png", {QColor(255, 0, 255)}, 10, 10);
  LoadTabs("TAB_CHAT,TAB_TEAMTALK");
  MakeView();
  auto mark = [this](WPARAM kind, const QString& name) {
    // The receiver takes over the string for every kind, also those it does nothing with, so the
    // sender never frees it.
    qv::SendOwnedInLParam(Bar().GetSafeHwnd(), UM_TAB_MARK_IMAGE, kind, std::make_unique<CString>(name));
  };
  mark(3, "mark_new.png");  // other kinds: freed, nothing set
  EXPECT_FALSE(Bar().FindButton(1019)->HasMarkImage());
  // Kind 7 belongs to the team room tab, 1019.
  mark(7, "mark_new.png");
  CUNavigationButton* team = Bar().FindButton(1019);
  ASSERT_TRUE(team->HasMarkImage());
  CImageDC dc(77, 50);
  Gdiplus::Graphics graphics(&dc);
  team->PaintFace(&dc, graphics, 77, 50);
  // The 10-pixel mark ends 20 pixels before the right edge and so starts at x 47; the sample at 49
  // lies just inside it.
  EXPECT_EQ(dc.Image().pixelColor(77 - 10 - 20 + 2, 2), QColor(255, 0, 255));
  // An empty name takes the mark away again.
  mark(7, "");
  EXPECT_FALSE(team->HasMarkImage());
}

TEST_F(NavigationBarTest, ScrollsOnlyWhenTheButtonsOverflow) {
  LoadTabs("TAB_CHAT,TAB_MESSAGE");
  MakeView(400);
  auto wheel = [this](short delta) {
    MSG msg{};
    msg.hwnd = Bar().m_hWnd;
    msg.message = WM_MOUSEWHEEL;
    // The wheel's turn sits in the high word. The cast to WORD keeps the bits of a negative value,
    // which would otherwise spill over.
    msg.wParam = MAKEWPARAM(0, static_cast<WORD>(delta));
    return view_->PreTranslateMessage(&msg);
  };
  // The scroll position while the pointer is still down (the release clicks a tab).
  auto drag = [this](int fromX, int toX) {
    QWidget* button = Bar().Buttons().front()->GetWidget();
    skintest::SendMouse(button, QEvent::MouseButtonPress, QPoint(fromX, 10), Qt::LeftButton, Qt::LeftButton);
    skintest::SendMouse(button, QEvent::MouseMove, QPoint(toX, 10), Qt::NoButton, Qt::LeftButton);
    // Read before the release, which selects a tab and may move the strip itself.
    const int position = Bar().ScrollPosition();
    skintest::SendMouse(button, QEvent::MouseButtonRelease, QPoint(toX, 10), Qt::LeftButton, Qt::NoButton);
    return position;
  };
  // Two buttons fit into 400 pixels, so the arrow, the wheel and the drag must all leave the strip
  // at 0.
  Bar().SendMessage(UM_NAVI_SCROLL, 0, 0);
  EXPECT_TRUE(wheel(-120));  // the wheel is always consumed
  EXPECT_EQ(drag(60, 10), 0);
  EXPECT_EQ(Bar().ScrollPosition(), 0);

  LoadTabs("TAB_CHAT,TAB_USER,TAB_MESSAGE,TAB_CLOUD,TAB_MORE,TAB_ORGANIZATION,TAB_TEAMTALK,TAB_VIDEO");
  view_->OnTabConfigChanged();
  qvtest::PumpFor(20);
  // The width of the bar itself, not of the view, which also holds the two arrows.
  const int visible = [this] {
    CRect client;
    Bar().GetClientRect(&client);
    return client.Width();
  }();
  ASSERT_LT(visible, Bar().TotalWidth());
  Bar().SendMessage(UM_NAVI_SCROLL, 0, 0);
  // One arrow step moves the strip by a button's width of 77.
  EXPECT_EQ(Bar().ScrollPosition(), 77);
  EXPECT_TRUE(wheel(-120));
  // A wheel notch adds 20 to the 77.
  EXPECT_EQ(Bar().ScrollPosition(), 97);
  Bar().SendMessage(UM_NAVI_SCROLL, 1, 0);
  Bar().SendMessage(UM_NAVI_SCROLL, 1, 0);
  // Two steps back: 97 to 20, then a stop at 0 instead of -57.
  EXPECT_EQ(Bar().ScrollPosition(), 0);
  // The strip follows the pointer one to one: from x 60 to 10 is 50 pixels.
  EXPECT_EQ(drag(60, 10), 50);
  // The last tab chosen by key comes into view at the right edge.
  Bar().EnsureButtonVisible(1028);
  // The furthest position there is: the strip's end meets the visible edge, with no empty space
  // behind the last tab.
  EXPECT_EQ(Bar().ScrollPosition(), Bar().TotalWidth() - visible);
  CRect last;
  Bar().FindButton(1028)->GetWindowRect(&last);
  Bar().ScreenToClient(&last);
  EXPECT_EQ(last.right, visible);
}

const char kNineTabs[] = "TAB_CHAT,TAB_USER,TAB_MESSAGE,TAB_CLOUD,TAB_MORE,TAB_ORGANIZATION,TAB_TEAMTALK,TAB_VIDEO,TAB_ALARM";

// The bar's own rectangle in the view's client coordinates.
CRect InView(CWnd& view, CWnd& child) {
  CRect rect;
  // The two windows have different parents' origins, so the rectangle goes by way of screen
  // coordinates.
  child.GetWindowRect(&rect);
  view.ScreenToClient(&rect);
  return rect;
}

// However wide the window, pressing the right arrow until the strip stops moving leaves
// the last tab whole at the strip's right edge, and the strip stops short of the arrow.
TEST_F(NavigationBarTest, TheRightArrowBringsTheLastTabWhole) {
  LoadTabs(kNineTabs);
  // The widths are not all multiples of the button width, so the last step is often shorter than a
  // full one.
  for (const int width : {320, 400, 437, 560}) {
    MakeView(width);
    const CRect bar = InView(*view_, Bar());
    ASSERT_NE(view_->RightArrow().GetSafeHwnd(), 0);
    EXPECT_LE(bar.right, InView(*view_, view_->RightArrow()).left) << width;
    EXPECT_GE(bar.left, InView(*view_, view_->LeftArrow()).right) << width;
    // Begins with -1, which no scroll position equals, so at least one press is made. The loop
    // ends when a press changes nothing, and the limit of 20 keeps a strip that never settles from
    // hanging the test.
    for (int press = 0, before = -1; press < 20 && before != Bar().ScrollPosition(); ++press) {
      before = Bar().ScrollPosition();
      // Sends the arrow's parent the command a click on the arrow would give.
      view_->RightArrow().GetParent()->SendMessage(WM_COMMAND, CUNavigationButtonView::kRightArrowId, 0);
      qvtest::PumpFor(10);
    }
    CRect last;
    Bar().Buttons().back()->GetWindowRect(&last);
    Bar().ScreenToClient(&last);
    // Whole means that the right edge meets the bar's edge and the left edge is not cut off.
    EXPECT_EQ(last.right, bar.Width()) << width;
    EXPECT_GE(last.left, 0) << width;
  }
}

// The arrows' clear pixels show the strip's colour, also in an edition whose main
// colour is a darker blue than its strip.
TEST_F(NavigationBarTest, TheArrowsStandOnTheStripsColour) {
  const SiteProfileValues saved = qv::SiteProfile().Get();
  // Must differ from the strip colour that MakeView() passes, or the test could not tell which of
  // the two the arrows use.
  qv::SiteProfile().Set(&SiteProfileValues::mainColour, RGB(0, 117, 197));
  LoadTabs(kNineTabs);
  MakeView(400);
  for (CUSkinButton* arrow : {&view_->LeftArrow(), &view_->RightArrow()}) {
    const QImage shot = arrow->GetWidget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Two opposite corners, one pixel in, where the arrow picture is clear and its background
    // shows.
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(116, 174, 234));
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(116, 174, 234));
  }
  qv::SiteProfile().Set(saved);
}

// The edition that starts the strip at its first tab after sign-in still shows the tab
// of the page it opens with when that tab lies beyond the strip's visible part.
TEST_F(NavigationBarTest, TheStartTabOfTheStartingEditionStaysInView) {
  // Set before the view is made and cleared at the end, since the flag holds for the whole
  // process.
  SetSite11Edition(true);
  LoadTabs(kNineTabs, "TAB_VIDEO");
  MakeView(400);
  Highlight(1028);
  // Called directly, as the main view's step after sign-in; the tab was highlighted first because
  // the method works from the selection.
  view_->ScrollToSelected();
  qvtest::PumpFor(10);
  CRect client;
  Bar().GetClientRect(&client);
  CRect video;
  Bar().FindButton(1028)->GetWindowRect(&video);
  Bar().ScreenToClient(&video);
  // Both edges lie inside the strip, so the tab is visible as a whole and not just touched.
  EXPECT_GE(video.left, 0);
  EXPECT_LE(video.right, client.Width());
  EXPECT_TRUE(Bar().FindButton(1028)->IsSelected());
  // A start tab the strip shows from its start leaves the strip there.
  Highlight(1011);
  view_->ScrollToSelected();
  // The second tab already shows with the strip at its start, so the strip goes back to 0 from the
  // position the video tab needed.
  EXPECT_EQ(Bar().ScrollPosition(), 0);
  SetSite11Edition(false);
}

// Paints the bar with three counters and keeps the picture for the developer.
TEST_F(NavigationBarTest, PaintsBadgesOfThreeSizes) {
  LoadTabs("TAB_CHAT,TAB_MESSAGE,TAB_ALARM,TAB_MORE");
  MakeView(400);
  // One, two and four digits, so that each length of badge text appears in one picture.
  Bar().SendMessage(UM_TAB_COUNT, TAB_COUNT_CHAT, 3);
  Bar().SendMessage(UM_TAB_COUNT, TAB_COUNT_MESSAGE, 42);
  Bar().SendMessage(UM_TAB_COUNT, TAB_COUNT_ALARM, 1000);
  qvtest::PumpFor(20);
  const QImage picture = view_->GetWidget()->grab().toImage();
  // Beside the test program, in the build tree.
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("navigation_bar_badges.png");
  ASSERT_TRUE(picture.save(path));
  std::cout << "picture: " << path.toStdString() << "\n";
  EXPECT_EQ(picture.width(), 400);
  EXPECT_EQ(Bar().FindButton(1029)->BadgeLayout(77).text, "999+");
}

}  // namespace
