// A reservation page's drop-down box opens its list on every click, whether the list
// before it was closed by a pick or dismissed.
#include <gtest/gtest.h>

#include "reservation/reserve_drop_box.h"
#include "ui/list/popup_list.h"
#include "ui/skinned_test.h"

namespace {

class ReserveDropBoxTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateEx(0, "QvDropBoxOwner", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, 0));
  }
  void TearDown() override {
    // The hook holds references to locals of the finished test body, so it must not stay
    // installed.
    CPopupList::SetOpenHook(nullptr);
    owner_.DestroyWindow();
    qvtest::SkinnedUiTest::TearDown();
  }
  CWnd owner_;
};

TEST_F(ReserveDropBoxTest, EveryClickOpensTheList) {
  ReserveDropBox box(CRect(10, 10, 200, 40));
  box.CreateButton(&owner_, 1102);
  int opened = 0;
  int pick = 1;
  // Click returns only once the list has closed, so this hook has to end each opening itself, by a
  // pick or by a close.
  CPopupList::SetOpenHook([&](CPopupList* popup) {
    ++opened;
    EXPECT_EQ(box.open, 1);
    if (pick < 0) {
      popup->PostMessage(WM_CLOSE);
      return;
    }
    // Rows count as 25 pixels high and the click lands 10 below a row's top: pick 1 gives y = 35,
    // in the second row.
    const LPARAM at = MAKELPARAM(10, pick * 25 + 10);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  });
  const CStringArray choices = {QStringLiteral(u"본관"), QStringLiteral(u"별관"), QStringLiteral(u"연구동")};
  EXPECT_EQ(box.Click(&owner_, choices, choices[0]), 1);
  EXPECT_EQ(box.open, 0);
  pick = -1;
  // A dismissed list yields -1, while a pick yields its zero-based row.
  EXPECT_EQ(box.Click(&owner_, choices, choices[1]), -1);
  pick = 2;
  EXPECT_EQ(box.Click(&owner_, choices, choices[1]), 2);
  EXPECT_EQ(opened, 3);
}

}  // namespace
