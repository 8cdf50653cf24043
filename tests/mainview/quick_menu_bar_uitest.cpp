// The quick-menu bar beside its main window: button order and separator, the wheel,
// click recognition, badges, the slide animations on both sides (their timers driven
// by the test) and following a moved main window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "mainview/main_view.h"
#include "mainview/quick_menu_bar.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/event_pump.h"
#include "tests/mainview/recording_quick_menu_services.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/style_mgr.h"
#include "ui/skinned_test.h"

namespace {

class OwnerFrame : public CUSkinFrameWnd {};

CRect RectOf(const CWnd& window) {
  CRect rect;
  window.GetWindowRect(&rect);
  return rect;
}

MSG MessageTo(HWND hwnd, UINT message, WPARAM wParam = 0) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  return msg;
}

CRect ClientRectInBar(const CWnd& button) {
  CRect rect;
  button.GetWindowRect(&rect);
  button.GetParent()->ScreenToClient(&rect);
  return rect;
}

class QuickMenuBarTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    GETSINGLE(CStyleMgr).LoadStyles();
    style_ = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleQuickMenu>("QUICK");
    ASSERT_NE(style_, nullptr);
    savedStyle_ = *style_;
  }
  void TearDown() override {
    bar_.reset();
    if (owner_ != nullptr) owner_->DestroyWindow();
    *style_ = savedStyle_;
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  // Entries "KEY" (shown) and "!KEY" (hidden); every entry's action is given by `action`.
  // Entries named in `unlisted` get no record.
  void Configure(const QStringList& selection, const std::function<QString(const QString&)>& action,
                 const QStringList& unlisted = {}) {
    QStringList keys;
    for (QString entry : selection) {
      const QString key = entry.remove('!');
      if (unlisted.contains(key)) continue;
      keys << key;
      folders_.Installed("QuickMenu.ini", key, "ICON", "quick_talk.png");
      folders_.Installed("QuickMenu.ini", key, "ACTION", action(key));
      folders_.Installed("QuickMenu.ini", key, "CAPTION", key);
    }
    folders_.Installed("QuickMenu.ini", "MENU", "LIST", keys.join(','));
    folders_.Installed("QuickMenu.ini", "MENU", "SELECTLIST", selection.join(','));
    ClearIniValueCache();
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  }

  void MakeBar(int ownerHeight = 600) {
    owner_ = new OwnerFrame();
    const CRect rect(400, 100, 750, 100 + ownerHeight);
    ASSERT_TRUE(owner_->CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr));
    owner_->ShowWindow(SW_SHOW);
    auto services = std::make_unique<qvtest::RecordingQuickMenuServices>();
    services_ = services.get();
    bar_ = std::make_unique<CQuickMenus>(std::move(services));
    bar_->SetEdition({});
    ASSERT_TRUE(bar_->CreateBar(owner_));
    bar_->SetBarVisible(true);
    qvtest::PumpFor(20);
  }

  CStringArray Keys() const {
    CStringArray keys;
    for (CUQuickMenuButton* button : bar_->Buttons()) keys << button->key;
    return keys;
  }

  void Click(CUQuickMenuButton* down, CUQuickMenuButton* up) {
    MSG press = MessageTo(down->GetSafeHwnd(), WM_LBUTTONDOWN);
    bar_->PreTranslateMessage(&press);
    MSG release = MessageTo(up->GetSafeHwnd(), WM_LBUTTONUP);
    bar_->PreTranslateMessage(&release);
  }

  // Ticks the animation timer until the slide has ended (a bounded number of ticks).
  void Drive(UINT_PTR timer) {
    for (int tick = 0; tick < 400; ++tick) {
      bar_->SendMessage(WM_TIMER, timer, 0);
      if (!bar_->IsAnimating()) return;
    }
    ADD_FAILURE() << "the slide did not end";
  }

  drawStyleQuickMenu* style_ = nullptr;
  drawStyleQuickMenu savedStyle_;
  OwnerFrame* owner_ = nullptr;
  std::unique_ptr<CQuickMenus> bar_;
  qvtest::RecordingQuickMenuServices* services_ = nullptr;
};

TEST_F(QuickMenuBarTest, HiddenEntriesComeFirstWithTheSeparatorBelowThem) {
  Configure({"A", "!B", "C", "!D", "GHOST"}, [](const QString&) { return "1029"; }, {"GHOST"});
  MakeBar();
  EXPECT_EQ(Keys(), (CStringArray{"B", "D", "A", "C"})) << "an entry without a record gets no button";
  std::vector<bool> shown;
  for (CUQuickMenuButton* button : bar_->Buttons()) shown.push_back(button->shown);
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(bar_->Buttons()[2]->GetDlgCtrlID(), 1002u);
  EXPECT_EQ(bar_->ItemSize(), CSize(28, 28)) << "one frame of the four-frame strip";
  const CRect d = ClientRectInBar(*bar_->Buttons()[1]);
  const CRect a = ClientRectInBar(*bar_->Buttons()[2]);
  EXPECT_EQ(a.top - d.top, 28 + style_->metrics[8]);
  EXPECT_EQ(bar_->SeparatorTop(), d.top + 28 + style_->metrics[8] + 10);
  EXPECT_EQ(CString(kQuickMenuTitle), bar_->GetWindowText());
  EXPECT_NE(bar_->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
}

TEST_F(QuickMenuBarTest, ARebuildTakesTheNewSelection) {
  Configure({"A", "B"}, [](const QString&) { return "1029"; });
  MakeBar();
  Configure({"!C", "A"}, [](const QString&) { return "1015"; });
  bar_->Rebuild();
  qvtest::PumpFor(20);
  EXPECT_EQ(Keys(), (CStringArray{"C", "A"}));
  EXPECT_EQ(bar_->Buttons()[0]->GetDlgCtrlID(), 1000u);
  EXPECT_EQ(bar_->Buttons()[1]->action, "1015");
  EXPECT_TRUE(bar_->Buttons()[1]->IsWindowVisible());
}

TEST_F(QuickMenuBarTest, WheelRollingNeverLeavesEmptySlots) {
  QStringList entries;
  for (int i = 0; i < 9; ++i) entries << QString("E%1").arg(i);
  Configure(entries, [](const QString&) { return "1029"; });
  MakeBar(200);
  const int count = static_cast<int>(bar_->Buttons().size());
  const int slotCount = bar_->VisibleCount();
  ASSERT_GT(slotCount, 1);
  ASSERT_LT(slotCount, count);
  for (int roll = 0; roll < count + 3; ++roll) {
    bar_->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    qvtest::PumpFor(5);
    EXPECT_LE(bar_->FirstVisible() + bar_->VisibleCount(), count);
    EXPECT_EQ(bar_->VisibleCount(), slotCount);
  }
  EXPECT_EQ(bar_->FirstVisible(), count - slotCount) << "the last slot holds the last button";
  EXPECT_TRUE(bar_->Buttons().back()->IsWindowVisible());
  EXPECT_FALSE(bar_->Buttons().front()->IsWindowVisible());
  for (int roll = 0; roll < count + 3; ++roll) {
    bar_->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    qvtest::PumpFor(5);
  }
  EXPECT_EQ(bar_->FirstVisible(), 0);
}

TEST_F(QuickMenuBarTest, OnlyAPressAndReleaseOnOneButtonRunsItsAction) {
  Configure({"A", "B", "PLACE"}, [](const QString& key) { return key == "A" ? "1029" : key == "B" ? "1015" : ""; });
  MakeBar();
  CUQuickMenuButton* a = bar_->Buttons()[0];
  CUQuickMenuButton* b = bar_->Buttons()[1];
  Click(a, b);
  EXPECT_TRUE(services_->calls.isEmpty()) << "released on another button";
  Click(b, b);
  EXPECT_EQ(services_->calls, QStringList{"SelectTab 1018"});
  Click(bar_->Buttons()[2], bar_->Buttons()[2]);
  EXPECT_EQ(services_->calls.size(), 1) << "an empty action does nothing";
  bar_->Collapse(true);
  Click(a, a);
  EXPECT_EQ(services_->calls.size(), 1) << "nothing while sliding";
  MSG altF4 = MessageTo(bar_->GetSafeHwnd(), WM_SYSKEYDOWN, VK_F(4));
  EXPECT_TRUE(bar_->PreTranslateMessage(&altF4));
}

TEST_F(QuickMenuBarTest, ABadgeForASharedActionReachesTheFirstButtonOnly) {
  Configure({"A", "B", "C"}, [](const QString& key) { return key == "C" ? "1001" : "1000"; });
  MakeBar();
  qv::SendOwned(bar_->GetSafeHwnd(), UM_QUICK_MENU_BADGE, std::make_unique<CString>("1000"), 7);
  qv::SendOwned(bar_->GetSafeHwnd(), UM_QUICK_MENU_BADGE, std::make_unique<CString>("9999"), 3);
  EXPECT_EQ(bar_->Buttons()[0]->BadgeCount(), 7);
  EXPECT_EQ(bar_->Buttons()[1]->BadgeCount(), 0);
  EXPECT_EQ(bar_->Buttons()[2]->BadgeCount(), 0);
}

TEST_F(QuickMenuBarTest, SlidesEndAtTheirRectanglesOnBothSides) {
  Configure({"A", "B"}, [](const QString&) { return "1029"; });
  struct Side {
    int leftSide;
    UINT_PTR expand;
    UINT_PTR collapse;
  };
  for (const Side side : {Side{1, kExpandLeftTimer, kCollapseLeftTimer}, Side{0, kExpandRightTimer, kCollapseRightTimer}}) {
    style_->metrics[4] = side.leftSide;
    bar_.reset();
    if (owner_ != nullptr) owner_->DestroyWindow();
    MakeBar();
    const CRect main = RectOf(*owner_);
    const int width = bar_->BarWidth();
    bar_->Collapse(true);
    Drive(side.collapse);
    EXPECT_TRUE(bar_->IsCollapsed());
    const CRect tab = side.leftSide ? CRect(main.left - 24, main.top + 8, main.left, main.top + 32)
                                    : CRect(main.right, main.top + 8, main.right + 24, main.top + 32);
    EXPECT_EQ(RectOf(*bar_), tab) << "side " << side.leftSide;
    bar_->Expand(true);
    Drive(side.expand);
    const CRect open = side.leftSide ? CRect(main.left - width, main.top, main.left, main.bottom)
                                     : CRect(main.right - 12, main.top, main.right - 12 + width, main.bottom);
    EXPECT_EQ(RectOf(*bar_), open) << "side " << side.leftSide;
    EXPECT_FALSE(bar_->IsCollapsed());
  }
}

TEST_F(QuickMenuBarTest, TheColourKeysPixelsAreLeftOutOfTheWindowsShape) {
  // A site's middle image whose left half is the colour key.
  QImage middle(48, 4, QImage::Format_RGB32);
  middle.fill(QColor(242, 242, 242));
  for (int x = 0; x < 24; ++x) {
    for (int y = 0; y < 4; ++y) middle.setPixelColor(x, y, QColor(250, 0, 250));
  }
  ASSERT_TRUE(middle.save(folders_.CustomSkinDir() + "quickmenu_bg_middle.png"));
  Configure({"A"}, [](const QString&) { return "1029"; });
  MakeBar();
  const QRegion shape = bar_->GetWindowRgn();
  ASSERT_FALSE(shape.isEmpty());
  EXPECT_FALSE(shape.contains(QPoint(5, 300)));
  EXPECT_TRUE(shape.contains(QPoint(30, 300)));
  EXPECT_TRUE(shape.contains(QPoint(5, 2))) << "the top image covers the key there";
}

TEST_F(QuickMenuBarTest, TheMainViewsBarFollowsTheMovedMainWindow) {
  Configure({"A"}, [](const QString&) { return "1029"; });
  owner_ = new OwnerFrame();
  const CRect rect(400, 100, 750, 700);
  ASSERT_TRUE(owner_->CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr));
  owner_->ShowWindow(SW_SHOW);
  CMainView view;
  view.CreateQuickMenuBar(owner_);
  CQuickMenus* bar = view.QuickMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetOwner(), owner_);
  bar->SetBarVisible(true);
  owner_->MoveWindow(500, 150, 350, 500, TRUE);
  qvtest::PumpFor(20);
  EXPECT_EQ(RectOf(*bar), CRect(500 - bar->BarWidth(), 150, 500, 650));
  bar->Collapse(false);
  owner_->MoveWindow(520, 160, 350, 500, TRUE);
  qvtest::PumpFor(20);
  EXPECT_EQ(RectOf(*bar), CRect(520 - 24, 168, 520, 192));
}

}  // namespace
