// The main view's top bar: its buttons' places at one width for a table of site
// options, the close question, Esc and Alt+L, the logo's click against its drag, and the
// logout button's way out beside the main menu's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "login/login_messages.h"
#include "mainview/main_menu.h"
#include "mainview/main_view.h"
#include "net/net_messages.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "platform/window/virtual_keys.h"
#include "support/event_pump.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"
#include "platform/window/owned_post.h"

namespace {

// The main window's place: a skinned frame that keeps what reaches it and never closes.
class RecordingFrame : public CUSkinFrameWnd {
 public:
  // The listed messages end here with 0, so the base class never acts on them: a WM_CLOSE is only
  // noted down and the same frame can serve the next case of a looping test. Other messages take
  // the normal path.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE || message == UM_EXIT_PROGRAM || message == UM_FRAME_MINIMIZE ||
        message == UM_FRAME_MAXIMIZE || message == UM_FRAME_RESTORE || message == UM_DISCONNECT) {
      // Kept in order of arrival, since one test compares the whole list and not just the counts.
      received.push_back(message);
      return 0;
    }
    return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
  int Count(UINT message) const { return static_cast<int>(std::count(received.begin(), received.end(), message)); }
  std::vector<UINT> received;
};

// The login view's place: keeps the ids of the logouts it is told of.
class RecordingLoginView : public CWnd {
 public:
  // The user id travels inside wParam as a posted value, so it is taken out here and the message
  // goes no further.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_MODULE_LOGOUT) {
      loggedOut.append(qv::TakePostedValue<CString>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CStringArray loggedOut;
};

// Counts the logo's commands and still passes them on, so that the real view's handling runs as
// well.
class RecordingMainView : public CMainView {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The command id is in the low word of wParam; the high word can carry a notification code and
    // must not take part in the comparison.
    if (message == WM_COMMAND && LOWORD(wParam) == ID_TOP_LOGO) ++logoCommands;
    return CMainView::WindowProc(message, wParam, lParam);
  }
  int logoCommands = 0;
};

// Stands in for the chat page and counts the UM_CHILD_CLOSED messages, which the close test
// compares with the WM_CLOSE messages the frame gets.
class RecordingPage : public CNaviTabView {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_CHILD_CLOSED) ++childClosed;
    return CNaviTabView::WindowProc(message, wParam, lParam);
  }
  int childClosed = 0;
};

// SetUp writes the skin images and makes the frame, but no view: a test first sets its site
// options and ini values and then calls MakeView, so that the view is built under them. Looping
// tests reset view_ after each case, while the frame and what it has recorded live on through the
// whole test.
class MainViewTopBarTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    // Frames of fixed sizes, so that the places read as the layout's own numbers.
    const QString dir = folders_.CustomSkinDir();
    // One colour for each frame of a strip, so these buttons get four equal frames; the logo below
    // has just one.
    const std::vector<QColor> four(4, QColor(255, 255, 255));
    for (const char* name : {"btn_top_min_navigation.png", "btn_top_max_navigation.png", "btn_top_org_navigation.png",
                             "btn_top_close_navigation.png", "btn_top_config_navigation.png",
                             "btn_top_stickvo_navigation.png", "btn_top_logout_navigation.png",
                             "btn_top_user_all.png", "btn_top_user_on.png", "btn_top_min.png", "btn_top_max.png",
                             "btn_top_org.png", "btn_top_close.png", "btn_top_menu.png"}) {
      // The expected places depend on these widths. With 17 pixels a button, minimize, maximize
      // and close stand at 339, 356 and 373, and the last ends at 390 of 400. Changing a size here
      // means working out the table in ButtonPlacesAtWidth400 anew.
      skintest::WriteStrip(dir, name, four, 17, 17);
    }
    skintest::WriteStrip(dir, "btn_top_menu_navigation.png", four, 35, 17);
    skintest::WriteStrip(dir, "btn_top_chatbot.png", four, 61, 17);
    skintest::WriteStrip(dir, "img_toplogo.png", {QColor(200, 0, 0)}, 60, 30);
    // The creator captures the fixture to store the page in page_, so it must not stay registered
    // after the test; TearDown replaces it with an empty one.
    GETSINGLE(CUWindowFactory).SetPageCreator(TabPageKind::Chat, [this](int, CWnd* parent, CWnd*) -> CNaviTab* {
      auto* page = new RecordingPage();
      if (!page->CreateTabPage(parent)) return nullptr;
      page_ = page;
      return page;
    });
    frame_ = new RecordingFrame();
    // 400 by 600, the same size as the view that MakeView makes by default.
    const CRect place(200, 200, 600, 800);
    ASSERT_TRUE(frame_->CreateFrame(&place, TRUE, TRUE, 0, nullptr));
    frame_->ShowWindow(SW_SHOW);
    // Code that asks the messenger for the main window now finds the recording frame, which is how
    // its messages end up in received.
    CMessengerMgr::GetInstance().SetMainWnd(frame_->m_hWnd);
  }
  // The view goes first because it is a child window of the frame. The main window handle, the
  // page creator, the site profile and the edition are shared by the whole process, so each is put
  // back before the next test.
  void TearDown() override {
    view_.reset();
    // Destroyed directly: a WM_CLOSE would only be recorded.
    if (frame_ != nullptr) frame_->DestroyWindow();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    GETSINGLE(CUWindowFactory).SetPageCreator(TabPageKind::Chat, {});
    qv::SiteProfile().Set(SiteProfileValues{});
    SetSite11Edition(false);
    qvtest::PumpFor(10);
    SkinnedUiTest::TearDown();
  }
  void MakeView(int width = 400) {
    // Tests write ini values shortly before this call; without emptying the cache the new view
    // could still see the values of the case before.
    ClearIniValueCache();
    view_ = std::make_unique<RecordingMainView>();
    ASSERT_TRUE(view_->CreateView(frame_, CRect(0, 0, width, 600), RGB(255, 255, 255)));
    view_->ShowWindow(SW_SHOW);
    view_->MoveWindow(0, 0, width, 600);
    qvtest::PumpFor(20);
  }
  // Gives a button's left edge in the view's client coordinates, going through screen coordinates
  // because the button may sit in a nested window. A button that does not exist gives -1, which
  // fails against a real place.
  int Left(UINT id) {
    CUSkinButton* button = view_->TopBar().Button(id);
    if (button == nullptr) return -1;
    CRect rect;
    button->GetWindowRect(&rect);
    view_->ScreenToClient(&rect);
    return rect.left;
  }
  // Must be called before the command that asks. That SendMessage returns only once the question
  // is answered, so the answer comes from a zero timer that fires in the message box's own event
  // loop. The counter belongs to the caller and has to outlive the timer.
  void AnswerNextQuestion(QMessageBox::StandardButton answer, int* questions) {
    QTimer::singleShot(0, [this, answer, questions] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      ++*questions;
      // A second click while the question is open does nothing.
      view_->SendMessage(WM_COMMAND, ID_TOP_CLOSE, 0);
      // The same box is still in front, so the nested command came back without opening a second
      // one.
      EXPECT_EQ(QApplication::activeModalWidget(), box);
      box->button(answer)->click();
    });
  }

  RecordingFrame* frame_ = nullptr;
  // The page made last by the creator, or null while none has been made. The fixture does not
  // delete it.
  RecordingPage* page_ = nullptr;
  std::unique_ptr<RecordingMainView> view_;
};

TEST_F(MainViewTopBarTest, ButtonPlacesAtWidth400) {
  struct Case {
    const char* name;
    std::function<void(SiteProfileValues&)> options;
    bool site11;
    // Left edges in pixels. A settings value of -1 means that the place is not checked, and extra
    // counts only where extraId is not 0.
    int menu, settings, minimize, maximize, close, extra;
    UINT extraId;
  };
  // The numbers follow from the image widths. With all options off the menu covers 269 to 304 and
  // settings starts 9 further on, at 313. A sticky note moves the menu left by its 17 pixels to
  // 252, and the note itself fills 296 to 313. The chatbot is 61 wide, so 208 puts its right edge
  // against the menu at 269.
  const Case cases[] = {
      {"all off", [](SiteProfileValues&) {}, false, 269, 313, 339, 356, 373, -1, 0},
      {"sticky note", [](SiteProfileValues& p) { p.stickyNoteButton = 1; }, false, 252, 313, 339, 356, 373, 296,
       ID_TOP_STICKY_NOTE},
      {"logout kept right", [](SiteProfileValues& p) { p.logoutButton = 1; }, false, 252, 313, 339, 356, 373, 296,
       ID_TOP_LOGOUT},
      {"logout left of the menu",
       [](SiteProfileValues& p) {
         // With placement 3 the button goes left of the menu, from 230 to 247, and settings and
         // the window buttons all stand 14 further left than in the other rows, for example close
         // at 359 instead of 373.
         p.logoutButton = 1;
         p.logoutPlacement = 3;
       },
       false, 252, 299, 325, 342, 359, 230, ID_TOP_LOGOUT},
      {"chatbot", [](SiteProfileValues& p) { p.chatbotButton = 1; }, false, 269, 313, 339, 356, 373, 208,
       ID_TOP_CHATBOT},
      {"user filter", [](SiteProfileValues& p) { p.userFilterButtons = 1; }, false, 269, 313, 339, 356, 373, 226,
       ID_TOP_ALL_USERS},
      {"SITE11", [](SiteProfileValues&) {}, true, 307, -1, 339, 358, 377, -1, 0},
  };
  for (const Case& c : cases) {
    SiteProfileValues profile;
    c.options(profile);
    qv::SiteProfile().Set(profile);
    SetSite11Edition(c.site11);
    MakeView(400);
    EXPECT_EQ(Left(ID_TOP_MENU), c.menu) << c.name;
    if (c.settings >= 0) {
      EXPECT_EQ(Left(ID_TOP_SETTINGS), c.settings) << c.name;
    }
    EXPECT_EQ(Left(ID_TOP_MINIMIZE), c.minimize) << c.name;
    EXPECT_EQ(Left(ID_TOP_MAXIMIZE), c.maximize) << c.name;
    // Restore shares the maximize button's place. It can be measured although it is hidden,
    // because a window keeps its rectangle while invisible.
    EXPECT_EQ(Left(ID_TOP_RESTORE), c.maximize) << c.name;
    EXPECT_EQ(Left(ID_TOP_CLOSE), c.close) << c.name;
    if (c.extraId != 0) {
      EXPECT_EQ(Left(c.extraId), c.extra) << c.name;
    }
    EXPECT_EQ(Left(ID_TOP_LOGO), 0) << c.name;
    // The navigation bar sits under the strip and the pages under the bar.
    CRect bar;
    view_->NavigationView().GetWindowRect(&bar);
    view_->ScreenToClient(&bar);
    // The bar starts at 30, spans the full width and is 65 high.
    EXPECT_EQ(bar, CRect(0, 30, 400, 95)) << c.name;
    view_.reset();
  }
}

TEST_F(MainViewTopBarTest, RestoreShowsOnlyWhileMaximised) {
  MakeView();
  EXPECT_TRUE(view_->TopBar().Button(ID_TOP_MAXIMIZE)->IsWindowVisible());
  EXPECT_FALSE(view_->TopBar().Button(ID_TOP_RESTORE)->IsWindowVisible());
  // The view is told directly, because the recording frame swallows UM_FRAME_MAXIMIZE and is never
  // really maximised.
  view_->OnMaximizedChanged(TRUE);
  EXPECT_FALSE(view_->TopBar().Button(ID_TOP_MAXIMIZE)->IsWindowVisible());
  EXPECT_TRUE(view_->TopBar().Button(ID_TOP_RESTORE)->IsWindowVisible());
  view_->SendMessage(WM_COMMAND, ID_TOP_MINIMIZE, 0);
  view_->SendMessage(WM_COMMAND, ID_TOP_MAXIMIZE, 0);
  view_->SendMessage(WM_COMMAND, ID_TOP_RESTORE, 0);
  // Comparing the full list proves the order and also that no other recorded message, such as
  // WM_CLOSE, slipped in between.
  EXPECT_EQ(frame_->received, (std::vector<UINT>{UM_FRAME_MINIMIZE, UM_FRAME_MAXIMIZE, UM_FRAME_RESTORE}));
}

TEST_F(MainViewTopBarTest, CloseAsksOnlyWhereTheSettingsSay) {
  struct Case {
    const char* name;
    const char* event;
    bool busy;
    // NoButton marks a row where no question may come, so no answer is prepared for it.
    QMessageBox::StandardButton answer;
    int questions, exits, closes;
  };
  // A TRAY setting sends only WM_CLOSE. EXIT asks first, and a yes gives UM_EXIT_PROGRAM as well
  // as WM_CLOSE, while a no gives neither. A busy frame asks even under TRAY, and busy together
  // with EXIT still asks just once.
  const Case cases[] = {
      {"tray", "TRAY", false, QMessageBox::NoButton, 0, 0, 1},
      {"exit, no", "EXIT", false, QMessageBox::No, 1, 0, 0},
      {"exit, yes", "EXIT", false, QMessageBox::Yes, 1, 1, 1},
      {"busy, no", "TRAY", true, QMessageBox::No, 1, 0, 0},
      {"busy and exit, yes: asked once", "EXIT", true, QMessageBox::Yes, 1, 1, 1},
  };
  for (const Case& c : cases) {
    folders_.Installed("Client.ini", "MAINVIEW", "CLOSE_BUTTON_EVENT", c.event);
    MakeView();
    // The frame is shared by all rows, so the messages of the row before must go.
    frame_->received.clear();
    // The wait overlay is what makes the frame count as busy.
    if (c.busy) frame_->ShowWaitOverlay(QStringLiteral(u"연결 중"), CString());
    int questions = 0;
    if (c.answer != QMessageBox::NoButton) AnswerNextQuestion(c.answer, &questions);
    // Taken as a starting value, so that only the messages caused by this close are counted.
    const int pageClosed = page_ != nullptr ? page_->childClosed : 0;
    view_->SendMessage(WM_COMMAND, ID_TOP_CLOSE, 0);
    qvtest::PumpFor(20);
    EXPECT_EQ(questions, c.questions) << c.name;
    EXPECT_EQ(frame_->Count(UM_EXIT_PROGRAM), c.exits) << c.name;
    EXPECT_EQ(frame_->Count(WM_CLOSE), c.closes) << c.name;
    if (page_ != nullptr && view_->CurrentPage() != nullptr) {
      EXPECT_EQ(page_->childClosed - pageClosed, c.closes) << c.name;
    }
    // Whatever the answer was, the asking state must have ended, or later clicks on close would be
    // ignored.
    EXPECT_FALSE(view_->TopBar().IsAskingToClose());
    // The overlay sits on the frame, which outlives the view, so it would carry over into the next
    // row.
    if (c.busy) frame_->CloseWaitOverlay();
    view_.reset();
  }
}

TEST_F(MainViewTopBarTest, EscapeIsAlwaysConsumedAndClosesOnlyWhenAllowed) {
  for (const char* setting : {"Y", "N"}) {
    folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", setting);
    MakeView();
    frame_->received.clear();
    MSG msg{};
    // The key is aimed at a button inside the bar, not at the view, as happens when a child has
    // the focus.
    msg.hwnd = view_->TopBar().Button(ID_TOP_MENU)->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    // TRUE means the key is used up. It is expected for both settings; only the WM_CLOSE depends
    // on USE_ESCAPE.
    EXPECT_TRUE(view_->PreTranslateMessage(&msg)) << setting;
    qvtest::PumpFor(10);
    EXPECT_EQ(frame_->Count(WM_CLOSE), setting[0] == 'Y' ? 1 : 0) << setting;
    view_.reset();
  }
}

TEST_F(MainViewTopBarTest, AltLLocksUnlessTheLockIsSwitchedOff) {
  for (const char* setting : {"N", "Y"}) {
    folders_.Installed("Client.ini", "CLIENT", "NOT_USE_LOCK", setting);
    MakeView();
    MSG msg{};
    msg.hwnd = view_->m_hWnd;
    // With Alt held, a key arrives as WM_SYSKEYDOWN and not as WM_KEYDOWN.
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = 'L';
    EXPECT_FALSE(view_->PreTranslateMessage(&msg)) << setting;  // the key takes its normal course
    // The setting is a negative one: "N" leaves the lock available and "Y" switches it off.
    EXPECT_EQ(view_->IsLockMode(), setting[0] == 'N') << setting;
    if (view_->IsLockMode()) view_->SetLockMode(false);
    view_.reset();
  }
}

// The logout button and the main menu's logout take one way: the main window is marked
// as logging out and asked to disconnect, and the login view hears who left.
TEST_F(MainViewTopBarTest, TheLogoutButtonLogsOutAsTheMainMenuDoes) {
  // Has to come before MakeView, as the button is there only if the option is set when the bar is
  // built.
  qv::SiteProfile().Set(&SiteProfileValues::logoutButton, 1);
  MakeView();
  ASSERT_NE(view_->TopBar().Button(ID_TOP_LOGOUT), nullptr);
  RecordingLoginView login;
  ASSERT_TRUE(login.CreateEx(0, "QvTopBarLogin", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  view_->SetLoginViewWindow(login.m_hWnd);
  int marks = 0;
  view_->SetLogoutMark([&] { ++marks; });
  SetMyUserId("kim");
  frame_->received.clear();
  view_->SendMessage(WM_COMMAND, ID_TOP_LOGOUT, 0);
  view_->RunMainMenuCommand(ID_MAIN_MENU_LOGOUT);
  // Delivers what is still queued for the login window while that window exists; without it the
  // list of ids could be short.
  QCoreApplication::sendPostedEvents();
  // One from the button and one from the menu; the same total is expected for the disconnects and
  // the ids.
  EXPECT_EQ(marks, 2);
  EXPECT_EQ(frame_->Count(UM_DISCONNECT), 2);
  EXPECT_EQ(login.loggedOut, (CStringArray{"kim", "kim"}));
  SetMyUserId(CString());
  login.DestroyWindow();
}

// SITE11's lock mode dims the menu and window buttons (and only those) and the unlock
// lights them again.
TEST_F(MainViewTopBarTest, TheSite11LockDimsTheMenuAndWindowButtons) {
  qv::SiteProfile().Set(SiteProfileValues{});
  SetSite11Edition(true);
  MakeView();
  // The vectors of five below match this list, so an id added here needs the 5 changed too.
  const UINT dimmedIds[] = {ID_TOP_MENU, ID_TOP_MINIMIZE, ID_TOP_MAXIMIZE, ID_TOP_RESTORE, ID_TOP_CLOSE};
  // Reads the buttons afresh at each call and turns the BOOL into a plain bool so that the vectors
  // can be compared.
  const auto dimmed = [this, &dimmedIds] {
    std::vector<bool> looks;
    for (UINT id : dimmedIds) looks.push_back(view_->TopBar().Button(id)->IsDimmed() != FALSE);
    return looks;
  };
  EXPECT_EQ(dimmed(), std::vector<bool>(5, false));
  view_->SetLockMode(true);
  EXPECT_EQ(dimmed(), std::vector<bool>(5, true));
  EXPECT_FALSE(view_->TopBar().Button(ID_TOP_LOGO)->IsDimmed());
  view_->SetLockMode(false);
  EXPECT_EQ(dimmed(), std::vector<bool>(5, false));
}

// The set-up after a sign-in hides the logo button where the logo links nowhere.
TEST_F(MainViewTopBarTest, TheSetUpHidesTheLogoButtonWithoutAHomeLink) {
  for (int homeLink : {1, 0}) {
    SiteProfileValues profile;
    profile.homeLink = homeLink;
    qv::SiteProfile().Set(profile);
    MakeView();
    // Visible for both values at first, which shows that it is the sign-in message, and not the
    // building of the view, that hides it.
    ASSERT_TRUE(view_->TopBar().Button(ID_TOP_LOGO)->IsWindowVisible()) << homeLink;
    view_->SendMessage(UM_PROCESS_LOGIN_MAINVIEW, 0, 0);
    EXPECT_EQ(view_->TopBar().Button(ID_TOP_LOGO)->IsWindowVisible() != FALSE, homeLink == 1) << homeLink;
    view_.reset();
  }
}

TEST_F(MainViewTopBarTest, LogoClickOpensTheHomePageAndADragMovesTheWindow) {
  MakeView();
  QWidget* logo = view_->TopBar().Button(ID_TOP_LOGO)->GetWidget();
  skintest::SendMouse(logo, QEvent::MouseButtonPress, QPoint(20, 12), Qt::LeftButton, Qt::LeftButton);
  skintest::SendMouse(logo, QEvent::MouseButtonRelease, QPoint(20, 12), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view_->logoCommands, 1);

  CRect before;
  frame_->GetWindowRect(&before);
  // Pressed at (20, 12) and moved to (40, 22), the pointer travels 20 to the right and 10 down,
  // and the frame must move by just that much.
  skintest::SendMouse(logo, QEvent::MouseButtonPress, QPoint(20, 12), Qt::LeftButton, Qt::LeftButton);
  skintest::SendMouse(logo, QEvent::MouseMove, QPoint(40, 22), Qt::NoButton, Qt::LeftButton);
  // The logo moved with the window: the same screen point is where the press was.
  skintest::SendMouse(logo, QEvent::MouseButtonRelease, QPoint(20, 12), Qt::LeftButton, Qt::NoButton);
  CRect after;
  frame_->GetWindowRect(&after);
  EXPECT_EQ(after.left - before.left, 20);
  EXPECT_EQ(after.top - before.top, 10);
  // Still 1 from the first click: a release that ends a drag sends no command.
  EXPECT_EQ(view_->logoCommands, 1);
}

TEST_F(MainViewTopBarTest, CountersAreCappedAt999) {
  // 999 is the last value shown as it is; 1000 is the first to be cut.
  for (const auto& [value, text] : std::vector<std::pair<int, QString>>{{0, "0"}, {999, "999"}, {1000, "999"}}) {
    EXPECT_EQ(TopBarCounterText(value), text);
  }
}

}  // namespace
