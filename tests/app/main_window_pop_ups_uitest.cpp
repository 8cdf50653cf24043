// The main window's pop-up windows and the requests it passes on, against a real main
// window whose main view holds recording pages: chats asked for with users and the
// note box by their openers, the one reservation window and the call-forwarding
// windows by their creators, the docked emoticon picker and its text, the team and
// users tabs, the main view and the chat tab's reload.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

#include "app/main_window.h"
#include "chat/rooms/sub_talk_view.h"
#include "chat/window/emoticon_window.h"
#include "chat/window/talk_window.h"
#include "common/call_pickup_list.h"
#include "common/main_window_messages.h"
#include "common/user_ids_and_names.h"
#include "common/window_handles.h"
#include "common/messenger_mgr.h"
#include "common/screen_geometry.h"
#include "common/secondary_windows.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/tab_menu_records.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "login/login_messages.h"
#include "mainview/main_view.h"
#include "net/peer_messages.h"
#include "org/tree_messages.h"
#include "storage/server_database_messages.h"
#include "storage/store_deletes.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "ui/list/list_fixture.h"
#include "ui/skin/navi_tab.h"

namespace {

// One message as a recorder saw it. The text stays empty unless CarriesOwnedText names the
// message, so an empty text alone does not prove that an empty text was sent.
struct Got {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  CString text;  // the heap text of the messages that carry one
};

// Both recorders ask this before they treat wParam as a heap CString. A message sent with such a
// text has to be listed here, or the recorder keeps the bare number and nobody takes the string.
bool CarriesOwnedText(UINT message) { return message == UM_TEAM_TAB_SEND_EMOTICON || message == UM_QUERY_EMOTICON; }

// Keeps what reaches it and takes the owned texts it is handed.
class RecordingWindow : public CWnd {
 public:
  // A real window is needed because the main window answers to a handle, not to an object. The
  // size does not matter here; CreatedWindow moves itself to its own rectangle afterwards.
  RecordingWindow() { CreateEx(0, "QvPopUpRecorder", "", WS_POPUP, 0, 0, 10, 10, 0, 0); }
  ~RecordingWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Messages from WM_USER up are recorded and answered with 0 without reaching CWnd; the
    // system's messages below that keep their normal handling, so the window can still be created,
    // shown and destroyed.
    if (message >= WM_USER) {
      // Taking the text ends the life of the posted object. The wParam kept beside it is then a
      // mere number and must not be read as a pointer again.
      got.push_back({message, wParam, lParam, CarriesOwnedText(message) ? qv::TakePostedValue<CString>(wParam) : CString()});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Returns copies in order of arrival, so index 0 is the oldest match and the result stays valid
  // while further messages are recorded.
  std::vector<Got> Of(UINT message) const {
    std::vector<Got> out;
    for (const Got& g : got)
      if (g.message == message) out.push_back(g);
    return out;
  }
  std::vector<Got> got;
};

// A tab page that listens in: unlike RecordingWindow it passes what it records on to CNaviTabView,
// because the main view needs a page that still works as one.
class RecordingPage : public CNaviTabView {
 public:
  explicit RecordingPage(TabPageKind kind) : kind_(kind) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The upper bound is exclusive: WM_USER + 1999 is recorded, WM_USER + 2000 is not. A message
    // outside the range leaves no trace in got, so a test waiting for one would run into its time
    // limit.
    if (message >= WM_USER && message < WM_USER + 2000 && message != WM_USER + 1)
      got.push_back({message, wParam, lParam, CarriesOwnedText(message) ? qv::TakePostedValue<CString>(wParam) : CString()});
    // The note page takes the search the main view hands it with a selection.
    if (kind_ == TabPageKind::Note && message == UM_NOTE_TAB_SEARCH_SENDER) qv::TakePosted<UserIdsAndNames>(wParam);
    return CNaviTabView::WindowProc(message, wParam, lParam);
  }
  std::vector<Got> Of(UINT message) const {
    std::vector<Got> out;
    for (const Got& g : got)
      if (g.message == message) out.push_back(g);
    return out;
  }
  std::vector<Got> got;

 private:
  // Set once at creation. It decides whether this page is the one that takes the search object,
  // which the other kinds leave alone.
  TabPageKind kind_;
};

// A pop-up the creators make: it records the messages sent to it, like the windows
// it stands for would take them.
class CreatedWindow : public RecordingWindow {
 public:
  explicit CreatedWindow(const CRect& rect) { MoveWindow(rect.left, rect.top, rect.Width(), rect.Height()); }
  // The object belongs to made_, so the end of its window must not end the object. The reservation
  // test destroys the window and leaves the pointer in made_ until TearDown.
  void PostNcDestroy() override {}
};

// The creators and openers are process-wide and their lambdas hold this fixture's address. SetUp
// therefore installs them before the main window exists, and TearDown takes them out again after
// the window has gone.
class MainWindowPopUpsTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    savedBits_ = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE | MAIN_FUNCTION_USER |
                                                 MAIN_FUNCTION_TEAMTALK);
    for (TabPageKind kind : {TabPageKind::Users, TabPageKind::TeamTalk, TabPageKind::Note}) {
      // kind is captured by value because the loop variable is gone when the factory calls the
      // lambda, which happens only once the tab pages are built.
      GETSINGLE(CUWindowFactory).SetPageCreator(kind, [this, kind](int, CWnd* parent, CWnd*) -> CNaviTab* {
        auto page = std::make_unique<RecordingPage>(kind);
        // On failure the unique_ptr frees the page and pages_ gets no entry. On success the raw
        // pointer is noted first and ownership then passes to the caller through release().
        if (!page->CreateTabPage(parent)) return nullptr;
        pages_[kind] = page.get();
        return page.release();
      });
    }
    GETSINGLE(CUWindowFactory).SetPageCreator(TabPageKind::Chat, [this](int, CWnd* parent, CWnd*) -> CNaviTab* {
      chatPage_ = CreateChatPage(parent);
      return chatPage_;
    });
    WindowOpeners openers;
    // Notes the request as "ids|names" and returns a null handle, so no chat window is made and
    // the order and number of the entries show what was asked for.
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      talks_.append(ids + "|" + names);
      return HWND(0);
    };
    openers.showMessageBox = [this](const CString& key) {
      noteBoxKeys_.append(key);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    // made_ keeps the window alive and the caller gets a bare pointer. The rectangle is noted as
    // requested, so the test can check the main window's own arithmetic rather than the place the
    // window ended up in.
    SetSecondaryWindowCreator(SecondaryWindow::Reservation, [this](const SecondaryWindowRequest& r) {
      made_.push_back(std::make_unique<CreatedWindow>(r.rect));
      reservationRects_.push_back(r.rect);
      return made_.back().get();
    });
    SetSecondaryWindowCreator(SecondaryWindow::DivertCall, [this](const SecondaryWindowRequest& r) {
      made_.push_back(std::make_unique<CreatedWindow>(CRect(10, 10, 300, 200)));
      // Needs a request whose args hold a CallPickupList with at least one entry: any_cast throws
      // std::bad_any_cast for another type, and front() on an empty list is undefined. Only the
      // first entry's callId is kept.
      divertValues_.push_back(std::any_cast<CallPickupList>(r.args).entries.front().callId);
      divertOwners_.push_back(r.owner);
      return made_.back().get();
    });
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(400, 100, 750, 700)));
    // The messenger manager has to know the main window before the pages are built below, and
    // TearDown sets the handle back to 0 because the manager outlives the window.
    GETSINGLE(CMessengerMgr).SetMainWnd(window_->m_hWnd);
    // The main view builds its pages at the sign-in; here they are asked for as the
    // settings pages ask for them.
    window_->SendMessage(UM_BUILD_TAB_PAGES, 0, 0);
    ASSERT_TRUE(chatPage_ != nullptr && pages_.count(TabPageKind::Note) == 1);
  }
  void TearDown() override {
    // The main window goes first, while the pop-ups, creators and openers it might still reach are
    // in place. From here on the pointers in pages_ and chatPage_ must not be used.
    window_.reset();
    made_.clear();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    for (TabPageKind kind : {TabPageKind::Users, TabPageKind::TeamTalk, TabPageKind::Note, TabPageKind::Chat})
      GETSINGLE(CUWindowFactory).SetPageCreator(kind, {});
    SetSecondaryWindowCreator(SecondaryWindow::Reservation, {});
    SetSecondaryWindowCreator(SecondaryWindow::DivertCall, {});
    InstallWindowOpeners(WindowOpeners());
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(savedBits_);
    // The site profile is shared by the whole process, so the docking side goes back to 0 for the
    // next test.
    qv::SiteProfile().With([](SiteProfileValues& p) { p.emoticonRight = 0; });
  }
  // Sends both lists as one heap object that goes over to the receiver. They run in parallel: in
  // "lee,park" the second id belongs to the second name.
  void Users(UINT message, const CString& ids, const CString& names) {
    qv::SendOwned(window_->GetSafeHwnd(), message, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
  }
  // operator[] adds a null entry for a kind that was not built, so the tests check the pointer
  // before they use it.
  RecordingPage* Page(TabPageKind kind) { return pages_[kind]; }
  static CRect RectOf(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    return rect;
  }

  std::unique_ptr<CMainWindow> window_;
  std::map<TabPageKind, RecordingPage*> pages_;
  CSubTalkView* chatPage_ = nullptr;
  // Holds each pop-up ever made, also those whose window is closed. Its size therefore counts
  // creations, not open windows.
  std::vector<std::unique_ptr<CreatedWindow>> made_;
  std::vector<CRect> reservationRects_;
  std::vector<CString> divertValues_;
  std::vector<CWnd*> divertOwners_;
  CStringArray noteBoxKeys_;
  CStringArray talks_;
  int savedBits_ = 0;
};

// A chat with a list of users, or a whisper's one user, opens through the opener of
// chats with users.
TEST_F(MainWindowPopUpsTest, ChatsAskedForWithUsersOpenThroughTheirOpener) {
  Users(UM_OPEN_TALK, "lee,park", QStringLiteral(u"이서연,박지훈"));
  Users(UM_START_WHISPER, "lee", QStringLiteral(u"이서연"));
  // A request without an object opens nothing: the list expected below has two entries for three
  // messages.
  window_->SendMessage(UM_OPEN_TALK, 0, 0);
  EXPECT_EQ(talks_, (CStringArray{QStringLiteral(u"lee,park|이서연,박지훈"), QStringLiteral(u"lee|이서연")}));
}

TEST_F(MainWindowPopUpsTest, TheNoteBoxOpensWithTheKeyByItsOpener) {
  qv::SendOwned(window_->GetSafeHwnd(), UM_SHOW_NOTE_BOX, std::make_unique<CString>("FOLDER_3"));
  // Without a key the note box still opens, with an empty one, unlike a chat request without
  // users.
  window_->SendMessage(UM_SHOW_NOTE_BOX, 0, 0);
  EXPECT_EQ(noteBoxKeys_, (CStringArray{"FOLDER_3", ""}));
}

// One reservation window for the main window's life, centred in the work area, told
// it is shown before each showing.
TEST_F(MainWindowPopUpsTest, TheReservationWindowIsMadeOnceAndToldEachTimeItIsShown) {
  window_->SendMessage(UM_OPEN_RESERVATION, 0, 0);
  window_->SendMessage(UM_OPEN_RESERVATION, 0, 0);
  ASSERT_EQ(made_.size(), 1u);
  CRect area;
  GetTaskbarAwareScreenRect(&area, false);
  // Half of the space left over goes on each side. In a work area of 1920 by 1040 at 0,0 that
  // gives left (1920 - 1030) / 2 = 445 and top (1040 - 581) / 2 = 229, rounded down. The zero size
  // is not compared.
  const CRect expected(area.left + (area.Width() - 1030) / 2, area.top + (area.Height() - 581) / 2, 0, 0);
  EXPECT_EQ(reservationRects_[0].TopLeft(), expected.TopLeft());
  EXPECT_EQ(reservationRects_[0].Size(), CSize(1030, 581));
  const std::vector<Got> shown = made_[0]->Of(UM_RESERVATION_SHOWN);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].wParam, 1u);
  EXPECT_TRUE(made_[0]->IsWindowVisible());
  EXPECT_EQ(window_->ReservationWindow(), made_[0]->m_hWnd);

  // Closed by the user: the next request makes a new one.
  made_[0]->DestroyWindow();
  window_->SendMessage(UM_OPEN_RESERVATION, 0, 0);
  // The closed window still counts in made_, so 2 means that exactly one new window was made.
  EXPECT_EQ(made_.size(), 2u);
}

TEST_F(MainWindowPopUpsTest, EachCallPickupListMakesAWindowWithItsOwnList) {
  // Only the first entry's call id changes from list to list; the second stays "x". The recorded
  // values thus tell which list reached which window.
  const auto list = [](const char* callId) {
    auto made = std::make_unique<CallPickupList>();
    made->entries = {{"A", "1", callId}, {"B", "2", "x"}};
    return made;
  };
  qv::SendOwned(window_->m_hWnd, UM_DIVERTCALL_LIST, list("c7"));
  qv::SendOwned(window_->m_hWnd, UM_DIVERTCALL_LIST, list("c1"));
  ASSERT_EQ(made_.size(), 2u);
  EXPECT_EQ(divertValues_, (std::vector<CString>{"c7", "c1"}));
  EXPECT_EQ(divertOwners_[0], window_.get());
  EXPECT_TRUE(made_[1]->IsWindowVisible());
  // Without creators nothing opens and nothing is left over.
  SetSecondaryWindowCreator(SecondaryWindow::DivertCall, {});
  SetSecondaryWindowCreator(SecondaryWindow::Reservation, {});
  // The list is handed over even though no creator can use it. The count staying at 2 shows that
  // the request ended without a window.
  qv::SendOwned(window_->m_hWnd, UM_DIVERTCALL_LIST, list("c2"));
  window_->SendMessage(UM_OPEN_RESERVATION, 0, 0);
  EXPECT_EQ(made_.size(), 2u);
  EXPECT_EQ(window_->ReservationWindow(), HWND(0));
}

// The picker docks beside the main window, follows it, answers what it holds and is
// forgotten when it closes; its double click reaches the team tab as "/name/".
TEST_F(MainWindowPopUpsTest, TheDockedEmoticonPickerServesTheTeamTab) {
  listtest::RegisterTestEmoticons(folders_->ProgramDir());
  RecordingWindow asker;
  // Asked before any picker exists. The answer comes back to the handle in wParam under the same
  // message number and is read further down, together with the second one.
  window_->SendMessage(UM_QUERY_EMOTICON, asker.m_hWnd, 0);
  window_->MoveWindow(400, 100, 350, 600);
  window_->SendMessage(UM_SHOW_EMOTICON, 0, 0);
  auto* picker = dynamic_cast<CEmoticonWindow*>(window_->EmoticonPicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->IsWindowVisible());
  // The expected place comes from the same function the program offers, so this checks that the
  // picker follows the window's current rectangle, not the docking arithmetic itself.
  EXPECT_EQ(RectOf(picker), EmoticonPickerRect(RectOf(window_.get()), false, false));
  window_->SendMessage(UM_SHOW_EMOTICON, 0, 0);
  EXPECT_EQ(window_->EmoticonPicker(), picker) << "one picker";
  window_->MoveWindow(420, 130, 350, 600);
  EXPECT_EQ(RectOf(picker), EmoticonPickerRect(RectOf(window_.get()), false, false)) << "it follows the window";

  const CRect cell = picker->CellRect(0);
  // A single click, five pixels inside the first cell, selects the emoticon. Without it the second
  // query would have no picture to name.
  picker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
  window_->SendMessage(UM_QUERY_EMOTICON, asker.m_hWnd, 0);
  // The answers arrive through the event queue, so the test waits for both. Index 0 belongs to the
  // query sent before the picker opened, index 1 to the one after the click.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return asker.Of(UM_QUERY_EMOTICON).size() == 2; }, 5000));
  EXPECT_EQ(asker.Of(UM_QUERY_EMOTICON)[0].text, CString()) << "no picker: an empty text";
  EXPECT_TRUE(asker.Of(UM_QUERY_EMOTICON)[1].text.endsWith("smile.png"));
  EXPECT_EQ(asker.Of(UM_QUERY_EMOTICON)[1].lParam, 0);

  picker->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
  RecordingPage* team = Page(TabPageKind::TeamTalk);
  ASSERT_NE(team, nullptr);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !team->Of(UM_TEAM_TAB_SEND_EMOTICON).empty(); }, 5000));
  EXPECT_EQ(team->Of(UM_TEAM_TAB_SEND_EMOTICON)[0].text, "/smile/");
  EXPECT_EQ(team->Of(UM_TEAM_TAB_SEND_EMOTICON)[0].lParam, 1);

  window_->SendMessage(UM_CLOSE_EMOTICON, 0, 0);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return window_->EmoticonPicker() == nullptr; }, 5000));
}

TEST_F(MainWindowPopUpsTest, TheRequestsForThePagesReachThemWithTheirParameters) {
  // The folder and all from the first dot on are dropped: "웃음.v2.gif" becomes "/웃음/", not
  // "/웃음.v2/".
  qv::SendOwned(window_->GetSafeHwnd(), UM_TEAM_TAB_PATH,
                std::make_unique<CString>(QStringLiteral(u"C:\\Quorvex\\emoticon\\웃음.v2.gif")));
  // The 77 is there to be lost: the page must get wParam 5 with lParam 0. The same holds for the
  // users tab's message below.
  window_->SendMessage(UM_FORWARD_TEAM_1669, 5, 77);
  window_->SendMessage(UM_FORWARD_USERS_1650, 3, 77);
  RecordingPage* team = Page(TabPageKind::TeamTalk);
  RecordingPage* users = Page(TabPageKind::Users);
  ASSERT_TRUE(team != nullptr && users != nullptr);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !users->Of(UM_FORWARD_USERS_1650).empty(); }, 5000));
  // The result is not checked here because the size assertion on the same message below reports a
  // failure.
  qvtest::PumpUntil([&] { return team->Of(UM_FORWARD_TEAM_1669).size() == 1; }, 5000);
  ASSERT_EQ(team->Of(UM_TEAM_TAB_SEND_EMOTICON).size(), 1u);
  EXPECT_EQ(team->Of(UM_TEAM_TAB_SEND_EMOTICON)[0].text, QStringLiteral(u"/웃음/"));
  ASSERT_EQ(team->Of(UM_FORWARD_TEAM_1669).size(), 1u);
  EXPECT_EQ(team->Of(UM_FORWARD_TEAM_1669)[0].wParam, 5u);
  EXPECT_EQ(team->Of(UM_FORWARD_TEAM_1669)[0].lParam, 0);
  EXPECT_EQ(users->Of(UM_FORWARD_USERS_1650)[0].wParam, 3u);
  EXPECT_EQ(users->Of(UM_FORWARD_USERS_1650)[0].lParam, 0);
  // A search or read-status dialog's closing notice goes on to the users tab.
  SetUsersTabWindow(users->GetSafeHwnd());
  window_->SendMessage(UM_USER_SEARCH_CLOSED, 0, 0);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !users->Of(UM_USER_SEARCH_CLOSED).empty(); }, 5000));
  // The handle is process-wide and its page goes with the main window, so it must not stay behind
  // for the next test.
  SetUsersTabWindow(0);
}

// The main view's own handler takes it: it brings the note page forward and tells it.
TEST_F(MainWindowPopUpsTest, TheMainViewsRequestsGoOnToItsHandlers) {
  window_->SendMessage(UM_FORWARD_1400, 4, 5);
  RecordingPage* notes = Page(TabPageKind::Note);
  ASSERT_NE(notes, nullptr);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !notes->Of(UM_FORWARD_1400).empty(); }, 5000));
  // The 4 sent above does not arrive: the main view's handler tells the page with a value of its
  // own instead of passing the parameters through.
  EXPECT_EQ(notes->Of(UM_FORWARD_1400)[0].wParam, 0u);
}

TEST_F(MainWindowPopUpsTest, TheChatTabReloadsAfterTheRoomsWereSynchronised) {
  ASSERT_NE(chatPage_, nullptr);
  // A pass still running from the start would raise the count by itself and look like the reload,
  // so the worker has to be idle before the count is read.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chatPage_->IsWorkerIdle(); }, 5000));
  const int passes = chatPage_->CompletedPasses();
  window_->SendMessage(UM_SDB_ROOMS_SYNCED, 0, 0);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return chatPage_->CompletedPasses() > passes; }, 5000));
}

// Two conditions must meet, the edition and a wParam other than 0, and each is tried alone first.
// The checks are EXPECTs, so the edition flag is set back at the end even when one fails.
TEST_F(MainWindowPopUpsTest, TheFlashStopEndsTheTrayBlinkOnlyWhereTheSiteSaysSo) {
  window_->StartTrayBlink();
  window_->SendMessage(UM_STOP_FLASH, 1, 0);
  EXPECT_TRUE(window_->IsTrayBlinking()) << "the standard edition keeps the tray blinking";
  SetSite11Edition(true);
  window_->SendMessage(UM_STOP_FLASH, 0, 0);
  EXPECT_TRUE(window_->IsTrayBlinking()) << "wParam 0 stops the taskbar only";
  window_->SendMessage(UM_STOP_FLASH, 1, 0);
  EXPECT_FALSE(window_->IsTrayBlinking());
  SetSite11Edition(false);
}

}  // namespace
