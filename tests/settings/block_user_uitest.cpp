// The blocked-users window of both generations over the real local store: opening
// over its owner with the stored list, OK replacing only its own type in one
// transaction (a failing row keeps the old list and the window), the search's
// refusals and requests, the stale-result rule, the ticks between the two lists and
// the second generation's keys.
#include "settings/settings_fixture.h"

#include "common/text_convert.h"
#include "net/directory_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "settings/block_user_window.h"
#include "storage/org_records.h"
#include "ui/skin/skin_combo_box.h"
#include "users/pickers/checked_search_list.h"
#include "users/pickers/picked_user_strip.h"

namespace settingstest {
namespace {

// The open blocked-users windows (their kind keeps no keys to look them up by).
std::vector<HWND> BlockedUserWindows() {
  // The handles are gathered first and acted on by the caller, so closing a window cannot disturb
  // the walk over the open frames.
  std::vector<HWND> windows;
  for (IOpenFrame* open : OpenFrameWindows())
    if (open->GetWindowKind() == kBlockUserFrameKind) windows.push_back(open->GetFrameHwnd());
  return windows;
}

// Each test opens the window over a real owner frame, drives its view with the messages its child
// lists and buttons send, and then reads the table back. Alerts are caught as texts, and the
// directory holds the two users lee and park.
class BlockUserTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // Alerts are recorded and no window is made, so nothing waits for a click and a test can
    // compare the exact texts.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    // These switches are shared by the whole process; TearDown puts the saved values back for the
    // tests that follow.
    savedMulti_ = Switches().multiSearch.load();
    savedTotal_ = Switches().useTotalSearch.load();
    Switches().multiSearch = 0;
    // With the total search off, results are matched against the current keyword, which the
    // stale-result checks rely on. One test turns it on for its last part.
    Switches().useTotalSearch = 0;
    Put("lee", u"이서연#대리#개발팀");
    Put("park", u"박지훈#과장#영업팀");
    store_->Database().Execute("DELETE FROM tblBlockUser;", {});
    owner_ = new CUSkinFrameWnd();  // a frame deletes itself with its window
    const CRect rect(100, 100, 900, 700);
    ASSERT_TRUE(owner_->CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr));
  }
  void TearDown() override {
    // The blocked-users windows go before their owner, including those a failed assertion left
    // open.
    for (const HWND hwnd : BlockedUserWindows()) ::DestroyWindow(hwnd);
    owner_->DestroyWindow();
    // The frame has deleted itself with its window, so the pointer is only cleared and must not be
    // deleted here.
    owner_ = nullptr;
    // Only one test creates this trigger, hence IF EXISTS. Left in place, it would refuse park in
    // every later insert.
    store_->Database().Execute("DROP TRIGGER IF EXISTS refuse_park;", {});
    store_->Database().Execute("DELETE FROM tblBlockUser;", {});
    store_->Directory().Clear();
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::BlockedUsers, {});
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::BlockedUsers, 1);
    Switches().multiSearch = savedMulti_;
    Switches().useTotalSearch = savedTotal_;
    SettingsTest::TearDown();
  }
  // The info text holds name, title and department, parted by #.
  void Put(const char* id, const char16_t* info) {
    User user;
    user.id = id;
    user.status = "1";
    user.info = QString::fromUtf16(info);
    store_->Directory().PutUser(user);
  }
  CBlockUserSettingWindow* OpenBlocked(const CString& type, int generation = 1) {
    // The variant is set before the window is asked for, because it decides which generation the
    // factory builds. The result is null when no window of this class came up.
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::BlockedUsers, generation);
    const HWND hwnd = ShowBlockUserSettingWindowChecked(type, owner_->GetSafeHwnd());
    return dynamic_cast<CBlockUserSettingWindow*>(CWnd::FromHandle(hwnd));
  }
  CStringArray StoredIds(const CString& type) {
    CStringTable rows;
    store_->SelectBlockUsers(type, rows);
    CStringArray ids;
    // Each row becomes id=name in the order the store returns them, so one comparison covers ids,
    // names and order. It reads the table and not the view, and so shows what was really saved.
    for (int row = 0; row < rows.GetSize(); ++row) ids << rows.GetCell(row, 0) + "=" + rows.GetCell(row, 1);
    return ids;
  }
  static void Tick(CBlockUserSettingView& view, const CString& id, const CString& name, bool ticked) {
    // Imitates a tick in the result list: the text is id, TAB, name, and wParam says whether the
    // mark was set or removed. Ownership of the text passes with the message.
    qv::SendOwned(view.GetSafeHwnd(), UM_USER_CHECK_CHANGED, std::make_unique<CString>(id + "\t" + name), ticked ? 1 : 0);
  }
  static void Found(CBlockUserSettingView& view, const char* id, const char16_t* info, const CString& echo) {
    // The view gets the address of this local user, which is valid only because the message is
    // sent and handled before the function returns. A posted message would find it gone.
    User user;
    user.id = id;
    user.status = "1";
    user.info = QString::fromUtf16(info);
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_USER, reinterpret_cast<WPARAM>(&user),
                        std::make_unique<CString>(echo));
  }
  static CStringArray Listed(CBlockUserSettingView& view) {
    CStringArray ids, names;
    view.Blocked().GetUserIdsAndNames(ids, names);
    return ids;
  }

  CUSkinFrameWnd* owner_ = nullptr;
  CStringArray alerts_;
  int savedMulti_ = 0, savedTotal_ = 0;
};

TEST_F(BlockUserTest, EachGenerationOpensCentredOnItsOwnerWithTheStoredListOfItsType) {
  // The id ghost is not in the directory and must be listed all the same, from the stored row
  // alone.
  ASSERT_TRUE(store_->InsertBlockUser("T", {"lee", "ghost"}, {QStringLiteral(u"이서연"), QStringLiteral(u"유령")}));
  ASSERT_TRUE(store_->InsertBlockUser("M", {"park"}, {QStringLiteral(u"박지훈")}));
  const struct {
    int generation;
    CSize size;
  } cases[] = {{1, CSize(604, 500)}, {2, CSize(400, 508)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.generation);
    CBlockUserSettingWindow* frame = OpenBlocked("T", c.generation);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowKind(), kBlockUserFrameKind);
    CRect rect, owner;
    frame->GetWindowRect(&rect);
    owner_->GetWindowRect(&owner);
    EXPECT_EQ(rect.Size(), c.size);
    // Both generations differ in size, so each has to be centred by its own measures: the two
    // centre points must be equal, not the corners.
    EXPECT_EQ(rect.CenterPoint(), owner.CenterPoint());
    EXPECT_EQ(Listed(frame->View()), (CStringArray{"lee", "ghost"}));
    EXPECT_EQ(frame->View().Generation(), c.generation);
    // Closed without OK, which leaves the stored list as it was for the second round.
    frame->DestroyWindow();
  }
}

TEST_F(BlockUserTest, OkReplacesOnlyItsTypeWithoutTheOwnIdAndWithTwoWordNames) {
  ASSERT_TRUE(store_->InsertBlockUser("T", {"lee"}, {QStringLiteral(u"이서연")}));
  ASSERT_TRUE(store_->InsertBlockUser("M", {"park"}, {QStringLiteral(u"박지훈")}));
  CBlockUserSettingWindow* frame = OpenBlocked("T");
  ASSERT_NE(frame, nullptr);
  CBlockUserSettingView& view = frame->View();
  // kim is the user's own id. It can be listed in the window, but OK leaves it out of the stored
  // rows.
  Tick(view, "kim", QStringLiteral(u"김민수"), true);
  // Of name, title and department only the first two are stored, joined by a space; lee, whose
  // stored name has one word, keeps it unchanged.
  Tick(view, "park", QStringLiteral(u"박지훈#과장#영업팀"), true);
  Tick(view, "park", QStringLiteral(u"박지훈#과장#영업팀"), true);  // listed already: nothing more
  EXPECT_EQ(Listed(view), (CStringArray{"lee", "kim", "park"}));
  // Taken before OK, so the check below rests on a plain handle and not on the frame.
  const HWND hwnd = frame->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CBlockUserSettingView::kOk, 0);
  EXPECT_TRUE(Closed(hwnd));
  EXPECT_EQ(StoredIds("T"), (CStringArray{QStringLiteral(u"lee=이서연"), QStringLiteral(u"park=박지훈 과장")}));
  EXPECT_EQ(StoredIds("M"), CStringArray{QStringLiteral(u"park=박지훈")});

  frame = OpenBlocked("T");
  ASSERT_NE(frame, nullptr);
  // An empty list is a valid one to save: OK then removes all rows of type T, and the row of type
  // M stays.
  frame->View().SendMessage(WM_COMMAND, CBlockUserSettingView::kDeleteAll, 0);
  EXPECT_TRUE(Listed(frame->View()).isEmpty());
  frame->View().SendMessage(WM_COMMAND, CBlockUserSettingView::kOk, 0);
  EXPECT_TRUE(Closed(frame->GetSafeHwnd()));
  EXPECT_TRUE(StoredIds("T").isEmpty());
  EXPECT_EQ(StoredIds("M"), CStringArray{QStringLiteral(u"park=박지훈")});
  EXPECT_TRUE(alerts_.isEmpty());
}

TEST_F(BlockUserTest, AFailingRowKeepsTheOldListWholeAndTheWindowOpen) {
  ASSERT_TRUE(store_->InsertBlockUser("T", {"lee"}, {QStringLiteral(u"이서연")}));
  // Makes the database itself refuse park, so the failure comes in the middle of the real
  // replacement, after the window has accepted the entry.
  ASSERT_TRUE(store_->Database().Execute(
      "CREATE TRIGGER refuse_park BEFORE INSERT ON tblBlockUser WHEN NEW.sUserId = 'park' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
      {}));
  CBlockUserSettingWindow* frame = OpenBlocked("T");
  ASSERT_NE(frame, nullptr);
  Tick(frame->View(), "park", QStringLiteral(u"박지훈"), true);
  // Taking lee out and adding it again moves it behind park, so the refused row is the first to be
  // stored.
  Tick(frame->View(), "lee", QStringLiteral(u"이서연"), false);
  Tick(frame->View(), "lee", QStringLiteral(u"이서연"), true);  // the second row to store
  EXPECT_EQ(Listed(frame->View()), (CStringArray{"park", "lee"}));
  frame->View().SendMessage(WM_COMMAND, CBlockUserSettingView::kOk, 0);
  EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"차단 목록을 저장하지 못했습니다.")});
  // The old row is back because its removal belongs to the same transaction as the refused insert.
  // Without that the list would be left empty.
  EXPECT_EQ(StoredIds("T"), CStringArray{QStringLiteral(u"lee=이서연")});
  // Gives a close that was posted the time to arrive; checking at once could pass although the
  // window was about to go.
  qvtest::PumpFor(50);
  EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));
}

TEST_F(BlockUserTest, TheSearchRefusesBadKeywordsAndSearchesTheShownType) {
  Client("CLIENT", "DEFAULT_SEARCH_TYPE", "5");
  CBlockUserSettingWindow* frame = OpenBlocked("M");
  ASSERT_NE(frame, nullptr);
  CBlockUserSettingView& view = frame->View();
  EXPECT_EQ(view.SearchTypeBox().GetText(), QStringLiteral(u"휴대전화"));
  EXPECT_EQ(view.SearchTypeValue(), "5") << "the shown type searches from the start";
  // The two number searches run with type 5 as set above. The hyphen in 010-12 is accepted, the
  // letter in 01o is not. Type 0 then refuses no character and one character, and accepts two.
  const struct {
    int type;  // -1: the type shown
    const char16_t* word;
    const char16_t* refusal;  // empty: the search is sent
  } cases[] = {
      {-1, u"010-12", u""},
      {-1, u"01o", u"휴대전화 검색시에는 숫자만 입력 가능합니다. \n\r다시 입력해 주세요."},
      {0, u"", u"검색어를 입력하세요"},
      {0, u"이", u"검색어를 두 자 이상 입력하세요"},
      {0, u"이서", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.word).toStdString());
    if (c.type >= 0) view.SendMessage(UM_COMBO_SELECTED, static_cast<WPARAM>(c.type), 0);
    view.KeywordEdit().SetText(QString::fromUtf16(c.word));
    alerts_.clear();
    view.SendMessage(WM_COMMAND, CBlockUserSettingView::kSearch, 0);
    const CString refusal = QString::fromUtf16(c.refusal);
    EXPECT_EQ(alerts_, refusal.isEmpty() ? CStringArray{} : CStringArray{refusal});
    EXPECT_EQ(view.Searching(), refusal.isEmpty());
    // The button is off exactly while a search runs, which keeps a second one from starting on top
    // of it.
    EXPECT_EQ(view.SearchButton().IsWindowEnabled() != FALSE, !refusal.isEmpty());
    // The last case is left running on purpose of the lines below: their results need an open
    // search for its keyword. The earlier accepted search has to end here, or the next case would
    // still find the view searching.
    if (refusal.isEmpty() && &c != &cases[std::size(cases) - 1])
      view.SendMessage(WM_TIMER, CBlockUserSettingView::kSearchTimer, 0);  // no answer: the time-out ends it
  }
  Found(view, "lee", u"이서연#대리#개발팀", QStringLiteral(u"이서"));
  Found(view, "park", u"박지훈#과장#영업팀", QStringLiteral(u"박지"));  // an older search's
  // The end message stops the search. With one row found there is no alert, and the button is
  // usable again.
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_SEARCH_END, 0, std::make_unique<CString>("end"));
  ASSERT_EQ(view.Results().GetRowCount(), 1);
  EXPECT_EQ(view.Results().RowUserId(0), "lee");
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_TRUE(view.SearchButton().IsWindowEnabled());

  // Every row counts with the total search; a search without an end stops at the timer.
  Switches().useTotalSearch = 1;
  // One letter is enough with the total search on, while the same type refused a single character
  // above.
  view.KeywordEdit().SetText(QStringLiteral(u"x"));
  view.SendMessage(WM_COMMAND, CBlockUserSettingView::kSearch, 0);
  EXPECT_TRUE(alerts_.isEmpty());
  Found(view, "park", u"박지훈#과장#영업팀", QStringLiteral(u"박지"));
  // The echo differs from the keyword and the row still counts. One row, not two, also shows that
  // the new search cleared the result of the one before.
  EXPECT_EQ(view.Results().GetRowCount(), 1);
  view.SendMessage(WM_TIMER, CBlockUserSettingView::kSearchTimer, 0);
  EXPECT_FALSE(view.Searching());
  EXPECT_TRUE(view.SearchButton().IsWindowEnabled());
}

TEST_F(BlockUserTest, ADefaultTypeOutsideTheListShowsAndSearchesTheFirst) {
  // 9 matches no entry of the list. Both the shown text and the value used for searching must fall
  // back to the first entry, so that the box never names a type other than the one searched.
  Client("CLIENT", "DEFAULT_SEARCH_TYPE", "9");
  CBlockUserSettingWindow* frame = OpenBlocked("T");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->View().SearchTypeBox().GetText(), QStringLiteral(u"이름"));
  EXPECT_EQ(frame->View().SearchTypeValue(), "0");
}

TEST_F(BlockUserTest, TicksAndRemovalsKeepBothListsInStep) {
  CBlockUserSettingWindow* frame = OpenBlocked("T");
  ASSERT_NE(frame, nullptr);
  CBlockUserSettingView& view = frame->View();
  Tick(view, "lee", QStringLiteral(u"이서연"), true);
  Tick(view, "park", QStringLiteral(u"박지훈"), true);
  Tick(view, "lee", QStringLiteral(u"이서연"), false);
  EXPECT_EQ(Listed(view), CStringArray{"park"});
  // Puts park into the results as a ticked row without running a search; otherwise there would be
  // no mark for the removal to clear.
  view.Results().AddPresetChecked("park", QStringLiteral(u"박지훈"), FALSE);
  // A removal from the blocked list names only the id. It must take the entry out there and also
  // clear the tick in the results.
  qv::SendOwned(view.GetSafeHwnd(), UM_SELECTED_USER_REMOVED, std::make_unique<CString>("park"));
  EXPECT_FALSE(view.Results().IsUserChecked("park"));
  // Without a TAB the text cannot be split into id and name, so it must add nothing although it
  // arrives as a tick.
  qv::SendOwned(view.GetSafeHwnd(), UM_USER_CHECK_CHANGED, std::make_unique<CString>("no tab"), 1);
  qvtest::PumpFor(20);
  EXPECT_TRUE(Listed(view).isEmpty());
}

TEST_F(BlockUserTest, TheSecondGenerationSearchesOnEnterAndClosesOnEscapeUnlessSwitchedOff) {
  for (const char* escape : {"Y", "N"}) {
    SCOPED_TRACE(escape);
    // Set before the window opens, so the same steps run once with the key allowed and once with
    // it switched off.
    Client("CLIENT", "USE_ESCAPE", escape);
    CBlockUserSettingWindow* frame = OpenBlocked("M", 2);
    ASSERT_NE(frame, nullptr);
    frame->View().KeywordEdit().SetText(QStringLiteral(u"박지"));
    MSG enter = KeyDown(frame->GetSafeHwnd(), VK_RETURN);
    // The key goes straight to the frame's message filter. A true result means it was used up
    // there and is not passed on to the edit field.
    EXPECT_TRUE(frame->PreTranslateMessage(&enter));
    EXPECT_TRUE(frame->View().Searching());
    MSG escapeKey = KeyDown(frame->GetSafeHwnd(), VK_ESCAPE);
    // Escape is used up under both settings; they differ only in whether the window closes
    // afterwards.
    EXPECT_TRUE(frame->PreTranslateMessage(&escapeKey));
    const HWND hwnd = frame->GetSafeHwnd();
    if (QLatin1String(escape) == QLatin1String("Y")) {
      EXPECT_TRUE(Closed(hwnd));
    } else {
      qvtest::PumpFor(50);
      EXPECT_TRUE(IsWindow(hwnd));
      frame->DestroyWindow();
    }
  }
}

}  // namespace
}  // namespace settingstest
