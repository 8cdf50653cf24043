// The department picker: one department makes it as wide as its two buttons and 25
// pixels; every radio of 31 can be chosen; "확인" without a choice says "부서를
// 선택하세요" and stays, with a choice it empties and hides, as cancel and closing do,
// so that the next search starts with no radios.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/alert_box.h"
#include "common/window_factory.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"
#include "users/pickers/department_picker.h"

namespace {

using V = CPartListView;

// Holds one picker window per test and records alert texts in place of showing alerts.
class DepartmentPickerTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    // Returning null means no alert window is made. The text is kept in alerts_, so a test can
    // compare both the wording and the number of alerts.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& box) -> IOpenFrame* {
      alerts_.push_back(box.text);
      return nullptr;
    });
    ASSERT_TRUE(picker_.Create());
  }
  void TearDown() override {
    // The picker goes first, while the base fixture is still set up. The creator is removed next
    // because it refers to this object.
    picker_.DestroyWindow();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    qvtest::SkinnedUiTest::TearDown();
  }
  // Adds ids "D0", "D1" and so on, then shows the picker. It does not empty the picker first, so a
  // second call gives the expected count only if the picker was emptied in between.
  void Fill(int count) {
    for (int i = 0; i < count; ++i) {
      picker_.AddDepartment(QStringLiteral("D%1").arg(i), QStringLiteral(u"부서%1").arg(i));
    }
    picker_.ShowCentered(0, 0, 800, 600);
  }
  CRect FrameRect() {
    CRect r;
    picker_.GetWindowRect(&r);
    return r;
  }

  CPartListWindow picker_;
  std::vector<CString> alerts_;
};

TEST_F(DepartmentPickerTest, OneDepartmentIsAsWideAsTheButtonsAndCentredInTheRectangle) {
  picker_.AddDepartment("D110", QStringLiteral(u"인사팀"));
  picker_.ShowCentered(100, 100, 700, 500);
  V& view = picker_.View();
  const int buttons = view.OkButton().GetImageWidth() + view.CancelButton().GetImageWidth() + 25;
  // The wider of the two wins: the button row, or the radio's own width plus 20.
  EXPECT_EQ(FrameRect().Width(), std::max(buttons, view.Radio(0).GetFitWidth() + 20));
  EXPECT_EQ(FrameRect().Height(), 30 + 30 + 25 + view.OkButton().GetImageHeight());
  // The rectangle runs from 100 to 700, so its middle is 400. Halving an odd width can shift the
  // centre by one pixel.
  EXPECT_LE(std::abs(FrameRect().CenterPoint().x - 400), 1) << "centred, halved as integers";
  EXPECT_TRUE(picker_.IsWindowVisible());
}

TEST_F(DepartmentPickerTest, EveryOneOfThirtyOneDepartmentsCanBeChosen) {
  Fill(31);
  V& view = picker_.View();
  ASSERT_EQ(view.RadioCount(), 31u);
  // The first, the last but one and the last. Index 30 is chosen right after 29, so the check
  // below can see that 29 was released.
  for (const int index : {0, 29, 30}) {
    view.RunCommand(V::RadioId(static_cast<size_t>(index)));
    EXPECT_EQ(view.ChosenIndex(), index);
    EXPECT_EQ(view.Radio(static_cast<size_t>(index)).GetCheck(), BST_CHECKED);
  }
  EXPECT_EQ(view.Radio(29).GetCheck(), BST_UNCHECKED) << "one radio at a time";
  std::vector<UINT> ids;
  // Goes well past 31 to show that no radio id meets the ids of the two buttons and that each one
  // leads back to its index.
  for (size_t i = 0; i < 200; ++i) ids.push_back(V::RadioId(i));
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_NE(ids[i], V::kOk);
    EXPECT_NE(ids[i], V::kCancel);
    EXPECT_EQ(V::RadioIndex(ids[i]), static_cast<int>(i));
  }
}

TEST_F(DepartmentPickerTest, OkWithoutAChoiceStaysAndEveryEndEmptiesThePicker) {
  Fill(2);
  V& view = picker_.View();
  view.RunCommand(V::kOk);
  EXPECT_EQ(alerts_, std::vector<CString>{QStringLiteral(u"부서를 선택하세요")});
  EXPECT_TRUE(picker_.IsWindowVisible());
  EXPECT_EQ(view.RadioCount(), 2u);

  view.RunCommand(V::RadioId(1));
  view.RunCommand(V::kOk);
  EXPECT_EQ(view.RadioCount(), 0u) << "emptied by the confirm";
  EXPECT_TRUE(view.DepartmentIds().isEmpty());
  EXPECT_EQ(view.ChosenIndex(), -1);
  // The rows are gone at once, but the hiding may come with a later message, so it is pumped for.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !picker_.IsWindowVisible(); }));

  // The 0 stands for closing the window with WM_CLOSE. The picker is filled again in each round,
  // so this also shows that it can be used after every kind of end.
  for (const UINT end : {V::kCancel, static_cast<UINT>(0)}) {
    Fill(3);
    view.RunCommand(V::RadioId(0));
    if (end != 0) {
      view.RunCommand(end);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return !picker_.IsWindowVisible(); }));
    } else {
      picker_.SendMessage(WM_CLOSE, 0, 0);
    }
    EXPECT_FALSE(picker_.IsWindowVisible());
    EXPECT_EQ(view.RadioCount(), 0u);
    EXPECT_EQ(view.ChosenIndex(), -1);
  }
  // The alert from the start of the test is dropped, so the count below covers this filling alone.
  alerts_.clear();
  Fill(1);
  view.RunCommand(V::kOk);
  EXPECT_EQ(alerts_.size(), 1u) << "a new filling starts without a choice";
}

}  // namespace
