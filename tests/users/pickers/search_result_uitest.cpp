// The first-generation plain search result list in a recording parent: the owner's
// check messages, the click rule with and without the server's USE_SELECT_USER_LIST
// (selection, checked users and the users tab's selected users in step, a user taken
// out by his own id), the Select key, row backgrounds, the photo-hidden layout, the
// photo requests after a paint, filtering, clearing and the observer hub's changes.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/user_ids_and_names.h"
#include "ui/skin/style_mgr.h"
#include "common/text_convert.h"
#include "net/photo_download_queue.h"
#include "net/session_config_values.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "support/fixed_font.h"
#include "common/user_folders.h"
#include "ui/skin/skin_image.h"
#include "ui/list/list_fixture.h"
#include "ui/list/list_messages.h"
#include "users/pickers/search_result.h"
#include "users/pickers/search_result_check_box.h"
#include "users/pickers/search_result_messages.h"

namespace {

// Drives a search result list inside a parent window that records the messages it gets, then
// compares the checked ids, the global selected users, the owner's notices and painted pixels with
// expected values. The fixture puts four known users in the shared directory, and Fill turns them
// into rows 0 to 3. Clicks and owner messages go in by SendMessage, so their effect on the list
// can be read at once, while the list's own notices are posted and need Settle first. That is why
// this marker message exists: it is queued behind them. Selected users, photo requests, settings
// and switches are process-wide, so tests set them before building a list and put them back
// afterwards.
constexpr UINT kSettled = WM_USER + 999;

// Shared ground for the tests: the same users, font and parent each time. A test that changes
// global state TearDown does not reset, such as Switches(), has to restore it itself.
class SearchResultTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // The whole site record is saved before the font face is changed, so TearDown can put back any
    // value a test altered in it.
    savedSite_ = qv::SiteValues().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    SetMyUserId("kim");
    SetSiteCode(CString());
    SearchSelectedUsers().clear();
    ClearPhotoRequests();
    // The order fixes the row numbers used below: kim is row 0, lee 1, park 2 and choi 3, both in
    // users_ and in a freshly filled list. Storing them again for each test also replaces records
    // an earlier test changed.
    for (const char* id : {"kim", "lee", "park", "choi"}) users_.push_back(Know(id));
    ASSERT_TRUE(parent_.Make(400, 400));
  }
  // The order matters. The lists go first so that they post nothing more, Settle then lets their
  // last notices arrive, and Forget takes the texts those notices own before the record is
  // emptied.
  void TearDown() override {
    qv::ResetKeyStates();
    list_.reset();
    boxes_.reset();
    Settle();
    Forget();
    SessionConfig().useSelectUserList.store(0);
    Set("TREE", "HIDE_USER_PHOTO", "");
    SearchSelectedUsers().clear();
    ClearPhotoRequests();
    SetSiteCode(CString());
    qv::SiteValues().Set(savedSite_);
    qvtest::SkinnedUiTest::TearDown();
  }
  // Settings are read through a cache, so a newly installed value needs the cache cleared before a
  // list can see it. An empty value serves as the reset.
  void Set(const char* section, const char* key, const QString& value) {
    folders_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }
  // Stores the user in the shared directory as well as returning a copy. Changing the copy does
  // not change the stored record, so a test that wants both in step calls PutUser again.
  static User Know(const CString& id) {
    User user;
    user.id = id;
    // The record is split by '#'. For kim the first field is "kim님", the fourth and fifth are
    // empty and the sixth is "010-1".
    user.info = id + QStringLiteral(u"님#사원#개발팀###010-1");
    user.tooltip = "tip of " + id;
    CDBEmulator::GetInstance().Directory().PutUser(user);
    return user;
  }
  template <class List>
  List& Fill(std::unique_ptr<List>& list) {
    // The assignment destroys the list held before, so a reference from an earlier Fill or
    // MakeList call must not be used after this one.
    list = std::make_unique<List>();
    EXPECT_TRUE(list->CreateResultList(CRect(0, 0, 400, 300), &parent_, 1007, FALSE));
    // The test calls OnInitialUpdate itself, after the window exists and before the first row is
    // added.
    list->OnInitialUpdate();
    for (const User& user : users_) list->AddUserRow(user, user.id);
    return *list;
  }
  CSearchResult& MakeList() { return Fill(list_); }
  // Whatever the list posted has arrived once a message posted after it has.
  void Settle() {
    // Posted messages arrive in order, so the marker comes after everything already queued. A
    // marker still in the record would satisfy the wait at once, which is why both callers empty
    // the record afterwards.
    parent_.PostMessage(kSettled, 0, 0);
    listtest::PumpUntil([this] { return !parent_.Of(kSettled).empty(); });
  }
  // The owner's notices since the last call, as "number text", their texts taken.
  std::vector<CString> Notices() {
    // The result is grouped by message, not by time: current user first, then added, then removed,
    // and last the count of UM_LIST_SELECT. Expected lists must follow that grouping.
    Settle();
    std::vector<CString> out;
    // Each notice carries an owned CString in wParam, and TakePosted takes it over, so a recorded
    // notice can be taken only once. The part before the first tab is kept for the comparison.
    for (const listtest::Sent& s : parent_.Of(UM_SET_CURRENT_USER))
      out.push_back("263 " + qv::TakePosted<CString>(s.wParam)->section(QLatin1Char('\t'), 0, 0));
    for (UINT message : {UM_SELECTED_USER_ADDED, UM_SELECTED_USER_REMOVED})
      for (const listtest::Sent& s : parent_.Of(message))
        out.push_back(QString::number(message - WM_USER) + " " +
                      qv::TakePosted<CString>(s.wParam)->section(QLatin1Char('\t'), 0, 0));
    out.push_back("3 x" + QString::number(parent_.Of(UM_LIST_SELECT).size()));
    // The pointers in the record have been taken by now, so the record must be emptied before
    // anyone reads it again.
    parent_.Forget();
    return out;
  }
  // Takes the texts without reporting them. It does not pump, so notices still in the queue need a
  // Settle call first, as in TearDown.
  void Forget() {
    for (const listtest::Sent& s : parent_.Of(UM_SET_CURRENT_USER)) qv::TakePosted<CString>(s.wParam);
    for (UINT message : {UM_SELECTED_USER_ADDED, UM_SELECTED_USER_REMOVED})
      for (const listtest::Sent& s : parent_.Of(message)) qv::TakePosted<CString>(s.wParam);
    parent_.Forget();
  }
  void Click(CSearchResult& list, int row, UINT key = 0) {
    // The key has to be down while the list handles the click. SendMessage returns only after the
    // handler has run, so the key can be released right behind it. A key of 0 means a plain click.
    if (key != 0) qv::NoteKeyDown(key, qv::KeySide::kLeft);
    list.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
    if (key != 0) qv::NoteKeyUp(key, qv::KeySide::kLeft);
  }
  static std::vector<CString> SelectedUserIds() {
    std::vector<CString> out;
    for (const SearchSelectedUser& user : SearchSelectedUsers()) out.push_back(user.id);
    return out;
  }
  static std::vector<CString> Ids(const CStringArray& ids) { return {ids.begin(), ids.end()}; }
  // The pixel left of the photo, where only the background shows.
  static QRgb Background(CSearchResult& list, int row, BOOL selected, BOOL hover) {
    CImageDC dc(400, 50);
    list.DrawRow(nullptr, &dc, row, 0, 0, 400, 50, selected, hover, FALSE);
    return dc.TakeImage().pixel(4, 20);
  }

  SiteEditionValues savedSite_;
  std::vector<User> users_;
  // Declared before the lists, so it would be destroyed after them even without the resets in
  // TearDown.
  listtest::RecordingParent parent_;
  std::unique_ptr<CSearchResult> list_;
  std::unique_ptr<CSearchResultCheckBox> boxes_;
};

TEST_F(SearchResultTest, TheOwnersCheckMessagesKeepTheCheckedAndSelectedUsers) {
  struct Step {
    UINT message;
    const char* id;  // nullptr: no texts
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<CString> checked, selected;
  };
  // The cases show that adding reaches both collections while removing and clearing touch only the
  // checked one. In the second case lee, park, lee are added and lee is removed: checked drops to
  // park, but the selected users still hold all three entries, duplicate included.
  const std::vector<Case> cases = {
      {"both add numbers", {{UM_ADD_CHECKED_USER, "lee"}, {UM_ADD_CHECKED_USER_TOO, "park"}},
       {"lee", "park"}, {"lee", "park"}},
      {"every entry of an id leaves",
       {{UM_ADD_CHECKED_USER, "lee"}, {UM_ADD_CHECKED_USER, "park"}, {UM_ADD_CHECKED_USER, "lee"},
        {UM_REMOVE_CHECKED_USER, "lee"}},
       {"park"}, {"lee", "park", "lee"}},
      {"clear", {{UM_ADD_CHECKED_USER, "lee"}, {UM_CLEAR_CHECKED_USERS, nullptr}}, {}, {"lee"}},
      {"the current user alone", {{UM_ADD_CHECKED_USER, "lee"}, {UM_SET_CURRENT_USER, "choi"}}, {"choi"},
       {"lee", "choi"}},
      {"a user the cache lacks is checked, not selected", {{UM_ADD_CHECKED_USER, "ghost"}}, {"ghost"}, {}},
      {"a nickname change frees its texts", {{UM_NICKNAME_CHANGED, "lee"}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The selected users are global and outlive the list, so a new list alone would still see the
    // entries of the case before.
    SearchSelectedUsers().clear();
    CSearchResult& list = MakeList();
    for (const Step& step : c.steps) {
      if (step.id == nullptr) {
        list.SendMessage(step.message, 0, 0);
      } else if (step.message == UM_REMOVE_CHECKED_USER) {
        // The payload type goes with the message: a bare CString for a removal, a UserChange for a
        // nickname and UserIdsAndNames for the others. A new message in the table needs its
        // matching type here.
        qv::SendOwned(list.GetSafeHwnd(), step.message, std::make_unique<CString>(step.id));
      } else if (step.message == UM_NICKNAME_CHANGED) {
        qv::SendOwned(list.GetSafeHwnd(), step.message,
                      std::make_unique<UserChange>(UserChange{step.id, CString(step.id) + " name"}));
      } else {
        qv::SendOwned(list.GetSafeHwnd(), step.message,
                      std::make_unique<UserIdsAndNames>(UserIdsAndNames{step.id, CString(step.id) + " name"}));
      }
    }
    EXPECT_EQ(Ids(list.CheckedIds()), c.checked);
    // Each user checked by message has one "N" flag. Counting them catches a flag left behind:
    // after the second case one id remains, so one flag must remain too.
    EXPECT_EQ(list.CheckedFlags().count(QStringLiteral("N")), c.checked.size());
    EXPECT_EQ(SelectedUserIds(), c.selected);
  }
}

// Plain, left-Ctrl and Shift clicks; the owner hears of them only with the switch.
TEST_F(SearchResultTest, ClicksKeepTheSelectionTheChecksAndTheOwnerInStep) {
  struct Step {
    int row;
    UINT key;
    std::vector<CString> checked;
    std::vector<CString> noticesOn;  // with USE_SELECT_USER_LIST; without it only "3 xN"
  };
  // The steps build on each other. The Ctrl click on row 1 takes lee out but leaves that row
  // current, so the Shift click on row 3 covers rows 1 to 3. All three are then announced as
  // added, park included though it was already checked. Only plain clicks pass UM_LIST_SELECT on
  // to the owner.
  const std::vector<Step> steps = {
      {1, 0, {"lee"}, {"263 lee", "3 x1"}},
      {1, 0, {"lee"}, {"3 x1"}},  // already selected: no new current user
      {2, VK_CONTROL, {"lee", "park"}, {"66 park", "3 x0"}},
      {1, VK_CONTROL, {"park"}, {"67 lee", "3 x0"}},
      {3, VK_SHIFT, {"lee", "park", "choi"}, {"66 lee", "66 park", "66 choi", "3 x0"}},
      {0, 0, {"kim"}, {"263 kim", "3 x1"}},
  };
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    SessionConfig().useSelectUserList.store(on);
    SearchSelectedUsers().clear();
    CSearchResult& list = MakeList();
    Forget();
    for (const Step& step : steps) {
      SCOPED_TRACE(step.row);
      Click(list, step.row, step.key);
      EXPECT_EQ(Ids(list.CheckedIds()), step.checked);
      EXPECT_EQ(SelectedUserIds(), step.checked);
      EXPECT_EQ(static_cast<int>(list.GetSelectedRows().size()), static_cast<int>(step.checked.size()));
      std::vector<CString> expected = step.noticesOn;
      // With the switch off only the last entry, the UM_LIST_SELECT count, is still expected; the
      // checks and selection above must come out the same either way.
      if (on == 0) expected = {expected.back()};
      EXPECT_EQ(Notices(), expected);
    }
  }
}

// The checked users may hold entries that came by message or preset before the
// clicks: the row's place in the selection is not its user's place among them.
TEST_F(SearchResultTest, ACtrlClickTakesOutTheRowsOwnUser) {
  CSearchResult& list = MakeList();
  // The preset takes place 0 among the checked users without a row or a selected user. After two
  // Ctrl clicks the checked ids are ghost, lee, park, while row 1 is first in the selection;
  // removing by that place would take out ghost instead of lee.
  list.AddPresetChecked("ghost", "ghost", FALSE);
  Click(list, 1, VK_CONTROL);
  Click(list, 2, VK_CONTROL);
  Click(list, 1, VK_CONTROL);
  EXPECT_EQ(Ids(list.CheckedIds()), (std::vector<CString>{"ghost", "park"}));
  EXPECT_EQ(SelectedUserIds(), (std::vector<CString>{"park"}));
  // A click that takes a row out of the selection still makes it the current row.
  EXPECT_EQ(list.GetCurrentRow(), 1);
}

TEST_F(SearchResultTest, TheSelectKeyTogglesTheCurrentRowsUser) {
  CSearchResult& list = MakeList();
  list.ToggleCurrentRow();  // no current row
  EXPECT_TRUE(list.CheckedIds().isEmpty());
  // With park checked first, lee lands behind it when toggled on. Toggling again must remove lee
  // by id and leave park, which was checked without any click.
  qv::SendOwned(list.GetSafeHwnd(), UM_ADD_CHECKED_USER, std::make_unique<UserIdsAndNames>(UserIdsAndNames{"park", "park"}));
  list.SetCurrentRow(1);
  list.ToggleCurrentRow();
  EXPECT_EQ(Ids(list.CheckedIds()), (std::vector<CString>{"park", "lee"}));
  list.ToggleCurrentRow();
  EXPECT_EQ(Ids(list.CheckedIds()), (std::vector<CString>{"park"}));
}

TEST_F(SearchResultTest, RowBackgroundsByCheckSelectionAndHover) {
  struct Case {
    bool checked;
    BOOL selected, hover;
    QRgb plain, boxes;  // the plain list lights selected rows, the check-box list hovered ones
  };
  const QRgb yellow = qRgb(255, 239, 165), grey = qRgb(242, 242, 242), white = qRgb(255, 255, 255);
  // A checked user is yellow in both lists, whatever the selection or hover. The other rows
  // separate the two: selected alone is grey only in the plain list, hovered alone only in the
  // check-box list.
  const std::vector<Case> cases = {
      {true, TRUE, TRUE, yellow, yellow},
      {false, TRUE, FALSE, grey, white},
      {false, FALSE, TRUE, white, grey},
      {false, FALSE, FALSE, white, white},
  };
  CSearchResult& list = MakeList();
  CSearchResultCheckBox& boxes = Fill(boxes_);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.checked << c.selected << c.hover);
    for (CSearchResult* each : {&list, static_cast<CSearchResult*>(&boxes)}) {
      // Both lists live through all cases, so the check from the case before is cleared before lee
      // is perhaps checked again.
      each->ClearChecked();
      if (c.checked) each->AddPresetChecked("lee", "lee", FALSE);
    }
    EXPECT_EQ(Background(list, 1, c.selected, c.hover), c.plain);
    EXPECT_EQ(Background(boxes, 1, c.selected, c.hover), c.boxes);
  }
  // For this site code a row gets a line along its bottom edge, one pixel high: in a row 50 high,
  // y 49 is the line and y 48 is still background.
  SetSiteCode("SITE36");
  CImageDC dc(400, 50);
  list.DrawRow(nullptr, &dc, 2, 0, 0, 400, 50, FALSE, FALSE, FALSE);
  const QImage image = dc.TakeImage();
  EXPECT_EQ(image.pixel(200, 49), qRgb(228, 228, 228));
  EXPECT_EQ(image.pixel(200, 48), white);
}

// Painting asks for no photo; one second after it (timer 2001) each user drawn with
// the default photo is asked for once, and never again for this list.
TEST_F(SearchResultTest, PhotosAreAskedForOnceAfterAPaint) {
  CSearchResult& list = MakeList();
  // Two full paints before the timer runs must still give one request per user, not two.
  for (int pass = 0; pass < 2; ++pass) {
    list.BeginRedraw();
    CImageDC dc(400, 50);
    for (int row = 0; row < list.GetRowCount(); ++row) list.DrawRow(nullptr, &dc, row, 0, 0, 400, 50, 0, 0, 0);
    list.EndRedraw();
  }
  EXPECT_TRUE(PendingPhotoRequests().empty());
  // The timer message is sent by hand, so the test need not wait out the second.
  list.SendMessage(WM_TIMER, CSearchResult::kPhotoTimer, 0);
  std::vector<CString> asked;
  for (const DOWNLOAD_IMAGE_QUEUE& request : PendingPhotoRequests()) asked.push_back(request.id);
  EXPECT_EQ(asked, (std::vector<CString>{"kim", "lee", "park", "choi"}));
  list.BeginRedraw();
  CImageDC dc(400, 50);
  list.DrawRow(nullptr, &dc, 1, 0, 0, 400, 50, 0, 0, 0);
  list.EndRedraw();
  list.SendMessage(WM_TIMER, CSearchResult::kPhotoTimer, 0);
  // Lee was painted again after being asked for, so the queue stays at four.
  EXPECT_EQ(PendingPhotoRequests().size(), 4u);
  // Cleared rows take their photos with them: the next paint asks again.
  list.ClearRows();
  // The queue itself is not emptied by ClearRows, so lee's new request comes on top of the earlier
  // four and makes five.
  list.AddUserRow(users_[1], "1");
  list.BeginRedraw();
  list.DrawRow(nullptr, &dc, 0, 0, 0, 400, 50, 0, 0, 0);
  list.EndRedraw();
  list.SendMessage(WM_TIMER, CSearchResult::kPhotoTimer, 0);
  EXPECT_EQ(PendingPhotoRequests().size(), 5u);
}

// With the photo hidden the presence image stands at the left, nothing is asked for,
// and the text starts after the image, not after a photo's width.
TEST_F(SearchResultTest, AHiddenPhotoLeavesThePresenceImageAndMovesTheText) {
  // Returns the first column from the left holding a pixel darker than grey 80, taken as the start
  // of the text, or -1 if there is none. A blank row therefore fails the lower bounds below
  // instead of passing as text far to the left.
  const auto firstInk = [](CSearchResult& list) {
    CImageDC dc(400, 50);
    list.BeginRedraw();
    list.DrawRow(nullptr, &dc, 1, 0, 0, 400, 50, FALSE, FALSE, FALSE);
    list.EndRedraw();
    const QImage image = dc.TakeImage();
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < 80) return x;
    return -1;
  };
  const int withPhoto = firstInk(MakeList());
  // Set between the two lists so that the second is created and filled with the photo hidden.
  Set("TREE", "HIDE_USER_PHOTO", "Y");
  CSearchResult& hidden = MakeList();
  const int withoutPhoto = firstInk(hidden);
  hidden.SendMessage(WM_TIMER, CSearchResult::kPhotoTimer, 0);
  // The first list was painted but never got its timer message, so a request found here could only
  // come from the hidden-photo list.
  EXPECT_TRUE(PendingPhotoRequests().empty());
  EXPECT_GE(withPhoto, 60);
  EXPECT_GT(withoutPhoto, 10);
  EXPECT_LT(withoutPhoto, withPhoto);
}

TEST_F(SearchResultTest, FilteringKeepsTheRowsThatHoldTheKeyword) {
  struct Case {
    const char* keyword;
    std::vector<CString> kept;
  };
  // The keyword "i" drops lee and park although their tooltips, such as "tip of lee", contain that
  // letter, so the tooltip does not count as a match. An empty keyword keeps every row.
  const std::vector<Case> cases = {{"i", {"kim", "choi"}}, {"kim", {"kim"}}, {"zz", {}}, {"", {"kim", "lee", "park", "choi"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    // Filtering lowers the row count, so each keyword starts from a newly filled list.
    CSearchResult& list = MakeList();
    list.SetHighlightKeyword(c.keyword, 0);
    list.FilterRows();
    std::vector<CString> kept;
    for (int row = 0; row < list.GetRowCount(); ++row) kept.push_back(list.RowUserId(row));
    EXPECT_EQ(kept, c.kept);
  }
}

// One row per id (exact case); a user who is not public (or not cached) keeps his
// name and nickname and "****" elsewhere, so no hidden field reaches the cells.
TEST_F(SearchResultTest, RowsFromTheOwnersTexts) {
  User hidden;
  hidden.id = "secret";
  hidden.info = QStringLiteral(u"비밀#부장#감사실");
  hidden.infoPublic = 0;
  User open;
  // This id differs from the fixture's lee only in case, which is what makes the exact-case rule
  // visible.
  open.id = "Lee";
  open.info = "Lee";
  open.infoPublic = 1;
  CDBEmulator::GetInstance().Directory().PutUser(hidden);
  CDBEmulator::GetInstance().Directory().PutUser(open);
  folders_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "Y");
  ClearIniValueCache();
  CSearchResult& list = MakeList();
  const auto add = [&list](const CString& name, const CString& id, const CString& nickname) {
    list.AddUserRow(name, "pos", "dept", id, "02-1", "010-1", "a@b", nickname, "duty", "tip", "1", "0", "rec", "9",
                    "rank");
  };
  add("Lee", "Lee", "");
  // The id lee already has row 1, so this call adds nothing. The four fixture rows plus Lee and
  // secret make six, with Lee at row 4 and secret at row 5.
  add("again", "lee", "");
  add(QStringLiteral(u"비밀"), "secret", "nick");
  ASSERT_EQ(list.GetRowCount(), 6);
  EXPECT_EQ(list.GetItemText(4, CSearchResult::kName), "Lee");
  EXPECT_EQ(list.GetItemText(4, CSearchResult::kPart), "dept");
  EXPECT_EQ(list.GetItemText(4, CSearchResult::kTooltip), "tip");
  for (int column : {CSearchResult::kPosition, CSearchResult::kPart, CSearchResult::kPhone, CSearchResult::kMobile,
                     CSearchResult::kEmail, CSearchResult::kDuty, CSearchResult::kRank})
    EXPECT_EQ(list.GetItemText(5, column), "****") << column;
  EXPECT_EQ(list.GetItemText(5, CSearchResult::kNickname), "nick");
  // The nickname follows the owner's tooltip after a blank line. Lee was added with an empty
  // nickname, so his tooltip stays plain "tip".
  EXPECT_EQ(list.GetItemText(5, CSearchResult::kTooltip), "tip\r\n\r\nnick");
  folders_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "");
  ClearIniValueCache();
}

TEST_F(SearchResultTest, TheHubsChangesReachTheRowsOfTheirUser) {
  CSearchResult& list = MakeList();
  User changed = users_[1];
  changed.phoneStatus = "3";
  changed.mobileStatus = "1";
  changed.info = "new record";
  changed.tooltip = "new tip";
  // The pointer is to a local and is only lent. That works because SendMessage returns after the
  // handler is done; posting it would leave the list with a dangling pointer. The messages sent
  // through SendOwned hand their payload over instead.
  list.SendMessage(UM_CHANGE_USER, reinterpret_cast<WPARAM>(&changed), 0);
  EXPECT_EQ(list.GetItemText(1, CSearchResult::kPhonePresence), "3");
  EXPECT_EQ(list.GetItemText(1, CSearchResult::kMobilePresence), "1");
  EXPECT_EQ(list.GetItemText(1, CSearchResult::kRecord), "new record");
  // The hub names the user; the tooltip is the one the store holds now.
  CDBEmulator::GetInstance().Directory().PutUser(changed);
  qv::SendOwned(list.GetSafeHwnd(), UM_USER_PUBLIC, std::make_unique<UserChange>(UserChange{changed.id, "1"}));
  EXPECT_EQ(list.GetItemText(1, CSearchResult::kTooltip), "new tip");
  // A row whose phone presence is "6" keeps its tooltip.
  list.SetItemText(2, CSearchResult::kPhonePresence, "6");
  User other = users_[2];
  other.tooltip = "ignored";
  CDBEmulator::GetInstance().Directory().PutUser(other);
  qv::SendOwned(list.GetSafeHwnd(), UM_USER_PUBLIC, std::make_unique<UserChange>(UserChange{other.id, CString()}));
  EXPECT_EQ(list.GetItemText(2, CSearchResult::kTooltip), "tip of park");
  qv::SendOwned(list.GetSafeHwnd(), UM_PRESENCE_CHANGED, std::make_unique<UserChange>(UserChange{"lee", "2"}));
}

// With USE_MOBILE the mobile presence stands at the right end, its picture by the
// cached user's mobile code ("5" is the meeting picture, any unknown code offline).
TEST_F(SearchResultTest, TheMobilePresenceStandsAtTheRightByItsCode) {
  struct Case {
    const char* code;
    const char* image;
  };
  const Case cases[] = {{"1", "icon_presence_mobile_online.png"},
                        {"5", "icon_presence_mobile_meet.png"},
                        {"4", "icon_presence_mobile_phone.png"},
                        {"9", "icon_presence_mobile_offline.png"}};
  // Switched on before the lists are created, and switched off at the end of the test because
  // TearDown does not touch it.
  Switches().useMobile.store(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    User lee = users_[1];
    lee.mobileStatus = c.code;
    // The picture follows the stored user, so the changed code has to be in the directory before
    // the row is drawn.
    CDBEmulator::GetInstance().Directory().PutUser(lee);
    list_ = std::make_unique<CSearchResult>();
    ASSERT_TRUE(list_->CreateResultList(CRect(0, 0, 400, 300), &parent_, 1007, TRUE));
    list_->OnInitialUpdate();
    list_->AddUserRow(lee, "1");
    CImageDC dc(400, 50);
    list_->DrawRow(nullptr, &dc, 0, 0, 0, 400, 50, FALSE, FALSE, FALSE);
    const QImage painted = dc.TakeImage();
    const QImage expected = qv::LoadSkinPixels(GetSkinImagePath(c.image));
    ASSERT_FALSE(expected.isNull());
    // The image ends 10 pixels before the right edge of the 400-wide row and is centred in its
    // height of 50. An image 16 pixels square, for example, would cover x 374 to 389 and y 17 to
    // 32.
    const CRect at(390 - expected.width(), (50 - expected.height()) / 2, 390, (50 - expected.height()) / 2 + expected.height());
    CImageDC reference(400, 50);
    // The expected picture is drawn through the same kind of memory DC rather than compared with
    // the file's raw pixels, so scaling and transparent edges are treated alike on both sides.
    reference.DrawQImage(at, expected, expected.rect());
    const QImage want = reference.TakeImage();
    int differing = 0;
    for (int y = at.top; y < at.bottom; ++y)
      for (int x = at.left; x < at.right; ++x) differing += painted.pixel(x, y) != want.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  Switches().useMobile.store(0);
}

// Rows with office phone states and the keyword highlighted, for a person to look at.
TEST_F(SearchResultTest, ScreenshotsForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  // The fixed test face is replaced by a real Korean font so the picture is readable; TearDown
  // restores the saved site values.
  qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = QStringLiteral("Noto Sans CJK KR"); });
  CStyleMgr& styles = GETSINGLE(CStyleMgr);
  if (styles.GetDrawStyleAs<drawStyleSearch>("SEARCH") == nullptr) styles.LoadStyles();
  drawStyleSearch* style = styles.GetDrawStyleAs<drawStyleSearch>("SEARCH");
  ASSERT_NE(style, nullptr);
  const int saved = style->headerMetrics[1];
  // The style object is shared by the whole process, so the old metric is kept and written back at
  // the end.
  style->headerMetrics[1] = 1;
  Switches().useUc.store(1);
  const char* phones[] = {"1", "2", "5", "0"};
  users_.clear();
  for (int i = 0; i < 4; ++i) {
    User user = Know(QStringLiteral("u%1").arg(i));
    user.info = QStringList{QStringLiteral(u"김민수%1").arg(i), QStringLiteral(u"민원팀장"), QStringLiteral(u"민원실")}.join('#');
    user.phoneStatus = phones[i];
    user.status = QString::number(i);
    // Know has already stored the user, but with its default record. Storing him again is what
    // brings the new texts and phone state into the directory.
    CDBEmulator::GetInstance().Directory().PutUser(user);
    users_.push_back(user);
  }
  list_ = std::make_unique<CSearchResult>();
  ASSERT_TRUE(list_->CreateResultList(CRect(0, 0, 400, 300), &parent_, 1007, TRUE));
  list_->OnInitialUpdate();
  // The highlighted syllable occurs in the name, the position and the department of every row, so
  // all three can be judged in one picture.
  list_->SetHighlightKeyword(QStringLiteral(u"민"), 0);
  for (const User& user : users_) list_->AddUserRow(user, user.id);
  Click(*list_, 1);
  list_->redraw();
  // Gives the redraw time to be carried out before the widget is grabbed.
  listtest::PumpFor(200);
  list_->GetWidget()->grab().save(dir + "/search_result_rows.png");
  Switches().useUc.store(0);
  style->headerMetrics[1] = saved;
}

}  // namespace
