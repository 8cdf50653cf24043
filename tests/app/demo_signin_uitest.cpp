// A demo user signs in by the form: the development server over an empty data folder
// (seeded with the demo), the login form's own fields and button, the main view and the
// quick-menu bar's tab after.
#include <QDir>
#include <QWidget>

#include "app/signin_fixture.h"
#include "platform/window/messages.h"
#include "common/messenger_mgr.h"
#include "mainview/quick_menu_bar.h"
#include "users/sub_user_view.h"

namespace {

class DemoSignInTest : public qvtest::SignInFixture {};

TEST_F(DemoSignInTest, ADemoUserSignsInByTheForm) {
  QDir().mkpath(Data());
  ASSERT_TRUE(server_.Start(Data())) << server_.Error().toStdString();
  PointClientAt(server_.Host(), server_.Port(), true);
  Setting("Tab.ini", "TAB", "TAB_ORDER", "TAB_ORGANIZATION,TAB_USER,TAB_CHAT,TAB_MESSAGE,TAB_MORE");
  Setting("Tab.ini", "TAB", "TAB_FIRST", "TAB_ORGANIZATION");
  GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  window_ = std::make_unique<CMainWindow>();
  ASSERT_TRUE(window_->CreateMainFrame(CRect(400, 40, 750, 640)));
  window_->ShowWindow(SW_SHOW);
  CLoginView& view = window_->LoginView();
  ASSERT_NE(view.IdField().m_hWnd, 0u) << "the form is built";
  view.IdField().SetText("kimms");
  view.PasswordField().SetText("demo1234");
  view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_BUTTON, BN_CLICKED),
                   static_cast<LPARAM>(view.LoginButton().m_hWnd));
  ASSERT_TRUE(MainViewShown(20000)) << view.GetLoginStatus().toStdString();
  EXPECT_EQ(GetMyUserId(), "kimms");
  EXPECT_TRUE(qvtest::PumpUntil([this] { return window_->MainView().AfterLoginRuns() == 1; }, 5000));
  // The first tab (the organisation chart) is in front with the chart's top department,
  // and the buddy list has its folders.
  CMainView& main = window_->MainView();
  auto* users = dynamic_cast<CSubUserView*>(main.PageOf(TabPageKind::Users));
  ASSERT_NE(users, nullptr);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return users->GetOrgTree().FindRowById("D000") >= 0; }, 10000));
  EXPECT_EQ(main.CurrentPage(), main.PageOf(TabPageKind::Users));
  EXPECT_TRUE(users->GetOrgTree().IsWindowVisible());
  EXPECT_FALSE(users->GetBuddyTree().IsWindowVisible());
  EXPECT_GE(users->GetBuddyTree().FindRowById("10"), 0);
  // The quick-menu bar is not kept open (no SHOW_QUICKMENU): its small tab stands at the
  // main window's left edge, and a click there opens it.
  CQuickMenus* bar = main.QuickMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_TRUE(bar->IsCollapsed());
  CRect tab;
  bar->GetWindowRect(&tab);
  EXPECT_EQ(tab, bar->CollapsedRect());
  EXPECT_GT(tab.Width(), 0);
  // A picture of the main view for a person to look at (QV_SHOT=path).
  const QString shot = qEnvironmentVariable("QV_SHOT");
  if (!shot.isEmpty()) window_->GetWidget()->grab().save(shot);
}

}  // namespace
