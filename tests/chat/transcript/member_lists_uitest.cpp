// The member lists of a chat room: the badge list, the participant list and the member
// panel view, over real widgets, the generated skin and the real organisation cache.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "chat/transcript/absent_list.h"
#include "chat/transcript/talk_joiner_list.h"
#include "chat/transcript/talk_user_list.h"
#include "chat/transcript/user_list_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_window_messages.h"
#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/message_markup.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/photo_download_queue.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"

namespace {

using listtest::PumpFor;
using listtest::PumpUntil;

// A window that keeps the messages it is sent or posted, taking heap texts.
class Recorder : public CWnd {
 public:
  BOOL MakePopup(const CRect& rect) {
    return CreateEx(0, QStringLiteral("QvMemberListRecorder"), QStringLiteral("rec"), WS_POPUP | WS_VISIBLE, rect,
                    nullptr, 0);
  }
  BOOL MakeChild(CWnd* parent, const CRect& rect) {
    return CreateEx(0, QStringLiteral("QvMemberListRecorder"), QStringLiteral("rec"), WS_CHILD | WS_VISIBLE, rect,
                    parent, 0);
  }
  // The two text messages carry a heap string in wParam. Taking it makes this window its owner, so
  // they end here and must not be taken twice. The plain messages are noted by number and still go
  // on to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_MEMBERS_DROPPED) {
      texts.push_back({message, qv::TakePostedValue<CString>(wParam)});
      return 0;
    }
    if (message == UM_SHOW_MEMBER_DETAIL) {
      texts.push_back({message, qv::TakePostedValue<CString>(wParam)});
      return 0;
    }
    if (message == WM_COMMAND || message == UM_INPUT_RESIZE || message == UM_LIST_SELECT)
      messages.push_back({message, wParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Both the message and its wParam must match, so a notice for another row or another command is
  // not counted.
  int Count(UINT message, WPARAM wParam) const {
    int n = 0;
    for (const auto& m : messages) n += m.first == message && m.second == wParam ? 1 : 0;
    return n;
  }
  std::vector<std::pair<UINT, CString>> texts;
  std::vector<std::pair<UINT, WPARAM>> messages;
};

// The windows form a chain of grandparent, parent and list, because the lists report to different
// levels: a selection goes to the parent, while drops and double clicks go two levels up. Tests
// rely on the four users' status codes set here.
class MemberListsTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    InitEscapeTables();
    ClearIniValueCache();
    store_ = &CDBEmulator::GetInstance();
    store_->Directory().Clear();
    // The info text is split at '#': name, then title, then department. The status codes in use
    // are "1" online, "0" offline and "2" away; "4" is one of the others.
    Put("lee", "1", "이서연#대리#개발팀#02-1234");
    Put("park", "0", "박지훈#과장#영업팀");
    Put("choi", "2", "최민수#부장#기획팀");
    Put("kang", "4", "강하늘#사원#총무팀");
    // Alerts are collected as text and no window is opened, so a refused member cannot block the
    // test. The lambda holds this fixture, so TearDown must remove it before the fixture is gone.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    ASSERT_TRUE(grandparent_.MakePopup(CRect(0, 0, 400, 500)));
    ASSERT_TRUE(parent_.MakeChild(&grandparent_, CRect(0, 0, 400, 500)));
  }
  void TearDown() override {
    // A test that fails between pressing and releasing a key would otherwise leave Shift or Ctrl
    // down for the next one.
    qv::ResetKeyStates();
    // The lists go before their parent, and only if the test created them, since each test uses
    // just some of them.
    if (badges_.GetSafeHwnd() != 0) badges_.DestroyWindow();
    if (joiners_.GetSafeHwnd() != 0) joiners_.DestroyWindow();
    parent_.DestroyWindow();
    grandparent_.DestroyWindow();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    store_->Directory().Clear();
    qv::SiteValues().Set(savedSite_);
    qv::SiteProfile().Set(savedProfile_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }
  void Put(const CString& id, const CString& status, const CString& info) {
    User u;
    u.id = id;
    u.status = status;
    u.info = info;
    u.tooltip = id + " tooltip";
    store_->Directory().PutUser(u);
  }
  void MakeBadges(int width = 300, int height = 400) {
    ASSERT_TRUE(badges_.CreateList(CRect(0, 0, width, height), &parent_, 1000, kMemberPanelColour,
                                   "scrollbar_chat_userlist.png", TRUE));
    badges_.OnInitialUpdate();
  }
  // Paints until the lines are settled (a badge's line start is known after a paint).
  void Paint(CUListCtrl& list) {
    list.redraw();
    list.redraw();
  }
  void MakeJoiners(int height = 400) {
    ASSERT_TRUE(joiners_.CreateList(CRect(0, 0, 200, height), &parent_, 1000, 0xF9F9F9,
                                    "scrollbar_alpha_userlist.png", FALSE));
    joiners_.OnInitialUpdate();
  }
  // The arguments carry what a drop reads: type, id and name. The check is an EXPECT because
  // gtest's ASSERT cannot be used in a function that returns a value.
  CString Shortcut(const QString& name, const QString& arguments) {
    QDir().mkpath(folders_.Path("desk"));
    const CString path = CreateShortcut(folders_.Path("QuorvexUser.exe"), name, arguments, "", folders_.Path("desk"));
    EXPECT_FALSE(path.isEmpty());
    return path;
  }

  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  CDBEmulator* store_ = nullptr;
  CStringArray alerts_;
  Recorder grandparent_;
  Recorder parent_;
  CTalkUserList badges_;
  CUTalkJoinerList joiners_;
};

// ---- the absent list ------------------------------------------------------------------------------

class AbsentListTest : public MemberListsTest {
 protected:
  // The absent list is a child of parent_, which the base class destroys, so it has to go first.
  void TearDown() override {
    if (absent_.GetSafeHwnd() != 0) absent_.DestroyWindow();
    MemberListsTest::TearDown();
  }
  void MakeAbsent(int width, int height) {
    ASSERT_TRUE(absent_.CreateList(CRect(0, 0, width, height), &parent_, CUserListView::kAbsenceListId,
                                   kMemberPanelColour, "scrollbar_chat_userlist.png", TRUE));
    absent_.OnInitialUpdate();
  }
  CAbsentList absent_;
};

TEST_F(AbsentListTest, OneRowAMemberWithTheDotOfHisPresence) {
  // Whether the user was found comes before the code: "1" for an unknown user still gives the
  // offline dot. Codes "3" to "5" share one picture, and "7" gives an empty name, meaning no dot.
  const struct {
    bool found;
    const char* presence;
    const char* image;
  } cases[] = {{false, "1", "msgbox_sender_status_offline.png"}, {true, "0", "msgbox_sender_status_offline.png"},
               {true, "1", "msgbox_sender_status_online.png"},   {true, "2", "msgbox_sender_status_away.png"},
               {true, "3", "msgbox_sender_status_other.png"},    {true, "4", "msgbox_sender_status_other.png"},
               {true, "5", "msgbox_sender_status_other.png"},    {true, "7", ""}};
  for (const auto& c : cases) EXPECT_EQ(AbsentStatusImageName(c.found, c.presence), c.image) << c.presence;

  MakeAbsent(300, 400);
  absent_.AddAbsentUser("lee", QStringLiteral(u"이서연"), "lunch");
  // A second entry for a listed id is ignored and does not update the row: the first name and text
  // are what the checks below find.
  absent_.AddAbsentUser("lee", "again", "again");
  absent_.AddAbsentUser("choi", QStringLiteral(u"최민수"), "");  // the owner decides who has a row
  ASSERT_EQ(absent_.GetRowCount(), 2);
  EXPECT_EQ(absent_.GetItemText(0, 1), QStringLiteral(u"이서연"));
  EXPECT_EQ(absent_.GetItemText(0, 2), "lunch");
  EXPECT_EQ(absent_.GetItemText(1, 2), "");
  EXPECT_EQ(absent_.GetRowHeight(nullptr, 0), 24);

  // Drawn: lee is online, choi away; each dot at (left + 16, top + 10).
  absent_.redraw();
  ASSERT_EQ(absent_.RowRects().size(), 2u);
  const QImage& shot = absent_.GetScrollView()->BackBuffer();
  // The middle pixel of each dot is compared with the middle of its skin picture, so soft edges do
  // not matter. The codes come from the users put in SetUp: lee has "1" and choi "2".
  for (int row = 0; row < 2; ++row) {
    const CRect rect = absent_.RowRects()[row];
    EXPECT_EQ(rect.Height(), 24);
    const QImage dot(folders_.SkinDir() + (row == 0 ? "msgbox_sender_status_online.png" : "msgbox_sender_status_away.png"));
    EXPECT_EQ(shot.pixelColor(rect.left + 16 + dot.width() / 2, rect.top + 10 + dot.height() / 2).rgb(),
              dot.pixelColor(dot.width() / 2, dot.height() / 2).rgb())
        << row;
  }
}

// A cut absence text shows whole as the tooltip; a long name beside a short text does
// not make one (the text's own width decides, not the name's).
TEST_F(AbsentListTest, TheTooltipShowsOnlyWhereTheAbsenceTextWasCut) {
  MakeAbsent(300, 400);
  const CString longText = "back after the quarterly planning meeting with the whole team";
  const CString longName = "abcdefghijklmnopqrstuvwxyzabcdefghijklmn";
  absent_.AddAbsentUser("lee", "ab", longText);
  // The name has 40 characters and the text three. If the width of the name were used by mistake,
  // this row would be marked as cut.
  absent_.AddAbsentUser("park", longName, "out");
  // The tooltip records and the row rectangles are read after a paint, so the list has to be drawn
  // before either is used.
  absent_.redraw();
  const std::vector<CListTooltipRecords::Record>& records = absent_.Tooltips().Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].truncated);
  EXPECT_EQ(records[0].id, "lee");
  EXPECT_FALSE(records[1].truncated);

  absent_.TrackTooltip(absent_.RowRects()[0].CenterPoint());
  EXPECT_TRUE(absent_.Tooltips().IsShown());
  EXPECT_EQ(absent_.Tooltips().ShownText(), longText);
  EXPECT_EQ(absent_.GetScrollView()->LastTip().text, longText);
  // Over a row whose text fits, the shown text becomes empty, so the previous row's tooltip does
  // not linger.
  absent_.TrackTooltip(absent_.RowRects()[1].CenterPoint());
  EXPECT_TRUE(absent_.Tooltips().ShownText().isEmpty());
  absent_.TrackTooltip(CPoint(150, 390));  // below every row
  EXPECT_FALSE(absent_.Tooltips().IsShown());
}

TEST_F(AbsentListTest, TheScrollBarTakesTenPixelsOnceTheRowsPassTheHeight) {
  MakeAbsent(300, 700);
  for (int i = 0; i < 25; ++i) absent_.AddAbsentUser(CString::number(i), "n", "t");
  // Rows that exactly fill the height need no bar; it appears only when their sum goes past it.
  EXPECT_EQ(absent_.GetScrollBarWidth(), 0);  // 25 x 28 = 700
  for (int i = 25; i < 30; ++i) absent_.AddAbsentUser(CString::number(i), "n", "t");
  EXPECT_EQ(absent_.GetScrollBarWidth(), 10);  // 30 x 28 = 840
}

// ---- badges ----------------------------------------------------------------------------------------

TEST_F(MemberListsTest, BadgesFlowTwoALineAt300PixelsWithLineHeightsOnFirstBadges) {
  MakeBadges();
  for (const char* id : {"lee", "park", "choi", "kang", "x5"}) badges_.AddMember(id, id);
  Paint(badges_);
  const std::vector<CRect>& rects = badges_.BadgeRects();
  ASSERT_EQ(rects.size(), 5u);
  // The first badge starts at 20 and each step is 98 pixels, a badge of 95 and a gap of 3. So the
  // second starts at 118 and a third would start at 216.
  EXPECT_EQ(rects[0].left, 20);
  EXPECT_EQ(rects[1].left, 118);
  EXPECT_EQ(rects[1].right, 216);
  EXPECT_EQ(rects[2].left, 20);  // 216 + 98 = 314 would pass the 300 pixels
  EXPECT_EQ(rects[2].top, rects[0].top + kBadgeLineHeight);
  EXPECT_EQ(rects[1].top, rects[0].top);
  // Only the first badge of a line carries the line's height and the others have 0, so the row
  // heights add up to the lines: 28 + 28 + 28 = 84 for five badges.
  const int expected[] = {28, 0, 28, 0, 28};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(badges_.GetRowHeight(nullptr, row), expected[row]) << row;
  // The grid the member panel sizes itself by: at least one column, never more than members.
  EXPECT_EQ(badges_.ComputeBadgeGrid(300).columns, 3);
  // The grid counts columns over the full width, without the 20 pixels the drawn badges start at,
  // so it gives three columns where the flow above drew two. Five members in three columns need
  // two lines.
  EXPECT_EQ(badges_.ComputeBadgeGrid(300).lines, 2);
  // 500 pixels would hold five badges of 95, but three members need no more than three columns.
  EXPECT_EQ(BadgeGridFor(500, 95, 3).columns, 3);
  EXPECT_EQ(BadgeGridFor(500, 95, 3).lines, 1);
  // Not even one badge fits in 50 pixels. The column count is raised to one, which also keeps the
  // line count from a division by zero, and each of the three members gets its own line.
  EXPECT_EQ(BadgeGridFor(50, 95, 3).columns, 1);
  EXPECT_EQ(BadgeGridFor(50, 95, 3).lines, 3);
}

TEST_F(MemberListsTest, TheBadgeScrollBarCountsLinesNotMembers) {
  MakeBadges(300, 60);  // two lines fit
  for (const char* id : {"a", "b", "c", "d"}) badges_.AddMember(id, id);
  // Which badge starts a line is known only after painting, so the bar's width is asked after
  // Paint. Four badges make 2 x 28 = 56 of the 60 pixels; the fifth starts a third line, making
  // 84. Counted by members, four would already need 112.
  Paint(badges_);
  EXPECT_EQ(badges_.GetScrollBarWidth(), 0);
  badges_.AddMember("e", "e");
  Paint(badges_);
  EXPECT_EQ(badges_.GetScrollBarWidth(), 10);
}

TEST_F(MemberListsTest, BadgeSelectionByPlainShiftAndCtrlClicks) {
  MakeBadges();
  for (const char* id : {"lee", "park", "choi", "kang"}) badges_.AddMember(id, id);
  Paint(badges_);
  auto centre = [this](int row) { return badges_.BadgeRects()[row].CenterPoint(); };
  auto selected = [this] { return badges_.GetSelectedRows(); };

  // Shift without an anchor behaves as a plain click.
  qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
  EXPECT_TRUE(badges_.SelectBadgeAt(centre(2)));
  qv::ResetKeyStates();
  EXPECT_EQ(selected(), std::vector<int>({2}));
  EXPECT_EQ(badges_.GetAnchorRow(), 2);
  // The selection notice is posted, not sent, so events must run before it can be counted. Its
  // wParam is the clicked row.
  PumpUntil([this] { return parent_.Count(UM_LIST_SELECT, 2) == 1; });
  EXPECT_EQ(parent_.Count(UM_LIST_SELECT, 2), 1);

  badges_.SelectBadgeAt(centre(0));
  qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
  // Shift selects from the anchor to the clicked badge and leaves the anchor at 0, so a further
  // Shift click would start from the same badge.
  badges_.SelectBadgeAt(centre(3));
  qv::ResetKeyStates();
  EXPECT_EQ(selected(), std::vector<int>({0, 1, 2, 3}));
  EXPECT_EQ(badges_.GetAnchorRow(), 0);

  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  badges_.SelectBadgeAt(centre(1));
  EXPECT_EQ(selected(), std::vector<int>({0, 2, 3}));
  badges_.SelectBadgeAt(centre(1));
  // Taking badge 1 out and adding it again puts it last: the selection is kept in the order of the
  // clicks, not of the rows. A caller must not expect sorted rows. The Ctrl click also moves the
  // anchor.
  EXPECT_EQ(selected(), std::vector<int>({0, 2, 3, 1}));
  EXPECT_EQ(badges_.GetAnchorRow(), 1);
  qv::ResetKeyStates();

  // Between two badges (the 3-pixel gap is inside the step, so use the free right side).
  EXPECT_FALSE(badges_.SelectBadgeAt(CPoint(290, centre(0).y)));
  // A click that hits no badge returns false and leaves the selection as it was; x = 290 lies
  // right of the second badge, which ends at 216.
  EXPECT_EQ(selected(), std::vector<int>({0, 2, 3, 1}));
}

TEST_F(MemberListsTest, MemberLimitPoliciesAtThree) {
  MakeBadges();
  struct Case {
    int policy;
    CStringArray ids;
    int alerts;
  };
  // With a, b and c listed and a limit of three, adding d is refused with an alert, pushes out a,
  // or takes the place of c. Policy 0 adds it although the limit is reached.
  const Case cases[] = {
      {kMemberLimitRefuse, {"a", "b", "c"}, 1},
      {kMemberLimitDropFirst, {"b", "c", "d"}, 0},
      {kMemberLimitDropLast, {"a", "b", "d"}, 0},
      {0, {"a", "b", "c", "d"}, 0},
  };
  for (const Case& c : cases) {
    // The same list serves all cases, so members and alerts are cleared before the next policy is
    // set.
    badges_.ClearMembers();
    alerts_.clear();
    badges_.SetMemberLimit(3, c.policy);
    for (const char* id : {"a", "b", "c"}) badges_.AddMember(id, id);
    // The list is already full here, so the check for a listed id has to come before the limit.
    // Otherwise the refusing policy would alert twice and the dropping ones would lose a member.
    badges_.AddMember("a", "again");  // a listed id changes nothing, limit or not
    badges_.AddMember("d", "d");
    CStringArray ids;
    badges_.CollectIds(&ids);
    EXPECT_EQ(ids, c.ids) << c.policy;
    EXPECT_EQ(alerts_.size(), c.alerts) << c.policy;
  }
  EXPECT_EQ(alerts_.size(), 0);
  badges_.ClearMembers();
  alerts_.clear();
  badges_.SetMemberLimit(3, kMemberLimitRefuse);
  for (const char* id : {"a", "b", "c", "d"}) badges_.AddMember(id, id);
  ASSERT_EQ(alerts_.size(), 1);
  // The limit itself is part of the text, so the alert has to be built from the number given to
  // SetMemberLimit.
  EXPECT_EQ(alerts_[0], QString::fromUtf16(u"최대 유저 수(3명)를 초과했습니다."));
}

TEST_F(MemberListsTest, KindsAndDecodedNames) {
  MakeBadges();
  badges_.AddMember("lee", "Kim{COMMA}Lee");
  // The kind comes from the front of the id: no mark gives "0", {GROUP} gives "1" and {GROUP_MY}
  // gives "2".
  badges_.AddMember("{GROUP}D1", "dept");
  badges_.AddMember("{GROUP_MY}G1", "mine");
  CString id, name, kind;
  badges_.GetMemberTexts(0, &id, &name, &kind);
  EXPECT_EQ(name, "Kim,Lee");
  EXPECT_EQ(kind, "0");
  badges_.GetMemberTexts(1, &id, &name, &kind);
  EXPECT_EQ(kind, "1");
  badges_.GetMemberTexts(2, &id, &name, &kind);
  EXPECT_EQ(kind, "2");
  // The three strings still hold the texts of row 2. A row that does not exist must empty them, so
  // that a caller does not go on with the previous member's data.
  badges_.GetMemberTexts(7, &id, &name, &kind);
  EXPECT_TRUE(id.isEmpty() && name.isEmpty() && kind.isEmpty());
}

TEST_F(MemberListsTest, BadgePictureByPresenceAndSelection) {
  struct Case {
    bool presence;
    bool found;
    const char* code;
    const char* kind;
    bool selected;
    const char* picture;
  };
  // With presence off, the code is ignored and a plain picture is used. A group has no presence
  // and also gets a plain one. An unknown person is shown offline and keeps the picture without
  // outline even when selected.
  const Case cases[] = {
      {true, true, "0", "0", false, "chat_name_bg_nonoutline_offline.png"},
      {true, true, "1", "0", true, "chat_name_bg_outline_online.png"},
      {true, true, "2", "0", false, "chat_name_bg_nonoutline_away.png"},
      {true, true, "5", "0", true, "chat_name_bg_outline_other.png"},
      {true, true, "9", "0", false, "chat_name_bg_nonoutline_offline.png"},  // outside the codes
      {true, false, "", "0", true, "chat_name_bg_nonoutline_offline.png"},
      {true, false, "", "1", true, "chat_name_bg_outline.png"},
      {false, true, "1", "0", false, "chat_name_bg_nooutline.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BadgePictureName(c.presence, c.found, c.code, c.kind, c.selected), c.picture) << c.picture;

  // Drawn: an online member's badge shows the online picture's colour.
  MakeBadges();
  badges_.AddMember("lee", "l");
  Paint(badges_);
  const CRect badge = badges_.BadgeRects()[0];
  const QImage& shot = badges_.GetScrollView()->BackBuffer();
  const QImage online(folders_.SkinDir() + "chat_name_bg_nonoutline_online.png");
  // The same offset is read in the drawn badge and in the skin picture, so the check holds for
  // whatever colour the skin has there.
  EXPECT_EQ(shot.pixelColor(badge.left + 5, badge.top + 12).rgb(), online.pixelColor(5, 12).rgb());
}

TEST_F(MemberListsTest, CutNamesShowTheirFullNameAsTooltipOnly) {
  MakeBadges();
  badges_.AddMember("lee", "ab");
  badges_.AddMember("park", "abcdefghijklmnopqrstuvwxyz");
  Paint(badges_);
  // Whether a name was cut is found out while painting, so these records are read only after
  // Paint.
  ASSERT_EQ(badges_.TooltipRects().size(), 2u);
  EXPECT_FALSE(badges_.TooltipRects()[0].truncated);
  EXPECT_TRUE(badges_.TooltipRects()[1].truncated);
  badges_.TrackBadgeTooltip(badges_.BadgeRects()[1].CenterPoint());
  EXPECT_TRUE(badges_.IsTooltipShown());
  EXPECT_EQ(badges_.ShownTooltip(), "abcdefghijklmnopqrstuvwxyz");
  badges_.TrackBadgeTooltip(badges_.BadgeRects()[0].CenterPoint());
  EXPECT_TRUE(badges_.ShownTooltip().isEmpty());
  // The corner lies outside both badges, so the tooltip closes altogether; over an uncut name only
  // its text is checked.
  badges_.TrackBadgeTooltip(CPoint(299, 399));
  EXPECT_FALSE(badges_.IsTooltipShown());
}

TEST_F(MemberListsTest, DroppedShortcutsByTheDropKindMask) {
  MakeBadges();
  CStringArray drop;
  drop << Shortcut("u", "type=user&id=lee&name=Lee#Seo") << Shortcut("p", "type=part&id=D1&name=Dev")
       << Shortcut("g", "type=group&id=G1&name=Mine") << folders_.Path("missing.desktop");
  struct Case {
    int mask;
    CStringArray ids;
    int sends;
    CString users;
  };
  // Mask 0 takes nothing and sends nothing, while 7 lets all three kinds in. The missing file is
  // passed over without stopping the others. One message is sent for the whole drop, and it names
  // only the users: groups are added to the list but left out of the text.
  const Case cases[] = {
      {0, {}, 0, ""},
      {kMemberDropUser, {"lee"}, 1, "lee"},
      {7, {"lee", "{GROUP}D1", "{GROUP_MY}G1"}, 1, "lee"},
  };
  for (const Case& c : cases) {
    badges_.ClearMembers();
    grandparent_.texts.clear();
    badges_.SetDropKindMask(c.mask);
    badges_.OnDropFiles(&drop);
    CStringArray ids;
    badges_.CollectIds(&ids);
    EXPECT_EQ(ids, c.ids) << c.mask;
    // The count is asserted because the next check reads the first entry.
    ASSERT_EQ(static_cast<int>(grandparent_.texts.size()), c.sends) << c.mask;
    if (c.sends) {
      EXPECT_EQ(grandparent_.texts[0].second, c.users);
    }
  }
  CString id, name, kind;
  badges_.GetMemberTexts(0, &id, &name, &kind);
  // The '#' in the shortcut's name becomes a space, so it cannot be taken for a separator later.
  EXPECT_EQ(name, "Lee Seo");
  // A department on a users-only list adds nothing and still tells the grandparent.
  badges_.ClearMembers();
  grandparent_.texts.clear();
  badges_.SetDropKindMask(kMemberDropUser);
  CStringArray department;
  department << drop[1];
  badges_.OnDropFiles(&department);
  // This differs from mask 0, where no message is sent: here drops are switched on but this kind
  // is not accepted, so the grandparent gets an empty text.
  EXPECT_EQ(badges_.GetRowCount(), 0);
  ASSERT_EQ(grandparent_.texts.size(), 1u);
  EXPECT_EQ(grandparent_.texts[0].first, UM_MEMBERS_DROPPED);
  EXPECT_TRUE(grandparent_.texts[0].second.isEmpty());
}

TEST_F(MemberListsTest, OnlineCountSkipsGroupsAndUnknownIds) {
  MakeBadges();
  for (const char* id : {"lee", "park", "choi", "{GROUP}D1", "nobody"}) badges_.AddMember(id, id);
  // Away counts as online. park has "0", and neither the group nor "nobody" is a user in the
  // directory.
  EXPECT_EQ(badges_.CountOnlineMembers(), 2);  // lee "1", choi "2"
}

// ---- participants ---------------------------------------------------------------------------------

TEST_F(MemberListsTest, ParticipantTextsRenameAndRemove) {
  MakeJoiners();
  joiners_.AddJoiner("lee", "given");
  joiners_.AddJoiner("lee", "again");
  joiners_.AddJoiner("nobody", "Someone");
  ASSERT_EQ(joiners_.GetRowCount(), 2);
  // For a known user the name and title from the directory replace the given name; an unknown id
  // keeps the name it was added with. The second call for lee adds no row.
  EXPECT_EQ(joiners_.GetItemText(0, 1), QString::fromUtf16(u"이서연 대리"));
  EXPECT_EQ(joiners_.GetItemText(1, 1), "Someone");
  // This is a copy, so the change reaches the row through UpdateJoinerName alone and the directory
  // keeps the old name.
  User renamed = *store_->FindUser("lee");
  renamed.info = "Seoyeon#Manager#Dev";
  joiners_.UpdateJoinerName(renamed);
  EXPECT_EQ(joiners_.GetItemText(0, 1), "Seoyeon Manager");
  renamed.info = "Solo";
  joiners_.UpdateJoinerName(renamed);
  // Without any '#' there is no title to split off, and column 2 holds the whole text.
  EXPECT_EQ(joiners_.GetItemText(0, 2), "Solo");
  joiners_.RemoveJoiner("lee");
  EXPECT_EQ(joiners_.GetRowCount(), 1);
  joiners_.ClearJoiners();
  EXPECT_EQ(joiners_.GetRowCount(), 0);
}

TEST_F(MemberListsTest, CompactStyleConditionsAndRowHeights) {
  struct Case {
    bool hide, a, b, c, twoLine;
    bool compact, photos;
    int height;
  };
  // The rows show how the switches combine. Switch a makes the list compact only together with the
  // hidden photos, while b or c does so alone. Compact rows are 30 high, or 60 with b or the
  // two-line setting; all others stay at 50. Photos need both the setting on and a list that is
  // not compact.
  const Case cases[] = {
      {false, false, false, false, false, false, true, 50},
      {true, false, false, false, false, false, false, 50},  // photos hidden, still the photo layout
      {true, true, false, false, false, true, false, 30},
      {false, true, false, false, false, false, true, 50},
      {false, false, true, false, false, true, false, 60},
      {false, false, false, true, false, true, false, 30},
      {true, true, false, false, true, true, false, 60},
  };
  for (const Case& c : cases) {
    JoinerListStyle style;
    style.hidePhotoSetting = c.hide;
    style.switchA = c.a;
    style.switchB = c.b;
    style.switchC = c.c;
    style.twoLine = c.twoLine;
    EXPECT_EQ(style.Compact(), c.compact);
    EXPECT_EQ(style.ShowsPhotos(), c.photos);
    EXPECT_EQ(style.RowHeight(), c.height);
  }
  // The second argument picks the icon set for lists without photos. A code outside the known ones
  // gives an empty name, so there is no icon.
  EXPECT_EQ(JoinerStatusIconName("4", false), "icon_status_phone.png");
  EXPECT_EQ(JoinerStatusIconName("0", true), "nophoto_icon_status_offline.png");
  EXPECT_TRUE(JoinerStatusIconName("7", false).isEmpty());
  User u;
  u.status = "1";
  u.mobileStatus = "3";
  // The mobile status counts only when asked for and when it is not "0"; otherwise the user's own
  // status is used.
  EXPECT_EQ(JoinerIconCode(u, false), "1");
  EXPECT_EQ(JoinerIconCode(u, true), "3");
  u.mobileStatus = "0";
  EXPECT_EQ(JoinerIconCode(u, true), "1");
  u.status = "0";
  EXPECT_EQ(JoinerIconCode(u, true), "0");
}

TEST_F(MemberListsTest, ParticipantScrollBarWidths) {
  MakeJoiners(400);
  for (int i = 0; i < 10; ++i) joiners_.AddJoiner(CString("u%1").arg(i), "n");
  CRect client;
  joiners_.GetClientRect(&client);
  // The sums depend on this height: ten rows of 50 make 500 and need a bar, while eight make
  // exactly 400 and need none.
  ASSERT_EQ(client.Height(), 400);
  EXPECT_EQ(joiners_.GetScrollBarWidth(), 14);
  folders_.Installed("Client.ini", "TREE", "SCROLLBAR_WIDE", "Y");
  // The width was read just before, so a cached setting could hide the new one.
  ClearIniValueCache();
  EXPECT_EQ(joiners_.GetScrollBarWidth(), 18);
  joiners_.RemoveJoiner("u8");
  joiners_.RemoveJoiner("u9");
  EXPECT_EQ(joiners_.GetScrollBarWidth(), 0);
}

TEST_F(MemberListsTest, DoubleClickSendsTheIdTwoLevelsUp) {
  MakeJoiners();
  joiners_.AddJoiner("lee", "l");
  // Row -1 stands for a double click that hit no row, so nothing may be sent and no row may be
  // looked up.
  joiners_.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(-1), 0);
  EXPECT_TRUE(grandparent_.texts.empty());
  joiners_.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  ASSERT_EQ(grandparent_.texts.size(), 1u);
  EXPECT_EQ(grandparent_.texts[0].first, UM_SHOW_MEMBER_DETAIL);
  EXPECT_EQ(grandparent_.texts[0].second, "lee");
}

TEST_F(MemberListsTest, PhotosAreAskedOnceAndArriveRound) {
  MakeJoiners();
  joiners_.AddJoiner("lee", "l");
  // The request queue is shared by the whole process, so it is emptied before the first paint.
  // Drawing a row is what asks for its photo, and the second paint must not ask again.
  ClearPhotoRequests();
  joiners_.redraw();
  joiners_.redraw();
  const auto asked = PendingPhotoRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().id, "lee");
  EXPECT_TRUE(asked.front().url.endsWith("/lee.jpg"));
  ASSERT_NE(joiners_.CachedPhoto("lee"), nullptr);
  // While the photo is on its way the default picture already fills its place in the cache, so the
  // row can be drawn at once.
  EXPECT_EQ(joiners_.CachedPhoto("lee")->size(), joiners_.DefaultPhoto().size());

  // A picture that does not load keeps the default one.
  joiners_.TakePhoto("lee", folders_.Path("missing.jpg"));
  EXPECT_EQ(joiners_.CachedPhoto("lee")->pixel(20, 20), joiners_.DefaultPhoto().pixel(20, 20));
  // The source is neither square nor of the final size, so the test covers the scaling to 40 x 40
  // as well as the round cut.
  QImage red(80, 60, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(folders_.Path("lee.jpg")));
  joiners_.TakePhoto("lee", folders_.Path("lee.jpg"));
  // The photo is fetched from the cache again because TakePhoto has replaced it; a pointer taken
  // earlier should not be relied on.
  const QImage* photo = joiners_.CachedPhoto("lee");
  ASSERT_EQ(photo->size(), QSize(40, 40));
  // The corner lies outside the circle and is white, while the middle shows the photo. Red is only
  // required to be above 200, which leaves room for rounding when scaling.
  EXPECT_EQ(QColor(photo->pixel(0, 0)), QColor(Qt::white));
  EXPECT_GT(qRed(photo->pixel(20, 20)), 200);
  ClearPhotoRequests();
}

// ---- the member panel view ------------------------------------------------------------------------

class MemberPanelViewTest : public MemberListsTest {
 protected:
  // The view gets the same window as both of its arguments, so resize notices and commands arrive
  // at owner_. The owner's height matters because the panel's height is limited by it.
  void MakeView(int ownerHeight = 600) {
    ASSERT_TRUE(owner_.MakePopup(CRect(0, 0, 320, ownerHeight)));
    ASSERT_TRUE(view_.Create(&owner_, &owner_));
    view_.MoveWindow(0, 0, 320, 300);
  }
  void TearDown() override {
    // The view is a child of owner_, so it is destroyed before it.
    if (view_.GetSafeHwnd() != 0) view_.DestroyWindow();
    owner_.DestroyWindow();
    MemberListsTest::TearDown();
  }
  // The header is drawn, which places the tabs.
  void PaintView() {
    // No screen is needed: the header is drawn into an image as large as the view, and the tab
    // rectangles can be read afterwards.
    CImageDC dc(320, 300);
    view_.DrawContent(&dc, nullptr);
  }
  Recorder owner_;
  CUserListView view_;
};

TEST_F(MemberPanelViewTest, HeaderCountsOnlineMembers) {
  MakeView();
  for (const char* id : {"lee", "park", "choi", "x1", "x2"}) view_.AddMember(id, id);
  // Adding members does not by itself settle the header's numbers; the tests ask for the count
  // afterwards. lee and choi are online, and x1 and x2 are unknown ids.
  view_.UpdateMemberCount();
  EXPECT_EQ(view_.MemberHeader(), QString::fromUtf16(u"대화상대(2/5)"));
  // Only the total is replaced; the online count of 2 stays.
  view_.SetHeaderCounts(9);
  EXPECT_EQ(view_.MemberHeader(), QString::fromUtf16(u"대화상대(2/9)"));
  EXPECT_EQ(view_.AbsenceHeader(), QString::fromUtf16(u"부재메시지 0"));
  view_.AddMember("kang", "A#B");
  CString id, name, kind;
  view_.MemberList().GetMemberTexts(5, &id, &name, &kind);
  EXPECT_EQ(name, "A B");
  EXPECT_EQ(CutAtFirstHash("Lee#manager"), "Lee");
  // A '#' in first place does not cut, as that would leave an empty name.
  EXPECT_EQ(CutAtFirstHash("#whole"), "#whole");
}

TEST_F(MemberPanelViewTest, LayoutHeightsOpenAndClosed) {
  // Three badge lines of 28 plus 56 make 140. Ten lines would make 336 and are held at 250, which
  // is half of 600 less 100. A closed panel takes no height.
  EXPECT_EQ(MemberPanelHeight(true, 1, 600, 100, 3, 0), 140);
  EXPECT_EQ(MemberPanelHeight(true, 1, 600, 100, 10, 0), 250);
  EXPECT_EQ(MemberPanelHeight(false, 1, 600, 100, 3, 0), 0);
  // On the second tab the absences decide, not the badge lines: two rows of 24 plus 56 make 104.
  EXPECT_EQ(MemberPanelHeight(true, 2, 600, 100, 3, 2), 104);
  MakeView(600);
  view_.UpdateLayout(100);
  EXPECT_EQ(view_.PanelHeight(), 0);
  view_.SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
  // Showing the panel changes the room left for the rest of the window, so the owner is told to
  // lay itself out again. Hiding does the same, which makes the count 2 at the end.
  EXPECT_EQ(owner_.Count(UM_INPUT_RESIZE, 0), 1);
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) view_.AddMember(id, id);
  view_.UpdateLayout(100);
  EXPECT_EQ(view_.PanelWidth(), 320);
  EXPECT_EQ(view_.PanelHeight(), 2 * 28 + 56);  // three badges a line at 320
  view_.SendMessage(UM_MEMBER_PANEL_HIDE, 0, 0);
  EXPECT_EQ(view_.PanelHeight(), 0);
  EXPECT_EQ(owner_.Count(UM_INPUT_RESIZE, 0), 2);
}

TEST_F(MemberPanelViewTest, ButtonsPostTheOwnersCommands) {
  MakeView();
  view_.SendMessage(WM_COMMAND, CUserListView::kCloseButtonId, 0);
  view_.SendMessage(WM_COMMAND, CUserListView::kAddUsersButtonId, 0);
  // The commands are posted, so events must run first. The invite was posted last, so once it has
  // arrived the hide command has arrived too.
  PumpUntil([this] { return owner_.Count(WM_COMMAND, ID_MEMBER_PANEL_INVITE) == 1; });
  EXPECT_EQ(owner_.Count(WM_COMMAND, ID_MEMBER_PANEL_HIDE), 1);
  EXPECT_EQ(owner_.Count(WM_COMMAND, ID_MEMBER_PANEL_INVITE), 1);
}

TEST_F(MemberPanelViewTest, Site11AbsenceTabSwitchesByClicksAndFallsBack) {
  // The absence tab is switched on before the view is created, and TearDown of the base class puts
  // the site values back.
  qv::SiteValues().With([](SiteEditionValues& v) { v.memberLists.absenceTab = true; });
  MakeView();
  view_.SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
  view_.AddMember("lee", "lee");
  view_.UpdateMemberCount();
  PaintView();
  EXPECT_EQ(view_.AbsenceTabRect().Width(), 0);  // no absences: no second tab to click
  view_.AddAbsentUser("lee", "Lee#manager", "away till 3");
  view_.UpdateMemberCount();
  PaintView();
  // An empty rectangle would make the click below miss the tab, so the test stops here if the tab
  // was not placed.
  ASSERT_GT(view_.AbsenceTabRect().Width(), 0);
  view_.PressAt(view_.AbsenceTabRect().CenterPoint());
  EXPECT_EQ(view_.CurrentTab(), 2);
  // The name is cut at the first '#', unlike a badge name, where the '#' becomes a space.
  EXPECT_EQ(view_.AbsenceList().GetItemText(0, 1), "Lee");
  EXPECT_EQ(view_.AbsenceList().GetItemText(0, 2), "away till 3");
  view_.PressAt(view_.MemberTabRect().CenterPoint());
  EXPECT_EQ(view_.CurrentTab(), 1);
  // The absence tab is made current again so that it is the selected one when its last entry goes.
  // The view must then return to the members, as no tab would be left to click.
  view_.PressAt(view_.AbsenceTabRect().CenterPoint());
  view_.ClearAbsences();
  view_.UpdateMemberCount();
  EXPECT_EQ(view_.CurrentTab(), 1);
}

}  // namespace
