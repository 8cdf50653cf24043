// A broadcast channel's window over the real store: the channel's team and broadcast
// lines together oldest first, lines handed on by the main window appended (another
// team's refused), a deletion or a list end shown from the store again, and the window
// found by its channel id until it closes.
#include <gtest/gtest.h>

#include <QApplication>

#include "chat/team/sub_team_view.h"
#include "chat/team/tribune_window.h"
#include "common/window_openers.h"
#include "../../platform/window/window_test_util.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/team_line_messages.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/scheme_version.h"
#include "storage/talk_record.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "ui/skinned_test.h"

namespace {

// The store, the site values, the key and the user ids live outside the fixture and are shared by
// the whole test process, so each test sets up what it needs. The rows and the site values are put
// back in TearDown.
class TribuneWindowTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    // The table is emptied here as well as in TearDown, because rows left by an interrupted run
    // would change the order and the content the tests look for.
    store_->Database().ExecuteSql("DELETE FROM tblTeamTalk");
  }
  void TearDown() override {
    // Only the handle is kept for clean-up, since the tribune window deletes itself when it
    // closes. A test that stopped early still has its window destroyed here, before its rows and
    // site values go.
    if (window_ != 0 && ::IsWindow(window_)) ::DestroyWindow(window_);
    QApplication::processEvents();
    store_->Database().ExecuteSql("DELETE FROM tblTeamTalk");
    qv::SiteValues().Set(savedSite_);
    SkinnedUiTest::TearDown();
  }
  // The key is the sender's id with a timestamp, and the date repeats that timestamp, so the two
  // agree on the order. A failing ASSERT in this helper leaves only the helper, not the calling
  // test.
  void Store(const CString& key, const CString& teamId, const CString& content, const CString& date) {
    ASSERT_TRUE(store_->InsertTeamTalk(key, teamId, "lee", QStringLiteral(u"이서연"), content, "kim", date, "", true));
  }
  // The creator returns just a handle, so the object is found through the list of open windows by
  // kind and channel id. A result that is not null therefore also proves the window was entered
  // there; a missing entry or another type gives null.
  CTribuneWindow* Open() {
    TRIBUNE_WINDOW_OPEN open;
    open.rect = CRect(50, 30, 690, 780);
    open.title = QStringLiteral(u"퇴직연금 Tribune");
    open.channelId = "_ENTERPRISE2_";
    open.teamIds = {"T_ENTERPRISE2_", "A_ENTERPRISE2_"};
    window_ = CreateTribuneWindowFrame(open);
    IOpenFrame* frame = FindOpenWindow(WINDOW_KIND_TRIBUNE, {"_ENTERPRISE2_"});
    return dynamic_cast<CTribuneWindow*>(frame);
  }
  // The record belongs to the receiver once it is sent. The tests read the window's text straight
  // afterwards without pumping events, so they count on the line being handled within the call.
  static void Hand(CTribuneWindow& window, UINT message, const CString& teamId, const CString& content) {
    auto line = std::make_unique<TALK_RECORD>();
    line->chatId = "park_20261227100000000";
    line->talkerId = "park";
    line->talkerName = QStringLiteral(u"박지훈");
    line->content = content;
    line->roomId = teamId;
    qv::SendOwned(window.GetSafeHwnd(), message, std::move(line));
  }

  CDBEmulator* store_ = nullptr;
  HWND window_ = 0;
  SiteEditionValues savedSite_;
};

TEST_F(TribuneWindowTest, ShowsTheChannelsTeamAndBroadcastLinesAndAppendsOnlyItsOwn) {
  Store("lee_20261227090000000", "T_ENTERPRISE2_", "team first", "20261227090000000");
  Store("lee_20261227091000000", "A_ENTERPRISE2_", "broadcast second", "20261227091000000");
  Store("lee_20261227092000000", "T_ENTERPRISE2_", "team third", "20261227092000000");
  // This team id differs from the channel's by a single character, so its absence below shows that
  // ids are matched whole.
  Store("lee_20261227093000000", "T_ENTERPRISE_", "first channel", "20261227093000000");
  CTribuneWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetSafeHwnd(), window_);
  EXPECT_FALSE(::IsWindowVisible(window_)) << "the opener shows it";
  CString text = window->Edit().GetText(false);
  // By time the lines run team, broadcast, team. A window that listed one kind after the other
  // would fail one of these two comparisons.
  EXPECT_LT(text.indexOf("team first"), text.indexOf("broadcast second"));
  EXPECT_LT(text.indexOf("broadcast second"), text.indexOf("team third"));
  EXPECT_FALSE(text.contains("first channel"));

  // This line reaches the window only and is not written to the store, which is why it has to
  // vanish once the store is shown again below.
  Hand(*window, UM_NEW_BROADCAST_TALK, "A_ENTERPRISE2_", "handed on");
  Hand(*window, UM_NEW_TEAM_TALK, "T_OTHER", "not ours");
  text = window->Edit().GetText(false);
  EXPECT_TRUE(text.contains("handed on"));
  EXPECT_TRUE(text.contains(QStringLiteral(u"박지훈")));
  EXPECT_FALSE(text.contains("not ours"));

  // A deletion and a list end show the store again: the deleted line as stored now.
  store_->UpdateTeamTalkContent("lee_20261227090000000", "[DELETE_CHAT]");
  // The message carries only the line's key, so the store has to hold the new content before it is
  // sent.
  qv::SendOwned(window->GetSafeHwnd(), UM_TEAM_LINE_DELETED, std::make_unique<CString>("lee_20261227090000000"));
  text = window->Edit().GetText(false);
  EXPECT_FALSE(text.contains("team first"));
  EXPECT_FALSE(text.contains("handed on")) << "only what the store holds";
  Store("lee_20261227094000000", "A_ENTERPRISE2_", "listed later", "20261227094000000");
  const CString resultSet = "TTLIST_ENTERPRISE2_";
  // The address of a local is passed, which works because SendMessage returns only after the
  // window has handled it. The name is "TTLIST" followed by the channel id "_ENTERPRISE2_".
  window->SendMessage(UM_TEAM_RESULT_SET, reinterpret_cast<WPARAM>(&resultSet), 1);
  EXPECT_TRUE(window->Edit().GetText(false).contains("listed later"));

  // Closed, it is no longer found (and deletes itself).
  ::SendMessage(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(window_));
  EXPECT_EQ(FindOpenWindowHandle(WINDOW_KIND_TRIBUNE, {"_ENTERPRISE2_"}), HWND(0));
  // The object is gone, so neither the pointer nor the handle may be used again; zero makes
  // TearDown skip the window.
  window_ = 0;
}

// The team tab is the registered one while it exists and shows the lines handed to it.
TEST_F(TribuneWindowTest, TheTeamTabIsRegisteredWhileItLivesAndShowsHandedLines) {
  wndtest::RecordingWnd mainView;
  ASSERT_TRUE(mainView.CreatePopup(QStringLiteral("QvTeamTabOwner"), 400, 300));
  CNaviTabView* page = CreateTeamTalkPage(&mainView);
  ASSERT_NE(page, nullptr);
  auto* tab = dynamic_cast<CSubTeamView*>(page);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kTeamTab), page->GetSafeHwnd());
  page->MoveTab(CRect(0, 0, 400, 300), TRUE);
  auto line = std::make_unique<TALK_RECORD>();
  line->chatId = "lee_20261227100000000";
  line->talkerId = "lee";
  line->talkerName = QStringLiteral(u"이서연");
  line->content = QStringLiteral(u"팀 공지입니다");
  line->roomId = "TDEV";
  qv::SendOwned(page->GetSafeHwnd(), UM_NEW_TEAM_TALK, std::move(line));
  // No line with this key was handed over. The tab has to keep the line it got before, although
  // that line was never stored.
  qv::SendOwned(page->GetSafeHwnd(), UM_TEAM_LINE_DELETED, std::make_unique<CString>("lee_1"));
  EXPECT_TRUE(tab->Edit().GetText(false).contains(QStringLiteral(u"팀 공지입니다")));
  CRect editRect;
  tab->Edit().GetClientRect(&editRect);
  EXPECT_EQ(editRect.Width(), 400);
  page->DestroyWindow();
  EXPECT_EQ(RegisteredWindowHandle(RegisteredWindow::kTeamTab), HWND(0));
  // Destroying the tab's window ends its registration but not the object, so the test deletes it.
  // The tribune window above differs, as it deletes itself on closing.
  delete page;
  mainView.DestroyWindow();
}

}  // namespace
