// The second-generation plain search result list in a recording parent: which users
// get a row (keyword, piece counts, users the cache lacks), the row heights and what
// painting draws and records (department links, call buttons by digits and status,
// the mobile's place), the owner's check messages and the hub's changes, and the
// click rule taking a row's own id out of the checks.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "ui/list/list_messages.h"
#include "ui/list/list_scroll_view.h"
#include "ui/skin/skin_image.h"
#include "users/pickers/search_result2.h"
#include "users/pickers/search_result_messages.h"

namespace {

// A cached record of `count` pieces: name, position, department, then the pieces
// given by index, the rest empty.
CString Record(int count, const std::map<int, CString>& pieces) {
  QStringList parts;
  // A missing index becomes an empty piece, so the count of pieces is exact: Record(6, {{0,
  // "Kim"}, {5, "010"}}) gives "Kim#####010". An index at or above count is dropped.
  for (int i = 0; i < count; ++i) parts << (pieces.count(i) ? pieces.at(i) : CString());
  return parts.join('#');
}

// Rows are built from users in the shared directory, so a test puts its users there before adding
// rows. The site values and key states are shared too and are put back in TearDown.
class SearchResult2Test : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    // Text is drawn in the fixed test font, so measured and painted results do not hang on the
    // fonts of the machine.
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    SetMyUserId("kim");
    ASSERT_TRUE(parent_.Make(500, 400));
  }
  void TearDown() override {
    qv::ResetKeyStates();
    // The list goes before parent_, the window it was created in.
    list_.reset();
    CDBEmulator::GetInstance().Directory().Clear();
    qv::SiteValues().Set(savedSite_);
    qvtest::SkinnedUiTest::TearDown();
  }
  // The stored tooltip is "tip of <id>" while Add gives the row plain "tip", so a test can tell
  // which of the two a row shows.
  static void Put(const CString& id, const CString& info, const CString& phoneStatus = CString()) {
    User user;
    user.id = id;
    user.partId = "D-" + id;
    user.info = info;
    user.phoneStatus = phoneStatus;
    user.tooltip = "tip of " + id;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }
  // Replaces the list of the round before, so a returned reference lasts only until the next call.
  // The keyword is set before any row is added because AddUserRow tests it then; changing it later
  // does not choose rows again.
  CSearchResult2& MakeList(const CString& keyword = CString(), BOOL phonePresence = FALSE) {
    list_ = std::make_unique<CSearchResult2>();
    EXPECT_TRUE(list_->CreateResultList(CRect(0, 0, 500, 400), &parent_, 1007, phonePresence));
    list_->OnInitialUpdate();
    list_->SetSearchKeyword(keyword);
    return *list_;
  }
  // A user the directory lacks is added with its id as the information. The result is the list's
  // own answer, false when the row is refused.
  bool Add(CSearchResult2& list, const CString& id) {
    const User* user = CDBEmulator::GetInstance().FindUser(id);
    return list.AddUserRow(id, user != nullptr ? user->info : id, "tip", "a", "b", "search");
  }
  // Draws the row on white and gives the image and the height DrawRow returned.
  static QImage Paint(CSearchResult2& list, int row, int* height = nullptr) {
    // The image is 100 pixels high, above the tallest row expected here (96), so no row is cut
    // off.
    CImageDC dc(500, 100);
    // The row is drawn inside one redraw, as the list would do it; the links and buttons it
    // records are read by the tests afterwards.
    list.BeginRedraw();
    const int drawn = list.DrawRow(nullptr, &dc, row, 0, 0, 500, 100, FALSE, FALSE, FALSE);
    list.EndRedraw();
    if (height != nullptr) *height = drawn;
    return dc.TakeImage();
  }

  SiteEditionValues savedSite_;
  listtest::RecordingParent parent_;
  std::unique_ptr<CSearchResult2> list_;
};

TEST_F(SearchResult2Test, OnlyUsersWhoseFieldsHoldTheKeywordGetARow) {
  Put("six", Record(6, {{0, "Kim"}, {1, "Lead"}, {2, "Dev"}, {5, "010"}}));
  Put("five", Record(5, {{0, "Kim"}}));
  // Piece 22 is the last of the 23, so the second and third phone are absent from the record, not
  // just empty.
  Put("phones", Record(23, {{0, "Lee"}, {22, "02-1"}}));
  Put("duty", Record(13, {{0, "Park"}, {10, "audit"}, {12, "extra"}}));
  struct Case {
    const char* id;
    const char* keyword;
    const char* bits;  // nullptr: no row
  };
  // The bits add up over the matching fields: "e" is in "Lead" (2) and "Dev" (4), giving 6; piece
  // 10 gives 8, the phones 32 and piece 12 gives 256. An empty keyword sets all nine bits, 511.
  // Case counts, so "kim" misses "Kim". Five pieces are too few for a row, and the uncached
  // "ghost" gets one only without a keyword.
  const Case cases[] = {
      {"six", "", "511"},     {"six", "Kim", "1"},      {"six", "kim", nullptr}, {"six", "e", "6"},
      {"five", "", nullptr},  {"phones", "02", "32"},   {"duty", "aud", "8"},    {"duty", "ext", "256"},
      {"ghost", "", "511"},   {"ghost", "x", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " '" << c.keyword << "'");
    CSearchResult2& list = MakeList(c.keyword);
    EXPECT_EQ(Add(list, c.id), c.bits != nullptr);
    if (c.bits == nullptr) {
      // A refused user must leave no half-filled row behind.
      EXPECT_EQ(list.GetRowCount(), 0);
      continue;
    }
    ASSERT_EQ(list.GetRowCount(), 1);
    EXPECT_EQ(list.GetItemText(0, CSearchResult2::kMatchBits), c.bits);
    EXPECT_FALSE(Add(list, c.id)) << "one row per id";
  }
  CSearchResult2& list = MakeList();
  Add(list, "phones");
  Add(list, "ghost");
  // The three phones are joined by commas with the places of absent ones kept, so one phone gives
  // "02-1,,".
  EXPECT_EQ(list.GetItemText(0, CSearchResult2::kPhones), "02-1,,");
  EXPECT_EQ(list.GetItemText(0, CSearchResult2::kPartId), "D-phones");
  // The uncached user's row has no record, although Add passed its id as the information.
  EXPECT_TRUE(list.GetItemText(1, CSearchResult2::kRecord).isEmpty());
  EXPECT_TRUE(list.GetItemText(1, CSearchResult2::kPartId).isEmpty());
}

// Painting and the layout agree on 60, 78 and 96 but for a duty of "\r" alone, which
// draws nothing while the stored piece still counts.
TEST_F(SearchResult2Test, RowHeightsFromTheDutyThePhonesAndTheMobile) {
  struct Case {
    const char* what;
    const char* duty;
    std::vector<const char*> phones;  // pieces 22 to 24
    const char* mobile;
    int drawn, layout;
  };
  // A duty adds 18 pixels to the 60, and so does a mobile that comes after three distinct phones;
  // both together give 96. A repeated phone counts once, so "02-1" twice and a mobile still fit in
  // 60.
  const Case cases[] = {
      {"plain", "", {}, "", 60, 60},
      {"duty", "audit", {}, "", 78, 78},
      {"three phones and a mobile", "", {"02-1", "02-2", "02-3"}, "010", 78, 78},
      {"all of it", "audit", {"02-1", "02-2", "02-3"}, "010", 96, 96},
      {"a repeated phone", "", {"02-1", "02-1", ""}, "010", 60, 60},
      {"a carriage return", "\r", {}, "", 60, 78},
      {"a line feed", "\n", {}, "", 78, 78},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, CString> pieces{{0, "Kim"}, {1, "Lead"}, {2, "Dev"}, {5, c.mobile}, {10, c.duty}};
    // The phones stand at pieces 22 to 24, which is why the record below needs 25 pieces.
    for (size_t i = 0; i < c.phones.size(); ++i) pieces[22 + static_cast<int>(i)] = c.phones[i];
    // Each round stores a new record under the same id, and the new list built after it reads that
    // one.
    Put("kim", Record(25, pieces));
    CSearchResult2& list = MakeList();
    ASSERT_TRUE(Add(list, "kim"));
    int drawn = 0;
    Paint(list, 0, &drawn);
    EXPECT_EQ(drawn, c.drawn);
    // The layout's height is asked for without painting, so the two can be compared where they
    // part, as with "\r": 60 drawn, 78 laid out.
    EXPECT_EQ(list.GetRowHeight(nullptr, 0), c.layout);
  }
}

// The department's "#" is its link; each distinct phone gets a button record, the
// mobile its own; the button shows the phone's state only for a 7-digit line.
TEST_F(SearchResult2Test, PaintingRecordsTheLinkAndTheButtonsAndShowsPhoneStates) {
  // The plain button is loaded once: it is the expected picture for a line without a state and
  // gives the size of the compared area for all cases.
  const QImage plain = qv::LoadSkinPixels(GetSkinImagePath("search_btn_call.png"));
  ASSERT_FALSE(plain.isNull());
  struct Case {
    const char* number;
    const char* status;
    const char* image;  // nullptr: the plain call button
  };
  // The ten-digit number has status "1" as the first case does but keeps the plain button, so it
  // is the length of the number that rules the state out.
  const Case cases[] = {
      {"3456789", "1", "icon_presence_search_uc_possible.png"},
      {"3456789", "3", "icon_presence_search_uc_impossible.png"},
      {"3456789", "0", "icon_presence_search_uc_offline.png"},
      {"0234567890", "1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.status);
    Put("kim", Record(25, {{0, "Kim"}, {1, "Lead"}, {2, "Dev"}, {5, "010-9"}, {22, c.number}, {23, c.number}}),
        c.status);
    // The TRUE turns the phone presence on, which the state pictures below are drawn with.
    CSearchResult2& list = MakeList(CString(), TRUE);
    ASSERT_TRUE(Add(list, "kim"));
    const QImage painted = Paint(list, 0);
    ASSERT_EQ(list.PartLinks().size(), 1u);
    EXPECT_EQ(list.PartLinks()[0].partId, "D-kim");
    EXPECT_EQ(list.PartLinks()[0].partName, "Dev");
    ASSERT_EQ(list.CallButtons().size(), 1u) << "the repeated number is drawn once";
    EXPECT_EQ(list.CallButtons()[0].number, c.number);
    EXPECT_EQ(list.CallButtons()[0].index, 0);
    ASSERT_EQ(list.MobileButtons().size(), 1u);
    // Equal tops mean that the mobile stands on the same line as the phone; with one distinct
    // phone there is room beside it.
    EXPECT_EQ(list.MobileButtons()[0].rect.top, list.CallButtons()[0].rect.top) << "beside fewer than three phones";
    // The drawn button against the expected picture drawn alone at the same place.
    const QImage expected = c.image != nullptr ? qv::LoadSkinPixels(GetSkinImagePath(c.image)) : plain;
    ASSERT_FALSE(expected.isNull());
    // Only the leftmost quarter of the picture is drawn for a button, so the width is a fourth of
    // the whole.
    const int width = plain.width() / 4;
    const CRect at = list.CallButtons()[0].rect;
    CImageDC reference(500, 100);
    // The recorded rectangle begins 4 pixels below the top of the drawn picture, so the reference
    // is moved up by 4 to lie on the same pixels.
    reference.DrawQImage(CRect(at.left, at.top - 4, at.left + width, at.top - 4 + plain.height()), expected,
                         QRect(0, 0, width, plain.height()));
    const QImage want = reference.TakeImage();
    // Differing pixels are counted rather than stopping at the first, so a failure tells a small
    // shift from a wrong picture.
    int differing = 0;
    for (int y = at.top - 4; y < at.top - 4 + plain.height(); ++y)
      for (int x = at.left; x < at.left + width; ++x) differing += painted.pixel(x, y) != want.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
}

// A call button's tooltip names its number and, for a 7-digit line, its state; a
// mobile button's always says it calls. A scroll hides the tip.
TEST_F(SearchResult2Test, CallButtonTooltipsNameTheNumberAndTheLinesState) {
  struct Case {
    const char* number;
    const char* status;
    const char16_t* word;
  };
  // An empty status reads like "0", not connectable. The ten-digit number has "0" too but still
  // offers the call, since its state is not looked at.
  const Case cases[] = {
      {"3456789", "0", u"전화연결 안됨"}, {"3456789", "", u"전화연결 안됨"}, {"3456789", "3", u"통화 중"},
      {"3456789", "1", u"전화걸기"},      {"0234567890", "0", u"전화걸기"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " '" << c.status << "'");
    Put("kim", Record(25, {{0, "Kim"}, {2, "Dev"}, {5, "010-9"}, {22, c.number}}), c.status);
    // The phone presence is left off here, and the tooltip still names the state.
    CSearchResult2& list = MakeList();
    ASSERT_TRUE(Add(list, "kim"));
    // Button records come from painting; without this the list would have no button under the
    // point.
    Paint(list, 0);
    ASSERT_EQ(list.CallButtons().size(), 1u);
    const CPoint at = list.CallButtons()[0].rect.CenterPoint();
    // The test message carries the point as x and y, and the centre of the recorded rectangle
    // surely lies inside the button.
    list.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(at.x), static_cast<LPARAM>(at.y));
    const ListTipRequest& tip = list.GetScrollView()->LastTip();
    EXPECT_TRUE(tip.shown);
    EXPECT_EQ(tip.text, QStringLiteral(u"번 호: ") + c.number + QStringLiteral(u"\r\n상 태: ") + QString::fromUtf16(c.word));
    // The mobile has its own records and says the same in each case, whatever the status of the
    // line.
    const CPoint mobile = list.MobileButtons().at(0).rect.CenterPoint();
    list.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(mobile.x), static_cast<LPARAM>(mobile.y));
    EXPECT_EQ(list.GetScrollView()->LastTip().text, QStringLiteral(u"번 호: 010-9\r\n상 태: 전화걸기"));
    list.SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
    EXPECT_FALSE(list.GetScrollView()->LastTip().shown);
  }
}

TEST_F(SearchResult2Test, TheOwnersCheckMessagesAndTheHubsChanges) {
  Put("lee", Record(6, {{0, "Lee"}}));
  Put("park", Record(6, {{0, "Park"}}));
  CSearchResult2& list = MakeList();
  Add(list, "lee");
  Add(list, "park");
  // A removal carries a bare id, the other messages an id with a name. SendOwned takes the object
  // over, so a payload of the wrong type would be read as the other one.
  const auto send = [&list](UINT message, const char* id) {
    if (message == UM_REMOVE_CHECKED_USER) {
      qv::SendOwned(list.GetSafeHwnd(), message, std::make_unique<CString>(id));
    } else {
      qv::SendOwned(list.GetSafeHwnd(), message, std::make_unique<UserIdsAndNames>(UserIdsAndNames{id, id}));
    }
  };
  send(UM_ADD_CHECKED_USER, "lee");
  send(UM_ADD_CHECKED_USER_TOO, "lee");
  send(UM_ADD_CHECKED_USER, "park");
  EXPECT_EQ(list.CheckedIds(), (CStringArray{"lee", "lee", "park"})) << "no duplicate test";
  // One removal takes out both entries of "lee", not just the first.
  send(UM_REMOVE_CHECKED_USER, "lee");
  EXPECT_EQ(list.CheckedIds(), CStringArray{"park"});
  // Making a user current replaces the whole set of checks rather than adding to it.
  send(UM_SET_CURRENT_USER, "lee");
  EXPECT_EQ(list.CheckedIds(), CStringArray{"lee"});
  list.SendMessage(UM_CLEAR_CHECKED_USERS, 0, 0);
  EXPECT_TRUE(list.CheckedIds().isEmpty());
  // A preset needs no row in the list; the TRUE is kept as the flag "Y".
  list.AddPresetChecked("ghost", "ghost", TRUE);
  EXPECT_EQ(list.CheckedFlags(), CStringArray{"Y"});

  User changed = *CDBEmulator::GetInstance().FindUser("lee");
  changed.mobileStatus = "2";
  changed.phoneStatus = "6";
  changed.info = "Lee#Chief";
  changed.tooltip = "new tip";
  // The pointer is to a local, which holds only because SendMessage returns after the handler is
  // done; a posted message would outlive it.
  list.SendMessage(UM_CHANGE_USER, reinterpret_cast<WPARAM>(&changed), 0);
  EXPECT_EQ(list.GetItemText(0, CSearchResult2::kValueA), "2");
  EXPECT_EQ(list.GetItemText(0, CSearchResult2::kValueB), "6");
  // The whole information goes into the name cell unsplit, "#" included.
  EXPECT_EQ(list.GetItemText(0, CSearchResult2::kName), "Lee#Chief");
  EXPECT_EQ(list.GetItemText(0, CSearchResult2::kRecord), "Lee#Chief");
  // The hub names the user; the tooltip is the one the store holds now.
  CDBEmulator::GetInstance().Directory().PutUser(changed);
  qv::SendOwned(list.GetSafeHwnd(), UM_USER_PUBLIC, std::make_unique<UserChange>(UserChange{"lee", "1"}));
  // The store already holds "new tip" for lee, so the row's old "tip" shows that the tooltip was
  // left alone on purpose.
  EXPECT_EQ(list.GetItemText(0, CSearchResult2::kTooltip), "tip") << "cell 4 \"6\" keeps the tooltip";
  User other = *CDBEmulator::GetInstance().FindUser("park");
  other.tooltip = "new tip";
  CDBEmulator::GetInstance().Directory().PutUser(other);
  // Park's cell 4 still holds the "b" given by Add, so this row does take the stored tooltip.
  qv::SendOwned(list.GetSafeHwnd(), UM_USER_PUBLIC, std::make_unique<UserChange>(UserChange{"park", CString()}));
  EXPECT_EQ(list.GetItemText(1, CSearchResult2::kTooltip), "new tip");
}

// A checked entry that came by preset stays when a Ctrl click takes a row out.
TEST_F(SearchResult2Test, ClicksSelectAndARowLeavesTheChecksByItsOwnId) {
  for (const char* id : {"lee", "park", "choi"}) Put(id, Record(6, {{0, id}}));
  CSearchResult2& list = MakeList();
  for (const char* id : {"lee", "park", "choi"}) Add(list, id);
  list.AddPresetChecked("ghost", "ghost", FALSE);
  // The key is noted before the message and released after it, because the list asks for the key
  // state while it handles the click.
  const auto click = [&list](int row, UINT key) {
    if (key != 0) qv::NoteKeyDown(key, qv::KeySide::kLeft);
    list.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
    if (key != 0) qv::NoteKeyUp(key, qv::KeySide::kLeft);
  };
  // The first two clicks add lee and park; the third finds lee checked and removes it, leaving the
  // preset in front of park.
  click(0, VK_CONTROL);
  click(1, VK_CONTROL);
  click(0, VK_CONTROL);
  EXPECT_EQ(list.CheckedIds(), (CStringArray{"ghost", "park"}));
  // A plain click starts the checks over, so even the preset entry goes.
  click(2, 0);
  EXPECT_EQ(list.CheckedIds(), CStringArray{"choi"});
  EXPECT_EQ(list.GetCurrentRow(), 2);
  // The range runs from the current row 2 to the clicked row 0 but is listed in row order, and row
  // 2 stays current for a further range.
  click(0, VK_SHIFT);
  EXPECT_EQ(list.CheckedIds(), (CStringArray{"lee", "park", "choi"}));
  EXPECT_EQ(list.GetCurrentRow(), 2);
  // The notice comes through the message queue and is pumped for; one is expected, from the plain
  // click among the five.
  EXPECT_TRUE(listtest::PumpUntil([this] { return parent_.Of(UM_LIST_SELECT).size() == 1; }));
  parent_.Forget();
}

// Rows of 60, 78 and 96 pixels with the keyword highlighted, for a person to look at.
TEST_F(SearchResult2Test, ScreenshotsForTheDeveloper) {
  // Without the variable the test is skipped, so an ordinary run writes no picture.
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  // The Korean text needs a font with its glyphs, so the fixed test font is replaced; TearDown
  // puts the saved value back.
  qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = QStringLiteral("Noto Sans CJK KR"); });
  // Neither duty nor mobile: the 60-pixel row.
  Put("u1", Record(25, {{0, QStringLiteral(u"김민수")}, {1, QStringLiteral(u"팀장")}, {2, QStringLiteral(u"민원실")},
                        {22, "3456789"}}),
      "1");
  // The duty makes this one 78 pixels high.
  Put("u2", Record(25, {{0, QStringLiteral(u"이민정")}, {1, QStringLiteral(u"대리")}, {2, QStringLiteral(u"개발팀")},
                        {5, "010-2000-1002"}, {10, QStringLiteral(u"민원 응대")}, {22, "3456790"}}),
      "3");
  // A duty, three distinct phones and a mobile make the full 96 pixels.
  Put("u3", Record(25, {{0, QStringLiteral(u"박민호")}, {1, QStringLiteral(u"과장")}, {2, QStringLiteral(u"영업팀")},
                        {5, "010-2000-1003"}, {10, QStringLiteral(u"영업 관리")}, {22, "02-3456-1003"},
                        {23, "3456791"}, {24, "031-555-1003"}}),
      "1");
  CSearchResult2& list = MakeList(QStringLiteral(u"민"), TRUE);
  for (const char* id : {"u1", "u2", "u3"}) ASSERT_TRUE(Add(list, id));
  // One row is checked, so the picture shows that look beside the unchecked ones.
  list.AddPresetChecked("u2", "u2", FALSE);
  list.redraw();
  // Painting is given time to finish before the widget is grabbed. The directory must exist
  // already, as saving does not create it.
  listtest::PumpFor(200);
  list.GetWidget()->grab().save(dir + "/search_result2_rows.png");
}

}  // namespace
