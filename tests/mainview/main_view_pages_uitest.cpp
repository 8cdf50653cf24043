// The main view's tab pages: the page set of the main-function bits, rebuilds, the
// note page's replacement and the selection of a page by its navigation id.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "common/broadcaster.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "login/login_module.h"
#include "mainview/main_view.h"
#include "mainview/main_view_messages.h"
#include "mainview/tab_page_interfaces.h"
#include "net/session_config_values.h"
#include "platform/window/message_sink.h"
#include "platform/window/owned_post.h"
#include "support/config_table.h"
#include "support/event_pump.h"
#include "storage/store_messages.h"
#include "support/message_counter.h"
#include "ui/skin/navi_tab.h"
#include "ui/skinned_test.h"

namespace {

// What a recording page keeps: the messages posted or sent to it, and the calls of
// its tab interface, all in one log of the test ("Note+549", "Users.SubView2/focus").
struct Recorder {
  Recorder(TabPageKind kind, std::vector<std::string>* log) : kind(kind), log(log) {}
  virtual ~Recorder() = default;
  void Call(const std::string& what) const { log->push_back(Name().append(".").append(what)); }
  std::string Name() const {
    static const std::map<TabPageKind, std::string> names = {
        {TabPageKind::Chat, "Chat"},         {TabPageKind::Users, "Users"},   {TabPageKind::Note, "Note"},
        {TabPageKind::Alarm, "Alarm"},       {TabPageKind::Cloud, "Cloud"},   {TabPageKind::TeamTalk, "Team"},
        {TabPageKind::More, "More"},         {TabPageKind::Conference, "Conf"}, {TabPageKind::Custom, "Custom"},
        {TabPageKind::Video, "Video"},       {TabPageKind::Web, "Web"}};
    return names.at(kind);
  }
  // Messages of the pages' own traffic (creation, painting) below WM_USER are left out.
  void Received(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message < WM_USER && message != WM_CLOSE) return;
    received.push_back({message, lParam});
    std::ostringstream entry;
    entry << Name() << '+' << message - WM_USER;
    if (message == UM_NOTE_TAB_SELECT_LIST) entry << '(' << lParam << ')';
    if (message == UM_USERS_CLEAR_SELECTION) entry << '(' << wParam << ')';
    if (message != UM_SLOGAN_CHANGED) log->push_back(entry.str());
    // The texts the real pages take over.
    if (message == UM_NOTE_TAB_SEARCH_SENDER && kind != TabPageKind::Chat) {
      EXPECT_EQ(qv::TakePostedValue<UserIdsAndNames>(wParam).ids, QString());
    }
    if (message == UM_TAB_CHAT_PARTICIPANT && kind == TabPageKind::Chat) {
      const UserIdsAndNames user = qv::TakePostedValue<UserIdsAndNames>(wParam);
      participant = {user.ids, user.names};
    }
    if (message == UM_ADD_TO_BUDDY_LIST && kind == TabPageKind::Users) {
      addedToBuddies.append(qv::TakePostedValue<UserIdsAndNames>(wParam).ids);
    }
    if (message == UM_ROOM_LIST_CHANGED && kind == TabPageKind::Chat) {
      roomTexts.append(qv::TakePostedValue<CString>(wParam));
    }
  }
  static constexpr UINT UM_USERS_CLEAR_SELECTION = WM_USER + 68;
  static constexpr UINT UM_SLOGAN_CHANGED = WM_USER + 1403;
  TabPageKind kind;
  std::vector<std::string>* log;
  std::vector<std::pair<UINT, LPARAM>> received;
  QStringList roomTexts;
  QStringList addedToBuddies;
  QStringList participant;
};

template <typename Base>
class CRecordingPageOf : public Base, public Recorder {
 public:
  using Recorder::Recorder;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    Received(message, wParam, lParam);
    return Base::WindowProc(message, wParam, lParam);
  }
};

using CRecordingPage = CRecordingPageOf<CNaviTabView>;

class CNotePage : public CRecordingPageOf<CSubMessageInterface> {
 public:
  using CRecordingPageOf::CRecordingPageOf;
  void RefreshCurrentList() override { Call("Refresh"); }
  void ReloadAllLists() override { Call("ReloadAll"); }
  void ClearSearch(int flag) override { Call("ClearSearch" + std::to_string(flag)); }
  void NavigateWebPage() override { Call("Banner"); }
};

class CAlarmPage : public CRecordingPageOf<CSubAlarmInterface> {
 public:
  using CRecordingPageOf::CRecordingPageOf;
  void RefreshCurrentList() override { Call("Refresh"); }
  void ReloadAllLists() override { Call("ReloadAll"); }
  void ClearSearch(int flag) override { Call("ClearSearch" + std::to_string(flag)); }
};

class CMorePage : public CRecordingPageOf<CSubOtherInterface> {
 public:
  using CRecordingPageOf::CRecordingPageOf;
  void OnAfterLogin() override { Call("AfterLogin"); }
  void NavigateWebPage() override { Call("Banner"); }
};

class CUsersPage : public CRecordingPage, public CUsersPageOperations {
 public:
  using CRecordingPage::CRecordingPage;
  void SwitchSubView(int subView, bool takeFocus) override {
    Call("SubView" + std::to_string(subView) + (takeFocus ? "/focus" : "/keep"));
  }
  void ClearSearchText() override { Call("ClearText"); }
  void ClearSearchResult() override { Call("ClearResult"); }
  void PrepareSearchSubView() override { Call("PrepareSearch"); }
  void ReloadWebBanner() override { Call("Banner"); }
};

class CChatPage : public CRecordingPage, public CChatPageOperations {
 public:
  using CRecordingPage::CRecordingPage;
  void ReloadWebBanner() override { Call("Banner"); }
};

Recorder* MakeRecordingPage(TabPageKind kind, std::vector<std::string>* log, CWnd* parent) {
  std::unique_ptr<CNaviTabView> page;
  switch (kind) {
    case TabPageKind::Note: page = std::make_unique<CNotePage>(kind, log); break;
    case TabPageKind::Alarm: page = std::make_unique<CAlarmPage>(kind, log); break;
    case TabPageKind::More: page = std::make_unique<CMorePage>(kind, log); break;
    case TabPageKind::Users: page = std::make_unique<CUsersPage>(kind, log); break;
    case TabPageKind::Chat: page = std::make_unique<CChatPage>(kind, log); break;
    default: page = std::make_unique<CRecordingPage>(kind, log); break;
  }
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return dynamic_cast<Recorder*>(page.release());
}

const TabPageKind kAllKinds[] = {TabPageKind::Chat,     TabPageKind::Users,      TabPageKind::Note,
                                 TabPageKind::Alarm,    TabPageKind::Cloud,      TabPageKind::TeamTalk,
                                 TabPageKind::More,     TabPageKind::Conference, TabPageKind::Custom,
                                 TabPageKind::Video,    TabPageKind::Web};

class MainViewPagesTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    for (TabPageKind kind : kAllKinds) {
      GETSINGLE(CUWindowFactory).SetPageCreator(kind, [this, kind](int, CWnd* parent, CWnd*) -> CNaviTab* {
        Recorder* page = MakeRecordingPage(kind, &log, parent);
        if (page == nullptr) return nullptr;
        ++created[kind];
        return dynamic_cast<CNaviTab*>(page);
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
    SessionConfig().banner.store(0);
    SetGroupwareWebViewWindow(0);
    SkinnedUiTest::TearDown();
  }
  void MakeView(int bits) {
    CMessengerMgr::GetInstance().SetMainFunctionBits(bits);
    view_ = std::make_unique<CMainView>();
    ASSERT_TRUE(view_->CreateView(&parent_, CRect(0, 0, 350, 600), RGB(255, 255, 255)));
    view_->ShowWindow(SW_SHOW);
    // The navigation bar's start-tab selection is dropped: each case starts from a
    // view that shows no page.
    qv::DropPostedMessagesOfThisThread();
    log.clear();
  }
  static Recorder* RecorderOf(CNaviTab* page) { return dynamic_cast<Recorder*>(page); }
  std::vector<TabPageKind> Kinds() const {
    std::vector<TabPageKind> kinds;
    for (CNaviTab* page : view_->TabPages()) kinds.push_back(RecorderOf(page)->kind);
    return kinds;
  }
  Recorder* Page(TabPageKind kind) const { return RecorderOf(view_->PageOf(kind)); }
  bool Visible(TabPageKind kind) const { return ::IsWindowVisible(view_->PageOf(kind)->TabWindow()); }

  CWnd parent_;
  std::unique_ptr<CMainView> view_;
  std::map<TabPageKind, int> created;
  std::vector<std::string> log;
};

using K = TabPageKind;

// Tab keys name navigation ids exactly; anything else is the chat page's.
TEST(MainViewTabIdsTest, KeysMapExactlyAndOthersToTheChatPage) {
  const std::pair<const char*, int> cases[] = {
      {"TAB_USER", 1011},      {"TAB_MESSAGE", 1012},   {"TAB_ORGANIZATION", 1017}, {"TAB_QUICK", 1020},
      {"TAB_POPMENU", 1022},   {"TAB_DALVIN", 1023},    {"TAB_WEBVIEW", 1026},      {"TAB_VIDEO", 1028},
      {"TAB_ALARM", 1029},     {"TAB_CHAT", 1010},      {"", 1010},                 {"tab_user", 1010},
      {"TAB_USER ", 1010},     {"#TAB_USER", 1010},     {"TAB_MORE2", 1010}};
  for (const auto& [key, id] : cases) EXPECT_EQ(CMainView::GetTabCommandId(key), id) << key;
}

TEST_F(MainViewPagesTest, TheCreationBitsChooseThePages) {
  struct Case {
    int bits;
    std::vector<K> pages;
  };
  for (const Case& c : {Case{0x03, {K::Chat, K::Users, K::Note, K::Web, K::More, K::Custom}},
                        Case{0x7fff, {K::Chat, K::Users, K::Note, K::Alarm, K::Cloud, K::Web, K::TeamTalk, K::More,
                                      K::Conference, K::Custom, K::Video}}}) {
    MakeView(c.bits);
    EXPECT_EQ(Kinds(), c.pages) << c.bits;
    EXPECT_EQ(GetMainViewWindow(), view_->GetSafeHwnd());  // published for UM_SELECT_TAB
    // The server's page scripts go to the web page.
    EXPECT_EQ(GetGroupwareWebViewWindow(), view_->PageOf(K::Web)->TabWindow());
  }
  view_.reset();
  EXPECT_EQ(GetMainViewWindow(), HWND(0));
}

// The pages wait through the view's idle turns (the login view holds none of them); a
// page asked for is built then, so what is routed to it meanwhile reaches it.
TEST_F(MainViewPagesTest, PagesWaitUntilAskedForAndAMessageMeanwhileIsNotLost) {
  MakeView(0x03 | MAIN_FUNCTION_VIDEO);
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(view_->TabPagesWaiting());
  EXPECT_TRUE(created.empty());
  view_->PostMessage(WM_USER + 534, 0, 0);  // for the note page
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !view_->TabPagesWaiting(); }, 5000));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Chat, K::Users, K::Note, K::Web, K::More, K::Custom, K::Video}));
  for (const auto& [kind, count] : created) EXPECT_EQ(count, 1);
  ASSERT_EQ(Page(K::Note)->received.size(), 1u);
  EXPECT_EQ(Page(K::Note)->received[0].first, UINT(WM_USER + 534));
  // Built after the view was laid out, each page covers the page area at once.
  CRect area;
  ::GetWindowRect(view_->PageOf(K::Chat)->TabWindow(), &area);
  EXPECT_GT(area.Width(), 0);
  EXPECT_GT(area.Height(), 0);
}

TEST_F(MainViewPagesTest, RebuildsFollowTheMaskAndNeverMakeASecondFactoryPage) {
  MakeView(0x03);
  view_->RebuildTabPages(0x4000 | 0x10 | 0x02 | 0x08);
  view_->RebuildTabPages(0x4000 | 0x10 | 0x02 | 0x08);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Users, K::Note, K::Alarm, K::Conference, K::More}));
  for (K kind : {K::Note, K::Alarm, K::Conference, K::More, K::Users, K::Web}) EXPECT_EQ(created[kind], 1);
  view_->RebuildTabPages(0);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::More}));
  EXPECT_EQ(view_->FindTabIndex(view_->PageOf(K::More)), 0);
  EXPECT_EQ(view_->FindTabIndex(view_->PageOf(K::Note)), -1);
  // The groupware bit brings the web page back, the one made at creation.
  view_->RebuildTabPages(MAIN_FUNCTION_GROUPWARE | MAIN_FUNCTION_CUSTOM);
  EXPECT_EQ(Kinds(), (std::vector<K>{K::Web, K::More, K::Custom}));
  EXPECT_EQ(created[K::Web], 1);
}

TEST_F(MainViewPagesTest, TheNotePageIsReplacedAndStaysInFrontWhenItWas) {
  MakeView(0x03);
  view_->BuildWaitingTabPages();  // as the sign-in does
  view_->RecreateNotePage(0x01);  // without the notes bit nothing happens
  EXPECT_EQ(created[K::Note], 1);
  view_->OnSelectTab(NAVI_MESSAGE, 0);
  Recorder* old = Page(K::Note);
  ASSERT_EQ(RecorderOf(view_->CurrentPage()), old);
  view_->RecreateNotePage(0x02);
  EXPECT_EQ(created[K::Note], 2);
  Recorder* fresh = Page(K::Note);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(RecorderOf(view_->CurrentPage()), fresh);
  EXPECT_TRUE(Visible(K::Note));
  EXPECT_EQ(Kinds().back(), K::Note);
  // The view and its new page take a wheel without touching the deleted page.
  view_->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(10, 10));
  QCoreApplication::sendPostedEvents();
  // Not in the array (after a rebuild without it): nothing to replace.
  view_->RebuildTabPages(0x01);
  view_->RecreateNotePage(0x02);
  EXPECT_EQ(created[K::Note], 2);
}

// One selection each: the page in front, the navigation id kept, the navigation mark,
// and what the pages were told (posted, sent or called, in any order).
TEST_F(MainViewPagesTest, SelectionTable) {
  struct Case {
    int id;
    LPARAM lParam;
    bool lock;
    std::optional<K> shown;  // none: no page of the array is visible
    int currentId;
    bool highlight;
    std::vector<std::string> told;
    int bits = 0x03;
    bool banner = false;
  };
  const std::string chatLeft = "Chat+386", noteSearch = "Note+549";
  for (const Case& c : {
           Case{NAVI_CHAT, 0, false, K::Chat, NAVI_CHAT, true, {"Users.ClearText", noteSearch}},
           Case{NAVI_CHAT, 0, false, K::Chat, NAVI_CHAT, true, {"Chat.Banner", "Users.ClearText", noteSearch},
                0x03, true},
           Case{NAVI_USER, 1, false, K::Users, NAVI_USER, true,
                {chatLeft, noteSearch, "Users.SubView2/keep", "Users+68(1)", "Users.ClearText"}},
           Case{NAVI_USER, 0, false, K::Users, NAVI_USER, true,
                {"Users.Banner", chatLeft, noteSearch, "Users.SubView2/focus", "Users+68(1)", "Users.ClearText"},
                0x03, true},
           Case{NAVI_MESSAGE, 0, false, K::Note, NAVI_MESSAGE, true,
                {chatLeft, "Users.ClearText", "Note.ClearSearch1", "Note+257(4)"}},
           Case{NAVI_MESSAGE, 0, false, K::Note, NAVI_MESSAGE, true,
                {"Note.Banner", chatLeft, "Users.ClearText", "Note.ClearSearch1", "Note+257(4)"}, 0x03, true},
           Case{NAVI_MORE, 0, false, K::More, NAVI_MORE, true, {"More.Banner", chatLeft, noteSearch}, 0x03, true},
           Case{NAVI_ORGANIZATION, 0, false, K::Users, NAVI_ORGANIZATION, true,
                {chatLeft, noteSearch, "Users.SubView1/focus", "Users+68(1)", "Users.ClearText"}},
           Case{NAVI_SEARCH, 1, false, K::Users, NAVI_SEARCH, true, {chatLeft, noteSearch, "Users.SubView3/keep"}},
           Case{NAVI_POPMENU, 0, false, K::More, NAVI_POPMENU, false, {chatLeft, noteSearch}},
           Case{NAVI_CONFERENCE, 0, false, K::Conference, NAVI_CONFERENCE, true, {chatLeft, noteSearch}, 0x13},
           Case{NAVI_ALARM, 0, false, K::Alarm, NAVI_ALARM, true,
                {chatLeft, "Users.ClearText", "Alarm.ClearSearch1", "Alarm+257(4)"}, 0x4003},
           // No video bit: every page is hidden and none shows.
           Case{NAVI_VIDEO, 0, false, std::nullopt, NAVI_VIDEO, true,
                {chatLeft, "Users.ClearText", "Note.ClearSearch1"}},
           // The common group shows inside the users page, whatever was in front stays current.
           Case{NAVI_COMMONGROUP, 0, false, K::Users, NAVI_COMMONGROUP, true,
                {chatLeft, noteSearch, "Users.SubView4/focus"}},
           // In lock mode the lock page shows instead; the id is kept for the way back.
           Case{NAVI_MESSAGE, 0, true, std::nullopt, NAVI_MESSAGE, true, {}},
           Case{NAVI_COMMONGROUP, 0, true, std::nullopt, NAVI_COMMONGROUP, true, {}},
           Case{NAVI_AGENCYGROUP, 0, true, std::nullopt, NAVI_AGENCYGROUP, true, {}},
           Case{NAVI_VIDEO, 0, true, std::nullopt, NAVI_VIDEO, true, {}, 0x2003},
           // The login module's page shows even then, and keeps no id.
           Case{NAVI_DALVIN, 0, true, K::Custom, 0, true, {}},
           Case{NAVI_QUICK, 0, false, std::nullopt, 0, false, {}},
           Case{1021, 0, false, std::nullopt, 0, false, {}},
           Case{1027, 0, false, std::nullopt, 0, false, {}},
       }) {
    SCOPED_TRACE(testing::Message() << c.id << " lParam " << c.lParam << (c.lock ? " locked" : "")
                                    << (c.banner ? " banner" : ""));
    qv::SiteProfile().Set(&SiteProfileValues::firstNoteFolder, 0);
    GETSINGLE(CUWindowFactory).SetNoteGeneration(1);
    SessionConfig().banner.store(c.banner ? 1 : 0);
    MakeView(c.bits);
    qvtest::CMessageCounter bar(UM_TAB_HIGHLIGHT);
    view_->SetNavigationBarWindow(bar.GetSafeHwnd());
    if (c.lock) view_->SetLockMode(true);
    log.clear();
    view_->OnSelectTab(c.id, c.lParam);
    QCoreApplication::sendPostedEvents();
    int visible = 0;
    for (CNaviTab* page : view_->TabPages()) visible += ::IsWindowVisible(page->TabWindow()) ? 1 : 0;
    EXPECT_EQ(visible, c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_TRUE(Visible(*c.shown));
      const bool becomesCurrent = c.id != NAVI_COMMONGROUP;
      EXPECT_EQ(view_->CurrentPage() == view_->PageOf(*c.shown), becomesCurrent);
    }
    EXPECT_EQ(view_->CurrentNavigationId(), c.currentId);
    EXPECT_EQ(bar.count, c.highlight ? 1 : 0);
    std::vector<std::string> told = log, expected = c.told;
    std::sort(told.begin(), told.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told, expected);
    if (c.lock) view_->SetLockMode(false);
    view_.reset();
  }
}

// The user's settings keep the search texts, and in the SITE11 edition the search
// sub-view is prepared; the second-generation note page has no search text to reset.
TEST_F(MainViewPagesTest, TheSearchSettingsAndTheNoteGenerationChangeThePreparation) {
  folders_.Installed("Setting.ini", "USER", "RESET_SEARCH_KEY_WHEN_TAB", "N");
  folders_.Installed("Setting.ini", "USER", "RESET_SEARCH_RESULT_WHEN_TAB", "Y");
  ClearIniValueCache();
  GETSINGLE(CUWindowFactory).SetNoteGeneration(2);
  MakeView(0x03);
  view_->OnSelectTab(NAVI_MESSAGE, 0);
  view_->OnSelectTab(NAVI_SEARCH, 0);
  view_->OnSelectTab(NAVI_CHAT, 0);
  QCoreApplication::sendPostedEvents();
  std::vector<std::string> told = log;
  std::sort(told.begin(), told.end());
  EXPECT_EQ(told, (std::vector<std::string>{"Chat+386", "Chat+386", "Note+257(4)", "Users.ClearResult",
                                            "Users.SubView3/focus"}));
  GETSINGLE(CUWindowFactory).SetNoteGeneration(1);
  ClearIniValueCache();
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
  for (const Case& c : {Case{UM_ADD_TO_BUDDY_LIST, {K::Users}}, Case{WM_USER + 601, {K::Users}},
                        Case{WM_USER + 534, {K::Note}}, Case{WM_USER + 898, {K::Chat}},
                        Case{WM_USER + 625, {K::Web}},
                        Case{WM_USER + 295, {K::Chat, K::Users, K::Note, K::Web, K::More, K::Custom}},
                        Case{WM_USER + 376, {K::Note}}}) {
    SCOPED_TRACE(c.message);
    MakeView(0x03);
    if (c.message == UM_ADD_TO_BUDDY_LIST) {
      qv::SendOwned(view_->GetSafeHwnd(), c.message, std::make_unique<UserIdsAndNames>(UserIdsAndNames{"lee", "x"}), 9);
    } else if (c.message == WM_USER + 601) {
      // A dropped department shortcut: the users page takes none, the sanitizer build
      // finds a leak unless it is freed.
      qv::SendOwned(view_->GetSafeHwnd(), c.message, std::make_unique<DepartmentInvite>(DepartmentInvite{"d", "r"}), 9);
    } else {
      view_->SendMessage(c.message, 7, 9);
    }
    QCoreApplication::sendPostedEvents();
    std::vector<K> got;
    for (CNaviTab* page : view_->TabPages()) {
      for (const auto& [message, lParam] : RecorderOf(page)->received) {
        if (message == c.message) got.push_back(RecorderOf(page)->kind);
      }
    }
    EXPECT_EQ(got, c.receivers);
    if (c.message == UM_ADD_TO_BUDDY_LIST) {
      EXPECT_EQ(Page(K::Users)->addedToBuddies, QStringList{"lee"});
    }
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

TEST_F(MainViewPagesTest, TheChatPageIsAskedForTheRoomsOfAUser) {
  MakeView(0x03);
  view_->SearchChatRoomsWith("lee", QStringLiteral(u"이서연"));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Page(K::Chat)->participant, (QStringList{"lee", QStringLiteral(u"이서연")}));
  EXPECT_TRUE(Page(K::Note)->participant.isEmpty()) << "the note page's +549 is its own";
  // The lists below the view ask for the same search by message.
  qv::SendOwned(view_->GetSafeHwnd(), UM_SEARCH_ROOMS_WITH_USER,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{"park", QStringLiteral(u"박지훈")}));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Page(K::Chat)->participant, (QStringList{"park", QStringLiteral(u"박지훈")}));
}

// A room change reaches the users page (its kind) and the chat page, which takes the
// heap room id; without a chat page the view frees it (the sanitizers see a leak else).
TEST_F(MainViewPagesTest, RoomChangesGoToTheUsersAndChatPages) {
  MakeView(0x03);
  qv::SendOwned(view_->GetSafeHwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>("room-1"), kRoomCreated);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Page(K::Users)->received, (std::vector<std::pair<UINT, LPARAM>>{{UM_ROOM_LIST_CHANGED, kRoomCreated}}));
  EXPECT_EQ(Page(K::Chat)->roomTexts, QStringList{"room-1"});
  view_.reset();

  GETSINGLE(CUWindowFactory).SetPageCreator(K::Chat, [](int, CWnd*, CWnd*) -> CNaviTab* { return nullptr; });
  MakeView(0x03);
  ASSERT_EQ(view_->PageOf(K::Chat), nullptr);
  qv::SendOwned(view_->GetSafeHwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>("room-2"), kRoomCreated);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Page(K::Users)->received.size(), 1u);
}

// The main view's share of the settings: the quick-menu switch, the lists that wait for
// the server database, and the login module's entries by the module's name.
TEST_F(MainViewPagesTest, CreationReadsTheQuickMenuSwitchAndTheServerDatabaseKinds) {
  for (const char* use : {"Y", "N"}) {
    folders_.Installed("Client.ini", "CLIENT", "USE_QUICK_MENU", use);
    ClearIniValueCache();
    MakeView(0x03);
    EXPECT_EQ(view_->QuickMenuEnabled(), CString(use) == "Y") << use;
    view_.reset();
  }
  struct Case {
    int kinds;
    int listsLoaded;
  };
  for (const Case& c : {Case{0, 1}, Case{SDB_MESSAGE, 1}, Case{SDB_JSON, 1}, Case{SDB_MESSAGE | SDB_JSON, 0},
                        Case{15 | SDB_JSON, 0}}) {
    Switches().useServerDatabase.store(c.kinds);
    CMainView view;
    EXPECT_EQ(view.ListsLoaded(), c.listsLoaded) << c.kinds;
  }
  // The logout reads the kinds again.
  CMainView view;
  Switches().useServerDatabase.store(0);
  view.ResetForLogout();
  EXPECT_EQ(view.ListsLoaded(), 1);
  ClearIniValueCache();
}

// The logout leaves lock mode, shows the first tab's page and tells only the pages of
// the functions the user has to drop what they show.
TEST_F(MainViewPagesTest, TheLogoutUnlocksShowsTheFirstTabAndResetsThePagesOfTheBits) {
  struct Case {
    int bits;
    std::vector<std::string> resets;
  };
  for (const Case& c : {Case{0x03, {"Chat+53", "Chat+5428", "Users+53", "Note+53", "More+53"}},
                        Case{0x7fff, {"Chat+53", "Chat+5428", "Users+53", "Note+53", "Alarm+53", "Video+53",
                                      "Cloud+53", "More+53", "Conf+53"}}}) {
    SCOPED_TRACE(c.bits);
    MakeView(c.bits);
    view_->OnSelectTab(NAVI_MORE, 0);
    view_->SetLockMode(true);
    QCoreApplication::sendPostedEvents();
    log.clear();
    view_->ResetForLogout();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(view_->IsLockMode());
    EXPECT_EQ(view_->CurrentNavigationId(), NAVI_CHAT);
    EXPECT_TRUE(Visible(K::Chat));
    std::vector<std::string> resets;
    for (const std::string& entry : log) {
      if (entry.ends_with("+53") || entry.ends_with("+5428")) resets.push_back(entry);
    }
    EXPECT_EQ(resets, c.resets);
    view_.reset();
  }
}

TEST(MainViewLogoutTest, TheLaunchPairIsClearedOnlyWithAnIdOrThePasswordFreeMarker) {
  const QString marker(QChar(0x0008));
  struct Case {
    QString id, key;
    bool cleared;
  };
  for (const Case& c : {Case{"kim", "secret", true}, Case{"", marker, true}, Case{"kim", marker, true},
                        Case{"", "secret", false}, Case{"kim", "", false}, Case{"", "", false}}) {
    EXPECT_EQ(LaunchPairClearedAtLogout(c.id, c.key), c.cleared) << c.id.toStdString() << "/" << c.key.size();
  }
}

TEST(MainViewLogoutTest, F1SpeaksTheCountersAboveZeroOrThatThereAreNone) {
  EXPECT_EQ(UnreadSummaryText({{QStringLiteral(u"대화"), 0}, {QStringLiteral(u"쪽지"), 0}}),
            QStringLiteral(u"읽지 않은 메시지가 없습니다."));
  EXPECT_EQ(UnreadSummaryText({{QStringLiteral(u"대화"), 3}, {QStringLiteral(u"조직도"), 0}, {QStringLiteral(u"쪽지"), 12}}),
            QStringLiteral(u"읽지않은 메시지 정보입니다.\n대화 : 3개\n쪽지 : 12개\n"));
}

TEST_F(MainViewPagesTest, TheLoginModuleNameChoosesTheEntriesLookedUp) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders_.ProgramDir() + "fake_login_module.so"));
  LoginModule::Instance().ForgetForTests();
  ASSERT_TRUE(LoginModule::Instance().Load("fake_login_module.so"));
  struct Case {
    const char* loginDll;
    bool action;
    bool site69;
  };
  for (const Case& c : {Case{"", false, false}, Case{"fake_login_module", true, false},
                        Case{"SITE69.fake_login_module.dll", false, true}, Case{"OTHER.fake.dll", false, false}}) {
    folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", c.loginDll);
    ClearIniValueCache();
    MakeView(0x03);
    EXPECT_EQ(view_->LoginActionEntry() != nullptr, c.action) << c.loginDll;
    EXPECT_EQ(view_->Site69SignOnEntry() != nullptr, c.site69) << c.loginDll;
    EXPECT_EQ(view_->Site69SessionEntry() != nullptr, c.site69) << c.loginDll;
    view_.reset();
  }
  // A module without the entries leaves them null: no module at all here.
  LoginModule::Instance().ForgetForTests();
  folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "fake_login_module");
  ClearIniValueCache();
  MakeView(0x03);
  EXPECT_EQ(view_->LoginActionEntry(), nullptr);
  ClearIniValueCache();
}

}  // namespace
