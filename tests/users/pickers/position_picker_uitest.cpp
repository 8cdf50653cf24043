// The position picker: three positions in two columns and two rows, shown at least
// 275 x 323 with every box ticked; reopening with the same positions keeps the boxes
// and ticks them again, other positions make them anew; "전체" follows the boxes and
// turns them all on or off; "쪽지쓰기" leaves the ticked positions chosen and asks for a
// note to the department as a whole; losing the activation hides the picker and tells
// its owner.
#include <gtest/gtest.h>

#include <vector>

#include "common/chosen_positions.h"
#include "common/main_window_messages.h"
#include "common/window_openers.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"
#include "users/pickers/position_picker.h"

namespace {

using V = CSelectPositionView;

// A bare popup that owns the picker and keeps the wParam of each UM_FORWARD_USERS_1650 it
// receives, so a test can check both that the notice came and which value it carried.
class OwnerWindow : public CWnd {
 public:
  OwnerWindow() { CreateEx(0, "QvPositionOwner", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
  ~OwnerWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_FORWARD_USERS_1650) hidden.push_back(static_cast<int>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> hidden;
};

// The openers and the chosen positions are state outside the fixture, so SetUp and TearDown both
// reset them; otherwise one test's choice would show up in the next.
class PositionPickerTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    WindowOpeners openers;
    // Takes the place of the note window: the request is kept and a null handle returned, so
    // nothing opens. The lambda holds this fixture's pointer, which is why TearDown has to install
    // empty openers before the fixture goes.
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& note) {
      notes_.push_back(note);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    SetChosenPositions({});
  }
  void TearDown() override {
    // The picker's window goes first, while its owner window still exists.
    picker_.DestroyWindow();
    InstallWindowOpeners(WindowOpeners());
    SetChosenPositions({});
    qvtest::SkinnedUiTest::TearDown();
  }
  static std::vector<POSITION_INFO> Three() {
    return {{QStringLiteral(u"팀장"), "P10"}, {QStringLiteral(u"과장"), "P30"}, {QStringLiteral(u"사원"), "P60"}};
  }
  // An ASSERT in a helper leaves only the helper, so callers wrap this in ASSERT_NO_FATAL_FAILURE.
  // The rectangle is one pixel square, so the size measured later has to come from the picker
  // itself.
  void Open(const std::vector<POSITION_INFO>& positions) {
    ASSERT_TRUE(picker_.Create(CRect(100, 100, 101, 101), owner_.GetSafeHwnd(), positions));
    picker_.SetTarget("D110", QStringLiteral(u"인사팀"), 0);
    picker_.ShowAt(100, 100);
    picker_.FitToScreen();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return picker_.IsWindowVisible(); }));
  }
  // Gives the box's place in the view's client coordinates, which do not depend on where the
  // picker stands on the screen.
  CRect BoxRect(size_t index) {
    CRect r;
    picker_.View().PositionBox(index).GetWindowRect(&r);
    picker_.View().ScreenToClient(&r);
    return r;
  }
  // Flips the check before running the command, so the handler meets the state a box has after a
  // real click. It toggles, so the result depends on the state before.
  void Click(CUSkinCheckBox& box, UINT id) {
    box.SetCheck(box.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    picker_.View().RunCommand(id);
  }
  // True as well when there are no boxes, so a test that relies on it checks the count separately.
  bool AllBoxesChecked() {
    for (size_t i = 0; i < picker_.View().PositionBoxCount(); ++i) {
      if (picker_.View().PositionBox(i).GetCheck() != BST_CHECKED) return false;
    }
    return true;
  }

  OwnerWindow owner_;
  CSelectPositionWnd picker_;
  std::vector<OPEN_MESSAGE_PARAM> notes_;
};

TEST_F(PositionPickerTest, ThreePositionsFillTwoColumnsOfTwoRowsAllTicked) {
  ASSERT_NO_FATAL_FAILURE(Open(Three()));
  const PositionPickerGrid& grid = picker_.View().Grid();
  EXPECT_EQ(grid.columns, 2);
  EXPECT_EQ(grid.rows, 2);
  EXPECT_GE(grid.columnWidth, 55);
  ASSERT_EQ(picker_.View().PositionBoxCount(), 3u);
  CRect client;
  picker_.View().GetClientRect(&client);
  EXPECT_EQ(BoxRect(0).TopLeft(), CPoint(20, 75));
  // The second column begins at half the client width, so its place follows the width the picker
  // was given.
  EXPECT_EQ(BoxRect(1).TopLeft(), CPoint(client.Width() / 2, 75));
  EXPECT_EQ(BoxRect(2).TopLeft(), CPoint(20, 100)) << "the third box starts the second row";
  CRect frame;
  picker_.GetWindowRect(&frame);
  EXPECT_GE(frame.Width(), 275);
  EXPECT_GE(frame.Height(), 323);
  EXPECT_TRUE(picker_.IsWindowVisible());
  EXPECT_TRUE(AllBoxesChecked());
  EXPECT_EQ(picker_.View().AllBox().GetCheck(), BST_CHECKED);
  // The sizes of the grid rules, shown at their least.
  EXPECT_EQ(PositionPickerSize({2, 2, 60}), CSize(170, 185));
  // The figures fit 50 + columns x width by 135 + rows x 25: two rows of 60 give 170 x 185, which
  // the shown size raises to 275 x 323.
  EXPECT_EQ(PositionPickerShownSize({2, 2, 60}), CSize(275, 323));
  // Ten rows of 200 give 450 x 385, which is past the least in both directions and stays as it is.
  EXPECT_EQ(PositionPickerShownSize({2, 10, 200}), CSize(450, 385));
}

TEST_F(PositionPickerTest, ReopeningKeepsTheSameBoxesTickedAgainAndOtherPositionsMakeThemAnew) {
  ASSERT_NO_FATAL_FAILURE(Open(Three()));
  // The address is kept to tell a reused box from a new one with the same caption.
  CUSkinCheckBox* first = &picker_.View().PositionBox(0);
  Click(picker_.View().PositionBox(0), V::kFirstPositionBox);
  EXPECT_EQ(picker_.View().AllBox().GetCheck(), BST_UNCHECKED) << "one box off: not all";
  // Closing only hides the picker; the same window is updated and shown again below.
  picker_.SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(picker_.IsWindowVisible());

  picker_.UpdatePositions(Three());
  picker_.ShowAt(50, 50);
  EXPECT_EQ(&picker_.View().PositionBox(0), first) << "the same codes keep the boxes";
  // The first box was off when the picker closed, so this shows that reopening ticks it again.
  EXPECT_TRUE(AllBoxesChecked());
  EXPECT_TRUE(picker_.IsWindowVisible());

  // P10 is in both sets, but P40 is new, so the sets differ and the boxes are rebuilt; two
  // positions fill a single row.
  picker_.UpdatePositions({{QStringLiteral(u"팀장"), "P10"}, {QStringLiteral(u"대리"), "P40"}});
  ASSERT_EQ(picker_.View().PositionBoxCount(), 2u);
  EXPECT_EQ(picker_.View().PositionBox(1).Caption(), QStringLiteral(u"대리"));
  EXPECT_EQ(picker_.View().Grid().rows, 1);
}

// "전체" clicked with every box on turns them all off, else all on; a box follows.
TEST_F(PositionPickerTest, TheAllBoxFollowsAndSetsThePositions) {
  ASSERT_NO_FATAL_FAILURE(Open(Three()));
  CUSkinCheckBox& all = picker_.View().AllBox();
  Click(all, V::kAllBox);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(picker_.View().PositionBox(i).GetCheck(), BST_UNCHECKED) << i;
  EXPECT_EQ(all.GetCheck(), BST_UNCHECKED);
  Click(picker_.View().PositionBox(2), V::kFirstPositionBox + 2);
  EXPECT_EQ(all.GetCheck(), BST_UNCHECKED);
  // Only the third box is on here, so the click has to fill in the other two instead of clearing
  // it.
  Click(all, V::kAllBox);
  EXPECT_TRUE(AllBoxesChecked()) << "some on: all on";
  EXPECT_EQ(all.GetCheck(), BST_CHECKED);
}

TEST_F(PositionPickerTest, WritingANoteLeavesTheTickedPositionsAndAddressesTheDepartment) {
  struct Case {
    std::vector<size_t> untick;
    std::vector<CString> chosen;
    int flags;
  };
  // Unticking index 1 leaves P10 and P60 and sets the per-position flag; unticking all three
  // leaves an empty choice and no flag, yet the note is still asked for.
  const std::vector<Case> cases = {
      {{1}, {"P10", "P60"}, NOTE_OPEN_PER_POSITION},
      {{0, 1, 2}, {}, 0},
  };
  ASSERT_NO_FATAL_FAILURE(Open(Three()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.size());
    notes_.clear();
    picker_.SetTarget("D110", QStringLiteral(u"인사팀"), 1);
    // Each round needs all boxes ticked at its start. Click toggles, so box 1, left off by the
    // first round, would otherwise be turned on in the second.
    picker_.ShowAt(100, 100);
    for (size_t index : c.untick) Click(picker_.View().PositionBox(index), V::kFirstPositionBox + index);
    picker_.View().RunCommand(V::kWriteNote);
    ASSERT_EQ(notes_.size(), 1u);
    const OPEN_MESSAGE_PARAM& note = notes_.front();
    EXPECT_TRUE(note.Writes());
    EXPECT_EQ(note.groupKey, "D110");
    EXPECT_EQ(note.groupName, QStringLiteral(u"인사팀"));
    EXPECT_EQ(note.isMyGroup, 1);
    EXPECT_EQ(note.flags, c.flags);
    std::vector<CString> chosen;
    for (const ChosenPosition& p : GetChosenPositions()) chosen.push_back(p.code);
    EXPECT_EQ(chosen, c.chosen);
    // Index 1 is unticked in both cases, so the stored position must show it off each time.
    EXPECT_EQ(picker_.View().Positions()[1].checkState, 0);
    // Hiding is waited for, so that the next ShowAt starts from a hidden picker.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !picker_.IsWindowVisible(); }));
  }
  picker_.ShowAt(100, 100);
  picker_.View().RunCommand(V::kCancel);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !picker_.IsWindowVisible(); }));
  // The one note is left from the last round, as notes_ is not cleared before the cancel.
  EXPECT_EQ(notes_.size(), 1u) << "cancel writes nothing";
}

TEST_F(PositionPickerTest, LosingTheActivationHidesThePickerAndTellsTheOwner) {
  ASSERT_NO_FATAL_FAILURE(Open(Three()));
  picker_.SetTarget("30", QStringLiteral(u"프로젝트"), 1);
  ASSERT_TRUE(picker_.IsPickerShown());
  picker_.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(picker_.IsWindowVisible());
  EXPECT_FALSE(picker_.IsPickerShown());
  // The notice need not have arrived when SendMessage returns, so the queue is pumped until the
  // owner has it.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !owner_.hidden.empty(); }));
  // The 1 is the third argument given to SetTarget above.
  EXPECT_EQ(owner_.hidden, std::vector<int>{1}) << "wParam: the buddy-group flag";
}

}  // namespace
