// The user search dialog's own frame on two screens: maximised, it fills the monitor
// that holds its centre (the second one here) and swaps its title buttons; restored,
// it returns to where it was; a header double click does the same.
#include <gtest/gtest.h>

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "ui/skinned_test.h"
#include "ui/two_screens.h"
#include "users/search/user_search_dialog.h"

namespace {

CRect RectOf(CWnd& window) {
  CRect rect;
  window.GetWindowRect(&rect);
  return rect;
}

class UserSearchFrameTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    ASSERT_TRUE(UpgradeSchema(DatabaseInterface::GetInstance()));
    InstallConfigTableAccess(CDBEmulator::GetInstance());
    UserSearchDialogOptions options;
    options.size = CSize(700, 450);
    options.title = QStringLiteral(u"직원 검색");
    dialog_ = std::make_unique<CUserSearchDialog>(options);
    ASSERT_TRUE(dialog_->CreateAndShow());
    listtest::PumpFor(20);
  }
  void TearDown() override {
    dialog_.reset();
    SetConfigTableAccess(ConfigTableAccess{});
    qvtest::SkinnedUiTest::TearDown();
  }
  std::unique_ptr<CUserSearchDialog> dialog_;
};

TEST_F(UserSearchFrameTest, ItOpensCentredOnThePrimaryScreenAtItsSize) {
  EXPECT_EQ(RectOf(*dialog_), CRect(290, 175, 990, 625));
  MINMAXINFO info{};
  dialog_->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 700);
  EXPECT_EQ(info.ptMinTrackSize.y, 450);
}

TEST_F(UserSearchFrameTest, MaximiseFillsTheSecondScreenAndRestoreReturns) {
  dialog_->MoveWindow(-900, 100, 700, 450);
  const CRect before = RectOf(*dialog_);
  dialog_->SendMessage(WM_COMMAND, CUserSearchDialog::kMaximizeButton, 0);
  EXPECT_EQ(RectOf(*dialog_), CRect(qvtest::kLeftScreenX, 0, 0, qvtest::kLeftScreenHeight));
  EXPECT_TRUE(dialog_->IsMaximized());
  EXPECT_FALSE(dialog_->MaximizeButton().IsWindowVisible());
  EXPECT_TRUE(dialog_->RestoreButton().IsWindowVisible());
  EXPECT_EQ(dialog_->HitCodeAt(CPoint(3, 3)), HTCAPTION) << "no resizing while maximised";
  // The header's double click restores.
  dialog_->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(200, 10));
  EXPECT_EQ(RectOf(*dialog_), before);
  EXPECT_FALSE(dialog_->IsMaximized());
  EXPECT_TRUE(dialog_->MaximizeButton().IsWindowVisible());
  EXPECT_FALSE(dialog_->RestoreButton().IsWindowVisible());
  dialog_->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(200, 10));
  EXPECT_TRUE(dialog_->IsMaximized());
}

}  // namespace
