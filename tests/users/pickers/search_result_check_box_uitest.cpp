// The check-box search result lists in a recording parent: checking and unchecking
// by clicks (plain, left Ctrl, Shift ranges), the notices with their order, refused
// unchecks (fixed entries, the protected own entry), the names a check carries, the
// shared arrays and the check images of both generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "users/pickers/search_result_check_box.h"

namespace {

// Both list generations post their notices to the one recording parent. Each check notice owns a
// string on the heap, so every recorded one has to be taken exactly once, by Checks or in
// TearDown.
class CheckListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    SetMyUserId("kim");
    SetSiteCode(CString());
    // This order gives the row numbers the tests click: kim 0, lee 1, park 2, choi 3, jung 4.
    for (const char* id : {"kim", "lee", "park", "choi", "jung"}) users_.push_back(Know(id));
    ASSERT_TRUE(parent_.Make(400, 400));
  }
  void TearDown() override {
    qv::ResetKeyStates();
    list_.reset();
    list2_.reset();
    // Notices still in the queue are let through to the parent first, so that the loop below can
    // release their strings too.
    listtest::PumpFor(10);
    for (const listtest::Sent& s : parent_.Of(UM_USER_CHECK_CHANGED)) qv::TakePosted<CString>(s.wParam);
    SetSiteCode(CString());
    qv::SiteValues().Set(savedSite_);
    qvtest::SkinnedUiTest::TearDown();
  }
  // The organisation cache's display name of every test user is "<id>님 사원"; the
  // record has the six fields a second-generation row needs.
  static User Know(const CString& id) {
    User user;
    user.id = id;
    user.info = id + QStringLiteral(u"님#사원#개발팀###");
    CDBEmulator::GetInstance().Directory().PutUser(user);
    return user;
  }
  // Each call builds a fresh list with the five users and no checks, and ends the one before it.
  CSearchResultCheckBox& MakeList() {
    list_ = std::make_unique<CSearchResultCheckBox>();
    EXPECT_TRUE(list_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                              RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
    list_->OnInitialUpdate();
    for (const User& user : users_) list_->AddUserRow(user, user.id);
    return *list_;
  }
  // Sends the row selection straight to the list, with no mouse position involved; key states
  // noted earlier still count.
  void Click(CCheckedSearchList& list, int row) {
    list.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
  }
  // The check notices since the last call, as "id +" / "id -", and the count of
  // UM_CHECKS_CHANGED.
  std::vector<CString> Checks(int* changes = nullptr) {
    listtest::PumpFor(20);
    std::vector<CString> out;
    for (const listtest::Sent& s : parent_.Of(UM_USER_CHECK_CHANGED)) {
      out.push_back(qv::TakePostedValue<CString>(s.wParam).section(QLatin1Char('\t'), 0, 0) + (s.lParam ? " +" : " -"));
    }
    if (changes != nullptr) *changes = static_cast<int>(parent_.Of(UM_CHECKS_CHANGED).size());
    // Forgetting is needed so that TearDown does not take the same strings again. It drops all
    // other recorded messages as well, UM_LIST_SELECT included.
    parent_.Forget();
    return out;
  }

  SiteEditionValues savedSite_;
  std::vector<User> users_;
  listtest::RecordingParent parent_;
  std::unique_ptr<CSearchResultCheckBox> list_;
  std::unique_ptr<CSearchResultCheckBox2> list2_;
};

TEST_F(CheckListTest, APlainClickChecksAndUnchecksWithItsNotices) {
  CSearchResultCheckBox& list = MakeList();
  Click(list, 1);
  int changes = 0;
  EXPECT_EQ(Checks(&changes), (std::vector<CString>{"lee +"}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.CheckedIds(), CStringArray{"lee"});
  EXPECT_EQ(list.CheckedNames(), CStringArray{QStringLiteral(u"lee님 사원")});
  // "N" marks a check made by a click, which is not a fixed entry.
  EXPECT_EQ(list.CheckedFlags(), CStringArray{"N"});
  EXPECT_EQ(list.GetCurrentRow(), 1);
  Click(list, 1);
  EXPECT_EQ(Checks(&changes), (std::vector<CString>{"lee -"}));
  EXPECT_TRUE(list.CheckedIds().isEmpty());
}

TEST_F(CheckListTest, APlainClickPostsTheRowAndALeftCtrlClickDoesNot) {
  CSearchResultCheckBox& list = MakeList();
  Click(list, 2);
  listtest::PumpFor(20);
  const auto selected = parent_.Of(UM_LIST_SELECT);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].wParam, 2u);
  // The parent learns the row and, in lParam, which list was clicked.
  EXPECT_EQ(selected[0].lParam, static_cast<LPARAM>(list.GetSafeHwnd()));
  // Clears the plain click's messages, so the empty result below speaks for the Ctrl click alone.
  Checks();
  // The key stays down until TearDown resets the key states.
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  Click(list, 3);
  EXPECT_EQ(Checks(), (std::vector<CString>{"choi +"}));
  EXPECT_TRUE(parent_.Of(UM_LIST_SELECT).empty());
  // The row becomes current although the parent is not told of the selection.
  EXPECT_EQ(list.GetCurrentRow(), 3);
}

TEST_F(CheckListTest, AShiftClickOnACheckedRowUnchecksTheRangeAndKeepsTheCurrentRow) {
  CSearchResultCheckBox& list = MakeList();
  // Checks lee, park and jung; choi in row 3 stays unchecked inside the later range.
  for (int row : {1, 2, 4}) Click(list, row);
  Click(list, 1);  // the current row, unchecked again
  // The second click checks lee again, so the range starts at row 1 with that row checked.
  Click(list, 1);
  Checks();
  qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
  Click(list, 4);
  // Rows 1 to 4 are unchecked in row order; choi was not checked and causes no notice.
  EXPECT_EQ(Checks(), (std::vector<CString>{"lee -", "park -", "jung -"}));
  EXPECT_TRUE(list.CheckedIds().isEmpty());
  EXPECT_EQ(list.GetCurrentRow(), 1);
  // Unchecked clicked row: the range is checked, users already checked once.
  Click(list, 3);
  // Shift is still down and row 1 still current, so the range is rows 1 to 3. Row 3 was unchecked,
  // which turns the range to checking.
  EXPECT_EQ(Checks(), (std::vector<CString>{"lee +", "park +", "choi +"}));
}

TEST_F(CheckListTest, RefusedUnchecksKeepTheUserAndStillTellTheParent) {
  struct Case {
    const char* what;
    int protect;
    const char* id;
    bool fixed;
    bool kept;
  };
  // Without the flag the fixed mark decides; with it only the own id does, so a fixed "lee" can
  // then be removed while "kim" stays without being fixed.
  const Case cases[] = {
      {"a fixed entry without the protect flag", 0, "lee", true, true},
      {"a fixed entry of another user with the protect flag", 1, "lee", true, false},
      {"the own entry with the protect flag", 1, "kim", false, true},
      {"the own entry without it", 0, "kim", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSearchResultCheckBox& list = MakeList();
    list.protectOwnEntry = c.protect;
    list.AddPresetChecked(c.id, "x", c.fixed ? TRUE : FALSE);
    // The preset has made the list non-empty, so the row is the one of the preset user: 0 for kim,
    // 1 for lee.
    Click(list, list.CheckedIds().isEmpty() ? 0 : (CString(c.id) == "kim" ? 0 : 1));
    int changes = 0;
    const std::vector<CString> notices = Checks(&changes);
    EXPECT_EQ(list.IsUserChecked(c.id), c.kept);
    // A refusal posts no check notice for the user, but the general UM_CHECKS_CHANGED below comes
    // once either way.
    EXPECT_EQ(notices.empty(), c.kept);
    EXPECT_EQ(changes, 1);
  }
  // Unknown ids change nothing but are answered too.
  CSearchResultCheckBox& list = MakeList();
  list.RemoveChecked("nobody", FALSE);
  int changes = 0;
  EXPECT_TRUE(Checks(&changes).empty());
  EXPECT_EQ(changes, 1);
}

TEST_F(CheckListTest, TheNameOfACheck) {
  CSearchResultCheckBox& list = MakeList();
  User stranger;
  stranger.id = "ghost";
  stranger.info = QStringLiteral(u"유령#사원");
  // This user is in the list but not in the directory; it becomes row 5, after the five known
  // ones.
  list.AddUserRow(stranger, "z");
  Click(list, 5);
  // With no cached display name the check carries a single space, not an empty string.
  EXPECT_EQ(list.CheckedNames().last(), " ");
  SetSiteCode("SITE54");
  // The first click removes the check made under the old site code, the second makes it again; now
  // the name is the first piece of the row's own information.
  Click(list, 5);
  Click(list, 5);
  EXPECT_EQ(list.CheckedNames().last(), QStringLiteral(u"유령"));
}

TEST_F(CheckListTest, SharedArraysAndCheckImagesOfBothGenerations) {
  CStringArray ids, names, flags;
  CSearchResultCheckBox& list = MakeList();
  // From here on the list works on the test's three arrays, which belong together by index: entry
  // n of each is the same user.
  list.ShareCheckedLists(&ids, &names, &flags);
  // Filled after sharing and without telling the list, so the redraw has to read the arrays as
  // they are now.
  ids << "park";
  names << QStringLiteral(u"박");
  flags << "N";
  list.redraw();
  const std::vector<SEARCH_BUTTON_AREA> areas = list.CheckAreas();
  ASSERT_EQ(areas.size(), 5u);
  EXPECT_EQ(areas[2].id, "park");
  // A check image takes an eighth of a width of 128, so the area is 16 pixels wide.
  EXPECT_EQ(areas[2].rect.Width(), 128 / 8);
  Click(list, 0);
  EXPECT_EQ(ids, (CStringArray{"park", "kim"}));

  list2_ = std::make_unique<CSearchResultCheckBox2>();
  ASSERT_TRUE(list2_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                             RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
  list2_->OnInitialUpdate();
  // Sharing the same arrays makes both lists show one set of checks: park counts as checked here
  // without a click in this list.
  list2_->ShareCheckedLists(&ids, &names, &flags);
  EXPECT_TRUE(list2_->AddUserRow("park", QStringLiteral(u"박지훈#과장"), "", "", "", ""));
  // The id alone decides, so a second row is refused even under another name.
  EXPECT_FALSE(list2_->AddUserRow("park", "again", "", "", "", ""));
  EXPECT_EQ(list2_->GetRowCount(), 1);
  EXPECT_EQ(list2_->GetRowHeight(nullptr, 0), 51);
  list2_->redraw();
  ASSERT_EQ(list2_->CheckAreas().size(), 1u);
  Click(*list2_, 0);
  // Both lists report to the same parent: the first entry comes from the first list's click, the
  // second from this one, which found park checked and removed it.
  EXPECT_EQ(Checks(), (std::vector<CString>{"kim +", "park -"}));
  EXPECT_EQ(ids, CStringArray{"kim"});
}

// The presence badge over the photo's lower right comes from the cached user's
// presence code; a user the cache does not hold has none. The first generation shows
// an unknown code as offline, the second as "other".
TEST_F(CheckListTest, PresenceBadgesOfBothGenerations) {
  struct Case {
    const char* status;
    QRgb first, second;  // the badge's colour in each generation
  };
  const QRgb offline = qRgb(0xB0, 0xB0, 0xB0), online = qRgb(0x4C, 0xAF, 0x50), away = qRgb(0xF0, 0xA0, 0x30),
             other = qRgb(0x3A, 0x76, 0xB3);
  // The two generations differ only for the unknown code "7".
  const Case cases[] = {{"0", offline, offline}, {"1", online, online}, {"2", away, away}, {"7", offline, other}};
  CSearchResultCheckBox& first = MakeList();
  list2_ = std::make_unique<CSearchResultCheckBox2>();
  ASSERT_TRUE(list2_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                             RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
  list2_->OnInitialUpdate();
  list2_->AddUserRow("lee", QStringLiteral(u"이서연"), "", "", "", "");
  // No user "ghost" is in the directory, so its row has no presence to show.
  list2_->AddUserRow("ghost", QStringLiteral(u"없는사람"), "", "", "", "");
  // The first generation's 12-pixel badge ends on the photo's corner (50, 45); the
  // second's 9-pixel one starts at (44, 37).
  auto firstBadge = [&](int row) {
    CImageDC dc(400, 50);
    first.DrawRow(nullptr, &dc, row, 0, 0, 400, 50, FALSE, FALSE, FALSE);
    // The badge covers 38 to 50 across and 33 to 45 down, so (44, 39) is its middle, away from the
    // smoothed edge.
    return dc.Image().pixel(44, 39);
  };
  auto secondBadge = [&](int row) {
    CImageDC dc(400, 51);
    list2_->DrawRow(nullptr, &dc, row, 0, 0, 400, 51, FALSE, FALSE, FALSE);
    // The middle of nine pixels from (44, 37) is four further each way: (48, 41).
    return dc.Image().pixel(48, 41);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Only the stored user is changed and the rows are left alone, so the new colour shows that
    // drawing looks the presence up each time.
    User lee = users_[1];
    lee.status = c.status;
    CDBEmulator::GetInstance().Directory().PutUser(lee);
    EXPECT_EQ(firstBadge(1), c.first);
    EXPECT_EQ(secondBadge(0), c.second);
  }
  const QRgb badges[] = {offline, online, away, other};
  // The pixel in ghost's row must be none of the four badge colours; what else lies there does not
  // matter.
  EXPECT_EQ(std::count(std::begin(badges), std::end(badges), secondBadge(1)), 0);
}

// A row's tooltip ends with the user's nickname unless the tooltips show only the
// name and the site keeps nicknames out; the labelled form names it "대화명".
TEST_F(CheckListTest, TheNicknameEndsTheRowsTooltip) {
  struct Case {
    const char* what;
    const char* nameOnly;
    int profileNickname, label;
    const char* nickname;
    const char16_t* tooltip;
  };
  // The nickname is left out only when "Y" meets a 0 from the site, or when it is empty, in which
  // case no line break is added either. Plain it follows an empty line, labelled it stands on the
  // very next line.
  const Case cases[] = {
      {"nickname appended", "N", 0, 0, "hi", u"이서연 대리\r\n\r\nhi"},
      {"no nickname", "N", 1, 0, "", u"이서연 대리"},
      {"name only, the site keeps it out", "Y", 0, 0, "hi", u"이서연 대리"},
      {"name only, the site shows it", "Y", 1, 0, "hi", u"이서연 대리\r\n\r\nhi"},
      {"labelled", "N", 1, 1, "hi", u"이서연 대리\r\n대화명: hi"},
  };
  // The base TearDown of this fixture puts back the site values but not the profile, so the test
  // saves and restores it itself.
  const SiteProfileValues savedProfile = qv::SiteProfile().Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folders_.Installed("Client.ini", "TREE", "SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE", c.nameOnly);
    // Read settings are cached; without this the value of the case before would still apply.
    ClearIniValueCache();
    qv::SiteProfile().With([&](SiteProfileValues& v) {
      v.tooltipNickname = c.profileNickname;
      v.tooltipNicknameLabel = c.label;
    });
    User lee = users_[1];
    lee.tooltip = QStringLiteral(u"이서연 대리");
    lee.nickname = c.nickname;
    // The tooltip is composed when the row is added, so each case needs a new list built after its
    // settings.
    list_ = std::make_unique<CSearchResultCheckBox>();
    ASSERT_TRUE(list_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                              RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
    list_->OnInitialUpdate();
    // The stored lee has no nickname, so "hi" can only come from the user passed here.
    list_->AddUserRow(lee, "lee");
    EXPECT_EQ(list_->GetItemText(0, CSearchResultCheckBox::kTooltip), QString::fromUtf16(c.tooltip));
  }
  qv::SiteProfile().Set(savedProfile);
  // The setting is returned to "N" and the cache emptied for the tests that follow.
  folders_.Installed("Client.ini", "TREE", "SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE", "N");
  ClearIniValueCache();
}

// A second-generation row only for a cached user of six fields or more in whose
// fields the keyword occurs (exact case); the match bits name those fields, and a
// user whose information is not public shows "****" for the cache's fields.
TEST_F(CheckListTest, SecondGenerationRowsHoldTheKeywordAndHideWhatIsNotPublic) {
  // Turns on the rule that hides information, which is then decided for each user by the
  // infoPublic value given to put.
  folders_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "Y");
  ClearIniValueCache();
  auto put = [](const CString& id, const CString& info, int open) {
    User user;
    user.id = id;
    user.info = info;
    user.infoPublic = open;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  };
  // The keyword is in the first three pieces: 1 + 2 + 4 = 7. "010-2" is the sixth piece and gives
  // 16.
  put("seo", QStringLiteral(u"서개발#개발자#개발팀##010-1#010-2"), 1);
  // The keyword occurs twice here, but three pieces are too few for a row.
  put("short", QStringLiteral(u"개발#사원#개발팀"), 1);
  // The trailing "###" adds three empty pieces and so reaches the six that are needed. Only the
  // name holds the keyword, hence the bits 1.
  put("han", QStringLiteral(u"한개발#과장#영업팀###"), 0);
  struct Case {
    const char* id;
    const char16_t* keyword;
    bool added;
    const char* bits;
  };
  const Case cases[] = {
      {"seo", u"개발", true, "7"},     {"seo", u"010-2", true, "16"}, {"seo", u"없음", false, ""},
      {"seo", u"", true, "511"},       {"short", u"개발", false, ""},  {"han", u"개발", true, "1"},
      {"ghost", u"", true, "511"},     {"ghost", u"x", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + QString::fromUtf16(c.keyword).toStdString());
    list2_ = std::make_unique<CSearchResultCheckBox2>();
    ASSERT_TRUE(list2_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                               RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
    list2_->OnInitialUpdate();
    list2_->SetSearchKeyword(QString::fromUtf16(c.keyword));
    // None of the texts passed here contains a keyword that matches, so a match has to come from
    // the cached record.
    EXPECT_EQ(list2_->AddUserRow(c.id, "name", "tip", "A", "B", "typed"), c.added);
    ASSERT_EQ(list2_->GetRowCount(), c.added ? 1 : 0);
    if (c.added) {
      EXPECT_EQ(list2_->GetItemText(0, CSearchResultCheckBox2::kMatchBits), c.bits);
    }
  }
  // The list of the last round is used on. Its "ghost" was refused, so it is empty, and seo
  // becomes row 0 and han row 1.
  list2_->SetSearchKeyword(CString());
  ASSERT_TRUE(list2_->AddUserRow("seo", "name", "tip", "A", "B", "typed"));
  EXPECT_EQ(list2_->GetItemText(0, CSearchResultCheckBox2::kPart), QStringLiteral(u"개발팀"));
  // The mobile is the sixth piece, not the "010-1" before it.
  EXPECT_EQ(list2_->GetItemText(0, CSearchResultCheckBox2::kMobile), "010-2");
  // A new keyword applies to rows added from now on; seo's row stays.
  list2_->SetSearchKeyword(QStringLiteral(u"개발"));
  ASSERT_TRUE(list2_->AddUserRow("han", "name", "tip", "A", "B", "typed"));
  // The cached position and department of han are filled but hidden, and the empty mobile shows
  // the same stars, so a reader cannot tell that it is empty.
  for (int cell : {CSearchResultCheckBox2::kPart, CSearchResultCheckBox2::kPosition, CSearchResultCheckBox2::kMobile})
    EXPECT_EQ(list2_->GetItemText(1, cell), "****") << cell;
  folders_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "N");
  ClearIniValueCache();
}

}  // namespace
