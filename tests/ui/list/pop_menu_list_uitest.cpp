// The "more" tab's pop menu list over a real window: picture buttons that take
// states and post their commands, fonts shared by key, and the entries' built-in
// actions on a release over the entry selected last.
#include "ui/list/pop_menu_list.h"

#include <gtest/gtest.h>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/team_line_messages.h"
#include "ui/list/list_fixture.h"
#include "ui/skin/skin_test_fixtures.h"

namespace {

using listtest::PumpUntil;
using listtest::RecordingParent;

// Keeps the commands its children post.
class CommandParent : public RecordingParent {
 public:
  // Holds the wParam of each WM_COMMAND in arrival order. The test compares the whole vector, so a
  // second or wrong post fails as surely as a lost one.
  std::vector<WPARAM> commands;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return RecordingParent::WindowProc(message, wParam, lParam);
  }
};

class PopMenuListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(parent_.Make(400, 300));
    ASSERT_TRUE(main_.Make(10, 10));
    // Entry actions reach the main window through this manager, so it must know main_ before a
    // release is sent.
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    SetMyUserId("kim");
    // The actions capture this, so they may not outlive the fixture; TearDown replaces them first.
    // Each leaves one line in calls_, and "call log kim 1 0" reads as id "kim", tab "1", flag 0.
    SetPopMenuActions({[this] { calls_.append("old notes"); },
                       [this](const CString& id, const CString& tab, int flag) {
                         calls_.append(QStringLiteral("call log %1 %2 %3").arg(id, tab).arg(flag));
                       },
                       [this] { calls_.append("approval"); }});
    ASSERT_TRUE(list_.Create("more", CRect(0, 0, 300, 280), &parent_, 100, RGB(255, 255, 255), "scrollbar_alpha.png",
                             TRUE, FALSE, FALSE, FALSE, 16));
    list_.MoveWindow(0, 0, 300, 280);
    list_.OnInitialUpdate();
    // The colours are frames 0 to 3 in this order, so one pixel tells which state was drawn: red
    // means state 0, yellow state 3.
    strip_ = skintest::WriteStrip(folders_.CustomSkinDir(), "popmenu_test_btn.png",
                                  {Qt::red, Qt::green, Qt::blue, Qt::yellow}, 40, 20);
  }
  void TearDown() override {
    SetPopMenuActions({});
    // The handle is withdrawn while main_ still exists, so the manager never holds the handle of a
    // destroyed window.
    CMessengerMgr::GetInstance().SetMainWnd(0);
    list_.DestroyWindow();
    main_.DestroyWindow();
    parent_.DestroyWindow();
    // Site values are shared by the whole process; without the reset the fixed font face would
    // carry over into later tests.
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Builds a 40 by 20 button placed relative to its row: left 200 covers x 200 to 240 and y 13 to
  // 33. It joins an entry by entryId, not by row index.
  std::unique_ptr<popMenuButton> Button(int entryId, int left, int command, const CString& picture,
                                        int variant = 0) {
    auto button = std::make_unique<popMenuButton>();
    button->entryId = entryId;
    button->rect = RECT{left, 13, left + 40, 33};
    button->caption = "go";
    button->fontFace = qvtest::kFixedFace;
    button->textColour = RGB(255, 255, 255);
    button->fontVariant = variant;
    button->picturePath = picture;
    button->command = command;
    button->state = 7;  // AddButtons starts every button at 0
    return button;
  }
  void Paint() { list_.RequestRedraw(TRUE); }
  // Passes x and y whole, one in each parameter, in list coordinates. A point in row r is
  // therefore r * 47 plus the offset inside the row.
  void Send(UINT message, int x, int y) { list_.SendMessage(message, static_cast<WPARAM>(x), y); }
  int StateOf(int entry, int button) const { return list_.Entries()[entry].buttons[button]->state; }
  // Reads the back buffer, which shows the last painting, so a test calls Paint after a state
  // change and before this.
  QColor Pixel(int x, int y) { return list_.GetScrollView()->BackBuffer().pixelColor(x, y); }
  // A release runs an action only for an entry selected beforehand, so this has to come before the
  // release; the release message does not select by itself.
  void SelectEntry(int row) { list_.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), row); }

  // Two separate windows show which way a message went: button commands arrive at parent_, entry
  // actions at main_.
  CommandParent parent_;
  RecordingParent main_;
  CPopMenuList list_;
  CString strip_;
  CStringArray calls_;
};

// Entry 1200 is row 1 and starts at y 47, so its buttons cover y 60 to 80. The steps use y 67,
// with x 210 on the first button, 260 on the second and 100 on neither.
TEST_F(PopMenuListTest, ButtonsTakeStatesPostTheirCommandsAndShowTheirFrame) {
  list_.AddEntry(-1, 1100, QString::fromUtf16(u"일정"));
  list_.AddEntry(-1, 1200, QString::fromUtf16(u"메일"));
  std::vector<std::unique_ptr<popMenuButton>> buttons;
  buttons.push_back(Button(1200, 200, 7001, strip_));
  buttons.push_back(Button(1200, 250, 7002, folders_.CustomSkinDir() + "no_such_button.png"));
  list_.AddButtons(std::move(buttons));
  ASSERT_EQ(list_.Entries()[1].buttons.size(), 2u);
  EXPECT_EQ(StateOf(1, 0), 0);
  Paint();
  // Every coordinate below counts on rows of 47, so a changed height shows here first.
  EXPECT_EQ(list_.GetRowHeight(nullptr, 0), 47);
  EXPECT_EQ(Pixel(205, 47 + 15), QColor(Qt::red)) << "frame 0 of the strip at the button";
  EXPECT_EQ(Pixel(100, 46), QColor(221, 221, 221)) << "the row's bottom line";

  const struct {
    UINT message;
    int x;
    int first, second;
    BOOL over;
  } steps[] = {
      {UM_LIST_BUTTON_TEST, 210, 3, 0, TRUE},   // over the first
      {UM_LIST_BUTTON_TEST, 260, 0, 3, TRUE},   // over the second: the first goes back to 0
      {UM_LIST_BUTTON_PRESS, 260, 0, 1, TRUE},  // pressed
      {UM_LIST_BUTTON_TEST, 100, 0, 0, FALSE},  // over no button: every button tested goes back to 0
  };
  // The steps depend on their order: each starts from the states the one before left, as when the
  // second button goes from 3 to 1 on the press.
  for (const auto& step : steps) {
    Send(step.message, step.x, 47 + 20);
    EXPECT_EQ(StateOf(1, 0), step.first) << step.x;
    EXPECT_EQ(StateOf(1, 1), step.second) << step.x;
    EXPECT_EQ(list_.IsOverButton(), step.over) << step.x;
  }
  Send(UM_LIST_BUTTON_TEST, 210, 47 + 20);
  Paint();
  EXPECT_EQ(Pixel(205, 47 + 15), QColor(Qt::yellow)) << "state 3 shows frame 3";

  Send(UM_LIST_BUTTON_PRESS, 260, 47 + 20);
  Send(UM_LIST_BUTTON_HOVER, 260, 47 + 20);  // the button without a picture still clicks
  // The command is posted, not sent, so it arrives only once messages are pumped.
  ASSERT_TRUE(PumpUntil([this] { return !parent_.commands.empty(); }));
  EXPECT_EQ(parent_.commands, std::vector<WPARAM>{7002u});
  EXPECT_EQ(StateOf(1, 1), 0);
  EXPECT_TRUE(calls_.isEmpty()) << "a button hit runs no entry action";
}

// Variants 0, 0 and 1 give two font keys for three buttons. The fourth button has variant 0 as
// well and would share the first font, so the final count of 3 buttons is what proves it was
// dropped.
TEST_F(PopMenuListTest, ButtonsOfOneFaceSizeWeightStyleAndVariantShareAFont) {
  list_.AddEntry(-1, 1, "a");
  std::vector<std::unique_ptr<popMenuButton>> buttons;
  buttons.push_back(Button(1, 10, 1, strip_));
  buttons.push_back(Button(1, 60, 2, strip_));
  buttons.push_back(Button(1, 110, 3, strip_, 1));
  buttons.push_back(Button(99, 110, 4, strip_));  // no such entry: dropped
  list_.AddButtons(std::move(buttons));
  EXPECT_EQ(list_.CachedFontCount(), 2u);
  EXPECT_EQ(list_.Entries()[0].buttons[0]->fontKey, list_.Entries()[0].buttons[1]->fontKey);
  EXPECT_NE(list_.Entries()[0].buttons[0]->fontKey, list_.Entries()[0].buttons[2]->fontKey);
  EXPECT_EQ(list_.Entries()[0].buttons.size(), 3u);
}

TEST_F(PopMenuListTest, AReleaseOnTheEntrySelectedLastRunsItsAction) {
  for (int id : {1100, 1101, 1102, 1105, 1106, 1999}) list_.AddEntry(-1, id, QString::number(id));
  Paint();
  Send(UM_LIST_BUTTON_HOVER, 100, 2 * 47 + 20);
  EXPECT_TRUE(calls_.isEmpty()) << "the entry was not selected";
  // Releases fall at y 20, 67, 114, 161, 208 and 255, all inside the 280 pixel list, so no
  // scrolling is needed.
  for (int row = 0; row < 6; ++row) {
    SelectEntry(row);
    Send(UM_LIST_BUTTON_HOVER, 100, row * 47 + 20);
  }
  EXPECT_EQ(calls_, (CStringArray{"old notes", "call log kim 1 0", "approval"}));
  // Read without pumping, so both messages must have reached the main window during the release
  // itself.
  EXPECT_EQ(main_.Of(UM_POPMENU_ACTION_600).size(), 1u);
  EXPECT_EQ(main_.Of(UM_OPEN_TRIBUNE).size(), 1u);
  CMessengerMgr::GetInstance().SetMainWnd(0);
  SelectEntry(0);
  Send(UM_LIST_BUTTON_HOVER, 100, 20);  // no main window: nothing to send to
  EXPECT_EQ(main_.Of(UM_POPMENU_ACTION_600).size(), 1u);
}

}  // namespace
