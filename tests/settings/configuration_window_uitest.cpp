// The settings window's frame and host: its tabs, keys, captions and announcement, the
// order in which OK applies the pages and the restart it offers, Reset, and the frame
// growth the pages ask for.
#include "settings/settings_fixture.h"

#include <QDir>
#include <vector>

#include "common/main_window_messages.h"
#include "net/signin_values.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "common/screen_reader.h"
#include "common/string_table.h"
#include "settings/settings_window_messages.h"

namespace settingstest {
namespace {

// A page that records when it is applied and answers what the test says.
class RecordingPage : public CSettingsPage {
 public:
  // Page numbers start at 1, as in View().Page(). The order vector belongs to the fixture and is
  // shared by the five pages, so it has to outlive the window that holds them.
  RecordingPage(int page, std::vector<int>* order, int result) : page_(page), order_(order), result_(result) {}
  // Logs the call before answering, so a page that stops the sequence still appears in the order.
  int Apply() override {
    order_->push_back(page_);
    return result_;
  }

 private:
  int page_;
  std::vector<int>* order_;
  // What Apply hands back to OK. The tests use 0 for no change, 1 for a page that wants a restart
  // and 2 for a page that refuses, though the second generation does not act on a 1 from each
  // page.
  int result_;
};

class ConfigurationWindowTest : public SettingsTest {
 protected:
  // The speech callback writes to a vector local to one test round, so it is dropped before the
  // base class takes the rest down. A late announcement would otherwise write to a destroyed
  // object.
  void TearDown() override {
    qv::SetSpeechService({});
    SettingsTest::TearDown();
  }
  // Makes the following Open calls build recording pages instead of real ones. The results are
  // captured by value because the pages are made later, inside Open, and the call also empties the
  // order left by the previous round.
  void RecordPages(const std::array<int, 5>& results) {
    order_.clear();
    SetSettingsPageMakerForTests([this, results](int page, int) -> std::unique_ptr<CSettingsPage> {
      // Pages count from 1 and the array from 0, so page 2 takes results[1].
      return std::make_unique<RecordingPage>(page, &order_, results[static_cast<size_t>(page - 1)]);
    });
  }
  // Press and release take separate x positions so that a test can start on one tab and end on
  // another. The default y of 50 hits the tab strip. Both messages are sent, not posted, so the
  // selection can be checked on return.
  static void Click(CConfigurationView& view, int downX, int upX, int y = 50) {
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(downX, y));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(upX, y));
  }
  // Stands in for the user's click on a question box. The first reply names the question being
  // answered, and the view decides by that name as well as by the confirmed flag.
  static void Answer(CConfigurationView& view, bool confirmed, const CStringArray& replies) {
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, confirmed ? 1 : 0, std::make_unique<CStringArray>(replies));
  }
  std::vector<int> order_;
};

TEST_F(ConfigurationWindowTest, TabsKeysCaptionsAndTheAnnouncementFollowTheSwitches) {
  // The function bits decide the F2 caption: 3 and 0 both give the combined name, 1 gives the talk
  // name alone. The detail switch drops the fifth tab for "N", while a lower-case "y" keeps it.
  // The announcement lists just the tabs that are shown.
  const struct {
    const char* detail;
    int bits;
    int tabs;
    const char16_t* announcement;
  } cases[] = {
      {"Y", 3, 5, u"F1 기본\nF2 대화/쪽지\nF3 알림/소리\nF4 메뉴/퀵메뉴\nF5 고급"},
      {"N", 1, 4, u"F1 기본\nF2 대화\nF3 알림/소리\nF4 메뉴/퀵메뉴"},
      {"y", 0, 5, u"F1 기본\nF2 대화/쪽지\nF3 알림/소리\nF4 메뉴/퀵메뉴\nF5 고급"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    Client("CLIENT", "USE_CIBFUG_DETAIL_OPTION", c.detail);
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(c.bits);
    CStringArray spoken;
    // The callback holds a reference to this round's vector, so each round installs its own before
    // opening the window.
    qv::SetSpeechService([&spoken](const CString& text) { spoken << text; });
    CConfigurationWindow* frame = Open();
    ASSERT_NE(frame, nullptr);
    CConfigurationView& view = frame->View();
    EXPECT_EQ(frame->GetWindowKind(), kSettingsFrameKind);
    EXPECT_EQ(frame->GetCaptionHeight(), 34);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, QStringLiteral(u"환경설정"));
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(500, 651));
    for (int page = 1; page <= 5; ++page) EXPECT_NE(view.Page(page)->GetSafeHwnd(), HWND(0)) << "every page is created";
    EXPECT_EQ(view.SelectedPage(), 1);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !spoken.isEmpty(); }, 5000)) << "announced after a second";
    // Comparing with a one-element list also proves that the tabs are spoken as a single text and
    // not one by one.
    EXPECT_EQ(spoken, CStringArray{QString::fromUtf16(c.announcement)});

    // With five tabs F5 leaves page 5 selected, with four it leaves page 1. The F2 press that
    // follows therefore has to change the page in both cases.
    MSG f5 = KeyDown(frame->GetSafeHwnd(), VK_F(5));
    frame->PreTranslateMessage(&f5);
    EXPECT_EQ(view.SelectedPage(), c.tabs == 5 ? 5 : 1) << "F5 only with the advanced page";
    MSG f2 = KeyDown(frame->GetSafeHwnd(), VK_F(2));
    EXPECT_FALSE(frame->PreTranslateMessage(&f2)) << "the key goes on after the switch";
    EXPECT_EQ(view.SelectedPage(), 2);
    EXPECT_TRUE(view.Page(2)->IsWindowVisible());
    EXPECT_FALSE(view.Page(1)->IsWindowVisible());

    CRect client;
    view.GetClientRect(&client);
    // Tabs share the client width evenly, by integer division: a width of 500 would give 100 each
    // for five tabs and 125 for four. With w = 100, x = 105 lies in tab 2 and x = 205 in tab 3.
    const int w = client.Width() / c.tabs;
    Click(view, w + 5, 2 * w + 5);
    EXPECT_EQ(view.SelectedPage(), 2) << "pressed on tab 2, released on tab 3";
    // The press at 2w + 5 is inside tab 3, but the release at exactly 2w is not counted as inside
    // it, so the click is dropped. The next click differs just in the release point and does
    // switch.
    Click(view, 2 * w + 5, 2 * w);
    EXPECT_EQ(view.SelectedPage(), 2) << "released on the boundary pixel";
    Click(view, 2 * w + 5, 2 * w + 6);
    EXPECT_EQ(view.SelectedPage(), 3);
    Click(view, 2 * w + 5, 2 * w + 6, 80);
    EXPECT_EQ(view.SelectedPage(), 3) << "below the tab strip";
    CloseSettings();
  }
}

TEST_F(ConfigurationWindowTest, ASecondOpenRaisesTheOpenWindowAtItsPage) {
  CConfigurationWindow* frame = Open();
  ASSERT_NE(frame, nullptr);
  // The same pointer comes back, so no second frame was made, and the page argument is applied to
  // the window already open.
  EXPECT_EQ(Open(3), frame);
  EXPECT_EQ(frame->View().SelectedPage(), 3);
  EXPECT_EQ(FindOpenWindow(WINDOW_KIND_CONFIGURATION, {})->GetFrameHwnd(), frame->GetSafeHwnd());
}

TEST_F(ConfigurationWindowTest, FrameSizesPerGenerationAndSite) {
  // The site's width reaches the first generation alone: 610 widens its frame and leaves the
  // height at 651, while the second generation stays at 400 by 625 with the same setting.
  const struct {
    int generation;
    int siteWidth;
    CSize size;
  } cases[] = {{1, 500, CSize(500, 651)}, {1, 610, CSize(610, 651)}, {2, 610, CSize(400, 625)}};
  for (const auto& c : cases) {
    Site([&](SiteSettingsWindowValues& v) { v.frameWidth = c.siteWidth; });
    CConfigurationWindow* frame = Open(-1, c.generation);
    ASSERT_NE(frame, nullptr);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), c.size) << c.generation << " " << c.siteWidth;
    EXPECT_EQ(frame->View().Generation(), c.generation);
    CloseSettings();
  }
}

TEST_F(ConfigurationWindowTest, EscapeClosesOnlyWithUseEscapeY) {
  for (const char* value : {"N", "Y"}) {
    Client("CLIENT", "USE_ESCAPE", value);
    CConfigurationWindow* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The handle is kept because the key may destroy the frame, after which the check must not go
    // through the frame pointer.
    const HWND hwnd = frame->GetSafeHwnd();
    MSG escape = KeyDown(hwnd, VK_ESCAPE);
    EXPECT_TRUE(frame->PreTranslateMessage(&escape)) << value << ": swallowed either way";
    // Wrapped in QLatin1String so that the characters are compared, not the two pointers.
    if (QLatin1String(value) == QLatin1String("Y")) {
      EXPECT_TRUE(Closed(hwnd));
    } else {
      // The window still takes a page switch after the swallowed key: it was not closed.
      frame->SelectPage(4);
      // Delivers events still waiting in the queue, so a close that had merely been posted would
      // show up in the next check.
      QCoreApplication::sendPostedEvents();
      EXPECT_TRUE(IsWindow(hwnd));
      CloseSettings();
    }
  }
}

TEST_F(ConfigurationWindowTest, OkAppliesThePagesInEachGenerationsOrderAndOffersTheRestart) {
  // The first generation applies page 2 before page 1. In the second row page 2 answers 2, so the
  // run ends there: the other pages are not applied, their 1s raise no prompt and the window
  // stays. A 1 from page 4 prompts in the first generation but is ignored in the second, where a 1
  // from page 5 does prompt.
  const struct {
    int generation;
    std::array<int, 5> results;
    std::vector<int> order;
    bool prompt;
    bool closes;
  } cases[] = {
      {1, {0, 0, 0, 0, 0}, {2, 1, 3, 4, 5}, false, true},
      {1, {1, 2, 1, 1, 1}, {2}, false, false},
      {1, {0, 0, 0, 1, 0}, {2, 1, 3, 4, 5}, true, false},
      {1, {0, 1, 0, 0, 0}, {2, 1, 3, 4, 5}, true, false},
      {2, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, false, true},
      {2, {0, 0, 0, 1, 0}, {1, 2, 3, 4, 5}, false, true},
      {2, {0, 0, 0, 0, 1}, {1, 2, 3, 4, 5}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "generation " << c.generation << " results " << c.results[0] << c.results[1]
                                    << c.results[2] << c.results[3] << c.results[4]);
    RecordPages(c.results);
    CConfigurationWindow* frame = Open(-1, c.generation);
    ASSERT_NE(frame, nullptr);
    const HWND hwnd = frame->GetSafeHwnd();
    frame->View().OnOK();
    EXPECT_EQ(order_, c.order);
    EXPECT_EQ(frame->View().RestartPromptShown(), c.prompt);
    if (c.prompt) {
      EXPECT_TRUE(IsWindow(frame->View().PromptWindow()));
    }
    if (c.closes) {
      EXPECT_TRUE(Closed(hwnd));
    } else {
      // Both a refused page and an open prompt must leave the window standing, even after queued
      // events have run.
      QCoreApplication::sendPostedEvents();
      EXPECT_TRUE(IsWindow(hwnd));
    }
    CloseSettings();
  }
  EXPECT_EQ(Received(UM_EXIT_PROGRAM), 0) << "no answer, no restart";
}

TEST_F(ConfigurationWindowTest, TheRestartPromptClosesOnDeclineAndRestartsOnConfirm) {
  // Page 1 asks for the restart, which is enough for the prompt. The page maker stays in force for
  // the second Open further down.
  RecordPages({1, 0, 0, 0, 0});
  CConfigurationWindow* frame = Open();
  ASSERT_NE(frame, nullptr);
  HWND hwnd = frame->GetSafeHwnd();
  frame->View().OnOK();
  ASSERT_TRUE(frame->View().RestartPromptShown());
  Answer(frame->View(), false, {"RESTART", "CLOSE"});
  EXPECT_TRUE(Closed(hwnd));
  EXPECT_EQ(Received(UM_EXIT_PROGRAM), 0);

  // Both values are set before the confirmation, so the cleared sign-in flag can be traced to
  // NO_AUTO_LOGIN.
  Client("CLIENT", "NO_AUTO_LOGIN", "Y");
  SetSignedInFlag(true);
  frame = Open();
  ASSERT_NE(frame, nullptr);
  frame->View().OnOK();
  Answer(frame->View(), true, {"RESTART", "CLOSE"});
  // The exit request is waited for, since it need not have arrived when Answer returns. The count
  // was 0 after the declined prompt, so exactly one is due.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return Received(UM_EXIT_PROGRAM) == 1; }, 5000));
  EXPECT_TRUE(qv::SiteValues().Get(&SiteEditionValues::restartRequested));
  EXPECT_FALSE(IsSignedInFlag()) << "NO_AUTO_LOGIN: the restarted client shows the login";
  Answer(frame->View(), true, {"OTHER"});
  EXPECT_EQ(Received(UM_EXIT_PROGRAM), 1) << "an answer of no known box is ignored";
}

TEST_F(ConfigurationWindowTest, ResetDeletesTheUsersSettingsOfItsGenerationAndRestarts) {
  // Both generations delete the client, quick menu and tab files and keep the hot keys. The first
  // also deletes Setting.ini and empties the settings table, the second leaves both alone.
  const struct {
    int generation;
    QStringList gone;
    QStringList kept;
    bool tableEmptied;
  } cases[] = {{1, {"Client.ini", "QuickMenu.ini", "Tab.ini", "Setting.ini"}, {"HotKey.ini", "OtherList.ini"}, true},
               {2, {"Client.ini", "QuickMenu.ini", "Tab.ini"}, {"Setting.ini", "HotKey.ini"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.generation);
    for (const QString& name : c.gone + c.kept) WriteUserIni("TEST", "KEY", "1", name);
    // Gives the table at least one row, 7 in the first round and 8 in the second, so an empty
    // table afterwards can only come from the reset.
    store_->SetConfigValue("BASE/AWAY_MINUTE", QString::number(c.generation + 6));  // not what the cache holds
    // The count runs on across rounds, so each round expects one more than it started with.
    const int exits = Received(UM_EXIT_PROGRAM);
    CConfigurationWindow* frame = Open(-1, c.generation);
    ASSERT_NE(frame, nullptr);
    frame->View().OnReset();
    EXPECT_TRUE(IsWindow(frame->View().PromptWindow()));
    // The reset question uses the same prompt window as the restart but must not be taken for it.
    EXPECT_FALSE(frame->View().RestartPromptShown());
    Answer(frame->View(), false, {"RESET"});
    EXPECT_TRUE(QFile::exists(GetUserDataFilePath("Tab.ini"))) << "declined: nothing";
    Answer(frame->View(), true, {"RESET"});
    for (const QString& name : c.gone) EXPECT_FALSE(QFile::exists(GetUserDataFilePath(name))) << name.toStdString();
    for (const QString& name : c.kept) EXPECT_TRUE(QFile::exists(GetUserDataFilePath(name))) << name.toStdString();
    CStringTable rows;
    // Asks the database directly, so a cached setting cannot hide what is left in the table.
    store_->Database().Query("SELECT sKey FROM tblConfig", rows);
    EXPECT_EQ(rows.GetSize() == 0, c.tableEmptied);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return Received(UM_EXIT_PROGRAM) == exits + 1; }, 5000));
    CloseSettings();
    qvtest::ForgetStoredSettings(*store_);
  }
}

TEST_F(ConfigurationWindowTest, APageAskingForRoomGrowsTheFrameAroundItsCentre) {
  // One frame serves all rows, so the sizes build on each other from 500 by 651. Direction 1 asks
  // for height and 0 for width, and the frame adds 2 pixels: 700 gives 702, 503 gives 505. A need
  // of 600 does not shrink it, and direction 3 changes nothing.
  const struct {
    int direction;
    int need;
    CSize size;
  } cases[] = {{1, 700, CSize(500, 702)}, {0, 503, CSize(505, 702)}, {1, 600, CSize(505, 702)}, {3, 900, CSize(505, 702)}};
  CConfigurationWindow* frame = Open();
  ASSERT_NE(frame, nullptr);
  for (const auto& c : cases) {
    frame->SendMessage(UM_ENSURE_FRAME_SIZE, static_cast<WPARAM>(c.direction), c.need);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), c.size) << c.direction << " " << c.need;
  }
}

}  // namespace
}  // namespace settingstest
