// The main view's tab pages: the page set of the main-function bits, rebuilds, the
// note page's replacement and the selection of a page by its navigation id.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>
#include <memory>
#include <thread>
#include <tuple>

#include "common/broadcaster.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/users_page_messages.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "mainview/main_view.h"
#include "net/session_config_values.h"
#include "support/config_table.h"
#include "support/message_counter.h"
#include "ui/skin/navi_tab.h"
#include "ui/skinned_test.h"

namespace {

// A page that keeps what is posted or sent to it.
class CRecordingPage : public CNaviTabView {
 public:
  explicit CRecordingPage(TabPageKind kind) : kind(kind) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER || message == WM_CLOSE) received.push_back({message, lParam});
    if (message >= WM_USER) withWParam.push_back({message, wParam, lParam});
    return CNaviTabView::WindowProc(message, wParam, lParam);
  }
  TabPageKind kind;
  std::vector<std::pair<UINT, LPARAM>> received;
  std::vector<std::tuple<UINT, WPARAM, LPARAM>> withWParam;
};

const TabPageKind kAllKinds[] = {TabPageKind::Chat,     TabPageKind::Users, TabPageKind::Note,
                                 TabPageKind::Alarm,    TabPageKind::Cloud, TabPageKind::TeamTalk,
                                 TabPageKind::More,     TabPageKind::Conference, TabPageKind::Custom,
                                 TabPageKind::Video};

class MainViewPagesTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    for (TabPageKind kind : kAllKinds) {
      GETSINGLE(CUWindowFactory).SetPageCreator(kind, [this, kind](int, CWnd* parent, CWnd*) -> CNaviTab* {
        auto page = std::make_unique<CRecordingPage>(kind);
        if (!page->CreateTabPage(parent)) return nullptr;
        page->ShowWindow(SW_HIDE);
        ++created[kind];
        return page.release();
      });
    }
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvPagesParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 350, 600), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    view_.reset();
    parent_.DestroyWindow();
    for (TabPageKind kind : kAllKinds) GETSINGLE(CUWindowFactory).SetPageCreator(kind, {});
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    CMessengerMgr::GetInstance().SetLockMode(false);
    qv::SiteProfile().Set(&SiteProfileValues::firstNoteFolder, FIRST_NOTE_FOLDER_DEFAULT);
    SkinnedUiTest::TearDown();
  }
  void MakeView(int bits) {
    CMessengerMgr::GetInstance().SetMainFunctionBits(bits);
    view_ = std::make_unique<CMainView>();
    ASSERT_TRUE(view_->CreateView(&parent_, CRect(0, 0, 350, 600), RGB(255, 255, 255)));
    view_->ShowWindow(SW_SHOW);
  }
  std::vector<TabPageKind> Kinds() const {
    std::vector<TabPageKind> kinds;
    for (CNaviTab* page : view_->TabPages()) kinds.push_back(static_cast<CRecordingPage*>(page)->kind);
    return kinds;
  }
  CRecordingPage* Page(TabPageKind kind) const { return static_cast<CRecordingPage*>(view_->PageOf(kind)); }

  CWnd parent_;
  std::unique_ptr<CMainView> view_;
  std::map<TabPageKind, int> created;
};

using K = TabPageKind;

TEST_F(MainViewPagesTest, TheCreationBitsChooseThePages) {
  struct Case {
    int bits;
    std::vector<K> pages;
  };
  for (const Case& c : {Case{0x03, {K::Chat, K::Users, K::Note, K::More, K::Custom}},
                        Case{0x7fff, {K::Chat, K::Users, K::Note, K::Alarm, K::Cloud, K::TeamTalk, K::More,
                                      K::Conference, K::Custom, K::Video}}}) {
    MakeView(c.bits);
    EXPECT_EQ(Kinds(), c.pages) << c.bits;
    EXPECT_EQ(GetMainViewWindow(), view_->GetSafeHwnd());  // published for UM_SELECT_TAB
  }
  view_.reset();
  EXPECT_EQ(GetMainViewWindow(), HWND(0));
}

TEST_F(MainViewPagesTest, RebuildsFollowTheMaskAndNeverMakeASecondFactoryPage) {
  MakeView(0x03);
  view_->RebuildTabPages(0x4000 | 0x10 | 0x02 | 0x08);
  view_->RebuildTabPages(0x4000 | 0x10 | 0x02 | 0x08);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Users, K::Note, K::Alarm, K::Conference, K::More}));
  for (K kind : {K::Note, K::Alarm, K::Conference, K::More, K::Users}) EXPECT_EQ(created[kind], 1);
  view_->RebuildTabPages(0);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::More}));
  EXPECT_EQ(view_->FindTabIndex(view_->PageOf(K::More)), 0);
  EXPECT_EQ(view_->FindTabIndex(view_->PageOf(K::Note)), -1);
}

TEST_F(MainViewPagesTest, TheNotePageIsReplacedAndStaysInFrontWhenItWas) {
  MakeView(0x03);
  view_->RecreateNotePage(0x01);  // without the notes bit nothing happens
  EXPECT_EQ(created[K::Note], 1);
  view_->OnSelectTab(NAVI_MESSAGE, 0);
  CRecordingPage* old = Page(K::Note);
  ASSERT_EQ(view_->CurrentPage(), old);
  view_->RecreateNotePage(0x02);
  EXPECT_EQ(created[K::Note], 2);
  CRecordingPage* fresh = Page(K::Note);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(view_->CurrentPage(), fresh);
  EXPECT_TRUE(fresh->IsWindowVisible());
  EXPECT_EQ(Kinds().back(), K::Note);
  // The view and its new page take a wheel without touching the deleted page.
  view_->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(10, 10));
  QCoreApplication::sendPostedEvents();
  // Not in the array (after a rebuild without it): nothing to replace.
  view_->RebuildTabPages(0x01);
  view_->RecreateNotePage(0x02);
  EXPECT_EQ(created[K::Note], 2);
}

TEST_F(MainViewPagesTest, SelectionTable) {
  struct Case {
    int id;
    bool lock;
    K shown;        // the visible page (More standing for none when nothing shows)
    bool anyShown;
    int currentId;
    bool highlight;
  };
  for (const Case& c : {
           Case{NAVI_CHAT, false, K::Chat, true, NAVI_CHAT, true},
           Case{NAVI_MESSAGE, false, K::Note, true, NAVI_MESSAGE, true},
           Case{NAVI_ORGANIZATION, false, K::Users, true, NAVI_ORGANIZATION, true},
           Case{NAVI_POPMENU, false, K::More, true, NAVI_POPMENU, false},
           Case{NAVI_MESSAGE, true, K::More, false, NAVI_MESSAGE, true},
           Case{NAVI_DALVIN, true, K::Custom, true, 0, true},
           Case{NAVI_COMMONGROUP, true, K::More, false, NAVI_COMMONGROUP, true},
           Case{NAVI_VIDEO, false, K::More, false, NAVI_VIDEO, true},  // no video bit: nothing shows
           Case{1021, false, K::More, false, 0, false},
           Case{1027, false, K::More, false, 0, false},
       }) {
    SCOPED_TRACE(c.id);
    MakeView(0x03);
    qvtest::CMessageCounter bar(UM_TAB_HIGHLIGHT);
    view_->SetNavigationBarWindow(bar.GetSafeHwnd());
    if (c.lock) view_->SetLockMode(true);
    view_->OnSelectTab(c.id, 0);
    QCoreApplication::sendPostedEvents();
    int visible = 0;
    for (CNaviTab* page : view_->TabPages()) visible += ::IsWindowVisible(page->TabWindow()) ? 1 : 0;
    EXPECT_EQ(visible, c.anyShown ? 1 : 0);
    if (c.anyShown) {
      EXPECT_TRUE(Page(c.shown)->IsWindowVisible());
    }
    EXPECT_EQ(view_->CurrentNavigationId(), c.currentId);
    EXPECT_EQ(bar.count, c.highlight ? 1 : 0);
    if (c.lock) view_->SetLockMode(false);
    view_.reset();
  }
}

TEST_F(MainViewPagesTest, SelectedPagesArePreparedByWhatIsPostedToThem) {
  qv::SiteProfile().Set(&SiteProfileValues::firstNoteFolder, 0);
  MakeView(0x03);
  view_->OnSelectTab(NAVI_MESSAGE, 1);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Page(K::Note)->received, (std::vector<std::pair<UINT, LPARAM>>{{UM_TAB_SHOW_NOTE_LIST, 4}}));
  EXPECT_EQ(Page(K::Chat)->received, (std::vector<std::pair<UINT, LPARAM>>{{UM_TAB_CHAT_LEFT, 0}}));
  // Selecting the chat page does not tell it that it left.
  view_->OnSelectTab(NAVI_CHAT, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Page(K::Chat)->received.size(), 1u);
  EXPECT_EQ(view_->CurrentPage(), view_->PageOf(K::Chat));
}

// The users page's ids switch its sub-view (lParam 1 keeps the focus where it is); the
// organisation and buddy-list ids also clear the trees' selection.
TEST_F(MainViewPagesTest, TheUsersIdsSwitchTheUsersPageSubView) {
  using Sent = std::tuple<UINT, WPARAM, LPARAM>;
  struct Case {
    int id;
    LPARAM lParam;
    std::vector<Sent> sent;
  };
  const Sent clear{UM_USERS_CLEAR_SELECTION, 1, 0};
  for (const Case& c : {Case{NAVI_ORGANIZATION, 0, {{UM_USERS_SHOW_SUB_VIEW, 1, 1}, clear}},
                        Case{NAVI_USER, 1, {{UM_USERS_SHOW_SUB_VIEW, 2, 0}, clear}},
                        Case{NAVI_USER, 0, {{UM_USERS_SHOW_SUB_VIEW, 2, 1}, clear}},
                        Case{NAVI_SEARCH, 0, {{UM_USERS_SHOW_SUB_VIEW, 3, 1}}},
                        Case{NAVI_COMMONGROUP, 0, {{UM_USERS_SHOW_SUB_VIEW, 4, 1}}},
                        Case{NAVI_AGENCYGROUP, 1, {{UM_USERS_SHOW_SUB_VIEW, 5, 0}}},
                        Case{NAVI_MESSAGE, 0, {}}}) {
    SCOPED_TRACE(c.id);
    MakeView(0x07);
    view_->OnSelectTab(c.id, c.lParam);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Page(K::Users)->withWParam, c.sent);
    view_.reset();
  }
}

// A "setConfig" reload asked for on another thread rebuilds the records on this one.
TEST_F(MainViewPagesTest, AReloadFromAWorkerThreadRunsOnTheInterfaceThread) {
  folders_.Installed("Tab.ini", "TAB", "TAB_ORDER", "TAB_CHAT,TAB_MESSAGE");
  ClearIniValueCache();
  CMessengerMgr& manager = CMessengerMgr::GetInstance();
  manager.LoadTabAndMenuConfig();
  InstallTabAndMenuReloads();
  manager.SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  std::thread receive([&] { manager.ReloadTabOrder(); });
  receive.join();
  EXPECT_EQ(manager.TabRecords().size(), 2u);  // queued, not yet run
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(manager.TabRecords().size(), 1u);
  EXPECT_EQ(manager.TabRecords()[0].key, "TAB_CHAT");
  for (auto which : {CMessengerMgr::Reload::QuickMenuList, CMessengerMgr::Reload::TabOrder,
                     CMessengerMgr::Reload::TabAndMenuConfig})
    manager.SetReloadHandler(which, {});
  ClearIniValueCache();
}

// After sign-in the stored web banner reaches the registered pages, where the site
// uses banners.
TEST_F(MainViewPagesTest, TheStoredWebBannerIsPassedOnAfterSignIn) {
  struct BannerPage : CSloganInterface {
    void SetSloganText(const CString&) override {}
    void SetWebBannerUrl(const CString& address) override { addresses.push_back(address); }
    std::vector<CString> addresses;
  } page;
  std::map<CString, CString> table{{"BROWSER_SLOGAN", "http://banner/"}};
  SetConfigTableAccess(qvtest::MapConfigTable(table));
  GETSINGLE(CBroadCaster).AddSloganObserver(&page);
  for (const char* useBanner : {"N", "Y"}) {
    folders_.Installed("Client.ini", "CLIENT", "USE_BANNER", useBanner);
    ClearIniValueCache();
    MakeView(0x03);
    view_->SendMessage(UM_PROCESS_LOGIN_MAINVIEW, 0, 0);
    view_->StopIdleWatch();
    view_.reset();
  }
  EXPECT_EQ(page.addresses, (std::vector<CString>{"http://banner/"}));
  EXPECT_EQ(SessionConfig().banner.load(), 1);
  GETSINGLE(CBroadCaster).RemoveSloganObserver(&page);
  GETSINGLE(CMessengerMgr).SetNotificationsReady(false);
  SetConfigTableAccess({});
  ResetSessionConfig();
  ClearIniValueCache();
}

// Who receives what the main view passes on.
TEST_F(MainViewPagesTest, PassedOnMessagesReachTheirPages) {
  struct Case {
    UINT message;
    std::vector<K> receivers;
  };
  for (const Case& c : {Case{WM_USER + 277, {K::Users}}, Case{WM_USER + 601, {K::Users}},
                        Case{WM_USER + 534, {K::Note}}, Case{WM_USER + 898, {K::Chat}},
                        Case{WM_USER + 295, {K::Chat, K::Users, K::Note, K::More, K::Custom}},
                        Case{WM_USER + 376, {K::Note}}}) {
    SCOPED_TRACE(c.message);
    MakeView(0x03);
    view_->SendMessage(c.message, 7, 9);
    QCoreApplication::sendPostedEvents();
    std::vector<K> got;
    for (CNaviTab* page : view_->TabPages()) {
      for (const auto& [message, lParam] : static_cast<CRecordingPage*>(page)->received) {
        if (message == c.message) got.push_back(static_cast<CRecordingPage*>(page)->kind);
      }
    }
    EXPECT_EQ(got, c.receivers);
    view_.reset();
  }
  // WM_USER+376 brings the note page to the front; with an alarm page, that one.
  MakeView(0x03 | MAIN_FUNCTION_ALARM);
  view_->SendMessage(WM_USER + 376, 0, 0);
  EXPECT_EQ(view_->CurrentPage(), view_->PageOf(K::Alarm));
  // WM_USER+372 selects the users page unless it is in front already.
  view_->SendMessage(WM_USER + 372, 0, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_USER);
  view_->OnSelectTab(NAVI_ORGANIZATION, 0);
  view_->SendMessage(WM_USER + 372, 0, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_ORGANIZATION);
}

}  // namespace
